#include "tests/app/cut_texts.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <algorithm>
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

// ---- Lists and combo boxes: texts drawn on a line of the font, clipped to a box ----

// Where a line of text in `font` is drawn in `box`, its height the font's ascent and descent, centred as Qt
// centres it (the rounding of QStyle::alignedRect), and where its ink goes: a capital's accent stands above the
// font's ascent in some faces (DejaVu's "É"), so a box exactly as high as the line cuts it.
QRect inkOfCentredLine(const QFont& font, const QString& text, const QRect& box, int extraTop = 0) {
    const QFontMetrics metrics(font);
    const int lineHeight = metrics.ascent() + metrics.descent();
    const int baseline = box.top() + (box.height() - lineHeight + extraTop) / 2 + metrics.ascent();
    const QRect ink = metrics.tightBoundingRect(text);
    return QRect(box.left(), baseline + ink.top(), metrics.horizontalAdvance(text), ink.height());
}

// A text that holds one of `data` may be longer than any box: it must be whole in height, not in width.
bool holdsData(const QString& text, const QStringList& data) {
    return std::any_of(data.cbegin(), data.cend(), [&text](const QString& value) { return text.contains(value); });
}

// The text `text`, drawn from the left of `room` with its ink `ink`, is cut when the ink leaves `clip` upwards or
// downwards or, unless it holds data, when it is wider than `room`.
std::optional<CutText> cutLine(const QWidget& widget, const QString& text, const QRect& ink, const QRect& clip,
                               int room, const QStringList& data = {}) {
    const bool wideEnough = ink.width() <= room || holdsData(text, data);
    const bool whole = ink.top() >= clip.top() && ink.bottom() <= clip.bottom() && wideEnough;
    if (whole) return std::nullopt;
    const int above = std::max(0, clip.top() - ink.top());
    const int below = std::max(0, ink.bottom() - clip.bottom());
    return CutText{pathOf(widget), text, QSize(ink.width(), clip.height() + above + below), QSize(room, clip.height())};
}

// The option a styled delegate paints an item with, as the view and the delegate fill it.
class ItemOption : public QStyledItemDelegate {
public:
    QStyleOptionViewItem of(const QAbstractItemView& view, const QModelIndex& index) const {
        QStyleOptionViewItem option;
        option.initFrom(&view);
        option.widget = &view;
        option.rect = view.visualRect(index);
        const int iconSide = view.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &view);
        option.decorationSize = view.iconSize().isValid() ? view.iconSize() : QSize(iconSide, iconSide);
        option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        initStyleOption(&option, index);
        return option;
    }
};

// Each item of a list, tree or table that lies in its view: its text whole in its row (the row clips what it
// draws) and not elided for want of width in its cell. An item wider than the view is not cut: the view scrolls.
void addCutItems(const QAbstractItemView& view, const QRect& seen, std::vector<CutText>& cuts) {
    const QAbstractItemModel* model = view.model();
    if (!model) return;
    const QRect viewport = view.viewport()->rect() & seen.translated(-view.viewport()->pos());
    const ItemOption reader;
    const QModelIndex root = view.rootIndex();
    for (int row = 0; row < model->rowCount(root); ++row)
        for (int column = 0; column < model->columnCount(root); ++column) {
            const QModelIndex index = model->index(row, column, root);
            const QStyleOptionViewItem option = reader.of(view, index);
            if (option.text.isEmpty() || option.rect.isEmpty()) continue;
            if (option.rect.top() < viewport.top() || option.rect.bottom() > viewport.bottom() ||
                !option.rect.intersects(viewport))
                continue; // a row the view shows only in part, or not at all
            const QRect text = view.style()->subElementRect(QStyle::SE_ItemViewItemText, &option, &view);
            const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
            const QRect ink = inkOfCentredLine(option.font, option.text, text);
            if (auto cut = cutLine(view, option.text, ink, option.rect, text.width() - 2 * margin))
                cuts.push_back(*cut);
        }
}

// Every item of a combo box, as the box shows it once chosen: a box the user types in shows it in its line edit
// (which scrolls a text wider than its room, the caret included, to its end), another draws it in its edit field.
void addCutComboItems(const QComboBox& box, const QStringList& data, std::vector<CutText>& cuts) {
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = box.isEditable();
    option.frame = box.hasFrame();
    QRect field = box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box);
    int room = field.width() - 2;
    int extraTop = 0;
    if (const QLineEdit* edit = box.lineEdit()) {
        constexpr int kLineEditMargin = 2; // QLineEdit's own, on either side of its text
        constexpr int kCaretWidth = 1;
        QStyleOptionFrame frame;
        frame.initFrom(edit);
        frame.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, edit) : 0;
        field = edit->style()->subElementRect(QStyle::SE_LineEditContents, &frame, edit).translated(edit->pos());
        field = field.marginsRemoved(edit->textMargins());
        room = field.width() - 2 * kLineEditMargin - kCaretWidth;
        extraTop = 1; // QLineEdit rounds its centring up
    }
    for (int item = 0; item < box.count(); ++item) {
        const QString text = box.itemText(item);
        if (text.isEmpty()) continue;
        const QRect ink = inkOfCentredLine(box.font(), text, field, extraTop);
        if (auto cut = cutLine(box, text, ink, field, room, data)) cuts.push_back(*cut);
    }
}

} // namespace

std::vector<CutText> cutTexts(const QWidget& window, const QStringList& data) {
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
        else if (const auto* view = qobject_cast<const QAbstractItemView*>(widget))
            addCutItems(*view, seen, cuts);
        else if (const auto* combo = qobject_cast<const QComboBox*>(widget))
            addCutComboItems(*combo, data, cuts);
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
