/*
 * Tracks the edited cell and moves its editor widget between its own parent and the grid's. A
 * bound editor goes through target, moveBoundEditorInto and hideEditor; hide it before targeting
 * another, as the remembered home belongs to the current one.
 */
#include "grid/grid_edit_session.h"

#include "grid/cell_editor.h"

#include <QScopedValueRollback>

QWidget* GridEditSession::editor() const {
    return m_boundEditor ? m_boundEditor.data() : static_cast<QWidget*>(m_builtIn);
}

void GridEditSession::target(int32_t row, int32_t colPos, QWidget* boundEditor) {
    m_colPos = colPos;
    m_row = row;
    m_boundEditor = boundEditor;
}

void GridEditSession::reset(QWidget& grid) {
    m_open = false;
    // Must come before m_boundEditor is cleared, or the built-in editor would be hidden instead.
    hideEditor(grid);
    m_boundEditor = nullptr;
}

void GridEditSession::moveBoundEditorInto(QWidget* container) {
    // A repeated call stops here, so the container never replaces the remembered home.
    if (!m_boundEditor || !container || m_boundEditor->parentWidget() == container) return;
    m_boundEditorHome = m_boundEditor->parentWidget();
    m_boundEditor->setParent(container);
}

void GridEditSession::hideEditor(QWidget& grid) {
    QWidget* shown = editor();
    if (!shown) return;
    if (shown->hasFocus()) {
        const QScopedValueRollback handing(m_handingFocusBack, true);
        grid.setFocus(Qt::OtherFocusReason);
    }
    if (m_boundEditor && m_boundEditorHome) {
        m_boundEditor->setParent(m_boundEditorHome);
        m_boundEditorHome = nullptr;
    }
    shown->hide();
}
