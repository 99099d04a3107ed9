/*
 * Lets synchronous callers wait for an AsyncExchange and narrows answers to their Result element.
 * PostRequestKeepingAnswer and PostAlpineBitsForm each build an exchange on the stack and block in
 * waitFor's local event loop until it signals finished. PostRequest then takes the Exchange's
 * text, and ShownAnswer cuts long answers for display.
 */
#include "web/PostRequest.h"

#include "web/AsyncExchange.h"
#include "web/DecodeAnswer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QXmlStreamReader>

namespace kestrin {

namespace {

// After the first closing tag: whether an element named Result still comes.
bool resultElementFollows(QXmlStreamReader& reader)
{
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"Result")
            return true;
    }
    return false;
}

} // namespace

NarrowedAnswer NarrowAnswer(const QString& answer)
{
    // A plain text search skips the XML parse for answers that cannot hold the name; those come
    // back whole.
    if (!answer.contains(u"Result"))
        return {true, answer};
    QXmlStreamReader reader(answer);
    qsizetype textStart = -1; // just after the start tag of the first Result element
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement && textStart < 0 &&
            reader.name() == u"Result") {
            textStart = qsizetype(reader.characterOffset());
        } else if (token == QXmlStreamReader::EndElement) {
            // A closing tag came before any Result start tag. The narrowing fails only when a
            // Result element still follows; otherwise the answer has none and stays whole.
            if (textStart < 0)
                return resultElementFollows(reader) ? NarrowedAnswer{false, {}}
                                                    : NarrowedAnswer{true, answer};
            const qsizetype tagEnd = qsizetype(reader.characterOffset());
            if (tagEnd == textStart) // <Result/>: nothing between
                return {true, QString()};
            // characterOffset lies just past the closing tag's '>', so the last "</" before it
            // starts that tag. textStart, taken the same way after the start tag, begins the text:
            // "<Result>OK</Result>" gives "OK".
            const qsizetype close = answer.lastIndexOf(u"</", tagEnd - 1);
            return {true, answer.mid(textStart, close - textStart)};
        }
    }
    return {true, answer};
}

namespace {

Exchange waitFor(AsyncExchange& exchange, const ExchangeOptions& options)
{
    QEventLoop loop;
    QObject::connect(&exchange, &AsyncExchange::finished, &loop, &QEventLoop::quit);
    // The signal is connected before start, and exec is skipped when start has already finished,
    // so a finished emitted inside start does not leave the loop waiting.
    exchange.start();
    if (!exchange.isFinished())
        loop.exec(options.userInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    return exchange.result();
}

} // namespace

Exchange PostRequestKeepingAnswer(const QString& url, const QString& soapAction,
                                  const QString& body, const ExchangeOptions& options,
                                  ExchangeObserver* observer)
{
    AsyncExchange exchange(url, soapAction, body, options, observer);
    return waitFor(exchange, options);
}

Exchange PostAlpineBitsForm(const QString& url, const AlpineBitsForm& form,
                            const ExchangeOptions& options, ExchangeObserver* observer)
{
    AsyncExchange exchange(url, form, options, observer);
    return waitFor(exchange, options);
}

QString Exchange::answerText() const
{
    // Failed and narrowed exchanges already hold their text; only a whole answer is decoded, here,
    // on each call.
    return failed || narrowed ? text : DecodeAnswer(bytes, contentType);
}

QString ShownAnswer(const QByteArray& bytes, const QByteArray& contentType)
{
    bool whole = true;
    QString shown = AnswerHead(bytes, contentType, ShownAnswerChars, &whole);
    if (!whole)
        shown += QCoreApplication::translate("PostRequest",
                                             "\n[... solo l'inizio: la risposta è di %1 byte]")
                     .arg(bytes.size());
    return shown;
}

QString PostRequest(const QString& url, const QString& soapAction, const QString& body,
                    const ExchangeOptions& options, ExchangeObserver* observer)
{
    return PostRequestKeepingAnswer(url, soapAction, body, options, observer).answerText();
}

} // namespace kestrin
