#pragma once

#include "context/Settings.h"
#include "context/SettingsForm.h"

#include <QString>
#include <optional>

namespace kestrin {

// "KestrinParam.txt" of a working folder: ten lines by position, each ended by CR LF, no keys,
// in the Windows code page 1252 (a line ended by LF alone is read as well).
//   1  " 1 " or " 0 " (the "Attivo" check box)
//   2..10  the nine fields of the settings window, each exactly as typed
// It holds the account password, so it is written readable by its owner only.
class SettingsFile
{
public:
    explicit SettingsFile(const QString& workDir);

    QString path() const { return m_path; }

    // What the settings window shows: the file's values, or the design defaults where the file
    // or a line is missing. Line 1 checks "Attivo" when its numeric value is 1.
    SettingsForm fillForm() const;

    // Writes the form to the file and copies it into the settings at once. Nothing is written
    // or changed when a field cannot be kept or the file cannot be written: the result is then
    // a message for the staff that names the file (or the field).
    std::optional<QString> save(const SettingsForm& form, Settings& settings) const;

    // Refreshes the settings from the file at every activation of the main window and sets
    // InteractiveMode to "1". A missing file keeps the settings as they are; a line that is
    // missing or cannot be read (a charge code beyond the 16-bit range) keeps its setting.
    void load(Settings& settings) const;

    // What keeps the file from being used for an exchange with the booking engine: one line
    // per problem, naming the file, the line and the value (a missing or short file, an
    // address that is not http(s), an empty hotel code, a charge code out of range).
    QStringList problems() const;

private:
    std::optional<QStringList> readLines() const;

    QString m_path;
};

// The numeric value of a charge code text rounded to a whole number, halves to the even
// neighbour ("12ab" gives 12, "" gives 0, "2.5" gives 2); none beyond the 16-bit range.
std::optional<qint16> ChargeCodeValue(const QString& text);

} // namespace kestrin
