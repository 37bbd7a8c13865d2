// A month whose stored balance another program left unreadable, in every report that shows the month, beside a month
// that is as the program writes it: the monthly and annual statements, the timesheet mirror and the annual table. Each
// recounts a month whose days can all be read, writes the balance they add up to over the unreadable one, prints it,
// and says so in its one box, naming that stored balance; a month holding a day that cannot be read is not recounted,
// its box names the stored balance (and the day), and the report prints "ilegível" wherever it stands for them.
#include "tests/entries/bad_stored_balance.h"
#include "tests/reports/preview_recorder.h"
#include "tests/reports/statement_window_fixture.h"

#include "controls/date_picker.h"
#include "reports/hours_statement.h"
#include "reports/rlt_ExtratoAno.h"
#include "reports/rlt_Manual.h"
#include "reports/rlt_Manual2.h"
#include "reports/rlt_espelho.h"

#include <QComboBox>
#include <QLabel>
#include <functional>

namespace {

class UnreadableStoredBalanceReports : public BadStoredBalanceTest<StatementWindowTest> {
protected:
    // The figures of the totals under each statement or mirror section previewed last, in order.
    static QStringList printedTotals(const PreviewRecorder& preview) {
        QStringList figures;
        for (const QString& line : preview.outline)
            if (line.startsWith("format \"Total") || line.startsWith("format \"Saldo"))
                figures << line.section('"', 1, 1).section('>', -1).trimmed();
        return figures;
    }
    static QStringList totals(const EmployeeMonthPanel& window) {
        return {window.lATRAB->text(), window.lTRAB->text(), window.lTOT->text()};
    }
    // The statement window `Window` over each unreadable stored balance, with and without a day that cannot be read:
    // its one box is `boxFor`'s, and what it shows and previews agrees with it.
    template <class Window>
    void expectTheStatementPrintsWhatItsBoxSays(
        const std::function<QString(const BadStoredBalance&, bool unreadableDay)>& boxFor) {
        PreviewRecorder preview;
        for (const BadStoredBalance& bad : kBadStoredBalances) {
            for (const bool unreadableDay : {false, true}) {
                SCOPED_TRACE(QStringLiteral("%1%2").arg(bad.name, unreadableDay ? ", a day unreadable" : ""));
                storeMonths(bad, unreadableDay);
                const QString box = boxFor(bad, unreadableDay);
                const size_t before = host.transcript().size();
                host.expectMessage(box);
                Window window;
                window.Form_Load();
                expectOneBox(before, box);
                const QStringList figures = unreadableDay ? QStringList({"16:00", "ilegível", "ilegível"})
                                                          : QStringList({"16:00", "20:00", "04:00"});
                EXPECT_EQ(totals(window), figures);
                MontaExtrato(window, StatementOutput::Preview, company);
                EXPECT_EQ(printedTotals(preview), figures);
                EXPECT_EQ(anasBalance(), unreadableDay ? stored(bad) : QStringLiteral("integer 240"));
                expectBrunosMonthUntouched();
            }
        }
    }
    // What a report showed last, in the box it showed last, since `before` boxes.
    void expectOneBox(size_t before, const QString& box) {
        ASSERT_EQ(host.transcript().size(), before + 1);
        EXPECT_EQ(host.transcript().back().text, box);
        EXPECT_EQ(host.transcript().back().style, vb::vbOKOnly | vb::vbExclamation);
    }
};

TEST_F(UnreadableStoredBalanceReports, TheMonthlyStatementPrintsWhatItsBoxSays) {
    expectTheStatementPrintsWhatItsBoxSays<rlt_Manual>([this](const BadStoredBalance& bad, bool unreadableDay) {
        return unreadableDay ? unreadableBox(bad) : recomputedBox(bad);
    });
}

TEST_F(UnreadableStoredBalanceReports, TheAnnualStatementPrintsWhatItsBoxSays) {
    expectTheStatementPrintsWhatItsBoxSays<rlt_Manual2>([this](const BadStoredBalance& bad, bool unreadableDay) {
        return unreadableDay
                   ? QStringLiteral("O Horalis não pode ler estes valores de Ana em 2024: em 02/2024, as horas "
                                    "trabalhadas do dia 4 ('oito'); em 02/2024, o saldo gravado do mês (%1).\r\n\r\n"
                                    "Eles aparecem como \"ilegível\", e também os totais que os incluem.")
                         .arg(bad.named)
                   : recomputedBox(bad, QStringLiteral("de Ana em 2024"),
                                   QStringLiteral("em 02/2024, o saldo do mês (%1), agora 04:00"));
    });
}

TEST_F(UnreadableStoredBalanceReports, TheTimesheetMirrorPrintsWhatItsBoxSays) {
    PreviewRecorder preview;
    // The mirror heads each section with the company the main window chooses.
    FrmMain main;
    main.cbEMPRESA->setCurrentIndex(main.cbEMPRESA->findData(company));
    for (const BadStoredBalance& bad : kBadStoredBalances) {
        for (const bool unreadableDay : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1%2").arg(bad.name, unreadableDay ? ", a day unreadable" : ""));
            storeMonths(bad, unreadableDay);
            rlt_espelho window;
            window.Form_Load();
            ASSERT_EQ(window.Combo1->currentText(), "Todos"); // Ana's section, then Bruno's
            const QString box = unreadableDay ? unreadableBox(bad) : recomputedBox(bad);
            const size_t before = host.transcript().size();
            host.expectMessage(box);
            window.Command1_Click();
            expectOneBox(before, box);
            EXPECT_EQ(printedTotals(preview), (unreadableDay ? QStringList({"16:00", "ilegível", "ilegível"})
                                                             : QStringList({"16:00", "20:00", "04:00"})) +
                                                  QStringList({"08:00", "09:00", "01:00"}));
            EXPECT_EQ(anasBalance(), unreadableDay ? stored(bad) : QStringLiteral("integer 240"));
            expectBrunosMonthUntouched();
        }
    }
}

// The annual table prints each month's balance alone: its box names the stored balance, and the worked time that kept
// it from being recounted, never that worked time as the balance.
TEST_F(UnreadableStoredBalanceReports, TheAnnualTablePrintsWhatItsBoxSays) {
    PreviewRecorder preview;
    const QString zeros = QStringLiteral(" | 00:00").repeated(10);
    for (const BadStoredBalance& bad : kBadStoredBalances) {
        for (const bool unreadableDay : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1%2").arg(bad.name, unreadableDay ? ", a day unreadable" : ""));
            storeMonths(bad, unreadableDay);
            // The main list names Ana's stored balance as it loads, and chooses the company at the head of the table.
            host.expectMessage(QStringLiteral("o saldo de Ana em 02/2024 (%1)").arg(bad.named));
            FrmMain main;
            main.cbEMPRESA->setCurrentIndex(main.cbEMPRESA->findData(company));
            rlt_ExtratoAno window(&main);
            ASSERT_TRUE(window.Form_Load());
            window.DTPicker1->setValue(QDate(2024, 2, 1));
            const QString box =
                unreadableDay
                    ? QStringLiteral("O Horalis não pode ler este valor gravado no banco de dados: o saldo de Ana em "
                                     "02/2024 (%1), não recalculado a partir dos dias porque o Horalis não pode ler as "
                                     "horas trabalhadas do dia 4 ('oito').\r\n\r\nEle aparece como \"ilegível\", e "
                                     "também os totais que o incluem.")
                          .arg(bad.named)
                    : recomputedBox(bad, QStringLiteral("no banco de dados"),
                                    QStringLiteral("o saldo de Ana em 02/2024 (%1), agora 04:00"));
            const size_t before = host.transcript().size();
            host.expectMessage(box);
            window.Command1_Click();
            expectOneBox(before, box);
            const QString ana = unreadableDay ? QStringLiteral("ilegível") : QStringLiteral("04:00");
            EXPECT_EQ(preview.rows(QStringLiteral("Data")),
                      QStringList({QStringLiteral("Ana | 00:00 | ") + ana + zeros + QStringLiteral(" | ") + ana,
                                   QStringLiteral("Bruno | 00:00 | 01:00") + zeros + QStringLiteral(" | 01:00")}));
            EXPECT_EQ(preview.linesStarting(QStringLiteral("text [tInfo] key \"bIperiodo1ass\"")),
                      QStringList({QStringLiteral("text [tInfo] key \"bIperiodo1ass\" \"<ALIGN=RIGHT>Total geral: %1 "
                                                  "\": keep with next")
                                       .arg(unreadableDay ? QStringLiteral("ilegível") : QStringLiteral("05:00"))}));
            EXPECT_EQ(anasBalance(), unreadableDay ? stored(bad) : QStringLiteral("integer 240"));
            expectBrunosMonthUntouched();
        }
    }
}

} // namespace
