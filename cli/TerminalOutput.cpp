/*
 * Passes each write through a UTF-8 decoder and HarmlessText, then writes it to the C stream and
 * flushes. It also wraps the Qt message handler in place, so Qt's messages get the same cleaning.
 */
#include "cli/TerminalOutput.h"

#include "base/HarmlessText.h"

namespace kestrin {

TerminalOutput::TerminalOutput(std::FILE* stream) : m_stream(stream)
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 TerminalOutput::writeData(const char* data, qint64 size)
{
    // A trailing incomplete sequence waits in the decoder for the next call, yet the whole size is
    // reported as written.
    const QString text = m_decoder.decode(QByteArrayView(data, size));
    const QByteArray bytes = HarmlessText(text).toUtf8();
    if (!bytes.isEmpty() && std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()),
                                        m_stream) != std::size_t(bytes.size()))
        return -1;
    std::fflush(m_stream);
    return size;
}

namespace {

QtMessageHandler previousHandler = nullptr;

void harmlessMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (previousHandler)
        previousHandler(type, context, HarmlessText(message));
}

} // namespace

void InstallHarmlessMessageHandler()
{
    previousHandler = qInstallMessageHandler(harmlessMessage);
}

} // namespace kestrin
