/*
 * Works out the print-options dialog's layout and interprets its typed values, as functions that
 * keep no state between calls. Frame positions come from the option bits, and the row and button
 * positions from measured caption widths. Page lists are checked by the modDeclare parser, while
 * copies go through the more lenient leadingNumber, which ignores whatever follows the number.
 */
#include "printing/dialogs/print_options.h"

#include "printing/dialogs/page_range.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace print_options {

namespace {
constexpr int kCaptionPadding = 240;
constexpr int kMinimumButtonWidth = 975;
constexpr int kPrinterRowRight = 5415; // within the printer frame
constexpr int kPrinterRowWidth = 5295;
constexpr int kButtonsRight = kFrameLeft + kFrameWidth; // within the dialog
constexpr int kKeyBackspace = 8;
} // namespace

FrameTops frameTopsFor(int32_t printOptions) {
    FrameTops tops;
    int y = 0;
    // The value 4 does not contain the printer bit, so it is tested separately. With 3, the frames
    // start at 0, 855 and 2430, the buttons at 3765, and the inner height is 4200.
    if ((printOptions & kPrinterFrame) || printOptions == kPrinterOnly) {
        tops.printer = y;
        y += kPrinterFrameHeight + kGap;
    }
    if (printOptions != kPrinterOnly) {
        tops.options = y;
        y += kOptionsFrameHeight + kGap;
        if (printOptions & kCopiesFrame) {
            tops.copies = y;
            y += kCopiesFrameHeight + kGap;
        }
    }
    tops.buttons = y;
    tops.innerHeight = y + kButtonHeight + kGap;
    return tops;
}

RangeChoice readPageRange(const QString& typed) {
    RangeChoice choice;
    choice.CustomPageRange = typed.trimmed();
    choice.valid = modDeclare::ValidPageRange(choice.CustomPageRange);
    // ParsePageRange stores what it read even when it fails, so it is called only for a valid
    // list; otherwise both pages would not stay 0. For "3-5,9" they become 3 and 5.
    if (choice.valid)
        modDeclare::ParsePageRange(choice.CustomPageRange.section(QLatin1Char(','), 0, 0), choice.pageStart,
                                   choice.pageEnd);
    return choice;
}

double leadingNumber(const QString& text) {
    // The exponent group needs digits to match, so "3E" reads as 3. A D is accepted as the
    // exponent letter as well as an E.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([ED][+-]?\\d+)?"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString packed = text;
    // Blanks go before matching, so "1 2" reads as 12.
    packed.remove(QRegularExpression(QStringLiteral("[ \\t\\n]")));
    const QRegularExpressionMatch match = number.match(packed);
    if (!match.hasMatch()) return 0;
    QString read = match.captured(0);
    read.replace(QLatin1Char('D'), QLatin1Char('E')).replace(QLatin1Char('d'), QLatin1Char('E'));
    return read.toDouble();
}

std::optional<int16_t> readCopies(const QString& typed) {
    const double rounded = std::nearbyint(leadingNumber(typed));
    // Checked before the cast, because converting a double outside the range of int16_t is
    // undefined. Zero and negative numbers pass; 2.5 gives 2.
    if (!(rounded >= std::numeric_limits<int16_t>::min() && rounded <= std::numeric_limits<int16_t>::max()))
        return std::nullopt;
    return static_cast<int16_t>(rounded);
}

bool rangeKeyPasses(int16_t keyAscii) {
    return (keyAscii >= '0' && keyAscii <= '9') || keyAscii == kKeyBackspace || keyAscii == '-' || keyAscii == ',';
}

// Collated draws two piles numbered 3, 2, 1, at x 1400, 1250, 1100 and then 550, 400, 250.
// Otherwise there are three pairs of equal numbers, starting at 1400, 900 and 400. Both drawings
// run leftwards to 250, and sheet 1 comes last in its pile or pairs so that it lies on top.
std::vector<DrawnSheet> collateSheets(bool collated) {
    constexpr int kStepLeft = 150;
    constexpr int kStepDown = 210;
    std::vector<DrawnSheet> sheets;
    int x = 1400;
    if (collated) {
        for (int copy = 0; copy < 2; ++copy) {
            int y = 0;
            for (int number = 3; number >= 1; --number, x -= kStepLeft, y += kStepDown)
                sheets.push_back(DrawnSheet{x, y, number});
            x -= 400;
        }
        return sheets;
    }
    for (int number = 3; number >= 1; --number) {
        int y = 105;
        for (int copy = 0; copy < 2; ++copy, x -= kStepLeft, y += kStepDown)
            sheets.push_back(DrawnSheet{x, y, number});
        x -= 200;
    }
    return sheets;
}

ArrangedLayout arrangeLayout(int nameWidth, int propertiesCaptionWidth, int printCaptionWidth, int cancelCaptionWidth,
                             bool mirrored) {
    ArrangedLayout layout;
    layout.propertiesWidth = std::max(propertiesCaptionWidth + kCaptionPadding, kMinimumButtonWidth);
    // The list takes what the name and the properties button leave, less a gap of 120 on either
    // side. A name of 600 and a button of 975 leave 3480: the list runs from 840 to 4320 and the
    // button starts at 4440.
    layout.listWidth = kPrinterRowWidth - (nameWidth + layout.propertiesWidth) - kCaptionPadding;
    layout.buttonWidth =
        std::max(std::max(printCaptionWidth, cancelCaptionWidth) + kCaptionPadding, kMinimumButtonWidth);
    // Mirroring swaps the sides but keeps the widths and gaps: with the same widths the button
    // ends at 1095, the list runs from 1215 to 4695 and the name starts at 4815.
    if (mirrored) {
        layout.nameLeft = kPrinterRowRight - nameWidth;
        layout.propertiesLeft = kFrameLeft;
        layout.listLeft = layout.propertiesWidth + kCaptionPadding;
        layout.cancelLeft = kFrameLeft;
        layout.printLeft = layout.buttonWidth + kCaptionPadding;
    } else {
        layout.nameLeft = kFrameLeft;
        layout.propertiesLeft = kPrinterRowRight - layout.propertiesWidth;
        layout.listLeft = nameWidth + kCaptionPadding;
        layout.cancelLeft = kButtonsRight - layout.buttonWidth;
        layout.printLeft = kButtonsRight - kGap - 2 * layout.buttonWidth; // 120 apart
    }
    return layout;
}

QString StripAmpersand(const QString& text) {
    QString stripped = text;
    return stripped.remove(QLatin1Char('&'));
}

QString printerEntry(const QString& name, const QString& port) {
    // A port that is just ":" becomes empty here, so the name is shown alone.
    const QString shown = port.endsWith(QLatin1Char(':')) ? port.chopped(1) : port;
    return shown.isEmpty() ? name : name + QStringLiteral(" on ") + shown;
}

} // namespace print_options
