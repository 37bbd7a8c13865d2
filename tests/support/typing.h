#pragma once

#include <QTest>
#include <QWidget>

// What a user does to a box: a click near its right end, where the caret falls after the last character, and
// the keys typed after it.
inline void clickAtTheEnd(QWidget& box) {
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(box.width() - 4, box.height() / 2));
}

inline void clickAtTheEndAndType(QWidget& box, const QString& keys) {
    clickAtTheEnd(box);
    QTest::keyClicks(&box, keys);
}
