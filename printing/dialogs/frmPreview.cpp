/*
 * Shows a document page by page in a window, with zoom, scrolling, saving and printing. A page
 * passes through two stages: drawFullPage draws it into m_picNormal, and paintScaledPage scales
 * that image into picDoc, so a new zoom needs just the second. Form_Load displays the start page;
 * after the window is shown, a timer runs Form_Activate, which counts the pages while events may
 * still arrive. Three flags keep these paths apart: m_counting marks the count, m_closing a window
 * that was closed, and m_busy changes to controls made by the code itself.
 */
#include "printing/dialogs/frmPreview.h"

#include "controls/button.h"
#include "controls/text_box.h"
#include "controls/twips.h"
#include "core/save_dialog.h"
#include "document/font_metrics_600.h"
#include "document/qcDocument.h"
#include "platform/key_codes.h"
#include "platform/ui_host.h"
#include "printing/convert/html_export.h"
#include "printing/dialogs/frmPrint.h"
#include "printing/dialogs/preview_layout.h"
#include "printing/dialogs/qcPrinter.h"
#include "printing/dialogs/scaled_page_view.h"
#include "printing/engine/preview_picture.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

using twips::toPixels;
using namespace preview_layout;

namespace {

// In twips, as is the limit below: picScroll begins 435 / 15 = 29 pixels down, under the row of
// controls.
constexpr int kScrollTop = 435;
constexpr int kSmallestScrollHeight = 600;
constexpr int kEnter = 13;

bool movesThePage(int16_t keyCode) {
    switch (keyCode) {
    case key_codes::kDown:
    case key_codes::kPageDown:
    case key_codes::kUp:
    case key_codes::kPageUp:
    case key_codes::kRight:
    case key_codes::kLeft:
        return true;
    default:
        return false;
    }
}

// Rounds to the nearest pixel, halves away from zero, where a plain conversion to int would cut
// the fraction off.
int pixelsOf(double twipLength) {
    return static_cast<int>(std::lround(twipLength / twips::kPerPixel));
}

} // namespace

frmPreview::frmPreview(QWidget* parent)
    : QDialog(parent), m_picNormal(std::make_unique<PreviewPicture>(std::make_shared<FontMetrics600>())) {
    // The controls come first: the connections need them, and watchEvents reaches the children
    // present at that moment, so a control made later must be given the filter itself.
    buildControls();
    connectHandlers();
    watchEvents();
}

frmPreview::~frmPreview() {
    // Form_Unload.
    tmrProgress.stop();
    m_loaded = false;
}

void frmPreview::connectHandlers() {
    // QComboBox emits activated for a choice of the user and not for setCurrentIndex, so
    // cboZoom_KeyPress can change the index without coming back through cboZoom_Click.
    connect(cboZoom, qOverload<int>(&QComboBox::activated), this, [this] { cboZoom_Click(); });
    connect(cmdStart, &QPushButton::clicked, this, [this] { cmdStart_Click(); });
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { cmdPrevious_Click(); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(cmdEnd, &QPushButton::clicked, this, [this] { cmdEnd_Click(); });
    connect(cmdGo, &QPushButton::clicked, this, [this] { cmdGo_Click(); });
    connect(txtPage, &TextBox::KeyPress, this, [this](int16_t& KeyAscii) { txtPage_KeyPress(KeyAscii); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(vsPreview, &QScrollBar::valueChanged, this, [this] { vsPreview_Change(); });
    connect(hsPreview, &QScrollBar::valueChanged, this, [this] { hsPreview_Change(); });
    connect(&tmrProgress, &QTimer::timeout, this, [this] { tmrProgress_Timer(); });
    connect(&tmrActivate, &QTimer::timeout, this, [this] { Form_Activate(); });
}

// Key preview and the wheel: every control of the window reports its key releases and wheel turns here first.
void frmPreview::watchEvents() {
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

// Returning true ends an event here; returning false lets the watched control handle it as usual.
bool frmPreview::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyRelease: {
        // Only the keys that move the page, taken where they arrive so their climb to the parents is not seen
        // again; other releases (Space on a button) stay the control's.
        const auto* key = static_cast<QKeyEvent*>(event);
        const int16_t code = key_codes::keyCodeFromQt(key->key());
        if (!movesThePage(code)) return false;
        // A held key sends releases marked as repeats. They are taken without a move, so holding a
        // key moves the page once, when it is let go.
        if (!key->isAutoRepeat()) Form_KeyUp(code, key_codes::shiftStateFromQt(key->modifiers()));
        return true;
    }
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // An Enter can arrive at the combo box or at its line edit, so both are tested. It is
        // taken here because QDialog would press its default button on it.
        if ((watched == cboZoom || watched == cboZoom->lineEdit()) &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            int16_t KeyAscii = kEnter;
            cboZoom_KeyPress(KeyAscii);
            return true;
        }
        return false;
    }
    case QEvent::Wheel:
        // Taken over each watched control, so a turn above the zoom box scrolls the page and
        // leaves the chosen zoom alone. A sideways turn counts as 0 and is taken as well.
        wheelTurned(static_cast<QWheelEvent*>(event)->angleDelta().y());
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::FocusIn:
        if (watched == picDoc) picScroll->setFocus();
        return false;
    case QEvent::Resize:
        // Qt sends this event once the new size is set, so picScroll_Resize can read it from the
        // widget.
        if (watched == picScroll) picScroll_Resize();
        return false;
    default:
        return false;
    }
}

void frmPreview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The timer hands Form_Activate to the event loop, so the show event ends before the count
    // begins.
    tmrActivate.start();
}

void frmPreview::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Form_Resize();
}

void frmPreview::closeEvent(QCloseEvent* event) {
    // Form_QueryUnload: a request to close from the user hides the window; the caller unloads it.
    event->ignore();
    // Set so that a count still running ends in Form_Activate without showing anything. Unlike
    // cmdClose_Click, this leaves m_document in place; it is then let go when that count returns.
    m_closing = true;
    hide();
}

// m_loaded and m_zoom are set before the display because Preview_Zoom reads both: without m_loaded
// the page would be scaled but stay hidden. Page 0 stands for no choice yet and becomes 1.
void frmPreview::Form_Load() {
    m_loaded = true;
    if (m_currentPage == 0) m_currentPage = 1;
    m_zoom = 100;
    Preview_Display(m_currentPage);
}

void frmPreview::Form_Activate() {
    // An activation while the pages are counted (the window restored meanwhile) finds the count under way.
    if (m_document == nullptr || m_counting) return;
    m_loaded = true;
    if (m_currentPage == 0) m_currentPage = 1;
    {
        WaitCursor waiting;
        drawProgressFrame();
        picProgress->show();
        picProgress->raise();
        // Lets the progress frame be painted before the count takes over the thread.
        uiHost().processEvents();
        tmrProgress.start();
        // While this is set, a second activation returns at once and cmdClose_Click keeps
        // m_document, which the running count still uses.
        m_counting = true;
        const int16_t pages = m_document->Document().Pages();
        m_counting = false;
        picProgress->hide();
        tmrProgress.stop();
        // Closed while counting: the window lets its document go and shows nothing more.
        if (m_closing) {
            m_document = nullptr;
            return;
        }
        m_pageCount = pages;
        Preview_Status();
        if (m_shownPageTotal != pages) redrawShownPage();
    }
    m_closing = false;
}

// Copies the count reached so far into both labels and moves the animation on by one picture. It
// stops its own timer once the document has been let go.
void frmPreview::tmrProgress_Timer() {
    if (m_document == nullptr) {
        tmrProgress.stop();
        return;
    }
    const QString counted = QString::number(m_document->Document().PagesSoFar());
    showTotal(QStringLiteral("/ ") + counted);
    lblProgTotal->setText(counted);
    // raise() puts this picture above its siblings, which makes it the frame seen. The index wraps
    // at the array's size: with four pictures, 3 is followed by 0.
    imgPage[size_t(m_animationIndex)]->raise();
    m_animationIndex = (m_animationIndex + 1) % static_cast<int>(imgPage.size());
}

// Draws a page anew and shows it from its top left corner, as Preview_Zoom sets both scroll bars
// to 0. The true forces a repaint: the size may be the same as before, but the content is another
// page's.
void frmPreview::Preview_Display(int16_t iPage) {
    if (m_document == nullptr) return;
    WaitCursor waiting;
    picDoc->hide();
    drawFullPage(iPage);
    Preview_Status();
    Preview_Zoom(true);
}

// A page's fields take the page count the document holds as it is drawn, so the start page, drawn before the pages
// are counted, carries the count of no layout or of an earlier one; the activation draws it again when they differ.
void frmPreview::drawFullPage(int16_t page) {
    m_document->PreviewPage(*m_picNormal, page);
    m_shownPageTotal = m_document->Document().PagesSoFar();
}

// The page shown, drawn again with the total just counted, where it stands and at its zoom; the user sees its
// fields change and nothing move.
void frmPreview::redrawShownPage() {
    WaitCursor waiting;
    drawFullPage(m_currentPage);
    // Preview_Zoom is not used here because it would put the scroll bars back to 0.
    paintScaledPage();
}

// On page 1 of 3 the start and previous buttons are off and the next and end buttons on; on page 3
// it is the reverse. A single page switches all four off, along with the page box and its button.
void frmPreview::Preview_Status() {
    cmdStart->setEnabled(m_currentPage > 1);
    cmdPrevious->setEnabled(m_currentPage > 1);
    cmdNext->setEnabled(m_currentPage < m_pageCount);
    cmdEnd->setEnabled(m_currentPage < m_pageCount);
    showTotal(QStringLiteral(" / ") + QString::number(m_pageCount));
    lblTotal->show();
    txtPage->setText(QString::number(m_currentPage));
    // Five characters cover the largest page number an int16_t holds, 32767, so typing replaces
    // the whole number.
    txtPage->setSelection(0, 5);
    txtPage->setEnabled(m_pageCount > 1);
    cmdGo->setEnabled(m_pageCount > 1);
}

// The scaled page is painted again only when its size changes, from the full page drawn once.
void frmPreview::Preview_Zoom(bool redraw) {
    const QImage& page = m_picNormal->image();
    // A resize can come before a page has been drawn; there is nothing to lay out then.
    if (page.isNull()) return;
    WaitCursor waiting;
    ZoomInput input;
    // layOutZoom is fed in twips and answers in twips, so pixel sizes are converted on the way in
    // and again on the way out.
    input.width = twips::fromPixels(picScroll->width());
    input.height = twips::fromPixels(picScroll->height());
    input.pageWidth = twips::fromPixels(page.width());
    input.pageHeight = twips::fromPixels(page.height());
    input.zoom = m_zoom;
    input.horizontalBarHeight = twips::fromPixels(hsPreview->height());
    input.verticalBarWidth = twips::fromPixels(vsPreview->width());
    const ZoomLayout layout = layOutZoom(input);
    vsPreview->resize(vsPreview->width(), pixelsOf(layout.viewHeight));
    hsPreview->resize(pixelsOf(layout.viewWidth), hsPreview->height());
    picShow->setGeometry(0, 0, pixelsOf(layout.viewWidth), pixelsOf(layout.viewHeight));
    // A page scaled to less than half a pixel would round to 0 and leave no image to paint, hence
    // the minimum of 1.
    const int width = std::max(1, pixelsOf(layout.scaledWidth));
    const int height = std::max(1, pixelsOf(layout.scaledHeight));
    if (redraw || width != picDoc->width() || height != picDoc->height()) {
        picDoc->resize(width, height);
        paintScaledPage();
    }
    // From the widgets' own pixel sizes, so the bands either side of a centred page differ by a pixel at most.
    const PagePlace across =
        placePage(twips::fromPixels(picShow->width()), twips::fromPixels(width), layout.horizontalBar);
    const PagePlace down =
        placePage(twips::fromPixels(picShow->height()), twips::fromPixels(height), layout.verticalBar);
    picDoc->move(pixelsOf(across.offset), pixelsOf(down.offset));
    // setRange and setValue can emit valueChanged, and its handlers would move picHold away from
    // the corner it is given here; m_busy makes them return. The bars are set after picHold
    // because their ranges come from its new size.
    m_busy = true;
    picHold->setGeometry(0, 0, pixelsOf(across.holder), pixelsOf(down.holder));
    setScrollBar(*vsPreview, layout.verticalBar, twips::fromPixels(picHold->height()),
                 twips::fromPixels(picShow->height()));
    setScrollBar(*hsPreview, layout.horizontalBar, twips::fromPixels(picHold->width()),
                 twips::fromPixels(picShow->width()));
    m_busy = false;
    if (m_loaded) picDoc->show();
}

// picDoc must have its new size before this call, as that is the size scaled to. Each scaling
// starts from the full page, so going through several zooms does not blur the image further.
void frmPreview::paintScaledPage() {
    picDoc->setImage(scaledPage(m_picNormal->image(), picDoc->size()));
}

// A hidden bar keeps its earlier range and value, so the move methods ask whether it is hidden and
// not what it holds. The range is set before the value, since a scroll bar holds its value within
// its range.
void frmPreview::setScrollBar(QScrollBar& bar, bool needed, double holder, double view) {
    if (!needed) {
        bar.hide();
        return;
    }
    const ScrollRange range = scrollRange(holder, view);
    bar.show();
    bar.raise();
    bar.setRange(0, range.maximum);
    bar.setSingleStep(kSmallChange);
    bar.setPageStep(range.largeChange);
    bar.setValue(0);
}

void frmPreview::cboZoom_Click() {
    if (m_busy || cboZoom->currentIndex() < 0 || !idle()) return;
    uiHost().processEvents();
    const float chosen = cboZoom->currentData().toFloat();
    // Choosing the zoom already in force ends here, so the scroll position is kept.
    if (chosen == m_zoom) return;
    m_zoom = chosen;
    Preview_Zoom(false);
}

void frmPreview::cboZoom_KeyPress(int16_t& KeyAscii) {
    if (KeyAscii != kEnter || !idle()) return;
    const std::optional<float> typed = typedZoom(cboZoom->currentText());
    // Unusable text is replaced by the zoom in force: the chosen entry's text, or the text for
    // m_zoom when no entry is chosen.
    if (!typed) {
        cboZoom->setEditText(cboZoom->currentIndex() < 0 ? zoomText(m_zoom)
                                                         : cboZoom->itemText(cboZoom->currentIndex()));
        return;
    }
    // A typed zoom leaves no entry chosen, as a list entry of the same value does.
    m_busy = true;
    // findData gives -1 for a zoom that is not in the list, which leaves no entry chosen. The text
    // is written after the index because changing the index of an editable combo box replaces the
    // text.
    cboZoom->setCurrentIndex(cboZoom->findData(*typed));
    cboZoom->setEditText(zoomText(*typed));
    m_busy = false;
    if (*typed == m_zoom) return;
    m_zoom = *typed;
    Preview_Zoom(false);
}

// The page number is taken without a range check. cmdPrevious_Click and cmdNext_Click rely on
// Preview_Status having switched their buttons off at the ends. m_currentPage is set before the
// display because Preview_Status reads it.
void frmPreview::showPage(int16_t page) {
    if (!idle()) return;
    m_currentPage = page;
    Preview_Display(m_currentPage);
}

void frmPreview::cmdStart_Click() {
    showPage(1);
}

void frmPreview::cmdPrevious_Click() {
    showPage(static_cast<int16_t>(m_currentPage - 1));
}

void frmPreview::cmdNext_Click() {
    showPage(static_cast<int16_t>(m_currentPage + 1));
}

void frmPreview::cmdEnd_Click() {
    showPage(m_pageCount);
}

void frmPreview::cmdGo_Click() {
    // When typedPage gives no page, nothing happens and the typed text stays in the box.
    if (const std::optional<int16_t> page = typedPage(txtPage->text(), m_pageCount)) showPage(*page);
}

void frmPreview::txtPage_KeyPress(int16_t& KeyAscii) {
    if (KeyAscii != kEnter) return;
    cmdGo_Click();
    KeyAscii = 0;
}

// Page Up and Page Down move as far as the arrow keys: each takes keyStep of its bar's maximum, so
// the step follows the length of the scroll range.
void frmPreview::Form_KeyUp(int16_t KeyCode, int16_t /*Shift*/) {
    switch (KeyCode) {
    case key_codes::kDown:
    case key_codes::kPageDown:
        moveVertically(keyStep(vsPreview->maximum()));
        break;
    case key_codes::kUp:
    case key_codes::kPageUp:
        moveVertically(-keyStep(vsPreview->maximum()));
        break;
    case key_codes::kRight:
        moveHorizontally(keyStep(hsPreview->maximum()));
        break;
    case key_codes::kLeft:
        moveHorizontally(-keyStep(hsPreview->maximum()));
        break;
    default:
        break;
    }
}

// A bar the layout hid leaves its direction still: the page fits there.
void frmPreview::moveVertically(int delta) {
    if (!idle() || vsPreview->isHidden()) return;
    // The page itself moves in vsPreview_Change, which the new value sets off; at the end of the
    // range the value stays the same and nothing is moved.
    vsPreview->setValue(movedWithin(vsPreview->value(), delta, vsPreview->maximum()));
}

void frmPreview::moveHorizontally(int delta) {
    if (!idle() || hsPreview->isHidden()) return;
    hsPreview->setValue(movedWithin(hsPreview->value(), delta, hsPreview->maximum()));
}

// Collects small turns, as touchpads send them, until they make a full notch. Two turns of half a
// notch move the page once; one of two and a half moves it twice and leaves a half in m_wheelRest.
// A turn the other way is first set against that rest.
void frmPreview::wheelTurned(int angleDelta) {
    m_wheelRest += angleDelta;
    while (std::abs(m_wheelRest) >= kWheelNotch) {
        // Turned towards the user: further down the page.
        const bool towardsUser = m_wheelRest < 0;
        m_wheelRest += towardsUser ? kWheelNotch : -kWheelNotch;
        moveVertically(towardsUser ? kWheelNotch : -kWheelNotch);
    }
}

void frmPreview::vsPreview_Change() {
    if (m_busy) return;
    // The horizontal place is passed back unchanged, so each bar moves the page in its own
    // direction alone.
    picHold->move(picHold->x(), pixelsOf(holderOffset(vsPreview->value())));
}

void frmPreview::hsPreview_Change() {
    if (m_busy) return;
    picHold->move(pixelsOf(holderOffset(hsPreview->value())), picHold->y());
}

void frmPreview::cmdSave_Click() {
    if (!idle()) return;
    const QString description = m_document->SaveFileDescription();
    const std::optional<QString> chosen = save_dialog::askFileToSave(
        QStringLiteral("Save ") + description, description + QStringLiteral("(*.htm);;All Files (*)"),
        m_document->Document().fileTitle(), QStringLiteral("htm"));
    // No value means no file was chosen, and nothing is written.
    if (!chosen) return;
    const QFileInfo file(*chosen);
    WaitCursor waiting;
    // saveAsHtml tells the user of a failure itself, so its result is not tested here.
    html_export::saveAsHtml(m_document->Document(), file.absolutePath() + u'/', file.fileName());
}

void frmPreview::cmdPrint_Click() {
    if (!idle()) return;
    frmPrint dialog(this);
    dialog.setPrinterObject(m_document);
    dialog.setPrintOptions(m_document->PrintOptions());
    dialog.SaveSettings(m_document->ShowSaveButton(), m_document->SaveFileExtension(),
                        m_document->SaveFileDescription());
    dialog.setPageCurrent(m_currentPage);
    dialog.setPageMax(m_pageCount);
    dialog.SetCaptions(m_languageOffset, m_mirrored, m_charset);
    // A save asked for in the dialog ends its modal run; the page is written and the same dialog
    // opens again with the settings it holds. The request is cleared before each run, as one left
    // over would repeat the save without end.
    do {
        dialog.setSaveRequested(false);
        uiHost().runModal(dialog);
        if (dialog.SaveRequested())
            html_export::saveAsHtml(m_document->Document(), dialog.SavePath(), dialog.SaveName());
    } while (dialog.SaveRequested());
    if (!dialog.PrintDoc()) return;
    showTotal(QStringLiteral("Printing..."));
    // Paints the label at once; an ordinary update would wait for the event loop while PrintDoc is
    // at work.
    lblTotal->repaint();
    PrintDocArgs args;
    args.StartPage = dialog.pageStart();
    args.EndPage = dialog.pageEnd();
    args.Copies = dialog.Copies();
    args.Collate = dialog.Collate();
    args.PrinterNumber = dialog.PrinterNumber();
    // The dialog above has just asked for these options, so PrintDoc is told not to ask again.
    args.ShowPrintOptions = false;
    args.ShowPrintProgress = true;
    args.DuplexInfo = 0;
    args.CustomPageRange = dialog.CustomPageRange();
    m_document->PrintDoc(args);
    showTotal(QStringLiteral(" / ") + QString::number(m_pageCount));
}

// While the pages are counted the document stays with the window until counting returns; the activation then
// ends without showing anything.
void frmPreview::cmdClose_Click() {
    m_closing = true;
    tmrProgress.stop();
    if (!m_counting) m_document = nullptr;
    hide();
}

// QDialog calls this for Escape, which thereby lets the document go in the same way as the close
// button.
void frmPreview::reject() {
    cmdClose_Click();
}

void frmPreview::Form_Resize() {
    if (isMinimized()) return;
    const int innerHeight = twips::fromPixels(height());
    // At 600 twips or less picScroll keeps its former size. Above that the height left under the
    // controls is more than 600 - 435 = 165 twips, so it cannot turn negative.
    if (innerHeight > kSmallestScrollHeight)
        picScroll->setGeometry(0, toPixels(kScrollTop), width(), height() - toPixels(kScrollTop));
    // Remembered in the normal state alone, so maximising the window does not overwrite the
    // rectangle it had before.
    if (windowState() == Qt::WindowNoState && isVisible())
        m_normalRectangle = QRect(twips::fromPixels(x()), twips::fromPixels(y()), twips::fromPixels(width()),
                                  twips::fromPixels(height()));
    picControl->resize(width(), picControl->height());
}

void frmPreview::picScroll_Resize() {
    const int width = picScroll->width();
    const int height = picScroll->height();
    // Each bar first takes the whole side; Preview_Zoom then sets its length to that of the view
    // the layout leaves.
    vsPreview->setGeometry(width - vsPreview->width(), 0, vsPreview->width(), height);
    hsPreview->setGeometry(0, height - hsPreview->height(), width, hsPreview->height());
    Preview_Zoom(false);
    // Over the page, wherever the layout put it: moved with it from its place at the margin.
    const QPoint pageMoved = picDoc->pos() - QPoint(toPixels(kPageMargin), toPixels(kPageMargin));
    // Half the difference in width centres the frame on the page. When the page is narrower, the
    // difference is negative and the frame stands out equally on both sides.
    picProgress->move(pageMoved + QPoint((picDoc->width() - picProgress->width()) / 2, toPixels(240)));
}
