/*
 * Checks and adds engine room-type codes typed by the staff. AddTypedRoomType trims the code,
 * checks it with TypedRoomTypeProblem, refuses codes that StoredRoomType already finds, and
 * inserts a level-1 row built by EngineRoomTypeRow, all in one transaction.
 */
#include "mapping/TypedRoomTypes.h"

#include "context/KestrinIni.h"
#include "mapping/RoomList.h"
#include "store/FieldNames.h"
#include "store/KestrinTables.h"
#include "store/Session.h"
#include "store/Transaction.h"

#include <QCoreApplication>
#include <algorithm>

namespace kestrin {

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(TypedRoomTypes)
};

} // namespace

std::optional<QString> TypedRoomTypeProblem(const QString& code)
{
    const int longest = KestrinIni::AlpineBitsKeys::MaxRoomTypeLength;
    // Returns the first problem found, checked in this order: empty, too long, then a disallowed
    // character.
    if (code.isEmpty())
        return Texts::tr("Scrivere il codice del tipo di camera come lo usa il motore di "
                         "prenotazione (da 1 a %1 caratteri).")
            .arg(longest);
    if (code.size() > longest)
        return Texts::tr("Il codice \"%1\" ha %2 caratteri: un tipo di camera del motore di "
                         "prenotazione ne ha al massimo %3.")
            .arg(code)
            .arg(code.size())
            .arg(longest);
    // The code travels in the engine's XML and is compared by Tamsa's six-character types.
    if (std::any_of(code.begin(), code.end(),
                    [](QChar c) { return c.unicode() <= 0x20 || c.unicode() > 0x7e; }))
        return Texts::tr("Il codice \"%1\" contiene spazi o caratteri non ammessi: solo lettere, "
                         "cifre e segni ASCII, senza spazi.")
            .arg(code);
    return std::nullopt;
}

std::optional<QString> AddTypedRoomType(Session& session, const TypedRoomType& typed)
{
    // Trimmed before the check, so " DBL " is checked and stored as "DBL".
    const QString code = typed.code.trimmed();
    if (auto problem = TypedRoomTypeProblem(code))
        return problem;
    Transaction unit(session);
    // The lookup ignores case but this comparison does not: typing "dbl" when "DBL" is stored
    // takes the second message, typing "DBL" the first.
    if (const auto known = StoredRoomType(session, code)) {
        if (*known == code)
            return Texts::tr("Il codice %1 è già nella tabella: per cambiarne il tipo Tamsa "
                             "sceglierlo nell'elenco, poi premere \"Save\".")
                .arg(code);
        return Texts::tr("Il codice %1 è già nella tabella come %2 (maiuscole e minuscole non "
                         "distinguono i codici): per cambiarne il tipo Tamsa sceglierlo "
                         "nell'elenco, poi premere \"Save\".")
            .arg(code, *known);
    }
    // The Tamsa type is the entry's first 6 characters; an empty choice becomes a single blank,
    // which leaves the row unmapped.
    const QString tamsa = typed.roomTypeEntry.left(6).trimmed();
    const QString description = typed.description.trimmed();
    // A blank description falls back to the code; a non-blank one is passed as typed, blanks
    // included.
    session.insert(tables::Rooms,
                   EngineRoomTypeRow(typed.hotelCode, code,
                                     description.isEmpty() ? code : typed.description,
                                     tamsa.isEmpty() ? QStringLiteral(" ") : tamsa));
    unit.commit();
    return std::nullopt;
}

std::optional<QString> StoredRoomType(Session& session, const QString& code)
{
    const QString wanted = code.trimmed();
    if (wanted.isEmpty())
        return std::nullopt;
    // The lookup ignores hotel and level, and the stored identifier is returned, so its case can
    // differ from the one typed.
    const auto row = session.findFirst(tables::Rooms, Criteria().eq(fields::RoomsId, wanted));
    if (!row)
        return std::nullopt;
    return row->text(fields::RoomsId).trimmed();
}

} // namespace kestrin
