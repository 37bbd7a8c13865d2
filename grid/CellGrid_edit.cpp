// In-cell editing: starting, placing, committing and cancelling the edit of one cell, with the built-in
// editor or a host widget bound to the column.
#include "grid/CellGrid.h"
#include "grid/CellGrid_p.h"

#include "grid/draw_primitives.h"
#include "platform/system_colors.h"

#include <QApplication>
#include <QComboBox>
#include <algorithm>

namespace {

constexpr int32_t kMoveHeight = 1;
constexpr int32_t kMoveWidth = 2;
constexpr int32_t kMoveLeft = 4;
constexpr int32_t kMoveTop = 8;

// A text of nothing but spaces counts as empty, as it did for the platform's trimming.
bool IsBlank(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == QLatin1Char(' '); });
}

// The editor's alignment from a cell's alignment code: the horizontal part of the code decides.
Qt::Alignment EditorAlignment(int16_t code) {
    switch (code) {
    case 1:
    case 5:
    case 9:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case 0:
    case 4:
    case 8:
        return Qt::AlignLeft | Qt::AlignVCenter;
    default:
        return Qt::AlignRight | Qt::AlignVCenter;
    }
}

QColor EditorColor(int32_t oleColor) {
    const int32_t rgb = system_colors::TranslateOleColor(oleColor);
    return rgb < 0 ? QColor() : system_colors::toQColor(rgb);
}

} // namespace

void CellGridPrivate::SetUpInput() {
    q->setFocusPolicy(Qt::StrongFocus);
    q->txtEdit->setHooks({
        .keyDown = [this](int16_t& keyCode, int16_t& shift) { UserControl_KeyDown(keyCode, shift); },
        .character = [this](int16_t& keyAscii) { UserControl_KeyPress(keyAscii); },
        .filter = [this](int16_t& keyAscii) { txtEdit_KeyPress(keyAscii); },
        .keyUp = [this](int16_t& keyCode, int16_t& shift) { UserControl_KeyUp(keyCode, shift); },
        .doubleClick = [this] { txtEdit_DblClick(); },
        .focusLost = [this](Qt::FocusReason reason) { EditorFocusLost(reason); },
    });
}

void CellGridPrivate::BindControl(int32_t vCol, QWidget* Ctrl, int32_t MoveControl) {
    if (vCol < 0 || vCol >= q->Cols()) throw GridError::subscriptOutOfRange();
    if (MoveControl < INT16_MIN || MoveControl > INT16_MAX) throw GridError::overflow();
    GridColumn& column = m_model.column(vCol);
    column.EditControl = Ctrl;
    column.MoveControl = static_cast<int16_t>(MoveControl);
}

void CellGrid::BindControl(int32_t vCol, QWidget* Ctrl, int32_t MoveControl) {
    d->BindControl(vCol, Ctrl, MoveControl);
}

QWidget* CellGridPrivate::BoundEditorOf(int32_t colIndex) const {
    return qobject_cast<QWidget*>(m_model.Columns().at(colIndex).EditControl.data());
}

bool CellGridPrivate::ToggleEdit(bool allowMove) {
    if (!IsGridEditable()) return false;
    if (m_edit.isOpen())
        UpdateCell(allowMove);
    else if (m_selection.row() != -1 && m_selection.colPos() != -1)
        EditCell(m_selection.row(), m_selection.colPos());
    return true;
}

void CellGridPrivate::EditCell(int32_t row, int32_t col) {
    if (m_edit.isOpen() && !UpdateCell(false)) return;
    // A cell outside the grid reaches the caller before anything changes.
    if (col < 0 || col >= q->Cols() || row < 0 || row > m_model.LastRow()) throw GridError::subscriptOutOfRange();
    const int32_t colIndex = m_model.ColOrder()[col];
    if (!IsGridEditable() || m_model.Columns()[colIndex].DataType == ColTypeBoolean) return;
    bool Cancel = false;
    emit q->BeforeEdit(row, colIndex, Cancel);
    if (Cancel) return;

    m_edit.target(row, col, BoundEditorOf(colIndex));
    PositionEditor();
    const GridCell& cell = m_model.cell(row, colIndex);
    const GridColumn& column = m_model.Columns()[colIndex];
    if (QWidget* bound = m_edit.boundEditor())
        StartBoundEditor(*bound, cell, column);
    else
        StartBuiltInEditor(cell, column);
    // Last of all: while the editor takes the focus no edit counts as open, so the grid's own loss of
    // the focus commits nothing.
    m_edit.markOpen();
}

QFont CellGridPrivate::EditorFont(const GridCell& cell, const GridColumn& column) const {
    // The size of the grid's font object as it is now: a host that changed the object is followed.
    QFont font = CellFont();
    // In a progress-bar column the flag word is the progress value, not a look.
    const bool looks = column.DataType != ColTypeProgressBar;
    font.setBold(looks && BitIsSet(cell.Flags, GridFlag::kCellBold));
    font.setItalic(looks && BitIsSet(cell.Flags, GridFlag::kCellItalic));
    font.setUnderline(looks && BitIsSet(cell.Flags, GridFlag::kCellUnderline));
    QString face = cell.FormatIndex >= 0 ? m_model.Formats().look(cell.FormatIndex).FontName : QString();
    font.setFamily(!face.isEmpty() ? face : !q->BaseFontName.isEmpty() ? q->BaseFontName : q->font().family());
    return font;
}

void CellGridPrivate::StartBuiltInEditor(const GridCell& cell, const GridColumn& column) {
    CellEditor& editor = *q->txtEdit;
    editor.setCaseStyle(editorCaseForFilter(column.InputFilter));
    QPalette palette = editor.palette();
    palette.setColor(QPalette::Text, EditorColor(q->ForeColorEdit()));
    palette.setColor(QPalette::Base, EditorColor(q->BackColorEdit()));
    editor.setPalette(palette);
    editor.setFont(EditorFont(cell, column));
    editor.setAlignment(EditorAlignment(cell.Alignment));
    editor.loadText(cell.Text);
    editor.setSelection(0, static_cast<int>(cell.Text.size()));
    editor.show();
    editor.raise();
    editor.setFocus(Qt::OtherFocusReason);
}

void CellGridPrivate::StartBoundEditor(QWidget& editor, const GridCell& cell, const GridColumn& column) {
    QPalette palette = editor.palette();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(role, EditorColor(q->ForeColorEdit()));
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::Button})
        palette.setColor(role, EditorColor(q->BackColorEdit()));
    editor.setPalette(palette);
    editor.setFont(EditorFont(cell, column));
    editor.setEnabled(true);
    editor.show();
    editor.raise();
    if (auto* combo = qobject_cast<QComboBox*>(&editor)) combo->showPopup();
    editor.setFocus(Qt::OtherFocusReason);
}

void CellGridPrivate::PositionEditor() {
    const int32_t colPos = m_edit.colPos();
    const int32_t colIndex = m_model.ColOrder().at(colPos);
    const grid::ColumnEdges edges = ColumnBounds(colPos);
    int32_t left = edges.left;
    const int32_t right = edges.right;
    if (!ColHasRowIndent(colPos)) left += q->GridLineWidth();
    const int32_t top = RowTop(m_edit.row(), -1);
    const int32_t height = m_model.row(m_edit.row()).HeightPx;
    if (QWidget* bound = m_edit.boundEditor()) {
        PlaceBoundEditor(*bound, m_model.Columns()[colIndex], left, right, top, height);
        return;
    }
    q->txtEdit->setGeometry(left, top + q->GridLineWidth(), right - left, height - q->GridLineWidth());
}

void CellGridPrivate::PlaceBoundEditor(QWidget& editor, const GridColumn& column, int32_t left, int32_t right,
                                       int32_t top, int32_t height) {
    // A bound editor lives beside the grid, not in it: it moves into the widget that holds the grid.
    m_edit.moveBoundEditorInto(q->parentWidget());
    // The grid's client point (0, 0) in the editor's parent, wherever the grid sits.
    const QPoint origin = editor.parentWidget() ? editor.parentWidget()->mapFromGlobal(q->mapToGlobal(QPoint(0, 0)))
                                                : q->mapToGlobal(QPoint(0, 0));
    const bool combo = qobject_cast<QComboBox*>(&editor) != nullptr;
    QRect geometry = editor.geometry();
    if (column.MoveControl & kMoveLeft) geometry.moveLeft(origin.x() + left);
    if (column.MoveControl & kMoveTop) geometry.moveTop(origin.y() + top + (combo ? 0 : q->GridLineWidth()));
    if (column.MoveControl & kMoveWidth) geometry.setWidth(right - left);
    if (column.MoveControl & kMoveHeight)
        geometry.setHeight(combo ? height - 2 * q->GridLineWidth() : height - q->GridLineWidth());
    editor.setGeometry(geometry);
}

void CellGridPrivate::txtEdit_KeyPress(int16_t& KeyAscii) {
    const int32_t colIndex = m_model.ColOrder().at(m_edit.colPos());
    if (!inputFilterAccepts(m_model.Columns()[colIndex].InputFilter, KeyAscii)) KeyAscii = 0;
    emit q->EditKeyPress(colIndex, KeyAscii);
}

bool CellGridPrivate::UpdateCell(bool bAllowMove) {
    if (!m_edit.isOpen()) return true;
    const int32_t editRow = m_edit.row();
    const int32_t colIndex = m_model.ColOrder().at(m_edit.colPos());
    QString value;
    bool changed = true; // a bound editor is never read: its commit stores what AfterEdit leaves
    if (!m_edit.boundEditor()) {
        if (IsBlank(q->txtEdit->text())) q->txtEdit->clear();
        value = q->txtEdit->text();
        changed = value != m_model.cell(editRow, colIndex).Text;
    }
    if (changed) {
        bool Cancel = false;
        emit q->AfterEdit(editRow, colIndex, value, Cancel);
        if (Cancel) return false;
    }
    {
        SuspendRedraw suspended(*this);
        HideEditor();
        m_edit.markClosed();
        if (changed) {
            if (IsBlank(value)) value.clear();
            m_model.setCellText(editRow, colIndex, value);
            RowAutoHeight(editRow);
            setCellChanged(editRow, colIndex, true);
            RequestRefresh();
        }
        if (bAllowMove) {
            if (q->EditMove() == 1)
                m_selection.setColPos(NextEditableCol(m_selection.colPos(), false));
            else if (q->EditMove() == 2)
                m_selection.setRow(StepRowDown(m_selection.row(), 1, 0));
            int32_t from = -1;
            int32_t to = -1;
            m_selection.selectRange(false, from, to);
            q->RowColSet(m_selection.row(), m_selection.colPos());
        }
    }
    DrawGrid(PaintEnabled(), false);
    return true;
}

bool CellGrid::UpdateCell(bool bAllowMove) {
    return d->UpdateCell(bAllowMove);
}

void CellGridPrivate::txtEdit_DblClick() {
    // As a double click on the grid: with its trigger it commits the edit, then the host hears of it.
    UserControl_DblClick();
}

void CellGridPrivate::CancelEdit() {
    HideEditor();
    m_edit.markClosed();
}

void CellGridPrivate::HideEditor() {
    m_edit.hideEditor(*q);
}

void CellGridPrivate::EditorFocusLost(Qt::FocusReason reason) {
    // Leaving the editor commits as Enter would, also by Tab into the grid itself (an edit left open behind
    // the grid's focus would take no more typing). A context menu and a switch to another window are not a
    // leave, nor is a click on the grid: its press commits or, as the host says, keeps the edit open.
    if (!m_edit.isOpen() || m_edit.handingFocusBack() || reason == Qt::PopupFocusReason ||
        reason == Qt::ActiveWindowFocusReason)
        return;
    if (reason == Qt::MouseFocusReason && QApplication::focusWidget() == q) return;
    ToggleEdit((q->EditTrigger() & GridEditTrigger::kTyping) != 0);
}

void CellGridPrivate::ClearInputState() {
    m_edit.reset(*q);
    HideToolTip();
}

void CellGridPrivate::SetEditorText(const QString& text) {
    if (!m_edit.boundEditor()) q->txtEdit->loadText(text);
}

bool CellGrid::EditPending() const {
    return d->m_edit.isOpen();
}
