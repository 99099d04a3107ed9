#include "cli/TerminalProgress.h"

#include "base/HarmlessText.h"
#include "web/AnswerRoot.h"
#include "web/ExchangeOutcome.h"

#include <QCoreApplication>

namespace kestrin {

namespace {

// The command line's own lines, in the staff's language like every other line of the output.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(TerminalProgress)
};

// The request's kind: the name of its first element ("OTA_HotelResNotifRQ").
QString requestKind(const QString& shownRequest)
{
    const QString root = AnswerRootName(shownRequest);
    return root.isEmpty() ? Texts::tr("richiesta") : root;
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
    m_err << Texts::tr("contatto il motore di prenotazione (%1) ")
                 .arg(HarmlessText(requestKind(shownRequest)));
    m_err.flush();
    m_waiting = true;
    m_dots.start();
}

void TerminalProgress::answerReceived(const QString& rawAnswer)
{
    endLine(Texts::tr("risposta ricevuta (%1 caratteri)").arg(rawAnswer.size()));
}

void TerminalProgress::exchangeEnded(const ExchangeOutcome& outcome)
{
    endLine(outcome.failed ? Texts::tr("non riuscito") : QString());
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
