#pragma once

#include <QString>

namespace kestrin {

class ExchangeObserver;
struct AlpineBitsForm;

struct ExchangeOptions
{
    int timeoutSeconds = 60;    // whole exchange, from sending to the last byte of the answer
    QString caCertificatesFile; // PEM file of extra CAs to trust besides the system's
    // Set to true (by a click while the exchange waits) to stop it: the answer is dropped and
    // the exchange fails with number 5 (QNetworkReply::OperationCanceledError).
    const bool* stop = nullptr;
    // Whether clicks and keys are handled while the exchange waits (a window that guards its
    // own actions); otherwise they wait until the exchange ends.
    bool userInput = false;
    // The largest answer read, in bytes: an answer announced larger is not read, one that grows
    // larger is cut there (Exchange::tooLarge), so no server can fill the memory or the disk.
    qint64 maxAnswerBytes = qint64(50) * 1024 * 1024;
};

// The error numbers of our own beside QNetworkReply's (see PostRequest).
constexpr int AnswerTooLargeError = 413;

// Posts `body` as the form field "req" and returns the answer, narrowed to the text of a flat
// "Result" element when the answer has one. Never throws: every failure comes back as
// "Error: " + number + " - " + description. The numbers:
//   QNetworkReply::NetworkError of a failed transfer (1 connection refused, 2 closed by the
//     server before the whole answer, 3 host not found, 6 TLS handshake or certificate not
//     trusted, 99 unknown network failure, 399 not a valid HTTP answer, ...);
//   4  no complete answer within options.timeoutSeconds (a silent server cannot hang us);
//   5  a closing tag stands before "Result>" in the answer (the narrowing fails);
//   6  the extra CA file cannot be read (certificates are always verified, so no TLS);
//   11 (QNetworkReply::InsecureRedirectError) the server sent the request on to another server
//     (scheme, host or port differ): not followed, since the request carries the password;
//     the description ends with the address it named. A redirect to the same server is
//     followed and logged (category "kestrin.web") with its target;
//   413 (AnswerTooLargeError) the answer is larger than options.maxAnswerBytes;
//   the HTTP status itself (e.g. 500) when the server answers outside 2xx; its description
//     then starts with "HTTP ".
// The exchange of an AsyncExchange, waited for in a local event loop (the command line's form):
// clicks and keys wait until it ends unless options.userInput, but timers keep firing, so
// callers that run from a timer must guard against starting a second exchange meanwhile.
// `observer` (may be null) is told the answer once one has arrived (ShownAnswer).
QString PostRequest(const QString& url, const QString& soapAction, const QString& body,
                    const ExchangeOptions& options, ExchangeObserver* observer = nullptr);

// One exchange with everything a caller that keeps answers needs. The answer is held once, as
// its bytes: a large answer is never decoded whole unless a caller asks for its text.
struct Exchange
{
    // An "Error: " text when failed; the text of the answer's Result element when narrowed;
    // empty otherwise, the answer being whole in `bytes` (see answerText).
    QString text;
    bool failed = false;   // no answer, or its narrowing failed: text is an "Error: " text
    bool narrowed = false; // the answer has a Result element, whose text is in text
    // The answer was larger than allowed: failed, and bytes holds only its first
    // options.maxAnswerBytes (nothing when its announced length was already too large).
    bool tooLarge = false;
    QByteArray bytes;       // the answer as it arrived, its bytes; empty when none arrived
    QByteArray contentType; // the answer's Content-Type

    // What PostRequest returns: the error text, the narrowed answer or the whole answer
    // decoded by the charset of its Content-Type, else its XML declaration, else as UTF-8
    // (DecodeAnswer).
    QString answerText() const;
};
// The answer as the main window and the terminal show it: whole up to ShownAnswerChars
// characters, else its beginning and a line saying how large it is.
constexpr qsizetype ShownAnswerChars = 512 * 1024;
QString ShownAnswer(const QByteArray& bytes, const QByteArray& contentType);

// PostRequest, keeping the answer's bytes beside its result.
Exchange PostRequestKeepingAnswer(const QString& url, const QString& soapAction,
                                  const QString& body, const ExchangeOptions& options,
                                  ExchangeObserver* observer = nullptr);

// An AlpineBits request (multipart form, Basic authentication) waited for as PostRequest
// waits; the answer is kept whole, never narrowed.
Exchange PostAlpineBitsForm(const QString& url, const AlpineBitsForm& form,
                            const ExchangeOptions& options, ExchangeObserver* observer = nullptr);

// The narrowing of an answer: the text between the start tag of the first element named Result
// and the first closing tag, when both exist; the whole answer when the answer has no Result
// element; no value when a closing tag comes before it. Only tags count: "Result>" inside a
// value, a comment or a CDATA section is text. An answer that is not XML has no Result element.
struct NarrowedAnswer
{
    bool ok = true;
    QString text;
};
NarrowedAnswer NarrowAnswer(const QString& answer);

} // namespace kestrin
