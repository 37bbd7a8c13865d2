/*
 * Builds the heading and data templates of a tabular report, then styles them one column at a
 * time. CreateColumns must run first, because templateOf looks up by key the templates it made.
 * The options are applied over the standard look, and table_look supplies the frame and heading
 * style.
 */
#include "export/table_style.h"

#include "document/qcDocument.h"
#include "document/qcFormatBlock.h"
#include "export/table_look.h"
#include "printing/dialogs/qcPrinter.h"

#include <QVariantList>

namespace {

constexpr int32_t kLeft = 0;
constexpr int32_t kCentred = 1;
constexpr int32_t kRight = 2;

const QString kTitle = QStringLiteral("Title");
const QString kData = QStringLiteral("Data");

// Column 3 of family "Title" is found under "Title3". The result is dereferenced unchecked, so the
// column must lie between 1 and the number created.
qcFormatBlock& templateOf(qcDocument& doc, const QString& family, int32_t column) {
    return *asFormatBlock(doc.Templates().Item(family + QString::number(column)));
}

} // namespace

// A later call overrides an earlier one for the same column, and a `first` above `last` changes
// nothing. Returning the object lets calls be chained.
TableStyleOptions& TableStyleOptions::align(int32_t first, int32_t last, int32_t alignment) {
    for (int32_t column = first; column <= last; ++column)
        dataAlignment[column] = alignment;
    return *this;
}

void EstiloTabela(qcPrinter& printer, int32_t columns, const std::vector<int32_t>& ratios,
                  const TableStyleOptions& options) {
    qcDocument& doc = printer.Document();
    QVariantList widths;
    for (int32_t ratio : ratios)
        widths.append(ratio);
    doc.CreateColumns(columns, kTitle, true, QStringLiteral("Verdana"), 9, kCentred, 0, 0, 0, 0, widths);
    doc.CreateColumns(columns, kData, true, QStringLiteral("Verdana"), 8, kCentred, 0, 0, 0, 0, widths);

    for (int32_t j = 1; j <= columns; ++j) {
        table_look::styleHeadingTemplate(templateOf(doc, kTitle, j));
    }
    for (int32_t j = 1; j <= columns; ++j) {
        qcFormatBlock& data = templateOf(doc, kData, j);
        const auto alignment = options.dataAlignment.find(j);
        // An explicit alignment wins over the default. With align(2, 3, 1) on four columns, column
        // 1 is left, 2 and 3 are centred and 4 is right.
        data.setAlignment(alignment != options.dataAlignment.end() ? alignment->second : j == 1 ? kLeft : kRight);
        if (options.boldData.count(j) > 0) data.setFontBold(true);
        table_look::frameDataTemplate(data);
    }
    // Without columns there is no "Title1" to mark. The repeated range runs from the first heading
    // cell to the last; with one column the same template carries both marks.
    if (options.repeatHeading && columns >= 1) {
        templateOf(doc, kTitle, 1).setPageHeaderRepeatStart(true);
        templateOf(doc, kTitle, columns).setPageHeaderRepeatEnd(true);
    }
}
