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

} // namespace kestrin
