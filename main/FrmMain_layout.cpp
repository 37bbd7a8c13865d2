/*
 * Places the main window's controls: Form_Resize gathers the window's size and the controls' own
 * sizes in twips, hands them to main_layout and puts the answer back in pixels. It runs on each
 * resize and on a change of window state that does not leave the window minimized. Its last step
 * is AjustaPaineis, which stacks the three side panels from the heights they have at that moment.
 */
#include "main/FrmMain.h"

#include "controls/button.h"
#include "controls/check_buttons.h"
#include "controls/collapsible_frame.h"
#include "controls/status_bar.h"
#include "controls/twips.h"
#include "grid/CellGrid.h"
#include "main/main_layout.h"
#include "platform/ui_host.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QResizeEvent>

namespace {

using twips::toPixels;

// A place in the window's twips as pixels of the content area, which starts below the top band.
QRect contentPixels(const main_layout::Rect& place) {
    // Only the top is shifted: a place whose top equals kTopBandHeight lands on pixel row 0.
    return QRect(toPixels(place.left), toPixels(place.top - main_layout::kTopBandHeight), toPixels(place.width),
                 toPixels(place.height));
}

} // namespace

// The list repaints as it is placed; while Qt shows or lays out the window, that repaint lets no event run.
void FrmMain::resizeEvent(QResizeEvent* event) {
    const EventsHeldBack insideQtsLayout;
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void FrmMain::changeEvent(QEvent* event) {
    const EventsHeldBack insideQtsLayout;
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && !isMinimized()) Form_Resize();
}

bool FrmMain::eventFilter(QObject* watched, QEvent* event) {
    // The double click is acted on but not swallowed here: the base class still gets the event and
    // its answer is returned.
    if (watched == cbEMPRESA && event->type() == QEvent::MouseButtonDblClick) cbEMPRESA_DblClick();
    return QMainWindow::eventFilter(watched, event);
}

void FrmMain::Form_Resize() {
    main_layout::Input input;
    input.width = twips::fromPixels(width());
    input.height = twips::fromPixels(height());
    input.minimized = isMinimized();
    input.printButtonWidth = twips::fromPixels(cPRINT->width());
    // The size hint is read rather than the current height, because setGeometry below sets that
    // height and the layout would otherwise be fed its own earlier result.
    input.comboHeight = twips::fromPixels(cbEMPRESA->sizeHint().height());
    input.checkBoxWidth = twips::fromPixels(ckOcultaDemitidos->width());
    input.checkBoxHeight = twips::fromPixels(ckOcultaDemitidos->height());
    input.cadastroHeight = twips::fromPixels(fraCADASTRO->currentHeight());
    input.lancamentoHeight = twips::fromPixels(fraLANCTO->currentHeight());
    input.statusBarHeight = twips::fromPixels(StatusBar1->height());
    const std::optional<main_layout::Layout> layout = main_layout::layOut(input);
    // Without a layout everything stays where it was, the side panels included, since
    // AjustaPaineis is not reached.
    if (!layout) return;
    Label1->move(toPixels(main_layout::kLabelLeft), toPixels(main_layout::kCheckBoxTop - main_layout::kTopBandHeight));
    cPRINT->move(contentPixels(layout->cPRINT).topLeft());
    cbEMPRESA->setGeometry(contentPixels(layout->cbEMPRESA));
    ckOcultaDemitidos->move(contentPixels(layout->ckOcultaDemitidos).topLeft());

    // Redrawing is off until the list has both its new size and its refitted columns; ColForceFit
    // comes after setGeometry so that it works with the new width.
    lvFUNCS->setRedraw(false);
    lvFUNCS->setGeometry(contentPixels(layout->lvFUNCS));
    lvFUNCS->ColForceFit();
    lvFUNCS->setRedraw(true);
    AjustaPaineis();
}

void FrmMain::AjustaPaineis() {
    const main_layout::PanelStack stack = main_layout::stackPanels(
        twips::fromPixels(height()), twips::fromPixels(fraCADASTRO->currentHeight()),
        twips::fromPixels(fraLANCTO->currentHeight()), twips::fromPixels(StatusBar1->height()));
    const int left = toPixels(main_layout::kPanelsLeft);
    const int width = toPixels(main_layout::kPanelsWidth);
    const auto top = [](int twips) { return toPixels(twips - main_layout::kTopBandHeight); };
    fraCADASTRO->setGeometry(left, top(stack.cadastroTop), width, fraCADASTRO->currentHeight());
    fraLANCTO->setGeometry(left, top(stack.lancamentoTop), width, fraLANCTO->currentHeight());
    // The expanded height is set before currentHeight is read below, so the geometry does not use
    // the height from the previous layout.
    fraRELAT->setExpandedHeight(toPixels(stack.relatorioHeight));
    fraRELAT->setGeometry(left, top(stack.relatorioTop), width, fraRELAT->currentHeight());
}
