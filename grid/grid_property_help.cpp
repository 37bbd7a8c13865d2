/*
 * Finds the description of a grid property by its name in a fixed table of name and text pairs,
 * and lists the names that the table holds. Both functions walk the same constant array from front
 * to back and build new strings for the caller, so there is no state to prepare and no call order
 * to keep. The names are those of the control's interface, not the keys of the stored design:
 * ColumnHeaders and FocusRowHighlight have a text here, while ShowColumnHeaders and FullRowSelect,
 * the keys that store them, have none.
 */
#include "grid/grid_property_help.h"

#include <array>
#include <utility>

namespace grid {

namespace {

// The wording is the control's own, spelling slips included: hosts' designers have always shown it so.
constexpr std::array<std::pair<const char16_t*, const char16_t*>, 59> kHelpTexts = {{
    {u"AllowColumnDrag",
     u"Returns/sets a value that determines whether the user is allow to change the Column order by Dragging"},
    {u"AllowColumnHover",
     u"Returns/sets a value that determines whether the column is Highlighted when the mouse moves over it"},
    {u"AllowColumnResizing", u"Returns/sets a value that determines whether the user is allow to resize columns"},
    {u"AllowColumnSort", u"Returns/sets a value that determines whether the user is allow to sort columns"},
    {u"AllowColumnSwap", u"Returns/sets a value that determines whether the user is allow to change the Column order "
                         u"by swapping two columns"},
    {u"AllowDelete",
     u"Returns/sets a value that determines whether the user is allow to delete cell info or the entire row"},
    {u"AllowEdit", u"Returns/sets a value that determines whether the user is allow to edit a cell"},
    {u"AllowInsert", u"Returns/sets a value that determines whether the user is allow to insert a row"},
    {u"AllowRowResizing", u"Returns/sets a value that determines whether the user is allow to resize rows"},
    {u"AllowWordWrap", u"Returns/sets a value that determines whether truncated cells (that have CellWordWrap set to "
                       u"True) are word wrap."},
    {u"AlphaBlendSelection", u"Returns/sets a value that determines whether the full row focus bar is Soften"},
    {u"Appearance", u"Returns/sets a value that determines appearance of the grid (Flat or 3D)"},
    {u"ApplySelectionToImages",
     u"Returns/sets a value that determines whether the Focus bar color fills image background"},
    {u"AutoToolTips", u"Returns/sets a value that determines whether truncated cells show tooltip"},
    {u"BackColor", u"Returns/sets a value that determines the Grid background color"},
    {u"BackColorBkg", u"Returns/sets a value that determines the Application background color of the grid"},
    {u"BackColorEdit", u"Returns/sets a value that determines the Background color of the Edit box"},
    {u"BackColorEvenRows",
     u"Returns/sets a value that determines the Color of even rows (see BackColorEvenRowsEnabled)"},
    {u"BackColorEvenRowsEnabled",
     u"Returns/sets a value that determines whether Odd/Even rows have different background colors"},
    {u"BackColorSel", u"Returns/sets a value that determines the Background color of selected rows"},
    {u"BorderStyle", u"Returns/sets a value that determines the border style of the grid (None or Single)"},
    {u"CacheIncrement", u"Increase arrays by ? - larger number makes it run faster but uses more memory"},
    {u"Caption", u"Returns/sets a value that determines the Grid's Caption"},
    {u"CaptionAlignment", u"Returns/sets a value that determines the Grid's Caption Alignment"},
    {u"CenterRowImage", u"Returns/sets a value that determines if the Row Image is vertically centered"},
    {u"ColumnHeaderLines", u"Returns/sets a value that determines the number of lines to display column names"},
    {u"ColumnHeaders", u"Returns/sets a value that determines whether column headers are visible (Yes/No)"},
    {u"ColumnHeaderSmall",
     u"Returns/sets a value that determines whether to use the minimum vertical height to display column header"},
    {u"DisplayEllipsis", u"Returns/sets a value that determines whether to show … if a cell's text is truncated "
                         u"because of the column size"},
    {u"Enabled", u"Returns/sets a value that determines whether the control can respond to user-generated events"},
    {u"FocusRectColor", u"Returns/sets a value that determines the Focus Rectangle color"},
    {u"FocusRectHide",
     u"Returns/sets a value that determines whether the Focus Rectangle is visible when the grid losses the focus"},
    {u"FocusRectMode", u"Returns/sets a value that determines the Focus Rectangle Type (None, Row, Column)"},
    {u"FocusRectStyle",
     u"Returns/sets a value that determines whether the Focus Rectangle Style (Light, Medium, Heavy)"},
    {u"FocusRowHighlight", u"Returns/sets a value that determines whether the Row Focus bar is visible - On/Off"},
    {u"FocusRowHighlightKeepTextForecolor", u"Returns/sets a value that determines whether the Cells keep their "
                                            u"forecolor when the Row is highlighted - On/Off"},
    {u"FocusRowHighlightStyle",
     u"Returns/sets a value that determines the style of the Focus bar (Solid, Gradient vertical/horizontal)"},
    {u"Font", u"Font Object"},
    {u"ForeColor", u"Returns/sets a value that determines the Default Forecolor of the grid"},
    {u"ForeColorEdit", u"Returns/sets a value that determines the Forecolor of Edit box"},
    {u"ForeColorHdr", u"Returns/sets a value that determines the Forecolor of Header Text"},
    {u"ForeColorSel", u"Returns/sets a value that determines the Forecolor of Selected Text"},
    {u"FreezeAtCol", u"Freeze columns 0 through ? so that they are always displayed.  Enter -1 to unfreeze."},
    {u"GridColor", u"Returns/sets a value that determines the Color of grid background"},
    {u"GridLines",
     u"Returns/sets a value that determines which grid lines as visible (Horizontal, Vertical, Both, None)"},
    {u"GridLineWidth", u"Returns/sets a value that determines the Width of grid lines"},
    {u"ImageList", u"Returns/sets a value that determines the Name of ImageList control used to add images to grid"},
    {u"MaxLineCount", u"Returns/sets a value that determines the maxium the number of lines that will be displayed "
                      u"when a cell is word wrapped (0=no limit)"},
    {u"MinRowHeight", u"Returns/sets a value that determines the Minimum height of rows"},
    {u"MinVerticalOffset",
     u"Returns/sets a value that determines the space between cell text and grid lines. A value of 2 will add 2 pixels "
     u"above and below the text, therefore increasing the minimum row height by 4 pixels."},
    {u"MultiSelect", u"Returns/sets a value that determines whether multiple row selection is allowed"},
    {u"Redraw", u"Allow grid to update.  Turned this off when data is being added to prevent multiple redraws and "
                u"increase speed. (True/False).  This is False by default and must be turned on."},
    {u"ScaleUnits", u"User defined scale units"},
    {u"ScrollBars", u"Returns/sets a value that determines which scroll bars are visible"},
    {u"ScrollBarStyle", u"Returns/sets a value that determines type (Flat or Regular)"},
    {u"ScrollTrack", u"Returns/sets a value that determines how the Grid moves with the scroll bars"},
    {u"SearchColumn", u"Returns/sets a value that determines the default search column used in FindItem"},
    {u"ShowRowNumbers", u"Returns/sets a value that determines if the Grid displays Row numbers"},
    {u"ShowRowNumbersVary",
     u"Returns/sets a value that determines the Row numbers width (True = Width varies based on the largest row number "
     u"displayed; False = width based on the largest row number in the grid)"},
}};

} // namespace

// The whole name must match, case included: GridLineWidth gets its own text and is not caught by
// GridLines, while gridlines finds nothing. The search does not depend on the sorting of the
// table, so a new entry would be found anywhere in it, but of two entries with one name only the
// first would ever be used. The declared size of the array must follow the number of entries. With
// fewer entries the rest would hold null pointers and act as empty names; with more the array
// would not compile.
QString PropertyHelpText(QStringView property) {
    // The bindings refer to the two pointers of a pair, so no text is copied during the search.
    // QStringView measures the name up to its terminator, and fromUtf16 does the same for the text
    // before copying it. The UTF-16 form matters for DisplayEllipsis, whose text holds a single
    // ellipsis character that Latin-1 cannot represent.
    for (const auto& [name, text] : kHelpTexts)
        if (property == QStringView(name)) return QString::fromUtf16(text);
    // Reached when no name matched, which includes an empty property. The result is a null
    // QString, for which isEmpty is true. No entry of the table has an empty text, so an empty
    // result can only mean that the name is not in it.
    return QString();
}

// The names come in table order, which is alphabetical without regard to case: ColumnHeaders
// stands before ColumnHeaderSmall, where a case-sensitive sort would put it after. Nothing is
// sorted here, so an entry added out of place in the table would appear out of place in this list
// too.
QStringList PropertiesWithHelpText() {
    QStringList names;
    // Reading the array that the lookup searches keeps the two in step: a pair added there is
    // listed here and found by PropertyHelpText without further change. The strings are copies of
    // the literals, so the caller may alter the list freely.
    for (const auto& entry : kHelpTexts)
        names << QString::fromUtf16(entry.first);
    return names;
}

} // namespace grid
