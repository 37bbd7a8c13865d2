// The balance reports printed as the user prints them: "&Imprimir", the print-options dialog, the printer
// "PDF" and its file, read back with an independent reader (Poppler); and previewed documents saved as HTML
// pages. With HORALIS_ARTIFACTS the PDFs, their pages and the HTML pages are left there to be looked at.
#include "controls/button.h"
#include "controls/date_picker.h"
#include "document/font_metrics_600.h"
#include "document/page_values.h"
#include "document/qcDocument.h"
#include "export/report_output.h"
#include "printing/frmPrint.h"
#include "printing/frmPrinting.h"
#include "printing/qcPrinter.h"
#include "printing/sheet_printer.h"
#include "reports/rlt_ExtratoAno.h"
#include "reports/rlt_SaldoDepto.h"
#include "reports/rlt_SaldoFunc.h"
#include "tests/printing/pdf_reader.h"
#include "tests/support/database_fixture.h"
#include "tests/support/fake_printers.h"
#include "tests/support/render_artifacts.h"

#include "core/app_state.h"
#include "main/FrmMain.h"

#include <QComboBox>
#include <QDir>

namespace {

class PrintedReportsTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        resetPageValues();
        printers.catalog = FakePrinterCatalog({pdfPrinterName()}, pdfPrinterName());
        sheet.selectPrinter(pdfPrinterName());
        setPrinter(&sheet);
        dao::Database database = openDatabase();
        const int32_t company = makeCompany(database, QStringLiteral("Açúcar <B>& Cia"));
        for (int n = 1; n <= 70; ++n) {
            const int32_t code =
                makeEmployee(database, {.Nome = QStringLiteral("Funcionário %1").arg(n, 2, 10, QChar('0')),
                                        .Empresa = company,
                                        .DEPTO = QStringLiteral("Depto %1").arg(n % 3)});
            monthRow(database, {.Matricula = code, .mesano = QStringLiteral("01/2026"), .SaldoFinal = n * 7 - 200});
        }
        mainWindow = std::make_unique<FrmMain>();
        mainWindow->cbEMPRESA->setCurrentIndex(mainWindow->cbEMPRESA->findData(company));
        appState().EmpresaAtiva = static_cast<int16_t>(company);
        // The options dialog prints every page on "PDF"; the progress dialog runs tick after tick.
        host.onModal(QStringLiteral("frmPrint"), [](QDialog& shown) {
            auto& dialog = static_cast<frmPrint&>(shown);
            dialog.cboPrinter->setCurrentIndex(dialog.cboPrinter->findText(QStringLiteral("PDF on FILE")));
            dialog.cmdPrint->click();
            return dialog.result();
        });
        host.onModal(QStringLiteral("frmPrinting"), [](QDialog& shown) {
            auto& dialog = static_cast<frmPrinting&>(shown);
            dialog.Form_Activate();
            while (dialog.tmrPrint.isActive())
                dialog.tmrPrint_Timer();
            return dialog.result();
        });
    }
    void TearDown() override {
        report_output::setPreviewCall(nullptr);
        mainWindow.reset();
        setPrinter(nullptr);
        resetPageValues();
        DatabaseTest::TearDown();
    }

    // Prints the report of `window` to a PDF file, then previews it into an HTML page; the pages of both.
    struct Printed {
        std::optional<int> pdfPages;
        int16_t documentPages = 0;
        QString firstPageText;
        QByteArray html;
    };
    Printed printAndSave(BalanceWindow& window, const QString& name) {
        Printed printed;
        const QString pdf = pathInProgramFolder(name);
        host.expectSaveFile(pdf);
        window.Command3_Click();
        const QByteArray bytes = readFile(pdf + QStringLiteral(".pdf"));
        EXPECT_TRUE(bytes.startsWith("%PDF")) << name.toStdString();
        SavePdfArtifact(bytes, name);
        printed.pdfPages = pdfPageCount(bytes);
        if (const auto pages = readPdf(bytes); pages && !pages->empty()) {
            printed.firstPageText = pages->front().text;
            for (size_t n = 0; n < pages->size(); ++n)
                SaveRenderArtifact((*pages)[n].render, name + QStringLiteral("_page%1").arg(n + 1));
        }
        report_output::setPreviewCall([&](qcPrinter& shown) {
            printed.documentPages = shown.Document().Pages();
            shown.HTMExport(programFolder(), name + QStringLiteral(".htm"));
        });
        window.Command1_Click();
        printed.html = readFile(pathInProgramFolder(name + QStringLiteral(".htm")));
        const QString artifacts = qEnvironmentVariable("HORALIS_ARTIFACTS");
        if (!artifacts.isEmpty())
            QFile::copy(pathInProgramFolder(name + QStringLiteral(".htm")),
                        QDir(artifacts).filePath(name + QStringLiteral(".htm")));
        return printed;
    }

    FakePrinters printers;
    SheetPrinter sheet{std::make_shared<FontMetrics600>()};
    std::unique_ptr<FrmMain> mainWindow;
};

TEST_F(PrintedReportsTest, TheThreeBalanceReportsPrintToPdfAndSaveAsHtml) {
    rlt_SaldoFunc byEmployee(mainWindow.get());
    rlt_SaldoDepto byDepartment(mainWindow.get());
    rlt_ExtratoAno byYear(mainWindow.get());
    const std::pair<BalanceWindow*, QString> reports[] = {{&byEmployee, QStringLiteral("saldo_por_funcionario")},
                                                          {&byDepartment, QStringLiteral("saldo_por_departamento")},
                                                          {&byYear, QStringLiteral("extrato_anual")}};
    for (const auto& [window, name] : reports) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(window->Form_Load());
        window->DTPicker1->setValue(QDate(2026, 1, 10));
        const Printed printed = printAndSave(*window, name);
        EXPECT_GE(printed.documentPages, 1);
        EXPECT_TRUE(printed.html.contains("Total geral")) << "the HTML page holds the total";
        if (window != &byYear) { // the annual table has the company in its page header, which the page leaves out
            EXPECT_TRUE(printed.html.contains("&lt;B&gt;")) << "the company's name is data, escaped in the page";
        }
        if (!pdfReaderAvailable()) continue;
        EXPECT_EQ(printed.pdfPages, std::optional<int>(printed.documentPages));
        EXPECT_TRUE(printed.firstPageText.contains(QStringLiteral("Açúcar <B>& Cia")));
    }
    if (!pdfReaderAvailable()) GTEST_SKIP() << "Poppler's Qt 6 binding is not installed: the PDFs were not read back";
}

} // namespace
