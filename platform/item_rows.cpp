#include "platform/item_rows.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QProxyStyle>
#include <QStyleOptionViewItem>

#include <algorithm>

namespace {

// The glyphs that reach farthest up and down in the texts the program shows: Portuguese capitals with their accents
// and the letters with descenders, the cedilla's included.
const QString kTallestGlyphs = QString::fromUtf8("ÁÉÍÓÚÂÊÔÃÕÀÇÜÑgjpqyç");

class WholeTextRowsStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override {
        QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        if (type != CT_ItemViewItem || !option) return size;
        const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
        if (item && item->features.testFlag(QStyleOptionViewItem::HasDisplay))
            size.setHeight(rowHeightHolding(item->font, size.height()));
        return size;
    }
};

} // namespace

Overshoot overshootOf(const QFont& font) {
    static QHash<QString, Overshoot> known; // a font's glyphs are measured once
    const QString key = font.key();
    if (const auto found = known.constFind(key); found != known.cend()) return *found;
    const QFontMetrics metrics(font);
    const QRect ink = metrics.tightBoundingRect(kTallestGlyphs); // y relative to the baseline
    const Overshoot overshoot{std::max(0, -ink.top() - metrics.ascent()),
                              std::max(0, ink.bottom() - (metrics.descent() - 1))};
    known.insert(key, overshoot);
    return overshoot;
}

int rowHeightHolding(const QFont& font, int height) {
    const Overshoot overshoot = overshootOf(font);
    if (overshoot.above == 0 && overshoot.below == 0) return height;
    const QFontMetrics metrics(font);
    const int line = metrics.ascent() + metrics.descent();
    // The line is centred in the row with the room above it rounded down, as Qt aligns it.
    for (;; ++height) {
        const int room = height - line;
        const int above = room / 2;
        if (above >= overshoot.above && room - above >= overshoot.below) return height;
    }
}

void useWholeTextRows() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    QApplication::setStyle(new WholeTextRowsStyle(QApplication::style()->name()));
}
