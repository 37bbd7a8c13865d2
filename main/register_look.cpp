/*
 * Builds the registers' labels and buttons with their fonts, colours and fixed sizes. The widgets
 * are returned without a parent, so the caller must place them in a window, which then owns them.
 */
#include "main/register_look.h"

#include "controls/button.h"
#include "main/main_layout.h"

#include <QGridLayout>
#include <QLabel>

namespace register_look {
namespace {

constexpr int kMoveButtonSize = 330; // twips
constexpr int kPositionLabelWidth = 1095;

} // namespace

void paintBackground(QWidget& widget) {
    // A child widget does not paint its palette's background by itself, so the colour would have
    // no effect without this.
    widget.setAutoFillBackground(true);
    QPalette background = widget.palette();
    background.setColor(QPalette::Window, kWindowColor);
    widget.setPalette(background);
}

void useRegisterFont(QWidget& window) {
    window.setFont(QFont(QStringLiteral("Tahoma"), 9));
}

QLabel* fieldLabel() {
    auto* label = new QLabel;
    // Starts from the label's own font and changes only the weight, so that family and size can
    // still come from the window.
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
    // 330 twips are 22 pixels at 15 twips to the pixel.
    const int side = main_layout::toPixels(kMoveButtonSize);
    button->setFixedSize(side, side);
    // In a dialog a push button is an automatic default, so Enter in a box could otherwise trigger
    // a move.
    button->setAutoDefault(false);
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
    QFont small(QStringLiteral("Small Fonts"));
    small.setPointSizeF(6.75);
    label->setFont(small);
    label->setFixedWidth(main_layout::toPixels(kPositionLabelWidth));
    return label;
}

void addField(QGridLayout& grid, QLabel* label, QWidget* box, int row, int column, int columnSpan) {
    grid.addWidget(label, 2 * row, column, 1, columnSpan);
    // Each field takes two grid rows: row 2 puts the label in grid row 4 and the box in row 5.
    grid.addWidget(box, 2 * row + 1, column, 1, columnSpan);
}

} // namespace register_look
