#include "web/XmlDocumentProblem.h"

#include <QXmlStreamReader>

namespace kestrin {

QString XmlDocumentProblem(const QString& text)
{
    QXmlStreamReader reader(text);
    bool hasElement = false;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement)
            hasElement = true;
    }
    if (reader.hasError())
        return QStringLiteral("riga %1, colonna %2: %3")
            .arg(reader.lineNumber())
            .arg(reader.columnNumber())
            .arg(reader.errorString());
    if (!hasElement)
        return QStringLiteral("nessun elemento XML");
    return QString();
}

QString WithAllowedControlsOnly(const QString& text)
{
    QString result = text;
    for (QChar& c : result) {
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            c = QChar::ReplacementCharacter;
    }
    return result;
}

} // namespace kestrin
