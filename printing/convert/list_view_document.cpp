#include "printing/convert/list_view_document.h"

#include "document/draw_target.h"
#include "document/markup.h"
#include "document/page_values.h"
#include "document/qcDocument.h"
#include "document/qcFormatBlock.h"
#include "document/units.h"
#include "printing/convert/list_view_source.h"
#include "printing/engine/table_fit.h"

#include <algorithm>

namespace {

constexpr int32_t kHeaderShading = 196 + 196 * 256 + 196 * 65536; // RGB(196, 196, 196)

// What every template of the conversion is made with and the keys it gives them.
struct ListViewTable {
    qcDocument& doc;
    const ListViewSource& view;
    float gap;
    float rowGap;
    float margin;

    QString headKey(int column) const { return view.Name + QStringLiteral("Head") + QString::number(column); }
    QString itemKey(int column) const { return view.Name + QStringLiteral("Item") + QString::number(column); }
    std::shared_ptr<qcFormatBlock> templateOf(const QString& key) const {
        return asFormatBlock(doc.Templates().Item(key));
    }
    std::shared_ptr<qcFormatBlock> addTemplate(const QString& key, bool bold, float indentLeft, float width,
                                               bool besideNext) const {
        doc.AddTemplateBlock(view.fontName, view.fontSize, key, bold, false, false, 0, 0, indentLeft, 0, width,
                             besideNext, false);
        return doc.Templates().RecentFormatBlock();
    }
    // A cell: the view's text is data, never markup; it stands beside the next one when its template does.
    void addCell(const QString& text, const QString& templateKey, const QString& key = QString()) const {
        doc.AddTextBlock(markup::escape(text), templateKey, false, true, false, key, std::nullopt, std::nullopt, false,
                         true);
    }
    int columns() const { return static_cast<int>(view.columnHeaders.size()); }
};

// The widest header in bold, as the printer measures it in the size it has; the printer keeps the view's font name.
float widestHeader(const ListViewSource& view) {
    PrinterDevice& device = printer();
    device.setFontName(view.fontName);
    const bool bold = device.font().bold;
    device.setFontBold(true);
    float widest = 0;
    for (const QString& header : view.columnHeaders)
        widest = std::max(widest, device.textWidth(header));
    device.setFontBold(bold);
    return widest;
}

void addGridTemplates(const ListViewTable& table) {
    const int n = table.columns();
    const float width = (pageValues().AvailWidthTwip - table.gap * static_cast<float>(n - 1)) / static_cast<float>(n);
    float indent = 0;
    for (int t = 1; t <= n; ++t) {
        const auto head = table.addTemplate(table.headKey(t), true, indent, width, true);
        head->setShowBorder(true);
        head->setBorderMargin(table.margin);
        head->setBorderShading(kHeaderShading);
        if (t == 1) indent = table.gap;
        const auto item = table.addTemplate(table.itemKey(t), false, indent, width, true);
        item->setBorderMargin(table.margin);
        item->setTop(table.rowGap);
        indent += width + table.gap;
    }
    table.templateOf(table.headKey(n))->setVAlignNextItem(false);
    table.templateOf(table.itemKey(n))->setVAlignNextItem(false);
    table.templateOf(table.itemKey(1))->setIndentLeft(table.gap);
}

void addGridCells(const ListViewTable& table) {
    const int n = table.columns();
    for (int t = 1; t <= n; ++t)
        table.addCell(table.view.columnHeaders[t - 1], table.headKey(t));
    for (int i = 1; i <= static_cast<int>(table.view.listItems.size()); ++i)
        for (int t = 1; t <= n; ++t)
            table.addCell(table.view.cellText(i, t), table.itemKey(t),
                          table.view.Name + QStringLiteral("I%1S%2").arg(i).arg(t));
}

void addRecordTemplates(const ListViewTable& table) {
    const int n = table.columns();
    const float labelWidth = widestHeader(table.view) + 2 * table.margin;
    const float valueWidth = pageValues().AvailWidthTwip - labelWidth - table.gap;
    for (int t = 1; t <= n; ++t) {
        const auto head = table.addTemplate(table.headKey(t), true, 0, labelWidth, true);
        head->setBorderMargin(table.margin);
        head->setTop(table.rowGap);
        const auto item = table.addTemplate(table.itemKey(t), false, labelWidth + table.gap, valueWidth, false);
        item->setBorderMargin(table.margin);
    }
    // The first two lines of a record keep the row gap on both sides; a one-column view has no second line.
    for (int t = 1; t <= std::min(n, 2); ++t) {
        table.templateOf(table.headKey(t))->setTop(table.rowGap);
        table.templateOf(table.itemKey(t))->setTop(table.rowGap);
    }
}

void addRecordCells(const ListViewTable& table) {
    const QString& name = table.view.Name;
    for (int i = 1; i <= static_cast<int>(table.view.listItems.size()); ++i)
        for (int t = 1; t <= table.columns(); ++t) {
            const bool first = t == 1;
            table.addCell(table.view.columnHeaders[t - 1], table.headKey(t),
                          first ? QString() : name + QStringLiteral("I%1H%2").arg(i).arg(t));
            table.addCell(table.view.cellText(i, t), table.itemKey(t),
                          first ? QString() : name + QStringLiteral("I%1.%2").arg(i).arg(t));
        }
}

} // namespace

void ListView_Document(qcDocument& doc, const ListViewSource& lvLIST, bool& bReportStyle, float& sColumnGap,
                       float& sRowGap, float& BorderMargin) {
    PageValues& values = pageValues();
    const int32_t unit = values.DocScaleMode;
    values.DocScaleMode = scale_mode::kTwips;
    sColumnGap = modDeclare::ToTwips(unit, sColumnGap);
    sRowGap = modDeclare::ToTwips(unit, sRowGap);
    BorderMargin = modDeclare::ToTwips(unit, BorderMargin);
    const int32_t firstPosition = doc.DocumentItems().Count() + 1;
    // Without columns there is no table to make (the widths would be divided among none).
    if (!lvLIST.reportView || lvLIST.columnHeaders.isEmpty()) return;

    const ListViewTable table{doc, lvLIST, sColumnGap, sRowGap, BorderMargin};
    if (bReportStyle) {
        addRecordTemplates(table);
        addRecordCells(table);
    } else {
        widestHeader(lvLIST); // the printer takes the view's font name in both layouts
        addGridTemplates(table);
        addGridCells(table);
    }
    table_fit::Table_BestFit(doc, firstPosition, sColumnGap);
    // The unit stays twips: later lengths of the caller are read as twips until it sets its unit again.
    values.DocScaleMode = scale_mode::kTwips;
}
