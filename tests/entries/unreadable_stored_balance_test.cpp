// A month whose stored balance another program left unreadable, in the two month windows, beside a month that is as the
// program writes it. A month whose days can all be read is recounted from them, as every showing of a month does, and
// the balance they add up to is written over the unreadable one: the window's one box names that stored balance and
// says so. A month holding a day that cannot be read is not recounted: its box names that day's value and the stored
// balance, the totals that stand for them are "ilegível", and nothing is written. So is the previous balance.
#include "tests/entries/bad_stored_balance.h"

#include "controls/date_picker.h"
#include "controls/text_box.h"
#include "entries/lAcalc.h"
#include "entries/lManual.h"

#include <QComboBox>
#include <QLabel>

namespace {

class UnreadableStoredBalance : public BadStoredBalanceTest<MonthWindowTest> {
protected:
    static std::unique_ptr<MonthWindow> window(bool punches) {
        return punches ? std::unique_ptr<MonthWindow>(new lAcalc) : std::unique_ptr<MonthWindow>(new lManual);
    }
    static QStringList totals(const MonthWindow& window) {
        return {window.lATRAB->text(), window.lTRAB->text(), window.lTOT->text()};
    }
};

TEST_F(UnreadableStoredBalance, AMonthWindowRecountsItFromTheDaysWritesItAndSaysSo) {
    for (const BadStoredBalance& bad : kBadStoredBalances) {
        for (const bool punches : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(bad.name, punches ? "lAcalc" : "lManual"));
            storeMonths(bad);
            const size_t before = host.transcript().size();
            host.expectMessage(recomputedBox(bad));
            std::unique_ptr<MonthWindow> shown = window(punches);
            shown->Form_Load();
            ASSERT_EQ(host.transcript().size(), before + 1);
            EXPECT_EQ(host.transcript().back().text, recomputedBox(bad));
            EXPECT_EQ(host.transcript().back().style, vb::vbOKOnly | vb::vbExclamation);
            EXPECT_EQ(totals(*shown), QStringList({"16:00", "20:00", "04:00"}));
            EXPECT_EQ(anasBalance(), "integer 240");

            // Shown again, the month names nothing: its balance is a figure now. Bruno's month shows as stored.
            shown->ShowC();
            shown->Combo1->setCurrentIndex(1);
            EXPECT_EQ(shown->Combo1->currentData().toInt(), bruno);
            EXPECT_EQ(totals(*shown), QStringList({"08:00", "09:00", "01:00"}));
            EXPECT_EQ(host.transcript().size(), before + 1);
            expectBrunosMonthUntouched();
        }
    }
}

TEST_F(UnreadableStoredBalance, AMonthWindowThatCannotRecountItShowsItUnreadableAndWritesNothing) {
    for (const BadStoredBalance& bad : kBadStoredBalances) {
        for (const bool punches : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(bad.name, punches ? "lAcalc" : "lManual"));
            storeMonths(bad, true);
            const size_t before = host.transcript().size();
            host.expectMessage(unreadableBox(bad));
            std::unique_ptr<MonthWindow> shown = window(punches);
            shown->Form_Load();
            ASSERT_EQ(host.transcript().size(), before + 1);
            EXPECT_EQ(host.transcript().back().text, unreadableBox(bad));
            // The final balance is the stored one, which nobody can read; the worked total would include the 4th.
            EXPECT_EQ(totals(*shown), QStringList({"16:00", "ilegível", "ilegível"}));
            EXPECT_EQ(anasBalance(), stored(bad));
            shown->ShowC();
            EXPECT_EQ(host.transcript().size(), before + 1);
            EXPECT_EQ(anasBalance(), stored(bad));
            expectBrunosMonthUntouched();
        }
    }
}

// March shows February's balance as its "Pré-saldo" without recounting February: unreadable, the box names it. Once
// February has been shown, and so recounted, March shows the balance written.
TEST_F(UnreadableStoredBalance, ThePreviousBalanceThatCannotBeReadIsNamed) {
    for (const BadStoredBalance& bad : kBadStoredBalances) {
        SCOPED_TRACE(bad.name);
        storeMonths(bad);
        writeMesCorrente(QDate(2024, 3, 1));
        const QString box = QStringLiteral("O Horalis não pode ler este valor de Ana em 03/2024: o pré-saldo, saldo "
                                           "gravado de 02/2024 (%1).")
                                .arg(bad.named);
        const size_t before = host.transcript().size();
        host.expectMessage(box);
        lManual window;
        window.Form_Load();
        ASSERT_EQ(host.transcript().size(), before + 1);
        EXPECT_EQ(window.Text1->text(), "ilegível");
        EXPECT_EQ(anasBalance(), stored(bad));

        host.expectMessage(recomputedBox(bad));
        window.DTPicker1->pickDate(QDate(2024, 2, 1));
        window.DTPicker1_LostFocus();
        ASSERT_EQ(host.transcript().size(), before + 2);
        EXPECT_EQ(window.lTOT->text(), "04:00");
        window.DTPicker1->pickDate(QDate(2024, 3, 1));
        window.DTPicker1_LostFocus();
        EXPECT_EQ(window.Text1->text(), "04:00");
        EXPECT_EQ(host.transcript().size(), before + 2);
    }
}

} // namespace
