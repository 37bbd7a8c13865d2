/*
 * Fills a qcDocument with a long table of predictable text. The unit, header, footer and column
 * templates are set up first, and the rows are then inserted from those templates with page breaks
 * between the pages.
 */
#include "tests/support/register_document.h"

#include "document/qcDocument.h"
#include "document/qcFormatBlock.h"
#include "document/qcTextBlock.h"
#include "document/units.h"

#include <QVariantList>

// With no pages or no rows per page the loop over the rows never runs, so the remainder by
// rowsPerPage is never taken of zero.
void buildRegisterDocument(qcDocument& doc, int pages, int rowsPerPage) {
    doc.setScaleMode(scale_mode::kMillimetres);
    doc.SetHeaderContent(page_type::kEveryPage, QString::fromUtf8("Relatório de registros<TAB=130>Emissão"));
    doc.SetHeader(page_type::kEveryPage, true);
    doc.SetFooterContent(page_type::kEveryPage,
                         QString::fromUtf8("Página #PageNumber# de #pagetotal#<FORCE><ALIGN=RIGHT>#shortdate#"),
                         QStringLiteral("Arial"), 8);
    doc.SetFooter(page_type::kEveryPage, true);
    doc.CreateColumns(kRegisterColumns, QStringLiteral("T"), true, QStringLiteral("Arial"), 8, 0, 0, 0, 0, 0,
                      {1, 1, 1, 1, 1});
    // The column templates are found by name, T1 to T5, counted from 1.
    for (int column = 1; column <= kRegisterColumns; ++column)
        asFormatBlock(doc.Templates().Item(QStringLiteral("T%1").arg(column)))
            ->BorderSet(border_side::kAll, 1, 0, -1, 1);
    for (int row = 1; row <= pages * rowsPerPage; ++row) {
        QVariantList cells;
        for (int column = 1; column <= kRegisterColumns; ++column)
            cells << QString::fromUtf8("Registro %1-%2.").arg(row, 6, 10, QChar(u'0')).arg(column);
        doc.InsertRow(QStringLiteral("T"), {}, false, cells);
        // The last row gets no break, which would leave an empty page: with 2 pages of 45 rows,
        // row 45 gets one and row 90 does not.
        if (row % rowsPerPage == 0 && row < pages * rowsPerPage) doc.DocumentItems().RecentTextBlock()->setNewPage(2);
    }
}
