/*
 * Every decode first chooses a decoder, trying in order the Content-Type charset, a byte order
 * mark, the XML declaration's encoding and finally UTF-8; an unknown name falls through to the
 * next source. DecodeAnswer decodes everything at once. AnswerMentions and AnswerHead decode in 64
 * KiB pieces through decodeInPieces and stop as soon as they have their answer.
 * XmlReaderDecodesAlike compares the charset in Content-Type with the encoding an XML reader takes
 * from the bytes themselves.
 */
#include "web/DecodeAnswer.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <optional>

namespace kestrin {

namespace {

// Removes one pair of matching quotes and the blanks around them, so ' "UTF-8" ' gives UTF-8.
QByteArray unquoted(QByteArray value)
{
    value = value.trimmed();
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value.trimmed();
}

QByteArray charsetOf(const QByteArray& contentType)
{
    // Part 0 is the media type and is skipped; the first charset parameter wins, with its name
    // matched case-insensitively.
    const QList<QByteArray> parts = contentType.split(';');
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray part = parts[i].trimmed();
        const qsizetype equals = part.indexOf('=');
        if (equals > 0 && part.left(equals).trimmed().toLower() == "charset")
            return unquoted(part.mid(equals + 1));
    }
    return {};
}

// The encoding named in "<?xml ... encoding="..."?>" at the very start of the answer.
QByteArray declaredEncoding(const QByteArray& bytes)
{
    if (!bytes.startsWith("<?xml"))
        return {};
    // Only the text before the first "?>" is searched; the pattern needs whitespace before
    // "encoding".
    const qsizetype end = bytes.indexOf("?>");
    if (end < 0)
        return {};
    static const QRegularExpression encoding(
        QStringLiteral(R"re(\sencoding\s*=\s*(?:"([^"]*)"|'([^']*)'))re"));
    const QRegularExpressionMatch match = encoding.match(QString::fromLatin1(bytes.left(end)));
    if (!match.hasMatch())
        return {};
    // Only one of the two quote groups matches, so joining them yields that one value.
    return (match.captured(1) + match.captured(2)).toLatin1();
}

std::optional<QStringDecoder> decoderNamed(const QByteArray& name)
{
    if (name.isEmpty())
        return std::nullopt;
    // An encoding Qt does not know gives an invalid decoder, so the next source is tried.
    QStringDecoder decoder(name.constData());
    if (!decoder.isValid())
        return std::nullopt;
    return decoder;
}

QStringDecoder answerDecoder(const QByteArray& bytes, const QByteArray& contentType)
{
    if (auto decoder = decoderNamed(charsetOf(contentType)))
        return std::move(*decoder);
    if (const auto bom = QStringConverter::encodingForData(bytes))
        return QStringDecoder(*bom);
    if (auto decoder = decoderNamed(declaredEncoding(bytes)))
        return std::move(*decoder);
    return QStringDecoder(QStringConverter::Utf8);
}

// Decodes the answer piece by piece, so that no whole copy of it is made, until `piece` says
// it has seen enough.
template <typename Piece>
void decodeInPieces(const QByteArray& bytes, const QByteArray& contentType, Piece piece)
{
    constexpr qsizetype PieceBytes = 64 * 1024;
    QStringDecoder decoder = answerDecoder(bytes, contentType);
    // The decoder keeps state between calls, so a multi-byte character split at a piece boundary
    // is completed by the next piece.
    for (qsizetype at = 0; at < bytes.size(); at += PieceBytes) {
        if (!piece(QString(decoder.decode(
                QByteArrayView(bytes).sliced(at, std::min(PieceBytes, bytes.size() - at))))))
            return;
    }
}

} // namespace

QString DecodeAnswer(const QByteArray& bytes, const QByteArray& contentType)
{
    QStringDecoder decoder = answerDecoder(bytes, contentType);
    return decoder.decode(bytes);
}

bool AnswerMentions(const QByteArray& bytes, const QByteArray& contentType, QStringView word)
{
    bool found = false;
    QString tail; // the end of the piece before, where the word may begin
    decodeInPieces(bytes, contentType, [&](const QString& piece) {
        tail += piece;
        found = tail.contains(word);
        // Keeps word.size()-1 characters, so a word cut between pieces is still found: for
        // "Result", "…Resul" is kept and then joined with "t…".
        tail = tail.right(word.size() - 1);
        return !found;
    });
    return found;
}

QString AnswerHead(const QByteArray& bytes, const QByteArray& contentType, qsizetype maxChars,
                   bool* whole)
{
    QString head;
    bool cut = false;
    decodeInPieces(bytes, contentType, [&](const QString& piece) {
        head += piece;
        // The last piece can run past maxChars, so the text is truncated afterwards; whole is true
        // only when the entire answer fits.
        cut = head.size() > maxChars;
        return !cut;
    });
    if (cut)
        head.truncate(maxChars);
    if (whole)
        *whole = !cut;
    return head;
}

bool XmlReaderDecodesAlike(const QByteArray& bytes, const QByteArray& contentType)
{
    const QByteArray charset = charsetOf(contentType);
    // Without a usable charset nothing overrides the bytes' own encoding, so both readers agree.
    if (charset.isEmpty() || !QStringDecoder(charset.constData()).isValid())
        return true;
    const auto named = QStringConverter::encodingForName(charset.constData());
    auto read = QStringConverter::encodingForData(bytes);
    if (!read) {
        const QByteArray declared = declaredEncoding(bytes);
        read =
            QStringConverter::encodingForName(declared.isEmpty() ? "UTF-8" : declared.constData());
    }
    // A charset name that the decoder accepts but encodingForName does not know also gives false.
    // For example, charset ISO-8859-1 with no mark and no declaration compares against UTF-8 and
    // gives false.
    return named && read && *named == *read;
}

} // namespace kestrin
