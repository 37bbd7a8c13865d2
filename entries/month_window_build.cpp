// Building the month windows: their controls, places and handlers.
#include "controls/button.h"
#include "controls/caption_bar.h"
#include "controls/date_picker.h"
#include "controls/text_box.h"
#include "controls/twips.h"
#include "entries/month_window.h"
#include "forms/month_window_look.h"
#include "forms/window_look.h"
#include "grid/CellGrid.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

using twips::toPixels;
using namespace month_window_look;

// Twips are 1440 to the inch, so 900 comes to 60 pixels at 96 dots per inch; each of these sizes
// goes through toPixels before a widget gets it.
constexpr int kHeaderBandHeight = 900; // twips
constexpr int kComboWidth = 5400;
constexpr int kPickerWidth = 1300;
constexpr int kBalanceBoxWidth = 1300;
constexpr int kTotalsFrameWidth = 3600;

// A label over its control, in the header band.
QVBoxLayout* captioned(QLabel* label, QWidget* control) {
    // The column starts without a parent. Once the caller adds it to a layout that sits on a
    // widget, Qt makes that widget the parent of the label and the control.
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(label);
    column->addWidget(control);
    return column;
}

} // namespace

// The grid's design comes from the parameter, because bases are built before members and m_design
// is not filled yet when StatementPanel is constructed. The body can use m_design. The handlers
// are connected after the controls have been laid out.
MonthWindow::MonthWindow(const Design& design, QWidget* parent)
    : QDialog(parent), StatementPanel(*this, {.pickerFormat = QStringLiteral("MM/yyyy"), .grid = design.grid}),
      OsenXPForm1(new CaptionBar(QString())), Command1(new Button), Command3(new Button), Command2(new Button),
      m_design(design) {
    setObjectName(design.formName);
    ListView1->setBackColorEvenRowsEnabled(false);
    ListView1->setBackColorBkg(kWindowColor);
    buildContent();
    connectHandlers();
}

void MonthWindow::buildContent() {
    Picture1->setFixedHeight(toPixels(kHeaderBandHeight));

    Combo1->setFixedWidth(toPixels(kComboWidth));
    // A square as high as the employee list wants to be, so the search button lines up beside it.
    Command4->setFixedSize(Combo1->sizeHint().height(), Combo1->sizeHint().height());
    DTPicker1->setFixedWidth(toPixels(kPickerWidth));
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

    Frame1->setFixedWidth(toPixels(kTotalsFrameWidth));
    auto* totals = new QGridLayout(Frame1);
    totals->setContentsMargins(8, 4, 8, 4);
    totals->addWidget(Label4, 0, 0);
    totals->addWidget(lATRAB, 0, 1);
    totals->addWidget(Label5, 1, 0);
    totals->addWidget(lTRAB, 1, 1);
    // The rule goes only under the figures' column, between the two parts in rows 0 and 1 and the
    // sum in row 3. Adding it to the grid makes Frame1 its parent, which then deletes it.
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
    // The stretch of 1 gives spare width to the buttons' side, so the totals frame stays at the
    // right edge.
    bottom->addLayout(buttons, 1);
    bottom->addWidget(Frame1, 0, Qt::AlignRight);

    auto* body = new QVBoxLayout;
    // No side margins here, so the header band reaches the window's edges; the inner layout insets
    // the grid and the bottom row instead.
    body->setContentsMargins(0, 0, 0, 6);
    body->addWidget(Picture1);
    auto* content = new QVBoxLayout;
    content->setContentsMargins(6, 0, 6, 0);
    content->addWidget(ListView1, 1);
    content->addLayout(bottom);
    body->addLayout(content, 1);

    // Layouts not built on Picture1 or Frame1 hang under body, which is handed over complete, with
    // the window's size still in twips.
    window_look::frameWindow(*this, OsenXPForm1, body, m_design.widthTwips, m_design.heightTwips);
}

void MonthWindow::connectHandlers() {
    // Run once, from the constructor: Qt calls a handler twice when the same signal is connected
    // to it twice.
    connectPanel(*this, {Command1, Command2, Command3}, *Command2);
    connect(ListView1, &CellGrid::DblClick, this, &MonthWindow::ListView1_DblClick);
    connect(Command1, &Button::clicked, this, &MonthWindow::Command1_Click);
    connect(Command3, &Button::clicked, this, &MonthWindow::Command3_Click);
    connect(Command2, &Button::clicked, this, &MonthWindow::Command2_Click);
}
