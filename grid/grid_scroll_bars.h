#pragma once

#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>

class QScrollBar;
class QWidget;

namespace grid {

// One scroll bar as the grid drives it: the four numbers of a desktop scroll bar and whether it is shown. The
// position always lies between the minimum and the last position the page allows.
struct ScrollBarState {
    int32_t minimum = 0;
    // The grid stores its own maximum plus the page here. Kept in 64 bits: a page as large as a Long, and then
    // the page it had before, must leave the last reachable position where it was.
    int64_t maximum = 0;
    int32_t page = 0;
    int32_t position = 0;
    bool shown = false;

    int32_t lastPosition() const;
    void clampPosition();
};

// The two bars of the grid's window (0 horizontal, 1 vertical), mirrored onto two QScrollBar widgets once attached.
// The numbers here are the truth; the widgets only show them.
class GridScrollBars {
public:
    static constexpr int kHorizontal = 0;
    static constexpr int kVertical = 1;

    GridScrollBars() = default;
    ~GridScrollBars();
    GridScrollBars(const GridScrollBars&) = delete;
    GridScrollBars& operator=(const GridScrollBars&) = delete;

    // Until the grid runs no bar is touched; attaching binds the widgets that show the bars and watches the
    // window they belong to, so they can be placed again when it changes size.
    void attach(QScrollBar* horizontal, QScrollBar* vertical, QWidget* owner = nullptr);
    void detach();
    bool attached() const { return m_attached; }

    ScrollBarState& bar(int which) { return which == kHorizontal ? m_horizontal : m_vertical; }
    const ScrollBarState& bar(int which) const { return which == kHorizontal ? m_horizontal : m_vertical; }

    int32_t page(int which) const { return bar(which).page; }
    void setPage(int which, int32_t page); // keeps the last reachable position where it was
    int32_t maximum(int which) const;
    void setMaximumValue(int which, int32_t value); // stores value + page
    int32_t minimum(int which) const { return bar(which).minimum; }
    void setMinimum(int which, int32_t value);
    int32_t position(int which) const { return bar(which).position; }
    void setPosition(int which, int32_t value);
    bool shown(int which) const { return bar(which).shown; }
    void setShown(int which, bool shown);

    // The widget showing a bar (none before attaching): the message handling listens to its user actions.
    QScrollBar* widget(int which) const;
    // Puts the widget back in step with the numbers, after a user move the grid did not take up.
    void mirror(int which);

    // Called after a bar was shown or hidden, so the owner can give the rest of its area to the rows.
    std::function<void()> onShownChanged;
    // Called when the owner window changed size, before the window's own handling of it.
    std::function<void()> onOwnerResized;

private:
    ScrollBarState m_horizontal;
    ScrollBarState m_vertical;
    QPointer<QScrollBar> m_horizontalWidget;
    QPointer<QScrollBar> m_verticalWidget;
    std::unique_ptr<QObject> m_resizeWatch;
    bool m_attached = false;
};

// What the recalculation of the bars decides for one bar: the value handed to the bar's maximum and whether the
// content needs the bar.
struct BarRange {
    int32_t maxValue = 0;
    bool wanted = false;
};

// The horizontal bar scrolls by display positions; the range never lets it go past the last column.
BarRange horizontalBarRange(int64_t shownColumnsWidth, int32_t innerWidth, int32_t lastColIndex, int32_t position,
                            int32_t minimum);

// What the vertical range needs to know of the rows: their count, the height of each shown row (0 for a hidden one)
// and the fixed bands above them.
struct VerticalContent {
    int32_t lastRow = -1;
    int32_t innerHeight = 0;
    int32_t headerBandHeight = 0;
    double textHeight = 0; // one line of the cell font, which the bar keeps free below the rows
    bool totalsLine = false;
    std::function<int32_t(int32_t)> shownRowHeight;
};

// The vertical bar scrolls by display rows; the largest top row is the one from which the last rows fill the
// control (two more with the totals line, which needs room below them), but never past the last row. Costs what
// fits, not what is stored.
BarRange verticalBarRange(const VerticalContent& content);

} // namespace grid
