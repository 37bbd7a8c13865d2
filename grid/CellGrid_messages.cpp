// What the grid does with the messages of its window that no other handler sees: focus changes, the
// scroll bars' actions, the wheel, the mouse entering and leaving, and a change of the desktop theme.
#include "grid/CellGrid.h"
#include "grid/CellGrid_p.h"

#include "grid/cell_number.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// Wheel turns over a scroll bar scroll the grid the grid's way, as they would over the rows.
class WheelForwarder : public QObject {
public:
    WheelForwarder(CellGrid* grid) : QObject(grid), m_grid(grid) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel) return QObject::eventFilter(watched, event);
        QCoreApplication::sendEvent(m_grid, event);
        return true;
    }

private:
    CellGrid* m_grid;
};

int32_t ScrollCodeOfAction(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        return CellGrid::kScrollLineUp;
    case QAbstractSlider::SliderSingleStepAdd:
        return CellGrid::kScrollLineDown;
    case QAbstractSlider::SliderPageStepSub:
        return CellGrid::kScrollPageUp;
    case QAbstractSlider::SliderPageStepAdd:
        return CellGrid::kScrollPageDown;
    case QAbstractSlider::SliderToMinimum:
        return CellGrid::kScrollTop;
    case QAbstractSlider::SliderToMaximum:
        return CellGrid::kScrollBottom;
    case QAbstractSlider::SliderMove:
        return CellGrid::kScrollThumbTrack;
    default:
        return -1;
    }
}

} // namespace

void CellGrid::InstallMessageHandling() {
    if (!d->m_wheelForwarder) d->m_wheelForwarder = new WheelForwarder(this);
    for (int32_t bar : {grid::GridScrollBars::kHorizontal, grid::GridScrollBars::kVertical}) {
        QScrollBar* widget = d->m_bars.widget(bar);
        if (!widget || d->m_listenedBars[bar] == widget) continue;
        d->m_listenedBars[bar] = widget;
        widget->installEventFilter(d->m_wheelForwarder);
        connect(widget, &QAbstractSlider::actionTriggered, this,
                [this, bar](int action) { d->ScrollBarAction(bar, action); });
        connect(widget, &QAbstractSlider::sliderReleased, this, [this, bar] { HandleScroll(bar, kScrollEnd, false); });
    }
}

void CellGridPrivate::ScrollBarAction(int32_t bar, int action) {
    const int32_t code = ScrollCodeOfAction(action);
    if (code < 0) return;
    QScrollBar* widget = m_bars.widget(bar);
    // The bar has already moved its thumb for the action; the grid decides the position itself, and the
    // thumb then shows the grid's.
    const int32_t track = widget ? widget->sliderPosition() : q->SBGetValue(bar);
    q->HandleScroll(bar, code, false, track);
    m_bars.mirror(bar);
    if (widget) widget->setSliderPosition(q->SBGetValue(bar));
}

bool CellGrid::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Enter:
        HandleMouseInside();
        break;
    case QEvent::Leave:
        HandleMouseLeave();
        break;
    case QEvent::ThemeChange:
        HandleThemeChange();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void CellGrid::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    HandleSetFocus();
}

void CellGrid::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    HandleKillFocus();
}

void CellGrid::wheelEvent(QWheelEvent* event) {
    event->accept();
    const int32_t bar = (event->modifiers() & Qt::ControlModifier) ? 0 : 1;
    const int steps = d->m_input.wheel().add(event->angleDelta().y());
    for (int i = 0; i < std::abs(steps); ++i)
        HandleScroll(bar, steps > 0 ? kScrollLineUp : kScrollLineDown, true);
}

void CellGrid::HandleSetFocus() {
    if (FocusRectHide() && (d->m_input.mouse().inside || d->m_englishLocale)) DrawGrid(PaintEnabled(), false);
}

void CellGrid::HandleKillFocus() {
    if (!d->m_input.mouse().inside && d->m_edit.isOpen()) UpdateCell(false);
    if (FocusRectHide() && (!d->m_input.mouse().inside || d->m_englishLocale)) DrawGrid(PaintEnabled(), true);
}

void CellGrid::HandleMouseInside() {
    if (d->m_input.mouse().inside) return;
    d->m_input.mouse().inside = true;
    emit MouseEnter();
}

void CellGrid::HandleMouseLeave() {
    if (!d->m_input.mouse().inside) return;
    d->m_input.mouse().inside = false;
    d->CancelToolTip(); // a tooltip that came up after the mouse has gone would stand over nothing
    d->SetHandPointer(false);
    d->SetMousePointer(0);
    DrawHeaders(false);
    update();
    emit MouseLeave();
}

void CellGrid::HandleThemeChange() {
    emit ThemeChanged();
    ApplyThemeColor();
    DrawGrid(PaintEnabled(), false);
}

int32_t CellGridPrivate::ScrollLineTarget(int32_t bar, int32_t position, bool down, bool wheel) {
    // The line steps count from the bar's position, as the keys count from the current cell.
    const bool vertical = bar == grid::GridScrollBars::kVertical;
    const int32_t rows = wheel ? 3 : 1;
    int32_t target = vertical ? (down ? q->StepRowDown(position, rows, -1) : q->StepRowUp(position, rows, -1))
                              : (down ? q->NextEditableCol(position, false) : q->PrevEditableCol(position, false));
    // A step that wrapped round to the other end goes to this end instead.
    if (!down && target > position) target = 0;
    if (down && target < position) target = q->SBGetMax(bar);
    return down ? std::min(target, q->SBGetMax(bar)) : std::max(target, q->SBGetMin(bar));
}

void CellGrid::HandleScroll(int32_t bar, int32_t code, bool wheel, int32_t trackPosition) {
    d->m_input.typing().lastKeyCode = 0;
    const int32_t horizontalBefore = SBGetValue(0);
    const int32_t verticalBefore = SBGetValue(1);
    d->HideToolTip();
    bool repaint = true;
    const int32_t position = SBGetValue(bar);
    switch (code) {
    case kScrollLineUp:
    case kScrollLineDown:
        if (SBGetVisible(bar)) SBSetValue(bar, d->ScrollLineTarget(bar, position, code == kScrollLineDown, wheel));
        break;
    case kScrollPageUp:
        SBSetValue(bar, grid::clampToLong(int64_t(position) - SBLargeChange(bar)));
        break;
    case kScrollPageDown:
        SBSetValue(bar, grid::clampToLong(int64_t(position) + SBLargeChange(bar)));
        break;
    case kScrollThumbTrack:
        SBSetValue(bar, trackPosition);
        repaint = ScrollTrack();
        break;
    case kScrollTop:
        SBSetValue(bar, SBGetMin(bar));
        break;
    case kScrollBottom:
        SBSetValue(bar, SBGetMax(bar));
        break;
    case kScrollEnd:
        if (!ScrollTrack()) {
            DrawGrid(PaintEnabled(), false);
            repaint = false;
        }
        break;
    default:
        break;
    }
    if (SBGetValue(0) == horizontalBefore && SBGetValue(1) == verticalBefore) return;
    UpdateCell(false);
    if (repaint) DrawGrid(PaintEnabled(), false);
    emit Scroll();
}

bool CellGrid::MouseInside() const {
    return d->m_input.mouse().inside;
}
