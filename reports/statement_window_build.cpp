// Building the statement windows: their controls in the places of their design, in twips. The day grid, the
// totals frame and the previous-balance box stand outside the visible area: the statement reads them, the
// user never sees them.
#include "controls/button.h"
#include "controls/caption_bar.h"
#include "controls/date_picker.h"
#include "controls/placed_layout.h"
#include "controls/text_box.h"
#include "controls/twips.h"
#include "forms/window_look.h"
#include "grid/CellGrid.h"
#include "reports/statement_window.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

using twips::toPixels;

constexpr int kCaptionBarHeight = 450;
constexpr int kBandHeight = 855;

QFont tahoma(double points, bool bold = true) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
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
    : QDialog(parent), StatementPanel(*this, {.pickerFormat = design.pickerFormat, .grid = std::nullopt}),
      OsenXPForm1(new CaptionBar(QStringLiteral("Extrato de horas."))), Command1(new Button), Command3(new Button),
      Command2(new Button), m_design(design) {
    setObjectName(design.formName);
    setWindowTitle(OsenXPForm1->caption());
    buildContent();
    connectHandlers();
}

void StatementWindow::buildContent() {
    // Everything under the caption bar is placed on one surface; what lies beyond its edges is not seen.
    auto* surface = new QWidget;
    const int surfaceHeight = m_design.heightTwips - kCaptionBarHeight;
    surface->setFixedSize(toPixels(m_design.widthTwips), toPixels(surfaceHeight));
    const auto onSurface = [](int top) { return top - kCaptionBarHeight; };

    place(Picture1, surface, 0, 0, m_design.widthTwips, kBandHeight);
    for (QLabel* label : {Label1, Label2, Label3})
        label->setFont(tahoma(9));
    placeSizedToCaption(Label1, Picture1, 120, 120);
    Combo1->setFont(tahoma(9));
    place(Combo1, Picture1, 120, 360, 6015, 330);
    place(Command4, Picture1, 6135, 338, 375, 375);
    placeSizedToCaption(Label2, Picture1, 6600, 120);
    place(DTPicker1, Picture1, 6600, 360, 1335, 330);
    placeSizedToCaption(Label3, Picture1, 8880, 120);
    place(Text1, Picture1, 8880, 360, 1215, 330);
    Text1->setVisible(false);

    for (Button* button : {Command1, Command3, Command2})
        button->setFont(tahoma(8.25));
    place(Command1, surface, 120, onSurface(1440), 1095, 975);
    place(Command3, surface, 1320, onSurface(1440), 1095, 975);
    place(Command2, surface, 6840, onSurface(1440), 1095, 975);

    place(ListView1, surface, 2400, onSurface(3240), 7815, 3975);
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
    window_look::frameWindow(*this, OsenXPForm1, body, m_design.widthTwips, m_design.heightTwips);
}

void StatementWindow::connectHandlers() {
    connectPanel(*this, {Command1, Command2, Command3}, *Command2);
    connect(Command1, &Button::clicked, this, &StatementWindow::Command1_Click);
    connect(Command3, &Button::clicked, this, &StatementWindow::Command3_Click);
    connect(Command2, &Button::clicked, this, &StatementWindow::Command2_Click);
}
