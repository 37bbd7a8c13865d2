#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

// A text a window shows in a box too small for it: a label, a check box, an option button, a push or tool
// button, the caption of a caption bar (a label too), an item of a menu bar or a menu.
struct CutText {
    QString widget; // the widget's class and the names on the way up to its window
    QString text;
    QSize needed;    // what the text needs, with the style's margins around it
    QSize available; // what its box gives, as much of it as its window shows
};

// Every text of `window` that is seen and does not fit its box. The window must be shown, so that its layouts
// have placed their widgets. A widget hidden, or lying wholly outside what its parents show, is not seen; a
// widget partly outside has only the part shown for its text. Labels are measured in width, or, when they
// wrap their words, in the height their text takes at their width.
std::vector<CutText> cutTexts(const QWidget& window);

// "window: path "text" needs W x H px, has W x H px", one line.
QString describe(const CutText& cut);
QStringList describe(const std::vector<CutText>& cuts);
