/*
 * Checks that a text is one complete, well-formed XML document by reading it through with
 * QXmlStreamReader, and replaces the control characters XML forbids with U+FFFD, copying the text
 * only when one is found.
 */
#include "web/XmlDocumentProblem.h"

#include <QXmlStreamReader>
#include <algorithm>

namespace kestrin {

QString XmlDocumentProblem(const QString& text)
{
    QXmlStreamReader reader(text);
    bool hasElement = false;
    // Read to the end: a cut-off answer only fails at its last token.
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement)
            hasElement = true;
    }
    if (reader.hasError())
        return QStringLiteral("riga %1, colonna %2: %3")
            .arg(reader.lineNumber())
            .arg(reader.columnNumber())
            .arg(reader.errorString());
    // Whitespace or a bare declaration reads without error yet holds no element.
    if (!hasElement)
        return QStringLiteral("nessun elemento XML");
    return QString();
}

QString WithAllowedControlsOnly(const QString& text)
{
    const auto disallowed = [](QChar c) {
        return c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r';
    };
    // An answer is megabytes long and nearly always clean: it is copied only when it is not.
    const auto first = std::find_if(text.cbegin(), text.cend(), disallowed);
    if (first == text.cend())
        return text;
    QString result = text;
    for (auto c = result.begin() + (first - text.cbegin()); c != result.end(); ++c) {
        if (disallowed(*c))
            *c = QChar::ReplacementCharacter;
    }
    return result;
}

} // namespace kestrin
