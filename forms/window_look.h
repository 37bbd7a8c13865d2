#pragma once

#include <QColor>
#include <QString>

#include <initializer_list>

class Button;
class CaptionBar;
class QBoxLayout;
class QDialog;
class QFrame;
class QGridLayout;
class QLabel;
class QLayout;
class QWidget;
class TextBox;

// The look of the program's windows (the main window, the picker, the registers, the month, statement and
// mirror windows), and the pieces the registers are built from.
namespace window_look {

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
// A text box that takes at most `maxLength` characters.
TextBox* textBox(int maxLength);
// A command button of the row under the dividing line.
Button* commandButton(const QString& caption);
// The dividing line above the command buttons, then the buttons: each place of `places` holds buttons
// shown one at a time (the later ones lie over the earlier), `last` stands at the right end.
void addCommandRow(QBoxLayout& body, std::initializer_list<std::initializer_list<Button*>> places, Button* last);

// A notice over a window's contents while it works or after a save: a hidden frame in `window`, in the tooltip's
// colours, with the information icon in `icon` beside `text`. The frame keeps the size it is placed at; a notice
// wider than the room beside the icon goes on to a second line.
QFrame* noticeBanner(QWidget& window, QLabel* icon, QLabel* text);

// The caption bar across the top and `body` under it, in a window of the design's size in twips that
// cannot be resized, centred on the screen.
void frameWindow(QDialog& window, CaptionBar* captionBar, QLayout* body, int widthTwips, int heightTwips);
// The same frame for a window that places its controls at their designed twips: under the caption bar, the
// surface they are placed on (placed_layout.h), as wide as the window and as high as it below the caption bar.
// What lies beyond the window's edges is not seen.
QWidget& framePlacedWindow(QDialog& window, CaptionBar* captionBar, int widthTwips, int heightTwips);

} // namespace window_look
