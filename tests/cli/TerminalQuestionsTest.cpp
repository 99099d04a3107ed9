/*
 * Drives TerminalQuestions over in-memory text streams: each question reads one line of answer, a
 * yes/no question asks again until it gets an answer it accepts, and once the input has run out
 * every further question returns no answer and inputEnded() reports it.
 */
#include "cli/TerminalQuestions.h"

#include <gtest/gtest.h>

using namespace kestrin;

TEST(TerminalQuestions, ReadsAnswersAndCancelsForeverOnceInputEnds)
{
    // The first yes/no question reads maybe, asks again, then reads SI as yes; the next two read
    // No and a y padded with blanks, so case and surrounding blanks are ignored.
    QString input = QStringLiteral("101\nmaybe\nSI\nNo\n  y \n");
    QString output;
    QTextStream in(&input);
    QTextStream out(&output);
    TerminalQuestions questions(in, out);

    EXPECT_EQ(questions.askText(QStringLiteral("Scegli\r\nla camera"),
                                QStringLiteral("Prenotazioni on-line"), QString()),
              QStringLiteral("101"));
    EXPECT_EQ(questions.askYesNo(QStringLiteral("Stampo?"), QStringLiteral("Stampa")), true);
    EXPECT_EQ(questions.askYesNo(QStringLiteral("Stampo?"), QStringLiteral("Stampa")), false);
    EXPECT_EQ(questions.askYesNo(QStringLiteral("Stampo?"), QStringLiteral("Stampa")), true);
    questions.tell(QStringLiteral("Numero assegnato"), QStringLiteral("Velmora"));
    EXPECT_FALSE(questions.inputEnded());

    // Three rounds show that once the input has ended it stays ended for both kinds of question.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(questions.askText(QStringLiteral("?"), QStringLiteral("t"), QString()));
        EXPECT_FALSE(questions.askYesNo(QStringLiteral("?"), QStringLiteral("t")));
    }
    EXPECT_TRUE(questions.inputEnded());
    out.flush();
    // The CR LF in the question is printed as a single line break, under the title framed by ==.
    EXPECT_TRUE(output.contains(QStringLiteral("== Prenotazioni on-line ==\nScegli\nla camera")));
    EXPECT_TRUE(output.contains(QStringLiteral("Rispondere s oppure n.")));
    EXPECT_TRUE(output.contains(QStringLiteral("== Velmora ==\nNumero assegnato")));
}
