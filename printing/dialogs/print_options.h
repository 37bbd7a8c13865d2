#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// The print-options dialog's rules, without the dialog: which frames it shows and where, what a typed range and a
// typed number of copies give, which keys the range box takes, the sheets drawing and the arrangement of the
// captions. Lengths are twips.
namespace print_options {

// PrintOptions: bit 1 the printer frame, bit 2 the copies frame, the page frame always; 4 the printer frame alone.
constexpr int32_t kPrinterFrame = 1;
constexpr int32_t kCopiesFrame = 2;
constexpr int32_t kPrinterOnly = 4;

constexpr int kFrameLeft = 120;
constexpr int kFrameWidth = 5535;
constexpr int kPrinterFrameHeight = 735;
constexpr int kOptionsFrameHeight = 1455;
constexpr int kCopiesFrameHeight = 1215;
constexpr int kButtonHeight = 315;
constexpr int kGap = 120;
constexpr int kInnerWidth = kFrameLeft + kFrameWidth + kFrameLeft;

// Frames stacked from the top with a gap below each, the buttons under them; the dialog's inner height ends
// below the buttons. A frame not shown has no top.
struct FrameTops {
    std::optional<int> printer;
    std::optional<int> options;
    std::optional<int> copies;
    int buttons = 0;
    int innerHeight = 0;
};
FrameTops frameTopsFor(int32_t printOptions);

// What the Print button makes of a typed range: the text trimmed, whether it is a valid range, and the first and
// last page of its first part (0 and 0 when it is not valid). The run prints the whole list.
struct RangeChoice {
    QString CustomPageRange;
    bool valid = false;
    int16_t pageStart = 0;
    int16_t pageEnd = 0;
};
RangeChoice readPageRange(const QString& typed);

// The number at the start of a text as VB's Val reads it: blanks skipped, a sign, digits with a decimal point, an
// exponent; 0 when the text does not begin with a number.
double leadingNumber(const QString& text);
// The copies typed, rounded to a whole number (halves to the even one); none beyond 16 bits.
std::optional<int16_t> readCopies(const QString& typed);

// The range box takes digits, Backspace, "-" and ",".
bool rangeKeyPasses(int16_t keyAscii);

// One sheet of the collation drawing: its top left corner and its number, in the order drawn (each later one
// covers the earlier ones). A sheet is 300 wide and 420 high.
struct DrawnSheet {
    int x = 0;
    int y = 0;
    int number = 0;
};
constexpr int kSheetWidth = 300;
constexpr int kSheetHeight = 420;
std::vector<DrawnSheet> collateSheets(bool collated);

// Where Layout_Arrange puts the printer row and the buttons, from the captions' measured widths; lefts within
// the printer frame for the first three, within the dialog for the buttons.
struct ArrangedLayout {
    int nameLeft = 0;
    int listLeft = 0;
    int listWidth = 0;
    int propertiesLeft = 0;
    int propertiesWidth = 0;
    int printLeft = 0;
    int cancelLeft = 0;
    int buttonWidth = 0;
};
ArrangedLayout arrangeLayout(int nameWidth, int propertiesCaptionWidth, int printCaptionWidth, int cancelCaptionWidth,
                             bool mirrored);

// A caption without its access-key marks.
QString StripAmpersand(const QString& text);

// A printer as the printer list shows it: its name, " on " and its port without a final ":"; the name alone when
// it has no port.
QString printerEntry(const QString& name, const QString& port);

} // namespace print_options
