/*
 * Builds a sample timesheet report through the document's own calls, with text made up from the
 * employee and day numbers. Page settings come first, then the Head and Day column templates, then
 * a title, a heading row and 31 day rows per employee. Flags set on the templates and blocks steer
 * the page breaks and the repeated heading. With zero employees only the settings and templates
 * are made.
 */
#include "tests/support/mirror_document.h"

#include "document/qcDocument.h"
#include "document/qcFormatBlock.h"
#include "document/qcTextBlock.h"
#include "document/units.h"

namespace {

constexpr int kDays = 31;

void makeColumns(qcDocument& doc, const QString& key, int32_t style) {
    doc.CreateColumns(6, key, true, QStringLiteral("Verdana"), 8, 0, 0, 0, style, 0, {3, 2, 2, 2, 2, 5});
}

// Six values, in the order of the template's columns. Days 7, 14, 21 and 28 carry a remark and the
// others an empty text; the weekday is the same on every row.
QVariantList dayRow(int day) {
    const QString remark = day % 7 == 0 ? QStringLiteral("Folga compensada no sábado seguinte") : QString();
    return {QStringLiteral("%1/01 seg").arg(day, 2, 10, QChar('0')),
            QStringLiteral("08:00"),
            QStringLiteral("12:00"),
            QStringLiteral("13:00"),
            QStringLiteral("17:48"),
            remark};
}

} // namespace

void buildMirrorDocument(qcDocument& doc, int employees) {
    // Set first, so that the margin of 15 below is in millimetres.
    doc.setScaleMode(scale_mode::kMillimetres);
    doc.setMarginTop(15);
    doc.SetHeaderContent(page_type::kEveryPage, QStringLiteral("Espelho de ponto - janeiro de 2026"),
                         QStringLiteral("Arial"), 14, true);
    doc.SetHeader(page_type::kEveryPage, true);
    doc.SetFooterContent(page_type::kEveryPage, QStringLiteral("Página #pagenumber# de #pagetotal#"),
                         QStringLiteral("Verdana"), 7, false, false, false, 0, 2);
    doc.SetFooter(page_type::kEveryPage, true);
    makeColumns(doc, QStringLiteral("Head"), 1);
    makeColumns(doc, QStringLiteral("Day"), 2);
    for (int column = 1; column <= 6; ++column) // a heading never stands alone at the foot of a page
        asFormatBlock(doc.Templates().Item(QStringLiteral("Head%1").arg(column)))->setKeepWithNext(true);
    // These two marks enclose the heading to repeat, from its first cell to its sixth.
    asFormatBlock(doc.Templates().Item(QStringLiteral("Head1")))->setPageHeaderRepeatStart(true);
    asFormatBlock(doc.Templates().Item(QStringLiteral("Head6")))->setPageHeaderRepeatEnd(true);

    for (int employee = 1; employee <= employees; ++employee) {
        doc.AddFormatBlock(QStringLiteral("Funcionário %1 - Cargo: Auxiliar").arg(employee), QStringLiteral("Arial"),
                           12, true);
        // Reaches the title just added, so it must come before another block goes in.
        doc.DocumentItems().RecentFormatBlock()->setKeepWithNext(true);
        doc.InsertRow(QStringLiteral("Head"), {}, false,
                      {QStringLiteral("Dia"), QStringLiteral("Entrada"), QStringLiteral("Saída"),
                       QStringLiteral("Entrada"), QStringLiteral("Saída"), QStringLiteral("Observação")});
        for (int day = 1; day <= kDays; ++day)
            doc.InsertRow(QStringLiteral("Day"), {}, day == kDays, dayRow(day));
        // The next employee begins a page, without this one's heading repeated on it.
        const std::shared_ptr<qcTextBlock> last = doc.DocumentItems().RecentTextBlock();
        last->setNewPage(2);
        last->setUseTemplateHeaderRepeat(false);
        last->setPageHeaderStop(true);
    }
}
