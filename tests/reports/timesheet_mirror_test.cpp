// The timesheet mirror as a document: its sections, separators and page numbers, the month rows it leaves, and
// its way out through the preview and the print-options dialog.
#include "controls/button.h"
#include "controls/date_picker.h"
#include "core/config_file.h"
#include "document/qcFormatBlock.h"
#include "document/qcolDocItems.h"
#include "export/report_output.h"
#include "forms/day_rows.h"
#include "grid/CellGrid.h"
#include "main/FrmMain.h"
#include "platform/ui_host.h"
#include "printing/dialogs/frmPrint.h"
#include "printing/dialogs/frmPrinting.h"
#include "printing/dialogs/qcPrinter.h"
#include "reports/report_blocks.h"
#include "reports/rlt_espelho.h"
#include "tests/reports/mirror_fixture.h"
#include "tests/support/document_outline.h"

#include <utility>
#include <vector>

#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <memory>

namespace {

class MirrorDocument : public MirrorTest {
protected:
    void SetUp() override {
        MirrorTest::SetUp();
        report_output::setPreviewCall([this](qcPrinter& shown) {
            ++previews;
            previewedPages = shown.Document().Pages();
            outline = documentOutline(shown.Document());
            pageTexts.clear();
            for (int32_t page = 1; page <= previewedPages; ++page)
                pageTexts.push_back(textsOnPage(shown, page));
        });
    }
    void TearDown() override {
        report_output::setPreviewCall(nullptr);
        window.reset();
        mainWindow.reset();
        MirrorTest::TearDown();
    }

    // The window loaded on `month` with the employee item chosen, over the main window, whose company list names
    // the company the mirror is headed with (none without it).
    rlt_espelho& openWindow(const QDate& month, int employeeItem = 0, bool withMainWindow = true) {
        if (withMainWindow) {
            mainWindow = std::make_unique<FrmMain>();
            EXPECT_EQ(selectedCompanyCode(), company);
        }
        writeMesCorrente(month);
        window = std::make_unique<rlt_espelho>();
        window->Form_Load();
        window->Combo1->setCurrentIndex(employeeItem);
        return *window;
    }

    // The mirror the window builds for the company, in a printer object of the test's.
    qcDocument& build(std::optional<int32_t> companyCode) {
        printer = std::make_unique<qcPrinter>();
        built = window->buildSections(*printer, companyCode);
        return printer->Document();
    }

    // The texts drawn on `page`, joined line by line.
    QString textsOnPage(qcPrinter& shown, int32_t page) {
        paper.clearCalls();
        bool drawn = false;
        shown.PrintText(paper, page, page, drawn);
        QString texts;
        for (const DrawCall& call : paper.calls())
            if (call.kind == DrawCall::Kind::Text) texts += call.text + QLatin1Char('|');
        return texts;
    }

    QStringList outlineLinesStarting(qcDocument& doc, const QString& start) {
        return documentOutline(doc).filter(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(start)));
    }

    QStringList separatorKeys(qcDocument& doc) {
        QStringList keys;
        for (int32_t position = 1; position <= doc.DocumentItems().Count(); ++position) {
            const QString key = doc.DocumentItems().Item(position)->Key();
            if (key.startsWith(QStringLiteral("xdxd"))) keys << key;
        }
        return keys;
    }

    std::unique_ptr<FrmMain> mainWindow;
    std::unique_ptr<rlt_espelho> window;
    std::unique_ptr<qcPrinter> printer;
    bool built = false;
    int previews = 0;
    int32_t previewedPages = 0;
    QStringList outline;
    std::vector<QString> pageTexts;
};

// Ana's March 2009: punches and amounts on Monday the 2nd, a remark on the 3rd, a debit the month ends with.
class OneSection : public MirrorDocument {
protected:
    void SetUp() override {
        MirrorDocument::SetUp();
        ana = employee(QString::fromUtf8("Ana <Souza>"), "Vendas");
        emptyMonth(ana, "03/2009", 999);
        setDay(ana, "03/2009", 2, 480, 420, -60, QString(), "08:0012:0013:0016:00");
        setDay(ana, "03/2009", 3, 0, 0, 0, QString::fromUtf8("Férias"));
    }
    int32_t ana = 0;
};

// The flowing items of one section as the outline writes them, table rows but the first two left out.
QStringList sectionLines(qcDocument& doc) {
    QStringList lines;
    int dataCells = 0;
    for (const QString& line : documentOutline(doc)) {
        if (line.startsWith(QStringLiteral("page")) || line.startsWith(QStringLiteral("template"))) continue;
        if (line.startsWith(QStringLiteral("text [Data")) && ++dataCells > 22) continue;
        lines << line;
    }
    return lines;
}

TEST_F(OneSection, OneEmployeeGivesOneSectionWithoutSeparatorAsTheAcceptanceTextsSayIt) {
    openWindow(QDate(2009, 3, 20), 1);
    qcDocument& doc = build(company);
    ASSERT_TRUE(built);
    EXPECT_TRUE(separatorKeys(doc).isEmpty());
    const QString blank = QStringLiteral("\"     \": beside");
    const QStringList expected = {
        QString::fromUtf8("header 0 \"Espelho de Ponto\": Arial 16, centre, indents 0.0/0.0, width 189.9"),
        QString::fromUtf8("footer 0 \"Página #PageNumber# de #pagetotal#<FORCE><ALIGN=RIGHT>15/01/2026 09:00:00\": "
                          "Verdana 7, left, indents 0.0/0.0, width 189.9"),
        "format \"\": Arial 4, left, indents 0.0/0.0, width 189.9",
        "format \"Empresa Modelo<TAB=130><SIZE=8>CNPJ/CPF:<TAB=147>\": Arial 10 bold, left, indents 0.0/0.0, width "
        "189.9",
        "format \", \": Arial 8 bold, left, indents 0.0/0.0, width 189.9",
        "format \"-, CEP: <TAB=130>I. Est.:<TAB=147>\": Arial 8 bold, left, indents 0.0/0.0, width 189.9",
        "format \"\": Arial 4, left, indents 0.0/0.0, width 189.9",
        // The name line has no key: every section of a mirror has one.
        "format \"Nome<TAB=15>Ana \\<Souza> \": Arial 10 bold, left, indents 0.0/0.0, width 174.9",
        "format \"Depto<TAB=15>:</B>Vendas\": Arial 9 bold, left, indents 0.0/0.0, width 189.9",
        "format \"Cargo<TAB=15>:</B>Operador\": Arial 9 bold, left, indents 0.0/0.0, width 189.9",
        QString::fromUtf8("format \"Matricula<TAB=15>:</B>%1<TAB=50><B>Admissão :</B>02/01/2020\": Arial 9 bold, left, "
                          "indents 0.0/0.0, width 189.9")
            .arg(ana),
        QString::fromUtf8("format \"Período<TAB=15>:</B>01/03/09 <B>a</B> 31/03/09<TAB=50><B>Relat. emitido em "
                          ":</B>15/01/2026\": Arial 9 bold, left, indents 0.0/0.0, width 189.9, keep with next"),
        "format \" \": Arial 8, left, indents 0.0/0.0, width 189.9",
        "text [Titlex1.1] \"Dia\": beside",
        "text [Titlex1.2] \"Ent. 1\": beside",
        "text [Titlex1.3] \"Sai 1\": beside",
        "text [Titlex1.4] \"Ent. 2\": beside",
        "text [Titlex1.5] \"Sai 2\": beside",
        "text [Titlex1.6] \"Ent. 3\": beside",
        "text [Titlex1.7] \"Sai 3\": beside",
        "text [Titlex1.8] \"A trabalhar\": beside",
        "text [Titlex1.9] \"Trabalhado\": beside",
        "text [Titlex1.10] \"Saldo do dia\": beside",
        QString::fromUtf8("text [Titlex1.11] \"Observações\""),
        // The day as the table holds it: the column's date pattern leaves a text that is no date as it is.
        "text [Datax1.1] \"1 -dom\": beside",
        "text [Datax1.2] " + blank,
        "text [Datax1.3] " + blank,
        "text [Datax1.4] " + blank,
        "text [Datax1.5] " + blank,
        "text [Datax1.6] " + blank,
        "text [Datax1.7] " + blank,
        "text [Datax1.8] \"\": beside",
        "text [Datax1.9] \"\": beside",
        "text [Datax1.10] \"\": beside",
        "text [Datax1.11] \"\"",
        "text [Datax1.1] \"2 -seg\": beside",
        "text [Datax1.2] \"08:00\": beside",
        "text [Datax1.3] \"12:00\": beside",
        "text [Datax1.4] \"13:00\": beside",
        "text [Datax1.5] \"16:00\": beside",
        "text [Datax1.6] " + blank,
        "text [Datax1.7] " + blank,
        "text [Datax1.8] \"08:00\": beside",
        "text [Datax1.9] \"07:00\": beside",
        "text [Datax1.10] \"-01:00\": beside",
        "text [Datax1.11] \"\"",
        "format \" \": Arial 8, left, indents 0.0/0.0, width 189.9",
        "format \"Total a trabalhar:  <b>08:00\": Arial 10, right, indents 0.0/0.0, width 189.9",
        "format \"Total trabalhado: <b><u> 07:00\": Arial 10, right, indents 0.0/0.0, width 189.9",
        QString::fromUtf8("format \"Saldo final do mês:  <size=11><b>-01:00\": Arial 10, right, indents 0.0/0.0, "
                          "width 189.9"),
        "format \" \": Arial 8, left, indents 0.0/0.0, width 189.9",
        // The name alone under the line, without the job title.
        "format \"_____________________________________\\r\\nAna \\<Souza>\": Arial 10 bold, left, indents 0.0/0.0, "
        "width 189.9",
    };
    EXPECT_EQ(sectionLines(doc), expected);
    // Every day of March is a row, the remark of the 3rd among them.
    EXPECT_EQ(outlineLinesStarting(doc, "text [Datax1.1]").size(), 31);
    EXPECT_EQ(outlineLinesStarting(doc, "text [Datax1.11]").filter(QString::fromUtf8("Férias")).size(), 1);
    // The month's stale totals were written back.
    EXPECT_EQ(stored(ana, "03/2009", "SaldoFinal").toInt(), -60);
}

TEST_F(OneSection, TodosWithOneEmployeeListedGivesOneSectionToo) {
    openWindow(QDate(2009, 3, 20), 0);
    qcDocument& doc = build(company);
    ASSERT_TRUE(built);
    EXPECT_TRUE(separatorKeys(doc).isEmpty());
    EXPECT_EQ(outlineLinesStarting(doc, "header 0").size(), 1);
    EXPECT_EQ(outlineLinesStarting(doc, "text [Titlex").size(), 11);
}

// Three employees listed by name, whose sections take two pages each under the fixed metrics: every day carries
// a remark of three lines.
class ThreeSections : public MirrorDocument {
protected:
    void SetUp() override {
        MirrorDocument::SetUp();
        carla = employee("Carla", "Vendas");
        bruno = employee("Bruno", "Vendas");
        ana = employee("Ana", "Compras");
        for (const int32_t code : {carla, bruno, ana}) {
            emptyMonth(code, "04/2009");
            for (int day = 1; day <= 30; ++day)
                setDay(code, "04/2009", day, 0, 0, 0,
                       QString(40, QLatin1Char('x')).replace(10, 1, " ").replace(25, 1, " "));
        }
    }
    int32_t carla = 0;
    int32_t bruno = 0;
    int32_t ana = 0;
};

TEST_F(ThreeSections, TodosPrintsEverySectionInListOrderWithPageBreaksBetweenThem) {
    openWindow(QDate(2009, 4, 1), 0);
    window->Command1_Click();
    ASSERT_EQ(previews, 1);
    const QStringList names = outline.filter(QStringLiteral("format \"Nome<TAB=15>"));
    ASSERT_EQ(names.size(), 3);
    EXPECT_TRUE(names[0].contains("Ana ")) << names[0];
    EXPECT_TRUE(names[1].contains("Bruno ")) << names[1];
    EXPECT_TRUE(names[2].contains("Carla ")) << names[2];
    EXPECT_EQ(outline.filter(QStringLiteral("format key \"xdxd")),
              QStringList({"format key \"xdxd1\" \" \": Arial 10, left, indents 0.0/0.0, width 189.9, new page 2",
                           "format key \"xdxd2\" \" \": Arial 10, left, indents 0.0/0.0, width 189.9, new page 2"}));
    // The separator closes a section: the next item is the company block of the next employee.
    const int second = outline.indexOf(outline.filter(QStringLiteral("format key \"xdxd1\"")).front());
    EXPECT_EQ(outline[second + 1], "format \"\": Arial 4, left, indents 0.0/0.0, width 189.9");
    EXPECT_TRUE(outline.last().startsWith("format \"_____"));
    // The footer counts the pages of the whole mirror.
    ASSERT_EQ(previewedPages, 6);
    EXPECT_TRUE(pageTexts[2].contains(QString::fromUtf8("Página 3 de 6"))) << pageTexts[2];
    EXPECT_TRUE(pageTexts[2].contains("Bruno")) << pageTexts[2];
    EXPECT_FALSE(pageTexts[1].contains("Bruno"));
}

TEST_F(ThreeSections, ADepartmentChosenPrintsOnlyItsEmployees) {
    openWindow(QDate(2009, 4, 1), 0);
    window->Combo2->setCurrentIndex(window->Combo2->findText("Vendas"));
    window->Command1_Click();
    ASSERT_EQ(previews, 1);
    const QStringList names = outline.filter(QStringLiteral("format \"Nome<TAB=15>"));
    ASSERT_EQ(names.size(), 2);
    EXPECT_TRUE(names[0].contains("Bruno "));
    EXPECT_TRUE(names[1].contains("Carla "));
    EXPECT_EQ(outline.filter(QStringLiteral("format key \"xdxd")).size(), 1);
    EXPECT_EQ(monthRows(ana), 1) << "Ana's row was there before";
}

TEST_F(MirrorDocument, CodesOneAndTwelveKeepTheirTablesApart) {
    std::vector<int32_t> codes;
    for (int n = 1; n <= 12; ++n)
        codes.push_back(employee(QStringLiteral("Func %1").arg(n, 2, 10, QLatin1Char('0'))));
    database->Execute("DELETE FROM FUNCS WHERE Codigo > 1 AND Codigo < 12");
    ASSERT_EQ(codes.front(), 1);
    ASSERT_EQ(codes.back(), 12);
    openWindow(QDate(2009, 2, 1), 0);
    qcDocument& doc = build(company);
    ASSERT_TRUE(built);
    EXPECT_EQ(outlineLinesStarting(doc, "text [Titlex1.1]").size(), 1);
    EXPECT_EQ(outlineLinesStarting(doc, "text [Titlex12.1]").size(), 1);
    EXPECT_EQ(outlineLinesStarting(doc, "text [Datax12.1]").size(), 28);
    EXPECT_EQ(separatorKeys(doc), QStringList{"xdxd1"});
}

TEST_F(MirrorDocument, AMonthWithoutARowIsCreatedAndCancellingThePrintStillLeavesIt) {
    const int32_t ana = employee("Ana", "Vendas");
    const int32_t bruno = employee("Bruno", "Vendas");
    emptyMonth(bruno, "02/2009", 999);
    openWindow(QDate(2009, 2, 1), 0);
    host.onModal(QStringLiteral("frmPrint"), [](QDialog& shown) {
        auto& dialog = static_cast<frmPrint&>(shown);
        dialog.cmdCancel->click();
        return dialog.result();
    });
    window->Command3_Click();
    EXPECT_EQ(host.modalsShown(), QStringList{"frmPrint"});
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(monthRows(ana), 1);
    EXPECT_EQ(stored(ana, "02/2009", "Empresa").toInt(), company);
    EXPECT_EQ(stored(ana, "02/2009", "Total_Trab").toInt(), 0);
    EXPECT_EQ(stored(bruno, "02/2009", "SaldoFinal").toInt(), 0);
    // The window keeps the last employee built.
    EXPECT_EQ(window->ListView1->Rows(), 28);
    EXPECT_EQ(window->lTOT->text(), "00:00");
}

TEST_F(MirrorDocument, AMissingCompanyIsSaidAndTheMirrorAbandonedButTheRowsStay) {
    const int32_t ana = employee("Ana", "Vendas");
    openWindow(QDate(2009, 2, 1), 1, false);
    // No main window is loaded here, so no company is chosen in its list.
    host.expectMessage(QStringLiteral("Problema no cadastro de empresas, verifique."));
    window->Command1_Click();
    EXPECT_EQ(previews, 0);
    EXPECT_FALSE(host.ended());
    EXPECT_EQ(monthRows(ana), 1);
    host.expectMessage(QStringLiteral("Problema no cadastro de empresas, verifique."));
    build(company + 100);
    EXPECT_FALSE(built);
}

TEST_F(MirrorDocument, AFailureWhileBuildingIsShownNamingCalculaAndTheWindowStaysUsable) {
    const int32_t ana = employee("Ana", "Vendas");
    const int32_t bruno = employee("Bruno", "Vendas");
    emptyMonth(ana, "02/2009", 999);
    // Bruno's month cannot be made: the database refuses the row.
    database->Execute(QStringLiteral("CREATE TRIGGER refuse_bruno BEFORE INSERT ON HORAS WHEN NEW.Matricula = %1 "
                                     "BEGIN SELECT RAISE(IGNORE); END")
                          .arg(bruno));
    openWindow(QDate(2009, 2, 1), 0);
    host.expectMessage(QStringLiteral("in procedure Calcula of Formulário rlt_espelho"));
    window->Command1_Click();
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(stored(ana, "02/2009", "SaldoFinal").toInt(), 999) << "the rows are brought up to date all together";
    database->Execute("DROP TRIGGER refuse_bruno");
    qcDocument& doc = build(company);
    EXPECT_TRUE(built);
    EXPECT_EQ(outlineLinesStarting(doc, "format \"Total trabalhado").size(), 2);
    EXPECT_EQ(stored(ana, "02/2009", "SaldoFinal").toInt(), 0);
}

// A value another program wrote where the program cannot read it is that one employee's: the mirror prints every
// section, the others' with their figures, the value and the totals that would include it as "ilegível", leaves
// that row's totals as they are stored, and names what it could not read in one box, however many values. A stored
// balance alone that cannot be read is written over with what the days add up to, and the box says that.
TEST_F(MirrorDocument, AValueThatCannotBeReadIsMarkedInItsSectionAndNamedInOneBox) {
    const int32_t ana = employee("Ana", "Vendas");
    const int32_t bruno = employee("Bruno", "Vendas");
    const QString unreadable = QStringLiteral("O Horalis não pode ler este valor %1.\r\n\r\nEle aparece como "
                                              "\"ilegível\", e também os totais que o incluem.");
    const QString unreadableMany = QStringLiteral("O Horalis não pode ler estes valores %1.\r\n\r\nEles aparecem como "
                                                  "\"ilegível\", e também os totais que os incluem.");
    struct Case {
        const char* name;
        QString anaSet; // what another program wrote into their rows, as SQL assignments
        QString brunoSet;
        QString box;           // none when every value is read
        QStringList brunoDay3; // to work, worked, balance
        QStringList anaTotals; // to work, worked, final balance
        QStringList brunoTotals;
        int brunoStoredBalance; // SaldoFinal after the mirror: 999 is left as it was
    };
    const QStringList anaFigures = {"08:00", "07:00", "-01:00"};
    const Case cases[] = {
        {"a day's worked minutes past 32 bits",
         {},
         "Trab_3 = 3000000000",
         unreadable.arg("de Bruno em 02/2009: as horas trabalhadas do dia 3 (3000000000)"),
         {"08:00", "ilegível", "01:00"},
         anaFigures,
         {"08:00", "ilegível", "01:00"},
         999},
        {"a day's balance that is a text",
         {},
         "Saldo_3 = 'abc'",
         unreadable.arg("de Bruno em 02/2009: o saldo do dia 3 ('abc')"),
         {"08:00", "09:00", "ilegível"},
         anaFigures,
         {"08:00", "09:00", "ilegível"},
         999},
        {"a balance carried in that is a text",
         {},
         "Saldo_Ant = 'abc'",
         unreadable.arg("de Bruno em 02/2009: o saldo anterior ('abc')"),
         {"08:00", "09:00", "01:00"},
         anaFigures,
         {"08:00", "09:00", "ilegível"},
         999},
        {"a month balance past 32 bits, which the days it adds up mend, and the box says so",
         {},
         "SaldoFinal = 3000000000",
         QStringLiteral("O Horalis não pode ler este total gravado de Bruno em 02/2009: o saldo do mês (3000000000), "
                        "agora 01:00.\r\n\r\nEle o recalculou a partir dos dias do mês e gravou no lugar dele o que os "
                        "dias somam."),
         {"08:00", "09:00", "01:00"},
         anaFigures,
         {"08:00", "09:00", "01:00"},
         60},
        {"values of both employees",
         "ATrab_2 = 'x'",
         "Trab_3 = -3000000000, Saldo_3 = x'3132'",
         unreadableMany.arg("do mês 02/2009: de Ana (as horas a trabalhar do dia 2 ('x')); de Bruno (as horas "
                            "trabalhadas do dia 3 (-3000000000), o saldo do dia 3 (dados binários))"),
         {"08:00", "ilegível", "ilegível"},
         {"ilegível", "07:00", "-01:00"},
         {"08:00", "ilegível", "ilegível"},
         999},
    };
    openWindow(QDate(2009, 2, 1), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        database->Execute("DELETE FROM HORAS");
        emptyMonth(ana, "02/2009", 999);
        setDay(ana, "02/2009", 2, 480, 420, -60, QString(), "08:0012:0013:0016:00");
        emptyMonth(bruno, "02/2009", 999);
        setDay(bruno, "02/2009", 3, 480, 540, 60);
        for (const auto& [code, set] : {std::pair{ana, c.anaSet}, std::pair{bruno, c.brunoSet}})
            if (!set.isEmpty())
                database->Execute(QStringLiteral("UPDATE HORAS SET %1 WHERE Matricula = ?").arg(set), {code});
        if (!c.box.isEmpty()) host.expectMessage(c.box);
        const size_t shownBefore = host.transcript().size();
        qcDocument& doc = build(company);
        ASSERT_TRUE(built);
        EXPECT_EQ(host.transcript().size(), shownBefore + (c.box.isEmpty() ? 0 : 1));
        if (!c.box.isEmpty()) {
            EXPECT_EQ(host.transcript().back().style, vb::vbOKOnly | vb::vbExclamation);
        }
        EXPECT_EQ(outlineLinesStarting(doc, "format \"Nome<TAB=15>").size(), 2);
        QStringList day3;
        for (int column = 8; column <= 10; ++column)
            day3 << outlineLinesStarting(doc, QStringLiteral("text [Datax%1.%2]").arg(bruno).arg(column))[2];
        EXPECT_EQ(day3,
                  QStringList({QStringLiteral("text [Datax%1.8] \"%2\": beside").arg(bruno).arg(c.brunoDay3[0]),
                               QStringLiteral("text [Datax%1.9] \"%2\": beside").arg(bruno).arg(c.brunoDay3[1]),
                               QStringLiteral("text [Datax%1.10] \"%2\": beside").arg(bruno).arg(c.brunoDay3[2])}));
        const QStringList toWork = outlineLinesStarting(doc, "format \"Total a trabalhar:  <b>");
        const QStringList worked = outlineLinesStarting(doc, "format \"Total trabalhado: <b><u> ");
        const QStringList finalBalance =
            outlineLinesStarting(doc, QString::fromUtf8("format \"Saldo final do mês:  <size=11><b>"));
        ASSERT_EQ(toWork.size(), 2);
        ASSERT_EQ(worked.size(), 2);
        ASSERT_EQ(finalBalance.size(), 2);
        const auto figures = [&](int section) {
            const auto figure = [](const QString& line) {
                return line.section(QLatin1Char('>'), -1).section(QLatin1Char('"'), 0, 0).trimmed();
            };
            return QStringList{figure(toWork[section]), figure(worked[section]), figure(finalBalance[section])};
        };
        EXPECT_EQ(figures(0), c.anaTotals);
        EXPECT_EQ(figures(1), c.brunoTotals);
        EXPECT_EQ(stored(bruno, "02/2009", "SaldoFinal").toLongLong(), c.brunoStoredBalance);
        if (c.anaSet.isEmpty()) {
            EXPECT_EQ(stored(ana, "02/2009", "SaldoFinal").toInt(), -60);
        }
    }
    // The window keeps Bruno's month, the last built, with the value it could not read in a cell of its own colour.
    EXPECT_EQ(window->ListView1->CellText(2, 8), "ilegível");
    EXPECT_EQ(window->ListView1->CellBackColor(2, 8), day_rows::kUnreadableCellColor);
}

// A row of Ana's under a key that is no month key and may be the month printed (another program's blob spelling
// "12/2025", the month with a NUL, a word that spells no month) may hold that month: the mirror makes no second row
// of it beside that one, prints her section with her totals as "ilegível" and names the row in its one box, while
// Bruno's month is made and printed as always. A key that spells another month leaves her month as it is.
TEST_F(MirrorDocument, NoMonthRowIsMadeBesideOneUnderAKeyThatMayBeThatMonth) {
    const int32_t ana = employee("Ana", "Vendas");
    const int32_t bruno = employee("Bruno", "Vendas");
    const struct {
        const char* name;
        QVariant key;
        QString named; // the row the box names; none when her month is not touched
    } cases[] = {
        {"a blob spelling the month", QByteArray("12/2025"), "um mês gravado como dados binários ('12/2025')"},
        {"the month and a NUL", QString::fromUtf8("12/2025\0", 8), "um mês gravado como '12/2025 '"},
        {"a word, which may be any month", QStringLiteral("abc"), "um mês gravado como 'abc'"},
        {"a blob spelling another month", QByteArray("11/2025"), {}},
    };
    openWindow(QDate(2025, 12, 1), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        database->Execute("DELETE FROM HORAS");
        database->Execute("INSERT INTO HORAS (Empresa, Matricula, mesano, Trab_2, Saldo_2, SaldoFinal) VALUES "
                          "(?, ?, ?, 480, 480, 480)",
                          {company, ana, c.key});
        if (!c.named.isEmpty())
            host.expectMessage(QStringLiteral("O Horalis não pode ler este valor de Ana em 12/2025: %1.").arg(c.named));
        const size_t shownBefore = host.transcript().size();
        qcDocument& doc = build(company);
        ASSERT_TRUE(built);
        EXPECT_EQ(host.transcript().size(), shownBefore + (c.named.isEmpty() ? 0 : 1));
        EXPECT_EQ(monthRows(ana), c.named.isEmpty() ? 2 : 1) << "a second row of her month";
        EXPECT_EQ(monthRows(bruno), 1);
        const QStringList finalBalance =
            outlineLinesStarting(doc, QString::fromUtf8("format \"Saldo final do mês:  <size=11><b>"));
        ASSERT_EQ(finalBalance.size(), 2);
        EXPECT_EQ(finalBalance[0].contains(QString::fromUtf8("ilegível")), !c.named.isEmpty()) << finalBalance[0];
        EXPECT_FALSE(finalBalance[1].contains(QString::fromUtf8("ilegível"))) << finalBalance[1];
    }
}

TEST_F(MirrorDocument, TheMirrorIsPortraitAfterALandscapeReport) {
    employee("Ana", "Vendas");
    openWindow(QDate(2009, 2, 1), 1);
    paper.setOrientation(orientation::kLandscape);
    int32_t shownOrientation = 0;
    report_output::setPreviewCall([&](qcPrinter& shown) {
        ++previews;
        shownOrientation = shown.Orientation();
    });
    window->Command1_Click();
    ASSERT_EQ(previews, 1);
    EXPECT_EQ(shownOrientation, orientation::kPortrait);
}

} // namespace
