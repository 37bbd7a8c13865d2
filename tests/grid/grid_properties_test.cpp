/*
 * Checks what the grid's property setters store, which key they report through PropertyChanged and
 * which drawing calls they make, with no window shown. A table with one entry per property drives
 * the general test, and the tests after it cover setters that depend on or change other state. The
 * Redraw tests cover how work gathers while painting is off and is done when it is switched on.
 * Each test makes its own grid, which starts with painting off, and resets the draw call counters
 * just before the step it measures.
 */
#include "grid/CellGrid.h"
#include "grid/CellGrid_testing.h"
#include "grid/grid_font.h"

#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

namespace {

// What a setter does after storing: the drawing calls it makes.
struct FollowUp {
    // followUpOf fills these fields by position, so their order has to match the order of the
    // counters there.
    int drawGrid = 0;
    int requestRefresh = 0;
    int computeMetrics = 0;
    int drawCaption = 0;
    int drawHeaders = 0;
    int applyTheme = 0;

    // Compares all six counters, so a setter that makes a call beyond the expected ones fails as
    // well as one that leaves a call out.
    bool operator==(const FollowUp&) const = default;
};

constexpr FollowUp kNothing{};
// Designated initializers have to follow the order of the fields, and the counters left out stay
// zero.
constexpr FollowUp kRepaint{.drawGrid = 1};
// A refresh has its own counter: while painting is off it does not show up as a DrawGrid call too,
// which is why drawGrid is zero here.
constexpr FollowUp kRefresh{.requestRefresh = 1};
constexpr FollowUp kMetricsRefresh{.requestRefresh = 1, .computeMetrics = 1};
constexpr FollowUp kMetricsRepaint{.drawGrid = 1, .computeMetrics = 1};

// Found by GoogleTest through the type's namespace, so a failed comparison prints the counters by
// name instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const FollowUp& f) {
    return out << "{drawGrid " << f.drawGrid << ", requestRefresh " << f.requestRefresh << ", computeMetrics "
               << f.computeMetrics << ", drawCaption " << f.drawCaption << ", drawHeaders " << f.drawHeaders
               << ", applyTheme " << f.applyTheme << "}";
}

// Picks the six counters that a setter can raise directly. Paints is left out and checked on its
// own, because a DrawGrid call made with painting off is counted without a paint.
FollowUp followUpOf(const GridDrawCalls& calls) {
    return {calls.DrawGrid,    calls.RequestRefresh, calls.ComputeMetrics,
            calls.DrawCaption, calls.DrawHeaders,    calls.ApplyThemeColor};
}

// The two functions hide the type of the value, so properties of type bool, int32_t, int16_t,
// QString and font can stand in one vector.
struct PropertyCase {
    std::string name;
    std::function<void(CellGrid&)> set;
    std::function<bool(const CellGrid&)> readsBack;
    QString key; // empty: not reported
    FollowUp followUp;
};

// Takes the setter and getter as member pointers. The lambdas copy the pointers and the value, so
// an entry stays valid after this call returns. The setter converts the value if its parameter has
// another type, and the getter's result is compared with the value as it was given.
template <class Set, class Get, class V>
PropertyCase property(const char* name, Set set, Get get, V value, const char* key, FollowUp followUp) {
    return {name, [=](CellGrid& grid) { (grid.*set)(value); },
            [=](const CellGrid& grid) { return (grid.*get)() == value; }, QString::fromLatin1(key), followUp};
}

// Give a new entry a value that differs from the one a new grid starts with. With the starting
// value, readsBack would succeed even if the setter stored nothing.
std::vector<PropertyCase> everyProperty() {
    using G = CellGrid;
    // The Font and FontHeader entries share this one object, and each entry's lambdas hold their
    // own reference to it.
    const GridFontRef tahoma = makeGridFont(GridFont{QStringLiteral("Tahoma"), 10, true});
    // The reported key often differs from the property's name: AllowEdit reports "Editable",
    // FocusRectHide "HideSelection" and FocusRowHighlight "FullRowSelect". Listeners see the key,
    // so renaming a property must not change it.
    return {
        property("AllowColumnDrag", &G::setAllowColumnDrag, &G::AllowColumnDrag, true, "ColumnDrag", kNothing),
        property("AllowColumnHover", &G::setAllowColumnHover, &G::AllowColumnHover, false, "HotHeaderTracking",
                 FollowUp{.drawHeaders = 1}),
        property("AllowColumnResizing", &G::setAllowColumnResizing, &G::AllowColumnResizing, false,
                 "AllowColumnResizing", kNothing),
        property("AllowColumnSort", &G::setAllowColumnSort, &G::AllowColumnSort, true, "ColumnSort", kNothing),
        property("AllowColumnSwap", &G::setAllowColumnSwap, &G::AllowColumnSwap, true, "ColumnSwap", kNothing),
        property("AllowDelete", &G::setAllowDelete, &G::AllowDelete, true, "AllowDelete", kNothing),
        property("AllowEdit", &G::setAllowEdit, &G::AllowEdit, true, "Editable", kNothing),
        property("AllowInsert", &G::setAllowInsert, &G::AllowInsert, true, "AllowInsert", kNothing),
        property("AllowRowResizing", &G::setAllowRowResizing, &G::AllowRowResizing, true, "AllowRowResizing", kNothing),
        property("AllowWordWrap", &G::setAllowWordWrap, &G::AllowWordWrap, true, "AllowWordWrap", kRepaint),
        property("AlphaBlendSelection", &G::setAlphaBlendSelection, &G::AlphaBlendSelection, true,
                 "AlphaBlendSelection", kRefresh),
        property("Appearance", &G::setAppearance, &G::Appearance, 0, "Appearance", kNothing),
        property("ApplySelectionToImages", &G::setApplySelectionToImages, &G::ApplySelectionToImages, true,
                 "ApplySelectionToImages", kRepaint),
        property("AutoToolTips", &G::setAutoToolTips, &G::AutoToolTips, false, "AutoToolTips", kNothing),
        property("BackColor", &G::setBackColor, &G::BackColor, 0x00FF00, "BackColor", kRepaint),
        property("BackColorBkg", &G::setBackColorBkg, &G::BackColorBkg, 0x00FF00, "BackColorBkg", kRefresh),
        property("BackColorEdit", &G::setBackColorEdit, &G::BackColorEdit, 0x00FF00, "BackColorEdit", kNothing),
        property("BackColorEvenRows", &G::setBackColorEvenRows, &G::BackColorEvenRows, 0x00FF00, "BackColorEvenRows",
                 kNothing),
        property("BackColorEvenRowsEnabled", &G::setBackColorEvenRowsEnabled, &G::BackColorEvenRowsEnabled, false,
                 "BackColorEvenRowsEnabled", kNothing),
        property("BackColorSel", &G::setBackColorSel, &G::BackColorSel, 0x00FF00, "BackColorSel", kRefresh),
        property("BorderStyle", &G::setBorderStyle, &G::BorderStyle, 0, "BorderStyle", kNothing),
        property("CacheIncrement", &G::setCacheIncrement, &G::CacheIncrement, 50, "CacheIncrement", kNothing),
        property("Caption", &G::setCaption, &G::Caption, QStringLiteral("Funcionários"), "Caption",
                 FollowUp{.requestRefresh = 1, .computeMetrics = 1, .drawCaption = 1}),
        property("CaptionAlignment", &G::setCaptionAlignment, &G::CaptionAlignment, 4, "CaptionAlignment", kRefresh),
        property("CellProgressBarColor", &G::setCellProgressBarColor, &G::CellProgressBarColor, 0x00FF00,
                 "ProgressBarColor", kRepaint),
        property("CenterRowImage", &G::setCenterRowImage, &G::CenterRowImage, false, "CenterRowImage", kNothing),
        property("ColumnHeaderLines", &G::setColumnHeaderLines, &G::ColumnHeaderLines, int16_t{3}, "ColumnHeaderLines",
                 kMetricsRefresh),
        property("ColumnHeaders", &G::setColumnHeaders, &G::ColumnHeaders, false, "ShowColumnHeaders", kMetricsRefresh),
        property("ColumnHeaderSmall", &G::setColumnHeaderSmall, &G::ColumnHeaderSmall, true, "", kNothing),
        property("DisplayEllipsis", &G::setDisplayEllipsis, &G::DisplayEllipsis, false, "DisplayEllipsis", kRefresh),
        property("EditMove", &G::setEditMove, &G::EditMove, 2, "EditMove", kNothing),
        property("EditTrigger", &G::setEditTrigger, &G::EditTrigger, 4, "EditTrigger", kNothing),
        property("Enabled", &G::setEnabled, &G::Enabled, false, "Enabled", kNothing),
        property("FocusRectColor", &G::setFocusRectColor, &G::FocusRectColor, 0x00FF00, "FocusRectColor", kNothing),
        property("FocusRectHide", &G::setFocusRectHide, &G::FocusRectHide, true, "HideSelection", kRefresh),
        property("FocusRectMode", &G::setFocusRectMode, &G::FocusRectMode, 1, "FocusRectMode", kRefresh),
        property("FocusRectStyle", &G::setFocusRectStyle, &G::FocusRectStyle, 2, "FocusRectStyle", kRefresh),
        property("FocusRowHighlight", &G::setFocusRowHighlight, &G::FocusRowHighlight, false, "FullRowSelect",
                 kRefresh),
        property("FocusRowHighlightKeepTextForecolor", &G::setFocusRowHighlightKeepTextForecolor,
                 &G::FocusRowHighlightKeepTextForecolor, true, "FocusRowHighlightKeepTextForecolor",
                 FollowUp{.requestRefresh = 1, .applyTheme = 1}),
        property("FocusRowHighlightStyle", &G::setFocusRowHighlightStyle, &G::FocusRowHighlightStyle, 1,
                 "FocusRowHighlightStyle", FollowUp{.requestRefresh = 1, .applyTheme = 1}),
        property("Font", &G::setFont, &G::Font, tahoma, "Font", kMetricsRepaint),
        property("FontHeader", &G::setFontHeader, &G::FontHeader, tahoma, "FontHeader", kMetricsRepaint),
        property("ForeColor", &G::setForeColor, &G::ForeColor, 0x00FF00, "ForeColor", kNothing),
        property("ForeColorEdit", &G::setForeColorEdit, &G::ForeColorEdit, 0x00FF00, "ForeColorEdit", kNothing),
        property("ForeColorHdr", &G::setForeColorHdr, &G::ForeColorHdr, 0x00FF00, "ForeColorHdr",
                 FollowUp{.drawCaption = 1, .drawHeaders = 1}),
        property("ForeColorSel", &G::setForeColorSel, &G::ForeColorSel, 0x00FF00, "ForeColorSel", kRefresh),
        property("FreezeAtCol", &G::setFreezeAtCol, &G::FreezeAtCol, 1, "FreezeAtCol", kNothing),
        property("GridColor", &G::setGridColor, &G::GridColor, 0x00FF00, "GridColor", kRepaint),
        property("GridLines", &G::setGridLines, &G::GridLines, 3, "GridLines", kRefresh),
        property("GridLineWidth", &G::setGridLineWidth, &G::GridLineWidth, 2, "GridLineWidth", kRepaint),
        property("MaxLineCount", &G::setMaxLineCount, &G::MaxLineCount, 3, "MaxLineCount", kRefresh),
        property("MinRowHeight", &G::setMinRowHeight, &G::MinRowHeight, 300, "MinRowHeight", kMetricsRefresh),
        property("MinVerticalOffset", &G::setMinVerticalOffset, &G::MinVerticalOffset, 4, "MinVerticalOffset",
                 kMetricsRefresh),
        property("MultiSelect", &G::setMultiSelect, &G::MultiSelect, 1, "MultiSelect", kNothing),
        property("RowCheckBoxes", &G::setRowCheckBoxes, &G::RowCheckBoxes, true, "CheckBoxes", kRefresh),
        property("ScaleUnits", &G::setScaleUnits, &G::ScaleUnits, 3, "ScaleUnits", kNothing),
        property("ScrollBars", &G::setScrollBars, &G::ScrollBars, 1, "ScrollBars", kNothing),
        property("ScrollBarStyle", &G::setScrollBarStyle, &G::ScrollBarStyle, 1, "ScrollBarStyle", kNothing),
        property("ScrollTrack", &G::setScrollTrack, &G::ScrollTrack, false, "ScrollTrack", kNothing),
        property("SearchColumn", &G::setSearchColumn, &G::SearchColumn, 2, "SearchColumn", kNothing),
        property("ShowRowNumbers", &G::setShowRowNumbers, &G::ShowRowNumbers, true, "ShowRowNumbers", kRepaint),
        property("ShowRowNumbersVary", &G::setShowRowNumbersVary, &G::ShowRowNumbersVary, true, "ShowRowNumbersVary",
                 kRepaint),
        property("TotalsLineShow", &G::setTotalsLineShow, &G::TotalsLineShow, true, "TotalsLineShow", kRepaint),
    };
}

// Painting is off, as in a host that fills its grid: follow-ups show as calls, not as paints.
TEST(GridProperties, EachSetterStoresReportsItsKeyAndDoesItsFollowUp) {
    for (const PropertyCase& c : everyProperty()) {
        SCOPED_TRACE(c.name);
        // A new grid for each entry, because some setters change other properties: AllowColumnDrag
        // turns AllowColumnSwap off, and AllowEdit can change FocusRectMode.
        CellGrid grid;
        QSignalSpy changes(&grid, &CellGrid::PropertyChanged);
        grid_testing::resetDrawCalls(grid);

        // The spy and the reset counters stand ready before this, so what they show comes from
        // this one call.
        c.set(grid);

        EXPECT_TRUE(c.readsBack(grid));
        QStringList reported;
        for (const QList<QVariant>& change : changes)
            reported << change.at(0).toString();
        // The whole list is compared, so a key reported twice, or a second key for a side effect,
        // fails. For ColumnHeaderSmall the list has to be empty.
        EXPECT_EQ(reported, c.key.isEmpty() ? QStringList() : QStringList{c.key});
        EXPECT_EQ(followUpOf(grid_testing::drawCalls(grid)), c.followUp);
        // With painting off, even the setters that call DrawGrid paint nothing.
        EXPECT_EQ(grid_testing::drawCalls(grid).Paints, 0);
    }
}

// The property switched on last wins and switches the other off, in both directions.
TEST(GridProperties, ColumnDragAndSwapExcludeEachOther) {
    CellGrid grid;
    grid.setAllowColumnSwap(true);
    grid.setAllowColumnDrag(true);
    EXPECT_FALSE(grid.AllowColumnSwap());
    grid.setAllowColumnSwap(true);
    EXPECT_FALSE(grid.AllowColumnDrag());

    // Made only now, so that the changes above are not counted and the single report below belongs
    // to the next call.
    QSignalSpy changes(&grid, &CellGrid::PropertyChanged);
    grid.setAllowColumnDrag(false); // turning one off leaves the other alone
    EXPECT_TRUE(grid.AllowColumnSwap());
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.at(0).at(0).toString(), "ColumnDrag");
}

TEST(GridProperties, AllowEditGivesAGridWithoutFocusRectangleTheCellOne) {
    struct Case {
        int32_t focusRectMode;
        bool allowEdit;
        int32_t expected;
    };
    // Only a grid in mode 0 is changed, and only by switching editing on: it goes to 2. Mode 1
    // stays as it is, and switching editing off puts nothing back, so mode 2 remains 2.
    for (const Case& c : {Case{0, true, 2}, Case{1, true, 1}, Case{0, false, 0}, Case{2, false, 2}}) {
        CellGrid grid;
        grid.setFocusRectMode(c.focusRectMode);
        // Has to come after setFocusRectMode, since the setter goes by the mode that it finds at
        // the time of the call.
        grid.setAllowEdit(c.allowEdit);
        EXPECT_EQ(grid.FocusRectMode(), c.expected) << c.focusRectMode << " " << c.allowEdit;
    }
}

TEST(GridProperties, HeaderLinesBelowOneAreOneAndNoChangeOfTheStoredSet) {
    CellGrid grid;
    QSignalSpy changes(&grid, &CellGrid::PropertyChanged);
    // Zero and a negative count are both raised to 1, the least number of header lines. The casts
    // make both values int16_t, the type that the setter's table entry uses too.
    for (int16_t lines : {int16_t{0}, int16_t{-3}}) {
        grid.setColumnHeaderLines(lines);
        EXPECT_EQ(grid.ColumnHeaderLines(), 1);
    }
    EXPECT_EQ(changes.size(), 0); // a corrected value is not a change of the stored set
}

TEST(GridProperties, RowNumbersStayAsTheyAreWhileACellIsEdited) {
    CellGrid grid;
    grid.AddColumn("Nome");
    grid.AddItem("Ana");
    grid.ForceCellEdit(0, 0, false);
    // The refusal below depends on a pending edit; without one both setters store their value, as
    // the table above shows.
    ASSERT_TRUE(grid.EditPending());

    QSignalSpy changes(&grid, &CellGrid::PropertyChanged);
    grid.setShowRowNumbers(true);
    grid.setShowRowNumbersVary(true);
    // Both calls are dropped without a sign: the value stays false and no change is reported, so a
    // caller has to read the property back to find out.
    EXPECT_FALSE(grid.ShowRowNumbers());
    EXPECT_FALSE(grid.ShowRowNumbersVary());
    EXPECT_EQ(changes.size(), 0);
}

TEST(GridProperties, FontIsTheCallersObject) {
    CellGrid grid;
    const GridFontRef font = makeGridFont(GridFont{QStringLiteral("Tahoma"), 8.25});
    grid.setFont(font);
    // Changed through the caller's own reference after setFont. The grid shows it without another
    // call because it keeps the object itself and not a copy.
    font->Bold = true;
    EXPECT_TRUE(grid.Font()->Bold);
    EXPECT_EQ(grid.font().family(), QStringLiteral("Tahoma")); // also the window's font

    grid.setFont(nullptr); // no object: the grid keeps the one it has
    // Compares with the font set above, so a null argument neither clears the font nor brings back
    // a default one.
    EXPECT_EQ(grid.Font(), font);
}

TEST(GridProperties, MultiSelectBackToSingleKeepsOnlyTheCurrentRowSelected) {
    CellGrid grid;
    grid.AddColumn("Nome");
    for (const char* name : {"Ana", "Bia", "Caio"})
        grid.AddItem(name);
    grid.setMultiSelect(MultiSelectExtended);
    // Makes row 1 the current row and selects it, which decides what is left when the grid goes
    // back to single selection.
    grid.RowColSet(1);
    // Rows 0 and 2 join the selection without moving the current row, so all three rows are
    // selected from here on.
    for (int32_t r : {0, 2})
        grid.setRowSelected(r, true);

    grid.setMultiSelect(MultiSelectToggle); // any mode but single keeps the selection
    for (int32_t r = 0; r < 3; ++r)
        EXPECT_TRUE(grid_testing::model(grid).row(r).Flags & GridFlag::kRowSelected);

    // Made just before the switch, so the signals of the selecting above are not counted.
    QSignalSpy selectionChanges(&grid, &CellGrid::SelectionChanged);
    grid.setMultiSelect(MultiSelectSingle);
    EXPECT_FALSE(grid_testing::model(grid).row(0).Flags & GridFlag::kRowSelected);
    EXPECT_TRUE(grid_testing::model(grid).row(1).Flags & GridFlag::kRowSelected);
    EXPECT_FALSE(grid_testing::model(grid).row(2).Flags & GridFlag::kRowSelected);
    // Two rows lose their selection, but the change is reported once for the whole switch and not
    // once per row.
    EXPECT_EQ(selectionChanges.size(), 1);
}

// --- The painting switch ---------------------------------------------------------------------------------

TEST(Redraw, ChangesWhilePaintingIsOffAreDoneOnceWhenItIsSwitchedOn) {
    // The three setters ask for a repaint, a refresh or new metrics, and with painting off the
    // requests only gather.
    CellGrid grid;
    grid.setBackColorSel(0x00FF00);
    grid.setGridColor(0xFF0000);
    grid.setCaption(QStringLiteral("Horas"));
    EXPECT_EQ(grid_testing::drawCalls(grid).Paints, 0);
    // Setting the caption has already counted a ComputeMetrics call, so the counters go back to
    // zero to show only what switching on does.
    grid_testing::resetDrawCalls(grid);

    QSignalSpy changes(&grid, &CellGrid::PropertyChanged);
    grid.setRedraw(true);
    EXPECT_TRUE(grid.Redraw());
    EXPECT_EQ(grid_testing::drawCalls(grid).SetScrollBars, 1);
    EXPECT_EQ(grid_testing::drawCalls(grid).ComputeMetrics, 1);
    // Three changes lead to one paint, which is the gain for a host that switches painting off
    // while it fills a grid.
    EXPECT_EQ(grid_testing::drawCalls(grid).Paints, 1);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.at(0).at(0).toString(), "Redraw");

    // Nothing is pending any more: switching it on again lays out and paints nothing.
    grid_testing::resetDrawCalls(grid);
    grid.setRedraw(true);
    EXPECT_EQ(grid_testing::drawCalls(grid).SetScrollBars, 0);
    EXPECT_EQ(grid_testing::drawCalls(grid).ComputeMetrics, 0);
    EXPECT_EQ(grid_testing::drawCalls(grid).Paints, 0);
}

TEST(Redraw, SwitchingItOffForgetsEarlierWork) {
    CellGrid grid;
    grid.setGridLines(2); // a refresh: repaint and scroll bars pending
    // Painting is off already, but the call still clears both pending marks. A host therefore has
    // to switch painting off before its changes: work left over from earlier is forgotten, and
    // switching on again does not paint it.
    grid.setRedraw(false);
    EXPECT_FALSE(grid_testing::viewState(grid).RepaintPending);
    EXPECT_FALSE(grid_testing::viewState(grid).ScrollBarsPending);
    grid_testing::resetDrawCalls(grid);
    grid.setRedraw(true);
    // Nothing was set after the marks were cleared, so switching on finds no work to do.
    EXPECT_EQ(grid_testing::drawCalls(grid).Paints, 0);
    EXPECT_EQ(grid_testing::drawCalls(grid).SetScrollBars, 0);
}

TEST(Redraw, PropertiesRepaintAtOnceWhilePaintingIsOn) {
    CellGrid grid;
    grid.setRedraw(true);
    // Drops whatever switching on has counted, so that the numbers below belong to the two
    // setters.
    grid_testing::resetDrawCalls(grid);
    grid.setGridColor(0x00FF00);
    EXPECT_EQ(grid_testing::drawCalls(grid).Paints, 1);
    grid.setGridLines(3);
    // With painting on, the refresh is carried out inside the setter, where it would only be
    // requested with painting off.
    EXPECT_EQ(grid_testing::drawCalls(grid).Refresh, 1);
    // The counters are not reset between the two setters, so this is one paint for the colour and
    // one for the lines.
    EXPECT_EQ(grid_testing::drawCalls(grid).Paints, 2);
}

} // namespace
