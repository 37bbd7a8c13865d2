/*
 * Checks how Qt's mouse reports become an ordered list of steps, and how its buttons become number
 * codes.
 */
#include "grid/mouse_input.h"

#include <gtest/gtest.h>

using namespace grid_mouse;

namespace {

TEST(MouseStepOrder, DoubleClickGivesDownUpClickDblClickUp) {
    MouseStepOrder order;
    std::vector<MouseStep> steps;
    // One report gives one step, plus a Click when clickFollows is set.
    auto record = [&](MouseStepOrder::Steps s) {
        steps.push_back(s.first);
        if (s.clickFollows) steps.push_back(MouseStep::Click);
    };
    // What Qt reports for a double click.
    record(order.press());
    record(order.release());
    record(order.doubleClick());
    // This release gives Up without a Click, since the double click has already been reported; six
    // reports thus make eight steps.
    record(order.release());
    // and a single click after it.
    record(order.press());
    record(order.release());
    const std::vector<MouseStep> expected{MouseStep::Down, MouseStep::Up,   MouseStep::Click, MouseStep::DblClick,
                                          MouseStep::Up,   MouseStep::Down, MouseStep::Up,    MouseStep::Click};
    EXPECT_EQ(steps, expected);
}

TEST(MouseButtons, CodesOfTheButtonsHeld) {
    EXPECT_EQ(buttonCode(Qt::LeftButton), 1);
    EXPECT_EQ(buttonCode(Qt::RightButton), 2);
    EXPECT_EQ(buttonCode(Qt::MiddleButton), 4);
    EXPECT_EQ(buttonCode(Qt::BackButton), 0);
    // Codes of buttons held together add up: 1 + 2 = 3.
    EXPECT_EQ(buttonsHeld(Qt::LeftButton | Qt::RightButton), 3);
    EXPECT_EQ(buttonsHeld(Qt::NoButton), 0);
}

} // namespace
