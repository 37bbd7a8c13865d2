#include "app/event_loop_guard.h"
#include "platform/item_rows.h"
#include "platform/stand_in_fonts.h"
#include "tests/support/child_work.h"

#include <QLocale>
#include <gtest/gtest.h>

// These tests run under the program's own application object, so the event-loop guard is the one
// every event passes through.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    HoralisApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Windows are measured in the fonts and the style the program draws them with.
    useStandInFonts();
    useWholeTextRows();
    // Tests that run the program as other users run that work in a child: this test program itself.
    if (const std::optional<int> exitCode = serveChildWorkIfAsked(argc, argv)) return *exitCode;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
