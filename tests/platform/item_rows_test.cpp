// Item rows hold their text's accents and descenders: in each stand-in face at the sizes the windows use, a row of
// the program's style has room above and below a centred line for the ink of "É", "Ç" and "g".
#include "platform/item_rows.h"

#include <QApplication>
#include <QFontMetrics>
#include <QListWidget>
#include <QStyle>
#include <gtest/gtest.h>

namespace {

// The ink of `text` on a line of `font` centred in a row `height` high, as Qt centres it: its top and bottom rows.
std::pair<int, int> inkInRow(const QFont& font, const QString& text, int height) {
    const QFontMetrics metrics(font);
    const int baseline = (height - metrics.ascent() - metrics.descent()) / 2 + metrics.ascent();
    const QRect ink = metrics.tightBoundingRect(text);
    return {baseline + ink.top(), baseline + ink.bottom()};
}

TEST(ItemRows, ARowOfTheProgramsStyleHoldsAccentsAndDescenders) {
    const QString text = QString::fromUtf8("Érica Gonçalves Jorge ÇÃ");
    for (const char* family : {"DejaVu Sans Condensed", "DejaVu Sans", "Liberation Sans", "Liberation Serif"})
        for (const int points : {8, 9, 10, 12}) {
            SCOPED_TRACE(std::string(family) + " " + std::to_string(points));
            QFont font(QString::fromLatin1(family));
            font.setPointSize(points);
            QListWidget list;
            list.setFont(font);
            auto* item = new QListWidgetItem(text, &list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
            list.show();
            const int row = list.visualItemRect(item).height();
            EXPECT_EQ(row, rowHeightHolding(font, row)) << "the list's row is the style's";
            const auto [top, bottom] = inkInRow(font, text, row);
            EXPECT_GE(top, 0) << "the accent is cut";
            EXPECT_LT(bottom, row) << "the descender is cut";
        }
}

TEST(ItemRows, OnlyARowTooLowForTheInkGrows) {
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPointSize(9);
    const QFontMetrics metrics(font);
    EXPECT_GE(overshootOf(font).above, 1) << "DejaVu raises its capitals' accents above its ascent";
    EXPECT_GT(rowHeightHolding(font, metrics.height()), metrics.height());
    EXPECT_EQ(rowHeightHolding(font, 40), 40) << "a row with room to spare is left as it is";
}

} // namespace
