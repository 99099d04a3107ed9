/*
 * Reads and writes KestrinParam.txt in the work folder: a first line with the active flag, then
 * one line per form field in form order, the charge code last. fillForm fills the settings form
 * from it; save checks a form, replaces the file whole and only then copies the values into
 * Settings; load fills Settings straight from the file. Text is split on any line ending and read
 * as UTF-8, else Latin-1.
 */
#include "app/SettingsFile.h"

#include "web/BlankValue.h"
#include "web/NumericValue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <cmath>
#include <limits>

namespace kestrin {

namespace {

const QString FileName = QStringLiteral("KestrinParam.txt");
// One flag line plus one line per field, so the charge code sits on the last line.
constexpr int LineCount = 1 + SettingsForm::FieldCount;

QString tr(const char* text)
{
    return QCoreApplication::translate("SettingsFile", text);
}

QString decoded(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    // A file written by the older Windows program is in its single-byte code page.
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

// The settings fields in line order 2..10, the form's field order.
std::array<QString*, SettingsForm::FieldCount> fieldsOf(Settings& s)
{
    // The last slot, the charge code, is null: it is stored as a number in DefaultChargeCode, so
    // every caller skips null targets.
    return {&s.ServiceUrl,  &s.ServicePort,        &s.ServicePath,
            &s.AccountName, &s.AccountPassword,    &s.HotelCode,
            &s.PortalsId,   &s.DefaultArrangement, nullptr};
}

} // namespace

std::optional<qint16> ChargeCodeValue(const QString& text)
{
    // nearbyint rounds halves to even in the default rounding mode.
    const double rounded = std::nearbyint(NumericValue(text));
    // The negated range test also refuses NaN, which fails every comparison; for example 32767.5
    // rounds to 32768 and is refused, while 2.5 rounds to 2.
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
    // A short file fills only the fields it has lines for, the rest keep the design defaults;
    // lines past the last field are ignored.
    for (int i = 0; i < SettingsForm::FieldCount && i + 1 < lines->size(); ++i)
        form.fields[i] = lines->at(i + 1);
    return form;
}

std::optional<QString> SettingsFile::save(const SettingsForm& form, Settings& settings) const
{
    // Both checks run before anything is written, so a refused form leaves the file and Settings
    // as they were.
    const auto chargeCode = ChargeCodeValue(form.fields[SettingsForm::ChargeCode]);
    if (!chargeCode)
        return tr("\"Cod. Add.\" must be a whole number from -32768 to 32767; %1 was not saved.")
            .arg(QDir::toNativeSeparators(m_path));
    for (const QString& field : form.fields) {
        if (field.contains(u'\r') || field.contains(u'\n'))
            return tr("A field holds a line break, which would shift the lines of %1; it was "
                      "not saved.")
                .arg(QDir::toNativeSeparators(m_path));
    }

    // Lines end in CRLF whatever the platform.
    QString text = form.active ? QStringLiteral(" 1 \r\n") : QStringLiteral(" 0 \r\n");
    for (const QString& field : form.fields)
        text += field + QStringLiteral("\r\n");

    // Written beside the old file and then put in its place, so that a failed write leaves
    // the old settings whole; readable by the owner only because of the password.
    QSaveFile file(m_path);
    const bool written = file.open(QIODevice::WriteOnly) &&
                         file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
                         file.write(text.toUtf8()) >= 0 && file.commit();
    if (!written)
        return tr("The settings file %1 cannot be written: %2")
            .arg(QDir::toNativeSeparators(m_path), file.errorString());

    // Settings change only after the commit succeeds, so they never hold values the file lacks.
    settings.ActiveFlag = form.active ? QStringLiteral("1") : QStringLiteral("0");
    const auto targets = fieldsOf(settings);
    for (int i = 0; i < SettingsForm::FieldCount; ++i) {
        if (targets[i])
            *targets[i] = form.fields[i];
    }
    settings.DefaultChargeCode = *chargeCode;
    return std::nullopt;
}

void SettingsFile::load(Settings& settings) const
{
    // Set even when the file cannot be read.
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
    // The charge code is taken only from a file long enough to hold it; an out-of-range value
    // keeps the previous DefaultChargeCode.
    if (lines->size() >= LineCount) {
        if (const auto chargeCode = ChargeCodeValue(lines->at(LineCount - 1)))
            settings.DefaultChargeCode = *chargeCode;
    }
}

} // namespace kestrin
