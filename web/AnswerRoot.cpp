/*
 * Both overloads hand a QXmlStreamReader to rootOf, which skips the prolog and returns at the
 * first start element. A reader error also ends the loop, giving empty.
 */
#include "web/AnswerRoot.h"

#include <QXmlStreamReader>

namespace kestrin {

namespace {

QString rootOf(QXmlStreamReader& reader)
{
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement)
            return reader.name().toString();
    }
    return QString();
}

} // namespace

QString AnswerRootName(const QByteArray& answer)
{
    QXmlStreamReader reader(answer);
    return rootOf(reader);
}

QString AnswerRootName(const QString& answer)
{
    QXmlStreamReader reader(answer);
    return rootOf(reader);
}

bool IsOtaRoot(const QString& rootName)
{
    // Case-sensitive prefix test.
    return rootName.startsWith(QLatin1String("OTA_"));
}

} // namespace kestrin
