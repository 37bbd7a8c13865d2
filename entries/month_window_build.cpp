// Building the month windows: their controls, places and handlers.
#include "controls/CTooltip.h"
#include "controls/button.h"
#include "controls/caption_bar.h"
#include "controls/date_picker.h"
#include "controls/dialog_frame.h"
#include "controls/focus_events.h"
#include "controls/text_box.h"
#include "controls/twips.h"
#include "entries/month_window.h"
#include "forms/month_window_look.h"
#include "forms/search_picture.h"
#include "grid/CellGrid.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace {

using twips::toPixels;
using namespace month_window_look;

constexpr int kHeaderBandHeight = 900; // twips
constexpr int kComboWidth = 5400;
constexpr int kPickerWidth = 1300;
constexpr int kBalanceBoxWidth = 1300;
constexpr int kTotalsFrameWidth = 3600;

// A label over its control, in the header band.
QVBoxLayout* captioned(QLabel* label, QWidget* control) {
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(label);
    column->addWidget(control);
    return column;
}

} // namespace

MonthWindow::MonthWindow(const Design& design, QWidget* parent)
    : QDialog(parent), OsenXPForm1(new CaptionBar(QString())), Picture1(new QFrame), Label1(whiteLabel(Picture1)),
      Label2(whiteLabel(Picture1)), Label3(whiteLabel(Picture1)), Combo1(new QComboBox), Command4(new Button),
      DTPicker1(new DatePicker), Text1(new TextBox), ListView1(new CellGrid), Frame1(new QFrame), Label4(new QLabel),
      Label5(new QLabel), Label6(new QLabel), lATRAB(totalLabel(QStringLiteral("00:00"), kToWorkTotalColor)),
      lTRAB(totalLabel(QStringLiteral("00:00"), kWorkedTotalColor)),
      lTOT(totalLabel(QStringLiteral("000:00"), kFinalBalanceColor)), Command1(new Button), Command3(new Button),
      Command2(new Button), m_design(design) {
    setObjectName(design.formName);
    employee_grid::load(*ListView1, design.grid);
    ListView1->setBackColorEvenRowsEnabled(false);
    ListView1->setBackColorBkg(kWindowColor);
    buildContent();
    connectHandlers();
}

void MonthWindow::buildContent() {
    paintBackground(*this, kWindowColor);
    paintBackground(*Picture1, kHeaderBandColor);
    Picture1->setFixedHeight(toPixels(kHeaderBandHeight));

    Combo1->setFixedWidth(toPixels(kComboWidth));
    Command4->setPicture(searchPicture());
    Command4->setFixedSize(Combo1->sizeHint().height(), Combo1->sizeHint().height());
    DTPicker1->setCustomFormat(QStringLiteral("MM/yyyy"));
    DTPicker1->setFixedWidth(toPixels(kPickerWidth));
    Text1->setLocked(true);
    Text1->setAlignment(Qt::AlignCenter);
    Text1->setText(QStringLiteral("00:00"));
    Text1->setFixedWidth(toPixels(kBalanceBoxWidth));

    auto* employee = new QHBoxLayout;
    employee->setSpacing(2);
    employee->addWidget(Combo1);
    employee->addWidget(Command4);
    auto* employeeColumn = new QVBoxLayout;
    employeeColumn->setSpacing(2);
    employeeColumn->addWidget(Label1);
    employeeColumn->addLayout(employee);
    auto* band = new QHBoxLayout(Picture1);
    band->setContentsMargins(8, 4, 8, 4);
    band->addLayout(employeeColumn);
    band->addSpacing(12);
    band->addLayout(captioned(Label2, DTPicker1));
    band->addSpacing(12);
    band->addLayout(captioned(Label3, Text1));
    band->addStretch();

    Frame1->setFrameShape(QFrame::StyledPanel);
    Frame1->setFixedWidth(toPixels(kTotalsFrameWidth));
    auto* totals = new QGridLayout(Frame1);
    totals->setContentsMargins(8, 4, 8, 4);
    totals->addWidget(Label4, 0, 0);
    totals->addWidget(lATRAB, 0, 1);
    totals->addWidget(Label5, 1, 0);
    totals->addWidget(lTRAB, 1, 1);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    totals->addWidget(line, 2, 1);
    totals->addWidget(Label6, 3, 0);
    totals->addWidget(lTOT, 3, 1);

    Command3->setText(QStringLiteral("&Exportar"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command3);
    buttons->addWidget(Command2);
    buttons->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(buttons, 1);
    bottom->addWidget(Frame1, 0, Qt::AlignRight);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(0, 0, 0, 6);
    body->addWidget(Picture1);
    auto* content = new QVBoxLayout;
    content->setContentsMargins(6, 0, 6, 0);
    content->addWidget(ListView1, 1);
    content->addLayout(bottom);
    body->addLayout(content, 1);

    const int width = toPixels(m_design.widthTwips);
    layOutUnderCaptionBar(*this, OsenXPForm1, body, width);
    setFixedSize(width, toPixels(m_design.heightTwips));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void MonthWindow::connectHandlers() {
    connect(Combo1, &QComboBox::currentIndexChanged, this, &MonthWindow::Combo1_Click);
    connect(DTPicker1, &DatePicker::Change, this, &MonthWindow::DTPicker1_Change);
    connect(DTPicker1, &DatePicker::LostFocus, this, &MonthWindow::DTPicker1_LostFocus);
    connect(Command4, &Button::clicked, this, &MonthWindow::Command4_Click);
    connect(ListView1, &CellGrid::DblClick, this, &MonthWindow::ListView1_DblClick);
    connect(Command1, &Button::clicked, this, &MonthWindow::Command1_Click);
    connect(Command3, &Button::clicked, this, &MonthWindow::Command3_Click);
    connect(Command2, &Button::clicked, this, &MonthWindow::Command2_Click);
    // Leaving the picker for "&Fechar" must not load the month it names as the window goes.
    focus_events::markAsWayOut(*Command2);
    // Enter in the list or the picker must not close the window through a default button.
    for (Button* button : {Command1, Command2, Command3, Command4})
        button->setAutoDefault(false);
}
