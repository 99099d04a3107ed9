// Any bytes as "KestrinParam.txt" and as "Kestrin.ini".
#include "FuzzStore.h"
#include "context/KestrinIni.h"
#include "context/Settings.h"
#include "context/SettingsFile.h"

#include <QDir>
#include <QFile>

using namespace kestrin;

namespace {
// Writes the input under the given name in the shared work folder, replacing what the previous
// input left; if the file cannot be opened, the reader below sees the old content.
void write(const QString& name, const uint8_t* data, size_t size)
{
    QFile out(QDir(fuzz::fuzzWorkDir()).filePath(name));
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(reinterpret_cast<const char*>(data), qint64(size));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::fuzzStore(); // the application object and the folder
    // Both files get the same bytes, so each input exercises both readers.
    write(QStringLiteral("KestrinParam.txt"), data, size);
    write(QStringLiteral("Kestrin.ini"), data, size);
    // Fresh settings each time: the parameter file is loaded into them and then laid into the
    // form, and the ini file is read on its own.
    Settings settings;
    const SettingsFile file(fuzz::fuzzWorkDir());
    file.load(settings);
    file.fillForm();
    KestrinIni::read(fuzz::fuzzWorkDir());
    return 0;
}
