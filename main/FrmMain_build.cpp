/*
 * Builds the main window and connects its controls. The constructor runs the build steps in a
 * fixed order, because each control lives in a raw pointer member that later steps read: the menus
 * need the menu bar of the top band, the side panels need the canvas, and the connections need
 * everything. Menus, menu items and panel links are made from the tables of menuSpecs and
 * menuItems, and connectHandlers walks the item table again to give each row its action. Only then
 * is the window sized, laid out and loaded.
 */
#include "main/FrmMain.h"

#include "controls/button.h"
#include "controls/caption_bar.h"
#include "controls/check_buttons.h"
#include "controls/collapsible_frame.h"
#include "controls/dialog_frame.h"
#include "controls/hook_menu_bar.h"
#include "controls/link_label.h"
#include "controls/picture_box.h"
#include "controls/status_bar.h"
#include "controls/twips.h"
#include "core/database_connection.h"
#include "forms/employee_grid.h"
#include "forms/window_look.h"
#include "grid/CellGrid.h"
#include "main/main_layout.h"
#include "main/main_pictures.h"
#include "platform/work_area.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

namespace {

using twips::toPixels;
using window_look::paintBackground;

// Link sizes are in twips and go through toPixels; at 15 twips a pixel a link is 129 by 41 pixels.
// The two panel widths below are handed to the status bar unconverted.
constexpr int kLinkWidth = 1935;
constexpr int kLinkHeight = 615;
constexpr int kDatePanelWidth = 90;
constexpr int kVersionPanelWidth = 70;

QAction* addItem(QMenu* menu, const QString& caption, const QKeySequence& key = QKeySequence()) {
    QAction* action = menu->addAction(caption);
    action->setShortcut(key);
    return action;
}

// A side-panel link, stacked under the ones before it in the frame.
LinkLabel* addLink(CollapsibleFrame* frame, const QString& caption, int position) {
    // The link is a child of the frame's body, which deletes it. At 41 pixels a link, position 2
    // starts at 4 + 2 * 41 = 86.
    auto* link = new LinkLabel(caption, frame->body());
    link->setHoverLink(true);
    link->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    link->setWordWrap(true); // a long caption takes a second line rather than losing its end
    link->setGeometry(8, 4 + position * toPixels(kLinkHeight), toPixels(kLinkWidth), toPixels(kLinkHeight));
    return link;
}

} // namespace

FrmMain::FrmMain(QWidget* parent) : QMainWindow(parent), m_listDatabase(std::make_unique<KeptDatabase>()) {
    setObjectName(QStringLiteral("FrmMain"));
    useCaptionBarFrame(*this);
    paintBackground(*this);
    buildTopBand();
    buildMenus();
    buildContent();
    buildSidePanels();
    buildStatusBar();
    connectHandlers();
    enterLoaded(this);

    setMinimumSize(toPixels(main_layout::kMinimumWidth), toPixels(main_layout::kMinimumHeight));
    resize(toPixels(main_layout::kDesignWidth), toPixels(main_layout::kDesignHeight));
    work_area::centre(*this);
    // A window not yet shown hears of its size only when it appears; its controls are placed now.
    Form_Resize();
    // Loading comes last: it fills the company list, and the selection changes this causes must
    // find the handlers connected and the controls in place.
    Form_Load();
}

void FrmMain::buildTopBand() {
    auto* band = new QWidget(this);
    paintBackground(*band);
    OsenXPForm1 = new CaptionBar(QString(), band);
    OsenXPHookMenu1 = new HookMenuBar(band);
    auto* column = new QVBoxLayout(band);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(OsenXPForm1);
    column->addWidget(OsenXPHookMenu1);
    // The stretch takes the height left over in the fixed band, so the caption and the menu bar
    // stay together at its top.
    column->addStretch();
    band->setFixedHeight(toPixels(main_layout::kTopBandHeight));
    setMenuWidget(band);
}

// A menu's parent must stand before it in menuSpecs, since the parent's pointer is read here to
// add the submenu. Submenus are attached before the items are made, so they come above the items
// of their parent menu.
void FrmMain::buildMenus() {
    for (const MenuSpec& spec : menuSpecs())
        this->*spec.menu = spec.parent ? (this->*spec.parent)->addMenu(spec.caption) : new QMenu(spec.caption, this);
    for (const MenuItem& item : menuItems()) {
        const auto* place = std::get_if<InMenu>(&item.place);
        if (!place) continue;
        QMenu* menu = this->*place->menu;
        if (place->separated) menu->addSeparator();
        // A shortcut of 0 gives an empty key sequence, which leaves the item without a key.
        this->*place->action = addItem(menu, item.text, QKeySequence(place->shortcut));
    }
    // Only menus without a parent go to the bar; a submenu is reached through its parent.
    for (const MenuSpec& spec : menuSpecs())
        if (!spec.parent) OsenXPHookMenu1->addHiddenMenu(spec.barCaption, this->*spec.menu);
    OsenXPHookMenu1->passKeysTo(*this);
}

void FrmMain::buildContent() {
    m_canvas = new QWidget(this);
    paintBackground(*m_canvas);
    setCentralWidget(m_canvas);

    Label1 = new QLabel(m_canvas);
    ckOcultaDemitidos = new CheckBox(QStringLiteral("Ocultar funcionários demitidos"), m_canvas);
    // Ticked before connectHandlers runs, so setting it does not reach ckOcultaDemitidos_Click
    // while the window is half built.
    ckOcultaDemitidos->setValue(1);
    ckOcultaDemitidos->adjustSize();
    cbEMPRESA = new QComboBox(m_canvas);
    cbEMPRESA->setEditable(false);
    cPRINT = new Button(QString(), m_canvas);
    cPRINT->setPicture(main_pictures::printer());
    cPRINT->setToolTip(QStringLiteral("Imprimir lista de funcionários"));
    cPRINT->setFixedSize(toPixels(main_layout::kPrintButtonSize), toPixels(main_layout::kPrintButtonSize));

    lvFUNCS = new CellGrid(m_canvas);
    employee_grid::load(*lvFUNCS, {.fontSize = 8.25,
                                   .BackColorSel = 7381139,
                                   .ForeColorSel = 16777215,
                                   .GridColor = 8567460,
                                   .FocusRectColor = 9895934,
                                   .ColumnSort = true,
                                   .ColumnHeaderLines = 2});

    // The two boxes stay hidden: they only hold the pictures from which the row marks are copied
    // below.
    picOK = new PictureBox(m_canvas);
    picOK->setPicture(main_pictures::activeEmployeeMark());
    picOK->hide();
    picDEM = new PictureBox(m_canvas);
    picDEM->setPicture(main_pictures::dismissedEmployeeMark());
    picDEM->hide();
    // One picture object per mark, shared by every row that shows it.
    m_activeMark = std::make_shared<QImage>(picOK->Picture());
    // The mark is a copy, so a picture set on the box later does not change the rows.
    m_dismissedMark = std::make_shared<QImage>(picDEM->Picture());
}

void FrmMain::buildSidePanels() {
    fraCADASTRO = new CollapsibleFrame(QStringLiteral("Cadastros"), true, m_canvas);
    fraCADASTRO->setExpandedHeight(toPixels(main_layout::kPanelExpandedHeight));
    // The frame must already be stored in its member, because addPanelLinks reads it through the
    // member pointer.
    addPanelLinks(&FrmMain::fraCADASTRO);

    fraLANCTO = new CollapsibleFrame(QStringLiteral("Lançamentos"), true, m_canvas);
    fraLANCTO->setExpandedHeight(toPixels(main_layout::kPanelExpandedHeight));
    addPanelLinks(&FrmMain::fraLANCTO);

    fraRELAT = new CollapsibleFrame(QStringLiteral("Relatórios"), false, m_canvas);
    addPanelLinks(&FrmMain::fraRELAT);
}

void FrmMain::addPanelLinks(CollapsibleFrame* FrmMain::*panel) {
    // Counts only the links of this panel, so rows for other places in between leave no gap.
    int position = 0;
    for (const MenuItem& item : menuItems()) {
        const auto* place = std::get_if<OnPanel>(&item.place);
        if (place && place->panel == panel) this->*place->link = addLink(this->*panel, item.text, position++);
    }
}

void FrmMain::buildStatusBar() {
    StatusBar1 = new StatusBar(this);
    StatusBar1->addPanel(StatusBar::PanelStyle::Text);
    StatusBar1->addPanel(StatusBar::PanelStyle::Date, kDatePanelWidth);
    StatusBar1->addPanel(StatusBar::PanelStyle::Text, kVersionPanelWidth);
    StatusBar1->setFixedHeight(toPixels(main_layout::kStatusBarHeight));
    setStatusBar(StatusBar1);
}

void FrmMain::connectHandlers() {
    connect(cbEMPRESA, &QComboBox::currentIndexChanged, this, &FrmMain::cbEMPRESA_Click);
    cbEMPRESA->installEventFilter(this);
    connect(ckOcultaDemitidos, &CheckBox::Click, this, &FrmMain::ckOcultaDemitidos_Click);
    connect(lvFUNCS, &CellGrid::DblClick, this, &FrmMain::lvFUNCS_DblClick);

    for (const MenuItem& item : menuItems()) {
        // Reads the pointer the build steps stored for this row, so a row whose control was not
        // built yet would connect a stray pointer.
        QObject* control = controlOf(item);
        // Control and handler are captured by value, as the loop's variables are gone when the
        // lambda runs. A row without a handler passes its control on, by which openItemWindow
        // finds the window to open.
        const auto run = [this, control, handler = item.handler] {
            if (handler)
                (this->*handler)();
            else
                openItemWindow(control);
        };
        // The last branch takes whatever is neither action nor link to be a Button, which holds
        // while Place has just its three alternatives; a new kind of place needs its own branch
        // here.
        if (auto* action = qobject_cast<QAction*>(control))
            connect(action, &QAction::triggered, this, run);
        else if (auto* link = qobject_cast<LinkLabel*>(control))
            connect(link, &LinkLabel::clicked, this, run);
        else
            connect(static_cast<Button*>(control), &Button::clicked, this, run);
    }

    for (CollapsibleFrame* frame : {fraCADASTRO, fraLANCTO, fraRELAT})
        connect(frame, &CollapsibleFrame::Collapse, this, &FrmMain::AjustaPaineis);
}
