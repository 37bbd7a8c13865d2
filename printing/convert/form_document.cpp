#include "printing/convert/form_document.h"

#include "document/markup.h"
#include "document/page_values.h"
#include "document/qcDocument.h"
#include "document/qcFormatBlock.h"
#include "document/qcImage.h"
#include "printing/convert/form_reader.h"
#include "printing/convert/form_rules.h"

#include <QHash>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

namespace form_document {
namespace {

constexpr float kSpaceAbove = 60; // twips above every text block
constexpr float kTextMargin = 60; // inner margin of a framed text block
constexpr int32_t kNoBackground = -1;

// One control that takes part, in reading order until the entries are sorted.
struct ControlEntry {
    QString identifier;
    const QWidget* control = nullptr;
    ControlKind kind = ControlKind::Other;
    float left = 0; // twips inside the part printed, unscaled
    float top = 0;
    float width = 0;
    float height = 0;
    double column = 0; // grid steps
    double row = 0;
    double gridHeight = 0;
    bool sameRow = false;
    int32_t spanCount = 0;
    QString text; // an option group's caption
};

// The grid's steps: the smallest width and height of the entries. An entry without a width or a height (an
// empty control) sets neither: a step of 0 would divide by zero.
struct GridSteps {
    float width = 0;
    float height = 0;

    void take(float entryWidth, float entryHeight) {
        if (!(entryWidth > 0) || !(entryHeight > 0)) return;
        if (width == 0 || width > entryWidth) width = entryWidth;
        if (height == 0 || height > entryHeight) height = entryHeight;
    }
};

// Each operand rounded to a whole number (halves to even), the quotient cut toward zero.
double gridUnits(float length, double step) {
    return std::trunc(std::nearbyint(static_cast<double>(length)) / step);
}

class FormReading {
public:
    FormReading(qcDocument& doc, const QWidget& form, const QWidget* parentContain, const QString& excludeList,
                bool printInvisible)
        : m_doc(doc), m_form(form), m_scope(form, parentContain, printInvisible), m_excluded(excludeList) {}

    void convert(const QString& formKey, int32_t formAlign, bool showTextBorders, bool useBackgrounds);

private:
    void readControls();
    void takeOption(const FormControl& option, ControlEntry& entry);
    bool layOnGrid();
    void orderAndChain();
    void addItem(const ControlEntry& entry, const QString& formKey, bool showTextBorders, bool useBackgrounds);
    void addPicture(const ControlEntry& entry, const FormControl& control, const QString& key);
    void addBlock(const ControlEntry& entry, const FormControl& control, const QString& key, bool showTextBorders,
                  bool useBackgrounds);

    qcDocument& m_doc;
    const QWidget& m_form;
    FormScope m_scope;
    ExclusionList m_excluded;
    FormFit m_fit;
    int32_t m_referenceBackground = 0;
    std::vector<ControlEntry> m_entries;
    GridSteps m_steps;
    QHash<QString, size_t> m_optionGroups; // container identifier → its group's entry
};

void FormReading::convert(const QString& formKey, int32_t formAlign, bool showTextBorders, bool useBackgrounds) {
    m_referenceBackground = FormControl(m_scope.parent()).BackColor();
    if (pageValues().LayoutDirty) m_doc.CalcPrintArea();
    m_fit = fitFormToPage(m_scope.referenceWidth(), formAlign, false);
    readControls();
    if (!layOnGrid()) return;
    orderAndChain();
    for (const ControlEntry& entry : m_entries)
        addItem(entry, formKey, showTextBorders, useBackgrounds);
}

void FormReading::readControls() {
    for (const QWidget* widget : formControls(m_form)) {
        const FormControl control(*widget);
        if (control.kind() == ControlKind::Other) continue;
        if (control.isPictureKind() && !control.picture().hasContent()) continue;
        if (!m_scope.printInvisible() && !control.Visible()) continue;
        const std::optional<PlaceInParent> place = m_scope.placeWithin(control, m_excluded);
        if (!place) continue;
        ControlEntry entry;
        entry.identifier = control.identifier();
        entry.control = widget;
        entry.kind = control.kind();
        entry.left = place->left;
        entry.top = place->top;
        entry.width = control.Width();
        entry.height = control.Height();
        if (control.kind() == ControlKind::OptionButton) {
            const QString group = FormControl(*control.Container()).identifier();
            const auto known = m_optionGroups.constFind(group);
            if (known != m_optionGroups.constEnd()) {
                takeOption(control, m_entries[*known]);
                continue;
            }
            m_optionGroups.insert(group, m_entries.size());
            entry.text = markup::escape(control.Caption()); // shown unless another button is the chosen one
        }
        m_steps.take(entry.width, entry.height);
        m_entries.push_back(entry);
    }
}

// A chosen button of a group already entered gives the group its caption and its size.
void FormReading::takeOption(const FormControl& option, ControlEntry& entry) {
    if (option.Value() != 1) return;
    entry.text = markup::escape(option.Caption());
    entry.width = option.Width();
    entry.height = option.Height();
    m_steps.take(entry.width, entry.height);
}

// False when no entry gives the grid a step: then there is nothing to lay out.
bool FormReading::layOnGrid() {
    const double columnStep = std::nearbyint(static_cast<double>(m_steps.width));
    const double rowStep = std::nearbyint(static_cast<double>(m_steps.height));
    if (columnStep == 0 || rowStep == 0) return false;
    for (ControlEntry& entry : m_entries) {
        entry.column = gridUnits(entry.left, columnStep);
        entry.row = gridUnits(entry.top, rowStep);
        entry.gridHeight = gridUnits(entry.height, rowStep);
    }
    return true;
}

// Top to bottom, then left to right, entries on one grid cell in reading order. An entry is chained to the
// next on its row; one that reaches below its row spans the entries of the rows it reaches that begin within it.
void FormReading::orderAndChain() {
    std::stable_sort(m_entries.begin(), m_entries.end(), [](const ControlEntry& a, const ControlEntry& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    for (size_t i = 0; i < m_entries.size(); ++i) {
        ControlEntry& entry = m_entries[i];
        for (size_t j = i + 1; j < m_entries.size(); ++j) {
            const ControlEntry& later = m_entries[j];
            if (later.row == entry.row)
                entry.sameRow = true;
            else if (later.row < entry.row + entry.gridHeight)
                ++entry.spanCount;
            else
                break;
        }
    }
}

void FormReading::addItem(const ControlEntry& entry, const QString& formKey, bool showTextBorders,
                          bool useBackgrounds) {
    const FormControl control(*entry.control);
    const QString key = formKey + entry.identifier;
    if (control.isPictureKind())
        addPicture(entry, control, key);
    else
        addBlock(entry, control, key, showTextBorders, useBackgrounds);
}

void FormReading::addPicture(const ControlEntry& entry, const FormControl& control, const QString& key) {
    const Picture picture = control.picture();
    m_doc.AddImage(false, &picture, QString(), QString(), false, key);
    const std::shared_ptr<qcImage> image = m_doc.DocumentItems().RecentPicture();
    image->setAlignment(0);
    image->setAspectRatio(true);
    image->setLeft(m_fit.offset + m_fit.scale * entry.left);
    if (control.kind() == ControlKind::Image && control.Stretch()) {
        image->setAspectRatio(false);
        image->setWidth(m_fit.scale * entry.width);
        image->setHeight(m_fit.scale * entry.height);
    } else {
        image->setWidth(m_fit.scale * entry.width); // the height follows the picture's proportions
    }
    image->setTop(0);
    image->setBlockSpan(entry.spanCount);
    image->setVAlignNextItem(entry.sameRow);
}

// How a kind frames its block: the line width, and a background shown only where it differs from the window's.
struct TextFrame {
    int32_t line = 0;
    int32_t background = kNoBackground;
};

TextFrame frameOf(const FormControl& control, int32_t referenceBackground, bool useBackgrounds) {
    TextFrame frame;
    switch (control.kind()) {
    case ControlKind::TextBox:
    case ControlKind::Label:
        frame.line = control.BorderStyle();
        break;
    case ControlKind::ComboBox:
    case ControlKind::ListBox:
        frame.line = 1;
        break;
    default:
        return frame; // check boxes and option groups: no line, no background
    }
    const int32_t background = control.BackColor();
    if (useBackgrounds && background != referenceBackground) frame.background = background;
    return frame;
}

void FormReading::addBlock(const ControlEntry& entry, const FormControl& control, const QString& key,
                           bool showTextBorders, bool useBackgrounds) {
    const QString text = entry.kind == ControlKind::OptionButton ? entry.text : controlItemText(control);
    m_doc.AddFormatBlock(text, control.FontName(), control.FontSize(), control.FontBold(), control.FontItalic(),
                         control.FontUnderline(), control.ForeColor(), blockAlignment(control), 0, 0, 0, entry.sameRow,
                         false, false, key);
    const std::shared_ptr<qcFormatBlock> block = m_doc.DocumentItems().RecentFormatBlock();
    block->setTop(kSpaceAbove);
    block->setIndentLeft(m_fit.offset + m_fit.scale * entry.left);
    block->setWidth(m_fit.scale * entry.width);
    block->setBlockSpan(entry.spanCount);
    if (!showTextBorders) return;
    const TextFrame frame = frameOf(control, m_referenceBackground, useBackgrounds);
    block->BorderSet(border_side::kAll, frame.line, 0, frame.background, kTextMargin);
}

} // namespace

void FormDocument(qcDocument& doc, const QWidget& frmToPrint, const QString& UniqueFormKey,
                  const QWidget* ParentContain, int32_t FormAlign, bool ShowTextBorders, bool UseControlBackgroundColor,
                  const QString& ExcludeList, bool PrintInvisibleItems) {
    const WorkingInTwips twips;
    FormReading reading(doc, frmToPrint, ParentContain, ExcludeList, PrintInvisibleItems);
    reading.convert(formKeyOf(UniqueFormKey, frmToPrint), FormAlign, ShowTextBorders, UseControlBackgroundColor);
    pageValues().LayoutDirty = true;
}

} // namespace form_document
