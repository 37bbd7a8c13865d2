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
    // The grid is passed as the QObject parent, so it owns the forwarder and deletes it; m_grid
    // cannot outlive its target.
    WheelForwarder(CellGrid* grid) : QObject(grid), m_grid(grid) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel) return QObject::eventFilter(watched, event);
        QCoreApplication::sendEvent(m_grid, event);
        // Returning true keeps the event from the bar, which would otherwise scroll by itself as
        // well. The grid picks the direction by the Ctrl key, so the wheel over the horizontal bar
        // still scrolls rows unless Ctrl is down.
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
        // No scroll code: ScrollBarAction ignores negative results.
        return -1;
    }
}

} // namespace

void CellGrid::InstallMessageHandling() {
    if (!d->m_wheelForwarder) d->m_wheelForwarder = new WheelForwarder(this);
    for (int32_t bar : {grid::GridScrollBars::kHorizontal, grid::GridScrollBars::kVertical}) {
        QScrollBar* widget = d->m_bars.widget(bar);
        // Allows repeated calls. A bar already listened to is skipped, because a second connection
        // would scroll twice for each action; a bar widget that has been replaced is connected
        // anew.
        if (!widget || d->m_listenedBars[bar] == widget) continue;
        d->m_listenedBars[bar] = widget;
        widget->installEventFilter(d->m_wheelForwarder);
        connect(widget, &QAbstractSlider::actionTriggered, this,
                [this, bar](int action) { d->ScrollBarAction(bar, action); });
        // Letting go of the thumb is not a slider action, so it needs a signal of its own.
        // HandleScroll uses it to paint a drag that was not painted on the way.
        connect(widget, &QAbstractSlider::sliderReleased, this,
                [this, bar] { d->HandleScroll(bar, kScrollEnd, false); });
    }
}

void CellGridPrivate::ScrollBarAction(int32_t bar, int action) {
    const int32_t code = ScrollCodeOfAction(action);
    if (code < 0) return;
    QScrollBar* widget = m_bars.widget(bar);
    // The bar has already moved its thumb for the action; the grid decides the position itself, and the
    // thumb then shows the grid's.
    const int32_t track = widget ? widget->sliderPosition() : SBGetValue(bar);
    HandleScroll(bar, code, false, track);
    m_bars.mirror(bar);
    // If the bar stands at 2, Qt may propose 3 while the grid skips to column 4. Setting the
    // slider to 4 here makes Qt carry on with the grid's choice.
    if (widget) widget->setSliderPosition(SBGetValue(bar));
}

bool CellGrid::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Enter:
        d->HandleMouseInside();
        break;
    case QEvent::Leave:
        d->HandleMouseLeave();
        break;
    case QEvent::ThemeChange:
        d->HandleThemeChange();
        break;
    default:
        break;
    }
    // The base class still gets each event, also the three handled above; it is what calls
    // focusInEvent, wheelEvent and the key handlers.
    return QWidget::event(event);
}

void CellGrid::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    d->HandleSetFocus();
}

void CellGrid::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    d->HandleKillFocus();
}

void CellGrid::wheelEvent(QWheelEvent* event) {
    event->accept();
    const int32_t bar = (event->modifiers() & Qt::ControlModifier) ? 0 : 1;
    // The wheel object turns angles into signed whole steps, positive for up. A turn too small for
    // a step gives 0 and the loop does not run. Two steps make two line scrolls of three rows
    // each.
    const int steps = d->m_input.wheel().add(event->angleDelta().y());
    for (int i = 0; i < std::abs(steps); ++i)
        d->HandleScroll(bar, steps > 0 ? kScrollLineUp : kScrollLineDown, true);
}

void CellGridPrivate::HandleSetFocus() {
    if (q->FocusRectHide() && (m_input.mouse().inside || m_englishLocale)) DrawGrid(PaintEnabled(), false);
}

void CellGrid::HandleSetFocus() {
    d->HandleSetFocus();
}

void CellGridPrivate::HandleKillFocus() {
    // An open edit is taken over only if the pointer is outside the grid, as tracked by
    // HandleMouseInside and HandleMouseLeave.
    if (!m_input.mouse().inside && m_edit.isOpen()) UpdateCell(false);
    if (q->FocusRectHide() && (!m_input.mouse().inside || m_englishLocale)) DrawGrid(PaintEnabled(), true);
}

void CellGrid::HandleKillFocus() {
    d->HandleKillFocus();
}

void CellGridPrivate::HandleMouseInside() {
    // The flag limits MouseEnter to one per visit, even if this is called again while the pointer
    // stays inside.
    if (m_input.mouse().inside) return;
    m_input.mouse().inside = true;
    emit q->MouseEnter();
}

void CellGrid::HandleMouseInside() {
    d->HandleMouseInside();
}

void CellGridPrivate::HandleMouseLeave() {
    if (!m_input.mouse().inside) return;
    // Cleared before the clean-up, so the calls below already see the pointer as gone. The host
    // hears of it last, when tooltip and pointer are reset.
    m_input.mouse().inside = false;
    CancelToolTip(); // a tooltip that came up after the mouse has gone would stand over nothing
    SetHandPointer(false);
    SetMousePointer(0);
    DrawHeaders(false);
    q->update();
    emit q->MouseLeave();
}

void CellGrid::HandleMouseLeave() {
    d->HandleMouseLeave();
}

void CellGridPrivate::HandleThemeChange() {
    // The host is told first, so colours it changes in its handler are in place when the theme
    // colours are applied and the grid is painted.
    emit q->ThemeChanged();
    ApplyThemeColor();
    DrawGrid(PaintEnabled(), false);
}

void CellGrid::HandleThemeChange() {
    d->HandleThemeChange();
}

// Finds where one line step leads. Rows move by 1, or 3 with the wheel; columns go to the next
// editable one in either case.
int32_t CellGridPrivate::ScrollLineTarget(int32_t bar, int32_t position, bool down, bool wheel) {
    // The line steps count from the bar's position, as the keys count from the current cell.
    const bool vertical = bar == grid::GridScrollBars::kVertical;
    const int32_t rows = wheel ? 3 : 1;
    int32_t target = vertical ? (down ? StepRowDown(position, rows, -1) : StepRowUp(position, rows, -1))
                              : (down ? NextEditableCol(position, false) : PrevEditableCol(position, false));
    // A step that wrapped round to the other end goes to this end instead.
    if (!down && target > position) target = 0;
    if (down && target < position) target = SBGetMax(bar);
    // Keeps the result inside the bar's range: a wheel step down from 98 gives 101, and with a
    // maximum of 99 it becomes 99.
    return down ? std::min(target, SBGetMax(bar)) : std::max(target, SBGetMin(bar));
}

// Each case only sets the bar's value; what follows depends on whether a value really changed.
// Then the open edit is taken over, the grid painted and Scroll raised, in that order.
void CellGridPrivate::HandleScroll(int32_t bar, int32_t code, bool wheel, int32_t trackPosition) {
    // Forgets the last key, so a paging key or F2 pressed before the scroll no longer affects how
    // the next key is treated.
    m_input.typing().lastKeyCode = 0;
    const int32_t horizontalBefore = SBGetValue(0);
    const int32_t verticalBefore = SBGetValue(1);
    HideToolTip();
    bool repaint = true;
    const int32_t position = SBGetValue(bar);
    switch (code) {
    case CellGrid::kScrollLineUp:
    case CellGrid::kScrollLineDown:
        if (SBGetVisible(bar))
            SBSetValue(bar, ScrollLineTarget(bar, position, code == CellGrid::kScrollLineDown, wheel));
        break;
    case CellGrid::kScrollPageUp:
        // Calculated in 64 bits and then limited, so a position near the end of the int32_t range
        // cannot overflow. With a page of 5, position 12 goes to 7.
        SBSetValue(bar, grid::clampToLong(int64_t(position) - q->SBLargeChange(bar)));
        break;
    case CellGrid::kScrollPageDown:
        SBSetValue(bar, grid::clampToLong(int64_t(position) + q->SBLargeChange(bar)));
        break;
    case CellGrid::kScrollThumbTrack:
        SBSetValue(bar, trackPosition);
        // With ScrollTrack() off the drag still moves the bar and raises Scroll, but painting
        // waits for kScrollEnd.
        repaint = q->ScrollTrack();
        break;
    case CellGrid::kScrollTop:
        SBSetValue(bar, SBGetMin(bar));
        break;
    case CellGrid::kScrollBottom:
        SBSetValue(bar, SBGetMax(bar));
        break;
    case CellGrid::kScrollEnd:
        if (!q->ScrollTrack()) {
            // Letting go changes no position, so the test after the switch would return without
            // painting; the delayed paint has to happen here.
            DrawGrid(PaintEnabled(), false);
            repaint = false;
        }
        break;
    default:
        break;
    }
    // At the end of the range nothing moves, and an open edit is then left as it is, with no
    // repaint and no Scroll event.
    if (SBGetValue(0) == horizontalBefore && SBGetValue(1) == verticalBefore) return;
    // Comes before the paint so that the new text is drawn. The result is not used: the bar has
    // already moved, and the scroll goes on even if the edit is refused.
    UpdateCell(false);
    if (repaint) DrawGrid(PaintEnabled(), false);
    emit q->Scroll();
}

void CellGrid::HandleScroll(int32_t bar, int32_t code, bool wheel, int32_t trackPosition) {
    d->HandleScroll(bar, code, wheel, trackPosition);
}
