#pragma once

#include <QByteArray>
#include <QString>

namespace kestrin {

// The text of an answer's bytes, decoded by the charset its HTTP Content-Type names (e.g.
// "text/xml; charset=ISO-8859-1"), else by a byte-order mark, else by the encoding its XML
// declaration names, else as UTF-8. A name no decoder knows is passed over for the next rule.
QString DecodeAnswer(const QByteArray& bytes, const QByteArray& contentType);

// Whether the decoded answer holds `word`; decoded piece by piece, with no whole copy.
bool AnswerMentions(const QByteArray& bytes, const QByteArray& contentType, QStringView word);

// The first `maxChars` characters of the decoded answer, decoding no more than it needs;
// `whole` (may be null) tells whether that is the whole answer.
QString AnswerHead(const QByteArray& bytes, const QByteArray& contentType, qsizetype maxChars,
                   bool* whole = nullptr);

// Whether an XML reader given the bytes alone (byte-order mark, else XML declaration, else
// UTF-8) reads the same characters as DecodeAnswer: false when the Content-Type names another
// encoding than the bytes would, or one the reader does not know.
bool XmlReaderDecodesAlike(const QByteArray& bytes, const QByteArray& contentType);

} // namespace kestrin
