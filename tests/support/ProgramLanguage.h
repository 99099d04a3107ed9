#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace kestrin::test {

// The tests compare the program's own texts, so every test program, and every program a test
// starts, runs in the C locale whatever the machine's: the staff's language is then Italian,
// as it is without a translation. A test of the English texts chooses them itself.
inline void RunInTheProgramsOwnLanguage()
{
    qputenv("LC_ALL", QByteArrayLiteral("C.UTF-8"));
    qunsetenv("LANGUAGE");
}

} // namespace kestrin::test
