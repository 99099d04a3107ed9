#pragma once

#include "context/KestrinIni.h"

#include <QLocale>

namespace kestrin {

// The language of everything the staff read: the program's own texts are Italian, and an
// English translation is built into the program.
enum class StaffLanguage
{
    Italian,
    English
};

// Kestrin.ini's choice; without one English when the system's language is English and Italian
// for every other language (the C and POSIX locales included).
StaffLanguage ChooseStaffLanguage(KestrinIni::LanguageChoice choice,
                                  const QLocale& system = QLocale::system());

// Puts the application's texts into `language`, replacing the language installed before: the
// English translation of the program's texts, or for Italian Qt's own Italian catalogue so
// that Qt's dialog buttons read Italian too. Needs the application object. Returns what could
// not be loaded (the texts then stay as they are), empty when all is in place.
QString InstallStaffLanguage(StaffLanguage language);

// Kestrin.ini of workDir read in the staff's language: the language it chooses is installed
// first (InstallStaffLanguage), and the file is then read again, because its problem lines are
// written while it is read. `untranslated` receives what InstallStaffLanguage returned.
KestrinIni ReadKestrinIniInStaffLanguage(const QString& workDir, QString* untranslated = nullptr);

// The locale of the language installed last (Italian before any), for names of months and days.
QLocale StaffLocale();

} // namespace kestrin
