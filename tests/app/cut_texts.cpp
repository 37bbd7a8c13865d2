#include "tests/app/cut_texts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QToolButton>
#include <optional>

namespace {

// The part of `widget` that `window` shows, in the widget's own coordinates: each parent cuts off what lies
// beyond its edges.
QRect seenPart(const QWidget& widget, const QWidget& window) {
    QRect seen = widget.rect();
    QPoint origin; // the widget's origin in the coordinates of the parent reached
    for (const QWidget* child = &widget; child != &window && child->parentWidget(); child = child->parentWidget()) {
        origin += child->pos();
        seen &= child->parentWidget()->rect().translated(-origin);
    }
    return seen;
}

bool isSeen(const QWidget& widget, const QWidget& window) {
    return widget.window() == &window && widget.isVisible() && !seenPart(widget, window).isEmpty();
}

QString pathOf(const QWidget& widget) {
    QStringList names;
    for (const QWidget* step = &widget; step; step = step->isWindow() ? nullptr : step->parentWidget())
        names.prepend(step->objectName().isEmpty() ? QString::fromLatin1(step->metaObject()->className())
                                                   : step->objectName());
    return names.join(QStringLiteral(" > "));
}

bool fits(const QSize& needed, const QSize& available) {
    return needed.width() <= available.width() && needed.height() <= available.height();
}

std::optional<CutText> cutIfLarger(const QWidget& widget, const QString& text, const QSize& needed,
                                   const QSize& available) {
    if (fits(needed, available)) return std::nullopt;
    return CutText{pathOf(widget), text, needed, available};
}

// A label needs its text's size, margins and frame included; a label that wraps its words needs the height its
// lines take at its width.
std::optional<CutText> cutLabel(const QLabel& label, const QRect& seen) {
    if (label.text().isEmpty()) return std::nullopt;
    const QSize needed =
        label.wordWrap() ? QSize(label.width(), label.heightForWidth(label.width())) : label.minimumSizeHint();
    return cutIfLarger(label, label.text(), needed, seen.size());
}

// A push button draws its picture and caption inside the style's contents rectangle, less the style's margin
// around them; the caption keeps its access letter's underline, not its "&".
std::optional<CutText> cutPushButton(const QPushButton& button, const QRect& seen) {
    if (button.text().isEmpty()) return std::nullopt;
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    if (button.isFlat()) option.features |= QStyleOptionButton::Flat;
    if (button.autoDefault() || button.isDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
    if (button.isDefault()) option.features |= QStyleOptionButton::DefaultButton;
    const QStyle& style = *button.style();
    const int margin = style.pixelMetric(QStyle::PM_ButtonMargin, &option, &button);
    const QRect contents = style.subElementRect(QStyle::SE_PushButtonContents, &option, &button) & seen;
    QSize needed = button.fontMetrics().size(Qt::TextShowMnemonic, button.text());
    if (!button.icon().isNull())
        needed = QSize(needed.width() + button.iconSize().width() + 4,
                       std::max(needed.height(), button.iconSize().height()));
    return cutIfLarger(button, button.text(), needed + QSize(margin, margin), contents.size());
}

// Check boxes and option buttons size themselves through the style: their size hint's width is what their
// indicator, the space after it and their caption need; in height they need the taller of caption and indicator.
std::optional<CutText> cutCheckButton(const QAbstractButton& button, const QRect& seen,
                                      QStyle::PixelMetric indicatorHeight) {
    if (button.text().isEmpty()) return std::nullopt;
    const int captionHeight = button.fontMetrics().size(Qt::TextShowMnemonic, button.text()).height();
    const QSize needed(button.sizeHint().width(),
                       std::max(captionHeight, button.style()->pixelMetric(indicatorHeight, nullptr, &button)));
    return cutIfLarger(button, button.text(), needed, seen.size());
}

// A tool button that shows its caption needs its size hint.
std::optional<CutText> cutToolButton(const QToolButton& button, const QRect& seen) {
    if (button.text().isEmpty()) return std::nullopt;
    if (button.toolButtonStyle() == Qt::ToolButtonIconOnly && !button.icon().isNull()) return std::nullopt;
    return cutIfLarger(button, button.text(), button.sizeHint(), seen.size());
}

// A group box's title needs its text and a space, as the group box itself counts it, inside the style's frame.
std::optional<CutText> cutGroupBoxTitle(const QGroupBox& box, const QRect& seen) {
    if (box.title().isEmpty()) return std::nullopt;
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box.isCheckable()) option.subControls |= QStyle::SC_GroupBoxCheckBox;
    const QFontMetrics metrics = box.fontMetrics();
    int width = metrics.size(Qt::TextShowMnemonic, box.title() + u' ').width();
    if (box.isCheckable()) width += box.style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, &box) + 6;
    const QSize title =
        box.style()->sizeFromContents(QStyle::CT_GroupBox, &option, QSize(width, metrics.height()), &box);
    return cutIfLarger(box, box.title(), QSize(title.width(), 0), QSize(seen.width(), 0));
}

// An item of a menu bar is cut when it lies beyond the bar's edge or under the button that gathers the items
// the bar cannot show.
void addCutMenuBarItems(const QMenuBar& bar, std::vector<CutText>& cuts) {
    const QToolButton* gathering = bar.findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    for (QAction* action : bar.actions()) {
        if (!action->isVisible() || action->isSeparator()) continue;
        const QRect item = bar.actionGeometry(action);
        const bool gathered = gathering && gathering->isVisible() && gathering->geometry().intersects(item);
        if (item.isEmpty() || gathered || !bar.rect().contains(item))
            cuts.push_back({pathOf(bar), action->text(), item.size(), (item & bar.rect()).size()});
    }
}

// A menu is as wide as its widest item, as far as the screen allows.
void addCutMenus(const QWidget& window, std::vector<CutText>& cuts) {
    const int screenWidth = window.screen()->availableGeometry().width();
    for (const QMenu* menu : window.findChildren<QMenu*>()) {
        const QSize needed = menu->sizeHint();
        if (needed.width() <= screenWidth) continue;
        QStringList items;
        for (const QAction* action : menu->actions())
            items << action->text();
        cuts.push_back({pathOf(*menu), items.join(QStringLiteral(" | ")), needed, QSize(screenWidth, needed.height())});
    }
}

} // namespace

std::vector<CutText> cutTexts(const QWidget& window) {
    std::vector<CutText> cuts;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!isSeen(*widget, window)) continue;
        const QRect seen = seenPart(*widget, window);
        std::optional<CutText> cut;
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            cut = cutLabel(*label, seen);
        else if (const auto* push = qobject_cast<const QPushButton*>(widget))
            cut = cutPushButton(*push, seen);
        else if (const auto* check = qobject_cast<const QCheckBox*>(widget))
            cut = cutCheckButton(*check, seen, QStyle::PM_IndicatorHeight);
        else if (const auto* option = qobject_cast<const QRadioButton*>(widget))
            cut = cutCheckButton(*option, seen, QStyle::PM_ExclusiveIndicatorHeight);
        else if (const auto* tool = qobject_cast<const QToolButton*>(widget))
            cut = cutToolButton(*tool, seen);
        else if (const auto* box = qobject_cast<const QGroupBox*>(widget))
            cut = cutGroupBoxTitle(*box, seen);
        else if (const auto* bar = qobject_cast<const QMenuBar*>(widget))
            addCutMenuBarItems(*bar, cuts);
        if (cut) cuts.push_back(*cut);
    }
    addCutMenus(window, cuts);
    return cuts;
}

QString describe(const CutText& cut) {
    return QStringLiteral("%1 \"%2\" needs %3 x %4 px, has %5 x %6 px")
        .arg(cut.widget, cut.text)
        .arg(cut.needed.width())
        .arg(cut.needed.height())
        .arg(cut.available.width())
        .arg(cut.available.height());
}

QStringList describe(const std::vector<CutText>& cuts) {
    QStringList lines;
    for (const CutText& cut : cuts)
        lines << describe(cut);
    return lines;
}
