// Building the timesheet mirror window: its controls, their places and the handlers.
#include "controls/button.h"
#include "controls/caption_bar.h"
#include "controls/date_picker.h"
#include "controls/placed_layout.h"
#include "controls/text_box.h"
#include "controls/twips.h"
#include "forms/employee_grid.h"
#include "forms/month_window_look.h"
#include "forms/window_look.h"
#include "grid/CellGrid.h"
#include "reports/rlt_espelho.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace {

using twips::toPixels;

constexpr int kWindowWidth = 7245; // twips
constexpr int kWindowHeight = 3180;
constexpr int kBandHeight = 1455;

// A place in twips, as the design gives it.
struct Place {
    int left;
    int top;
    int width;
    int height;
};

void place(QWidget& control, const Place& at) {
    control.setGeometry(toPixels(at.left), toPixels(at.top), toPixels(at.width), toPixels(at.height));
}

QFont tahoma(double points) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

// Puts a white label in the band, as large as its caption each time the band is laid out: Traduz sets the
// captions after the window is built.
QLabel* inBand(QLabel* label, QWidget* band, const QString& text, int left, int top) {
    label->setText(text);
    label->setFont(tahoma(9));
    PlacedLayout::of(*band).addSizedToContents(label, {toPixels(left), toPixels(top)});
    return label;
}

} // namespace

rlt_espelho::rlt_espelho(QWidget* parent)
    : QDialog(parent), EmployeeMonthPanel(*this, {.pickerFormat = QStringLiteral("MM/yyyy"),
                                                  .grid = employee_grid::Design{.BackColorSel = 0x70A093,
                                                                                .ForeColorSel = 0xFFFFFF,
                                                                                .FocusRectColor = 0x96FFFE}}),
      OsenXPForm1(new CaptionBar(QStringLiteral("Espelho de ponto."))),
      Label7(inBand(month_window_look::whiteLabel(), Picture1, QStringLiteral("Departamento"), 120, 120)),
      Combo2(new QComboBox(Picture1)), Command1(new Button(QStringLiteral("&Relatório"))),
      Command3(new Button(QStringLiteral("&Imprimir"))), Command2(new Button(QStringLiteral("&Fechar"))) {
    setObjectName(QStringLiteral("rlt_espelho"));
    // The band's controls in the order of its design, which is their tab order; the day table and the totals
    // are the window's own from the start.
    ListView1->setParent(this);
    Frame1->setParent(this);
    inBand(Label2, Picture1, QStringLiteral("Mes e Ano"), 5520, 120);
    DTPicker1->setParent(Picture1);
    inBand(Label1, Picture1, QStringLiteral("Funcionário selecionado"), 120, 720);
    Combo1->setParent(Picture1);
    Command4->setParent(Picture1);
    inBand(Label3, Picture1, QStringLiteral("Pré-saldo"), 7400, 120);
    Text1->setParent(Picture1);
    buildContent();
    connectHandlers();
}

void rlt_espelho::buildContent() {
    Picture1->setFixedHeight(toPixels(kBandHeight));
    for (QComboBox* list : {Combo2, Combo1})
        list->setFont(tahoma(9));
    place(*Combo2, {120, 360, 5295, 330});
    place(*DTPicker1, {5520, 360, 1575, 330});
    place(*Combo1, {120, 960, 6615, 330});
    place(*Command4, {6735, 938, 375, 375});
    // Beyond the band's right edge: the mirror has no previous balance to show.
    place(*Text1, {7400, 360, 1215, 330});

    auto* buttonRow = new QWidget;
    buttonRow->setFixedHeight(toPixels(kWindowHeight - 450 - kBandHeight));
    const std::pair<Button*, int> buttons[] = {{Command1, 120}, {Command3, 1320}, {Command2, 6000}};
    for (const auto& [button, left] : buttons) {
        button->setParent(buttonRow);
        button->setFont(tahoma(8.25));
        place(*button, {left, 2040 - 450 - kBandHeight, 1095, 975});
    }

    auto* body = new QVBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(Picture1);
    body->addWidget(buttonRow);
    body->addStretch();
    window_look::frameWindow(*this, OsenXPForm1, body, kWindowWidth, kWindowHeight);

    // Outside the visible area: the mirror reads them, the user never sees them.
    place(*ListView1, {2520, 3840, 8055, 2295});
    place(*Frame1, {3360, 7440, 3015, 1215});
    const std::pair<QLabel*, Place> totals[] = {{Label4, {60, 120, 1800, 255}}, {lATRAB, {1900, 120, 1000, 255}},
                                                {Label5, {60, 420, 1800, 255}}, {lTRAB, {1900, 420, 1000, 255}},
                                                {Label6, {60, 780, 1800, 255}}, {lTOT, {1900, 780, 1000, 255}}};
    for (const auto& [label, at] : totals) {
        label->setParent(Frame1);
        place(*label, at);
    }
}

void rlt_espelho::connectHandlers() {
    connectPanel(*this, {Command1, Command2, Command3}, *Command2);
    connect(Combo2, &QComboBox::currentIndexChanged, this, &rlt_espelho::Combo2_Click);
    connect(Command1, &Button::clicked, this, &rlt_espelho::Command1_Click);
    connect(Command3, &Button::clicked, this, &rlt_espelho::Command3_Click);
    connect(Command2, &Button::clicked, this, &rlt_espelho::Command2_Click);
}
