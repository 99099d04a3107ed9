/*
 * Gathers what stops or endangers the use of a working folder's settings. SettingsProblems joins
 * the problems Kestrin.ini noted when it was read with those of KestrinParam.txt.
 * PlainHttpAddresses lists the plain http addresses that a set password would be sent to.
 */
#include "context/SettingsCheck.h"

#include "context/SettingsFile.h"

#include <QUrl>

namespace kestrin {

QStringList SettingsProblems(const QString& workDir, const KestrinIni& ini, bool withBookingEngine)
{
    // The ini's problems come first. The settings file is read again from disk at each call, and
    // only when booking-engine work is asked for.
    QStringList problems = ini.problems;
    if (withBookingEngine)
        problems += SettingsFile(workDir).problems();
    return problems;
}

QStringList PlainHttpAddresses(const Settings& settings, const KestrinIni& ini)
{
    QStringList plain;
    // With no password set, nothing secret travels, so nothing is listed.
    if (settings.AccountPassword.isEmpty())
        return plain;
    // Under AlpineBits every request goes to the one server address; Velmora's base address is
    // not spoken to.
    QStringList addresses{settings.ServiceUrl.trimmed()};
    if (ini.Protocol == KestrinIni::EngineProtocol::Velmora)
        addresses.append(ini.OtaBaseUrl.trimmed());
    for (const QString& address : std::as_const(addresses)) {
        if (QUrl(address).scheme().compare(QStringLiteral("http"), Qt::CaseInsensitive) == 0 &&
            !plain.contains(address))
            plain.append(address);
    }
    return plain;
}

} // namespace kestrin
