/*
 * Reads Kestrin.ini into a KestrinIni whose fields start at their defaults. read copies the file
 * to a temporary file, lets QSettings parse the copy, and hands the keys to readKeys through an
 * IniReader. An IniReader keeps the default for a missing or blank value. For a value it cannot
 * use, it also keeps the default and appends one line to config.problems. storeConfig later turns
 * the Database keys into a StoreConfig.
 */
#include "context/KestrinIni.h"

#include "context/SettingsProblem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>
#include <algorithm>

namespace kestrin {

namespace {

// Gives the free functions below tr() under the KestrinIni translation context.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(KestrinIni)
};

// The words a key accepts, for the staff.
QString notOneOf(const QStringList& words)
{
    // For example, notOneOf({"it", "en"}) ends in ": it, en".
    return Texts::tr("non è tra i valori ammessi: %1").arg(words.join(QStringLiteral(", ")));
}

// Reads the keys of one file and notes every value it cannot use.
class IniReader
{
public:
    IniReader(const QSettings& ini, const QString& path, QStringList& problems)
        : m_ini(ini), m_path(path), m_problems(problems)
    {}

    // The value as written; a value with commas comes back from QSettings as a list.
    std::optional<QString> raw(const QString& key) const
    {
        // A missing key gives an invalid QVariant. This is told apart from an empty value, which
        // comes back as an empty string.
        const QVariant value = m_ini.value(key);
        if (!value.isValid())
            return std::nullopt;
        // For example, Reserve = DBL:1,SUI:0 comes back as the list ["DBL:1", "SUI:0"] and is
        // joined as "DBL:1, SUI:0".
        if (value.typeId() == QMetaType::QStringList)
            return value.toStringList().join(QStringLiteral(", "));
        return value.toString();
    }

    QString text(const QString& key, const QString& fallback) const
    {
        // The fallback is used only when the key is missing; an empty value stays empty, unlike in
        // positive and choice.
        return raw(key).value_or(fallback);
    }

    // A whole number of seconds above 0; an empty value means the default.
    int positive(const QString& key, int fallback) const
    {
        const auto value = raw(key);
        if (!value || value->trimmed().isEmpty())
            return fallback;
        bool ok = false;
        // The value is trimmed before parsing. "60s" fails to parse; "0" and "-5" parse but are
        // not above 0. Each of these is reported with the value as written.
        const int number = value->trimmed().toInt(&ok);
        if (ok && number > 0)
            return number;
        problem(key, *value, Texts::tr("non è un numero intero maggiore di 0"));
        return fallback;
    }

    // One of the given words, without regard to case; the first is the default.
    int choice(const QString& key, const QStringList& words) const
    {
        const auto value = raw(key);
        // A blank value gives index 0, so the first word of the list is the default.
        if (!value || value->trimmed().isEmpty())
            return 0;
        for (int i = 0; i < words.size(); ++i) {
            // For example, " AlpineBits " matches "alpinebits" and gives 1.
            if (value->trimmed().compare(words[i], Qt::CaseInsensitive) == 0)
                return i;
        }
        problem(key, *value, notOneOf(words));
        return 0;
    }

    void problem(const QString& key, const QString& value, const QString& why) const
    {
        // The line names this reader's file path, the key, the value and the reason.
        m_problems.append(SettingsProblemLine(m_path, key, value, why));
    }

private:
    // These are references, so the reader must not outlive the QSettings and the problems list it
    // was given; read creates it and uses it within the same call.
    const QSettings& m_ini;
    QString m_path;
    QStringList& m_problems;
};

// QSettings gives the keys of the [General] section without the section's name.
KestrinIni::LanguageChoice readLanguage(const IniReader& ini)
{
    // The key is looked up without its section, but the problem names it as General/Language so
    // that the staff can find it.
    const auto value = ini.raw(QStringLiteral("Language"));
    if (!value || value->trimmed().isEmpty())
        return KestrinIni::LanguageChoice::System;
    // Lowercased, so "EN" and "It" are accepted.
    const QString code = value->trimmed().toLower();
    if (code == u"it")
        return KestrinIni::LanguageChoice::Italian;
    if (code == u"en")
        return KestrinIni::LanguageChoice::English;
    ini.problem(QStringLiteral("General/Language"), *value,
                notOneOf({QStringLiteral("it"), QStringLiteral("en")}));
    return KestrinIni::LanguageChoice::System;
}

// "DBL:1,SUI:0": rooms kept back per engine room type.
QMap<QString, int> readReserve(const IniReader& ini)
{
    const QString key = QStringLiteral("AlpineBits/Reserve");
    // Read as text because raw joins a comma list back with ", "; the split below trims each item
    // again.
    const QString value = ini.text(key, {}).trimmed();
    QMap<QString, int> reserve;
    if (value.isEmpty())
        return reserve;
    // For example, "DBL:1, SUI:0" gives {DBL: 1, SUI: 0}. "DBL" with no colon, a trailing comma
    // (an empty item), "DBL:x", "DBL:-1" or a second "DBL" all fail the test below.
    for (const QString& item : value.split(u',')) {
        const QString entry = item.trimmed();
        const qsizetype colon = entry.indexOf(u':');
        const QString code = entry.left(colon).trimmed();
        bool ok = false;
        // With no colon, rooms is -1 and ok stays false, so the entry is refused even though
        // left(-1) returns the whole entry as its code.
        const int rooms = colon < 0 ? -1 : entry.mid(colon + 1).trimmed().toInt(&ok);
        // A code has 1 to MaxRoomTypeLength characters, none of them a space or unprintable.
        const bool codeOk = !code.isEmpty() &&
                            code.size() <= KestrinIni::AlpineBitsKeys::MaxRoomTypeLength &&
                            std::none_of(code.begin(), code.end(),
                                         [](QChar c) { return c.isSpace() || !c.isPrint(); });
        if (!codeOk || !ok || rooms < 0 || reserve.contains(code)) {
            ini.problem(key, value,
                        Texts::tr("\"%1\" non è un tipo di camera (fino a %2 caratteri) seguito "
                                  "da due punti e da un numero di camere, una volta sola per tipo")
                            .arg(entry)
                            .arg(KestrinIni::AlpineBitsKeys::MaxRoomTypeLength));
            // Only the first bad entry is reported, and the whole map is dropped, so no room is
            // kept back at all.
            return {};
        }
        reserve.insert(code, rooms);
    }
    return reserve;
}

void readAlpineBitsKeys(const IniReader& ini, KestrinIni& config)
{
    // The keys are edited in place, so any key that is not read well keeps the struct's default.
    KestrinIni::AlpineBitsKeys& keys = config.AlpineBits;
    const QString versionKey = QStringLiteral("AlpineBits/Version");
    // Only the supported version is accepted. Any other is reported, and keys.Version is never
    // overwritten.
    const QString version = ini.text(versionKey, keys.Version).trimmed();
    if (!version.isEmpty() && version != keys.Version)
        ini.problem(versionKey, version,
                    Texts::tr("non è una versione che Kestrin parla: %1").arg(keys.Version));
    const QString clientKey = QStringLiteral("AlpineBits/ClientID");
    const QString clientId = ini.text(clientKey, {}).trimmed();
    // Sent as an HTTP header: a line break would end it.
    if (std::any_of(clientId.begin(), clientId.end(),
                    [](QChar c) { return c.unicode() < 0x20 || c.unicode() > 0x7e; }))
        ini.problem(clientKey, clientId,
                    Texts::tr("contiene caratteri che un'intestazione HTTP non ammette (solo "
                              "lettere e segni ASCII)"));
    else if (!clientId.isEmpty())
        keys.ClientID = clientId;
    keys.HorizonDays = ini.positive(QStringLiteral("AlpineBits/HorizonDays"), keys.HorizonDays);
    // Push is on unless the value is "off"; an unknown word is reported and leaves it on.
    keys.Push = ini.choice(QStringLiteral("AlpineBits/Push"),
                           {QStringLiteral("on"), QStringLiteral("off")}) == 0;
    keys.Reserve = readReserve(ini);
}

void readKeys(const IniReader& ini, const QString& workDir, KestrinIni& config)
{
    const QString protocolKey = QStringLiteral("BookingEngine/Protocol");
    // The cast relies on the word order matching the enum order: "velmora" is 0, Velmora;
    // "alpinebits" is 1, AlpineBits. NewReservations below relies on the same match.
    config.Protocol = KestrinIni::EngineProtocol(
        ini.choice(protocolKey, {QStringLiteral("velmora"), QStringLiteral("alpinebits")}));
    // The AlpineBits keys are read and checked whatever the protocol is.
    readAlpineBitsKeys(ini, config);
    const QString otaKey = QStringLiteral("BookingEngine/OtaBaseUrl");
    config.OtaBaseUrl = ini.text(otaKey, config.OtaBaseUrl).trimmed();
    if (const auto why = WebAddressProblem(config.OtaBaseUrl)) {
        ini.problem(otaKey, config.OtaBaseUrl, *why);
        // config.OtaBaseUrl has already been overwritten, so the built-in default is taken from a
        // fresh KestrinIni.
        config.OtaBaseUrl = KestrinIni().OtaBaseUrl;
    }
    config.TimeoutSeconds =
        ini.positive(QStringLiteral("BookingEngine/TimeoutSeconds"), config.TimeoutSeconds);
    config.MaxAnswerMB =
        ini.positive(QStringLiteral("BookingEngine/MaxAnswerMB"), config.MaxAnswerMB);
    const QString caKey = QStringLiteral("BookingEngine/CaCertificates");
    config.CaCertificates = ini.text(caKey, {}).trimmed();
    if (!config.CaCertificates.isEmpty()) {
        // A relative name is resolved against the working folder. The absolute path is stored even
        // when the file cannot be read; in that case a problem line is added too.
        const QString file = QDir(workDir).absoluteFilePath(config.CaCertificates);
        if (!QFileInfo(file).isReadable())
            ini.problem(caKey, config.CaCertificates, Texts::tr("non è un file leggibile"));
        config.CaCertificates = file;
    }
    config.InventoryApiKey = ini.text(QStringLiteral("Inventory/ApiKey"), config.InventoryApiKey);
    config.PrintProgram = ini.text(QStringLiteral("Print/Program"), config.PrintProgram);

    const QStringList backends{QStringLiteral("sqlite"), QStringLiteral("postgresql")};
    // The stored backend is taken from the list, so it is always the lowercase word even when
    // written "PostgreSQL".
    config.DatabaseBackend = backends[ini.choice(QStringLiteral("Database/Backend"), backends)];
    config.DatabaseConnection = ini.text(QStringLiteral("Database/Connection"), {});
    // PostgreSQL cannot be reached without a connection string, so a blank one is reported; SQLite
    // needs none.
    if (config.DatabaseBackend == backends[1] && config.DatabaseConnection.trimmed().isEmpty())
        ini.problem(QStringLiteral("Database/Connection"), config.DatabaseConnection,
                    Texts::tr("è vuoto, ma Database/Backend è postgresql"));
    config.LockTimeoutSeconds =
        ini.positive(QStringLiteral("Database/LockTimeoutSeconds"), config.LockTimeoutSeconds);
    config.LogKeepDays = ini.positive(QStringLiteral("Log/KeepDays"), config.LogKeepDays);
    config.NewReservations = KestrinIni::NewReservationsMode(ini.choice(
        QStringLiteral("Run/NewReservations"), {QStringLiteral("ask"), QStringLiteral("leave")}));
    config.Language = readLanguage(ini);
}

} // namespace

KestrinIni KestrinIni::read(const QString& workDir)
{
    KestrinIni config;
    const QString path = QDir(workDir).filePath(QString::fromLatin1(FileName));
    QFile file(path);
    // A missing file is not a problem: every key keeps its default.
    if (!file.exists())
        return config;
    // Notes why the file cannot be read and returns the defaults gathered so far.
    const auto unreadable = [&](const QString& why) {
        config.problems.append(
            Texts::tr("%1 non si può leggere: %2").arg(QDir::toNativeSeparators(path), why));
        return config;
    };
    if (!file.open(QIODevice::ReadOnly))
        return unreadable(file.errorString());
    // QSettings keeps the keys of a file it has read for the whole process and reports a
    // damaged file only to the first reader; a private copy gives every reading its own
    // verdict. The file is read on first use, so the status is asked after that.
    QTemporaryFile copy;
    // The temporary copy lives until read returns, longer than the QSettings that reads it.
    if (!copy.open() || copy.write(file.readAll()) < 0 || !copy.flush())
        return unreadable(copy.errorString());
    const QSettings ini(copy.fileName(), QSettings::IniFormat);
    const QStringList keys = ini.allKeys();
    if (ini.status() != QSettings::NoError)
        return unreadable(Texts::tr("non è nel formato INI (righe [Sezione] e chiave = valore)"));
    // A file with no keys gives every default and no problems.
    if (keys.isEmpty())
        return config;
    // The reader appends straight into config.problems, which read then returns with config.
    readKeys(IniReader(ini, path, config.problems), workDir, config);
    return config;
}

QString KestrinIni::AlpineBitsKeys::DefaultClientId()
{
    // "Kestrin/" followed by the version the program was built as.
    return QStringLiteral("Kestrin/") + QStringLiteral(KESTRIN_VERSION);
}

StoreConfig KestrinIni::storeConfig(const QString& workDir) const
{
    StoreConfig config;
    config.workDir = workDir;
    // The backend is compared without regard to case or surrounding blanks; any other word leaves
    // StoreConfig's own backend.
    if (DatabaseBackend.trimmed().compare(QStringLiteral("postgresql"), Qt::CaseInsensitive) == 0)
        config.backend = StoreConfig::Backend::Postgres;
    config.connection = DatabaseConnection;
    config.lockTimeoutSeconds = LockTimeoutSeconds;
    return config;
}

} // namespace kestrin
