#pragma once

#include "store/StoreConfig.h"
#include "web/AlpineBitsMessages.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace kestrin {

// "Kestrin.ini" of a working folder: what an operator may change beyond the ten lines of
// "KestrinParam.txt". This is the one place that knows its keys and defaults (the README lists
// them too). A missing file gives every default. A file that cannot be read, or a value that
// cannot be used (an unknown backend, a time-out that is not a positive number), gives the
// default of its key and one line in `problems` naming the file, the key and the value: the
// program refuses to work on such a folder until it is mended.
//
//   [BookingEngine]
//   Protocol        = velmora                       velmora or alpinebits: how the engine is
//                                                   spoken to
//   OtaBaseUrl      = https://ota.velmora.example   HTTPS server of room list and confirmation
//   TimeoutSeconds  = 60                            time-out of every web request
//   CaCertificates  =                               extra CA file (PEM) to trust; relative to
//                                                   the working folder
//   MaxAnswerMB     = 50                            largest answer read (MB of 1,048,576
//                                                   bytes); a larger one fails the exchange
//   [AlpineBits]                                    (used when Protocol = alpinebits)
//   Version         = 2022-10                       the version of the standard spoken
//   ClientID        = Kestrin/<version>             sent with every request
//   HorizonDays     = 365                           days of free rooms told to the engine
//   Push            = on                            on or off: tell the engine the free rooms
//   Reserve         =                               rooms kept back per engine room type,
//                                                   e.g. DBL:1,SUI:0
//   [Inventory]
//   ApiKey          = kovrat-Hq4TzLw8PnXe2a         key sent in every inventory request
//   [Print]
//   Program         = stampe2.exe                   the hotel's print program
//   [Database]
//   Backend         = sqlite                        sqlite or postgresql
//   Connection      =                               PostgreSQL connection string or URL
//   LockTimeoutSeconds = 10                         wait for another unit of work's locks
//   [Run]
//   NewReservations = ask                           kestrin run: ask on the terminal when there
//                                                   is one (else leave), or leave them waiting
//                                                   for the window's review
//   [Log]
//   KeepDays        = 365                           days the activity log keeps its entries
//   [General]
//   Language        =                               it or en; empty: the system's language
struct KestrinIni
{
    static constexpr auto FileName = "Kestrin.ini";

    enum class NewReservationsMode
    {
        Ask,  // reviewed on the terminal when standard input is one; otherwise left waiting
        Leave // always left waiting for the window's (or "kestrin review"'s) review
    };

    enum class EngineProtocol
    {
        Velmora,   // the Velmora booking engine's own form
        AlpineBits // the open AlpineBits HotelData standard
    };

    // The [AlpineBits] keys.
    struct AlpineBitsKeys
    {
        static constexpr auto SupportedVersion = "2022-10";
        // The longest engine room type: Tamsa's room types have six characters.
        static constexpr int MaxRoomTypeLength = alpinebits::MaxRoomTypeLength;

        QString Version = QString::fromLatin1(SupportedVersion);
        QString ClientID = DefaultClientId();
        int HorizonDays = 365;
        bool Push = true;
        QMap<QString, int> Reserve; // engine room type -> rooms never offered

        static QString DefaultClientId();
    };

    enum class LanguageChoice
    {
        System,  // English when the system's language is English, otherwise Italian
        Italian, // "it": the program's own texts
        English  // "en"
    };

    EngineProtocol Protocol = EngineProtocol::Velmora;
    QString OtaBaseUrl = QStringLiteral("https://ota.velmora.example");
    int TimeoutSeconds = 60;
    int MaxAnswerMB = 50;
    QString CaCertificates;
    QString InventoryApiKey = QStringLiteral("kovrat-Hq4TzLw8PnXe2a");
    QString PrintProgram = QStringLiteral("stampe2.exe");
    QString DatabaseBackend = QStringLiteral("sqlite");
    QString DatabaseConnection;
    int LockTimeoutSeconds = 10;
    NewReservationsMode NewReservations = NewReservationsMode::Ask;
    LanguageChoice Language = LanguageChoice::System;
    AlpineBitsKeys AlpineBits;

    // One line per value that could not be used, each naming the file, the key and the value,
    // in the staff's language installed when the file was read.
    QStringList problems;
    int LogKeepDays = 365;

    static KestrinIni read(const QString& workDir);

    // The store the [Database] keys choose, with its files in workDir.
    StoreConfig storeConfig(const QString& workDir) const;
};

} // namespace kestrin
