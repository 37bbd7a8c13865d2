#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

// A text a window shows in a box too small for it: a label, a check box, an option button, a push or tool
// button, the caption of a caption bar (a label too), an item of a menu bar or a menu, an item of a list, tree or
// table, or an item of a combo box as the box shows it once chosen.
struct CutText {
    QString widget; // the widget's class and the names on the way up to its window
    QString text;
    QSize needed;    // what the text needs, with the style's margins around it
    QSize available; // what its box gives, as much of it as its window shows
};

// Every text of `window` that is seen and does not fit its box. The window must be shown, so that its layouts
// have placed their widgets. A widget hidden, or lying wholly outside what its parents show, is not seen; a
// widget partly outside has only the part shown for its text. Labels are measured in width, or, when they
// wrap their words, in the height their text takes at their width. The items of lists and combo boxes are measured
// by their ink, so a capital's accent or a descender that their row or field clips is a cut; a text that a list
// elides in its cell is cut (one wider than the view is not: the view scrolls), and so is a combo box's item wider
// than the box's field, unless it holds one of `data` (the names and the like the window lists from the database,
// which may be longer than any box).
std::vector<CutText> cutTexts(const QWidget& window, const QStringList& data = {});

// "window: path "text" needs W x H px, has W x H px", one line.
QString describe(const CutText& cut);
QStringList describe(const std::vector<CutText>& cuts);
