// "Espelho do ponto..." from the main window's menu to paper: the mirror printed to "PDF" through the
// print-options dialog with the real fonts and read back by Poppler, and saved as HTML from the same dialog.
#include "controls/button.h"
#include "core/config_file.h"
#include "document/font_metrics_600.h"
#include "document/page_values.h"
#include "export/report_output.h"
#include "main/FrmMain.h"
#include "printing/frmPrint.h"
#include "printing/frmPrinting.h"
#include "printing/qcPrinter.h"
#include "printing/sheet_printer.h"
#include "reports/rlt_espelho.h"
#include "tests/printing/pdf_reader.h"
#include "tests/reports/mirror_fixture.h"
#include "tests/support/fake_printers.h"
#include "tests/support/render_artifacts.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>

namespace {

class MirrorPrinting : public MirrorTest {
protected:
    void SetUp() override {
        MirrorTest::SetUp();
        sheet.selectPrinter(pdfPrinterName());
        setPrinter(&sheet);
        setOpener(opener_names::rlt_espelho, [](QWidget& caller) { rlt_espelho::showModal(caller); });
        report_output::setPreviewCall([this](qcPrinter& shown) { previewedPages = shown.Document().Pages(); });
    }
    void TearDown() override {
        report_output::setPreviewCall(nullptr);
        setPrinter(nullptr);
        MirrorTest::TearDown();
    }

    FakePrinters printers;
    SheetPrinter sheet{std::make_shared<FontMetrics600>()};
    int32_t previewedPages = 0;
};

TEST_F(MirrorPrinting, TheMenuEntryPreviewsPrintsToPdfAndSavesAsHtml) {
    const int32_t ana = employee(QString::fromUtf8("Ana Conceição"), "Vendas");
    employee("Bruno", "Vendas");
    writeMesCorrente(QDate(2009, 3, 1));
    emptyMonth(ana, "03/2009");
    setDay(ana, "03/2009", 2, 480, 420, -60, QString::fromUtf8("Saída <cedo>"), "08:0012:0013:0016:00");
    const QString pdfFile = pathInProgramFolder("espelho.pdf");
    const QString htmlFile = pathInProgramFolder("espelho.htm");

    int printDialogs = 0;
    host.onModal(QStringLiteral("frmPrint"), [&](QDialog& shown) {
        auto& dialog = static_cast<frmPrint&>(shown);
        if (++printDialogs == 1) {
            dialog.cmdSave_Click(); // the HTML page, and the dialog comes back
        } else {
            dialog.cboPrinter->setCurrentIndex(dialog.cboPrinter->findText(QStringLiteral("PDF on FILE")));
            dialog.cmdPrint->click();
        }
        return dialog.result();
    });
    host.onModal(QStringLiteral("frmPrinting"), [](QDialog& shown) {
        auto& dialog = static_cast<frmPrinting&>(shown);
        dialog.Form_Activate();
        while (dialog.tmrPrint.isActive())
            dialog.tmrPrint_Timer();
        return dialog.result();
    });
    host.onModal(QStringLiteral("rlt_espelho"), [](QDialog& shown) {
        auto& window = static_cast<rlt_espelho&>(shown);
        window.Combo1->setCurrentIndex(0); // "Todos"
        window.Command1_Click();
        window.Command3_Click();
        window.Command2_Click();
        return window.result();
    });
    host.expectSaveFile(htmlFile);
    host.expectSaveFile(pdfFile);

    FrmMain main;
    ASSERT_TRUE(main.mnuEspelho->isEnabled());
    main.mnuEspelho->trigger();
    EXPECT_EQ(host.modalsShown(), QStringList({"rlt_espelho", "frmPrint", "frmPrint", "frmPrinting"}));
    ASSERT_EQ(previewedPages, 2);

    const QByteArray html = readFile(htmlFile);
    EXPECT_TRUE(html.contains(QString::fromUtf8("Ana Conceição").toUtf8()));
    EXPECT_TRUE(html.contains(QString::fromUtf8("Saída &lt;cedo&gt;").toUtf8())) << "data is escaped";
    EXPECT_TRUE(html.contains("2 -seg"));

    const QByteArray pdf = readFile(pdfFile);
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    SavePdfArtifact(pdf, QStringLiteral("timesheet_mirror"));
    const QString artifacts = qEnvironmentVariable("HORALIS_ARTIFACTS");
    if (!artifacts.isEmpty()) QFile::copy(htmlFile, QDir(artifacts).filePath(QStringLiteral("timesheet_mirror.htm")));
    if (!pdfReaderAvailable()) GTEST_SKIP() << "Poppler is not installed";
    const std::optional<std::vector<PdfPage>> pages = readPdf(pdf);
    ASSERT_TRUE(pages);
    ASSERT_EQ(static_cast<int32_t>(pages->size()), previewedPages);
    for (size_t n = 0; n < pages->size(); ++n)
        SaveRenderArtifact((*pages)[n].render, QStringLiteral("timesheet_mirror_page%1").arg(n + 1));
    const PdfPage& first = pages->front();
    EXPECT_TRUE(first.text.contains("Espelho de Ponto"));
    EXPECT_TRUE(first.text.contains(QString::fromUtf8("Ana Conceição")));
    EXPECT_TRUE(first.text.contains(QString::fromUtf8("Página 1 de 2")));
    EXPECT_TRUE(first.text.contains("16:00"));
    EXPECT_TRUE(pages->back().text.contains("Bruno"));
    EXPECT_FALSE(first.text.contains("Bruno"));
    EXPECT_LT(first.size.width(), first.size.height()) << "portrait";
}

} // namespace
