#pragma once

#include "grid/CellGrid.h"
#include "grid/grid_model.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

// The grids and models the grid tests start from, built the way a host builds them: through the members that
// keep the model's counts and orders right, never by writing into the model.
namespace grid_builders {

// --- Models without a widget, for the layout, header and gesture pieces.

// A column as the pieces see it, in pixels.
struct ColumnSpec {
    int32_t widthPx = 50;
    bool visible = true;
    bool locked = false;
    int32_t alignment = GridAlignment::kLeftCenter;
};

// A row: its height in pixels, flags and tab-separated cell texts.
struct RowSpec {
    int32_t heightPx = 20;
    bool visible = true;
    bool locked = false;
    QString texts = {};
};

GridModel modelOf(const std::vector<ColumnSpec>& columns, const std::vector<RowSpec>& rows = {});
// Rows of the default height whose first cell holds the row's number: "0", "1", ...
std::vector<RowSpec> numberedRows(int count);

// --- Grids.

// A column as AddColumn takes it: caption, width in twips, alignment and type.
struct GridColumnSpec {
    QString caption;
    float width = 500;
    int32_t alignment = GridAlignment::kLeftCenter;
    int16_t type = ColTypeText;
};

// Adds the columns, then one row for each text (cells separated by tabs).
void addColumnsAndRows(CellGrid& grid, const std::vector<GridColumnSpec>& columns, const QStringList& rows);
// A grid holding them with painting on, as a host leaves a filled list.
std::unique_ptr<CellGrid> gridOf(const std::vector<GridColumnSpec>& columns, const QStringList& rows);
// One text column "Nome" with rows "0", "1", ... in the given MultiSelect mode.
std::unique_ptr<CellGrid> numberedGrid(int rows, int32_t multiSelect = MultiSelectSingle);
// `count` row texts made by `text` from the row's number.
QStringList rowTexts(int count, const std::function<QString(int)>& text);

// Shows the columns in `order` (display position -> column index), as a host restores an order it stored: the
// order is stored under a grid name and loaded back. Needs the per-user settings of a UiTest.
void showColumnsInOrder(CellGrid& grid, const std::vector<int32_t>& order);

// --- Reading a grid back.

// The texts of a column from the top row down.
QStringList columnTexts(const CellGrid& grid, int32_t col);
// Exactly these display rows selected, as a host sets the rows one by one.
void selectOnly(CellGrid& grid, const std::set<int32_t>& rows);
std::set<int32_t> selectedRows(const CellGrid& grid);

} // namespace grid_builders
