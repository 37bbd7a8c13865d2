// Building the timesheet mirror window: its controls, their places and the handlers.
#include "controls/CTooltip.h"
#include "controls/button.h"
#include "controls/caption_bar.h"
#include "controls/date_picker.h"
#include "controls/dialog_frame.h"
#include "controls/focus_events.h"
#include "controls/placed_layout.h"
#include "controls/text_box.h"
#include "controls/twips.h"
#include "forms/employee_grid.h"
#include "forms/search_picture.h"
#include "grid/CellGrid.h"
#include "grid/draw_primitives.h"
#include "reports/rlt_espelho.h"

#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace {

using twips::toPixels;

constexpr int32_t kWindowColor = 0xD8E9EC;
constexpr int32_t kBandColor = 0x82C0AF;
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

void paintBackground(QWidget& widget, int32_t oleColor) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, grid::ToQColor(oleColor));
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

QFont tahoma(double points) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

// A white label in the band, as large as its caption each time the band is laid out: Traduz sets the captions
// after the window is built.
QLabel* bandLabel(QWidget* band, const QString& text, int left, int top) {
    auto* label = new QLabel(text);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    label->setFont(tahoma(9));
    PlacedLayout::of(*band).addSizedToContents(label, {toPixels(left), toPixels(top)});
    return label;
}

} // namespace

rlt_espelho::rlt_espelho(QWidget* parent)
    : QDialog(parent), OsenXPForm1(new CaptionBar(QStringLiteral("Espelho de ponto."))), Picture1(new QFrame),
      Label7(bandLabel(Picture1, QStringLiteral("Departamento"), 120, 120)), Combo2(new QComboBox(Picture1)),
      Label2(bandLabel(Picture1, QStringLiteral("Mes e Ano"), 5520, 120)), DTPicker1(new DatePicker(Picture1)),
      Label1(bandLabel(Picture1, QStringLiteral("Funcionário selecionado"), 120, 720)), Combo1(new QComboBox(Picture1)),
      Command4(new Button(QString(), Picture1)), Label3(bandLabel(Picture1, QStringLiteral("Pré-saldo"), 7400, 120)),
      Text1(new TextBox(Picture1)), Command1(new Button(QStringLiteral("&Relatório"))),
      Command3(new Button(QStringLiteral("&Imprimir"))), Command2(new Button(QStringLiteral("&Fechar"))),
      ListView1(new CellGrid(this)), Frame1(new QFrame(this)), Label4(new QLabel(Frame1)), Label5(new QLabel(Frame1)),
      Label6(new QLabel(Frame1)), lATRAB(new QLabel(QStringLiteral("00:00"), Frame1)),
      lTRAB(new QLabel(QStringLiteral("00:00"), Frame1)), lTOT(new QLabel(QStringLiteral("000:00"), Frame1)) {
    setObjectName(QStringLiteral("rlt_espelho"));
    employee_grid::load(*ListView1, {.BackColorSel = 0x70A093, .ForeColorSel = 0xFFFFFF, .FocusRectColor = 0x96FFFE});
    buildContent();
    connectHandlers();
}

void rlt_espelho::buildContent() {
    paintBackground(*this, kWindowColor);
    paintBackground(*Picture1, kBandColor);
    Picture1->setFixedHeight(toPixels(kBandHeight));
    for (QComboBox* list : {Combo2, Combo1})
        list->setFont(tahoma(9));
    place(*Combo2, {120, 360, 5295, 330});
    DTPicker1->setCustomFormat(QStringLiteral("MM/yyyy"));
    place(*DTPicker1, {5520, 360, 1575, 330});
    place(*Combo1, {120, 960, 6615, 330});
    Command4->setPicture(searchPicture());
    place(*Command4, {6735, 938, 375, 375});
    // Beyond the band's right edge: the mirror has no previous balance to show.
    Text1->setLocked(true);
    Text1->setAlignment(Qt::AlignCenter);
    Text1->setText(QStringLiteral("00:00"));
    place(*Text1, {7400, 360, 1215, 330});

    auto* buttonRow = new QWidget;
    buttonRow->setFixedHeight(toPixels(kWindowHeight - 450 - kBandHeight));
    const std::pair<Button*, int> buttons[] = {{Command1, 120}, {Command3, 1320}, {Command2, 6000}};
    for (const auto& [button, left] : buttons) {
        button->setParent(buttonRow);
        button->setFont(tahoma(8.25));
        // Enter in a list or the picker must not build a mirror through a default button.
        button->setAutoDefault(false);
        place(*button, {left, 2040 - 450 - kBandHeight, 1095, 975});
    }
    Command4->setAutoDefault(false);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(Picture1);
    body->addWidget(buttonRow);
    body->addStretch();
    layOutUnderCaptionBar(*this, OsenXPForm1, body, toPixels(kWindowWidth));
    setFixedSize(toPixels(kWindowWidth), toPixels(kWindowHeight));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // Outside the visible area: the mirror reads them, the user never sees them.
    place(*ListView1, {2520, 3840, 8055, 2295});
    place(*Frame1, {3360, 7440, 3015, 1215});
    const std::pair<QLabel*, Place> totals[] = {{Label4, {60, 120, 1800, 255}}, {lATRAB, {1900, 120, 1000, 255}},
                                                {Label5, {60, 420, 1800, 255}}, {lTRAB, {1900, 420, 1000, 255}},
                                                {Label6, {60, 780, 1800, 255}}, {lTOT, {1900, 780, 1000, 255}}};
    for (const auto& [label, at] : totals)
        place(*label, at);
    for (QLabel* value : {lATRAB, lTRAB, lTOT})
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void rlt_espelho::connectHandlers() {
    connect(Combo2, &QComboBox::currentIndexChanged, this, &rlt_espelho::Combo2_Click);
    connect(Combo1, &QComboBox::currentIndexChanged, this, &rlt_espelho::Combo1_Click);
    connect(DTPicker1, &DatePicker::Change, this, &rlt_espelho::DTPicker1_Change);
    connect(DTPicker1, &DatePicker::LostFocus, this, &rlt_espelho::DTPicker1_LostFocus);
    connect(Command4, &Button::clicked, this, &rlt_espelho::Command4_Click);
    connect(Command1, &Button::clicked, this, &rlt_espelho::Command1_Click);
    connect(Command3, &Button::clicked, this, &rlt_espelho::Command3_Click);
    connect(Command2, &Button::clicked, this, &rlt_espelho::Command2_Click);
    // Leaving the picker for "&Fechar" must not load the month it names as the window goes.
    focus_events::markAsWayOut(*Command2);
}
