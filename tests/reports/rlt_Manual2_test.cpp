#include "tests/reports/statement_window_fixture.h"

#include "controls/button.h"
#include "controls/check_buttons.h"
#include "controls/date_picker.h"
#include "core/month_rows.h"
#include "forms/day_rows.h"
#include "reports/rlt_Manual2.h"
#include "tests/support/typing.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>

namespace {

class AnnualStatementWindow : public StatementWindowTest {
protected:
    void openOn(rlt_Manual2& window, const QDate& date) {
        writeMesCorrente(date);
        window.Form_Load();
    }
    static QStringList totals(const rlt_Manual2& window) {
        return {window.lATRAB->text(), window.lTRAB->text(), window.lTOT->text()};
    }
};

TEST_F(AnnualStatementWindow, AnEmptyYearCreatesItsTwelveRowsAndListsEveryDay) {
    const struct {
        QDate date;
        int days;
    } years[] = {{QDate(2009, 6, 1), 365}, {QDate(2008, 6, 1), 366}};
    for (const auto& year : years) {
        SCOPED_TRACE(year.days);
        rlt_Manual2 window;
        openOn(window, year.date);
        EXPECT_EQ(window.DTPicker1->Text(), QString::number(year.date.year()));
        ASSERT_EQ(window.ListView1->Rows(), year.days);
        for (int month = 1; month <= 12; ++month) {
            const QString key = month_rows::monthKey(QDate(year.date.year(), month, 1));
            EXPECT_EQ(monthRows(ana, key), 1) << key;
            EXPECT_EQ(stored(ana, key, "Empresa").toInt(), company);
            EXPECT_EQ(stored(ana, key, "SaldoFinal").toInt(), 0);
        }
        EXPECT_EQ(totals(window), QStringList({"00:00", "00:00", "00:00"}));
        EXPECT_EQ(window.MesAno, QString("12/%1").arg(year.date.year()));
        EXPECT_TRUE(window.Command1->isEnabled());
    }
    EXPECT_EQ(monthRowsOf(ana), 24);
    // Days carry their month's names, and 29 February only in a leap year.
    rlt_Manual2 window;
    openOn(window, QDate(2008, 1, 1));
    EXPECT_EQ(window.ListView1->CellText(0, 0), "1 -ter/jan");
    EXPECT_EQ(window.ListView1->CellText(59, 0), "29 -sex/fev");
    EXPECT_EQ(window.ListView1->CellText(365, 0), "31 -qua/dez");
    EXPECT_EQ(window.Label2->text(), "Ano");
    EXPECT_EQ(window.Label6->text(), "Saldo final do ano");
    EXPECT_EQ(window.statementTotals().finalCaption, "Saldo final do ano");
    EXPECT_TRUE(window.statementPeriod().wholeYear);
}

TEST_F(AnnualStatementWindow, TheFirstOf2009IsAThursdayAndWeekendsHaveTheirColour) {
    rlt_Manual2 window;
    openOn(window, QDate(2009, 1, 1));
    EXPECT_EQ(window.ListView1->CellText(0, 0), "1 -qui/jan");
    EXPECT_EQ(window.ListView1->CellText(2, 0), QString::fromUtf8("3 -sáb/jan"));
    EXPECT_EQ(window.ListView1->CellBackColor(2, 1), day_rows::kWeekendColor);
    EXPECT_NE(window.ListView1->CellBackColor(0, 1), day_rows::kWeekendColor);
    EXPECT_EQ(window.ListView1->CellBackColor(0, 0), day_rows::kDayCellColor);
}

TEST_F(AnnualStatementWindow, WithTheBoxTickedOnlyDaysWithSomeAmountAreListed) {
    emptyMonth(ana, "03/2009");
    setDay(ana, "03/2009", 2, 480, 0, 0);                             // to work only: listed
    setDay(ana, "03/2009", 3, 0, 0, 0, QString::fromUtf8("Feriado")); // a remark alone: not listed
    setDay(ana, "03/2009", 4, 0, 0, -30);                             // a balance alone: listed
    rlt_Manual2 window;
    openOn(window, QDate(2009, 3, 1));
    ASSERT_EQ(window.ListView1->Rows(), 365);
    window.ckSALDO->setValue(1);
    window.ckSALDO_Click();
    ASSERT_EQ(window.ListView1->Rows(), 2);
    EXPECT_EQ(rowCells(*window.ListView1, 0), QStringList({"2 -seg/mar", "08:00", "", "", ""}));
    EXPECT_EQ(rowCells(*window.ListView1, 1), QStringList({"4 -qua/mar", "", "", "-00:30", ""}));
    EXPECT_EQ(totals(window), QStringList({"08:00", "00:00", "-00:30"}));
}

// Days holding what the program cannot read are listed, marked, even with the box ticked; the year's totals that
// would include them are marked; one box for the year names them with their months, once while the window is open.
TEST_F(AnnualStatementWindow, DaysThatCannotBeReadAreListedMarkedWithOneBoxForTheYear) {
    emptyMonth(ana, "03/2009");
    setDay(ana, "03/2009", 2, 480, 0, 0);
    setDay(ana, "03/2009", 5, 0, 0, QByteArray("\x01", 1));
    emptyMonth(ana, "07/2009");
    setDay(ana, "07/2009", 6, 3000000000LL, 0, 0);
    host.expectMessage(
        QStringLiteral("O Horalis não pode ler estes valores de Ana em 2009: em 03/2009, o saldo do dia 5 "
                       "(dados binários); em 07/2009, as horas a trabalhar do dia 6 (3000000000)."));
    rlt_Manual2 window;
    openOn(window, QDate(2009, 3, 1));
    EXPECT_EQ(host.transcript().size(), 1u);
    window.ckSALDO->setValue(1); // raises Click, which loads the year again: its box is not shown again
    EXPECT_EQ(host.transcript().size(), 1u);
    ASSERT_EQ(window.ListView1->Rows(), 3);
    EXPECT_EQ(rowCells(*window.ListView1, 0), QStringList({"2 -seg/mar", "08:00", "", "", ""}));
    EXPECT_EQ(rowCells(*window.ListView1, 1), QStringList({"5 -qui/mar", "", "", "ilegível", ""}));
    EXPECT_EQ(rowCells(*window.ListView1, 2), QStringList({"6 -seg/jul", "ilegível", "", "", ""}));
    EXPECT_EQ(totals(window), QStringList({"ilegível", "00:00", "ilegível"}));
}

// A row of Ana's under a key that is no month key may be the month it spells (a blob spelling "02/2009"), or any month
// (a word): the year is still listed, no row is made beside that one for a month it may be, the year's totals are
// marked, and one box names it once, however many months it may be, beside a value of March that cannot be read;
// the months it cannot be are made as always.
TEST_F(AnnualStatementWindow, NoMonthIsMadeBesideARowUnderAKeyThatMayBeIt) {
    const struct {
        const char* name;
        QVariant key;
        QString named;
        int monthsItMayBe;
    } cases[] = {
        {"a blob spelling February", QByteArray("02/2009"), "um mês gravado como dados binários ('02/2009')", 1},
        {"a word", QStringLiteral("abc"), "um mês gravado como 'abc'", 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().Execute("DELETE FROM HORAS");
        db().Execute("INSERT INTO HORAS (Empresa, Matricula, mesano, SaldoFinal) VALUES (?, ?, ?, 480)",
                     {company, ana, c.key});
        if (c.monthsItMayBe == 1) {
            emptyMonth(ana, "03/2009");
            setDay(ana, "03/2009", 5, 0, 0, QByteArray("\x01", 1));
        }
        const QString march =
            c.monthsItMayBe == 1 ? QStringLiteral("em 03/2009, o saldo do dia 5 (dados binários); ") : QString();
        host.expectMessage(QStringLiteral("O Horalis não pode ler %1 de Ana em 2009: %2%3.\r\n")
                               .arg(march.isEmpty() ? "este valor" : "estes valores", march, c.named));
        rlt_Manual2 window;
        openOn(window, QDate(2009, 3, 1));
        EXPECT_EQ(monthRowsOf(ana), 1 + 12 - c.monthsItMayBe);
        EXPECT_EQ(monthRows(ana, "02/2009"), 0);
        EXPECT_EQ(window.ListView1->Rows(), 365 - (c.monthsItMayBe == 1 ? 28 : 365));
        EXPECT_EQ(totals(window), QStringList({"ilegível", "ilegível", "ilegível"}));
    }
}

TEST_F(AnnualStatementWindow, TheYearBalanceAddsTheBalanceCarriedIntoEachMonth) {
    for (const QString key : {"01/2009", "07/2009"}) {
        emptyMonth(ana, key);
        db().Execute("UPDATE HORAS SET Saldo_Ant = 60 WHERE Matricula = ? AND mesano = ?", {ana, key});
    }
    rlt_Manual2 window;
    openOn(window, QDate(2009, 5, 1));
    EXPECT_EQ(window.lTOT->text(), "02:00");
}

TEST_F(AnnualStatementWindow, AThousandHoursShowFiveHourDigits) {
    emptyMonth(ana, "08/2009");
    setDay(ana, "08/2009", 10, 0, 60000, 0);
    rlt_Manual2 window;
    openOn(window, QDate(2009, 5, 1));
    EXPECT_EQ(window.lTRAB->text(), "01000:00");
}

// The twelve months are one transaction: a June that cannot be made leaves none of the months before it.
TEST_F(AnnualStatementWindow, AYearThatCannotBeLoadedGivesTheShowCBoxAndCreatesNoRow) {
    rlt_Manual2 window;
    openOn(window, QDate(2009, 5, 1));
    db().Execute("CREATE TRIGGER refuse BEFORE INSERT ON HORAS WHEN NEW.mesano = '06/2009' "
                 "BEGIN SELECT RAISE(IGNORE); END");
    host.expectMessage(QString::fromUtf8("in procedure ShowC of Formulário rlt_Manual2"));
    window.Combo1->setCurrentIndex(1); // Bruno: January to May can be made, June cannot
    EXPECT_EQ(window.ListView1->Rows(), 0);
    EXPECT_FALSE(window.Command1->isEnabled());
    EXPECT_FALSE(window.Command3->isEnabled());
    EXPECT_EQ(totals(window), QStringList({"00:00", "00:00", "000:00"}));
    EXPECT_EQ(monthRowsOf(bruno), 0);
}

TEST_F(AnnualStatementWindow, AChangedYearIsLoadedWhenThePickerIsLeft) {
    rlt_Manual2 window;
    openOn(window, QDate(2009, 5, 1));
    window.DTPicker1->pickDate(QDate(2012, 5, 1));
    EXPECT_EQ(window.ListView1->Rows(), 365);
    window.DTPicker1_LostFocus();
    EXPECT_EQ(window.ListView1->Rows(), 366);
    EXPECT_EQ(monthRowsOf(ana), 24);
}

// The year is typed after a click anywhere in the picker and loaded as Tab leaves it.
TEST_F(AnnualStatementWindow, AYearTypedInThePickerIsLoadedWhenTabLeavesIt) {
    rlt_Manual2 window;
    openOn(window, QDate(2009, 5, 1));
    window.show();
    QApplication::setActiveWindow(&window);
    clickAtTheEndAndType(*window.DTPicker1, "2012");
    QTest::keyClick(window.DTPicker1, Qt::Key_Tab);
    EXPECT_EQ(window.ListView1->Rows(), 366);
    EXPECT_EQ(window.DTPicker1->Value(), QDate(2012, 5, 1));
}

} // namespace
