#include "document/qcFormatBlock.h"

#include "document/draw_target.h"
#include "document/integer16.h"
#include "document/page_fields.h"
#include "document/page_values.h"
#include "platform/clock.h"

namespace {

constexpr float kOnePrinterPixel = -1; // BorderSet's margin that means one pixel of the printer
constexpr int32_t kOwnSides = 99;      // the border sides of the template itself

} // namespace

qcFormatBlock::qcFormatBlock() : TextItem(border_side::kAll), m_borderMargin(printer().twipsPerPixelX()) {}

void qcFormatBlock::mark(int marks) {
    if (marks & kChanged) m_itemChanged = true;
    if (marks & kLayout) pageValues().LayoutDirty = true;
    if (marks & kRevision) ++m_templateRevision;
}

int32_t qcFormatBlock::TemplateRevision() const {
    return m_isTemplate || m_itemType == item_type::kTemplate ? m_templateRevision : 0;
}

void qcFormatBlock::setBlockSpan(int32_t value) {
    if (value > 0) m_blockSpan = value;
}

void qcFormatBlock::setColumnSpan(int32_t value) {
    if (value > 0) m_columnSpan = value;
}

void qcFormatBlock::setVAlignNextItem(bool value) {
    m_vAlignNextItem = !m_absolute && value;
}

float qcFormatBlock::MaxHeight() const {
    return twipsToDoc(m_maxHeight);
}

// An absolute block's row height comes from it, so its measure is out of date too.
void qcFormatBlock::setMaxHeight(float value) {
    m_maxHeight = docToTwips(value);
    mark(kAllMarks);
}

float qcFormatBlock::LineSpacing() const {
    return twipsToDoc(m_lineSpacing);
}

void qcFormatBlock::setLineSpacing(float value) {
    m_lineSpacing = docToTwips(value);
    mark(kAllMarks);
}

void qcFormatBlock::setUnderline(int32_t value) {
    m_underline = toInteger16(value);
}

void qcFormatBlock::setUnderlineAll(int32_t value) {
    m_underlineAll = toInteger16(value);
    mark(kChanged | kRevision);
}

float qcFormatBlock::PositionStart() const {
    return twipsToDoc(m_positionStartTwip);
}

float qcFormatBlock::PositionEnd() const {
    return twipsToDoc(m_positionEndTwip);
}

void qcFormatBlock::setNewPage(int32_t value) {
    m_newPage = value;
    mark(kLayout);
}

// Measuring takes the border lines and margin off the text's width only while the border shows.
void qcFormatBlock::setShowBorder(bool value) {
    m_showBorder = value;
    mark(kAllMarks);
}

void qcFormatBlock::setBorderStyle(int32_t value) {
    m_borderStyle = value;
    mark(kAllMarks);
}

// The builders set borders on templates after cells were measured through them: the cells must measure
// again with the border's lines and margin, so this marks like the single setters do.
void qcFormatBlock::BorderSet(int32_t BorderStyle, int32_t BorderWidth, int32_t BorderColor, int32_t BackgroundColor,
                              float BorderMargin) {
    m_borderLine = toInteger16(BorderWidth);
    m_borderStyle = BorderStyle;
    m_borderColor = BorderColor;
    m_borderShading = BackgroundColor;
    m_borderMargin = BorderMargin == kOnePrinterPixel ? printer().twipsPerPixelX() : docToTwips(BorderMargin);
    m_showBorder = true;
    mark(kAllMarks);
}

float qcFormatBlock::BorderMargin() const {
    return twipsToDoc(m_borderMargin);
}

void qcFormatBlock::setBorderMargin(float value) {
    m_borderMargin = docToTwips(value);
    mark(kAllMarks);
}

void qcFormatBlock::setBorderLine(int32_t value) {
    m_borderLine = toInteger16(value);
    mark(kAllMarks);
}

void qcFormatBlock::setAbsPage(int32_t value) {
    m_absPage = toInteger16(value);
}

float qcFormatBlock::Top() const {
    return twipsToDoc(m_topTwip);
}

void qcFormatBlock::setTop(float value) {
    m_topTwip = docToTwips(value);
    mark(kAllMarks);
}

float qcFormatBlock::Width() const {
    return twipsToDoc(m_width);
}

void qcFormatBlock::setWidth(float value) {
    if (value <= 0) return;
    const float width = docToTwips(value);
    const float avail = pageValues().AvailWidthTwip;
    m_width = width;
    if (m_indentLeft + width > avail) {
        m_width = avail - m_indentLeft;
        m_indentRight = 0;
    } else {
        m_indentRight = avail - m_indentLeft - width;
    }
    mark(kAllMarks);
}

float qcFormatBlock::IndentLeft() const {
    return twipsToDoc(m_indentLeft);
}

void qcFormatBlock::setIndentLeft(float value) {
    m_indentLeft = docToTwips(value);
    widthFromIndents();
    mark(kAllMarks);
}

float qcFormatBlock::IndentRight() const {
    return twipsToDoc(m_indentRight);
}

void qcFormatBlock::setIndentRight(float value) {
    m_indentRight = docToTwips(value);
    widthFromIndents();
    mark(kAllMarks);
}

void qcFormatBlock::widthFromIndents() {
    m_width = pageValues().AvailWidthTwip - m_indentLeft - m_indentRight;
}

void qcFormatBlock::setFontName(const QString& value) {
    m_fontName = value;
    mark(kAllMarks);
}

void qcFormatBlock::setFontSize(float value) {
    m_fontSize = value;
    m_fittedFontSize = m_fittedTextDrop = 0;
    mark(kAllMarks);
}

void qcFormatBlock::setShrinkToFit(bool value) {
    m_shrinkToFit = value;
    m_fittedFontSize = m_fittedTextDrop = 0;
    mark(kAllMarks);
}

void qcFormatBlock::setFontBold(bool value) {
    m_fontBold = value;
    mark(kAllMarks);
}

void qcFormatBlock::setFontItalic(bool value) {
    m_fontItalic = value;
    mark(kAllMarks);
}

void qcFormatBlock::setFontUnderline(bool value) {
    m_fontUnderline = value;
    mark(kAllMarks);
}

// A template's own text stays empty: what is set on it is the text about to be drawn through it.
void qcFormatBlock::setText(const QString& value) {
    if (m_isTemplate) {
        m_templateText = value;
        return;
    }
    m_text = value;
    mark(kChanged | kLayout);
}

void qcFormatBlock::setIsTemplate(bool value) {
    m_isTemplate = value;
    if (!value) return;
    m_text.clear();
    m_itemChanged = true;
}

void qcFormatBlock::SizeTemplateText(const QString& text, int32_t borderStyle) {
    const int32_t ownStyle = m_borderStyle;
    m_text = text;
    if (borderStyle != kOwnSides) m_borderStyle = borderStyle;
    m_itemChanged = true;
    GetSize(0, false); // reports its own failures
    m_text.clear();
    m_borderStyle = ownStyle;
}

void qcFormatBlock::SetFields(int32_t pageNumber, int32_t pageTotal, const QString& appName) {
    m_fieldText = page_fields::replaceFields(m_text, {pageNumber, pageTotal, appClock().now(), appName});
    m_itemChanged = true;
}

void qcFormatBlock::setStartPage(int32_t value) {
    m_startPage = toInteger16(value);
}

void qcFormatBlock::setEndPage(int32_t value) {
    m_endPage = toInteger16(value);
}

void qcFormatBlock::setBorderStyleOverride(int32_t value) {
    m_borderStyleOverride = value == kOwnSides ? m_borderStyle : value;
}

// Where the block stands decides whether its top space counts and where its row height comes from, either way.
void qcFormatBlock::setAbsolute(bool value) {
    m_absolute = value;
    mark(kChanged | kLayout);
}

void qcFormatBlock::ScaleHorizontal(float ratio, bool scaleFonts) {
    m_indentLeft = ratio * m_indentLeft;
    m_indentRight = ratio * m_indentRight;
    widthFromIndents();
    if (scaleFonts) m_fontSize = ratio * m_fontSize;
    // The caller sets LayoutDirty once for all blocks; the revision makes the cells of a template follow.
    mark(kChanged | kRevision);
}

int32_t qcFormatBlock::LineStart(int32_t n) const {
    const std::vector<int32_t>& starts = GetLineStarts();
    if (n < 0 || static_cast<size_t>(n) >= starts.size()) return 0;
    return starts[static_cast<size_t>(n)];
}

const QString& qcFormatBlock::laidOutText() const {
    if (m_useFieldText) return m_fieldText;
    return m_isTemplate ? m_templateText : m_text;
}

BaseStyle qcFormatBlock::baseStyle() const {
    return BaseStyle{m_fontName, LaidOutFontSize(), m_fontColor, m_alignment};
}
