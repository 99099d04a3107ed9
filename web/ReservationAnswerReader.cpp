/*
 * Hands out an answer's reservations one at a time from a single XmlElementReader pass.
 * nextReservation skips to the next HotelReservation or Errors element, reads it whole into an
 * element list, and keeps it in m_current until the following call. An Errors element ends the
 * reading and becomes engineError. A fault in the XML also ends it, and problem puts the
 * reservation that held the fault before the reader's message.
 */
#include "web/ReservationAnswerReader.h"

#include "base/BlankValue.h"

#include <QCoreApplication>

namespace kestrin {

namespace {

const QString Reservation = QStringLiteral("HotelReservation");
const QString Errors = QStringLiteral("Errors");

// "code: text" of every Error element; the text is the element's ShortText, else its own text.
QString errorsText(const XmlElements& errors)
{
    QStringList texts;
    // Each search resumes after the last match's descendants, and -1 ends the loop once no Error
    // remains in the range.
    for (qsizetype i = errors.find(u"Error", 1, errors.size()); i >= 0;
         i = errors.find(u"Error", errors[i].end, errors.size())) {
        const QString* shortText = errors.attribute(i, u"ShortText");
        QString text = TrimBlanks(shortText ? *shortText : errors[i].text).toString().trimmed();
        const QString* code = errors.attribute(i, u"Code");
        // A code stands alone when the text is empty: Code="392" with no text gives "392".
        if (code && !code->trimmed().isEmpty())
            text = code->trimmed() + (text.isEmpty() ? QString() : QStringLiteral(": ") + text);
        if (!text.isEmpty())
            texts.append(text);
    }
    // With no usable Error element, the Errors element's own text is used, and "?" when even that
    // is empty, so engineError is never empty once Errors was read.
    if (texts.isEmpty())
        texts.append(errors[0].text.trimmed());
    const QString text = texts.join(QStringLiteral("; "));
    return text.isEmpty() ? QStringLiteral("?") : text;
}

// "prenotazione 3 (4711001234)" for the third reservation, named by the ID of its UniqueID when
// that was read before the fault.
QString brokenReservation(qsizetype number, const XmlElements& read)
{
    const qsizetype unique = read.size() > 0 ? read.find(u"UniqueID", 1, read.size()) : -1;
    const QString* id = unique < 0 ? nullptr : read.attribute(unique, u"ID");
    if (!id || TrimBlanks(*id).isEmpty())
        return QCoreApplication::translate("ReservationAnswerReader", "prenotazione %1")
            .arg(number);
    return QCoreApplication::translate("ReservationAnswerReader", "prenotazione %1 (%2)")
        .arg(number)
        .arg(TrimBlanks(*id).toString());
}

} // namespace

const ReservationElements* ReservationAnswerReader::nextReservation()
{
    // The last reservation's elements are read over by the next one.
    XmlElements read = m_current ? m_current->takeElements() : XmlElements();
    m_current.reset();
    // Once the engine's error is known, no more reservations are read.
    if (!m_engineError.isEmpty())
        return nullptr;
    static const QStringList wanted{Reservation, Errors};
    while (m_reader.nextElement(wanted)) {
        const bool errors = m_reader.name() == Errors;
        if (!errors)
            ++m_count;
        m_reader.readElement(read);
        if (!m_reader.problem().isEmpty()) {
            if (!errors)
                m_brokenReservation = brokenReservation(m_count, read);
            return nullptr;
        }
        if (!errors)
            return &m_current.emplace(std::move(read));
        m_engineError = errorsText(read);
        return nullptr;
    }
    return nullptr;
}

QString ReservationAnswerReader::problem() const
{
    const QString problem = m_reader.problem();
    if (problem.isEmpty() || m_brokenReservation.isEmpty())
        return problem;
    return m_brokenReservation + QStringLiteral(", ") + problem;
}

} // namespace kestrin
