#pragma once

#include <Qt>
#include <cstdint>

// The grid's mouse handling speaks the button codes and the event order of the platform it was designed on
// (its host events pass them on unchanged), so Qt's mouse events are translated here once.
namespace grid_mouse {

// Button codes of mouse events; a move reports the buttons held added together.
constexpr int16_t kLeftButton = 1;
constexpr int16_t kRightButton = 2;
constexpr int16_t kMiddleButton = 4;

int16_t buttonCode(Qt::MouseButton button);
int16_t buttonsHeld(Qt::MouseButtons buttons);

// The steps a mouse-button event of Qt stands for.
enum class MouseStep { Down, Up, Click, DblClick };

// Qt reports a double click as press, release, double-click, release; the grid's handlers expect
// Down, Up, Click, DblClick, Up: the second press is the double click itself, and its release clicks
// nothing.
class MouseStepOrder {
public:
    struct Steps {
        MouseStep first;
        bool clickFollows = false; // a Click comes right after `first`
    };

    Steps press() {
        m_afterDoubleClick = false;
        return {MouseStep::Down};
    }
    Steps doubleClick() {
        m_afterDoubleClick = true;
        return {MouseStep::DblClick};
    }
    Steps release() {
        const bool click = !m_afterDoubleClick;
        m_afterDoubleClick = false;
        return {MouseStep::Up, click};
    }

private:
    bool m_afterDoubleClick = false;
};

// What a left press on a row does to the selected flags.
enum class PressSelection {
    InvertPressed,      // the pressed row's flag is inverted, the others stay
    RangeFromCurrent,   // only the rows from the current row to the pressed one
    OnlyPressed,        // only the pressed row
    OnlyPressedInverse, // no row but the pressed one, which takes the inverse of its flag
    Keep,               // nothing changes
};

// The rule of a left press for a MultiSelect mode (0 one row, 1 extended, 2 toggle), the shift bits of
// the press and whether the pressed row was selected before it.
PressSelection LeftPressSelection(int32_t multiSelect, int16_t shift, bool pressedWasSelected);

} // namespace grid_mouse
