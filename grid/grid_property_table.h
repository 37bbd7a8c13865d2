#pragma once

#include "grid/grid_font.h"
#include "grid/property_bag.h"

#include <QString>
#include <array>
#include <cstdint>
#include <variant>

// Every value of a grid that its host window stores with its design, under the member names the
// grid's interface uses. Booleans are bool here and -1/0 only in the stored text.
struct GridSettings {
    GridFontRef Font;
    GridFontRef FontHeader;
    bool ApplySelectionToImages = false;
    int32_t BackColor = 0;
    int32_t BackColorBkg = 0;
    int32_t BackColorEdit = 0;
    int32_t BackColorSel = 0;
    int32_t ForeColor = 0;
    int32_t ForeColorEdit = 0;
    int32_t ForeColorHdr = 0;
    int32_t ForeColorSel = 0;
    int32_t BackColorEvenRows = 0;
    bool BackColorEvenRowsEnabled = false;
    int32_t ThemeCustomColorFrom = 0;
    int32_t ThemeCustomColorTo = 0;
    int32_t GridColor = 0;
    int32_t CellProgressBarColor = 0;
    bool AlphaBlendSelection = false;
    int32_t BorderStyle = 0;
    bool DisplayEllipsis = false;
    int32_t FocusRectMode = 0;
    int32_t FocusRectColor = 0;
    int32_t FocusRectStyle = 0;
    int32_t GridLines = 0;
    int32_t GridLineWidth = 0;
    int32_t ThemeColor = 0;
    int32_t ThemeStyle = 0;
    bool ColumnHeaders = false;
    bool CenterRowImage = false;
    int32_t ScrollBars = 0;
    int32_t MinVerticalOffset = 0;
    int16_t ColumnHeaderLines = 0;
    QString Caption;
    int32_t CaptionAlignment = 0;
    int16_t Appearance = 0; // the window's own; carried here only between the window and the stored set
    bool ColumnHeaderSmall = false;
    int32_t ScrollBarStyle = 0;
    bool TotalsLineShow = false;
    bool FocusRowHighlightKeepTextForecolor = false;
    bool ShowRowNumbers = false;
    bool ShowRowNumbersVary = false;
    bool AllowColumnResizing = false;
    bool AllowRowResizing = false;
    bool AllowWordWrap = false;
    bool RowCheckBoxes = false;
    bool AllowColumnSwap = false;
    bool AllowColumnDrag = false;
    bool AllowColumnSort = false;
    bool AllowEdit = false;
    bool AllowDelete = false;
    bool AllowInsert = false;
    int32_t EditTrigger = 0;
    int32_t EditMove = 0;
    bool FocusRowHighlight = false;
    int32_t FocusRowHighlightStyle = 0;
    bool FocusRectHide = false;
    bool AllowColumnHover = false;
    int32_t MultiSelect = 0;
    bool ScrollTrack = false;
    bool AutoToolTips = false;
    bool Enabled = false; // the window's own, as Appearance
    int32_t FreezeAtCol = 0;
    int32_t CacheIncrement = 0;
    int32_t MaxLineCount = 0;
    int32_t MinRowHeight = 0;
    int32_t ScaleUnits = 0;
    int32_t SearchColumn = 0;
};

enum class PropertyType { Boolean, Long, Integer, Color, String, Font };

// A default of the table. Booleans are the numbers -1 and 0.
struct PropertyDefault {
    enum class Kind { None, Number, Text, HostFont, GridFont /* the grid's Font */ } kind;
    int32_t number = 0;
    const char* text = "";
};

// What a load does to a stored value besides storing it.
enum class ReadFixup {
    None,
    AbsoluteValue,      // GridLines and MultiSelect have no negative codes
    AtLeastOne,         // no header can have fewer than one line, as the setter rules
    NegativeBecomesTen, // a negative growth step would shrink the row storage, as the setter rules
};

using SettingField = std::variant<bool GridSettings::*, int32_t GridSettings::*, int16_t GridSettings::*,
                                  QString GridSettings::*, GridFontRef GridSettings::*>;

struct GridPropertySpec {
    const char* key;
    PropertyType type;
    SettingField field;
    PropertyDefault writeDefault;
    PropertyDefault readDefault;
    PropertyDefault newValue;
    ReadFixup fixup = ReadFixup::None;
};

extern const std::array<GridPropertySpec, 67> kGridProperties;

// The starting values of a newly placed grid. Each font is an object of its own.
GridSettings newControlSettings(const GridFont& hostFont);
// The values a load gives: every key with its read default, and the load fix-ups.
GridSettings readGridSettings(const PropertyBag& bag, const GridFont& hostFont);
// Every key in table order, each left out when it equals its write default.
void writeGridSettings(PropertyBag& bag, const GridSettings& settings, const GridFont& hostFont);
