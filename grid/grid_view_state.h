#pragma once

#include <cstdint>

// What the grid shows and when it paints: the host's Redraw and the work held back while painting is off, the
// rows the last paint drew, and the height of a row in the grid's font. Clear keeps all but RedrawSetting.
struct GridViewState {
    bool RedrawSetting = false;     // the host's Redraw
    bool RepaintPending = false;    // a repaint was asked for while painting was off
    bool ScrollBarsPending = false; // the scroll bars were to be set while painting was off
    int32_t DefaultRowHeight = 0;   // computed by the layout
    int32_t FirstVisibleRow = 0;    // kept by the painting
    int32_t LastVisibleRow = -1;
};
