#include "cli/TerminalProgress.h"

#include "base/HarmlessText.h"
#include "web/ExchangeOutcome.h"

#include <QXmlStreamReader>

namespace kestrin {

namespace {

// The request's kind: the name of its first element ("OTA_HotelResNotifRQ").
QString requestKind(const QString& shownRequest)
{
    QXmlStreamReader reader(shownRequest);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement)
            return reader.name().toString();
    }
    return QStringLiteral("request");
}

} // namespace

TerminalProgress::TerminalProgress(QTextStream& err) : m_err(err)
{
    // The exchange waits in an event loop of its own: the timer ticks there too.
    m_dots.setInterval(1000);
    QObject::connect(&m_dots, &QTimer::timeout, [this] {
        m_err << '.';
        m_err.flush();
    });
}

void TerminalProgress::requestSent(const QString& shownRequest)
{
    endLine(QString());
    m_err << "contacting the booking engine (" << HarmlessText(requestKind(shownRequest)) << ") ";
    m_err.flush();
    m_waiting = true;
    m_dots.start();
}

void TerminalProgress::answerReceived(const QString& rawAnswer)
{
    endLine(QStringLiteral("answer received (%1 characters)").arg(rawAnswer.size()));
}

void TerminalProgress::exchangeEnded(const ExchangeOutcome& outcome)
{
    endLine(outcome.failed ? QStringLiteral("failed") : QString());
    if (outcome.failed)
        m_err << HarmlessText(outcome.text) << "\n";
    m_err.flush();
}

void TerminalProgress::endLine(const QString& text)
{
    if (!m_waiting)
        return;
    m_dots.stop();
    m_waiting = false;
    m_err << " " << text << "\n";
    m_err.flush();
}

} // namespace kestrin
