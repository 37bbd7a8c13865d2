// Building the statement windows: their controls in the places of their design, in twips. The day grid, the
// totals frame and the previous-balance box stand outside the visible area: the statement reads them, the
// user never sees them.
#include "controls/CTooltip.h"
#include "controls/button.h"
#include "controls/caption_bar.h"
#include "controls/date_picker.h"
#include "controls/dialog_frame.h"
#include "controls/focus_events.h"
#include "controls/placed_layout.h"
#include "controls/text_box.h"
#include "controls/twips.h"
#include "forms/month_window_look.h"
#include "forms/search_picture.h"
#include "grid/CellGrid.h"
#include "grid/property_bag.h"
#include "platform/dao/database.h"
#include "reports/statement_window.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace {

using twips::toPixels;
using namespace month_window_look;

constexpr int kCaptionBarHeight = 450;
constexpr int kBandHeight = 855;

QFont tahoma(double points, bool bold = true) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QLabel* bandLabel() {
    QLabel* label = whiteLabel();
    label->setFont(tahoma(9));
    return label;
}

// Places `widget` in `parent` at a rectangle given in twips.
void place(QWidget* widget, QWidget* parent, int left, int top, int width, int height) {
    widget->setParent(parent);
    widget->setGeometry(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

// Places a label at a point given in twips, as large as its caption: the captions are set when the window
// loads, after it is built.
void placeSizedToCaption(QLabel* label, QWidget* parent, int left, int top) {
    PlacedLayout::of(*parent).addSizedToContents(label, {toPixels(left), toPixels(top)});
}

} // namespace

StatementWindow::StatementWindow(const Design& design, QWidget* parent)
    : QDialog(parent), OsenXPForm1(new CaptionBar(QStringLiteral("Extrato de horas."))), Picture1(new QFrame),
      Label1(bandLabel()), Combo1(new QComboBox), Command4(new Button), Label2(bandLabel()), DTPicker1(new DatePicker),
      Label3(bandLabel()), Text1(new TextBox), Command1(new Button), Command3(new Button), Command2(new Button),
      ListView1(new CellGrid), Frame1(new QFrame), Label4(new QLabel), Label5(new QLabel), Label6(new QLabel),
      lATRAB(totalLabel(QStringLiteral("00:00"), kToWorkTotalColor)),
      lTRAB(totalLabel(QStringLiteral("00:00"), kWorkedTotalColor)),
      lTOT(totalLabel(QStringLiteral("000:00"), kFinalBalanceColor)), m_design(design) {
    setObjectName(design.formName);
    setWindowTitle(OsenXPForm1->caption());
    ListView1->UserControl_ReadProperties(PropertyBag(), true);
    buildContent();
    connectHandlers();
}

void StatementWindow::buildContent() {
    paintBackground(*this, kWindowColor);
    // Everything under the caption bar is placed on one surface; what lies beyond its edges is not seen.
    auto* surface = new QWidget;
    const int surfaceHeight = m_design.heightTwips - kCaptionBarHeight;
    surface->setFixedSize(toPixels(m_design.widthTwips), toPixels(surfaceHeight));
    const auto onSurface = [](int top) { return top - kCaptionBarHeight; };

    paintBackground(*Picture1, kHeaderBandColor);
    place(Picture1, surface, 0, 0, m_design.widthTwips, kBandHeight);
    placeSizedToCaption(Label1, Picture1, 120, 120);
    Combo1->setFont(tahoma(9));
    place(Combo1, Picture1, 120, 360, 6015, 330);
    Command4->setPicture(searchPicture());
    place(Command4, Picture1, 6135, 338, 375, 375);
    placeSizedToCaption(Label2, Picture1, 6600, 120);
    DTPicker1->setCustomFormat(m_design.pickerFormat);
    place(DTPicker1, Picture1, 6600, 360, 1335, 330);
    placeSizedToCaption(Label3, Picture1, 8880, 120);
    Text1->setLocked(true);
    Text1->setAlignment(Qt::AlignCenter);
    Text1->setText(QStringLiteral("00:00"));
    place(Text1, Picture1, 8880, 360, 1215, 330);
    Text1->setVisible(false);

    for (Button* button : {Command1, Command3, Command2})
        button->setFont(tahoma(8.25));
    place(Command1, surface, 120, onSurface(1440), 1095, 975);
    place(Command3, surface, 1320, onSurface(1440), 1095, 975);
    place(Command2, surface, 6840, onSurface(1440), 1095, 975);

    place(ListView1, surface, 2400, onSurface(3240), 7815, 3975);
    Frame1->setFrameShape(QFrame::StyledPanel);
    place(Frame1, surface, 10320, onSurface(6000), 3015, 1215);
    const int rowHeight = 270;
    int top = 60;
    for (auto [caption, value] : {std::pair{Label4, lATRAB}, std::pair{Label5, lTRAB}, std::pair{Label6, lTOT}}) {
        if (caption == Label6) {
            auto* line = new QFrame;
            line->setFrameShape(QFrame::HLine);
            place(line, Frame1, 1920, top, 975, 60);
            top += 90;
        }
        place(caption, Frame1, 120, top, 1800, rowHeight);
        place(value, Frame1, 1920, top, 975, rowHeight);
        top += rowHeight + 30;
    }

    auto* body = new QVBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(surface);
    layOutUnderCaptionBar(*this, OsenXPForm1, body, toPixels(m_design.widthTwips));
    setFixedSize(toPixels(m_design.widthTwips), toPixels(m_design.heightTwips));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void StatementWindow::connectHandlers() {
    connect(Combo1, &QComboBox::currentIndexChanged, this, &StatementWindow::Combo1_Click);
    connect(DTPicker1, &DatePicker::Change, this, &StatementWindow::DTPicker1_Change);
    connect(DTPicker1, &DatePicker::LostFocus, this, &StatementWindow::DTPicker1_LostFocus);
    connect(Command4, &Button::clicked, this, &StatementWindow::Command4_Click);
    connect(Command1, &Button::clicked, this, &StatementWindow::Command1_Click);
    connect(Command3, &Button::clicked, this, &StatementWindow::Command3_Click);
    connect(Command2, &Button::clicked, this, &StatementWindow::Command2_Click);
    // Leaving the picker for "&Fechar" must not load the month it names as the window goes.
    focus_events::markAsWayOut(*Command2);
    // Enter in the list or the picker must not close the window through a default button.
    for (Button* button : {Command1, Command2, Command3, Command4})
        button->setAutoDefault(false);
}
