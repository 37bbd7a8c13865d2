/*
 * Turns the stored design of a grid into a GridSettings and back, driven by one table that ties a
 * key to a member, three defaults and a load fix-up. The three public functions run through that
 * table in order: one fills in the values of a new grid, one reads a property bag, one writes it.
 * Reading chooses the bag call by the entry's type, while storing and writing go by the C++ type
 * of the member, so the two must agree: Integer with int16_t, Long and Color with int32_t. Font
 * has to stand before FontHeader, whose default is taken from it.
 */
#include "grid/grid_property_table.h"

#include "platform/system_colors.h"

#include <cstdlib>
#include <limits>

namespace {

using Kind = PropertyDefault::Kind;
using S = GridSettings;
using T = PropertyType;

// As a write default this makes numberOf return nullopt, so the bag gets no value to compare with.
// It has that effect for booleans and numbers only: the writer takes the text of a String entry
// and the font of a Font entry without asking for this kind. The number stays 0, which a read
// default would take as false or zero.
constexpr PropertyDefault none() {
    return {Kind::None};
}
constexpr PropertyDefault num(int32_t value) {
    return {Kind::Number, value};
}
// The code that uses a boolean default tests it against 0, so -1 counts as true when it is read,
// written or assigned.
constexpr PropertyDefault yes() {
    return num(-1);
}
constexpr PropertyDefault no() {
    return num(0);
}
// The pointer is kept, not the characters, so the argument must outlive the table, as a string
// literal does. It is later decoded as UTF-8.
constexpr PropertyDefault text(const char* value) {
    return {Kind::Text, 0, value};
}
constexpr PropertyDefault hostFont() {
    return {Kind::HostFont};
}
constexpr PropertyDefault gridFont() {
    return {Kind::GridFont};
}

// OLE colours: the window, highlight, info … system colours and the plain ones of the table.
constexpr int32_t sys(int32_t index) {
    return system_colors::SystemColor(index);
}

} // namespace

// The order is the order of writing. CustomColorFrom and CustomColorTo read their defaults through the
// colour translation, which leaves these plain colours as they are.
const std::array<GridPropertySpec, 67> kGridProperties = {{
    {"Font", T::Font, &S::Font, hostFont(), hostFont(), hostFont()},
    // Written against the same default it is read with: against the host's font, a header font equal to
    // the host's would be left out and come back as the grid's Font.
    {"FontHeader", T::Font, &S::FontHeader, gridFont(), gridFont(), hostFont()},
    {"ApplySelectionToImages", T::Boolean, &S::ApplySelectionToImages, no(), no(), no()},
    {"BackColor", T::Color, &S::BackColor, num(sys(0x05)), num(sys(0x05)), num(sys(0x05))},
    {"BackColorBkg", T::Color, &S::BackColorBkg, num(sys(0x0C)), num(sys(0x0C)), num(sys(0x0C))},
    {"BackColorEdit", T::Color, &S::BackColorEdit, num(sys(0x18)), num(sys(0x18)), num(sys(0x18))},
    {"BackColorSel", T::Color, &S::BackColorSel, num(sys(0x0D)), num(sys(0x0D)), num(sys(0x0D))},
    {"ForeColor", T::Color, &S::ForeColor, num(sys(0x08)), num(sys(0x08)), num(sys(0x08))},
    {"ForeColorEdit", T::Color, &S::ForeColorEdit, num(sys(0x17)), num(sys(0x17)), num(sys(0x17))},
    {"ForeColorHdr", T::Color, &S::ForeColorHdr, num(sys(0x08)), num(sys(0x08)), num(sys(0x08))},
    {"ForeColorSel", T::Color, &S::ForeColorSel, num(sys(0x0E)), num(sys(0x0E)), num(sys(0x0E))},
    {"BackColorEvenRows", T::Color, &S::BackColorEvenRows, num(0xEDEBE0), num(0xEDEBE0), num(0xEDEBE0)},
    {"BackColorEvenRowsEnabled", T::Boolean, &S::BackColorEvenRowsEnabled, yes(), yes(), yes()},
    {"CustomColorFrom", T::Color, &S::ThemeCustomColorFrom, num(0x404080), num(0x404080), num(0x404080)},
    {"CustomColorTo", T::Color, &S::ThemeCustomColorTo, num(0xC0E0FF), num(0xC0E0FF), num(0xC0E0FF)},
    {"GridColor", T::Color, &S::GridColor, num(0xC0C0C0), num(0xC0C0C0), num(0xC0C0C0)},
    {"ProgressBarColor", T::Color, &S::CellProgressBarColor, num(0x8080FF), num(0x8080FF), num(0x8080FF)},
    {"AlphaBlendSelection", T::Boolean, &S::AlphaBlendSelection, no(), no(), no()},
    {"BorderStyle", T::Long, &S::BorderStyle, num(1), num(1), num(1)},
    {"DisplayEllipsis", T::Boolean, &S::DisplayEllipsis, yes(), yes(), yes()},
    {"FocusRectMode", T::Long, &S::FocusRectMode, num(0), num(0), num(0)},
    {"FocusRectColor", T::Color, &S::FocusRectColor, num(0xFFFF), num(0xFFFF), num(0xFFFF)},
    {"FocusRectStyle", T::Long, &S::FocusRectStyle, num(1), num(1), num(1)},
    {"GridLines", T::Long, &S::GridLines, num(1), num(1), num(1), ReadFixup::AbsoluteValue},
    {"GridLineWidth", T::Long, &S::GridLineWidth, num(1), num(1), num(1)},
    {"ThemeColor", T::Long, &S::ThemeColor, num(6), num(6), num(6)},
    {"ThemeStyle", T::Long, &S::ThemeStyle, num(2), num(2), num(2)},
    {"ShowColumnHeaders", T::Boolean, &S::ColumnHeaders, yes(), yes(), yes()},
    {"CenterRowImage", T::Boolean, &S::CenterRowImage, yes(), yes(), yes()},
    {"ScrollBars", T::Long, &S::ScrollBars, num(2), num(2), num(2)},
    {"MinVerticalOffset", T::Long, &S::MinVerticalOffset, num(2), num(2), num(2)},
    {"ColumnHeaderLines", T::Integer, &S::ColumnHeaderLines, num(1), num(1), num(1), ReadFixup::AtLeastOne},
    {"Caption", T::String, &S::Caption, text(""), text(""), text("")},
    {"CaptionAlignment", T::Long, &S::CaptionAlignment, num(5), num(5), num(5)},
    {"Appearance", T::Integer, &S::Appearance, num(1), num(1), num(1)},
    // Written even at their defaults, so every stored grid carries them.
    {"ColumnHeaderSmall", T::Boolean, &S::ColumnHeaderSmall, none(), no(), no()},
    {"ScrollBarStyle", T::Long, &S::ScrollBarStyle, num(0), num(0), num(0)},
    {"TotalsLineShow", T::Boolean, &S::TotalsLineShow, none(), no(), no()},
    {"FocusRowHighlightKeepTextForecolor", T::Boolean, &S::FocusRowHighlightKeepTextForecolor, none(), no(), no()},
    {"ShowRowNumbers", T::Boolean, &S::ShowRowNumbers, none(), no(), no()},
    {"ShowRowNumbersVary", T::Boolean, &S::ShowRowNumbersVary, none(), yes(), no()},
    {"AllowColumnResizing", T::Boolean, &S::AllowColumnResizing, no(), no(), yes()},
    {"AllowRowResizing", T::Boolean, &S::AllowRowResizing, no(), no(), no()},
    {"AllowWordWrap", T::Boolean, &S::AllowWordWrap, no(), no(), no()},
    {"Checkboxes", T::Boolean, &S::RowCheckBoxes, no(), no(), no()},
    {"ColumnSwap", T::Boolean, &S::AllowColumnSwap, no(), no(), no()},
    {"ColumnDrag", T::Boolean, &S::AllowColumnDrag, no(), no(), no()},
    {"ColumnSort", T::Boolean, &S::AllowColumnSort, no(), no(), no()},
    {"Editable", T::Boolean, &S::AllowEdit, no(), no(), no()},
    {"AllowDelete", T::Boolean, &S::AllowDelete, no(), no(), no()},
    {"AllowInsert", T::Boolean, &S::AllowInsert, no(), no(), no()},
    {"EditTrigger", T::Long, &S::EditTrigger, num(52), num(52), num(52)},
    {"EditMove", T::Long, &S::EditMove, num(0), num(0), num(0)},
    {"FullRowSelect", T::Boolean, &S::FocusRowHighlight, yes(), yes(), yes()},
    {"FocusRowHighlightStyle", T::Long, &S::FocusRowHighlightStyle, num(0), num(0), num(0)},
    {"HideSelection", T::Boolean, &S::FocusRectHide, no(), no(), no()},
    {"HotHeaderTracking", T::Boolean, &S::AllowColumnHover, yes(), yes(), yes()},
    {"MultiSelect", T::Long, &S::MultiSelect, num(0), num(0), num(0), ReadFixup::AbsoluteValue},
    {"ScrollTrack", T::Boolean, &S::ScrollTrack, yes(), yes(), yes()},
    {"AutoToolTips", T::Boolean, &S::AutoToolTips, yes(), yes(), yes()},
    {"Enabled", T::Boolean, &S::Enabled, yes(), yes(), yes()},
    {"FreezeAtCol", T::Long, &S::FreezeAtCol, num(-1), num(-1), num(-1)},
    {"CacheIncrement", T::Long, &S::CacheIncrement, num(10), num(10), num(10), ReadFixup::NegativeBecomesTen},
    {"MaxLineCount", T::Long, &S::MaxLineCount, num(0), num(0), num(0)},
    {"MinRowHeight", T::Long, &S::MinRowHeight, num(0), num(0), num(0)},
    {"ScaleUnits", T::Long, &S::ScaleUnits, num(1), num(1), num(1)},
    {"SearchColumn", T::Long, &S::SearchColumn, num(0), num(0), num(0)},
}};

namespace {

// Separates "no default" from a default of 0: none() gives nullopt, while no() gives an optional
// that holds 0. Entries for texts and fonts give 0 here, which their branches of the writer
// ignore.
std::optional<int32_t> numberOf(const PropertyDefault& value) {
    if (value.kind == Kind::None) return std::nullopt;
    return value.number;
}

// Only the GridFont kind looks at the settings, and it falls back to the host's font while Font is
// still null. During a load this works because Font is assigned one step before FontHeader. If the
// stored Font is A and FontHeader is absent, the header gets A; with the entries swapped it would
// get the host's font.
GridFont fontOf(const PropertyDefault& value, const GridFont& hostFont, const GridSettings& settings) {
    return value.kind == Kind::GridFont && settings.Font ? *settings.Font : hostFont;
}

// Works in 64 bits so that the sign of the lowest 32-bit number can be turned before the range is
// checked. Texts and fonts pass through as well, with number 0 and no fix-up.
int32_t fixedUp(const GridPropertySpec& spec, int64_t value) {
    switch (spec.fixup) {
    case ReadFixup::None:
        break;
    case ReadFixup::AbsoluteValue:
        // A stored -1 becomes 1. For -2147483648 the result is 2147483648, one more than int32_t
        // can hold, so it goes to throwPropertyOverflow, with the minus sign put back to show the
        // number as it was stored.
        value = std::llabs(value);
        if (value > std::numeric_limits<int32_t>::max())
            throwPropertyOverflow(QString::fromLatin1(spec.key), QString::number(-value));
        break;
    case ReadFixup::AtLeastOne:
        // Both 0 and -3 become 1, while 2 stays 2.
        value = value <= 0 ? 1 : value;
        break;
    case ReadFixup::NegativeBecomesTen:
        // Only negative numbers are replaced: -5 becomes 10, but a stored 0 stays 0.
        value = value < 0 ? 10 : value;
        break;
    }
    return static_cast<int32_t>(value);
}

// Stores one value of the table (a number for every type but texts and fonts) into its setting.
struct Assign {
    // The members from text on are references, so an Assign may only live within the expression
    // that creates it, as in the two std::visit calls. The visit picks the overload by the member
    // pointer type; a type added to SettingField without an overload here would not compile.
    GridSettings& settings;
    int32_t number;
    const QString& text;
    const GridFont& font;

    void operator()(bool GridSettings::*field) const { settings.*field = number != 0; }
    void operator()(int32_t GridSettings::*field) const { settings.*field = number; }
    void operator()(int16_t GridSettings::*field) const { settings.*field = static_cast<int16_t>(number); }
    void operator()(QString GridSettings::*field) const { settings.*field = text; }
    // Calls makeGridFont for every font member, so Font and FontHeader do not share one reference
    // even when their values are equal.
    void operator()(GridFontRef GridSettings::*field) const { settings.*field = makeGridFont(font); }
};

} // namespace

// Uses the third default, which can differ from the other two: AllowColumnResizing starts as true
// here, yet a load without that key gives false. Since its write default is also false, the true
// of a new grid gets stored and survives. The kind is not examined, so font members always start
// from hostFont. No fix-up runs, as the table's new values already satisfy them.
GridSettings newControlSettings(const GridFont& hostFont) {
    GridSettings settings;
    for (const GridPropertySpec& spec : kGridProperties)
        std::visit(Assign{settings, spec.newValue.number, QString::fromUtf8(spec.newValue.text), hostFont}, spec.field);
    return settings;
}

GridSettings readGridSettings(const PropertyBag& bag, const GridFont& hostFont) {
    GridSettings settings;
    for (const GridPropertySpec& spec : kGridProperties) {
        const QString key = QString::fromLatin1(spec.key);
        const PropertyDefault& fallback = spec.readDefault;
        // Only one of these three is filled per entry; the others keep their empty values, and
        // Assign uses the one that fits the member.
        int64_t number = 0;
        QString text;
        GridFont font;
        switch (spec.type) {
        case T::Boolean:
            // Brings the result back to the table's -1 or 0, so booleans can travel in number like
            // the other numeric types.
            number = bag.readBoolean(key, fallback.number != 0) ? -1 : 0;
            break;
        case T::Long:
        case T::Color:
            number = bag.readLong(key, fallback.number);
            break;
        case T::Integer:
            number = bag.readInteger(key, static_cast<int16_t>(fallback.number));
            break;
        case T::String:
            text = bag.readString(key, QString::fromUtf8(fallback.text));
            break;
        case T::Font:
            // The fallback is worked out from the settings read so far, which is why the position
            // of the entries in the table matters.
            font = bag.readFont(key, fontOf(fallback, hostFont, settings));
            break;
        }
        // The fix-up comes after the fallback is applied, so a stored value and a default are
        // treated alike.
        std::visit(Assign{settings, fixedUp(spec, number), text, font}, spec.field);
    }
    return settings;
}

void writeGridSettings(PropertyBag& bag, const GridSettings& settings, const GridFont& hostFont) {
    for (const GridPropertySpec& spec : kGridProperties) {
        const QString key = QString::fromLatin1(spec.key);
        // Holds a value only for a comparison in the numeric branches below; texts and fonts take
        // their defaults straight from the entry.
        const std::optional<int32_t> fallback = numberOf(spec.writeDefault);
        std::visit(
            [&](auto GridSettings::*field) {
                const auto& value = settings.*field;
                using V = std::decay_t<decltype(value)>;
                // The branches are chosen at compile time for each member type, since a call such
                // as writeFont with *value would not compile for a bool.
                if constexpr (std::is_same_v<V, bool>) {
                    bag.writeBoolean(key, value, fallback ? std::optional<bool>(*fallback != 0) : std::nullopt);
                } else if constexpr (std::is_same_v<V, int16_t>) {
                    bag.writeInteger(key, value, fallback ? std::optional<int16_t>(*fallback) : std::nullopt);
                } else if constexpr (std::is_same_v<V, int32_t>) {
                    // Color and Long share int32_t, so here the member type is not enough and the
                    // entry's type decides.
                    if (spec.type == T::Color)
                        bag.writeColor(key, value, fallback);
                    else
                        bag.writeLong(key, value, fallback);
                } else if constexpr (std::is_same_v<V, QString>) {
                    bag.writeString(key, value, QString::fromUtf8(spec.writeDefault.text));
                } else {
                    // A null font is written as the host's. FontHeader is compared with the
                    // current Font: with host font A, Font B and header A, the header differs from
                    // B and is stored, so the next load does not turn it into B.
                    bag.writeFont(key, value ? *value : hostFont, fontOf(spec.writeDefault, hostFont, settings));
                }
            },
            spec.field);
    }
}
