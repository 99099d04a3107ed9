#include "base/MaskPassword.h"

#include <QRegularExpression>
#include <QUrl>

namespace kestrin {

QString MaskPassword(const QString& text, const QString& password)
{
    const QString mask = QStringLiteral("********");
    QString masked = text;
    if (!password.isEmpty()) {
        const QString percent = QString::fromLatin1(QUrl::toPercentEncoding(password));
        const QString forms[] = {
            password,
            password.toHtmlEscaped(),
            percent,
            QString(percent).replace(QStringLiteral("%20"), QStringLiteral("+")),
        };
        for (const QString& form : forms)
            masked.replace(form, mask);
    }
    // Also what the text holds in the password attributes of the requests, whatever it is:
    // the settings may have changed since the request was built.
    static const QRegularExpression attribute(
        QStringLiteral(R"(((?:\bPwd|\bpassword)\s*=\s*")[^"]*")"));
    masked.replace(attribute, QStringLiteral("\\1") + mask + u'"');
    return masked;
}

} // namespace kestrin
