#pragma once

#include "grid/grid_keys.h"
#include "grid/mouse_input.h"

#include <QTimer>
#include <cstdint>

// Where the mouse is and what it holds.
struct GridMouseState {
    int32_t rowPos = -1;         // display row under the mouse
    int32_t colPos = -1;         // display position under the mouse; Clear keeps it
    bool inside = false;         // from MouseEnter to MouseLeave
    bool leftButtonDown = false; // a button cell under it is drawn pressed
    int32_t pressX = 0;          // x of the last button press
    int16_t pointer = 0;         // 0 default, 7 vertical resize, 9 horizontal resize, 99 the hand
};

// The header and border gestures under way; display positions and rows, -1 none.
struct GridHeaderGesture {
    int32_t pressCol = -1;  // the pressed header
    int32_t hotCol = -1;    // the header drawn hot
    int32_t swapCol = -1;   // a column being moved by swapping
    int32_t dragCol = -1;   // a column being moved by dragging
    int32_t resizeCol = -1; // the column whose right border is under the mouse or dragged
    int32_t resizeRow = -1; // the row whose bottom border is under the mouse or dragged
    int32_t resizeOriginX = 0;
    int32_t resizeOriginY = 0;
};

// Typing: the last navigation key, the shift state of the last key and the search typed into the grid.
struct GridTypingState {
    int16_t lastKeyCode = 0; // the editor opens as that key asks
    int16_t lastShift = 0;
    bool searchBlocked = false; // from a key-down of Space, Ctrl+A, Ctrl+C or Ctrl+V to the next key-up
    SearchTypingBuffer search;
};

// A move by mouse or key that landed on a locked row or column and was refused; Clear keeps it.
struct GridLockedHit {
    bool row = false;
    bool col = false;
};

// The automatic scroll of a drag selection held above or below the grid.
struct GridAutoScroll {
    int16_t direction = 0; // 1 up, 2 down, 0 none
    QTimer timer;
};

// The wait before a cell's tooltip shows.
struct GridToolTipWait {
    bool waiting = false;
    int64_t start = 0; // the clock's tick when the wait began
    QTimer timer;
};

// The state of the grid's input: mouse, header and border gestures, the last key, a refused move onto a
// locked cell, type-to-search, wheel steps, the
// automatic scroll and the tooltip wait. The grid's handlers read and move it; painting reads the gestures
// (a hot or pressed header, a button cell held down).
class GridInputController {
public:
    GridMouseState& mouse() { return m_mouse; }
    const GridMouseState& mouse() const { return m_mouse; }
    GridHeaderGesture& header() { return m_header; }
    const GridHeaderGesture& header() const { return m_header; }
    GridTypingState& typing() { return m_typing; }
    const GridTypingState& typing() const { return m_typing; }
    GridLockedHit& lockedHit() { return m_lockedHit; }
    const GridLockedHit& lockedHit() const { return m_lockedHit; }
    WheelAccumulator& wheel() { return m_wheel; }
    grid_mouse::MouseStepOrder& mouseSteps() { return m_mouseSteps; }
    GridAutoScroll& autoScroll() { return m_autoScroll; }
    const GridAutoScroll& autoScroll() const { return m_autoScroll; }
    GridToolTipWait& toolTip() { return m_toolTip; }
    const GridToolTipWait& toolTip() const { return m_toolTip; }

    // What Clear resets of it: the row under the mouse and a pressed header (the column under the mouse stays).
    void resetForClear() {
        m_mouse.rowPos = -1;
        m_header.pressCol = -1;
    }

private:
    GridMouseState m_mouse;
    GridHeaderGesture m_header;
    GridTypingState m_typing;
    GridLockedHit m_lockedHit;
    WheelAccumulator m_wheel;
    grid_mouse::MouseStepOrder m_mouseSteps;
    GridAutoScroll m_autoScroll;
    GridToolTipWait m_toolTip;
};
