/*
 * Builds the fixed-shape problem lines for settings files and judges whether a text can be a web
 * server's address.
 */
#include "context/SettingsProblem.h"

#include <QCoreApplication>
#include <QDir>
#include <QUrl>

namespace kestrin {

QString SettingsProblemLine(const QString& path, const QString& key, const QString& value,
                            const QString& why)
{
    return QStringLiteral("%1: %2 = \"%3\" %4")
        .arg(QDir::toNativeSeparators(path), key, value, why);
}

std::optional<QString> WebAddressProblem(const QString& text)
{
    // Surrounding blanks are trimmed first; strict parsing then refuses a malformed address, and
    // one without a host is refused as well.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (url.isValid() && !url.host().isEmpty() &&
        (url.scheme() == u"https" || url.scheme() == u"http"))
        return std::nullopt;
    return QCoreApplication::translate("SettingsProblem", "non è un indirizzo http o https");
}

} // namespace kestrin
