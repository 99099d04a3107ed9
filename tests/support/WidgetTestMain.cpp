/*
 * Calls RunInTheProgramsOwnLanguage, then creates the QApplication that widget tests need, then
 * runs every GoogleTest test.
 */
#include "support/ProgramLanguage.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    kestrin::test::RunInTheProgramsOwnLanguage();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
