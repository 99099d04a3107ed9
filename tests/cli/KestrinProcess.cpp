/*
 * Runs the built kestrin program as a child process for the tests. The constructor clears the
 * display and journal variables, so a run has no display unless Offscreen asks for the offscreen
 * platform, and setEnvironment and setInput add to that before a start. run waits for the end and
 * collects both streams. start leaves the process running, waitForError reads its standard error
 * bit by bit, and the destructor stops it.
 */
#include "KestrinProcess.h"

#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QThread>

namespace kestrin::test {

QString KestrinRun::firstLine() const
{
    // Falls back to standard error when standard output is only whitespace: out "\n" and err
    // "a\nb" give "a".
    const QString text = out.trimmed().isEmpty() ? err : out;
    return text.trimmed().section(u'\n', 0, 0);
}

KestrinProcess::KestrinProcess(const QString& folder, Display display)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // JOURNAL_STREAM is removed here so that a test sets it only on purpose, through
    // setEnvironment.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "JOURNAL_STREAM"})
        env.remove(QString::fromLatin1(name));
    if (display == Display::Offscreen)
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    m_process.setProcessEnvironment(env);
    m_process.setWorkingDirectory(folder);
    m_process.setProgram(programPath());
    m_process.setStandardInputFile(QProcess::nullDevice());
}

void KestrinProcess::setInput(const QByteArray& input)
{
    // Standard input moves to the temporary file only when all of it is written and flushed;
    // otherwise it stays the null device.
    if (m_input.open() && m_input.write(input) == input.size() && m_input.flush())
        m_process.setStandardInputFile(m_input.fileName());
}

void KestrinProcess::setEnvironment(const QString& name, const QString& value)
{
    // Starts from the environment already set, so the constructor's removals and earlier calls are
    // kept.
    QProcessEnvironment env = m_process.processEnvironment();
    env.insert(name, value);
    m_process.setProcessEnvironment(env);
}

KestrinProcess::~KestrinProcess()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        // Gives the program up to 10 s to end on SIGTERM before killing it.
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
}

QString KestrinProcess::programPath()
{
    return QStringLiteral(KESTRIN_PROGRAM);
}

KestrinRun KestrinProcess::run(const QStringList& arguments, int timeoutMs)
{
    m_process.setArguments(arguments);
    m_process.start();
    KestrinRun result;
    // Not started: status stays -1 and both streams stay empty.
    if (!m_process.waitForStarted(10000))
        return result;
    if (!m_process.waitForFinished(timeoutMs)) {
        m_process.kill();
        m_process.waitForFinished(5000);
        result.err = QStringLiteral("(did not finish in time)");
        return result;
    }
    // A crash or kill also gives -1.
    result.status = m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    result.out = QString::fromLocal8Bit(m_process.readAllStandardOutput());
    result.err = QString::fromLocal8Bit(m_process.readAllStandardError());
    return result;
}

void KestrinProcess::start(const QStringList& arguments)
{
    m_process.setArguments(arguments);
    m_process.start();
    m_process.waitForStarted(10000);
}

QString KestrinProcess::waitForError(const QString& text, int timeoutMs)
{
    // Makes waitForReadyRead wake on standard error's data.
    m_process.setReadChannel(QProcess::StandardError);
    const QDeadlineTimer deadline(timeoutMs);
    // m_err keeps what earlier calls read, so a text already seen returns at once.
    while (!m_err.contains(text) && !deadline.hasExpired()) {
        m_process.waitForReadyRead(100);
        m_err += QString::fromLocal8Bit(m_process.readAllStandardError());
        // Once the process has ended, its last bytes are read and the loop stops without waiting
        // out the deadline.
        if (m_process.state() == QProcess::NotRunning) {
            m_err += QString::fromLocal8Bit(m_process.readAllStandardError());
            break;
        }
    }
    return m_err;
}

} // namespace kestrin::test
