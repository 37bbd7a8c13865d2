#include "platform/item_rows.h"
#include "platform/legacy_reader_process.h"
#include "platform/stand_in_fonts.h"
#include "tests/support/child_work.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv) {
    // Tests of the import read the earlier database through a child: this test program itself.
    if (const std::optional<int> exitCode = serveLegacyReadIfAsked(argc, argv)) return *exitCode;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Windows are measured in the fonts and the style the program draws them with.
    useStandInFonts();
    useWholeTextRows();
    // Tests that kill a program while it works run that work in a child: this test program itself.
    if (const std::optional<int> exitCode = serveChildWorkIfAsked(argc, argv)) return *exitCode;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
