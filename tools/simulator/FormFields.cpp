#include "FormFields.h"

#include <QList>

namespace kestrin::simulator {

QByteArray FormFieldValue(const QByteArray& body, const QByteArray& name)
{
    for (const QByteArray& pair : body.split('&')) {
        const qsizetype equals = pair.indexOf('=');
        const QByteArray key = equals < 0 ? pair : pair.left(equals);
        if (key != name)
            continue;
        QByteArray value = equals < 0 ? QByteArray("") : pair.mid(equals + 1);
        value.replace('+', ' ');
        // fromPercentEncoding turns an empty input into a null array; keep "present but empty".
        const QByteArray decoded = QByteArray::fromPercentEncoding(value);
        return decoded.isNull() ? QByteArray("") : decoded;
    }
    return {};
}

} // namespace kestrin::simulator
