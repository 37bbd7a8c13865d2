#pragma once

#include <QColor>
#include <QString>

class Button;
class QGridLayout;
class QLabel;
class QWidget;

// The look the main window and the registers share, and the pieces both registers are built from.
namespace register_look {

// &H00D8E9EC, the background of the main window and the registers.
inline const QColor kWindowColor(0xEC, 0xE9, 0xD8);

void paintBackground(QWidget& widget);

// The registers' font, Tahoma 9, on the window and every control in it.
void useRegisterFont(QWidget& window);

// A field's label, bold.
QLabel* fieldLabel();

// "<<", "<", ">", ">>": small squares with bold captions.
Button* moveButton(const QString& caption);

// The position label between "<" and ">": black on white, centred, with a single border, in small type.
QLabel* positionLabel();

// A field's label above its box, in the grid's rows 2 × `row` and 2 × `row` + 1.
void addField(QGridLayout& grid, QLabel* label, QWidget* box, int row, int column, int columnSpan);

} // namespace register_look
