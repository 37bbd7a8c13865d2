#pragma once

#include "grid/CellGrid.h"
#include "grid/property_bag.h"

#include <memory>

// A grid as the running program has it: created, then loaded from its (here empty) stored property set,
// which computes its layout metrics and so gives new rows their height.
inline std::unique_ptr<CellGrid> runningGrid() {
    auto grid = std::make_unique<CellGrid>();
    grid->UserControl_ReadProperties(PropertyBag());
    return grid;
}
