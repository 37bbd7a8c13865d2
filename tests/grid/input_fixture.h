#pragma once

#include "grid/CellGrid.h"
#include "grid/property_bag.h"
#include "tests/grid/grid_builders.h"
#include "tests/support/ui_test.h"

#include <QTest>
#include <memory>
#include <set>

// A shown grid with painting on: a text column "Nome", a number column "Valor", a Boolean column "Ok" and a
// button column "Ação"; rows "Nome 0" … with the value r × 1.5.
class GridInputTest : public UiTest {
protected:
    static constexpr int32_t kName = 0;
    static constexpr int32_t kValue = 1;
    static constexpr int32_t kCheck = 2;
    static constexpr int32_t kButton = 3;

    void makeGrid(int rows, int32_t multiSelect = MultiSelectSingle, const QStringList& names = {}) {
        grid = std::make_unique<CellGrid>();
        grid->UserControl_ReadProperties(PropertyBag()); // a grid of a running host, with its defaults
        grid->resize(420, 240);
        grid->setMultiSelect(multiSelect);
        grid->Refresh();
        const QStringList texts = grid_builders::rowTexts(rows, [&](int r) {
            const QString name = r < names.size() ? names[r] : QStringLiteral("Nome %1").arg(r);
            return QStringLiteral("%1\t%2\tFalse\t").arg(name, QLocale(QLocale::Portuguese).toString(r * 1.5));
        });
        grid_builders::addColumnsAndRows(*grid,
                                         {{"Nome", 1500},
                                          {"Valor", 1200, GridAlignment::kRightCenter, ColTypeNumber},
                                          {"Ok", 600, GridAlignment::kCenterCenter, ColTypeBoolean},
                                          {"Ação", 900, GridAlignment::kLeftCenter, ColTypeButton}},
                                         texts);
        grid->show();
        grid->setRedraw(true);
        grid->Refresh();
        if (rows > 0) grid->RowColSet(0, 0);
    }

    void key(Qt::Key qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(grid.get(), qtKey, modifiers);
    }

    std::set<int32_t> selectedRows() const { return grid_builders::selectedRows(*grid); }

    std::unique_ptr<CellGrid> grid;
};
