#include "printing/engine/table_fit.h"

#include "document/draw_target.h"
#include "document/page_values.h"
#include "document/qcDocument.h"
#include "document/qcFormatBlock.h"
#include "document/qcImage.h"
#include "document/qcTextBlock.h"
#include "document/units.h"
#include "platform/vb_error.h"
#include "printing/engine/engine_steps.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace table_fit {
namespace {

constexpr int32_t kTemplateSides = 99; // a text block that draws its template's border sides

// The statements a failure is reported at.
namespace line {
constexpr int kTemplate = 1;
constexpr int kFrame = 3;
constexpr int kSpan = 4;
constexpr int kPosition = 1;
constexpr int kWidth = 2;
} // namespace line

const qcFormatBlock& required(const std::shared_ptr<qcFormatBlock>& block) {
    if (!block)
        throw VbError(vb_errors::kObjectNotSet, QStringLiteral("Object variable or With block variable not set"));
    return *block;
}

// Templates by the exact key text the cells name: a table names a handful of templates tens of thousands of
// times, and the collection's own search compares keys in the Brazilian order, which costs far more than a hash.
class TemplateFinder {
public:
    explicit TemplateFinder(qcDocument& doc) : m_templates(doc.Templates()) {}

    std::shared_ptr<qcFormatBlock> find(const QString& key) {
        const auto known = m_found.constFind(key);
        if (known != m_found.constEnd()) return *known;
        std::shared_ptr<qcFormatBlock> block = asFormatBlock(m_templates.Item(key)); // a missing key raises
        m_found.insert(key, block);
        return block;
    }

private:
    qcolDocItems& m_templates;
    QHash<QString, std::shared_ptr<qcFormatBlock>> m_found;
};

// What a bordered block adds across: its inner margin on both sides, and its side lines when it shows them.
float frameWidthOf(const qcFormatBlock& block, int32_t sides) {
    float frame = 2 * block.BorderMarginTwip();
    if (block.ShowBorder()) {
        const float line = block.BorderLine() * printer().twipsPerPixelX();
        if (sides & border_side::kLeft) frame += line;
        if (sides & border_side::kRight) frame += line;
    }
    return frame;
}

bool cannotWrap(const QString& text) {
    return !text.contains(QLatin1Char(' '));
}

void measureTextBlock(const qcTextBlock& block, TemplateFinder& templates, ColumnCell& cell, bool& sideBySide) {
    const char* procedure = "GetColumnMetrics";
    std::shared_ptr<qcFormatBlock> itsTemplate;
    runStep(procedure, line::kTemplate, [&] { itsTemplate = templates.find(block.Template()); });
    sideBySide = block.VAlignNextItem();
    runStep(procedure, line::kFrame, [&] {
        const qcFormatBlock& shape = required(itsTemplate);
        const int32_t sides = block.BorderStyle() == kTemplateSides ? shape.BorderStyle() : block.BorderStyle();
        cell.frameWidth = frameWidthOf(shape, sides);
    });
    runStep(procedure, line::kSpan, [&] { cell.span = required(itsTemplate).ColumnSpan(); });
    cell.maxWidth = static_cast<float>(block.MaxTextWidth());
    cell.noBreak = cannotWrap(block.Text());
}

void measureItem(const qcItem& item, TemplateFinder& templates, ColumnCell& cell, bool& sideBySide) {
    switch (item.ItemType()) {
    case item_type::kTextBlock:
        measureTextBlock(static_cast<const qcTextBlock&>(item), templates, cell, sideBySide);
        break;
    case item_type::kFormatBlock: {
        const auto& block = static_cast<const qcFormatBlock&>(item);
        sideBySide = block.VAlignNextItem();
        cell.frameWidth = frameWidthOf(block, block.BorderStyle());
        cell.span = block.ColumnSpan();
        cell.maxWidth = static_cast<float>(block.MaxTextWidth());
        cell.noBreak = cannotWrap(block.Text());
        break;
    }
    case item_type::kPicture: {
        const auto& picture = static_cast<const qcImage&>(item);
        sideBySide = picture.VAlignNextItem();
        cell.span = picture.ColumnSpan();
        cell.frameWidth = picture.TotalWidthTwip() - picture.PictureWidthTwip();
        cell.maxWidth = picture.PictureWidthTwip();
        cell.noBreak = true;
        break;
    }
    default:
        break; // nothing known to measure: the cell stays empty and the flag as it was
    }
}

// One column of the table.
struct Column {
    float preferred = 0; // frame and one-line width of its widest single-column cell; the final width
    bool fixed = false;  // holds content that cannot wrap, or is widened by a spanning cell
    float fixedWidth = 0;
    float widestMax = 0;
    float narrowestMax = 0; // 0: not set yet
    float spanWidth = 0;
    float left = 0;
    float width = 0;
};

class TableFitter {
public:
    explicit TableFitter(qcDocument& doc) : m_doc(doc), m_items(doc.DocumentItems()), m_templates(doc) {}

    int16_t fit(int32_t lItem, float& sColumnGap);

private:
    void measure(int32_t position, ColumnCell& cell, bool& sideBySide) {
        cell.item = position;
        measureItem(*m_items.Item(position), m_templates, cell, sideBySide);
    }
    int32_t readFirstRow(int32_t lItem);
    void readFurtherRows(int32_t position);
    void measureColumns();
    void widenForSpanningCells();
    bool shareOut(float gap);
    void writeBack();

    // The columns a cell covers that lie within the table.
    int32_t lastColumnOf(const ColumnCell& cell) const {
        return std::min<int32_t>(cell.firstColumn + cell.span - 1, columnCount());
    }
    int32_t columnCount() const { return static_cast<int32_t>(m_columns.size()) - 1; }

    qcDocument& m_doc;
    qcolDocItems& m_items;
    TemplateFinder m_templates;
    std::vector<ColumnCell> m_cells;
    std::vector<Column> m_columns; // from 1; element 0 unused
};

// The first row is the table, however many columns it has.
int32_t TableFitter::readFirstRow(int32_t lItem) {
    const int32_t count = m_items.Count();
    int32_t columns = 0;
    int32_t position = lItem;
    bool sideBySide = false;
    do {
        ColumnCell cell;
        cell.firstColumn = columns + 1;
        measure(position, cell, sideBySide);
        columns += cell.span;
        m_cells.push_back(cell);
        ++position;
    } while (sideBySide && position <= count);
    m_columns.assign(static_cast<size_t>(std::max(columns, 0)) + 1, Column{});
    return position;
}

// Later rows join the table only with its column count; a longer row is skipped as soon as it is too long.
// A row that the end of the document cuts off keeps its cells.
void TableFitter::readFurtherRows(int32_t position) {
    const int32_t count = m_items.Count();
    const int32_t tableColumns = columnCount();
    size_t rowStart = m_cells.size();
    int32_t rowColumns = 0;
    bool sideBySide = false;
    while (position <= count) {
        ColumnCell cell;
        cell.firstColumn = rowColumns + 1;
        measure(position, cell, sideBySide);
        rowColumns += cell.span;
        m_cells.push_back(cell);
        if (sideBySide && rowColumns >= tableColumns) {
            m_cells.resize(rowStart);
            rowColumns = 0;
            position = Row_NextStart(m_doc, position);
            continue;
        }
        if (!sideBySide) {
            if (rowColumns != tableColumns) m_cells.resize(rowStart);
            rowStart = m_cells.size();
            rowColumns = 0;
        }
        ++position;
    }
}

void TableFitter::measureColumns() {
    for (const ColumnCell& cell : m_cells) {
        if (cell.span != 1 || cell.firstColumn > columnCount()) continue;
        Column& column = m_columns[static_cast<size_t>(cell.firstColumn)];
        const float wanted = cell.frameWidth + cell.maxWidth;
        column.widestMax = std::max(column.widestMax, cell.maxWidth);
        if (column.narrowestMax == 0 || column.narrowestMax > cell.maxWidth) column.narrowestMax = cell.maxWidth;
        column.preferred = std::max(column.preferred, wanted);
        if (cell.noBreak && wanted > column.fixedWidth) {
            column.fixedWidth = wanted;
            column.fixed = true;
        }
    }
}

// A cell across several columns that needs more than their preferred widths together marks them with that
// sum; a column of uneven contents so marked keeps that width.
void TableFitter::widenForSpanningCells() {
    for (const ColumnCell& cell : m_cells) {
        if (cell.span <= 1) continue;
        float spanSum = 0;
        for (int32_t c = cell.firstColumn; c <= lastColumnOf(cell); ++c)
            spanSum += m_columns[static_cast<size_t>(c)].preferred;
        if (cell.maxWidth <= spanSum) continue;
        for (int32_t c = cell.firstColumn; c <= lastColumnOf(cell); ++c) {
            Column& column = m_columns[static_cast<size_t>(c)];
            if (column.spanWidth < spanSum) column.spanWidth = spanSum;
        }
    }
    for (size_t c = 1; c < m_columns.size(); ++c) {
        Column& column = m_columns[c];
        if (column.widestMax - column.narrowestMax > 0 && column.spanWidth > 0) {
            column.fixed = true;
            column.preferred = column.spanWidth;
        }
    }
    // The last column always takes what is left.
    if (columnCount() > 0) m_columns.back().fixed = false;
}

// Widths and positions across the printable width; false when what cannot shrink does not fit.
bool TableFitter::shareOut(float gap) {
    float fixedSum = 0;
    float flexibleSum = 0;
    for (size_t c = 1; c < m_columns.size(); ++c) {
        const Column& column = m_columns[c];
        if (!column.fixed) {
            flexibleSum += column.preferred;
        } else {
            fixedSum += column.fixedWidth;
            if (column.fixedWidth != column.preferred) flexibleSum += column.preferred - column.fixedWidth;
        }
    }
    const float avail = pageValues().AvailWidthTwip;
    const float spare = avail - fixedSum - gap * static_cast<float>(columnCount() - 1);
    // Fixed widths beyond the page, or fixed widths and gaps beyond it, would leave negative widths.
    if (fixedSum > avail || spare < 0) return false;

    enum class Share { Flexible, AllScaled, Equal } share = Share::Flexible;
    float ratio = 0;
    if (flexibleSum > 0) {
        ratio = spare / flexibleSum;
    } else if (fixedSum > 0) {
        ratio = spare / fixedSum;
        share = Share::AllScaled;
    } else {
        share = Share::Equal; // every column empty: the width is shared alike
    }
    float running = 0;
    for (size_t c = 1; c < m_columns.size(); ++c) {
        Column& column = m_columns[c];
        if (share == Share::Equal)
            column.width = spare / static_cast<float>(columnCount());
        else if (share == Share::AllScaled || !column.fixed)
            column.width = ratio * column.preferred;
        else if (column.fixedWidth != column.preferred)
            column.width = column.fixedWidth + (column.preferred - column.fixedWidth) * ratio;
        else
            column.width = column.preferred;
        column.left = running;
        running += column.width + gap;
    }
    return true;
}

void TableFitter::writeBack() {
    PlacedTemplates placed;
    for (ColumnCell& cell : m_cells) {
        if (cell.firstColumn < 1 || cell.firstColumn > columnCount()) continue;
        cell.left = m_columns[static_cast<size_t>(cell.firstColumn)].left;
        cell.width = 0;
        for (int32_t c = cell.firstColumn; c <= lastColumnOf(cell); ++c)
            cell.width += m_columns[static_cast<size_t>(c)].width;
        qcItem& item = *m_items.Item(cell.item);
        if (item.ItemType() == item_type::kTextBlock) {
            // Looked up here through the finder: one lookup per cell of a large table must stay cheap.
            std::shared_ptr<qcFormatBlock> itsTemplate;
            try {
                itsTemplate = m_templates.find(item.Template());
            } catch (const VbError&) {
                // Reported by PutColumnMetrics, which looks it up again.
            }
            if (itsTemplate && placed.count(itsTemplate.get())) continue;
        }
        PutColumnMetrics(m_doc, item, cell.left, cell.width, placed);
    }
}

int16_t TableFitter::fit(int32_t lItem, float& sColumnGap) {
    if (lItem > m_items.Count() || lItem < 1) return kNoSuchItem;
    if (lItem > 1) {
        ColumnCell before;
        bool sideBySide = false;
        measure(lItem - 1, before, sideBySide);
        if (sideBySide) return kNotARowStart;
    }
    m_doc.Pages(); // lays out what changed, so that every one-line width is current
    m_cells.reserve(static_cast<size_t>(m_items.Count() - lItem + 1));
    readFurtherRows(readFirstRow(lItem));
    measureColumns();
    widenForSpanningCells();
    const float gap = modDeclare::ToTwips(pageValues().DocScaleMode, sColumnGap);
    sColumnGap = gap;
    if (columnCount() < 1) return kFitted; // nothing in the first row takes a column
    if (!shareOut(gap)) return kFixedTooWide;
    writeBack();
    return kFitted;
}

// The place is written only when it differs from the block's: a measured block keeps its measured width, so the
// indents tell, as the setters would leave them. Fitting a table already fitted thus leaves its layout as it is.
void setIndentAndWidth(qcFormatBlock& block, float left, float width) {
    const int32_t unit = pageValues().DocScaleMode;
    const float newLeft = modDeclare::FromTwips(unit, left);
    const float newWidth = modDeclare::FromTwips(unit, width);
    const float storedLeft = modDeclare::ToTwips(unit, newLeft);
    const float storedWidth = modDeclare::ToTwips(unit, newWidth);
    const float avail = pageValues().AvailWidthTwip;
    const float storedRight = storedLeft + storedWidth > avail ? 0 : avail - storedLeft - storedWidth;
    if (storedWidth > 0 && block.IndentLeftTwip() == storedLeft && block.IndentRightTwip() == storedRight) return;
    block.setIndentLeft(newLeft);
    block.setWidth(newWidth);
}

} // namespace

int16_t Table_BestFit(qcDocument& doc, int32_t lItem, float& sColumnGap) {
    return TableFitter(doc).fit(lItem, sColumnGap);
}

void GetColumnMetrics(qcDocument& doc, const qcItem& item, ColumnCell& cell, bool& sideBySide) {
    TemplateFinder templates(doc);
    measureItem(item, templates, cell, sideBySide);
}

void PutColumnMetrics(qcDocument& doc, qcItem& item, float left, float width, PlacedTemplates& placed) {
    const char* procedure = "PutColumnMetrics";
    switch (item.ItemType()) {
    case item_type::kTextBlock: {
        std::shared_ptr<qcFormatBlock> itsTemplate;
        if (!runStep(procedure, line::kPosition,
                     [&] { itsTemplate = asFormatBlock(doc.Templates().Item(item.Template())); }))
            return;
        if (!placed.insert(itsTemplate.get()).second) return;
        runStep(procedure, line::kWidth, [&] { setIndentAndWidth(*itsTemplate, left, width); });
        break;
    }
    case item_type::kFormatBlock:
        runStep(procedure, line::kWidth, [&] { setIndentAndWidth(static_cast<qcFormatBlock&>(item), left, width); });
        break;
    case item_type::kPicture:
        runStep(procedure, line::kPosition, [&] {
            auto& picture = static_cast<qcImage&>(item);
            picture.setLeft(modDeclare::FromTwips(pageValues().DocScaleMode, left));
        });
        break;
    default:
        break;
    }
}

int32_t Row_NextStart(qcDocument& doc, int32_t lItem) {
    qcolDocItems& items = doc.DocumentItems();
    int32_t position = lItem;
    bool previousBeside = true;
    while (position <= items.Count() && previousBeside) {
        previousBeside = items.Item(position)->VAlignNextItem();
        ++position;
    }
    return position;
}

} // namespace table_fit
