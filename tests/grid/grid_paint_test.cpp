/*
 * Fills a live grid, shows it and compares single pixels of the painted image with the colours
 * that the settings should give. Probe points come from helpers such as background, rowTop and
 * rowMiddle, which count painted rows from the top of the view, so after hiding or scrolling the
 * same index stands for another model row. After a bar is moved, Refresh is called before pixels
 * are read. The tests on repainting also swap the UI host or count draw calls, and the last test
 * saves images for checking by eye next to a few assertions.
 */
#include "tests/grid/paint_support.h"

#include "grid/CellGrid_testing.h"
#include "grid/draw_primitives.h"
#include "grid/grid_font.h"
#include "grid/grid_search.h"
#include "grid/grid_theme.h"
#include "grid/text_measure.h"
#include "tests/support/render_artifacts.h"

#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The blue preset, which a running grid takes from the desktop.
constexpr int32_t kBackColor = system_colors::SystemColor(system_colors::kWindow);
// The high bit marks a system colour, with its index in the low byte, so the value is negative as
// an int32_t and has to be resolved through ole() before it can be compared with a pixel.
constexpr int32_t kBackColorBkg = static_cast<int32_t>(0x8000000C);
// Blue is in the high byte and red in the low one: red 0x31 (49), green 0x6A (106), blue 0xC5
// (197).
constexpr int32_t kBackColorSel = 0xC56A31;
constexpr int32_t kEvenRows = 0xEDEBE0;
// Shifts bind tighter than the bitwise or, so this is red 150, green 190, blue 249, the same as
// 0xF9BE96.
constexpr int32_t kGridColor = 150 | 190 << 8 | 249 << 16;

using PaintTest = PaintedGridTest;

// The other tests build their x positions from a column width of 80 pixels and probe a few pixels
// into a row. If this test fails, look here first, since their probe points no longer lie where
// they are meant to.
TEST_F(PaintTest, ColumnsAndRowsLieWhereTheTestsProbe) {
    fill(3, 4);
    show();
    EXPECT_EQ(grid_testing::model(*grid).Columns()[0].WidthPx, 80);
    EXPECT_GT(rowHeight(), 10);
    EXPECT_GT(headerBand(), 10);
    EXPECT_EQ(image().size(), QSize(420, 300));
    EXPECT_EQ(grid->GridColor(), kGridColor);
    EXPECT_EQ(grid->BackColorSel(), kBackColorSel);
}

TEST_F(PaintTest, SelectionLooks) {
    struct Case {
        int32_t multiSelect;
        bool focusRowHighlight;
        bool alphaBlend;
    };
    // BlendColor and rgb are given plain colours here, so a system colour index has to be
    // translated first.
    const int32_t selection = system_colors::TranslateOleColor(kBackColorSel);
    const int32_t window = system_colors::TranslateOleColor(kBackColor);
    // Twelve combinations run on one grid. Each round empties it and sets all three properties
    // again, so that no round depends on what the one before it left behind.
    for (int32_t multiSelect : {0, 1, 2}) {
        for (bool highlight : {false, true}) {
            for (bool blend : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << "MultiSelect " << multiSelect << " highlight " << highlight << " blend " << blend);
                grid->ClearAll();
                // Row 1 would otherwise carry the alternating colour, while the rounds without a
                // bar expect the plain window colour there.
                grid->setBackColorEvenRowsEnabled(false);
                grid->setMultiSelect(multiSelect);
                grid->setFocusRowHighlight(highlight);
                grid->setAlphaBlendSelection(blend);
                fill(3, 4);
                show();
                grid->RowColSet(1);

                // The current row goes without a bar only in single selection with the highlight
                // off, which is two of the twelve rounds. Any multiple selection mode shows the
                // bar even without the highlight.
                const bool barShown = multiSelect > 0 || highlight;
                // Blending counts only where there is a bar: with MultiSelect 0 and no highlight
                // the plain window colour is expected even when blending is on.
                const int32_t expected = !barShown ? window
                                         : blend   ? grid::BlendColor(selection, window, 150)
                                                   : selection;
                EXPECT_EQ(background(1), rgb(expected));
                // The rows on either side stay plain, so the bar covers its own row and no more.
                EXPECT_EQ(background(0), rgb(window));
                EXPECT_EQ(background(2), rgb(window));
            }
        }
    }
}

TEST_F(PaintTest, BlendedSelectionSoftensTheFirstCellsOwnColour) {
    grid->setAlphaBlendSelection(true);
    grid->setBackColorEvenRowsEnabled(false);
    fill(3, 4);
    grid->setCellBackColor(1, 0, 0x00FF00);
    show();
    grid->RowColSet(1);
    // The cell's own green takes the place that the selection colour has in SelectionLooks,
    // blended with the window colour at the same weight of 150.
    EXPECT_EQ(background(1), rgb(grid::BlendColor(0x00FF00, system_colors::TranslateOleColor(kBackColor), 150)));
}

TEST_F(PaintTest, AlternatingRowsStayWithTheirRows) {
    fill(3, 30);
    show();
    const QRgb normal = ole(kBackColor);
    const QRgb even = rgb(kEvenRows);
    // Rows count from 0 here, so the even-row colour falls on rows 1 and 3, the second and fourth
    // painted.
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(background(r), r % 2 == 0 ? normal : even) << r;

    // Row 1 hidden: the painted rows 0, 2, 3 keep alternating.
    grid->setRowVisible(1, false);
    grid->Refresh();
    EXPECT_EQ(background(0), normal);
    EXPECT_EQ(background(1), even);   // row 2
    EXPECT_EQ(background(2), normal); // row 3

    // Scrolled down to row 2 and then row 3: each row keeps the look it had.
    ASSERT_TRUE(barShown(kVertical));
    // The bar counts model rows, hidden ones included, while the looks count painted rows. With
    // row 2 on top only row 0 is painted above it, an odd count, so it wears the even-row colour.
    // With row 3 on top, rows 0 and 2 lie above, an even count, and it is normal.
    setBarValue(kVertical, 2);
    grid->Refresh();
    EXPECT_EQ(background(0), even);   // row 2
    EXPECT_EQ(background(1), normal); // row 3
    setBarValue(kVertical, 3);
    grid->Refresh();
    EXPECT_EQ(background(0), normal); // row 3
    EXPECT_EQ(background(1), even);   // row 4
}

// The count of rows painted above the top row is kept from paint to paint: every change to the rows above must
// still reach the looks, whether the grid then stays put, scrolls a little or jumps.
TEST_F(PaintTest, AlternatingRowsFollowChangesAboveTheTopRow) {
    // One step of a sequence on a single grid: the change to make, and the row that is to be on
    // top when the change is first painted.
    struct Step {
        const char* what;
        std::function<void()> change;
        int32_t top;
    };
    // The steps build on each other, so their order matters: a row hidden in one step is still
    // hidden in the next. After the second step, rows 0 to 19 without row 5 make 19 painted rows
    // above row 20, an odd count, so row 20 turns to the even-row colour.
    const Step steps[] = {
        {"scrolled a page down", [] {}, 20},
        {"a row above hidden", [&] { grid->setRowVisible(5, false); }, 20},
        {"scrolled a few rows down", [] {}, 23},
        {"scrolled a few rows up", [] {}, 21},
        {"the row above shown again", [&] { grid->setRowVisible(5, true); }, 21},
        {"another row above hidden", [&] { grid->setRowVisible(7, false); }, 21},
        {"sorted: the hidden row now lies below", [&] { grid->Sort(0, SortAscending); }, 21},
        {"filtered: the first row hidden", [&] { grid->FilterOn("R1", 0, grid_search::kModeAtLeast); }, 21},
        {"the hidden first row made a group header", [&] { grid->setRowGroupHeader(0, true); }, 21},
        // Removing or inserting a row above moves another across the top row, which changes the count only when
        // the two differ in being painted: the rows removed and inserted are hidden ones.
        {"a third row above hidden", [&] { grid->setRowVisible(3, false); }, 21},
        {"the hidden row removed", [&] { grid->RemoveItem(3); }, 21},
        {"a hidden row inserted above", [&] { grid->AddItem("new", 2, false, false, false, false); }, 21},
        {"cleared and filled again",
         [&] {
             // One row was removed and one inserted before this, so the grid goes from 60 rows to
             // 60 rows. A check of the row count alone would not notice that the rows are new
             // ones.
             grid->Clear();
             for (int r = 0; r < 60; ++r)
                 grid->AddItem(QStringLiteral("again %1").arg(r));
         },
         21},
        {"jumped back near the top", [] {}, 8},
    };
    fill(3, 60);
    show();
    ASSERT_TRUE(barShown(kVertical));
    const GridModel& model = grid_testing::model(*grid);
    // A group header is painted even when its row is hidden, so both fields have to be asked.
    // Making the hidden first row a header therefore adds one to the count without touching its
    // Visible field.
    const auto painted = [&](int32_t row) { return model.row(row).Visible || model.row(row).GroupHeader; };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Painting off, so that the change is first painted at the step's top row.
        grid->setRedraw(false);
        step.change();
        setBarValue(kVertical, step.top);
        grid->setRedraw(true);
        grid->Refresh();
        const int32_t top = grid_testing::viewState(*grid).FirstVisibleRow;
        // The expected looks are worked out from the rows above this one, so a bar that did not
        // reach the step's row ends the test here.
        ASSERT_EQ(top, step.top);

        // Counted from row 0 at each step, independently of the count that the grid keeps between
        // paints, which is what the test checks.
        int32_t paintedAbove = 0;
        for (int32_t r = 0; r < top; ++r)
            paintedAbove += painted(r) ? 1 : 0;
        int32_t shown = 0;
        // r walks the model rows and shown counts the painted ones, which is the index
        // background() takes. The loop has no bound on r: it ends because 60 rows with a top of 23
        // at most leave enough painted rows to reach four.
        for (int32_t r = top; shown < 4; ++r) {
            if (!painted(r)) continue;
            // With 19 rows painted above, the first row shown gives 19 + 0, odd, and the even-row
            // colour; the next gives 20 and the normal one.
            const QRgb look = (paintedAbove + shown) % 2 == 0 ? ole(kBackColor) : rgb(kEvenRows);
            // The current row wears the selection's look.
            if (r != grid->Row()) {
                EXPECT_EQ(background(shown), look) << "row " << r;
            }
            // The current row is counted although its colour is not compared, or the rows after it
            // would be probed one place too high.
            ++shown;
        }
    }
}

TEST_F(PaintTest, HiddenGroupHeaderIsStillPainted) {
    // Row 1 takes the second place on the screen, where alternation would give it the even-row
    // colour.
    grid->setBackColorEvenRowsEnabled(false);
    fill(2, 3);
    grid->setRowVisible(1, false);
    grid->setRowGroupHeader(1, true);
    show();
    EXPECT_EQ(background(1, 0), ole(kBackColor));
    EXPECT_EQ(grid_testing::viewState(*grid).LastVisibleRow, 2);
}

TEST_F(PaintTest, GridLineModes) {
    struct Case {
        int32_t mode;
        bool horizontal;
        bool vertical;
    };
    // Mode 1 draws both directions, mode 2 only the vertical lines and mode 3 only the horizontal
    // ones.
    const Case cases[] = {{0, false, false}, {1, true, true}, {2, false, true}, {3, true, false}};
    fill(3, 4);
    show();
    const QRgb line = rgb(kGridColor);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        grid->setGridLines(c.mode);
        grid->Refresh();
        // The x of the line at the right of the first column. Horizontal lines are probed 40
        // pixels to its left, in mid-column, and vertical ones at mid-row, so that neither probe
        // can hit a line of the other direction.
        const int32_t columnEdge = rowNumberWidth() + 80;
        EXPECT_EQ(at(columnEdge - 40, rowTop(2)) == line, c.horizontal);
        EXPECT_EQ(at(columnEdge, rowMiddle(1)) == line, c.vertical);
        // Below the last row the closing line is drawn whatever the mode.
        EXPECT_EQ(at(columnEdge - 40, rowTop(4)), line);
    }
}

TEST_F(PaintTest, FirstColumnAfterTheFrozenOnesHasADoubleLine) {
    fill(3, 4);
    // Column 0 is frozen, so column 1 is the first that scrolls. Its left edge has the line two
    // pixels wide, at first - 1 and first, while the next edge has a single one.
    grid->setFreezeAtCol(0);
    show();
    const QRgb line = rgb(kGridColor);
    const int32_t y = rowMiddle(1);
    const int32_t first = rowNumberWidth() + 80;
    EXPECT_EQ(at(first, y), line);
    EXPECT_EQ(at(first - 1, y), line);
    const int32_t second = first + 80;
    EXPECT_EQ(at(second, y), line);
    EXPECT_NE(at(second - 1, y), line);
}

TEST_F(PaintTest, TotalsLineOnlyOnceScrolledToTheEnd) {
    fill(3, 40);
    grid->setTotalsLineShow(true);
    show();
    const QRgb buttonFace = ole(system_colors::SystemColor(system_colors::kButtonFace));
    const int32_t bottom = clientHeight();
    EXPECT_NE(grid_testing::viewState(*grid).LastVisibleRow, 39);
    // The whole height below the header is scanned at one x, so a totals line at any row's place
    // would be found.
    for (int y = headerBand(); y < bottom; ++y)
        ASSERT_NE(at(5, y), buttonFace) << y;

    setBarValue(kVertical, lastBarValue(kVertical));
    grid->Refresh();
    SaveRenderArtifact(image(), QStringLiteral("grid_totals_line_probe"));
    const GridViewState& state = grid_testing::viewState(*grid);
    EXPECT_EQ(state.LastVisibleRow, 39);
    // Last minus first gives the number of rows on the screen only because no row is hidden here.
    // With rows 30 to 39 showing, that is 10 rows at places 0 to 9, and rowTop(10) is where the
    // totals line begins.
    const int painted = state.LastVisibleRow - state.FirstVisibleRow + 1;
    const int32_t lineY = rowTop(painted);
    EXPECT_EQ(at(5, lineY), ole(system_colors::SystemColor(system_colors::kWindowText)));
    EXPECT_EQ(at(5, lineY + rowHeight() / 2), buttonFace);
}

TEST_F(PaintTest, CheckBoxCells) {
    // A width of 1199 is 80 * 15 - 1 and comes out as 80 pixels, just as 102 * 15 - 1 comes out as
    // 102 in the progress bar test.
    grid->AddColumn(QStringLiteral("Text"), 1199);
    grid->AddColumn(QStringLiteral("Check"), 1199, 5, ColTypeBoolean);
    grid->AddItem(QStringLiteral("a\t"));
    grid->AddItem(QStringLiteral("b\t"));
    grid->setCellChecked(0, 1, true);
    show();
    const grid::LayoutMetrics& metrics = grid_testing::layoutMetrics(*grid);
    const int32_t side = metrics.CheckBoxSize;
    ASSERT_EQ(side, 16);
    // The box is centred in the cell; the mark sits in its middle.
    const int32_t centreX = rowNumberWidth() + 80 + 40;
    const QRgb ink = ole(system_colors::SystemColor(system_colors::kWindowText));
    const QRgb paper = ole(system_colors::SystemColor(system_colors::kWindow));
    // Counts text-coloured pixels in a 9 by 9 square about the centre of the box. The box reaches
    // 8 pixels from its centre, so a reach of 4 keeps its outline out of the count.
    auto markPixels = [&](int painted) {
        int count = 0;
        for (int dx = -4; dx <= 4; ++dx)
            for (int dy = -4; dy <= 4; ++dy)
                if (at(centreX + dx, rowMiddle(painted) + dy) == ink) ++count;
        return count;
    };
    EXPECT_GT(markPixels(0), 10);
    EXPECT_EQ(markPixels(1), 0);
    EXPECT_EQ(at(centreX, rowMiddle(1)), paper);
}

TEST_F(PaintTest, ProgressBarAtZeroAndFull) {
    grid->AddColumn(QStringLiteral("Progress"), 102 * 15 - 1, 4, ColTypeProgressBar);
    grid->AddItem(QStringLiteral("zero"));
    grid->AddItem(QStringLiteral("full"));
    grid->setCellProgressValue(1, 0, 100);
    grid->setBackColorEvenRowsEnabled(false);
    show();
    ASSERT_EQ(grid_testing::model(*grid).Columns()[0].WidthPx, 102);
    const QRgb bar = rgb(0x8080FF);
    const int32_t x = rowNumberWidth();
    // The bar grows from the left, so at value zero its colour is missing even at the left end of
    // the cell.
    EXPECT_NE(at(x + 2, rowTop(0) + 3), bar);
    EXPECT_EQ(at(x + 2, rowTop(1) + 3), bar);
    EXPECT_EQ(at(x + 99, rowTop(1) + 3), bar);
    // A full bar still leaves an edge: in a column of 102 pixels, offset 99 belongs to the bar and
    // offset 100 does not.
    EXPECT_NE(at(x + 100, rowTop(1) + 3), bar);
}

TEST_F(PaintTest, PaintingOffLeavesTheImageAlone) {
    fill(3, 4);
    show();
    // A deep copy, so that later painting into the grid's image cannot change what is compared.
    const QImage before = image().copy();
    const int eventsBefore = host.processEventsCalls();
    // Switching painting off also drops work that was already pending, so the RepaintPending
    // checked below comes from the changes made after this line.
    grid->setRedraw(false);
    grid->setCellText(0, 0, QStringLiteral("changed"));
    grid->setBackColorBkg(0x0000FF);
    repaint();
    EXPECT_EQ(image(), before);
    EXPECT_TRUE(grid_testing::viewState(*grid).RepaintPending);
    EXPECT_EQ(host.processEventsCalls(), eventsBefore); // only a real paint lets messages run
}

// A host whose pending messages ask the grid for another paint.
class RepaintingHost : public ScriptedUiHost {
public:
    // Runs in the middle of a paint, since a paint lets pending messages run. Setting the colour
    // to the value it already has still asks for a repaint, and leaves the look of the grid as it
    // was.
    void runPendingEvents() override {
        ScriptedUiHost::runPendingEvents();
        if (grid) grid->setGridColor(grid->GridColor()); // a property that repaints, set again
    }
    // Not owned. While it is null the host only runs the base class's events.
    CellGrid* grid = nullptr;
};

TEST_F(PaintTest, NestedPaintIsDropped) {
    fill(3, 4);
    show();
    RepaintingHost nesting;
    nesting.grid = grid.get();
    // Set only after show(), so that the first paint runs with the fixture's host and the nesting
    // starts with the repaint below.
    setUiHost(&nesting);
    int requests = 0;
    QObject::connect(grid.get(), &CellGrid::RequestRowData, [&requests](int32_t) { ++requests; });
    grid_testing::resetDrawCalls(*grid);
    repaint();
    // The fixture's host goes back in before nesting, a local of this test, is destroyed; the grid
    // lives longer than it does.
    setUiHost(&host);
    EXPECT_EQ(grid_testing::drawCalls(*grid).DrawGrid, 1);
    // The host asks for a second paint during the first, yet one repaint gives one paint and one
    // row request.
    EXPECT_EQ(grid_testing::drawCalls(*grid).Paints, 1);
    EXPECT_EQ(requests, 1);
}

TEST_F(PaintTest, EmptyGridAfterClearShowsNoRows) {
    fill(3, 4);
    show();
    // Shows that the probe point lies on a row before Clear, so that finding the background there
    // afterwards means the row has gone.
    ASSERT_NE(background(1), ole(kBackColorBkg));
    int32_t requested = 0;
    QObject::connect(grid.get(), &CellGrid::RequestRowData, [&requested](int32_t row) { requested = row; });
    grid->Clear();
    EXPECT_EQ(background(1), ole(kBackColorBkg));
    // An empty grid sends -1 in place of a row. The variable starts at 0, which could be a real
    // row, so the check cannot pass without the signal. No Refresh is needed, as Clear paints by
    // itself.
    EXPECT_EQ(requested, -1);
}

TEST_F(PaintTest, FocusRectangleStyles) {
    fill(3, 4);
    grid->setFocusRectMode(2);
    show();
    grid->RowColSet(2, 1);
    const int32_t left = rowNumberWidth() + 80;
    // rowTop(2) is the pixel of the grid line, so the rectangle's upper edge lies one below it.
    const int32_t top = rowTop(2) + 1;
    const QRgb focus = ole(grid->FocusRectColor());

    grid->setFocusRectStyle(2);
    grid->Refresh();
    EXPECT_EQ(at(left + 40, top), focus);
    // Style 2 is one pixel thick; style 1 below also colours the next pixel row.
    EXPECT_NE(at(left + 40, top + 1), focus);

    grid->setFocusRectStyle(1);
    grid->Refresh();
    EXPECT_EQ(at(left + 40, top + 1), focus);

    // Style 0 inverts every other pixel of the frame.
    grid->setFocusRectStyle(0);
    grid->Refresh();
    const QRgb bar = ole(kBackColorSel);
    // The bar is red 49, green 106, blue 197, so an inverted pixel is red 206, green 149, blue 58.
    const QRgb inverted = qRgb(255 - qRed(bar), 255 - qGreen(bar), 255 - qBlue(bar));
    // The inverted pixels are those whose x and y add up to an even number. If left + 40 + top is
    // odd, the probe moves one pixel to the right, and the pixels right of it and below it must
    // then show the plain bar.
    const int32_t x = (left + 40 + top) % 2 == 0 ? left + 40 : left + 41;
    EXPECT_EQ(at(x, top), inverted);
    EXPECT_EQ(at(x + 1, top), bar);
    EXPECT_EQ(at(x, top + 1), bar);

    // Suppressed (a grid that hides it loses the focus), the selection bar is painted but no rectangle.
    grid->setFocusRectHide(true);
    grid->HandleKillFocus();
    EXPECT_EQ(at(x, top), bar);
}

TEST_F(PaintTest, NoFocusRectangleForAColumnScrolledOff) {
    // Eight columns of 80 pixels are wider than the image, so the grid can scroll sideways until
    // column 0, which holds the focus, is out of view.
    fill(8, 4);
    grid->setFocusRectMode(2);
    grid->setFocusRectStyle(2);
    show();
    grid->RowColSet(1, 0);
    setBarValue(kHorizontal, 3);
    grid->Refresh();
    const QRgb focus = ole(grid->FocusRectColor());
    // Scans the pixel row where the rectangle's upper edge would lie, over the full width, so a
    // rectangle drawn at any wrong column is caught too.
    for (int x = 0; x < clientWidth(); ++x)
        ASSERT_NE(at(x, rowTop(1) + 1), focus) << x;
}

TEST_F(PaintTest, RowNumberBandIsAsWideAsTheHighestNumber) {
    fill(2, 95);
    grid->setShowRowNumbers(true);
    show();
    // Measured in the grid's own font. A text 12 pixels wide gives 17 and the band stays at its
    // least width of 19; above 14 pixels the text decides.
    const int32_t width = grid::FontTextMeasurer(grid->Font()->toQFont()).width(QStringLiteral("95"));
    EXPECT_EQ(rowNumberWidth(), std::max(width + 5, 19));
    grid->setShowRowNumbersVary(true);
    EXPECT_EQ(rowNumberWidth(), std::max(width + 5, 19)) << "two digits either way";
}

TEST_F(PaintTest, PictureOfNoWidthDrawsNothing) {
    fill(2, 2);
    // A default-made QImage has no width or height. It sits in the row above the red picture, so
    // the paint has to get past it for the red pixels to appear.
    grid->CellPicture(std::make_shared<QImage>(), 0, 1);
    auto red = std::make_shared<QImage>(20, 10, QImage::Format_RGB32);
    red->fill(Qt::red);
    grid->CellPicture(red, 1, 1);
    grid->setBackColorEvenRowsEnabled(false);
    show();
    EXPECT_EQ(background(0), ole(kBackColor));
    int redPixels = 0;
    for (int x = 0; x < 80; ++x)
        if (at(rowNumberWidth() + 80 + x, rowMiddle(1)) == qRgb(255, 0, 0)) ++redPixels;
    EXPECT_GT(redPixels, 5);
}

TEST_F(PaintTest, CellTextGivesWayToAPictureAtEitherSide) {
    struct Case {
        const char* name;
        int32_t imageAlignment;
        int32_t textAlignment; // towards the picture, where it would run under it
    };
    const Case cases[] = {{"picture at the left", 4, 4}, {"picture at the right", 6, 6}};
    auto red = std::make_shared<QImage>(20, 10, QImage::Format_RGB32);
    red->fill(Qt::red);
    grid->setBackColorEvenRowsEnabled(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid->ClearAll();
        fill(2, 1);
        grid->setColImageAlignment(1, c.imageAlignment);
        grid->setCellAlignment(0, 1, c.textAlignment);
        grid->setCellText(0, 1, QStringLiteral("888"));
        grid->CellPicture(red, 0, 1);
        show();
        // Across the cell: the picture's red, and the text's dark strokes beside it.
        const int left = rowNumberWidth() + 80;
        // A value of -1 means that no such pixel was found.
        int firstRed = -1, lastRed = -1, firstInk = -1, lastInk = -1;
        for (int x = left; x < left + 80; ++x) {
            for (int y = rowTop(0); y < rowTop(1); ++y) {
                // Red has to be tested first: qGray of pure red is 87, below the limit of 100, so
                // the picture would otherwise count as ink. The grid lines' blue has a grey value
                // of 185 and is neither.
                if (at(x, y) == qRgb(255, 0, 0)) {
                    if (firstRed < 0) firstRed = x;
                    lastRed = x;
                } else if (qGray(at(x, y)) < 100) {
                    if (firstInk < 0) firstInk = x;
                    lastInk = x;
                }
            }
        }
        // Without these two checks a missing text would pass, since a lastInk of -1 is less than
        // any firstRed.
        ASSERT_GE(firstRed, 0);
        ASSERT_GE(firstInk, 0) << "no text drawn";
        EXPECT_TRUE(lastInk < firstRed || firstInk > lastRed)
            << "text " << firstInk << ".." << lastInk << ", picture " << firstRed << ".." << lastRed;
    }
}

} // namespace

namespace {

// The look a person checks by eye: 100 rows by 6 columns in the blue preset with alternating rows, a selected
// row with its focus rectangle, grid lines, check-box, progress and button cells, and both bars.
class PaintArtifactTest : public PaintedGridTest {};

TEST_F(PaintArtifactTest, BluePresetGrid) {
    grid->resize(520, 320);
    grid->setThemeColor(ThemeBlue);
    grid->setFocusRectMode(1);
    grid->AddColumn(QStringLiteral("Nome"), 1799);
    grid->AddColumn(QStringLiteral("Ativo"), 749, 5, ColTypeBoolean);
    grid->AddColumn(QStringLiteral("Progresso"), 1499, 4, ColTypeProgressBar);
    grid->AddColumn(QStringLiteral("Ação"), 1199, 5, ColTypeButton);
    grid->AddColumn(QStringLiteral("Saldo"), 1199, 6, ColTypeNumber);
    grid->AddColumn(QStringLiteral("Observação"), 2399);
    // Each arg() fills the lowest placeholder left, at every place where it stands, so %1 goes
    // into the first and the last cell. Row 0 gets "Funcionário 1", an empty cell, "0%", "Abrir",
    // "0,50" and "Linha 1".
    for (int r = 0; r < 100; ++r)
        grid->AddItem(QStringLiteral("Funcionário %1\t\t%2%\tAbrir\t%3,50\tLinha %1").arg(r + 1).arg(r).arg(r * 3));
    for (int r = 0; r < 100; ++r) {
        grid->setCellProgressValue(r, 2, r);
        if (r % 3 == 0) grid->setCellChecked(r, 1, true);
    }
    grid->setTotalsLineShow(true);
    show();
    grid->RowColSet(3);
    ASSERT_TRUE(barShown(kVertical));
    // The six widths come to 120 + 50 + 100 + 80 + 80 + 160 = 590 pixels, more than the 520 of the
    // window, so the horizontal bar is needed.
    ASSERT_TRUE(barShown(kHorizontal));
    // What the window shows: the surface and the two bars over it.
    SaveRenderArtifact(grid->grab().toImage(), QStringLiteral("grid_blue_preset"));

    setBarValue(kVertical, lastBarValue(kVertical));
    grid->Refresh();
    SaveRenderArtifact(grid->grab().toImage(), QStringLiteral("grid_blue_preset_totals"));
    EXPECT_EQ(grid_testing::viewState(*grid).LastVisibleRow, 99);

    const int32_t selected = system_colors::TranslateOleColor(0xC56A31);
    // The selected row 3 has scrolled out of view, so the second row on the screen must not wear
    // the bar.
    EXPECT_EQ(background(1, 0) == rgb(selected), false);
}

} // namespace
