/*
 * Follows a grid through its life: creation, first properties or loading from a property bag,
 * writing back, resizing and termination. The fixture supplies a theme service that changes no
 * colours and a host with a fixed font, so the stored text and the defaults can be compared
 * exactly. Draw counters show which stages paint, and loading always leaves painting off until the
 * caller turns it on. A scripted UI host counts the event processing done while a grid ends.
 */
#include "grid/CellGrid.h"
#include "grid/CellGrid_testing.h"
#include "grid/cell_editor.h"
#include "grid/grid_font.h"
#include "grid/grid_theme.h"
#include "grid/property_bag.h"
#include "platform/scripted_ui_host.h"
#include "platform/vb_error.h"

#include <QLabel>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// A desktop without visual styles: the automatic colour preset leaves every colour as stored, so what a
// grid writes is its own values only.
class PlainDesktop : public grid::ThemeService {
public:
    bool appThemed() const override { return false; }
    std::optional<QString> colorSchemeName() const override { return std::nullopt; }
};

// A host window with a known font, holding grids created for it.
class GridLifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        grid::setThemeService(&desktop);
        host.setFont(QFont(QStringLiteral("Liberation Sans"), 9));
    }
    // The service is a member of the fixture, so it has to be unregistered before the fixture is
    // destroyed.
    void TearDown() override { grid::setThemeService(nullptr); }

    // With hostUserMode false the grid behaves as in a form designer, with true as in a running
    // program. A test holds the result in its own body, so the grid is gone before the fixture's
    // host is.
    std::unique_ptr<CellGrid> loadedGrid(const QString& text, bool hostUserMode = true) {
        auto grid = std::make_unique<CellGrid>(&host);
        grid->UserControl_ReadProperties(PropertyBag::fromText(text), hostUserMode);
        return grid;
    }

    // Turning the whole set into text lets one comparison cover every value written.
    static QString written(const CellGrid& grid) {
        PropertyBag bag;
        grid.UserControl_WriteProperties(bag);
        return bag.toText();
    }

    PlainDesktop desktop;
    QWidget host;
};

TEST_F(GridLifecycle, CreationMakesTheHiddenEditorAndTooltipWindows) {
    CellGrid grid(&host);
    // ASSERT rather than EXPECT, because the lines below dereference both windows.
    ASSERT_TRUE(grid.txtEdit && grid.picToolTip);
    EXPECT_EQ(grid.txtEdit->objectName(), "txtEdit");
    EXPECT_EQ(grid.txtEdit->parentWidget(), &grid);
    EXPECT_TRUE(grid.txtEdit->isHidden());
    EXPECT_FALSE(grid.txtEdit->hasFrame());
    EXPECT_EQ(grid.picToolTip->objectName(), "picToolTip");
    EXPECT_TRUE(grid.picToolTip->isWindow());
    EXPECT_TRUE(grid.picToolTip->isHidden());
    EXPECT_FALSE(grid.Redraw());
}

TEST_F(GridLifecycle, NewGridWritesItsSetByteForByte) {
    CellGrid grid(&host);
    grid.UserControl_InitProperties();
    // Only values that differ from what a load assumes need to be written. A new grid allows
    // column resizing and does not vary its row numbers, while an empty set loads the opposite of
    // both, so leaving these lines out would change the grid on its next load.
    EXPECT_EQ(written(grid), QStringLiteral("ColumnHeaderSmall = 0\n"
                                            "TotalsLineShow = 0\n"
                                            "FocusRowHighlightKeepTextForecolor = 0\n"
                                            "ShowRowNumbers = 0\n"
                                            "ShowRowNumbersVary = 0\n"
                                            "AllowColumnResizing = -1\n"));
    EXPECT_EQ(*grid.Font(), GridFont::fromQFont(host.font()));
    EXPECT_EQ(grid_testing::drawCalls(grid).ApplyThemeColor, 1);
    EXPECT_FALSE(grid.Redraw());
}

TEST_F(GridLifecycle, WriteThenReadGivesTheSameSet) {
    CellGrid grid(&host);
    grid.UserControl_InitProperties();
    // The accent and the inner quotes have to survive quoting in the text form.
    grid.setCaption(QStringLiteral("Funcionários \"ativos\""));
    grid.setFont(makeGridFont(GridFont{QStringLiteral("DejaVu Sans"), 10, true}));
    grid.setGridLines(3);
    grid.setAllowEdit(true);
    grid.setEnabled(false);
    grid.setCacheIncrement(25);
    grid.setBackColorSel(0x70A093);
    grid.setFreezeAtCol(1);
    const QString text = written(grid);

    const auto loaded = loadedGrid(text);
    // Equal text alone would not notice a property that is never written, so single values are
    // read back as well.
    EXPECT_EQ(written(*loaded), text);
    EXPECT_EQ(loaded->Caption(), QStringLiteral("Funcionários \"ativos\""));
    EXPECT_EQ(loaded->FontHeader()->Name, host.font().family()); // stored apart from Font
    EXPECT_EQ(loaded->Font()->Name, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(loaded->FocusRectMode(), 2);
    EXPECT_FALSE(loaded->Enabled());
    EXPECT_EQ(loaded->CacheIncrement(), 25);
    EXPECT_EQ(loaded->FreezeAtCol(), 1);
}

TEST_F(GridLifecycle, EmptySetLoadsTheReadDefaults) {
    const auto grid = loadedGrid(QString());
    // These two differ from a newly created grid: a name absent from the set means the read
    // default, not the value a new grid starts with.
    EXPECT_FALSE(grid->AllowColumnResizing());
    EXPECT_TRUE(grid->ShowRowNumbersVary());
    EXPECT_EQ(*grid->Font(), GridFont::fromQFont(host.font()));
    EXPECT_EQ(*grid->FontHeader(), *grid->Font());
    EXPECT_EQ(grid->GridLines(), 1);
    EXPECT_EQ(grid->ThemeColor(), 6);
    EXPECT_EQ(grid->CacheIncrement(), 10);
    EXPECT_TRUE(grid->Enabled());
    EXPECT_EQ(grid->Rows(), 0);
    EXPECT_FALSE(grid->Redraw());
    EXPECT_EQ(grid_testing::drawCalls(*grid).ApplyThemeColor, 1);
    // Once by the load itself and once by the repaint that ends its Clear.
    EXPECT_EQ(grid_testing::drawCalls(*grid).DrawCaption, 2);
}

TEST_F(GridLifecycle, LoadFixUps) {
    // Out-of-range values are corrected while loading, not refused: -2 lines lose their sign, a
    // MultiSelect stored as the boolean -1 becomes mode 1, zero header lines become 1, and a
    // negative cache increment falls back to the default of 10.
    const auto grid = loadedGrid("GridLines = -2\n"
                                 "MultiSelect = -1\n"
                                 "ColumnHeaderLines = 0\n"
                                 "CacheIncrement = -4\n");
    EXPECT_EQ(grid->GridLines(), 2);
    EXPECT_EQ(grid->MultiSelect(), 1);
    EXPECT_EQ(grid->ColumnHeaderLines(), 1);
    EXPECT_EQ(grid->CacheIncrement(), 10);
}

TEST_F(GridLifecycle, LoadedFontBecomesTheWindowsFontAndTheHeadersDefault) {
    const auto grid = loadedGrid("Font = \"Tahoma\", 8.25, Bold Italic\n");
    EXPECT_EQ(*grid->FontHeader(), *grid->Font());
    // Equal in value but separate objects, so changing the cell font later does not change the
    // header's.
    EXPECT_NE(grid->FontHeader(), grid->Font());
    EXPECT_EQ(grid->font().family(), QStringLiteral("Tahoma"));
    EXPECT_TRUE(grid->BaseFontBold);
    EXPECT_TRUE(grid->BaseFontItalic);
    EXPECT_EQ(grid->BaseFontName, QStringLiteral("Tahoma"));

    grid->Font()->Size = 12; // the window keeps a font of its own
    EXPECT_DOUBLE_EQ(grid->font().pointSizeF(), 8.25);
}

TEST_F(GridLifecycle, LoadStartsEmptyWithPaintingOff) {
    CellGrid grid(&host);
    grid.AddColumn("Nome");
    grid.AddItem("Ana");
    // Painting is on and a row exists before the load, so the checks show that loading itself
    // empties the grid and switches painting off.
    grid.setRedraw(true);
    grid.UserControl_ReadProperties(PropertyBag::fromText("Caption = \"Lista\"\n"));
    EXPECT_EQ(grid.Rows(), 0);
    EXPECT_FALSE(grid.Redraw());
}

TEST_F(GridLifecycle, UnreadableSetRaisesAnError) {
    CellGrid grid(&host);
    // Text where a number belongs stops the load with an error; it does not fall back to the
    // default as an absent name does.
    EXPECT_THROW(grid.UserControl_ReadProperties(PropertyBag::fromText("GridLines = muitas\n")), VbError);
}

TEST_F(GridLifecycle, ResizeRefreshesOnlyARunningGrid) {
    const auto designed = loadedGrid(QString(), false);
    // Loading already counts as drawing, so the counters are cleared to leave only what the resize
    // causes.
    grid_testing::resetDrawCalls(*designed);
    designed->resize(300, 200);
    // Called directly because Qt holds back resize events for a widget that has not been shown.
    designed->UserControl_Resize();
    EXPECT_EQ(grid_testing::drawCalls(*designed).Refresh, 0);

    const auto running = loadedGrid(QString());
    grid_testing::resetDrawCalls(*running);
    running->UserControl_Resize();
    EXPECT_EQ(grid_testing::drawCalls(*running).Refresh, 1);
    EXPECT_EQ(running->MouseIcon.shape(), Qt::PointingHandCursor);
}

TEST_F(GridLifecycle, GoingAwayLetsNoEventRunWhileTheHostIsHalfDestroyed) {
    ScriptedUiHost counting;
    setUiHost(&counting);
    auto destroyed = loadedGrid(QString());
    int before = counting.processEventsCalls();
    // Destroying a grid without terminating it must process no events: when a dying host takes its
    // grids along, an event handled then could reach a host already partly gone. Only the explicit
    // termination below processes events, twice.
    destroyed.reset();
    EXPECT_EQ(counting.processEventsCalls() - before, 0);

    const auto ended = loadedGrid(QString());
    before = counting.processEventsCalls();
    ended->UserControl_Terminate();
    EXPECT_EQ(counting.processEventsCalls() - before, 2);
    // The counting host is a local variable, so it has to be unregistered before the test returns.
    setUiHost(nullptr);
}

TEST_F(GridLifecycle, AfterTheEndNothingPaints) {
    const auto grid = loadedGrid(QString());
    grid->AddColumn("Nome");
    grid->AddItem("Ana");
    grid->setRedraw(true);
    grid->UserControl_Terminate();
    // Cleared after termination, so that only painting attempted afterwards is counted. The calls
    // that follow must still be accepted, although columns are gone and painting is off for good.
    grid_testing::resetDrawCalls(*grid);

    grid->Refresh();
    grid->UserControl_Resize();
    EXPECT_EQ(grid_testing::drawCalls(*grid).DrawGrid, 0);
    EXPECT_FALSE(grid->Redraw());
    EXPECT_EQ(grid->Cols(), 0);
}

} // namespace
