#pragma once

#include "base/Calendar.h"
#include "context/AlpineBitsLink.h"
#include "context/DownloadSchedule.h"
#include "context/KestrinIni.h"
#include "context/Settings.h"
#include "store/StoreConfig.h"
#include "web/OtaRequest.h"
#include "web/PostRequest.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace kestrin {

class ExchangeObserver;
class StaffQuestions;

// What the program shares between its parts while it runs: the working folder, the settings,
// the staff and the window's view of the exchanges, and the few values the parts hand on to
// each other. Front-ends own one and pass it down.
struct KestrinContext
{
    QString workDir;
    Settings settings;
    KestrinIni ini;
    StaffQuestions* questions = nullptr;  // never null while the program runs
    ExchangeObserver* observer = nullptr; // the window's text fields, when there is a window
    DaysInMonth daysInMonth;
    QString ManualDownloadDate; // "DD/MM/YYYY" during a manual download
    QString LastResponse;       // answer of the last exchange (of a download: as shown)
    DownloadGuard downloadGuard;
    bool stopExchange = false;  // set by the staff to stop the exchange that is waiting
    bool exchangeInput = false; // the window handles clicks while an exchange waits
    QDate logPrunedOn;          // the day old log entries were last removed
    AlpineBitsLink alpineBits;  // what was settled with an AlpineBits server
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    StoreConfig storeConfig() const { return ini.storeConfig(workDir); }
    ExchangeOptions exchangeOptions() const
    {
        return {ini.TimeoutSeconds, ini.CaCertificates, &stopExchange, exchangeInput,
                qint64(ini.MaxAnswerMB) * 1024 * 1024};
    }
    OtaAccount otaAccount() const
    {
        return {settings.AccountName, settings.AccountPassword, settings.HotelCode};
    }
    bool speaksAlpineBits() const { return ini.Protocol == KestrinIni::EngineProtocol::AlpineBits; }
    // A file of the working folder.
    QString filePath(const QString& name) const;
};

} // namespace kestrin
