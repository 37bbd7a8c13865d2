/*
 * Sets cell attributes through CellGrid's public methods and reads them back, looking into the
 * model where sharing or storage matters. A cell holds a FormatIndex into the grid-wide Formats
 * table, so changing a look moves the cell to another entry and shifts the reference counts. The
 * fixture supplies a four by four grid with an image list; the last test builds a much longer grid
 * of its own.
 */
#include "grid/CellGrid.h"
#include "grid/CellGrid_testing.h"
#include "grid/grid_error.h"
#include "grid/grid_image_list.h"
#include "tests/grid/grid_builders.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Red sits in the lowest byte, so this is the same value as the "255" given to FormatCells below.
constexpr int32_t kRed = 0x0000FF;

// Columns: 0 and 1 text, 2 number, 3 progress bar; four rows.
struct CellLooksFixture : ::testing::Test {
    CellLooksFixture() {
        // Cells are separated by tabs and both %1 marks take the row number, so row 2 reads "a2",
        // "b", "2", "0".
        grid_builders::addColumnsAndRows(
            grid,
            {{"A"},
             {"B"},
             {"C", 500, GridAlignment::kLeftCenter, ColTypeNumber},
             {"Progresso", 500, GridAlignment::kLeftCenter, ColTypeProgressBar}},
            grid_builders::rowTexts(4, [](int r) { return QStringLiteral("a%1\tb\t%1\t0").arg(r); }));
        grid.setRedraw(true);
        auto images = std::make_shared<SimpleImageList>(QSize(16, 16));
        QImage blank(16, 16, QImage::Format_ARGB32);
        blank.fill(Qt::green);
        // Images are numbered from 1 in the order added: "ok" is 1 and "erro" is 2. A cell without
        // an image reads 0.
        images->Add(blank, "ok");
        images->Add(blank, "erro");
        grid.setImageList(images);
    }
    const GridModel& model() const { return grid_testing::model(grid); }
    CellGrid grid;
};

TEST_F(CellLooksFixture, ARedCellTurnedBackLeavesItsEntryForTheNextRedCell) {
    grid.setCellBackColor(0, 0, kRed);
    // The index is kept now because the cell points to another entry once its colour is set back.
    const int16_t red = model().cell(0, 0).FormatIndex;
    grid.setCellBackColor(0, 0, grid.BackColor());
    EXPECT_EQ(model().Formats()[red].RefCount, 0);
    const int size = model().Formats().size();
    // A cell in another row and column picks up the freed entry, since the whole grid shares one
    // table.
    grid.setCellBackColor(2, 1, kRed);
    EXPECT_EQ(model().cell(2, 1).FormatIndex, red);
    EXPECT_EQ(model().Formats().size(), size);
    EXPECT_EQ(grid.CellBackColor(2, 1), kRed);
    EXPECT_EQ(grid.CellBackColor(2, 0), grid.BackColor());
}

TEST_F(CellLooksFixture, EachLookAttributeReadsBack) {
    grid.setCellForeColor(1, 1, 0x00FF00);
    grid.setCellFontName(1, 1, "Courier New");
    grid.setCellHandPointer(1, 1, true);
    grid.setCellImage(1, 1, "erro");
    EXPECT_EQ(grid.CellForeColor(1, 1), 0x00FF00);
    EXPECT_EQ(grid.CellFontName(1, 1), "Courier New");
    EXPECT_TRUE(grid.CellHandPointer(1, 1));
    EXPECT_EQ(grid.CellImage(1, 1), QVariant(2));
    // An unknown key clears the image to 0 rather than keeping the earlier 2.
    grid.setCellImage(1, 1, "desconhecida");
    EXPECT_EQ(grid.CellImage(1, 1), QVariant(0));
    grid.setCellImage(1, 1, 1);
    EXPECT_EQ(grid.CellImage(1, 1), QVariant(1));
    EXPECT_EQ(grid.CellForeColor(1, 0), grid.ForeColor()); // the neighbour keeps the grid's look
}

TEST_F(CellLooksFixture, FontFlagsAndWordWrapAreSeparateBits) {
    grid.setCellWordWrap(0, 1, true);
    EXPECT_TRUE(grid.CellWordWrap(0, 1));
    // Word wrap must not be read as a font flag.
    EXPECT_FALSE(grid.CellFontItalic(0, 1));
    grid.setCellFontBold(0, 1, true);
    grid.setCellFontUnderline(0, 1, true);
    EXPECT_TRUE(grid.CellFontBold(0, 1));
    EXPECT_TRUE(grid.CellFontUnderline(0, 1));
    // Clearing bold has to leave the other bits alone, word wrap among them.
    grid.setCellFontBold(0, 1, false);
    EXPECT_FALSE(grid.CellFontBold(0, 1));
    EXPECT_TRUE(grid.CellWordWrap(0, 1));
}

TEST_F(CellLooksFixture, ProgressIsLimitedAndOnlyInProgressColumns) {
    // Values are clamped to 0 to 100: 150 is stored as 100 and -3 as 0.
    for (auto [given, stored] : {std::pair{150, 100}, {-3, 0}, {50, 50}}) {
        grid.setCellProgressValue(0, 3, given);
        EXPECT_EQ(grid.CellProgressValue(0, 3), stored) << given;
    }
    // Column 1 holds text, so the value is dropped without an error and the cell's Flags stay 0.
    grid.setCellProgressValue(0, 1, 40);
    EXPECT_EQ(grid.CellProgressValue(0, 1), 0);
    EXPECT_EQ(model().cell(0, 1).Flags, 0);
}

TEST_F(CellLooksFixture, UncheckedGetsRefuseCellsOutsideTheGrid) {
    // Rows and columns run from 0 to 3, so row 4 is the first one outside.
    EXPECT_THROW(grid.CellBackColor(4, 0), GridError);
    EXPECT_THROW(grid.CellAlignment(0, -1), GridError);
    EXPECT_THROW(grid.CellProgressValue(-1, 3), GridError);
    grid.setCellAlignment(0, 0, 6);
    EXPECT_EQ(grid.CellAlignment(0, 0), 6);
    // 40000 does not fit a signed 16-bit integer. The call throws and the stored 6 stays.
    EXPECT_THROW(grid.setCellAlignment(0, 0, 40000), GridError);
    EXPECT_EQ(grid.CellAlignment(0, 0), 6);
}

TEST_F(CellLooksFixture, FormatCellsSetsOneAttributeOverABlock) {
    // The arguments are first and last row, first and last column, attribute code and value as
    // text. A last row or column of -1 means up to the end. Code 1 sets the back colour.
    grid.FormatCells(0, -1, 2, 2, 1, "255");
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(grid.CellBackColor(r, 2), kRed) << r;
        EXPECT_NE(grid.CellBackColor(r, 1), kRed) << r;
    }
    // This is a copy, so the comparison runs against the indexes as they were before the call.
    const std::vector<GridRow> before = model().RowRecords();
    grid.FormatCells(0, -1, 0, -1, 3, "1"); // 3 is no attribute code
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(model().RowRecords()[r].Cells[c].FormatIndex, before[r].Cells[c].FormatIndex);

    // Code 32 is bold, here for rows 1 to 2 and columns 0 to 1.
    grid.FormatCells(1, 2, 0, 1, 32, "1");
    EXPECT_TRUE(grid.CellFontBold(1, 0));
    EXPECT_TRUE(grid.CellFontBold(2, 1));
    EXPECT_FALSE(grid.CellFontBold(0, 0));
    grid.FormatCells(0, -1, 0, 0, 16, "   "); // a blank font name is no font name
    // Cell (0, 1) lies outside the block and so shows the font name that an untouched cell has.
    EXPECT_EQ(grid.CellFontName(0, 0), grid.CellFontName(0, 1));

    grid.setCellImage(3, 0, 2);
    grid.FormatCells(); // without arguments: every image goes
    EXPECT_EQ(grid.CellImage(3, 0), QVariant(0));

    grid.FormatCellsAlignment(0, 0, 0, -1, 6);
    EXPECT_EQ(grid.CellAlignment(0, 3), 6);
    EXPECT_EQ(grid.CellAlignment(1, 3), 4);
}

TEST_F(CellLooksFixture, TagsAndPicturesWaitForTheNextRepaint) {
    // Setting up the fixture may have drawn already, so the counters start again here.
    grid_testing::resetDrawCalls(grid);
    auto picture = std::make_shared<QImage>(4, 4, QImage::Format_RGB32);
    grid.CellPicture(picture, 1, 1);
    // The very same image object comes back, not a copy of it.
    EXPECT_EQ(grid.CellPictureGet(1, 1), picture);
    EXPECT_EQ(grid.CellPictureGet(1, 0), nullptr);
    EXPECT_EQ(grid_testing::drawCalls(grid).DrawGrid, 0);
}

TEST_F(CellLooksFixture, ExpandRowImageKeepsItsValueOnAnUnknownKey) {
    grid.setExpandRowImage("ok");
    EXPECT_EQ(grid.ExpandRowImage(), QVariant(int16_t(1)));
    // Unlike setCellImage, an unknown key here leaves the earlier value in place.
    grid.setExpandRowImage("nenhuma");
    EXPECT_EQ(grid.ExpandRowImage(), QVariant(int16_t(1)));
    grid.setExpandRowImage(2);
    EXPECT_EQ(grid.ExpandRowImage(), QVariant(int16_t(2)));
}

TEST(CellLooks, ThousandsOfLooksStayDistinct) {
    CellGrid grid;
    grid.AddColumn("A");
    for (int r = 0; r < 3000; ++r)
        grid.AddItem("x");
    for (int r = 0; r < 3000; ++r)
        grid.setCellBackColor(r, 0, r);
    for (int r = 0; r < 3000; r += 97)
        EXPECT_EQ(grid.CellBackColor(r, 0), r);
    // The table grows from 1 in steps of ten, so sizes run 3001, 3011. The bound leaves room for
    // 3000 colours and a few looks of the grid's own.
    EXPECT_LE(grid_testing::model(grid).Formats().size(), 3011);
}

} // namespace
