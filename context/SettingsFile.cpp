#include "context/SettingsFile.h"

#include "base/BlankValue.h"
#include "base/NumericValue.h"
#include "base/Windows1252.h"
#include "context/SettingsProblem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <cmath>
#include <limits>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace kestrin {

namespace {

const QString FileName = QStringLiteral("KestrinParam.txt");
constexpr int LineCount = 1 + SettingsForm::FieldCount;

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(SettingsFile)
};

QString decoded(const QByteArray& bytes)
{
    // The file comes from the older Windows program, in its single-byte code page, and is
    // written back the same way. Earlier versions of Kestrin wrote UTF-8: a file that reads
    // as UTF-8 whole is taken as such (in the code page its letters would be two odd signs).
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    return utf8.hasError() ? fromWindows1252(bytes) : text;
}

// A field's line and its label in the settings window, for messages.
QString fieldName(int field)
{
    return Texts::tr("riga %1 (\"%2\")").arg(field + 2).arg(SettingsForm::label(field));
}

// The settings fields in line order 2..10, the form's field order.
std::array<QString*, SettingsForm::FieldCount> fieldsOf(Settings& s)
{
    return {&s.ServiceUrl,  &s.ServicePort,        &s.ServicePath,
            &s.AccountName, &s.AccountPassword,    &s.HotelCode,
            &s.PortalsId,   &s.DefaultArrangement, nullptr};
}

} // namespace

std::optional<qint16> ChargeCodeValue(const QString& text)
{
    // nearbyint rounds halves to even in the default rounding mode.
    const double rounded = std::nearbyint(NumericValue(text));
    if (!(rounded >= std::numeric_limits<qint16>::min() &&
          rounded <= std::numeric_limits<qint16>::max()))
        return std::nullopt;
    return static_cast<qint16>(rounded);
}

SettingsFile::SettingsFile(const QString& workDir) : m_path(QDir(workDir).filePath(FileName))
{}

std::optional<QStringList> SettingsFile::readLines() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QString text = decoded(file.readAll());
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineEnd);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the end of the last line, not a line of its own
    return lines;
}

SettingsForm SettingsFile::fillForm() const
{
    SettingsForm form = SettingsForm::designDefaults();
    const auto lines = readLines();
    if (!lines)
        return form;
    if (!lines->isEmpty())
        form.active = NumericValue(lines->at(0)) == 1;
    for (int i = 0; i < SettingsForm::FieldCount && i + 1 < lines->size(); ++i)
        form.fields[i] = lines->at(i + 1);
    return form;
}

std::optional<QString> SettingsFile::save(const SettingsForm& form, Settings& settings) const
{
    const auto chargeCode = ChargeCodeValue(form.fields[SettingsForm::ChargeCode]);
    if (!chargeCode)
        return Texts::tr("\"%1\" deve essere un numero intero da -32768 a 32767; %2 non è stato "
                         "salvato.")
            .arg(SettingsForm::label(SettingsForm::ChargeCode), QDir::toNativeSeparators(m_path));
    for (const QString& field : form.fields) {
        if (field.contains(u'\r') || field.contains(u'\n'))
            return Texts::tr("Un campo contiene un a capo, che sposterebbe le righe di %1; il "
                             "file non è stato salvato.")
                .arg(QDir::toNativeSeparators(m_path));
    }

    QString text = form.active ? QStringLiteral(" 1 \r\n") : QStringLiteral(" 0 \r\n");
    for (const QString& field : form.fields)
        text += field + QStringLiteral("\r\n");
    QChar unwritable;
    const auto bytes = toWindows1252(text, &unwritable);
    if (!bytes)
        return Texts::tr("Il carattere \"%1\" non si può scrivere nel file delle impostazioni %2 "
                         "(codifica Windows 1252); il file non è stato salvato.")
            .arg(unwritable, QDir::toNativeSeparators(m_path));

    // Written beside the old file and then put in its place, so that a failed write leaves
    // the old settings whole. Readable by the owner and the hotel's group (the service and
    // every desk), never by other users, because of the password; a desk that saves keeps the
    // file's group, so that the service can still read it.
    const QFileInfo before(m_path);
    const bool existed = before.exists();
    const uint group = existed ? before.groupId() : 0;
    QSaveFile file(m_path);
    const bool written = file.open(QIODevice::WriteOnly) &&
                         file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ReadGroup) &&
                         file.write(*bytes) >= 0 && file.commit();
#ifdef Q_OS_UNIX
    if (written && existed && QFileInfo(m_path).groupId() != group)
        (void)::chown(QFile::encodeName(m_path).constData(), uid_t(-1), gid_t(group));
#endif
    if (!written)
        return Texts::tr("Il file delle impostazioni %1 non si può scrivere: %2")
            .arg(QDir::toNativeSeparators(m_path), file.errorString());

    settings.ActiveFlag = form.active ? QStringLiteral("1") : QStringLiteral("0");
    const auto targets = fieldsOf(settings);
    for (int i = 0; i < SettingsForm::FieldCount; ++i) {
        if (targets[i])
            *targets[i] = form.fields[i];
    }
    settings.DefaultChargeCode = *chargeCode;
    settings.ServiceUrl = settings.ServiceUrl.trimmed();
    return std::nullopt;
}

void SettingsFile::load(Settings& settings) const
{
    settings.InteractiveMode = QStringLiteral("1");
    const auto lines = readLines();
    if (!lines)
        return;
    if (!lines->isEmpty())
        settings.ActiveFlag = TrimBlanks(lines->at(0)).toString();
    const auto targets = fieldsOf(settings);
    for (int i = 0; i < SettingsForm::FieldCount && i + 1 < lines->size(); ++i) {
        if (targets[i])
            *targets[i] = lines->at(i + 1);
    }
    if (lines->size() >= LineCount) {
        if (const auto chargeCode = ChargeCodeValue(lines->at(LineCount - 1)))
            settings.DefaultChargeCode = *chargeCode;
    }
    // Blanks typed around the address would make it unusable.
    settings.ServiceUrl = settings.ServiceUrl.trimmed();
}

QStringList SettingsFile::problems() const
{
    const QString file = QDir::toNativeSeparators(m_path);
    const auto lines = readLines();
    if (!lines) {
        QFile missing(m_path);
        missing.open(QIODevice::ReadOnly);
        return {Texts::tr("Il file delle impostazioni %1 non si può leggere: %2")
                    .arg(file, missing.errorString())};
    }
    if (lines->size() < LineCount)
        return {Texts::tr("Il file delle impostazioni %1 dovrebbe avere %2 righe, ne ha %3: non è "
                          "stato scritto da questo programma, oppure è stato troncato.")
                    .arg(file)
                    .arg(LineCount)
                    .arg(lines->size())};
    QStringList found;
    const auto problem = [&](int field, const QString& why) {
        found.append(SettingsProblemLine(m_path, fieldName(field), lines->at(field + 1), why));
    };
    if (const auto why = WebAddressProblem(lines->at(SettingsForm::HostName + 1)))
        problem(SettingsForm::HostName, *why);
    if (lines->at(SettingsForm::HotelId + 1).trimmed().isEmpty())
        problem(SettingsForm::HotelId,
                Texts::tr("è vuota: il motore di prenotazione ha bisogno del codice dell'albergo"));
    if (!ChargeCodeValue(lines->at(SettingsForm::ChargeCode + 1)))
        problem(SettingsForm::ChargeCode, Texts::tr("non è un numero intero da -32768 a 32767"));
    return found;
}

} // namespace kestrin
