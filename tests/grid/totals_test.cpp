/*
 * Checks the column totals reported by the grid's model against a sum worked out afresh from the
 * cell texts. One test makes thousands of random changes and compares all three columns after each
 * step; the other follows a few decimal fractions down to an empty grid. Both compare exactly, so
 * a rounding remainder counts as a failure.
 */
#include "grid/CellGrid.h"
#include "grid/CellGrid_testing.h"
#include "grid/cell_number.h"
#include "grid/exact_sum.h"

#include <gtest/gtest.h>
#include <random>

namespace {

const char* const kTexts[] = {"0,1",        "0.2",  "12 kg", "1.234,5",           "abc", "",     "-3",
                              "Verdadeiro", "&H10", "1e5",   "99999999999999999", "0,3", "-0,1", "7,25",
                              "R$ 5"};

double sumOfColumn(const CellGrid& grid, int32_t col) {
    ExactSum sum;
    for (int32_t r = 0; r < grid.Rows(); ++r)
        sum.add(grid.rVal(grid_testing::model(grid).cell(r, col).Text));
    return sum.value();
}

QString randomText(std::mt19937& random) {
    // One text in four is a generated number; the others come from the list, which mixes number
    // formats with texts that are no plain number.
    if (std::uniform_int_distribution<int>(0, 3)(random) == 0)
        return grid::numberText(std::uniform_real_distribution<double>(-1e6, 1e6)(random));
    return QString::fromUtf8(kTexts[std::uniform_int_distribution<size_t>(0, std::size(kTexts) - 1)(random)]);
}

// Whatever happens to the cells, each column total is the sum of rVal over the column's texts.
TEST(ColumnTotals, EqualTheSumOfTheCellsAfterRandomChanges) {
    // A fixed seed lets the same build reach a failing step again.
    std::mt19937 random(11);
    CellGrid grid;
    grid.AddColumn("Texto");
    grid.AddColumn("Número", 500, 4, ColTypeNumber);
    grid.AddColumn("Sim", 500, 4, ColTypeBoolean);
    for (int step = 0; step < 3000; ++step) {
        const int32_t rows = grid.Rows();
        const int32_t col = std::uniform_int_distribution<int32_t>(0, 2)(random);
        const int32_t row = rows > 0 ? std::uniform_int_distribution<int32_t>(0, rows - 1)(random) : 0;
        switch (std::uniform_int_distribution<int>(0, 9)(random)) {
        case 0:
        case 1:
        case 2:
            grid.AddRow(randomText(random) + '\t' + randomText(random) + '\t' + randomText(random),
                        std::uniform_int_distribution<int32_t>(-1, rows)(random));
            break;
        case 3:
            if (rows > 0) grid.RemoveRow(row);
            break;
        case 4:
        case 5:
            // On an empty grid row is 0, so the setters also get a row that does not exist, and
            // the totals must still agree.
            grid.setCellText(row, col, randomText(random));
            break;
        case 6:
            grid.setCellValue(row, col, randomText(random));
            break;
        case 7:
            grid.setCellValue(row, col, std::uniform_real_distribution<double>(-100, 100)(random));
            break;
        case 8:
            grid.setCellChecked(row, col, step % 2 == 0);
            break;
        case 9:
            // Only steps 0, 500, 1000 and so on can clear; otherwise the grid would seldom grow.
            if (step % 500 == 0) grid.Clear();
            break;
        }
        for (int32_t c = 0; c < 3; ++c)
            ASSERT_EQ(grid_testing::model(grid).Total(c), sumOfColumn(grid, c)) << "step " << step;
    }
}

// In plain doubles 0.1 + 0.2 gives 0.30000000000000004, and such a remainder could outlive the
// rows.
TEST(ColumnTotals, AddingAndRemovingTenthsLeavesZero) {
    CellGrid grid;
    grid.AddColumn("Valor", 500, 4, ColTypeNumber);
    grid.AddItem("0,1");
    grid.AddItem("0,2");
    grid.setCellText(1, 0, "0,3");
    grid.RemoveRow(0);
    grid.RemoveRow(0);
    EXPECT_EQ(grid_testing::model(grid).Total(0), 0.0);
}

} // namespace
