/*
 * Presents Qt widgets as form controls with twip measurements, numeric check values and packed
 * colours. formControls walks a window's child tree, and callers wrap each widget it yields in a
 * FormControl. The constructor settles the control's kind once, while the other getters read the
 * live widget at each call. The wrapper holds a bare pointer, so the widget must outlive it. Text,
 * caption, list and value getters return empty or zero for a widget type they don't cover, so
 * callers choose by kind.
 */
#include "printing/convert/form_reader.h"

#include "controls/picture_box.h"
#include "controls/text_box.h"
#include "controls/twips.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QVariant>

namespace {

// A label's kind follows its content at this moment: Image with a pixmap, Label without. A wrapper
// built before the pixmap was set keeps the old kind.
ControlKind kindOf(const QWidget& widget) {
    if (qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QPlainTextEdit*>(&widget) ||
        qobject_cast<const QTextEdit*>(&widget))
        return ControlKind::TextBox;
    if (qobject_cast<const PictureBox*>(&widget)) return ControlKind::PictureBox;
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return label->pixmap().isNull() ? ControlKind::Label : ControlKind::Image;
    if (qobject_cast<const QComboBox*>(&widget)) return ControlKind::ComboBox;
    if (qobject_cast<const QListWidget*>(&widget)) return ControlKind::ListBox;
    if (qobject_cast<const QCheckBox*>(&widget)) return ControlKind::CheckBox;
    if (qobject_cast<const QRadioButton*>(&widget)) return ControlKind::OptionButton;
    return ControlKind::Other;
}

// Lines as the document's texts separate them.
QString withCrLf(QString text) {
    // Existing pairs are reduced first; otherwise "a\r\nb" would end up with two carriage returns.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// "&Nome" shows as "Nome", "&&" as "&".
QString withoutAccessKeys(const QString& caption) {
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Skips the marker and takes the next character as it is, so "R&&D" gives "R&D". An
        // ampersand at the very end has nothing to mark and is kept.
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
        shown += caption[i];
    }
    return shown;
}

QString labelCaption(const QLabel& label) {
    const QString text = label.text();
    const bool rich =
        label.textFormat() == Qt::RichText || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (rich) return QTextDocumentFragment::fromHtml(text).toPlainText();
    // Qt treats an ampersand in a plain label as an access key only when the label has a buddy;
    // without one it is shown, so it stays.
    return label.buddy() ? withoutAccessKeys(text) : text;
}

QString lineEditText(const QLineEdit& edit) {
    // A password box prints what it shows.
    if (edit.echoMode() != QLineEdit::Normal) return edit.displayText();
    if (const auto* box = qobject_cast<const TextBox*>(&edit)) return box->Text();
    return edit.text();
}

// Left, justified and unset all give 0. These codes are not those of FormAlign, where 1 is centred
// and 2 is right.
int32_t vbAlignment(Qt::Alignment alignment) {
    if (alignment & Qt::AlignRight) return 1;
    if (alignment & Qt::AlignHCenter) return 2;
    return 0;
}

// Qt's compound inputs are built of widgets of their own that are parts, not controls.
bool hasInnerParts(const QWidget& widget) {
    return qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
           qobject_cast<const QAbstractScrollArea*>(&widget) || qobject_cast<const QAbstractSpinBox*>(&widget);
}

// Lists a container before its contents, with siblings in child-list order. Child windows such as
// dialogs are skipped together with everything in them.
void collectControls(const QWidget& parent, std::vector<const QWidget*>& controls) {
    for (const QObject* child : parent.children()) {
        const auto* widget = qobject_cast<const QWidget*>(child);
        if (!widget || widget->isWindow()) continue;
        controls.push_back(widget);
        // The compound widget itself is listed but not entered; an editable combo box's inner line
        // edit would otherwise count as a second control.
        if (!hasInnerParts(*widget)) collectControls(*widget, controls);
    }
}

} // namespace

FormControl::FormControl(const QWidget& widget) : m_widget(&widget), m_kind(kindOf(widget)) {}

bool FormControl::isInput() const {
    return m_kind == ControlKind::TextBox || m_kind == ControlKind::ComboBox || m_kind == ControlKind::ListBox;
}

QString FormControl::Name() const {
    return m_widget->objectName();
}

std::optional<int32_t> FormControl::Index() const {
    // Qt returns an invalid variant for a property never set, which separates "no index" from
    // index 0.
    const QVariant index = m_widget->property("Index");
    if (!index.isValid()) return std::nullopt;
    return index.toInt();
}

QString FormControl::identifier() const {
    const std::optional<int32_t> index = Index();
    // Tests for the presence of an index, not its value: "txtLine" with index 0 becomes
    // "txtLine/0", without one it stays "txtLine".
    return index ? Name() + QLatin1Char('/') + QString::number(*index) : Name();
}

// Null for a widget without a parent. Widgets from formControls always have one, which lets
// callers dereference the result for option buttons.
const QWidget* FormControl::Container() const {
    return m_widget->parentWidget();
}

// Hidden by the window, that is: a window not shown yet hides its widgets only until it shows.
bool FormControl::Visible() const {
    // Both conditions are needed, since Qt also marks a widget hidden before its first show. Only
    // the widget's own state counts here, not that of a hidden ancestor.
    return !(m_widget->isHidden() && m_widget->testAttribute(Qt::WA_WState_ExplicitShowHide));
}

float FormControl::Left() const {
    return static_cast<float>(m_widget->x()) * twips::kPerPixel;
}

float FormControl::Top() const {
    return static_cast<float>(m_widget->y()) * twips::kPerPixel;
}

float FormControl::Width() const {
    return static_cast<float>(m_widget->width()) * twips::kPerPixel;
}

float FormControl::Height() const {
    return static_cast<float>(m_widget->height()) * twips::kPerPixel;
}

// Width inside the frame and contents margins, so it can be smaller than Width().
float FormControl::ScaleWidth() const {
    return static_cast<float>(m_widget->contentsRect().width()) * twips::kPerPixel;
}

QString FormControl::Text() const {
    if (const auto* edit = qobject_cast<const QLineEdit*>(m_widget)) return lineEditText(*edit);
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(m_widget)) return withCrLf(memo->toPlainText());
    if (const auto* rich = qobject_cast<const QTextEdit*>(m_widget)) return withCrLf(rich->toPlainText());
    if (const auto* combo = qobject_cast<const QComboBox*>(m_widget)) return combo->currentText();
    return QString();
}

QString FormControl::Caption() const {
    if (const auto* label = qobject_cast<const QLabel*>(m_widget)) return labelCaption(*label);
    if (const auto* button = qobject_cast<const QAbstractButton*>(m_widget)) return withoutAccessKeys(button->text());
    return QString();
}

QStringList FormControl::List() const {
    QStringList entries;
    if (const auto* list = qobject_cast<const QListWidget*>(m_widget))
        for (int i = 0; i < list->count(); ++i)
            entries << list->item(i)->text();
    return entries;
}

// Option buttons give 1 or 0; a check box can also give 2 for its partial state, so "chosen" must
// be tested as equal to 1.
int32_t FormControl::Value() const {
    if (const auto* check = qobject_cast<const QCheckBox*>(m_widget)) {
        switch (check->checkState()) {
        case Qt::Checked:
            return 1;
        case Qt::PartiallyChecked:
            return 2;
        default:
            return 0;
        }
    }
    if (const auto* option = qobject_cast<const QRadioButton*>(m_widget)) return option->isChecked() ? 1 : 0;
    return 0;
}

int32_t FormControl::Alignment() const {
    if (const auto* edit = qobject_cast<const QLineEdit*>(m_widget)) return vbAlignment(edit->alignment());
    // Qt reports the alignment of the paragraph holding the cursor, which then stands for the
    // whole text.
    if (const auto* rich = qobject_cast<const QTextEdit*>(m_widget)) return vbAlignment(rich->alignment());
    // The cast holds because kindOf gives Label to QLabel widgets alone.
    if (m_kind == ControlKind::Label) return vbAlignment(static_cast<const QLabel*>(m_widget)->alignment());
    return 0;
}

Picture FormControl::picture() const {
    if (const auto* box = qobject_cast<const PictureBox*>(m_widget))
        if (!box->Picture().isNull()) return Picture(box->Picture());
    if (const auto* label = qobject_cast<const QLabel*>(m_widget)) {
        const QPixmap pixmap = label->pixmap();
        if (!pixmap.isNull()) return Picture(pixmap.toImage());
    }
    // An empty Picture means nothing to print; callers test hasContent() before adding an item.
    return Picture();
}

bool FormControl::Stretch() const {
    const auto* label = qobject_cast<const QLabel*>(m_widget);
    return m_kind == ControlKind::Image && label && label->hasScaledContents();
}

QString FormControl::FontName() const {
    return m_widget->font().family();
}

float FormControl::FontSize() const {
    return pointSizeOf(m_widget->font());
}

bool FormControl::FontBold() const {
    return m_widget->font().bold();
}

bool FormControl::FontItalic() const {
    return m_widget->font().italic();
}

bool FormControl::FontUnderline() const {
    return m_widget->font().underline();
}

int32_t FormControl::ForeColor() const {
    return documentColor(m_widget->palette().color(m_widget->foregroundRole()));
}

// The palette's colour for the widget's background role, whether or not the widget paints it.
int32_t FormControl::BackColor() const {
    return documentColor(m_widget->palette().color(m_widget->backgroundRole()));
}

int32_t FormControl::BorderStyle() const {
    // QLineEdit and QComboBox don't derive from QFrame and need their own tests; labels, lists and
    // text edits reach the frame-shape test below.
    if (const auto* edit = qobject_cast<const QLineEdit*>(m_widget)) return edit->hasFrame() ? 1 : 0;
    if (const auto* combo = qobject_cast<const QComboBox*>(m_widget)) return combo->hasFrame() ? 1 : 0;
    if (const auto* frame = qobject_cast<const QFrame*>(m_widget)) return frame->frameShape() != QFrame::NoFrame;
    return 0;
}

std::vector<const QWidget*> formControls(const QWidget& form) {
    std::vector<const QWidget*> controls;
    collectControls(form, controls);
    return controls;
}

float pointSizeOf(const QFont& font) {
    if (font.pointSizeF() > 0) return static_cast<float>(font.pointSizeF());
    // Qt gives a point size of -1 for a font set in pixels. The conversion assumes 96 pixels per
    // inch: 16 pixels give 12 points.
    return static_cast<float>(font.pixelSize()) * 72 / 96;
}

// Red takes the lowest byte and alpha is dropped: red 255, green 128, blue 0 gives 255 + 128 * 256
// = 33023. The result is never negative for a valid colour, so it can't collide with the -1 used
// for no background.
int32_t documentColor(const QColor& color) {
    return color.red() | color.green() << 8 | color.blue() << 16;
}
