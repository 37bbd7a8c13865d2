// A month holding one day whose stored value the program cannot read, in the two month windows and their one-day
// dialogs. Another day saved there is written, and the month's totals stay as stored, since a sum without the
// unreadable value would be a figure nobody can vouch for; one box names that value and how to mend it. Saving the
// unreadable day itself puts what was typed in its place, and the month's totals are recounted from its days.
#include "tests/entries/month_window_fixture.h"

#include "controls/text_box.h"
#include "controls/time_box.h"
#include "entries/FrmLancar1.h"
#include "entries/FrmLancar2.h"
#include "entries/lAcalc.h"
#include "entries/lManual.h"

#include <QLabel>
#include <QTime>

namespace {

const QString kAnasFebruary = QStringLiteral("02/2024");

// One of the 5th's values as another program left it.
struct UnreadableValue {
    const char* field;
    const char* sql; // as SQLite stores it from this literal
    QString named;   // as the boxes name it
    int total;       // the total under the grid that adds it up: to work, worked, final balance
};

const UnreadableValue kUnreadableValues[] = {
    {"Saldo_5", "'xyz'", "o saldo do dia 5 ('xyz')", 2},
    {"Trab_5", "4294967296", "as horas trabalhadas do dia 5 (4294967296)", 1},
    {"ATrab_5", "x'01'", "as horas a trabalhar do dia 5 (dados binários)", 0},
};

// The dialog a month window opens on a double click, and how the clerk types 08:00 to work and 09:00 worked in it and
// saves.
struct DayDialogCase {
    const char* name;
    std::function<std::unique_ptr<MonthWindow>()> window;
    const char* dialog;
    std::function<void(DayDialog&)> saveNineHours;
};

const DayDialogCase kDayDialogs[] = {
    {"typed hours", [] { return std::unique_ptr<MonthWindow>(new lManual); }, "FrmLancar1",
     [](DayDialog& shown) {
         auto& dialog = dynamic_cast<FrmLancar1&>(shown);
         dialog.dtATrab->setValue(QTime(8, 0));
         dialog.dtTrab->setValue(QTime(9, 0));
         dialog.btLANCAR_Click();
     }},
    {"punches", [] { return std::unique_ptr<MonthWindow>(new lAcalc); }, "FrmLancar2",
     [](DayDialog& shown) {
         auto& dialog = dynamic_cast<FrmLancar2&>(shown);
         dialog.dtATrab->setValue(QTime(8, 0));
         dialog.B1->setText("08:00");
         dialog.B2->setText("17:00");
         dialog.brINSERE_Click();
     }},
};

class UnreadableDay : public MonthWindowTest {
protected:
    void SetUp() override {
        MonthWindowTest::SetUp();
        writeMesCorrente(QDate(2024, 2, 10));
    }

    // Ana's February: the 5th 08:00 to work, 12:00 worked, 04:00 of balance, the 6th 08:00 each, its totals stored as
    // those days added up; then one of the 5th's values as `bad` has it.
    void storeMonth(const UnreadableValue& bad) {
        db().Execute("DELETE FROM HORAS");
        db().Execute("INSERT INTO HORAS (Empresa, Matricula, mesano, Total_ATrab, Total_Trab, SaldoFinal) "
                     "VALUES (?, ?, ?, 960, 1200, 240)",
                     {company, ana, kAnasFebruary});
        setDay(ana, kAnasFebruary, 5, 480, 720, 240);
        setDay(ana, kAnasFebruary, 6, 480, 480, 0);
        db().Execute(QStringLiteral("UPDATE HORAS SET %1 = %2").arg(QLatin1String(bad.field), QLatin1String(bad.sql)));
    }
    // The month's stored totals and the 5th's value `field` as SQLite keeps them.
    QStringList storedTotals() {
        dao::Recordset row =
            db().OpenRecordset("SELECT Total_ATrab, Total_Trab, SaldoFinal FROM HORAS WHERE Matricula = ? AND "
                               "mesano = ?",
                               {ana, kAnasFebruary});
        return {row.Fields(0).Value().toString(), row.Fields(1).Value().toString(), row.Fields(2).Value().toString()};
    }
    QString storedValue(const char* field) {
        dao::Recordset row = db().OpenRecordset(
            QStringLiteral("SELECT quote(%1) FROM HORAS WHERE Matricula = ? AND mesano = ?").arg(QLatin1String(field)),
            {ana, kAnasFebruary});
        return row.Fields(0).Value().toString();
    }
    QStringList storedDay(int day) {
        QStringList values;
        for (const char* prefix : {"ATrab", "Trab", "Saldo"})
            values << stored(ana, kAnasFebruary,
                             QStringLiteral("%1_%2").arg(QLatin1String(prefix)).arg(day).toUtf8().constData())
                          .toString();
        return values;
    }
    // Opens the window on Ana's February, which names the unreadable value in its one box.
    std::unique_ptr<MonthWindow> openMonth(const DayDialogCase& c, const UnreadableValue& bad) {
        host.expectMessage(QStringLiteral("de Ana em 02/2024: %1.").arg(bad.named));
        std::unique_ptr<MonthWindow> window = c.window();
        window->Form_Load();
        EXPECT_EQ(totals(*window).value(bad.total), "ilegível");
        return window;
    }
    static QStringList totals(const MonthWindow& window) {
        return {window.lATRAB->text(), window.lTRAB->text(), window.lTOT->text()};
    }
};

TEST_F(UnreadableDay, AnotherDaySavedIsWrittenTheTotalsStayAsStoredAndOneBoxSaysHowToMendIt) {
    for (const DayDialogCase& c : kDayDialogs) {
        for (const UnreadableValue& bad : kUnreadableValues) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(QLatin1String(c.name), QLatin1String(bad.field)));
            storeMonth(bad);
            const QString damaged = storedValue(bad.field);
            std::unique_ptr<MonthWindow> window = openMonth(c, bad);
            const size_t before = host.transcript().size();

            // The 10th saved, then the 11th the dialog moves on to: one box, at the first.
            const QString box =
                QStringLiteral("O dia 10/02/2024 foi gravado, mas os totais do mês 02/2024 ficaram como estavam, "
                               "porque o Horalis não pode ler este valor do mês: %1.\r\n\r\nPara corrigir, abra o dia "
                               "5 e grave-o outra vez com os valores certos: eles tomam o lugar do que não pode ser "
                               "lido, e os totais do mês são recalculados.")
                    .arg(bad.named);
            host.expectMessage(box);
            host.onModal(c.dialog, [&](QDialog& shown) {
                auto& dialog = dynamic_cast<DayDialog&>(shown);
                c.saveNineHours(dialog);
                c.saveNineHours(dialog);
                dialog.btCANCELAR_Click();
                return 0;
            });
            window->ListView1->setRow(9);
            window->ListView1_DblClick();

            ASSERT_EQ(host.transcript().size(), before + 1);
            EXPECT_EQ(host.transcript().back().text, box);
            EXPECT_EQ(host.transcript().back().style, vb::vbOKOnly | vb::vbExclamation);
            EXPECT_EQ(storedDay(10), QStringList({"480", "540", "60"}));
            EXPECT_EQ(storedDay(11), QStringList({"480", "540", "60"}));
            EXPECT_EQ(storedTotals(), QStringList({"960", "1200", "240"}));
            EXPECT_EQ(storedValue(bad.field), damaged);
            // The month shown again names nothing new, and the total that would include the value is no figure.
            EXPECT_EQ(totals(*window).value(bad.total), "ilegível");
        }
    }
}

TEST_F(UnreadableDay, SavingTheUnreadableDayPutsWhatWasTypedInItsPlaceAndRecountsTheMonth) {
    for (const DayDialogCase& c : kDayDialogs) {
        for (const UnreadableValue& bad : kUnreadableValues) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(QLatin1String(c.name), QLatin1String(bad.field)));
            storeMonth(bad);
            std::unique_ptr<MonthWindow> window = openMonth(c, bad);
            const size_t before = host.transcript().size();
            host.onModal(c.dialog, [&](QDialog& shown) {
                auto& dialog = dynamic_cast<DayDialog&>(shown);
                c.saveNineHours(dialog);
                dialog.btCANCELAR_Click();
                return 0;
            });
            window->ListView1->setRow(4);
            window->ListView1_DblClick();

            EXPECT_EQ(host.transcript().size(), before);
            EXPECT_EQ(storedDay(5), QStringList({"480", "540", "60"}));
            EXPECT_EQ(storedTotals(), QStringList({"960", "1020", "60"}));
            EXPECT_EQ(totals(*window), QStringList({"16:00", "17:00", "01:00"}));
        }
    }
}

} // namespace
