#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>

namespace kestrin::test {

// Whether the program started for a test finds a display: the offscreen platform, or nothing
// at all (QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY unset), as on a server.
enum class Display
{
    Offscreen,
    None
};

// What a finished run of the built "kestrin" program left.
struct KestrinRun
{
    int status = -1;
    QString out;
    QString err;
    // The first line the program wrote: standard output's, else standard error's.
    QString firstLine() const;
};

// The built "kestrin" program as a real process with standard input closed, run from
// `folder` (so that the default working folder is that one).
class KestrinProcess
{
public:
    KestrinProcess(const QString& folder, Display display);

    // What the program reads on standard input (instead of nothing).
    void setInput(const QByteArray& input);
    // An environment variable for the program, e.g. JOURNAL_STREAM as systemd sets it.
    void setEnvironment(const QString& name, const QString& value);

    KestrinRun run(const QStringList& arguments, int timeoutMs = 60000);
    // Started and left running (for a holder of the folder); stopped with SIGTERM when
    // destroyed.
    void start(const QStringList& arguments);
    // Waits until standard error holds `text`; returns what it holds by then.
    QString waitForError(const QString& text, int timeoutMs = 30000);
    qint64 pid() const { return m_process.processId(); }
    QProcess& process() { return m_process; }

    ~KestrinProcess();

    static QString programPath();
    // Whether this build of the program has the main window (built with the widgets).
    static constexpr bool hasWindow() { return KESTRIN_PROGRAM_HAS_WINDOW; }

private:
    QProcess m_process;
    QString m_err;
    QTemporaryFile m_input;
};

} // namespace kestrin::test
