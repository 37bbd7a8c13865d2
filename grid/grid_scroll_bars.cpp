#include "grid/grid_scroll_bars.h"

#include "grid/cell_number.h"

#include <QEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

namespace grid {

int32_t ScrollBarState::lastPosition() const {
    const int64_t last = maximum - std::max<int64_t>(int64_t(page) - 1, 0);
    return clampToLong(std::max<int64_t>(minimum, last));
}

void ScrollBarState::clampPosition() {
    position = std::clamp(position, minimum, lastPosition());
}

namespace {

// Reports the resizes of a window before the window itself handles them.
class ResizeWatch : public QObject {
public:
    explicit ResizeWatch(std::function<void()> onResize) : m_onResize(std::move(onResize)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) m_onResize();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onResize;
};

} // namespace

GridScrollBars::~GridScrollBars() = default;

void GridScrollBars::attach(QScrollBar* horizontal, QScrollBar* vertical, QWidget* owner) {
    m_horizontalWidget = horizontal;
    m_verticalWidget = vertical;
    m_attached = true;
    if (owner && !m_resizeWatch) {
        m_resizeWatch = std::make_unique<ResizeWatch>([this] {
            if (m_attached && onOwnerResized) onOwnerResized();
        });
        owner->installEventFilter(m_resizeWatch.get());
    }
    mirror(kHorizontal);
    mirror(kVertical);
}

void GridScrollBars::detach() {
    m_attached = false;
    m_horizontalWidget = nullptr;
    m_verticalWidget = nullptr;
}

int32_t GridScrollBars::maximum(int which) const {
    return clampToLong(bar(which).maximum);
}

void GridScrollBars::setPage(int which, int32_t page) {
    ScrollBarState& state = bar(which);
    state.maximum = state.maximum - state.page + page;
    state.page = page;
    state.clampPosition();
    mirror(which);
}

void GridScrollBars::setMaximumValue(int which, int32_t value) {
    ScrollBarState& state = bar(which);
    state.maximum = int64_t(value) + state.page;
    state.clampPosition();
    mirror(which);
}

void GridScrollBars::setMinimum(int which, int32_t value) {
    bar(which).minimum = value;
    bar(which).clampPosition();
    mirror(which);
}

void GridScrollBars::setPosition(int which, int32_t value) {
    bar(which).position = value;
    bar(which).clampPosition();
    mirror(which);
}

void GridScrollBars::setShown(int which, bool shown) {
    const bool changed = bar(which).shown != shown;
    bar(which).shown = shown;
    if (QScrollBar* w = widget(which)) w->setVisible(shown);
    if (changed && onShownChanged) onShownChanged();
}

QScrollBar* GridScrollBars::widget(int which) const {
    return which == kHorizontal ? m_horizontalWidget.data() : m_verticalWidget.data();
}

void GridScrollBars::mirror(int which) {
    QScrollBar* w = widget(which);
    if (!w) return;
    // Programmatic moves must not look like the user's: the message handling listens to the widget's actions.
    const QSignalBlocker blocker(w);
    const ScrollBarState& state = bar(which);
    w->setRange(state.minimum, state.lastPosition());
    w->setPageStep(std::max(state.page, 1));
    w->setValue(state.position);
}

BarRange horizontalBarRange(int64_t shownColumnsWidth, int32_t innerWidth, int32_t lastColIndex, int32_t position,
                            int32_t minimum) {
    // The last reachable position is maxValue + 1; it stops at the last column, so the columns never scroll away
    // entirely. While everything fits the bar stays only to let the user scroll back.
    const int32_t maxValue = lastColIndex - 1;
    if (innerWidth >= shownColumnsWidth) return {maxValue, position > minimum};
    return {maxValue, true};
}

BarRange verticalBarRange(const VerticalContent& content) {
    const int32_t lastRow = content.lastRow;
    const auto bands = static_cast<int64_t>(std::nearbyint(content.textHeight + content.headerBandHeight));

    // Do all rows fit below the bands? Summing stops as soon as they do not.
    int64_t needed = bands;
    for (int32_t r = 0; r <= lastRow && needed <= content.innerHeight; ++r)
        needed += content.shownRowHeight(r);
    if (content.innerHeight >= needed) return {lastRow - 1, false};

    // Rows that fit at the bottom; hidden rows passed on the way count as well.
    int64_t bottom = content.headerBandHeight;
    int32_t fitting = 0;
    for (int32_t r = lastRow; r >= 0; --r) {
        bottom += content.shownRowHeight(r);
        if (content.innerHeight < bottom) break;
        ++fitting;
    }
    const int32_t maxValue = lastRow - fitting + (content.totalsLine ? 2 : 0);
    return {std::min(maxValue, lastRow - 1), true};
}

} // namespace grid
