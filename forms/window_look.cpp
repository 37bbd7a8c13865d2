/*
 * Makes the labels, boxes and buttons of the registers and puts the frame around a window. The
 * factories return widgets without a parent; addField and addCommandRow put such widgets into the
 * caller's layouts. frameWindow lays a body under the caption bar, then fixes and centres the
 * window, and framePlacedWindow goes through it with a bare surface as the body. Window and button
 * sizes are kept in twips and turned into pixels where they are used.
 */
#include "forms/window_look.h"

#include "controls/button.h"
#include "controls/design_font.h"
#include "controls/dialog_frame.h"
#include "controls/text_box.h"
#include "controls/twips.h"
#include "platform/work_area.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace window_look {
namespace {

// At 96 dots per inch a pixel is 15 twips, so 330 twips make a square of 22 pixels.
constexpr int kMoveButtonSize = 330; // twips
constexpr int kPositionLabelWidth = 1095;
constexpr int kCommandWidth = 1215;
constexpr int kCaptionBarHeight = 450;

} // namespace

void paintBackground(QWidget& widget) {
    widget.setAutoFillBackground(true);
    QPalette background = widget.palette();
    background.setColor(QPalette::Window, kWindowColor);
    widget.setPalette(background);
}

// Qt passes the font down to the children, but what a child set itself stays: a fieldLabel takes
// the family and size and remains bold.
void useRegisterFont(QWidget& window) {
    window.setFont(tahoma(9));
}

QLabel* fieldLabel() {
    auto* label = new QLabel;
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

Button* moveButton(const QString& caption) {
    auto* button = new Button(caption);
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
    // Buttons in a dialog are auto-default unless told otherwise, and Enter in a text box could
    // then press this one.
    button->setAutoDefault(false);
    const int side = twips::toPixels(kMoveButtonSize);
    button->setDesignedSize({side, side});
    return button;
}

QLabel* positionLabel() {
    auto* label = new QLabel;
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setAutoFillBackground(true);
    QPalette colours = label->palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(colours);
    label->setFont(designFont(QStringLiteral("Small Fonts"), 6.75));
    label->setFixedWidth(twips::toPixels(kPositionLabelWidth));
    return label;
}

// Each field takes two grid rows: row 1 has its label in grid row 2 and its box in grid row 3.
void addField(QGridLayout& grid, QLabel* label, QWidget* box, int row, int column, int columnSpan) {
    grid.addWidget(label, 2 * row, column, 1, columnSpan);
    grid.addWidget(box, 2 * row + 1, column, 1, columnSpan);
}

TextBox* textBox(int maxLength) {
    auto* box = new TextBox;
    box->setMaxLength(maxLength);
    return box;
}

Button* commandButton(const QString& caption) {
    auto* button = new Button(caption);
    button->setFixedWidth(twips::toPixels(kCommandWidth));
    button->setAutoDefault(false);
    return button;
}

void addCommandRow(QBoxLayout& body, std::initializer_list<std::initializer_list<Button*>> places, Button* last) {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    body.addWidget(line);
    auto* commands = new QGridLayout;
    int column = 0;
    for (const std::initializer_list<Button*>& place : places) {
        for (Button* button : place)
            commands->addWidget(button, 0, column);
        // A place keeps its width while its buttons are hidden, so the others do not move.
        commands->setColumnMinimumWidth(column++, twips::toPixels(kCommandWidth));
    }
    // With two places the buttons stand in columns 0 and 1, the empty column 2 takes the spare
    // width, and `last` goes to column 3.
    commands->setColumnStretch(column++, 1);
    commands->addWidget(last, 0, column);
    body.addLayout(commands);
}

QFrame* noticeBanner(QWidget& window, QLabel* icon, QLabel* text) {
    auto* banner = new QFrame(&window);
    banner->setFrameShape(QFrame::Box);
    QPalette palette = banner->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::ToolTipBase));
    palette.setColor(QPalette::WindowText, palette.color(QPalette::ToolTipText));
    banner->setPalette(palette);
    banner->setAutoFillBackground(true);
    icon->setPixmap(banner->style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    auto* row = new QHBoxLayout(banner);
    // The banner's layout makes both labels children of the banner, so they hide, show and are
    // destroyed with it.
    row->addWidget(icon);
    row->addWidget(text, 1);
    // Hidden explicitly, so that showing the window does not bring it up; the caller shows it when
    // needed.
    banner->hide();
    return banner;
}

void frameWindow(QDialog& window, CaptionBar* captionBar, QLayout* body, int widthTwips, int heightTwips) {
    layOutUnderCaptionBar(window, captionBar, body, twips::toPixels(widthTwips));
    window.setFixedSize(twips::toPixels(widthTwips), twips::toPixels(heightTwips));
    work_area::centre(window);
}

QWidget& framePlacedWindow(QDialog& window, CaptionBar* captionBar, int widthTwips, int heightTwips) {
    auto* surface = new QWidget;
    // The caption bar's share comes off the height: a window of 6000 twips leaves 5550 for the
    // surface.
    surface->setFixedSize(twips::toPixels(widthTwips), twips::toPixels(heightTwips - kCaptionBarHeight));
    auto* body = new QVBoxLayout;
    // Default margins would shift the surface, and with it the controls placed on it, away from
    // their designed positions.
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(surface);
    frameWindow(window, captionBar, body, widthTwips, heightTwips);
    return *surface;
}

} // namespace window_look
