/*
 * Checks that a cell's text, value, check and tag agree with one another and with the model. The
 * fixture builds three columns and two rows, the second with an empty Boolean cell, and turns
 * redraw on. The tests write through one member and read back through another, or look into the
 * model for column totals and row flags. The last test uses a grid without rows, where reads give
 * empty answers and a write adds no row.
 */
#include "grid/CellGrid.h"
#include "grid/CellGrid_testing.h"
#include "grid/grid_error.h"
#include "tests/grid/grid_builders.h"
#include "tests/support/ui_test.h"

#include <gtest/gtest.h>

namespace {

// Columns: 0 text, 1 number, 2 Boolean.
struct CellsFixture : UiTest {
    void SetUp() override {
        UiTest::SetUp();
        grid_builders::addColumnsAndRows(grid,
                                         {{"Nome"},
                                          {"Horas", 500, GridAlignment::kRightCenter, ColTypeNumber},
                                          {"Ativo", 500, GridAlignment::kLeftCenter, ColTypeBoolean}},
                                         {"Ana\t10\t1", "Bia\t5\t"});
        grid.setRedraw(true);
    }
    CellGrid grid;
};

TEST_F(CellsFixture, TextChangesMoveTheColumnTotal) {
    // The total moves by the difference: 10 + 5 = 15 becomes 12 + 5 = 17.
    grid.setCellText(0, 1, "12");
    EXPECT_EQ(grid_testing::model(grid).Total(1), 17);
    grid.setCellText(0, 2, "0");
    EXPECT_FALSE(grid.CellChecked(0, 2));
    EXPECT_TRUE(grid.CellChanged(0, 2));
    EXPECT_TRUE(grid.CellsChanged());
    EXPECT_TRUE(grid_testing::model(grid).row(0).Flags & GridFlag::kRowChanged);
}

TEST_F(CellsFixture, ValueReadsNumbersAndBooleans) {
    EXPECT_EQ(grid.CellValue(0, 1), QVariant(10.0));
    EXPECT_EQ(grid.CellValue(1, 2), QVariant(false)); // empty Boolean cell
    EXPECT_EQ(grid.CellValue(0, 2), QVariant(true));
    // Text that is no Boolean gives an invalid QVariant, unlike the empty cell above, which reads
    // as false.
    grid.setCellText(1, 2, "talvez");
    EXPECT_FALSE(grid.CellValue(1, 2).isValid());
}

TEST_F(CellsFixture, ValueWritesTheNumberAsTheProgramShowsIt) {
    grid.setCellValue(1, 1, 1234.5);
    EXPECT_EQ(grid.CellText(1, 1), "1234,5");
    // Row 0's 10 plus 1234.5: the total works on the number, while the text carries a decimal
    // comma.
    EXPECT_EQ(grid_testing::model(grid).Total(1), 1244.5);
    grid.setCellValue(1, 1, "12 kg");
    EXPECT_EQ(grid.CellText(1, 1), "12");
    grid.setCellValue(1, 2, true);
    EXPECT_TRUE(grid.CellChecked(1, 2));
    EXPECT_EQ(grid.CellText(1, 2), "-1");
}

TEST_F(CellsFixture, CheckingABooleanCellWritesItsText) {
    // The same words as a check box clicked or toggled by Space, and read back as the same check.
    struct Case {
        bool checked;
        const char* text;
        double total; // with row 0's "1"
    };
    // "True" counts as -1, so with row 0's "1" the total is 0; "False" adds nothing and leaves 1.
    for (const Case& c : {Case{true, "True", 1 + -1}, Case{false, "False", 1}, Case{true, "True", 1 + -1}}) {
        grid.setCellChecked(1, 2, c.checked);
        EXPECT_EQ(grid.CellText(1, 2), c.text);
        EXPECT_EQ(grid.CellValue(1, 2), QVariant(c.checked));
        EXPECT_EQ(grid_testing::model(grid).Total(2), c.total);
        grid.setCellText(1, 2, c.text);
        EXPECT_EQ(grid.CellChecked(1, 2), c.checked) << c.text;
    }
    grid.setCellChecked(0, 0, true); // a text column keeps its text
    EXPECT_TRUE(grid.CellChecked(0, 0));
    EXPECT_EQ(grid.CellText(0, 0), "Ana");
}

TEST_F(CellsFixture, TagsAreKeptWithoutRepainting) {
    grid_testing::resetDrawCalls(grid);
    grid.setCellTag(1, 0, "chave");
    EXPECT_EQ(grid.CellTag(1, 0), "chave");
    EXPECT_EQ(grid_testing::drawCalls(grid).DrawGrid, 0);
}

TEST_F(CellsFixture, CheckedMembersUseTheCurrentCellAndTheLastRow) {
    grid.RowColSet(0, 1);
    EXPECT_EQ(grid.CellText(), "10");
    // A row past the end reads the last row, but a column past the end reads as empty text and
    // swallows writes. CellChanged is stricter and throws for either.
    EXPECT_EQ(grid.CellText(99, 0), "Bia");
    EXPECT_EQ(grid.CellText(0, 3), "");
    grid.setCellText(0, 3, "ignored");
    EXPECT_THROW(grid.CellChanged(0, 3), GridError);
    EXPECT_THROW(grid.CellChanged(2, 0), GridError);
}

TEST_F(CellsFixture, CellsFollowTheirColumnIndexWhenColumnsAreReordered) {
    // Column 2 is now shown first, yet the calls below still name columns by index, so 0 remains
    // the name column.
    grid_builders::showColumnsInOrder(grid, {2, 0, 1});
    grid.setCellText(1, 0, "Carla");
    EXPECT_EQ(grid.CellText(1, 0), "Carla");
    EXPECT_EQ(grid.CellText(1, 1), "5");
}

TEST(Cells, EmptyGridAnswersEmptyValues) {
    CellGrid grid;
    grid.AddColumn("A");
    EXPECT_EQ(grid.CellText(), "");
    EXPECT_FALSE(grid.CellValue().isValid());
    EXPECT_FALSE(grid.CellChecked());
    grid.setCellText(-1, -1, "nada");
    EXPECT_EQ(grid.Rows(), 0);
    EXPECT_EQ(grid.Row(), -1);
}

} // namespace
