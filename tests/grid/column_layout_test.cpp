/*
 * Exercises column widths and order: saving them to the settings store, sizing columns to their
 * text and stretching them to the grid's width. Widths are in twips, 15 to a pixel, and a column
 * added with width n is stored as n + 1, hence expected values such as 301 and 901. Save and load
 * tests write with one grid and read into a fresh one under the same name, so the store is what
 * links the two. Draw counters are reset just before the call being measured.
 */
#include "grid/CellGrid.h"
#include "grid/CellGrid_testing.h"
#include "grid/grid_error.h"
#include "grid/grid_font.h"
#include "grid/grid_image_list.h"
#include "platform/program_info.h"
#include "platform/settings_store.h"
#include "tests/grid/grid_builders.h"
#include "tests/support/ui_test.h"

#include <QSignalSpy>

namespace {

class ColumnSettingsTest : public UiTest {
protected:
    // Columns "C0", "C1", ... 300, 400, ... twips wide, no rows.
    std::unique_ptr<CellGrid> gridWithColumns(int count) {
        std::vector<grid_builders::GridColumnSpec> columns;
        for (int c = 0; c < count; ++c)
            columns.push_back({QStringLiteral("C%1").arg(c), 300.0f + 100 * c});
        return grid_builders::gridOf(columns, {});
    }
    static QString app() { return program_info::applicationTitle(); }
};

// Uses a changed order and a changed width, because a fresh grid would show the defaults even if
// loading did nothing.
TEST_F(ColumnSettingsTest, OrderAndWidthsComeBack) {
    auto saved = gridWithColumns(3);
    grid_builders::showColumnsInOrder(*saved, {2, 0, 1});
    saved->setColWidth(1, 1234.5f);
    saved->ColOrderSave("lista");
    saved->ColWidthsSave("lista");
    EXPECT_EQ(GetSetting(app(), "lista", "W1"), "1234.5"); // a plain number, whatever the locale

    auto loaded = gridWithColumns(3);
    QSignalSpy changed(loaded.get(), &CellGrid::ColumnOrderChanged);
    loaded->ColOrderLoad("lista");
    loaded->ColWidthsLoad("lista");
    EXPECT_EQ(grid_testing::model(*loaded).ColOrder(), (std::vector<int32_t>{2, 0, 1}));
    EXPECT_FLOAT_EQ(loaded->ColWidth(1), 1234.5f);
    // The pixel width follows the loaded twips: 1234.5 / 15 = 82.3, kept as the whole number 82.
    EXPECT_EQ(grid_testing::model(*loaded).Columns()[1].WidthPx, 82);
    // The spy covers both loads, so the order load emits once and the width load adds no signal of
    // its own.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0], (QVariantList{0, 0}));
}

TEST_F(ColumnSettingsTest, AnOrderForAnotherColumnSetIsIgnored) {
    auto saved = gridWithColumns(3);
    saved->ColOrderSave("lista");
    saved->ColWidthsSave("lista");
    // The saved order has three entries, so both a smaller and a larger grid must refuse it whole,
    // keep their own order and emit nothing.
    for (int count : {2, 4}) {
        auto other = gridWithColumns(count);
        const std::vector<int32_t> before = grid_testing::model(*other).ColOrder();
        QSignalSpy changed(other.get(), &CellGrid::ColumnOrderChanged);
        other->ColOrderLoad("lista");
        EXPECT_EQ(grid_testing::model(*other).ColOrder(), before) << count;
        EXPECT_EQ(changed.count(), 0);
        other->ColWidthsLoad("lista"); // widths go by column index: the ones saved are taken
        EXPECT_FLOAT_EQ(other->ColWidth(1), 401);
    }
    auto wider = gridWithColumns(4);
    // Three widths were saved, so there is none for index 3. The value 999 differs from the 601
    // the column was created with, which shows that loading neither overwrites nor resets it.
    wider->setColWidth(3, 999);
    wider->ColWidthsLoad("lista");
    EXPECT_FLOAT_EQ(wider->ColWidth(3), 999); // no saved width: the column keeps its own
}

TEST_F(ColumnSettingsTest, DamagedValuesChangeNothing) {
    auto saved = gridWithColumns(3);
    saved->ColOrderSave("lista");
    saved->ColWidthsSave("lista");
    for (const char* damage : {"1", "7", "abc", "-1"}) {
        // Damages one entry of the saved order 0, 1, 2. With "1" it reads 0, 1, 1, which names a
        // column twice and loses another. One bad entry rejects the whole order, so the grid keeps
        // the one it was created with.
        SaveSetting(app(), "lista", "2", damage); // a column twice, out of range, no number
        auto loaded = gridWithColumns(3);
        loaded->ColOrderLoad("lista");
        EXPECT_EQ(grid_testing::model(*loaded).ColOrder(), (std::vector<int32_t>{0, 1, 2})) << damage;
    }
    // Widths are judged one by one, unlike the order: the unreadable W0 leaves column 0 at 301,
    // while W2 is still taken.
    SaveSetting(app(), "lista", "W0", "largura");
    SaveSetting(app(), "lista", "W2", "1.234,5"); // written in locale text by an older copy
    auto loaded = gridWithColumns(3);
    loaded->ColWidthsLoad("lista");
    EXPECT_FLOAT_EQ(loaded->ColWidth(0), 301);
    EXPECT_FLOAT_EQ(loaded->ColWidth(2), 1234.5f);
}

TEST_F(ColumnSettingsTest, AGridNameWithSlashesStaysOneSection) {
    auto grid = gridWithColumns(2);
    grid->ColWidthsSave("janela/lista\\um");
    // If the slash split the name into nested sections, the width would turn up under "janela".
    // The empty answer shows that it doesn't.
    EXPECT_EQ(GetSetting(app(), "janela", "lista\\um/W0"), "");
    auto loaded = gridWithColumns(2);
    // Moves the width away from its default of 301, so that finding 301 afterwards proves it came
    // from the store.
    loaded->setColWidth(0, 10);
    loaded->ColWidthsLoad("janela/lista\\um");
    EXPECT_FLOAT_EQ(loaded->ColWidth(0), 301);
}

TEST_F(ColumnSettingsTest, WithoutColumnsTheyFail) {
    CellGrid grid;
    EXPECT_THROW(grid.ColOrderSave("x"), GridError);
    EXPECT_THROW(grid.ColOrderLoad("x"), GridError);
    EXPECT_THROW(grid.ColWidthsSave("x"), GridError);
    EXPECT_THROW(grid.ColWidthsLoad("x"), GridError);
    EXPECT_THROW(grid.ColOrderRestore(), GridError);
}

TEST_F(ColumnSettingsTest, RestoreGoesBackToTheOrderOfCreation) {
    auto grid = gridWithColumns(3);
    grid_builders::showColumnsInOrder(*grid, {1, 2, 0});
    // Created after the reordering above, so the single signal counted is the one from
    // ColOrderRestore.
    QSignalSpy changed(grid.get(), &CellGrid::ColumnOrderChanged);
    grid->ColOrderRestore();
    EXPECT_EQ(grid_testing::model(*grid).ColOrder(), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(changed.count(), 1);
}

TEST(ColumnMembers, ReadAndWriteTheColumnRecord) {
    CellGrid grid;
    grid.AddColumn("Nome");
    grid.AddColumn("Horas", 500, 6, ColTypeNumber, "0,00");
    grid.setColHeading(0, "Funcionário");
    grid.setColTag(0, "nome");
    grid.setColInputFilter(1, "0123456789");
    grid.setColImageAlignment(1, 5);
    grid.setColAlignment(1, 5);
    grid.setColFormat(1, "dd/mmm");
    grid.setColType(1, ColTypeDate);
    grid.setColWordWrap(0, true);
    EXPECT_EQ(grid.ColHeading(0), "Funcionário");
    EXPECT_EQ(grid.ColTag(0), "nome");
    EXPECT_EQ(grid.ColInputFilter(1), "0123456789");
    EXPECT_EQ(grid.ColImageAlignment(1), 5);
    EXPECT_EQ(grid.ColAlignment(1), 5);
    EXPECT_EQ(grid.ColFormat(1), "dd/mmm");
    EXPECT_EQ(grid.ColType(1), ColTypeDate);
    EXPECT_TRUE(grid.ColWordWrap(0));
    // A refused type throws before anything is stored, so the date type set earlier remains.
    EXPECT_THROW(grid.setColType(1, 70000), GridError);
    EXPECT_EQ(grid.ColType(1), ColTypeDate);
    EXPECT_THROW(grid.ColHeading(2), GridError);
    EXPECT_THROW(grid.setColVisible(-1, false), GridError);
    // ColLocked answers true for index -1, where ColHeading and setColVisible throw on a bad
    // index.
    EXPECT_TRUE(grid.ColLocked(-1));
    EXPECT_FALSE(grid.ColLocked(0));
    grid_testing::resetDrawCalls(grid);
    grid.setColWidth(5, 100); // nothing to store, but the grid repaints
    EXPECT_EQ(grid_testing::drawCalls(grid).DrawGrid, 1);
}

} // namespace

namespace {

// Measures with the grid's own font, so the expected widths hold whatever font the machine
// supplies.
double textWidth(const CellGrid& grid, const QString& text, bool bold = false) {
    QFont font = grid.Font()->toQFont();
    font.setBold(bold);
    return QFontMetricsF(font).horizontalAdvance(text);
}

// Turns a text width in pixels into the expected column width: 15 pixels of room are added, then
// the sum is converted at 15 twips to a pixel. A text of 40 pixels gives (40 + 15) * 15 = 825
// twips.
float autoWidth(double pixels) {
    return static_cast<float>((pixels + 15) * 15);
}

// Dates are measured as displayed, so "05/03/2024" counts as "05/mar", while "1 - seg", which is
// no date, counts as typed. A Boolean column gets a fixed 480 whatever its text, and a progress
// bar column keeps its 700 + 1. The third row has just a name, so its other cells are missing.
TEST(ColWidthAutoSize, SizesEachColumnToItsWidestText) {
    CellGrid grid;
    grid.AddColumn("Nome");
    grid.AddColumn("Dia", 500, 5, ColTypeDate, "dd/mmm");
    grid.AddColumn("Sim", 500, 4, ColTypeBoolean);
    grid.AddColumn("Progresso", 700, 4, ColTypeProgressBar);
    grid.AddItem("Ana\t05/03/2024\t1\t50");
    grid.AddItem("Bernardo Silva\t1 - seg\t0\t10");
    grid.AddItem("Bia");
    grid.setRowVisible(1, false); // hidden rows count too
    grid.ColWidthAutoSize();
    EXPECT_FLOAT_EQ(grid.ColWidth(0), autoWidth(textWidth(grid, "Bernardo Silva")));
    const double day = std::max(textWidth(grid, "05/mar"), textWidth(grid, "1 - seg"));
    EXPECT_FLOAT_EQ(grid.ColWidth(1), autoWidth(day));
    EXPECT_FLOAT_EQ(grid.ColWidth(2), 480);
    EXPECT_FLOAT_EQ(grid.ColWidth(3), 701);
}

TEST(ColWidthAutoSize, CountsBoldTextImagesAndTheTotalsLine) {
    CellGrid grid;
    grid.AddColumn("Nome");
    grid.AddColumn("Horas", 500, 6, ColTypeNumber);
    grid.AddItem("WWWW\t12");
    grid.AddItem("WWWW\t30");
    // Both rows hold the same text, so the bold one must decide the width.
    grid.setCellFontBold(1, 0, true);
    grid.ColWidthAutoSize(0);
    EXPECT_FLOAT_EQ(grid.ColWidth(0), autoWidth(textWidth(grid, "WWWW", true)));

    auto images = std::make_shared<SimpleImageList>(QSize(20, 20));
    images->Add(QImage(20, 20, QImage::Format_RGB32), "x");
    grid.setImageList(images);
    grid.setRowImage(0, 1);
    grid.ColWidthAutoSize(0);
    // Row 0's plain text plus its 20 pixel image is now wider than row 1's bold text without an
    // image. The image counts for the row that has it, not for the whole column.
    EXPECT_FLOAT_EQ(grid.ColWidth(0), autoWidth(textWidth(grid, "WWWW") + 20));

    grid.setTotalsLineShow(true);
    grid.setTotalsLineCaption(1, "Total de horas: ");
    grid.ColWidthAutoSize(1);
    // The caption and the sum are measured as one text, 12 + 30 = 42, and outgrow the cells above.
    EXPECT_FLOAT_EQ(grid.ColWidth(1), autoWidth(textWidth(grid, "Total de horas: 42")));
}

TEST(ColWidthAutoSize, LeavesWidthsAloneWhenThereIsNothingToMeasure) {
    CellGrid grid;
    // -1 throws while the grid has no columns; once there is one, the same call is accepted and,
    // without rows, changes nothing.
    EXPECT_THROW(grid.ColWidthAutoSize(-1), GridError);
    grid.AddColumn("Nome", 900);
    grid.ColWidthAutoSize(-1); // no rows
    EXPECT_FLOAT_EQ(grid.ColWidth(0), 901);
    grid.AddItem("a");
    grid_testing::resetDrawCalls(grid);
    // Column 5 doesn't exist: no width changes and nothing is thrown, but the scroll bars are
    // still set once.
    grid.ColWidthAutoSize(5);
    EXPECT_FLOAT_EQ(grid.ColWidth(0), 901);
    EXPECT_EQ(grid_testing::drawCalls(grid).SetScrollBars, 1);
}

} // namespace

namespace {

// Three columns of 1000, 2000 and 1000 twips (stored one more) in a grid 400 pixels wide.
std::unique_ptr<CellGrid> gridToFit() {
    auto grid = std::make_unique<CellGrid>();
    grid->resize(400, 300);
    grid_builders::addColumnsAndRows(*grid, {{"A", 999}, {"B", 1999}, {"C", 999}}, {"a\tb\tc"});
    return grid;
}

float visibleSum(const CellGrid& grid) {
    float sum = 0;
    for (int32_t c = 0; c < grid.Cols(); ++c)
        if (grid.ColVisible(c)) sum += grid.ColWidth(c);
    return sum;
}

TEST(ColForceFit, VisibleColumnsFillTheVisibleWidth) {
    auto grid = gridToFit();
    grid->ColForceFit();
    EXPECT_NEAR(visibleSum(*grid), grid->VisibleWidth(), 0.01);
    // The 1000 : 2000 : 1000 proportions survive because all widths are multiplied by the same
    // factor.
    EXPECT_FLOAT_EQ(grid->ColWidth(1), 2 * grid->ColWidth(0)); // proportions kept
}

// With B hidden, the factor is the visible width divided by 1000 + 1000. B is multiplied by it
// too, so it stays twice as wide as A and fits the others when shown again.
TEST(ColForceFit, HiddenColumnsScaleButTakeNoShare) {
    auto grid = gridToFit();
    grid->setColVisible(1, false);
    grid->ColForceFit();
    EXPECT_NEAR(grid->ColWidth(0) + grid->ColWidth(2), grid->VisibleWidth(), 0.01);
    EXPECT_FLOAT_EQ(grid->ColWidth(1), 2 * grid->ColWidth(0));
}

TEST(ColForceFit, LeavesRoomForRowNumbers) {
    auto grid = gridToFit();
    const int32_t without = grid->VisibleWidth();
    grid->setShowRowNumbers(true);
    grid->ColForceFit();
    EXPECT_EQ(grid_testing::layoutMetrics(*grid).RowNumberWidth, 19);
    // VisibleWidth is in twips and the row number strip in pixels, so 19 pixels take away 19 * 15
    // = 285.
    EXPECT_EQ(grid->VisibleWidth(), without - 19 * 15);
    EXPECT_NEAR(visibleSum(*grid), grid->VisibleWidth(), 0.01);
}

TEST(ColForceFit, PaintsOnlyWhenRedrawIsOn) {
    auto grid = gridToFit();
    grid_testing::resetDrawCalls(*grid);
    grid->ColForceFit();
    // Redraw is still off here, so the fit leaves a pending repaint in place of painting.
    EXPECT_EQ(grid_testing::drawCalls(*grid).Paints, 0);
    EXPECT_TRUE(grid_testing::viewState(*grid).RepaintPending);
    grid->setRedraw(true);
    // Reset again after redraw is switched on, so that a paint caused by the switch isn't counted
    // as part of the fit.
    grid_testing::resetDrawCalls(*grid);
    grid->ColForceFit();
    EXPECT_EQ(grid_testing::drawCalls(*grid).Refresh, 1);
    EXPECT_EQ(grid_testing::drawCalls(*grid).Paints, 1);
}

TEST(ColForceFit, NothingToFit) {
    CellGrid empty;
    empty.ColForceFit();
    EXPECT_EQ(empty.Cols(), 0);
    EXPECT_FALSE(grid_testing::viewState(empty).RepaintPending);

    auto hidden = gridToFit();
    for (int32_t c = 0; c < 3; ++c)
        hidden->setColVisible(c, false);
    // The visible widths add up to 0, which can't serve as a divisor for the scale factor, so the
    // stored widths stay as they are.
    hidden->ColForceFit(); // no visible width to scale from
    EXPECT_FLOAT_EQ(hidden->ColWidth(1), 2000);
}

} // namespace
