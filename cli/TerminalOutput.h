#pragma once

#include <QIODevice>
#include <QStringDecoder>
#include <cstdio>

namespace kestrin {

// Standard output or standard error as the program writes to them: every text, whatever part
// of the program wrote it, passes through HarmlessText on its way, so that no answer, reason
// phrase or guest's value reaches the terminal or the journal as a control or an invisible
// format character. Open for writing once made; UTF-8 in and out.
class TerminalOutput : public QIODevice
{
public:
    explicit TerminalOutput(std::FILE* stream);

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    std::FILE* m_stream;
    // Keeps a character cut between two writes until its last byte comes.
    QStringDecoder m_decoder{QStringDecoder::Utf8};
};

// Qt's own warnings (which may quote an address or a header from outside) go through the same
// cleaning before the handler in place prints them.
void InstallHarmlessMessageHandler();

} // namespace kestrin
