#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>

class CellEditor;

// The in-cell edit: which cell is edited, with which editor (the grid's built-in one or a host widget bound to
// the column), and whether the edit is open. The grid decides when an edit opens and commits; this keeps the
// state and moves the editor widgets, so one place knows where a bound editor lives and what to give back.
class GridEditSession {
public:
    // The built-in editor, a child of the grid made once at creation.
    void setBuiltInEditor(CellEditor* editor) { m_builtIn = editor; }
    CellEditor* builtInEditor() const { return m_builtIn; }

    bool isOpen() const { return m_open; }
    // The cell of the open edit, or of the last one: display row and display position of its column.
    int32_t row() const { return m_row; }
    int32_t colPos() const { return m_colPos; }
    // The host widget that edits the cell; none while the built-in editor does.
    QWidget* boundEditor() const { return m_boundEditor; }
    // The widget that edits the cell: the bound editor, else the built-in one.
    QWidget* editor() const;

    // The cell about to be edited and its bound editor (nullptr: the built-in editor). The edit counts as open
    // only from markOpen on, once the editor has the focus.
    void target(int32_t row, int32_t colPos, QWidget* boundEditor);
    void markOpen() { m_open = true; }
    void markClosed() { m_open = false; }
    // Clear's reset: the editor hidden, no bound editor and no open edit.
    void reset(QWidget& grid);

    // A bound editor lives beside the grid while it edits: it moves into `container` (the grid's parent),
    // and its own parent is remembered for when the edit ends.
    void moveBoundEditorInto(QWidget* container);
    // Hides the editor; a bound editor goes back to its own parent. The keyboard stays with `grid` rather
    // than wandering to the next widget of the window.
    void hideEditor(QWidget& grid);
    // True while the grid takes the keyboard back from the editor: that is no leave of the editor.
    bool handingFocusBack() const { return m_handingFocusBack; }

private:
    CellEditor* m_builtIn = nullptr;
    bool m_open = false;
    int32_t m_row = -1;
    int32_t m_colPos = -1;
    QPointer<QWidget> m_boundEditor;
    QPointer<QWidget> m_boundEditorHome;
    bool m_handingFocusBack = false;
};
