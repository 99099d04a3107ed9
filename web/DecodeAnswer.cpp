#include "web/DecodeAnswer.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <optional>

namespace kestrin {

namespace {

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
    const qsizetype end = bytes.indexOf("?>");
    if (end < 0)
        return {};
    static const QRegularExpression encoding(
        QStringLiteral(R"re(\sencoding\s*=\s*(?:"([^"]*)"|'([^']*)'))re"));
    const QRegularExpressionMatch match = encoding.match(QString::fromLatin1(bytes.left(end)));
    if (!match.hasMatch())
        return {};
    return (match.captured(1) + match.captured(2)).toLatin1();
}

std::optional<QString> decodedAs(const QByteArray& name, const QByteArray& bytes)
{
    if (name.isEmpty())
        return std::nullopt;
    QStringDecoder decoder(name.constData());
    if (!decoder.isValid())
        return std::nullopt;
    return QString(decoder.decode(bytes));
}

} // namespace

QString DecodeAnswer(const QByteArray& bytes, const QByteArray& contentType)
{
    if (const auto text = decodedAs(charsetOf(contentType), bytes))
        return *text;
    if (const auto bom = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*bom);
        return decoder.decode(bytes);
    }
    if (const auto text = decodedAs(declaredEncoding(bytes), bytes))
        return *text;
    return QString::fromUtf8(bytes);
}

bool XmlReaderDecodesAlike(const QByteArray& bytes, const QByteArray& contentType)
{
    const QByteArray charset = charsetOf(contentType);
    if (charset.isEmpty() || !QStringDecoder(charset.constData()).isValid())
        return true;
    const auto named = QStringConverter::encodingForName(charset.constData());
    auto read = QStringConverter::encodingForData(bytes);
    if (!read) {
        const QByteArray declared = declaredEncoding(bytes);
        read =
            QStringConverter::encodingForName(declared.isEmpty() ? "UTF-8" : declared.constData());
    }
    return named && read && *named == *read;
}

} // namespace kestrin
