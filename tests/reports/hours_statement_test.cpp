// The hours statement as the windows build it, compared through the document's outline: the blocks, the day
// table copied from the window's grid, the totals, the period loaded, the orientation, and an abandoned statement.
#include "tests/reports/statement_window_fixture.h"

#include "controls/button.h"
#include "controls/date_picker.h"
#include "core/settings_keys.h"
#include "document/markup.h"
#include "entries/lAcalc.h"
#include "export/report_output.h"
#include "printing/dialogs/qcPrinter.h"
#include "reports/hours_statement.h"
#include "reports/rlt_Manual.h"
#include "reports/rlt_Manual2.h"
#include "tests/support/document_outline.h"

#include <QComboBox>

namespace {

// The angle brackets would be taken for markup if the name were not escaped, so every line that
// prints it also tests the escaping.
const QString kName = QStringLiteral("José <Zé> Araújo");

// One employee with two worked days in March 2009 serves all the tests. They look at the statement
// in two ways: built() makes the document directly from a window, while MontaExtrato runs the
// whole path and leaves its outline in `previewed`.
class HoursStatement : public StatementWindowTest {
protected:
    void SetUp() override {
        StatementWindowTest::SetUp();
        db().Execute("UPDATE EMPRESAS SET Nome = 'Padaria São João', CNPJ_CPF = '12.345.678/0001-95', "
                     "endereco = 'Rua do Sol, 5', bairro = 'Boa Vista', cidade = 'Recife', UF = 'PE', "
                     "CEP = '50000-000', IE_RG = '0123' WHERE Codigo = ?",
                     {company});
        jose = makeEmployee(db(), {.Nome = kName,
                                   .Empresa = company,
                                   .DEPTO = QStringLiteral("Padaria"),
                                   .CARGO = QStringLiteral("Padeiro")});
        // The month row must exist before the statements that follow, because an UPDATE on a
        // missing row changes nothing and raises no error.
        emptyMonth(jose, "03/2009");
        // A balance of 30 minutes brought from before. The two days below cancel out, +60 and -60,
        // so the 00:30 at the foot of the statement can come only from here.
        db().Execute("UPDATE HORAS SET Saldo_Ant = 30 WHERE Matricula = ?", {jose});
        setDay(jose, "03/2009", 2, 480, 540, 60, QStringLiteral("Forno <2>"), "07:0011:0012:0018:00");
        setDay(jose, "03/2009", 3, 480, 420, -60);
        writeMesCorrente(QDate(2009, 3, 10));
        // With the current month written above, this decides what the windows open on: they start
        // at this employee and March 2009.
        writeSetting(settings_keys::kLastsFuncAtivoCodigo, QString::number(jose));
        // Replaces the preview, so no dialog opens. The outline is taken during the call, and only
        // its text is kept, so nothing depends on the printer object afterwards.
        report_output::setPreviewCall([this](qcPrinter& shown) { previewed << documentOutline(shown.Document()); });
    }
    void TearDown() override {
        // The callback captures this fixture, so it must be removed before the fixture is
        // destroyed.
        report_output::setPreviewCall(nullptr);
        StatementWindowTest::TearDown();
    }

    // Skips the output step and returns the outline. The company is passed in because these tests
    // have no main window to select one.
    static QStringList built(StatementSource& source, std::optional<int32_t> companyCode) {
        qcPrinter printer;
        EXPECT_TRUE(buildStatement(printer, source, companyCode));
        return documentOutline(printer.Document());
    }
    static QStringList startingWith(const QStringList& outline, const QString& start) {
        QStringList lines;
        for (const QString& line : outline)
            if (line.startsWith(start)) lines << line;
        return lines;
    }
    // The flowing items: every line after the templates.
    static QStringList items(const QStringList& outline) {
        QStringList lines;
        // The tests address these lines by position, so dropping the page, header and template
        // lines here is what makes their indexes hold.
        for (const QString& line : outline)
            if (line.startsWith(QStringLiteral("format")) || line.startsWith(QStringLiteral("text"))) lines << line;
        return lines;
    }

    int32_t jose = 0;
    QList<QStringList> previewed;
};

TEST_F(HoursStatement, TheMarchStatementHoldsTheBlocksTheDayTableAndTheTotals) {
    rlt_Manual window;
    window.Form_Load();
    // Everything below depends on the window having opened on this employee, so the test stops
    // here if it did not.
    ASSERT_EQ(window.Combo1->currentText(), kName + QStringLiteral(" - Cargo: Padeiro"));
    const QStringList outline = built(window, company);
    EXPECT_EQ(outline.front(), "page: unit 6, margins 10.0/10.0/10.0/10.0 (top/left/right/bottom), portrait");
    EXPECT_EQ(startingWith(outline, "header").join('\n'),
              "header 0 \"Extrato de Horas\": Arial 16, centre, indents 0.0/0.0, width 189.9");
    const QStringList lines = items(outline);
    const QString name = outlineText(markup::escape(kName));
    // Positions in the flowing items: 0 to 9 are the blocks, 10 is a spacer, the table takes the
    // 160 lines from 11, 171 is a spacer and the totals start at 172.
    const QStringList blocks = lines.mid(0, 10);
    const QString plain = QStringLiteral(", left, indents 0.0/0.0, width 189.9");
    EXPECT_EQ(
        blocks,
        QStringList({
            "format \"\": Arial 4" + plain,
            QString::fromUtf8("format \"Padaria São João<TAB=130><SIZE=8>CNPJ/CPF:<TAB=147>12.345.678/0001-95\": "
                              "Arial 10 bold") +
                plain,
            "format \"Rua do Sol, 5, Boa Vista\": Arial 8 bold" + plain,
            "format \"Recife-PE, CEP: 50000-000<TAB=130>I. Est.:<TAB=147>0123\": Arial 8 bold" + plain,
            "format \"\": Arial 4" + plain,
            "format key \"nomex\" \"Nome<TAB=15>" + name + " \": Arial 10 bold, left, indents 0.0/0.0, width 174.9",
            "format \"Depto<TAB=15>:</B>Padaria\": Arial 9 bold" + plain,
            "format \"Cargo<TAB=15>:</B>Padeiro\": Arial 9 bold" + plain,
            QStringLiteral("format \"Matricula<TAB=15>:</B>%1<TAB=50><B>Admissão :</B>02/01/2020\": Arial 9 bold")
                    .arg(jose) +
                plain,
            "format \"Período<TAB=15>:</B>01/03/09 <B>a</B> 31/03/09<TAB=50><B>Relat. emitido em :</B>15/01/2026\": "
            "Arial 9 bold" +
                plain + ", keep with next",
        }));
    EXPECT_EQ(lines[10], "format \" \": Arial 8" + plain);
    // The heading and one row per day of March, five cells each.
    const QStringList table = lines.mid(11, 5 * 32);
    EXPECT_EQ(startingWith(table, "text [Title.").size(), 5);
    EXPECT_EQ(startingWith(table, "text [Data.1]").size(), 31);
    // Five cells to a row: the heading is at 0 and day 1 at 5, so day 2 starts at 10. It shows
    // 480, 540 and 60 minutes as hours, and the remark with its angle brackets escaped.
    EXPECT_EQ(table.mid(10, 5), QStringList({"text [Data.1] \"2 -seg\": beside", "text [Data.2] \"08:00\": beside",
                                             "text [Data.3] \"09:00\": beside", "text [Data.4] \"01:00\": beside",
                                             "text [Data.5] \"" + outlineText(markup::escape("Forno <2>")) + "\""}));
    EXPECT_EQ(lines[11 + 5 * 32], "format \" \": Arial 8" + plain);
    const QString right = QStringLiteral(", right, indents 0.0/0.0, width 189.9");
    // To work: 480 + 480 = 960 minutes, 16:00. Worked: 540 + 420 = 960, also 16:00. Final balance:
    // the 30 brought forward + 60 - 60 = 00:30.
    EXPECT_EQ(lines.mid(12 + 5 * 32),
              QStringList({"format \"Total a trabalhar:  <b>16:00\": Arial 10" + right,
                           "format \"Total trabalhado: <u> <b>16:00\": Arial 10" + right,
                           QString::fromUtf8("format \"Saldo final do mês:  <size=11><b>00:30\": Arial 10") + right,
                           "format \" \": Arial 8" + plain,
                           "format \"_____________________________________\\r\\n" + name +
                               " - Cargo: Padeiro\": Arial 10 bold" + plain}));
}

TEST_F(HoursStatement, FromThePunchWindowTheTableHasItsElevenColumns) {
    lAcalc window;
    window.Form_Load();
    const QStringList outline = built(window, company);
    EXPECT_EQ(startingWith(outline, "text [Title.").size(), 11);
    EXPECT_EQ(startingWith(outline, "text [Data.1]").size(), 31);
    // The four punches stored for day 2 fill columns 2 to 5; the first and the last are checked.
    EXPECT_TRUE(outline.contains("text [Data.2] \"07:00\": beside"));
    EXPECT_TRUE(outline.contains("text [Data.5] \"18:00\": beside"));
}

TEST_F(HoursStatement, AStatementPressedWithAPendingMonthShowsThatMonthsPeriodAndDays) {
    rlt_Manual window;
    window.Form_Load();
    // The new month is picked but not yet taken over by the window. The statement must load it
    // first, or it would print March under the old period.
    window.DTPicker1->pickDate(QDate(2008, 2, 5)); // the picker still has the focus
    MontaExtrato(window, StatementOutput::Preview, company);
    ASSERT_EQ(previewed.size(), 1);
    const QStringList lines = items(previewed.front());
    EXPECT_TRUE(lines[9].contains("01/02/08 <B>a</B> 29/02/08")) << lines[9];
    // February of a leap year, so 29 rows. The month had no record before, and showing it leaves
    // exactly one.
    EXPECT_EQ(startingWith(lines, "text [Data.1]").size(), 29);
    EXPECT_EQ(monthRows(jose, "02/2008"), 1);
}

TEST_F(HoursStatement, TheStatementIsPortraitAfterALandscapeReport) {
    rlt_Manual window;
    window.Form_Load();
    // Leaves the shared paper as a landscape report would. The statement must set its own
    // orientation, and the centred header must have the portrait width of 189.9 again.
    paper.setOrientation(orientation::kLandscape);
    MontaExtrato(window, StatementOutput::Preview, company);
    ASSERT_EQ(previewed.size(), 1);
    EXPECT_TRUE(previewed.front().front().endsWith("portrait"));
    EXPECT_TRUE(
        previewed.front().contains("header 0 \"Extrato de Horas\": Arial 16, centre, indents 0.0/0.0, width 189.9"));
}

TEST_F(HoursStatement, AMissingCompanyAbandonsTheStatementAndTheWindowGoesOn) {
    rlt_Manual window;
    window.Form_Load();
    // Removed after Form_Load, so the window is already working when the statement finds no
    // company. No preview and no dialog may follow, and the button must stay usable.
    db().Execute("DELETE FROM EMPRESAS");
    host.expectMessage(QStringLiteral("Problema no cadastro de empresas, verifique."));
    MontaExtrato(window, StatementOutput::Preview, company);
    EXPECT_TRUE(previewed.isEmpty());
    EXPECT_TRUE(host.modalsShown().isEmpty());
    EXPECT_FALSE(host.ended());
    EXPECT_TRUE(window.Command1->isEnabled());
    // Without the main window no company is selected: the same message.
    host.expectMessage(QStringLiteral("Problema no cadastro de empresas, verifique."));
    // The button has to find the company for itself, whereas the call above was given the code.
    window.Command3_Click();
    EXPECT_TRUE(host.modalsShown().isEmpty());
}

TEST_F(HoursStatement, TheAnnualStatementCoversTheYearWithItsOwnCaption) {
    rlt_Manual2 window;
    window.Form_Load();
    const QStringList lines = items(built(window, company));
    EXPECT_TRUE(lines[9].contains("01/01/09 <B>a</B> 31/12/09")) << lines[9];
    // One row for each day of 2009, although only March has a record. The day labels carry the
    // month, since the day number alone would be ambiguous over a year.
    EXPECT_EQ(startingWith(lines, "text [Data.1]").size(), 365);
    EXPECT_TRUE(lines.contains("text [Data.1] \"2 -seg/mar\": beside"));
    // The outline ends with three totals, a spacer and the signature, so the totals start five
    // lines from the end. They equal March's figures because no other month has hours.
    const QStringList totals = lines.mid(lines.size() - 5, 3);
    EXPECT_EQ(totals[0], "format \"Total a trabalhar:  <b>16:00\": Arial 10, right, indents 0.0/0.0, width 189.9");
    EXPECT_EQ(totals[2],
              "format \"Saldo final do ano:  <size=11><b>00:30\": Arial 10, right, indents 0.0/0.0, width 189.9");
}

} // namespace
