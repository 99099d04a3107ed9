// The answer's text is decoded in pieces where only part of it is needed: the same characters
// as decoding it whole, wherever a piece ends.
#include "support/HostileServer.h"
#include "support/RecordingObserver.h"
#include "web/DecodeAnswer.h"
#include "web/PostRequest.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrin::test {
namespace {

constexpr qsizetype Piece = 64 * 1024; // the decoder's piece, where characters may be cut

// An answer whose characters straddle the pieces' ends: "è" and "€" take 2 and 3 bytes in
// UTF-8, and "Result" begins just before the first piece ends.
QString straddling()
{
    QString text = u"<?xml version=\"1.0\"?><A>"_s;
    text += QString(Piece - 3 - text.size(), u'a');
    text += u"Result è€ "_s;
    for (int i = 0; i < 4; ++i)
        text += QString(Piece - 1, u'b') + u"è€"_s;
    return text + u"</A>"_s;
}

TEST(AnswerTextTest, PiecesDecodeAsTheWholeAnswer)
{
    const QString text = straddling();
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    QStringEncoder latin1(QStringConverter::Latin1);
    struct Case
    {
        const char* name;
        QByteArray bytes;
        QByteArray contentType;
    };
    const QList<Case> cases{
        {"UTF-8", text.toUtf8(), "text/xml"},
        {"Latin-1 by Content-Type", QString(text).replace(u'€', u'e').toLatin1(),
         "text/xml; charset=ISO-8859-1"},
        {"UTF-16 by its byte-order mark", utf16.encode(text), "text/xml"},
    };
    for (const Case& c : cases) {
        const QString whole = DecodeAnswer(c.bytes, c.contentType);
        ASSERT_GT(whole.size(), 4 * Piece) << c.name;
        bool isWhole = false;
        EXPECT_EQ(AnswerHead(c.bytes, c.contentType, whole.size(), &isWhole), whole) << c.name;
        EXPECT_TRUE(isWhole) << c.name;
        for (const qsizetype n : {qsizetype(10), Piece - 1, Piece + 7, 3 * Piece}) {
            EXPECT_EQ(AnswerHead(c.bytes, c.contentType, n, &isWhole), whole.left(n))
                << c.name << " " << n;
            EXPECT_FALSE(isWhole) << c.name;
        }
        for (const QString& word : {u"Result"_s, u"è€b"_s, u"b</A>"_s, u"Missing"_s})
            EXPECT_EQ(AnswerMentions(c.bytes, c.contentType, word), whole.contains(word))
                << c.name << " " << word.toStdString();
    }
}

// A large answer is held once, as its bytes: no decoded copy in the exchange, and the window
// is given its beginning with a line that says so.
TEST(AnswerTextTest, ALargeAnswerIsHeldAsItsBytesAndShownByItsBeginning)
{
    const QByteArray body = "<Answer>" + QByteArray(ShownAnswerChars, 'x') + "</Answer>";
    HostileServer engine([&body](const QByteArray&) {
        return HostileServer::Reply{HostileServer::answer(200, "OK", body)};
    });
    RecordingObserver observer;
    const Exchange exchange = PostRequestKeepingAnswer(engine.url(u"/ota/"_s), QString(), u"<R/>"_s,
                                                       ExchangeOptions(), &observer);
    ASSERT_FALSE(exchange.failed) << exchange.text.toStdString();
    EXPECT_FALSE(exchange.narrowed);
    EXPECT_TRUE(exchange.text.isEmpty());
    EXPECT_EQ(exchange.bytes, body);
    EXPECT_EQ(exchange.answerText(), QString::fromLatin1(body));
    ASSERT_EQ(observer.answers.size(), 1);
    EXPECT_TRUE(observer.answers[0].startsWith(QString::fromLatin1(body.left(ShownAnswerChars))));
    EXPECT_TRUE(observer.answers[0].endsWith(
        u"\n[... solo l'inizio: la risposta è di %1 byte]"_s.arg(body.size())))
        << observer.answers[0].right(80).toStdString();

    // A small answer is shown whole; one with a Result element gives that element's text.
    for (const auto& [answer, shown, text] :
         {std::tuple{"<Answer>ok</Answer>", "<Answer>ok</Answer>", ""},
          std::tuple{"<R><Result>taken</Result></R>", "<R><Result>taken</Result></R>", "taken"}}) {
        HostileServer small([answer](const QByteArray&) {
            return HostileServer::Reply{HostileServer::answer(200, "OK", answer)};
        });
        RecordingObserver seen;
        const Exchange e = PostRequestKeepingAnswer(small.url(u"/ota/"_s), QString(), u"<R/>"_s,
                                                    ExchangeOptions(), &seen);
        EXPECT_EQ(seen.answers, QStringList{QString::fromUtf8(shown)});
        EXPECT_EQ(e.narrowed, *text != '\0');
        EXPECT_EQ(e.answerText(), *text ? QString::fromUtf8(text) : QString::fromUtf8(answer));
    }
}

} // namespace
} // namespace kestrin::test
