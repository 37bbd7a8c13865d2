// A month holding one day whose stored value the program cannot read, in the two month windows and their one-day
// dialogs. Another day saved there is written, and the month's totals stay as stored, since a sum without the
// unreadable value would be a figure nobody can vouch for; one box names that value and how to mend it. Saving the
// unreadable day itself puts what was typed in its place, and the month's totals are recounted from its days. Such a
// value in a day the month does not have, which no dialog opens, is cleared by saving any day; and days whose sum
// passes 32 bits keep the totals as stored, as the month window calls that sum unreadable, until they are saved again.
#include "tests/entries/month_window_fixture.h"

#include "controls/date_picker.h"
#include "controls/text_box.h"
#include "controls/time_box.h"
#include "entries/FrmLancar1.h"
#include "entries/FrmLancar2.h"
#include "entries/lAcalc.h"
#include "entries/lManual.h"
#include "main/employee_list.h"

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

    // Ana's month `key`: the 5th 08:00 to work, 12:00 worked, 04:00 of balance, the 6th 08:00 each, its totals stored
    // as those days added up; then the assignments `damage` of another program.
    void storeMonth(const QString& key, const QString& damage) {
        db().Execute("DELETE FROM HORAS");
        db().Execute("INSERT INTO HORAS (Empresa, Matricula, mesano, Total_ATrab, Total_Trab, SaldoFinal) "
                     "VALUES (?, ?, ?, 960, 1200, 240)",
                     {company, ana, key});
        setDay(ana, key, 5, 480, 720, 240);
        setDay(ana, key, 6, 480, 480, 0);
        db().Execute(QStringLiteral("UPDATE HORAS SET %1").arg(damage));
    }
    // Ana's February with one of the 5th's values as `bad` has it.
    void storeMonth(const UnreadableValue& bad) {
        storeMonth(kAnasFebruary, QStringLiteral("%1 = %2").arg(QLatin1String(bad.field), QLatin1String(bad.sql)));
    }
    // The month's stored totals and the 5th's value `field` as SQLite keeps them.
    QStringList storedTotals(const QString& key = kAnasFebruary) {
        dao::Recordset row =
            db().OpenRecordset("SELECT Total_ATrab, Total_Trab, SaldoFinal FROM HORAS WHERE Matricula = ? AND "
                               "mesano = ?",
                               {ana, key});
        return {row.Fields(0).Value().toString(), row.Fields(1).Value().toString(), row.Fields(2).Value().toString()};
    }
    // Ana's bank balance as the main window's list shows it.
    QString listedBalance() {
        for (const employee_list::Row& row : employee_list::read(db(), static_cast<int16_t>(company)).rows)
            if (row.Codigo == ana) return employee_list::balanceText(row.balance);
        return QStringLiteral("(não listada)");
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

// Values another program left in a day the month does not have, which no dialog opens, beside a readable one there:
// saving any day of the month clears the value that cannot be read and names it, keeps the readable one, and the
// month's totals and the bank balance count every day again.
TEST_F(UnreadableDay, AValueInADayTheMonthDoesNotHaveIsClearedBySavingAnyDayAndTheTotalsAreRightAgain) {
    const struct {
        const char* name;
        QDate month;
        const char* damage;
        const char* cleared; // the field that cannot be read
        QString named;       // as the boxes name it
        QStringList totals;  // stored once the 10th is saved with 08:00 to work and 09:00 worked
        QStringList shown;   // under the grid
        QString balance;     // in the main list
    } cases[] = {
        {"day 30 of February",
         QDate(2024, 2, 10),
         "Saldo_30 = 'abc', Trab_30 = 60",
         "Saldo_30",
         "o saldo do dia 30 ('abc')",
         {"1440", "1800", "300"},
         {"24:00", "30:00", "05:00"},
         "05:00"},
        {"day 29 of February 2023",
         QDate(2023, 2, 10),
         "Trab_29 = 'abc', Saldo_29 = 60",
         "Trab_29",
         "as horas trabalhadas do dia 29 ('abc')",
         {"1440", "1740", "360"},
         {"24:00", "29:00", "06:00"},
         "06:00"},
        {"day 31 of April",
         QDate(2024, 4, 10),
         "ATrab_31 = x'01', Saldo_31 = -60",
         "ATrab_31",
         "as horas a trabalhar do dia 31 (dados binários)",
         {"1440", "1740", "240"},
         {"24:00", "29:00", "04:00"},
         "04:00"},
    };
    for (const DayDialogCase& d : kDayDialogs) {
        for (const auto& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(QLatin1String(d.name), QLatin1String(c.name)));
            const QString key = month_rows::monthKey(c.month);
            storeMonth(key, QLatin1String(c.damage));
            writeMesCorrente(c.month);
            // The month shown says how such a value goes, though no day of the grid holds it.
            const QString shownBox =
                QStringLiteral(
                    "O Horalis não pode ler este valor de Ana em %1: %2.\r\n\r\nEle aparece como "
                    "\"ilegível\", e também os totais que o incluem.\r\n\r\nO que o Horalis não pode ler "
                    "em dias que o mês não tem, que nenhuma janela abre, é apagado quando qualquer dia do mês "
                    "é gravado.")
                    .arg(key, c.named);
            host.expectMessage(shownBox);
            std::unique_ptr<MonthWindow> window = d.window();
            window->Form_Load();
            EXPECT_EQ(host.transcript().back().text, shownBox);
            const size_t before = host.transcript().size();

            const QString box = QStringLiteral("O dia %1 foi gravado.\r\n\r\nO Horalis apagou este valor, que não "
                                               "podia ler: %2. Ele foi apagado porque nenhum dia do calendário de %3 o "
                                               "guarda, e nenhuma janela abre esse dia para corrigi-lo. Os totais do "
                                               "mês foram recalculados.")
                                    .arg(c.month.toString("dd/MM/yyyy"), c.named, key);
            host.expectMessage(box);
            host.onModal(d.dialog, [&](QDialog& shown) {
                auto& dialog = dynamic_cast<DayDialog&>(shown);
                d.saveNineHours(dialog);
                dialog.btCANCELAR_Click();
                return 0;
            });
            window->ListView1->setRow(9);
            window->ListView1_DblClick();

            ASSERT_EQ(host.transcript().size(), before + 1);
            EXPECT_EQ(host.transcript().back().text, box);
            EXPECT_EQ(stored(ana, key, c.cleared).toString(), "0");
            EXPECT_EQ(storedTotals(key), c.totals);
            EXPECT_EQ(totals(*window), c.shown);
            EXPECT_EQ(listedBalance(), c.balance);
        }
    }
}

// Days whose running sum passes 32 bits, though the days after bring it back inside them: the month window calls that
// total unreadable, and a day saved beside them writes no other figure for it. The totals stay as stored, and the box
// names the day beyond a day's limits and how to save it again, a double click being refused on a day of 24 hours or
// more; done so, the month and the bank balance are right. A day the month does not have is named as no window opens.
TEST_F(UnreadableDay, DaysWhoseSumPasses32BitsKeepTheStoredTotalsAndTheBoxSaysHowToMendThem) {
    const QString kept = QStringLiteral("O dia 10/02/2024 foi gravado, mas os totais do mês 02/2024 ficaram como "
                                        "estavam, porque o Horalis não pode ler este valor do mês: %1 (a soma passa "
                                        "dos limites do Horalis).\r\n\r\nEste valor passa dos limites de um dia (de "
                                        "-10.080 a 10.080 minutos): %2. ");
    const QString saveAgain = QStringLiteral("Para corrigir, grave o dia 1 outra vez com os valores certos (se ele não "
                                             "abrir com um duplo clique, abra outro dia e troque a data pela dele): "
                                             "eles tomam o lugar do que passa dos limites, e os totais do mês são "
                                             "recalculados.");
    const struct {
        const char* name;
        const char* damage;
        QString total; // as the boxes name it
        int shownAt;   // under the grid: to work, worked, final balance
        QString beyond;
        QString mending;
        bool doubleClickRefused; // on the 1st
        QStringList
            mended;      // shown once day 1 is saved again with 08:00 to work and 09:00 worked; none when it cannot be
        QString balance; // then
    } cases[] = {
        {"worked past 32 bits at the 2nd, back inside them at the 3rd",
         "Trab_1 = 2147483647, Trab_2 = 1000, Trab_3 = -2000",
         "o total trabalhado",
         1,
         "as horas trabalhadas do dia 1 (2147483647)",
         saveAgain,
         true,
         {"32:00", "21:20", "06:00"},
         "06:00"},
        {"a balance below 32 bits at the 2nd, back inside them at the 3rd",
         "Saldo_1 = -2147483000, Saldo_2 = -1000, Saldo_3 = 2000",
         "o saldo do mês",
         2,
         "o saldo do dia 1 (-2147483000)",
         saveAgain,
         false,
         {"32:00", "38:00", "22:40"},
         "22:40"},
        {"worked past 32 bits in day 30 of February",
         "Trab_30 = 2147483647",
         "o total trabalhado",
         1,
         "as horas trabalhadas do dia 30 (2147483647)",
         "O mês não tem o dia 30, que nenhuma janela abre: para corrigir o que ele guarda, apague as horas do "
         "funcionário nesse mês em \"Zerar horas\" e lance os dias outra vez, ou corrija-o no programa que o gravou.",
         false,
         {},
         "04:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storeMonth(kAnasFebruary, QLatin1String(c.damage));
        host.expectMessage(QStringLiteral("de Ana em 02/2024: %1 (a soma passa dos limites do Horalis).").arg(c.total));
        lManual window;
        window.Form_Load();
        EXPECT_EQ(totals(window).value(c.shownAt), "ilegível");
        const size_t before = host.transcript().size();

        const QString box = kept.arg(c.total, c.beyond) + c.mending;
        host.expectMessage(box);
        host.onModal("FrmLancar1", [&](QDialog& shown) {
            auto& dialog = dynamic_cast<FrmLancar1&>(shown);
            dialog.dtATrab->setValue(QTime(8, 0));
            dialog.dtTrab->setValue(QTime(9, 0));
            dialog.btLANCAR_Click();
            dialog.btCANCELAR_Click();
            return 0;
        });
        window.ListView1->setRow(9);
        window.ListView1_DblClick();
        ASSERT_EQ(host.transcript().size(), before + 1);
        EXPECT_EQ(host.transcript().back().text, box);
        EXPECT_EQ(storedTotals(), QStringList({"960", "1200", "240"}));
        EXPECT_EQ(totals(window).value(c.shownAt), "ilegível");
        if (c.mended.isEmpty()) {
            EXPECT_EQ(listedBalance(), c.balance);
            continue;
        }

        if (c.doubleClickRefused) {
            host.expectMessage(kDayTooLongToChange);
            window.ListView1->setRow(0);
            window.ListView1_DblClick();
            ASSERT_EQ(host.transcript().size(), before + 2);
        }
        // As the box says: another day opened, its date turned to the 1st.
        host.onModal("FrmLancar1", [&](QDialog& shown) {
            auto& dialog = dynamic_cast<FrmLancar1&>(shown);
            dialog.dtDia->setValue(QDate(2024, 2, 1));
            dialog.dtATrab->setValue(QTime(8, 0));
            dialog.dtTrab->setValue(QTime(9, 0));
            dialog.btLANCAR_Click();
            dialog.btCANCELAR_Click();
            return 0;
        });
        const size_t told = host.transcript().size();
        window.ListView1->setRow(9);
        window.ListView1_DblClick();
        EXPECT_EQ(host.transcript().size(), told);
        EXPECT_EQ(totals(window), c.mended);
        EXPECT_EQ(listedBalance(), c.balance);
    }
}

} // namespace
