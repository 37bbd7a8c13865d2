/*
 * Writes a design into a property bag that the grid then reads in one go, puts the design's four
 * own colours back over those of a theme, and builds the tab-separated text of a new row.
 */
#include "forms/employee_grid.h"

#include "grid/CellGrid.h"
#include "grid/property_bag.h"

namespace employee_grid {

void load(CellGrid& grid, const Design& design) {
    const GridFont tahomaBold{QStringLiteral("Tahoma"), design.fontSize, true, false, false};
    PropertyBag bag;
    bag.writeFont(QStringLiteral("Font"), tahomaBold, std::nullopt);
    bag.writeFont(QStringLiteral("FontHeader"), tahomaBold, std::nullopt);
    bag.writeColor(QStringLiteral("BackColorSel"), design.BackColorSel, std::nullopt);
    bag.writeColor(QStringLiteral("ForeColorSel"), design.ForeColorSel, std::nullopt);
    bag.writeColor(QStringLiteral("GridColor"), design.GridColor, std::nullopt);
    bag.writeColor(QStringLiteral("FocusRectColor"), design.FocusRectColor, std::nullopt);
    bag.writeLong(QStringLiteral("BorderStyle"), 0, std::nullopt);
    bag.writeInteger(QStringLiteral("Appearance"), 0, std::nullopt);
    bag.writeLong(QStringLiteral("ThemeColor"), 2, std::nullopt);
    bag.writeLong(QStringLiteral("ThemeStyle"), 0, std::nullopt);
    bag.writeBoolean(QStringLiteral("ColumnSort"), design.ColumnSort, std::nullopt);
    bag.writeInteger(QStringLiteral("ColumnHeaderLines"), design.ColumnHeaderLines, std::nullopt);
    bag.writeBoolean(QStringLiteral("AllowColumnResizing"), true, std::nullopt);
    // The grid takes the design from the bag in this call, so a new setting has to be written
    // above it.
    grid.UserControl_ReadProperties(bag, true);
}

void setOwnColors(CellGrid& grid, const Design& design) {
    grid.setBackColorSel(design.BackColorSel);
    grid.setForeColorSel(design.ForeColorSel);
    grid.setGridColor(design.GridColor);
    grid.setFocusRectColor(design.FocusRectColor);
}

QString rowText(const QStringList& cells) {
    // A copy is changed, so the caller's list stays as it is. Each tab becomes one blank and n
    // cells give n - 1 tabs: the three cells "12", "Ana<tab>Lima" and "Cook" give "12<tab>Ana
    // Lima<tab>Cook".
    QStringList shown = cells;
    for (QString& cell : shown)
        cell.replace('\t', ' ');
    return shown.join('\t');
}

} // namespace employee_grid
