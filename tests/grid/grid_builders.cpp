/*
 * Builds the models and grids that tests start from and reads their state back as plain lists and
 * sets. Models are filled through addColumn and addRow, grids through AddColumn and AddItem, with
 * columns before rows in both cases. The grid makers hand ownership to the caller and turn
 * painting on last, once the content is in.
 */
#include "tests/grid/grid_builders.h"

#include "platform/program_info.h"
#include "platform/settings_store.h"

namespace grid_builders {

GridModel modelOf(const std::vector<ColumnSpec>& columns, const std::vector<RowSpec>& rows) {
    GridModel model;
    for (const ColumnSpec& spec : columns) {
        GridColumn column;
        column.WidthPx = spec.widthPx;
        column.Visible = spec.visible;
        column.Locked = spec.locked;
        column.Alignment = spec.alignment;
        model.addColumn(column, 0, CellLook{});
    }
    for (const RowSpec& spec : rows) {
        NewRowSettings settings;
        settings.HeightPx = spec.heightPx;
        settings.Visible = spec.visible;
        settings.Flags = spec.locked ? GridFlag::kRowLocked : 0;
        model.addRow(spec.texts, -1, settings, CellLook{});
    }
    return model;
}

std::vector<RowSpec> numberedRows(int count) {
    // The other fields keep RowSpec's defaults: 20 pixels high, visible and not locked.
    std::vector<RowSpec> rows(count);
    for (int r = 0; r < count; ++r)
        rows[r].texts = QString::number(r);
    return rows;
}

void addColumnsAndRows(CellGrid& grid, const std::vector<GridColumnSpec>& columns, const QStringList& rows) {
    for (const GridColumnSpec& column : columns)
        grid.AddColumn(column.caption, column.width, column.alignment, column.type);
    for (const QString& row : rows)
        grid.AddItem(row);
}

std::unique_ptr<CellGrid> gridOf(const std::vector<GridColumnSpec>& columns, const QStringList& rows) {
    auto grid = std::make_unique<CellGrid>();
    addColumnsAndRows(*grid, columns, rows);
    grid->setRedraw(true);
    return grid;
}

std::unique_ptr<CellGrid> numberedGrid(int rows, int32_t multiSelect) {
    auto grid = std::make_unique<CellGrid>();
    // The selection mode is set before the first row is added.
    grid->setMultiSelect(multiSelect);
    addColumnsAndRows(*grid, {{"Nome"}}, rowTexts(rows, [](int r) { return QString::number(r); }));
    grid->setRedraw(true);
    return grid;
}

QStringList rowTexts(int count, const std::function<QString(int)>& text) {
    QStringList texts;
    for (int r = 0; r < count; ++r)
        texts << text(r);
    return texts;
}

void showColumnsInOrder(CellGrid& grid, const std::vector<int32_t>& order) {
    const QString app = program_info::applicationTitle();
    const QString name = QStringLiteral("ordem de teste");
    // "Count" holds the last position, not the number of columns. The order {2, 0, 1} stores Count
    // = 2, then 0 = 2, 1 = 0 and 2 = 1. `order` needs at least one entry, as size() - 1 is
    // unsigned.
    SaveSetting(app, name, QStringLiteral("Count"), QString::number(order.size() - 1));
    for (size_t position = 0; position < order.size(); ++position)
        SaveSetting(app, name, QString::number(position), QString::number(order[position]));
    grid.ColOrderLoad(name);
}

QStringList columnTexts(const CellGrid& grid, int32_t col) {
    QStringList texts;
    for (int32_t r = 0; r < grid.Rows(); ++r)
        texts << grid.CellText(r, col);
    return texts;
}

// Sets each row either way, so an earlier selection is cleared; numbers in `rows` outside the grid
// are ignored.
void selectOnly(CellGrid& grid, const std::set<int32_t>& rows) {
    for (int32_t r = 0; r < grid.Rows(); ++r)
        grid.setRowSelected(r, rows.count(r) > 0);
}

std::set<int32_t> selectedRows(const CellGrid& grid) {
    std::set<int32_t> rows;
    for (int32_t r = 0; r < grid.Rows(); ++r)
        if (grid.RowSelected(r)) rows.insert(r);
    return rows;
}

} // namespace grid_builders
