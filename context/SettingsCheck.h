#pragma once

#include "context/KestrinIni.h"
#include "context/Settings.h"

#include <QStringList>

namespace kestrin {

// What keeps a working folder's settings from being used, one line each naming the file, the
// key (or line) and the value: the problems of "Kestrin.ini", and, for work with the booking
// engine, those of "KestrinParam.txt". Empty when the work may go on.
QStringList SettingsProblems(const QString& workDir, const KestrinIni& ini, bool withBookingEngine);

// The addresses to which the account password would travel without encryption: the download
// and inventory address of the settings file and the booking engine's server of "Kestrin.ini",
// where they are plain http while a password is set. The front-ends warn about them.
QStringList PlainHttpAddresses(const Settings& settings, const KestrinIni& ini);

} // namespace kestrin
