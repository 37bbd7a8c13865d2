#pragma once

#include "grid/CellGrid.h"

#include <QObject>
#include <QStringList>
#include <gtest/gtest.h>

// Watches an empty grid through a call that finds nothing to act on (no row to remove or edit): afterwards the grid
// is as it was, with no row, no current row and none selected, its columns, current column, painting and editing
// switch kept, and it has told its host nothing.
class EmptyGridWatch {
public:
    explicit EmptyGridWatch(CellGrid& grid)
        : m_grid(grid), m_cols(grid.Cols()), m_col(grid.Col()), m_redraw(grid.Redraw()), m_allowEdit(grid.AllowEdit()) {
        const auto told = [this](const char* signal) { return [this, signal] { m_told << signal; }; };
        QObject::connect(&grid, &CellGrid::RowCountChanged, &m_listener, told("RowCountChanged"));
        QObject::connect(&grid, &CellGrid::RowColChanged, &m_listener, told("RowColChanged"));
        QObject::connect(&grid, &CellGrid::SelectionChanged, &m_listener, told("SelectionChanged"));
        QObject::connect(&grid, &CellGrid::BeforeDelete, &m_listener, told("BeforeDelete"));
        QObject::connect(&grid, &CellGrid::AfterDelete, &m_listener, told("AfterDelete"));
        QObject::connect(&grid, &CellGrid::BeforeEdit, &m_listener, told("BeforeEdit"));
    }

    void expectAsItWas() const {
        EXPECT_EQ(m_grid.Rows(), 0);
        EXPECT_EQ(m_grid.Row(), -1);
        EXPECT_EQ(m_grid.SelectedCount(), 0);
        EXPECT_EQ(m_grid.Cols(), m_cols);
        EXPECT_EQ(m_grid.Col(), m_col);
        EXPECT_EQ(m_grid.Redraw(), m_redraw);
        EXPECT_EQ(m_grid.AllowEdit(), m_allowEdit);
        EXPECT_EQ(m_told, QStringList()) << "events told of a grid that did not change";
    }

private:
    CellGrid& m_grid;
    int32_t m_cols;
    int32_t m_col;
    bool m_redraw;
    bool m_allowEdit;
    QObject m_listener;
    QStringList m_told;
};
