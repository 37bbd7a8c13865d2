// The month statement of a month whose only row the program cannot read, from "Extrato do mês..." and from the month
// windows' "&Relatório": the statement window shows the month's figures as "ilegível" and names the row in one plain
// box, and every statement prints the month's days with its totals marked the same way; nothing is made beside the row.
#include "tests/entries/bad_month_rows.h"
#include "tests/reports/preview_recorder.h"
#include "tests/reports/statement_window_fixture.h"

#include "controls/button.h"
#include "entries/lAcalc.h"
#include "entries/lManual.h"
#include "reports/hours_statement.h"
#include "reports/rlt_Manual.h"

#include <QLabel>

namespace {

class UnreadableMonthStatement : public BadMonthRowTest<StatementWindowTest> {
protected:
    void SetUp() override {
        BadMonthRowTest<StatementWindowTest>::SetUp();
        // The month windows' "&Relatório", as the program registers it, for the company the main window would name.
        setOpener(opener_names::MontaExtrato, [this](QWidget& caller) {
            if (auto* source = dynamic_cast<StatementSource*>(&caller))
                MontaExtrato(*source, StatementOutput::Preview, company);
        });
    }

    // The statement previewed last: its days and its three totals, all marked.
    void expectPrintedUnreadable(const PreviewRecorder& preview, int previews) {
        EXPECT_EQ(preview.previews, previews);
        EXPECT_EQ(preview.linesStarting("text [Data.1]").size(), 29);
        EXPECT_TRUE(preview.outline.contains("text [Data.1] \"10 -sáb\": beside"));
        const QStringList totals = preview.linesStarting("format \"Total") + preview.linesStarting("format \"Saldo");
        ASSERT_EQ(totals.size(), 3) << preview.outline.join('\n').toStdString();
        for (const QString& total : totals)
            EXPECT_TRUE(total.contains("<b>ilegível\"")) << total.toStdString();
    }
};

TEST_F(UnreadableMonthStatement, TheMonthlyStatementWindowShowsAndPrintsItAsUnreadable) {
    PreviewRecorder preview;
    for (const BadMonthRow& row : kBadMonthRows) {
        SCOPED_TRACE(row.name);
        storeBadRow(row);
        const size_t before = host.transcript().size();
        host.expectMessage(unreadableBox(row));
        rlt_Manual window;
        window.Form_Load();
        ASSERT_EQ(host.transcript().size(), before + 1);
        EXPECT_EQ(host.transcript().back().style, vb::vbOKOnly | vb::vbExclamation);
        EXPECT_EQ(QStringList({window.lATRAB->text(), window.lTRAB->text(), window.lTOT->text()}),
                  QStringList({"ilegível", "ilegível", "ilegível"}));
        EXPECT_TRUE(window.Command1->isEnabled());
        MontaExtrato(window, StatementOutput::Preview, company); // "&Visualizar", for the company of the main window
        expectPrintedUnreadable(preview, &row - kBadMonthRows + 1);
        window.ShowC(); // the month loaded again: its box is not shown again
        EXPECT_EQ(host.transcript().size(), before + 1);
        expectOnlyTheBadRow(row);
    }
}

TEST_F(UnreadableMonthStatement, TheMonthWindowsReportPrintsItAsUnreadable) {
    PreviewRecorder preview;
    int previews = 0;
    for (const BadMonthRow& row : kBadMonthRows) {
        SCOPED_TRACE(row.name);
        storeBadRow(row);
        for (const bool punches : {false, true}) {
            SCOPED_TRACE(punches ? "lAcalc" : "lManual");
            const size_t before = host.transcript().size();
            host.expectMessage(unreadableBox(row));
            std::unique_ptr<MonthWindow> window =
                punches ? std::unique_ptr<MonthWindow>(new lAcalc) : std::unique_ptr<MonthWindow>(new lManual);
            window->Form_Load();
            ASSERT_TRUE(window->Command1->isEnabled());
            window->Command1_Click();
            expectPrintedUnreadable(preview, ++previews);
            EXPECT_EQ(host.transcript().size(), before + 1);
            expectOnlyTheBadRow(row);
        }
    }
}

} // namespace
