// The balance reports printed as the user prints them: "&Imprimir", the print-options dialog, the printer
// "PDF" and its file, read back with an independent reader (Poppler); and previewed documents saved as HTML
// pages. With HORALIS_ARTIFACTS the PDFs, their pages and the HTML pages are left there to be looked at.
#include "controls/button.h"
#include "controls/date_picker.h"
#include "controls/text_box.h"
#include "document/font_metrics_600.h"
#include "document/page_values.h"
#include "document/qcDocument.h"
#include "export/report_output.h"
#include "printing/dialogs/frmPreview.h"
#include "printing/dialogs/frmPrint.h"
#include "printing/dialogs/frmPrinting.h"
#include "printing/dialogs/qcPrinter.h"
#include "printing/dialogs/scaled_page_view.h"
#include "printing/engine/sheet_printer.h"
#include "reports/rlt_ExtratoAno.h"
#include "reports/rlt_SaldoDepto.h"
#include "reports/rlt_SaldoFunc.h"
#include "tests/printing/pdf_reader.h"
#include "tests/printing/preview_cells.h"
#include "tests/printing/print_dialogs_script.h"
#include "tests/printing/printed_cells.h"
#include "tests/support/database_fixture.h"
#include "tests/support/fake_printers.h"
#include "tests/support/render_artifacts.h"

#include "core/app_state.h"
#include "main/FrmMain.h"

#include <QComboBox>
#include <QDir>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <functional>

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
        company = makeCompany(database, QStringLiteral("Açúcar <B>& Cia"));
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
        print_dialogs_script::printOn(host);
        print_dialogs_script::progressRunsToItsEnd(host);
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
    // `box`, when given, is the box each of the two runs shows before it prints or previews.
    Printed printAndSave(BalanceWindow& window, const QString& name, const QString& box = QString()) {
        Printed printed;
        const QString pdf = pathInProgramFolder(name);
        if (!box.isEmpty()) host.expectMessage(box);
        host.expectSaveFile(pdf);
        window.Command3_Click();
        const QByteArray bytes = readFile(pdf + QStringLiteral(".pdf"));
        EXPECT_TRUE(bytes.startsWith("%PDF")) << name;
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
        if (!box.isEmpty()) host.expectMessage(box);
        window.Command1_Click();
        printed.html = readFile(pathInProgramFolder(name + QStringLiteral(".htm")));
        const QString artifacts = qEnvironmentVariable("HORALIS_ARTIFACTS");
        if (!artifacts.isEmpty())
            QFile::copy(pathInProgramFolder(name + QStringLiteral(".htm")),
                        QDir(artifacts).filePath(name + QStringLiteral(".htm")));
        return printed;
    }

    // Prints the report of `window` to "PDF" and reads the pages back, each with the rules drawn on it.
    std::vector<std::pair<PdfPage, RuledSheetPrinter::PageRules>> printRuled(BalanceWindow& window,
                                                                             const QString& name) {
        const QString pdf = pathInProgramFolder(name);
        host.expectSaveFile(pdf);
        window.Command3_Click();
        const QByteArray bytes = readFile(pdf + QStringLiteral(".pdf"));
        SavePdfArtifact(bytes, name);
        const std::vector<PdfPage> pages = readPdf(bytes).value_or(std::vector<PdfPage>());
        std::vector<std::pair<PdfPage, RuledSheetPrinter::PageRules>> ruled;
        EXPECT_FALSE(sheet.jobs.empty()) << name;
        if (sheet.jobs.empty()) return ruled;
        EXPECT_EQ(sheet.jobs.back().size(), pages.size()) << name;
        for (size_t n = 0; n < pages.size() && n < sheet.jobs.back().size(); ++n) {
            SaveRenderArtifact(pages[n].render, name + QStringLiteral("_page%1").arg(n + 1));
            ruled.emplace_back(pages[n], sheet.jobs.back()[n]);
        }
        return ruled;
    }

    // Department names of every length around the width of their column, one letter more each, an employee in
    // each: one of them ends with the first letter that does not fit its line.
    void addDepartmentsAroundTheirColumnWidth() {
        const QString longest = QString::fromUtf8("Expedição e Produção de Peças Usinadas, Montagem e Controle Final");
        dao::Database database = openDatabase();
        for (qsizetype length = 36; length <= longest.size(); ++length) {
            const int32_t code = makeEmployee(database, {.Nome = QStringLiteral("Setor %1").arg(length),
                                                         .Empresa = company,
                                                         .DEPTO = longest.left(length).trimmed()});
            monthRow(database, {.Matricula = code, .mesano = QStringLiteral("01/2026"), .SaldoFinal = -1234});
        }
    }

    // Previews the report of `window` in the preview window and, at half, full and double size, goes to each page
    // and hands `look` the page as the window shows it, with the same page drawn again on its own.
    using PageLook = std::function<void(int zoom, int16_t page, const QImage& shown, const RecordedPreviewPage& drawn)>;
    void lookAtEveryPage(BalanceWindow& window, const PageLook& look) {
        report_output::setPreviewCall([&](qcPrinter& shown) {
            host.onModal(QStringLiteral("frmPreview"), [&](QDialog& dialog) {
                auto& preview = static_cast<frmPreview&>(dialog);
                preview.show();
                preview.Form_Activate();
                for (const int zoom : {50, 100, 200}) {
                    preview.cboZoom->setEditText(QString::number(zoom));
                    QTest::keyClick(preview.cboZoom, Qt::Key_Return);
                    EXPECT_EQ(preview.zoom(), zoom);
                    for (int16_t page = 1; page <= preview.pageCount(); ++page) {
                        preview.txtPage->setText(QString::number(page));
                        preview.cmdGo_Click();
                        RecordedPreviewPage drawn;
                        shown.PreviewPage(drawn, page);
                        look(zoom, page, preview.picDoc->image(), drawn);
                    }
                }
                preview.cmdClose_Click();
                return 0;
            });
            shown.Preview(1, false, -1, true);
        });
        window.Command1_Click();
    }

    int32_t company = 0;
    FakePrinters printers;
    RuledSheetPrinter sheet{std::make_shared<FontMetrics600>()};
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
        SCOPED_TRACE(name);
        ASSERT_TRUE(window->Form_Load());
        window->DTPicker1->setValue(QDate(2026, 1, 10));
        const Printed printed = printAndSave(*window, name);
        EXPECT_GE(printed.documentPages, 1);
        EXPECT_TRUE(printed.html.contains("Total geral")) << "the HTML page holds the total";
        if (window != &byYear) { // the annual table has the company in its page header, which the page leaves out
            EXPECT_TRUE(printed.html.contains("&lt;B&gt;")) << "the company's name is data, escaped in the page";
            // As on paper: the information line's label bold, its value plain.
            EXPECT_TRUE(printed.html.contains(QStringLiteral("<B>Período : </B>01/2026").toUtf8()));
        }
        EXPECT_EQ(printed.html.count("<B>"), printed.html.count("</B>")) << "every bold closed, and none closed twice";
        if (!pdfReaderAvailable()) continue;
        EXPECT_EQ(printed.pdfPages, std::optional<int>(printed.documentPages));
        EXPECT_TRUE(printed.firstPageText.contains(QStringLiteral("Açúcar <B>& Cia")));
    }
    if (!pdfReaderAvailable()) GTEST_SKIP() << "Poppler's Qt 6 binding is not installed: the PDFs were not read back";
}

// A value another program wrote where the program cannot read it is that one employee's: each report prints the
// others with their figures, the unreadable one and the totals that would include it as "ilegível", writes its PDF,
// and says so in one box naming the employee and the month (a box each time it is built: printed, then previewed).
TEST_F(PrintedReportsTest, OneValueThatCannotBeReadIsMarkedInTheReportsAndNamedInOneBox) {
    {
        dao::Database database = openDatabase();
        // Funcionário 05: a month balance past 32 bits, and a day's balance that is no number.
        database.Execute("UPDATE HORAS SET SaldoFinal = 3000000000, Saldo_3 = 'abc' WHERE Matricula = 5");
    }
    rlt_SaldoFunc byEmployee(mainWindow.get());
    rlt_SaldoDepto byDepartment(mainWindow.get());
    rlt_ExtratoAno byYear(mainWindow.get());
    const QString balance = QStringLiteral("o saldo de Funcionário 05 em 01/2026 (3000000000)");
    const struct {
        BalanceWindow* window;
        QString name;
        QString named;
        QStringList lines; // as the PDF reads them, spaces run together: a good one and the marked one
    } reports[] = {
        {&byEmployee,
         QStringLiteral("ilegivel_por_funcionario"),
         balance,
         {QStringLiteral("Funcionário 06 Depto 0 -02:38"), QStringLiteral("Funcionário 05 Depto 2 ilegível")}},
        {&byDepartment,
         QStringLiteral("ilegivel_por_departamento"),
         balance,
         {QStringLiteral("Depto 0 23 19:56 00:52"), QStringLiteral("Depto 2 23 ilegível ilegível")}},
        {&byYear,
         QStringLiteral("ilegivel_extrato_anual"),
         QStringLiteral("o saldo de Funcionário 05 em 01/2026 (o saldo do dia 3 ('abc'), o saldo gravado do mês "
                        "(3000000000))"),
         // January recomputed from its days, which add up to -00:30 for everyone.
         {QStringLiteral("Funcionário 05 ilegível") + QStringLiteral(" 00:00").repeated(11) +
              QStringLiteral(" ilegível"),
          QStringLiteral("Funcionário 06 -00:30") + QStringLiteral(" 00:00").repeated(11) + QStringLiteral(" -00:30")}},
    };
    for (const auto& report : reports) {
        SCOPED_TRACE(report.name);
        ASSERT_TRUE(report.window->Form_Load());
        report.window->DTPicker1->setValue(QDate(2026, 1, 10));
        const QString box =
            QStringLiteral("O Horalis não pode ler este valor gravado no banco de dados: %1.").arg(report.named);
        const size_t shownBefore = host.transcript().size();
        const Printed printed = printAndSave(*report.window, report.name, box);
        EXPECT_EQ(host.transcript().size(), shownBefore + 2);
        EXPECT_EQ(host.transcript().back().style, vb::vbOKOnly | vb::vbExclamation);
        EXPECT_TRUE(printed.html.contains(QStringLiteral("ilegível").toUtf8()));
        if (!pdfReaderAvailable()) continue;
        EXPECT_EQ(printed.pdfPages, std::optional<int>(printed.documentPages));
        const QString text = printed.firstPageText.simplified();
        for (const QString& line : report.lines)
            EXPECT_TRUE(text.contains(line)) << line << "\n" << text;
    }
    if (!pdfReaderAvailable()) GTEST_SKIP() << "Poppler's Qt 6 binding is not installed: the PDFs were not read back";
}

// With department names around the width of their column, every heading reads back whole and apart from its
// neighbours, and every word of the three tables, those names and the bold totals included, stays inside its
// cell's frame and inner margin.
TEST_F(PrintedReportsTest, EveryHeadingReadsBackWholeAndEveryWordStaysInItsCell) {
    if (!pdfReaderAvailable()) GTEST_SKIP() << "Poppler's Qt 6 binding is not installed";
    addDepartmentsAroundTheirColumnWidth();
    rlt_SaldoFunc byEmployee(mainWindow.get());
    rlt_SaldoDepto byDepartment(mainWindow.get());
    rlt_ExtratoAno byYear(mainWindow.get());
    const QStringList yearHeadings =
        QString::fromUtf8("Funcionário Jan Fev Mar Abr Mai Jun Jul Ago Set Out Nov Dez Total").split(u' ');
    const struct {
        BalanceWindow* window;
        QString name;
        QStringList headings;
    } reports[] = {
        {&byEmployee,
         QStringLiteral("saldo_por_funcionario_celulas"),
         {QString::fromUtf8("Funcionário"), "Departamento", "Saldo"}},
        {&byDepartment,
         QStringLiteral("saldo_por_departamento_celulas"),
         {"Departamento", "Qtd. Funcs", "Total Horas", QString::fromUtf8("Média p/ func.")}},
        {&byYear, QStringLiteral("extrato_anual_celulas"), yearHeadings},
    };
    for (const auto& report : reports) {
        SCOPED_TRACE(report.name);
        ASSERT_TRUE(report.window->Form_Load());
        report.window->DTPicker1->setValue(QDate(2026, 1, 10));
        const auto pages = printRuled(*report.window, report.name);
        ASSERT_FALSE(pages.empty());
        EXPECT_EQ(headingsNotReadBack(pages.front().first, pages.front().second, report.headings).join(" | "), "");
        for (size_t n = 0; n < pages.size(); ++n)
            EXPECT_EQ(wordsOutsideTheirCells(pages[n].first, pages[n].second).join(" | "), "") << "page " << n + 1;
    }
}

// The preview draws the page laid out for the printer: at half, full and double size no text of the three tables
// (the long department names, the right-aligned figures, the bold totals and "Total geral") reaches over the
// rules of its cell.
TEST_F(PrintedReportsTest, ThePreviewKeepsEveryTextInsideItsCellAtEveryZoom) {
    addDepartmentsAroundTheirColumnWidth();
    rlt_SaldoFunc byEmployee(mainWindow.get());
    rlt_SaldoDepto byDepartment(mainWindow.get());
    rlt_ExtratoAno byYear(mainWindow.get());
    const struct {
        BalanceWindow* window;
        QString name;
        QString shown; // a text the table shows, so the pages looked at are the report's
    } reports[] = {
        {&byEmployee, QStringLiteral("previa_saldo_por_funcionario"), QStringLiteral("Depto 0")},
        {&byDepartment, QStringLiteral("previa_saldo_por_departamento"), QStringLiteral("Total geral")},
        {&byYear, QStringLiteral("previa_extrato_anual"), QStringLiteral("Total")},
    };
    for (const auto& report : reports) {
        SCOPED_TRACE(report.name);
        ASSERT_TRUE(report.window->Form_Load());
        report.window->DTPicker1->setValue(QDate(2026, 1, 10));
        QStringList texts;
        lookAtEveryPage(
            *report.window, [&](int zoom, int16_t page, const QImage& shown, const RecordedPreviewPage& drawn) {
                EXPECT_EQ(textsOutsideTheirCells(drawn, shown).join(" | "), "") << zoom << "%, page " << page;
                SaveRenderArtifact(shown, report.name + QStringLiteral("_%1_pagina%2").arg(zoom).arg(page));
                for (const RecordedPreviewPage::Text& text : drawn.texts())
                    texts << text.text;
            });
        EXPECT_TRUE(texts.contains(report.shown)) << report.shown;
    }
}

// Whether `text` is the footer's, told by what it says: "Página 1 de 2" and the moment the page was set up
// ("15/01/2026 10:30:00"), whole or a word of it. Where it stands is what a test checks.
bool ofTheFooter(const QString& text) {
    static const QRegularExpression word(
        QString::fromUtf8("^(Página|de|[0-9]+|[0-9]{2}/[0-9]{2}/[0-9]{4}|[0-9]{2}:[0-9]{2}:[0-9]{2})$"));
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    return !words.isEmpty() &&
           std::all_of(words.begin(), words.end(), [](const QString& w) { return word.match(w).hasMatch(); });
}

// One employee whose department is 120,000 characters long and whose name is 3,000 words: the row is taller than a
// page. It is cut at the end of the page's body, the department's cell ending with the mark "[…]", and nothing is
// drawn over the footer or past the sheet, in the PDF and in the preview alike; the total follows on the next page.
// The name, cut to its 40 characters, ends with "…", on paper and in the HTML page, which holds the whole department.
TEST_F(PrintedReportsTest, ARowTallerThanAPageIsCutAtTheBodysEndWithAMarkAndNothingCrossesTheFooter) {
    const QString department = QString::fromUtf8("Expedição ").repeated(12000);
    {
        dao::Database database = openDatabase();
        database.Execute("DELETE FROM HORAS");
        database.Execute("DELETE FROM FUNCS");
        const int32_t code = makeEmployee(
            database,
            {.Nome = QStringLiteral("Ana ").repeated(3000).trimmed(), .Empresa = company, .DEPTO = department});
        monthRow(database, {.Matricula = code, .mesano = QStringLiteral("01/2026"), .SaldoFinal = 30});
    }
    rlt_SaldoFunc byEmployee(mainWindow.get());
    ASSERT_TRUE(byEmployee.Form_Load());
    byEmployee.DTPicker1->setValue(QDate(2026, 1, 10));

    const Printed printed = printAndSave(byEmployee, QStringLiteral("linha_mais_alta_que_a_pagina"));
    EXPECT_EQ(printed.documentPages, 2);
    EXPECT_TRUE(printed.html.contains(QString::fromUtf8("Ana Ana…").toUtf8()));
    EXPECT_TRUE(printed.html.contains(department.trimmed().toUtf8())) << "the page has no sheet to cut it";

    // Previewed, every text stays in its cell and every text of the body ends above the footer's line.
    FontMetrics600 metrics;
    lookAtEveryPage(byEmployee, [&](int zoom, int16_t page, const QImage& shown, const RecordedPreviewPage& drawn) {
        SaveRenderArtifact(shown, QStringLiteral("previa_linha_mais_alta_%1_pagina%2").arg(zoom).arg(page));
        EXPECT_EQ(textsOutsideTheirCells(drawn, shown).join(" | "), "") << zoom << "%, page " << page;
        float footerTop = drawn.heightTwip();
        for (const RecordedPreviewPage::Text& text : drawn.texts())
            if (text.text.startsWith(QStringLiteral("Página"))) footerTop = std::min(footerTop, text.y);
        ASSERT_LT(footerTop, drawn.heightTwip()) << "page " << page;
        // Every text but the footer's own, a body's text on the footer's line too, ends above the footer.
        for (const RecordedPreviewPage::Text& text : drawn.texts()) {
            if (ofTheFooter(text.text)) continue;
            EXPECT_LE(text.y + metrics.textHeight(text.font, text.text), footerTop + 1)
                << text.text.left(20) << " on page " << page;
        }
    });

    if (!pdfReaderAvailable()) GTEST_SKIP() << "Poppler's Qt 6 binding is not installed: the PDF was not read back";
    const auto pages = printRuled(byEmployee, QStringLiteral("linha_mais_alta_que_a_pagina_celulas"));
    ASSERT_EQ(pages.size(), 2u);
    for (size_t n = 0; n < pages.size(); ++n) {
        SCOPED_TRACE(n + 1);
        const PdfPage& page = pages[n].first;
        EXPECT_EQ(wordsOutsideTheirCells(page, pages[n].second).join(" | "), "");
        const auto footer = std::find_if(page.words.begin(), page.words.end(),
                                         [](const PdfWord& word) { return word.text == QStringLiteral("Página"); });
        ASSERT_NE(footer, page.words.end());
        for (const PdfWord& word : page.words) {
            EXPECT_LE(word.box.bottom(), page.size.height()) << word.text;
            if (!ofTheFooter(word.text)) {
                EXPECT_LE(word.box.bottom(), footer->box.top()) << word.text;
            }
        }
    }
    const QString first = pages[0].first.text.simplified();
    EXPECT_TRUE(first.contains(QString::fromUtf8("Ana Ana…"))) << "the name's cut is marked";
    EXPECT_TRUE(first.contains(QString::fromUtf8("Expedição […]"))) << "the department's cut is marked";
    EXPECT_TRUE(first.contains(QStringLiteral("00:30")));
    EXPECT_TRUE(pages[1].first.text.contains(QStringLiteral("Total geral: 00:30")));
}

} // namespace
