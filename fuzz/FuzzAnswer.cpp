// Any bytes as a reservation answer: read by the answer reader straight from the bytes (every
// look-up the intake makes on each reservation), and taken in to a store whose unit of work is
// then undone.
#include "FuzzStore.h"
#include "intake/ParseReservations.h"
#include "store/Session.h"
#include "store/Transaction.h"
#include "web/ReservationAnswerReader.h"

#include <QDate>

using namespace kestrin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const StoreConfig& config = fuzz::fuzzStore();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    ReservationAnswerReader reader(bytes);
    const QStringList guest{QStringLiteral("ResGuest"), QStringLiteral("Customer")};
    for (int n = 0; n < 3; ++n) {
        const ReservationLookups* r = reader.next();
        if (!r)
            break;
        r->GetReservationTag(QStringLiteral("HotelReservation"), QStringLiteral("ResStatus"));
        r->GetReservationTagAt(2, QStringLiteral("RoomType "), QStringLiteral("RoomTypeCode"));
        r->GetReservationTagIn(guest, QStringLiteral("Email"), QString());
        r->OwnAttribute(QStringLiteral("UniqueID"), QStringLiteral("Type"));
        r->RoomTypeLacksUnits(1);
        r->UnreadableRoomStays();
        r->RoomStayNights(1);
    }
    reader.finish();
    reader.problem();
    Session session(config);
    Transaction unit(session);
    ParseReservations(session, bytes, QDate(2026, 12, 12));
    unit.rollback();
    return 0;
}
