// Tables: a row of side-by-side column blocks across the printable width, and rows of cells drawn through them.
#include "document/page_values.h"
#include "document/qcDocument.h"
#include "document/qcFormatBlock.h"
#include "document/qcTextBlock.h"
#include "platform/vb_error.h"

#include <QDebug>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

constexpr int32_t kTemplateSides = 99; // a cell draws its template's border sides
constexpr int32_t kBoldHeadingRow = 1;

// A column's width ratio from the caller's value: a whole number of at least 1; anything else counts 1.
double widthRatio(const QVariant& value) {
    bool isNumber = false;
    const double ratio = std::nearbyint(value.toDouble(&isNumber));
    return isNumber && ratio >= 1 ? ratio : 1;
}

QString columnKey(const QString& prefix, int32_t column) {
    return prefix + QString::number(column);
}

} // namespace

void qcDocument::CreateColumns(int32_t Columns, const QString& Key, bool CreateTemplates, const QString& FontName,
                               float FontSize, int32_t Alignment, float IndentLeft, float IndentRight,
                               int32_t AutoStyleRowType, float GapBetweenColumns, const QVariantList& WidthRatios) {
    if (Columns < 1) return;
    std::vector<double> ratios(static_cast<size_t>(Columns), 1.0);
    for (qsizetype k = 0; k < WidthRatios.size() && k < Columns; ++k)
        ratios[static_cast<size_t>(k)] = widthRatio(WidthRatios[k]);
    const double free = double(twipsToDoc(pageValues().AvailWidthTwip)) - IndentLeft - IndentRight -
                        double(Columns - 1) * GapBetweenColumns;
    const double unit = free / std::accumulate(ratios.begin(), ratios.end(), 0.0);

    qcolDocItems& target = CreateTemplates ? Templates() : DocumentItems();
    double left = IndentLeft;
    for (int32_t column = 1; column <= Columns; ++column) {
        const QString key = columnKey(Key, column);
        const double width = unit * ratios[static_cast<size_t>(column - 1)];
        auto block = m_blocks.make<qcFormatBlock>();
        block->setFontName(FontName);
        block->setFontSize(FontSize);
        block->setAlignment(Alignment);
        block->setIndentLeft(static_cast<float>(left));
        block->setWidth(static_cast<float>(width));
        left += width + GapBetweenColumns;
        if (AutoStyleRowType != 0) {
            block->setBorderLine(1);
            block->setBorderColor(0);
            if (AutoStyleRowType == kBoldHeadingRow) block->setFontBold(true);
            block->setShowBorder(true);
        }
        block->setVAlignNextItem(column < Columns);
        block->setKey(key);
        if (CreateTemplates) block->setIsTemplate(true);
        target.Add(block, key);
    }
}

const std::vector<qcDocument::ColumnTemplate>& qcDocument::cellsWithTemplates(const QString& Template,
                                                                              const QVariantList& CellText) {
    RowTemplates& last = m_lastRow;
    if (last.stamp == m_templates->stamp() && last.cells == CellText.size() && last.name == Template)
        return last.columns;
    last.columns.clear();
    last.columns.reserve(static_cast<size_t>(CellText.size()));
    for (int32_t n = 1; n <= CellText.size(); ++n) {
        QString key = columnKey(Template, n);
        if (!m_templates->KeyExists(key)) break;
        qcolDocItems::ItemRef found = m_templates->Item(key);
        last.columns.push_back({std::move(key), std::move(found)});
    }
    last.name = Template;
    last.cells = CellText.size();
    last.stamp = m_templates->stamp();
    return last.columns;
}

void qcDocument::InsertRow(const QString& Template, const QString& AppendKey, bool LastRow,
                           const QVariantList& CellText) {
    // A row ends at its first cell without a template: the grid's table copy passes more values than columns.
    // Only this function changes the remembered row, and adding cells leaves the templates as they are.
    const std::vector<ColumnTemplate>& templates = cellsWithTemplates(Template, CellText);
    const auto cells = static_cast<int32_t>(templates.size());
    // A row is added whole or not at all: with one cell refused, the cells after it would slide into its column.
    if (!AppendKey.isEmpty())
        for (int32_t n = 1; n <= cells; ++n)
            if (DocumentItems().KeyExists(templates[static_cast<size_t>(n - 1)].key + AppendKey)) {
                qWarning() << "InsertRow: the key" << templates[static_cast<size_t>(n - 1)].key + AppendKey
                           << "is taken; the row is not added";
                return;
            }

    try {
        std::shared_ptr<qcTextBlock> cell;
        for (int32_t n = 1; n <= cells; ++n) {
            const ColumnTemplate& column = templates[static_cast<size_t>(n - 1)];
            const QString& asked = column.key;
            const std::shared_ptr<qcFormatBlock> columnTemplate = asFormatBlock(column.item);
            // The template's own key when it is written the same: the cells of a long table then share its text
            // rather than each keeping a copy.
            const QString templateKey = columnTemplate->Key() == asked ? columnTemplate->Key() : asked;
            const QString key = AppendKey.isEmpty() ? QString() : templateKey + AppendKey;
            cell = m_blocks.make<qcTextBlock>();
            cell->setTemplate(templateKey);
            cell->setKey(key);
            cell->setText(m_cellTexts.shared(CellText[n - 1].toString()));
            cell->setUseTemplateKeepNext(true);
            cell->setVAlignNextItem(columnTemplate->VAlignNextItem());
            cell->setBorderStyle(kTemplateSides);
            DocumentItems().Add(cell, key);
        }
        if (LastRow && cell) {
            cell->setKeepWithNext(false);
            cell->setUseTemplateKeepNext(false);
        }
    } catch (const VbError& error) {
        // The report goes on without the rest of the row, as a table row never stops its report.
        qWarning() << "InsertRow:" << error.description();
    }
}
