// The cell tooltip: the whole text of a cell that does not fit, shown after the mouse rests on it.
#include "grid/CellGrid.h"
#include "grid/CellGrid_p.h"

#include "grid/cell_tooltip_layout.h"
#include "grid/draw_primitives.h"
#include "grid/text_measure.h"
#include "platform/clock.h"
#include "platform/vb_format.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

// The cell passed in only decides whether a wait begins. While one is running further calls return
// at once, so moving the mouse across cells neither restarts nor lengthens it.
void CellGridPrivate::ToolTipDelay(int32_t row, int32_t col) {
    if (!q->AutoToolTips() || m_input.toolTip().waiting) return;
    if (!CellHasToolTipText(row, col)) return;
    m_input.toolTip().waiting = true;
    m_input.toolTip().start = appClock().tickMs();
    m_input.toolTip().timer.start(CellGrid::kToolTipWaitMs);
}

// The elapsed time is checked against the clock, because a timer may fire a little early. With a
// wait of 500 ms, say, a call after 480 ms starts the timer again for the remaining 20.
void CellGridPrivate::tmrToolTip_Timer() {
    if (!m_input.toolTip().waiting) return;
    const int64_t waited = appClock().tickMs() - m_input.toolTip().start;
    if (waited < CellGrid::kToolTipWaitMs) {
        m_input.toolTip().timer.start(static_cast<int>(CellGrid::kToolTipWaitMs - waited));
        return;
    }
    // Cleared whether or not a tooltip appears below, since ToolTipDelay starts no new wait while
    // this is set.
    m_input.toolTip().waiting = false;
    // The mouse may have moved on meanwhile: the tooltip is for where it rests now.
    ShowCellToolTip(m_input.mouse().rowPos, m_input.mouse().colPos);
}

void CellGrid::tmrToolTip_Timer() {
    d->tmrToolTip_Timer();
}

void CellGridPrivate::HideToolTip() {
    if (q->picToolTip) q->picToolTip->hide();
}

// The timer and the flag go together: a stopped timer with the flag still set would keep
// ToolTipDelay from ever starting another wait.
void CellGridPrivate::CancelToolTip() {
    HideToolTip();
    m_input.toolTip().timer.stop();
    m_input.toolTip().waiting = false;
}

// Here col is a display position, which ColOrder turns into a column index, so the bounds must be
// tested before that lookup. Boolean cells, empty texts and an open editor rule a tooltip out;
// whether the text calls for one is left to the plan made in ShowCellToolTip.
bool CellGridPrivate::CellHasToolTipText(int32_t row, int32_t col) const {
    if (!IsValidCell(row, col) || row > m_model.LastRow() || col >= q->Cols() || m_edit.isOpen()) return false;
    const int32_t index = m_model.ColOrder()[col];
    if (m_model.Columns()[index].DataType == ColTypeBoolean) return false;
    return !m_model.cell(row, index).Text.isEmpty();
}

void CellGridPrivate::ShowCellToolTip(int32_t row, int32_t col) {
    if (row == -1 || !q->picToolTip) return;
    // Hidden before the checks that follow, so a cell without text or without a plan does not
    // leave the previous cell's tooltip standing. The cell is checked again because the mouse, the
    // text or the editor may have changed during the wait.
    q->picToolTip->hide();
    if (!CellHasToolTipText(row, col)) return;

    const int32_t index = m_model.ColOrder()[col];
    const GridColumn& column = m_model.Columns()[index];
    const GridCell& cell = m_model.cell(row, index);
    const CellLook look = LookOf(cell);

    // The cell's own face, bold and italic in the grid's size; underline is left out.
    QFont tipFont = CellFont();
    if (!look.FontName.isEmpty()) tipFont.setFamily(look.FontName);
    tipFont.setBold(BitIsSet(cell.Flags, GridFlag::kCellBold));
    tipFont.setItalic(BitIsSet(cell.Flags, GridFlag::kCellItalic));
    tipFont.setUnderline(false);
    const auto measurer = Measurer(tipFont);

    const grid::ColumnEdges edges = ColumnBounds(col);
    const int32_t top = RowTop(row);
    const QPoint window = q->mapToGlobal(QPoint(0, 0));
    const QScreen* shownOn = q->screen();
    // QRect::right() is the last pixel inside, so one is added: a screen 1920 wide starting at 0
    // has right() 1919 and gives 1920 here. Without a screen the limit is so large that it hardly
    // restricts the width.
    const int64_t screenRight = shownOn ? int64_t(shownOn->geometry().right()) + 1 : INT32_MAX;

    grid::CellToolTipCell input;
    input.text = vb_format::FormatCellText(cell.Text, column.Format);
    input.wordWrapped = BitIsSet(cell.Flags, GridFlag::kCellWordWrap) && q->AllowWordWrap();
    input.rowHeight = m_model.row(row).HeightPx;
    input.columnWidth = column.WidthPx;
    input.rowIndent = ColHasRowIndent(col) ? m_metrics.RowIndent : 0;
    input.showsImage = look.ImageIndex != 0;
    input.expandMark = q->ExpandRowImage().toInt() > 0;
    input.imageWidth = m_metrics.ImageWidthPx;
    input.headerTextHeight = m_metrics.HeaderTextHeight;
    input.minVerticalOffset = q->MinVerticalOffset();
    input.firstColumn = col == 0;
    input.alignment = cell.Alignment;
    // Pixels from the cell's left edge to the right edge of the screen: 1920 with the grid at 1500
    // and the column at 300 leaves 120. The 64-bit sum cannot overflow, and the result is negative
    // for a cell beyond that edge.
    input.screenRoom = screenRight - (int64_t(window.x()) + edges.left);
    const std::optional<grid::CellToolTipPlan> plan = grid::PlanCellToolTip(input, *measurer);
    if (!plan) return;

    // The window's single-pixel border lies outside the drawing, as on the window the text is drawn in.
    QPixmap drawing(std::max(plan->width - 2, 1), std::max(plan->height - 2, 1));
    drawing.fill(q->picToolTip->palette().color(QPalette::Window));
    {
        // The painter lives in its own block so that it has finished with the pixmap before the
        // label takes it.
        QPainter painter(&drawing);
        painter.setFont(tipFont);
        painter.setPen(Qt::black);
        grid::PixelRect textRect = plan->textRect;
        grid::RenderText(painter, *measurer, input.text, -1, textRect, plan->flags | grid::dt::kNoPrefix);
    }
    q->picToolTip->setFont(tipFont);
    q->picToolTip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    q->picToolTip->setPixmap(drawing);
    // Screen readers read the text the picture shows.
    q->picToolTip->setAccessibleName(input.text);
    // The position is in global coordinates, the cell's corner added to the grid's. The full
    // planned size is used, so a plan of 120 by 20 surrounds a drawing of 118 by 18 with one pixel
    // on each side.
    q->picToolTip->setGeometry(window.x() + edges.left, window.y() + top, plan->width, plan->height);
    q->picToolTip->show();
    q->picToolTip->raise();
}
