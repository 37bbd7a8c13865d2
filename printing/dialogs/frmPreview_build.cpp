// The preview window's controls: where they stand, their captions, the toolbar's order and the progress pictures.
#include "controls/button.h"
#include "controls/design_font.h"
#include "controls/placed_layout.h"
#include "controls/text_box.h"
#include "controls/twips.h"
#include "core/string_table.h"
#include "platform/system_colors.h"
#include "printing/dialogs/frmPreview.h"
#include "printing/dialogs/preview_layout.h"
#include "printing/dialogs/print_options.h"
#include "printing/dialogs/qcPrinter.h"
#include "printing/dialogs/scaled_page_view.h"
#include "printing/engine/page_painter.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPolygon>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <cmath>

using twips::toPixels;

namespace {

// Designed positions and sizes in twips. They are multiples of 15, so each lands on a whole pixel:
// 375 gives a toolbar of 25 pixels, 315 a box of 21. Keep new values to multiples of 15 too.
constexpr int kToolbarHeight = 375;
constexpr int kScrollTop = 435;
constexpr int kButtonTop = 30;
constexpr int kLabelTop = 90;
constexpr int kBoxHeight = 315;
constexpr int kLabelHeight = 195;
constexpr int kBarThickness = 255;
constexpr int kZoomListWidth = 1455;
constexpr int kTotalWidth = 645;
constexpr int kCloseWidth = 855;
constexpr int kProgressWidth = 3375;
constexpr int kProgressHeight = 1095;
constexpr int kPageWidth = 720;
constexpr int kPageHeight = 990;

QColor systemColor(int index) {
    return PagePainter::colorOf(system_colors::SystemColor(index));
}

// The width at which an editable combo box shows each of its choices whole once chosen. Its line edit keeps two
// pixels on either side of the text and one for the caret, and scrolls a text that leaves it less to its end ("argura
// da página"); the field it stands in is what the style leaves of the box beside the arrow.
int widthShowingEveryChoice(const QComboBox& box) {
    constexpr int kLineEditMargins = 2 * 2;
    constexpr int kCaretWidth = 1;
    QStyleOptionComboBox option;
    // initFrom copies the box's present rectangle, so the edit field found below belongs to the
    // same width that box.width() reports. Their difference is the share taken by frame and arrow.
    option.initFrom(&box);
    option.editable = box.isEditable();
    option.frame = box.hasFrame();
    const QRect field = box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box);
    const QFontMetricsF metrics(box.font());
    qreal widest = 0;
    for (int item = 0; item < box.count(); ++item)
        widest = std::max(widest, metrics.horizontalAdvance(box.itemText(item)));
    // Text, margins and caret, plus what the style takes from the field. With a widest choice of
    // 110.3 pixels, a box of 97 and a field of 75, this gives 111 + 4 + 1 + 22 = 138.
    return static_cast<int>(std::ceil(widest)) + kLineEditMargins + kCaretWidth + box.width() - field.width();
}

// A sheet with its top right corner turned down by `fold` pixels; the four of them, shown in turn, turn a page.
QImage progressPage(int fold) {
    QImage image(toPixels(kPageWidth), toPixels(kPageHeight), QImage::Format_ARGB32_Premultiplied);
    // The image starts transparent so that the cut-off corner lets the panel behind it show
    // through.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    QPolygon sheet;
    // With a fold of 0 the second and third points meet in the corner and the sheet is a plain
    // rectangle. With 8, on a picture 48 pixels wide, they are (39, 0) and (47, 8), and the corner
    // is cut between them.
    sheet << QPoint(0, 0) << QPoint(right - fold, 0) << QPoint(right, fold) << QPoint(right, bottom)
          << QPoint(0, bottom);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawPolygon(sheet);
    if (fold > 0) {
        painter.setBrush(QColor(0xC0, 0xC0, 0xC0));
        painter.drawPolygon(QPolygon{{QPoint(right - fold, 0), QPoint(right - fold, fold), QPoint(right, fold)}});
    }
    painter.setPen(QColor(0x80, 0x80, 0x80));
    // Lines standing for text: on a sheet 66 pixels high, bottom is 65, so they run from 12 to 54
    // in steps of 7, seven in all.
    for (int line = 12; line < bottom - 6; line += 7)
        painter.drawLine(6, line, right - 8, line);
    return image;
}

QIcon standardIcon(const QWidget& widget, QStyle::StandardPixmap icon) {
    return widget.style()->standardIcon(icon);
}

} // namespace

// Creates the controls and leaves ownership to their Qt parents. It has to run before anything
// else touches the control pointers, which have no initial value. Toolbar controls placed here at
// x = 0 get only their row, height and starting width; Toolbar_Layout gives them their real x.
void frmPreview::buildControls() {
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(QString::fromUtf8("Impressão"));
    setFont(tahoma(8.25));
    resize(toPixels(9300), toPixels(6570));
    // Changing a window flag hides a window that is already showing, so both flags are set here,
    // while the controls are being built.
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowMinimizeButtonHint);

    picControl = new QWidget(this);
    placed::at(*picControl, {0, 0, 9300, kToolbarHeight});
    lblView = new QLabel(QStringLiteral("View:"), picControl);
    placed::at(*lblView, {60, kLabelTop, 400, kLabelHeight});
    cboZoom = new QComboBox(picControl);
    cboZoom->setEditable(true);
    // Without this, pressing Enter on a typed percentage would add it to the list as a new choice.
    cboZoom->setInsertPolicy(QComboBox::NoInsert);
    placed::at(*cboZoom, {600, kButtonTop, kZoomListWidth, kBoxHeight});
    // The table holds the addresses of the member pointers, so the loop can create each button and
    // store it in its member.
    const std::pair<Button**, QStyle::StandardPixmap> moves[] = {{&cmdStart, QStyle::SP_MediaSkipBackward},
                                                                 {&cmdPrevious, QStyle::SP_MediaSeekBackward},
                                                                 {&cmdNext, QStyle::SP_MediaSeekForward},
                                                                 {&cmdEnd, QStyle::SP_MediaSkipForward}};
    for (const auto& [button, icon] : moves) {
        *button = new Button(QString(), picControl);
        (*button)->setIcon(standardIcon(*this, icon));
        placed::at(**button, {0, kButtonTop, kBoxHeight, kBoxHeight});
        (*button)->setEnabled(false);
    }
    lblStatus = new QLabel(QStringLiteral("Page:"), picControl);
    lblStatus->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    placed::at(*lblStatus, {0, kLabelTop, 500, kLabelHeight});
    txtPage = new TextBox(picControl);
    // Five characters hold the largest page number an int16_t can carry, 32767.
    txtPage->setMaxLength(5);
    txtPage->setAlignment(Qt::AlignRight);
    placed::at(*txtPage, {0, kButtonTop, 735, kBoxHeight});
    lblTotal = new QLabel(QStringLiteral("/ 0"), picControl);
    placed::at(*lblTotal, {0, kLabelTop, kTotalWidth, kLabelHeight});
    cmdGo = new Button(QStringLiteral("Go"), picControl);
    placed::at(*cmdGo, {0, kButtonTop, kBoxHeight, kBoxHeight});
    cmdSave = new Button(QString(), picControl);
    cmdSave->setIcon(standardIcon(*this, QStyle::SP_DialogSaveButton));
    cmdSave->setToolTip(QStringLiteral("Salvar documento como HTML"));
    placed::at(*cmdSave, {0, kButtonTop, kBoxHeight, kBoxHeight});
    cmdPrint = new Button(QStringLiteral("&Print ..."), picControl);
    placed::at(*cmdPrint, {0, kButtonTop, 975, kBoxHeight});
    cmdClose = new Button(QStringLiteral("&Close"), picControl);
    placed::at(*cmdClose, {0, kButtonTop, kCloseWidth, kBoxHeight});
    for (Button* button : {cmdStart, cmdPrevious, cmdNext, cmdEnd, cmdGo, cmdSave, cmdPrint, cmdClose})
        button->setAutoDefault(false); // Enter belongs to the boxes

    picScroll = new QWidget(this);
    // A plain QWidget takes no keyboard focus by default; this lets the scroll area take it by
    // click or by Tab.
    picScroll->setFocusPolicy(Qt::StrongFocus);
    placed::at(*picScroll, {0, kScrollTop, 9300, 6570 - kScrollTop});
    // Each widget is the parent of the next: picScroll, picShow, picHold, picDoc. Qt clips a child
    // to its parent, so a page larger than the area shows only the part that falls inside.
    picShow = new QWidget(picScroll);
    picShow->setAutoFillBackground(true);
    picHold = new QWidget(picShow);
    picDoc = new ScaledPageView(picHold);
    picDoc->setAttribute(Qt::WA_TransparentForMouseEvents); // clicks reach the scroll area
    picDoc->hide();
    vsPreview = new QScrollBar(Qt::Vertical, picScroll);
    hsPreview = new QScrollBar(Qt::Horizontal, picScroll);
    placed::at(*vsPreview, {0, 0, kBarThickness, 1000});
    placed::at(*hsPreview, {0, 0, 1000, kBarThickness});
    // Built after picShow and the scroll bars because a later child of picScroll lies above the
    // earlier ones, which puts the panel on top of the page area.
    buildProgressPanel();
    tmrProgress.setInterval(100);
    // A single shot with no delay fires once, when control is back in the event loop. The timers
    // are only set up here, not started.
    tmrActivate.setSingleShot(true);
    tmrActivate.setInterval(0);
}

void frmPreview::buildProgressPanel() {
    picProgress = new QLabel(picScroll);
    placed::at(*picProgress, {0, 240, kProgressWidth, kProgressHeight});
    // The four pictures share one place on the panel, with folds of 0, 8, 16 and 24 pixels, so
    // changing which one is seen makes the corner appear to turn.
    for (size_t index = 0; index < imgPage.size(); ++index) {
        imgPage[index] = new QLabel(picProgress);
        placed::at(*imgPage[index], {120, 30, kPageWidth, kPageHeight});
        imgPage[index]->setPixmap(QPixmap::fromImage(progressPage(static_cast<int>(index) * 8)));
    }
    QFont large = tahoma(8.25);
    large.setPointSizeF(14.25);
    lblProgPage = new QLabel(QStringLiteral("Page:"), picProgress);
    lblProgPage->setFont(large);
    placed::at(*lblProgPage, {1020, 360, 1200, 360});
    lblProgTotal = new QLabel(QStringLiteral("1"), picProgress);
    lblProgTotal->setFont(large);
    lblProgTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    placed::at(*lblProgTotal, {2220, 360, 1000, 360});
    picProgress->hide();
}

// The progress panel's frame: a rectangle in the button shadow, its top and left edges lit.
void frmPreview::drawProgressFrame() {
    QImage frame(picProgress->size(), QImage::Format_RGB32);
    frame.fill(systemColor(system_colors::kButtonFace));
    QPainter painter(&frame);
    const int right = frame.width() - 1;
    const int bottom = frame.height() - 1;
    painter.setPen(systemColor(system_colors::kButtonShadow));
    // An outline drawn with a one-pixel pen reaches one pixel beyond the width and height given,
    // hence the size less one.
    painter.drawRect(0, 0, right, bottom);
    // The lit edges come after the shadow rectangle and paint over its top and left sides. In the
    // reverse order the shadow would cover them.
    painter.setPen(systemColor(system_colors::kButtonHighlight));
    painter.drawLine(0, 0, right, 0);
    painter.drawLine(0, 0, 0, bottom);
    // Painting is ended before the image is converted, so the pixmap is made from a finished
    // picture that no painter still holds.
    painter.end();
    picProgress->setPixmap(QPixmap::fromImage(frame));
}

// Reads the captions from consecutive string numbers starting at the language offset: with 2200,
// the title is 2200 and Close is 2201. Number 4 serves both the toolbar and the progress panel.
// The call also puts the zoom back to 100. Call setShowPrintButton first, because the button's
// visibility and the layout are settled here.
void frmPreview::SetCaptions(int16_t intLanguageOffset, bool blnLanguageRev, int16_t intCharset) {
    m_languageOffset = intLanguageOffset;
    m_mirrored = blnLanguageRev;
    m_charset = intCharset;
    const auto text = [intLanguageOffset](int offset) {
        return modGENERAL::TextoRes(static_cast<int16_t>(intLanguageOffset + offset));
    };
    setWindowTitle(text(0));
    cmdClose->setText(text(1));
    cmdPrint->setText(text(2));
    cmdGo->setText(text(3));
    lblStatus->setText(text(4));
    lblProgPage->setText(text(4));
    lblView->setText(text(5));
    m_zoom = 100;
    cboZoom->clear();
    // The number beside each caption is stored as the item's data. The last two entries carry 0
    // and -1, which are markers and not percentages.
    const std::pair<QString, float> entries[] = {{QStringLiteral("100 %"), 100.0F},
                                                 {QStringLiteral("75 %"), 75.0F},
                                                 {QStringLiteral("50 %"), 50.0F},
                                                 {text(6), 0.0F},
                                                 {text(7), -1.0F}};
    // Adding the first item to an empty combo box makes it current and emits a signal. The flag is
    // raised meanwhile so that this can be told from a choice by the user.
    m_busy = true;
    for (const auto& [caption, value] : entries)
        cboZoom->addItem(caption, value);
    cboZoom->setCurrentIndex(0);
    m_busy = false;
    // Measured only now that the list is filled, and done before Toolbar_Layout, which takes the
    // box's width as it finds it. The designed width is the lower limit.
    cboZoom->resize(std::max(toPixels(kZoomListWidth), widthShowingEveryChoice(*cboZoom)), cboZoom->height());
    cmdPrint->setVisible(m_showPrintButton);
    Toolbar_Layout();
}

int frmPreview::captionWidth(const QString& caption) const {
    // The ampersand only marks the shortcut letter and takes no room on the button, so it must not
    // count towards the width.
    const QString shown = print_options::StripAmpersand(caption);
    return static_cast<int>(std::lround(QFontMetricsF(picControl->font()).horizontalAdvance(shown) * twips::kPerPixel));
}

// Places one control at x and moves x on to where the next one starts. A control that is neither a
// label nor a Button, such as the zoom list or the page box, is passed on with an empty caption.
void frmPreview::Toolbar_Place(QWidget& control, int& x, int gap, int minimum) {
    QString caption;
    if (auto* label = qobject_cast<QLabel*>(&control)) caption = label->text();
    if (auto* button = qobject_cast<Button*>(&control)) caption = button->text();
    const preview_layout::ToolbarSlot slot =
        preview_layout::Toolbar_Place(x, control.width() * twips::kPerPixel, captionWidth(caption), gap, minimum);
    // Only the left edge and the width change; row and height stay as buildControls set them.
    control.setGeometry(toPixels(slot.left), control.y(), toPixels(slot.width), control.height());
    x = slot.nextX;
}

// The page total, or what the window is doing; the toolbar makes room for a text wider than the total's place.
void frmPreview::showTotal(const QString& text) {
    // The text goes in first because the layout sizes the label from its size hint, which depends
    // on the text.
    lblTotal->setText(text);
    Toolbar_Layout();
}

// Lays out the whole row afresh on each call, so it can be repeated whenever a caption or the
// total changes. Labels are sized first because Toolbar_Place works from each control's current
// width.
void frmPreview::Toolbar_Layout() {
    for (QLabel* label : {lblView, lblStatus})
        label->resize(toPixels(captionWidth(label->text())) + 2, label->height());
    // The total keeps its designed width unless its text needs more ("Printing..." while the document prints).
    lblTotal->resize(std::max(toPixels(kTotalWidth), lblTotal->sizeHint().width()), lblTotal->height());
    // Without a document there is nothing to ask, and the Save button stays hidden.
    const bool showSave = m_document != nullptr && m_document->ShowSaveButton();
    cmdSave->setVisible(showSave);
    struct Slot {
        QWidget* control;
        int minimum;
        int gap;
    };
    std::vector<Slot> order;
    int x = 0;
    if (!m_mirrored) {
        // In this direction lblView is not in the list: it keeps its place and the row starts 120
        // twips after it. At x = 60 with a width of 30 pixels, that is 60 + 450 + 120 = 630.
        x = lblView->x() * twips::kPerPixel + lblView->width() * twips::kPerPixel + 120;
        order = {{cboZoom, 0, 120}, {cmdStart, 0, 60},   {cmdPrevious, 0, 60}, {cmdNext, 0, 60},
                 {cmdEnd, 0, 120},  {lblStatus, 0, 60},  {txtPage, 0, 60},     {lblTotal, 0, 60},
                 {cmdGo, 315, 240}, {cmdSave, 315, 120}, {cmdPrint, 855, 120}, {cmdClose, 855, 0}};
        // The total stands to the right of the page box here and to its left in the mirrored row;
        // the alignment keeps its text against the box in both.
        lblTotal->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    } else {
        x = 120;
        // The mirrored row is still filled from left to right, but starts with Close and ends with
        // the zoom list and its label. The four page buttons keep their order from start to end.
        order = {{cmdClose, 855, 120}, {cmdSave, 315, 120}, {cmdPrint, 855, 120}, {cmdGo, 315, 60},
                 {lblTotal, 0, 60},    {txtPage, 0, 60},    {lblStatus, 0, 120},  {cmdStart, 0, 60},
                 {cmdPrevious, 0, 60}, {cmdNext, 0, 60},    {cmdEnd, 0, 120},     {cboZoom, 0, 120},
                 {lblView, 0, 0}};
        lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    for (const Slot& slot : order) {
        // A skipped control uses up neither width nor gap, so the next one closes up. The flags
        // are tested instead of isVisible(), which is also false while the window itself is not
        // showing.
        if (slot.control == cmdSave && !showSave) continue;
        if (slot.control == cmdPrint && !m_showPrintButton) continue;
        // Slot lists the minimum before the gap, while Toolbar_Place takes the gap first. Both are
        // int, so the compiler would not notice a swap.
        Toolbar_Place(*slot.control, x, slot.gap, slot.minimum);
    }
}
