// Any bytes as a reservation answer: decoded, checked as a document, indexed, and taken in
// to a store whose unit of work is then undone.
#include "FuzzStore.h"
#include "intake/ParseReservations.h"
#include "store/Session.h"
#include "store/Transaction.h"
#include "web/DecodeAnswer.h"
#include "web/ReservationAnswer.h"
#include "web/XmlDocumentProblem.h"

#include <QDate>

using namespace kestrin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const StoreConfig& config = fuzz::fuzzStore();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString answer = DecodeAnswer(bytes, QByteArrayLiteral("text/xml; charset=utf-8"));
    XmlDocumentProblem(answer);
    const ReservationAnswer indexed(answer);
    for (qsizetype n = 1; n <= indexed.reservationCount() && n <= 3; ++n)
        indexed.GetReservationTag(n, QStringLiteral("RoomType"), QStringLiteral("RoomTypeCode"));
    Session session(config);
    Transaction unit(session);
    ParseReservations(session, answer, QDate(2026, 12, 12));
    unit.rollback();
    return 0;
}
