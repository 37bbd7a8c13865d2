#pragma once

#include <QFont>

class QWidget;

// What the print engine's dialogs share: controls placed in twips at 15 to a pixel, and their font.
namespace dialog_look {

int px(int twips);
void place(QWidget& control, int left, int top, int width, int height);
void placeLeft(QWidget& control, int left);
void placeTop(QWidget& control, int top);

// Tahoma 8.25, whose stand-in is DejaVu Sans.
QFont tahoma();

} // namespace dialog_look
