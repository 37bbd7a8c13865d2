// The print-options dialog's controls: where they stand, their captions and the drawing of the sheets.
#include "controls/button.h"
#include "controls/check_buttons.h"
#include "controls/design_font.h"
#include "controls/dialog_frame.h"
#include "controls/picture_box.h"
#include "controls/placed_layout.h"
#include "controls/text_box.h"
#include "controls/twips.h"
#include "core/string_table.h"
#include "document/font_metrics_600.h"
#include "platform/system_colors.h"
#include "printing/dialogs/frmPrint.h"
#include "printing/dialogs/print_options.h"
#include "printing/engine/preview_picture.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <cmath>

using twips::toPixels;
using namespace print_options;

namespace {

// These sizes are twips and divide evenly by 15, so they land on whole pixels: 195 is 13 pixels,
// 315 is 21.
constexpr int kLabelHeight = 195;
constexpr int kBoxHeight = 315;
constexpr int kOptionHeight = 255;
constexpr int kWarnSize = 240;
constexpr int kSaveSize = 315;
constexpr int kPrinterRowTop = 270;
constexpr int kCopiesPictureLeft = 3240;
constexpr int kCopiesPictureTop = 240;
constexpr int kCopiesPictureWidth = 2055;
constexpr int kCopiesPictureHeight = 855;
// The numbers' places in the sheets drawing.
constexpr float kNumberFromRight = 60;
constexpr float kNumberSize = 8;
// The column of the labels and the column of the boxes beside them, in the page frame.
constexpr int kLabelColumn = 3120;
// Labels 1215 wide starting at 3120 end at 4335, which leaves 90 twips before the boxes.
// Layout_Arrange swaps the two columns when mirrored.
constexpr int kBoxColumn = 4425;
constexpr int kBoxColumnWidth = 975;

} // namespace

// Gives every control its starting place and caption; placeFrames later moves the frames and
// buttons vertically, and SetCaptions replaces most of the texts. Each widget is owned by its
// parent, and those inside a frame are placed relative to it. No tab order is set, so Tab follows
// the order of creation here.
void frmPrint::buildControls() {
    setFont(tahoma(8.25));
    fraPrinter = new QGroupBox(QStringLiteral("Printer"), this);
    placed::at(*fraPrinter, {kFrameLeft, 0, kFrameWidth, kPrinterFrameHeight});
    lblName = new QLabel(QStringLiteral("Name:"), fraPrinter);
    placed::at(*lblName, {kFrameLeft, kPrinterRowTop + 60, 600, kLabelHeight});
    cboPrinter = new QComboBox(fraPrinter);
    placed::at(*cboPrinter, {840, kPrinterRowTop, 3360, kBoxHeight});
    cmdProperties = new Button(QStringLiteral("P&roperties"), fraPrinter);
    placed::at(*cmdProperties, {4440, kPrinterRowTop, 975, kBoxHeight});

    fraOptions = new QGroupBox(QStringLiteral("Page Selection"), this);
    placed::at(*fraOptions, {kFrameLeft, kPrinterFrameHeight + kGap, kFrameWidth, kOptionsFrameHeight});
    // The order is fixed by the handlers: index 0 is the current page, 1 is all pages and 2 is the
    // typed list.
    const char* optionCaptions[] = {"Current Page", "All", "Pages"};
    for (int index = 0; index < 3; ++index) {
        optPrint[size_t(index)] = new OptionButton(QString::fromLatin1(optionCaptions[index]), fraOptions);
        // The rows start at 270, 570 and 870. The third option is narrower, ending at 240 + 1095 =
        // 1335, to stay clear of the text box at 1440.
        placed::at(*optPrint[size_t(index)], {240, 270 + 300 * index, index == 2 ? 1095 : 2055, kOptionHeight});
    }
    optPrint[1]->setValue(1);
    picWarn = new PictureBox(fraOptions);
    // The sign spans 1170 to 1410, just left of the text box. It overlaps the end of the third
    // option and, being created later, lies on top of it.
    placed::at(*picWarn, {1440 - kWarnSize - 30, 877, kWarnSize, kWarnSize});
    picWarn->setPicture(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(toPixels(kWarnSize)).toImage());
    picWarn->hide();
    txtCustom = new TextBox(fraOptions);
    placed::at(*txtCustom, {1440, 840, 2535, kBoxHeight});
    lblExample = new QLabel(QStringLiteral("\"-\" indica o intervalo. Ex.: 3-7"), fraOptions);
    placed::at(*lblExample, {1440, 1170, 2535, kLabelHeight});
    lblExample->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblStatus = new QLabel(QStringLiteral("Page:"), fraOptions);
    placed::at(*lblStatus, {kLabelColumn, 300, 1215, kLabelHeight});
    lblPages = new QLabel(QStringLiteral("0 / 0"), fraOptions);
    placed::at(*lblPages, {kBoxColumn, 300, kBoxColumnWidth, kLabelHeight});
    lblPages->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblStart = new QLabel(QStringLiteral("Start:"), fraOptions);
    placed::at(*lblStart, {kLabelColumn, 600, 1215, kLabelHeight});
    txtStart = new TextBox(fraOptions);
    placed::at(*txtStart, {kBoxColumn, 570, kBoxColumnWidth, kBoxHeight});
    lblEnd = new QLabel(QStringLiteral("End:"), fraOptions);
    placed::at(*lblEnd, {kLabelColumn, 900, 1215, kLabelHeight});
    txtEnd = new TextBox(fraOptions);
    placed::at(*txtEnd, {kBoxColumn, 870, kBoxColumnWidth, kBoxHeight});
    // Hidden, these four still exist, and the handlers go on filling and locking the two boxes.
    // The casts are needed because a braced list must have a single element type.
    for (QWidget* hidden : {static_cast<QWidget*>(lblStart), static_cast<QWidget*>(txtStart),
                            static_cast<QWidget*>(lblEnd), static_cast<QWidget*>(txtEnd)})
        hidden->hide();

    fraCopies = new QGroupBox(QStringLiteral("Copies"), this);
    placed::at(*fraCopies, {kFrameLeft, 2430, kFrameWidth, kCopiesFrameHeight});
    txtCopies = new TextBox(fraCopies);
    placed::at(*txtCopies, {240, 300, 975, kBoxHeight});
    // Gives Print a count to read when the user leaves the box alone.
    txtCopies->setText(QStringLiteral("1"));
    chkCollate = new CheckBox(QStringLiteral("Collate:"), fraCopies);
    placed::at(*chkCollate, {240, 780, 1335, kOptionHeight});
    chkCollate->setLayoutDirection(Qt::RightToLeft); // the caption left of the box
    // Form_Load sets m_collate to true to agree with this tick.
    chkCollate->setValue(1);
    picCopies = new PictureBox(fraCopies);
    placed::at(*picCopies, {kCopiesPictureLeft, kCopiesPictureTop, kCopiesPictureWidth, kCopiesPictureHeight});

    cmdSave = new Button(QString(), this);
    placed::at(*cmdSave, {kFrameLeft, 3765, kSaveSize, kSaveSize});
    // The button is 315 twips, or 21 pixels; taking off 6 leaves a 15-pixel icon with 3 pixels
    // around it.
    cmdSave->setPicture(style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(toPixels(kSaveSize) - 6).toImage());
    cmdSave->setToolTip(QStringLiteral("Salvar documento como HTML"));
    cmdPrint = new Button(QStringLiteral("&Print"), this);
    placed::at(*cmdPrint, {3225, 3765, 1215, kButtonHeight});
    QFont bold = cmdPrint->font();
    bold.setBold(true);
    cmdPrint->setFont(bold);
    // As the default button, Print also answers Enter.
    cmdPrint->setDefault(true);
    cmdCancel = new Button(QStringLiteral("&Cancel"), this);
    placed::at(*cmdCancel, {4560, 3765, 975, kButtonHeight});

    // The timer repeats until tmrWarn_Timer stops it, and is started only by a rejected page
    // range.
    tmrWarn.setInterval(250);
    setWindowTitle(QStringLiteral("Print Options"));
    useFixedDialogFrame(*this);
    // A provisional height, replaced once placeFrames knows which frames are shown.
    setFixedSize(toPixels(kInnerWidth), toPixels(4110));
}

// Lays the frames out from the top for PrintOptions and fits the dialog's inner height to them.
void frmPrint::placeFrames(const FrameTops& tops) {
    // Each top is optional, and an empty one means that its frame is not shown. The values may be
    // dereferenced only after that test.
    fraPrinter->setVisible(tops.printer.has_value());
    fraOptions->setVisible(tops.options.has_value());
    fraCopies->setVisible(tops.copies.has_value());
    // The printer frame needs no such move: it comes first and keeps the top it was built with.
    if (tops.options) placed::atTop(*fraOptions, *tops.options);
    if (tops.copies) placed::atTop(*fraCopies, *tops.copies);
    for (Button* button : {cmdSave, cmdPrint, cmdCancel})
        placed::atTop(*button, tops.buttons);
    // The size is fixed, so the user cannot resize the dialog and this call is what adapts it to
    // the chosen frames.
    setFixedSize(toPixels(kInnerWidth), toPixels(tops.innerHeight));
}

// Loading comes first, so PrintOptions, PageCurrent and PageMax must already be set when this is
// called. The arranging comes last because it measures the captions just assigned.
void frmPrint::SetCaptions(int16_t intLanguageOffset, bool blnLanguageRev, int16_t /*intCharset*/) {
    if (!m_loaded) Form_Load();
    // Captions are numbered from the language's offset: with an offset of 100 the title is text
    // 108 and the typed-pages option text 122. The sum is an int, hence the cast back.
    const auto text = [intLanguageOffset](int offset) {
        return modGENERAL::TextoRes(static_cast<int16_t>(intLanguageOffset + offset));
    };
    setWindowTitle(text(8));
    chkCollate->setText(text(9));
    cmdCancel->setText(text(10));
    cmdProperties->setText(text(11));
    cmdPrint->setText(text(12));
    fraCopies->setTitle(text(13));
    fraOptions->setTitle(text(14));
    fraPrinter->setTitle(text(15));
    lblEnd->setText(text(16));
    lblName->setText(text(17));
    lblStart->setText(text(18));
    lblStatus->setText(text(19));
    optPrint[0]->setText(text(20));
    optPrint[1]->setText(text(21));
    optPrint[2]->setText(text(22));
    Layout_Arrange(blnLanguageRev);
}

// The ampersand only marks the shortcut letter and is not drawn, so "P&roperties" is measured as
// "Properties". The fractional pixel width is converted before rounding: 40.4 pixels become 606
// twips.
int frmPrint::captionWidth(const QString& caption) const {
    return static_cast<int>(
        std::lround(QFontMetricsF(font()).horizontalAdvance(StripAmpersand(caption)) * twips::kPerPixel));
}

void frmPrint::Layout_Arrange(bool mirrored) {
    // As wide as the label itself needs for its caption: measured with fractional advances the caption can come out
    // a pixel short of the label's own whole-pixel layout.
    const int nameWidth = lblName->sizeHint().width() * twips::kPerPixel;
    // All widths go in together, since the list, the Properties button and the lower buttons have
    // to share the dialog's fixed width.
    const ArrangedLayout layout =
        arrangeLayout(nameWidth, captionWidth(cmdProperties->text()), captionWidth(cmdPrint->text()),
                      captionWidth(cmdCancel->text()), mirrored);
    placed::at(*lblName, {layout.nameLeft, kPrinterRowTop + 60, nameWidth, kLabelHeight});
    placed::at(*cboPrinter, {layout.listLeft, kPrinterRowTop, layout.listWidth, kBoxHeight});
    placed::at(*cmdProperties, {layout.propertiesLeft, kPrinterRowTop, layout.propertiesWidth, kBoxHeight});
    // y() is already in pixels and is passed back unchanged, which keeps the row placeFrames
    // chose. Both buttons get the same width, whichever caption is longer.
    for (auto [button, left] : {std::pair{cmdPrint, layout.printLeft}, std::pair{cmdCancel, layout.cancelLeft}})
        button->setGeometry(toPixels(left), button->y(), toPixels(layout.buttonWidth), toPixels(kButtonHeight));
    // Left to right, the page frame's columns stay where they are; only the rows placed above
    // depend on the captions.
    if (!mirrored) return;
    // The labels move to 4425 and the boxes to 3120. The boxes are 975 wide and so end at 4095,
    // short of the labels.
    for (QWidget* label : {lblStatus, lblStart, lblEnd})
        placed::atLeft(*label, kBoxColumn);
    for (QWidget* box :
         {static_cast<QWidget*>(lblPages), static_cast<QWidget*>(txtStart), static_cast<QWidget*>(txtEnd)})
        placed::atLeft(*box, kLabelColumn);
}

// The order the sheets come out in: two stacks of 3, 2, 1 collated, pairs 3 3, 2 2, 1 1 not.
void frmPrint::Collate_Draw() {
    // Created on the first drawing and then shared by every later one, since the picture is
    // redrawn at each click on the collate box.
    static const auto metrics = std::make_shared<FontMetrics600>();
    PreviewPicture picture(metrics);
    picture.setPageSize(kCopiesPictureWidth, kCopiesPictureHeight);
    // The button colour is painted first so that the area around the sheets blends into the
    // dialog.
    picture.fillBox(0, 0, kCopiesPictureWidth, kCopiesPictureHeight,
                    system_colors::SystemColor(system_colors::kButtonFace));
    // The font has to be set before the loop, as the numbers are placed by their measured width
    // and height.
    picture.setFont(FontSpec{QStringLiteral("Tahoma"), kNumberSize});
    constexpr int32_t kWhite = 0xFFFFFF;
    constexpr int32_t kBlack = 0;
    for (const DrawnSheet& sheet : collateSheets(m_collate)) {
        const auto left = static_cast<float>(sheet.x);
        const auto top = static_cast<float>(sheet.y);
        const float right = left + kSheetWidth;
        const float bottom = top + kSheetHeight;
        // The white fill comes before the outline, which it would otherwise paint over. It also
        // hides whatever an earlier sheet drew beneath it, so the order of collateSheets decides
        // which sheet is in front.
        picture.fillBox(left, top, right, bottom, kWhite);
        picture.line(left, top, right, top, kBlack);
        picture.line(right, top, right, bottom, kBlack);
        picture.line(right, bottom, left, bottom, kBlack);
        picture.line(left, bottom, left, top, kBlack);
        const QString number = QString::number(sheet.number);
        // Right-aligned with a margin of 60: with the right edge at 600 and a number 90 wide, the
        // text starts at 450.
        picture.setCurrentX(right - kNumberFromRight - picture.textWidth(number));
        picture.setCurrentY(bottom - picture.textHeight(number));
        picture.print(number);
    }
    // The finished image replaces the previous one whole, so nothing of the other arrangement
    // remains.
    picCopies->setPicture(picture.image());
}
