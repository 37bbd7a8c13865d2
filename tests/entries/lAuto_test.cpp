/*
 * Drives the window that writes the same hours into every day of a range for each checked
 * employee, and the date rules beneath it. A test sets the range and times, queues the expected
 * boxes on the host and runs Command3; the result is then read back from HORAS, one row per
 * employee and month with numbered columns for the days. A run goes through the host's event
 * processing, which tests use to look at the window or act on it midway. Failures undo the whole
 * run, while months that cannot be written or totalled are named in one box at the end.
 */
#include "tests/entries/month_window_fixture.h"

#include "controls/button.h"
#include "controls/date_picker.h"
#include "controls/memo_box.h"
#include "controls/time_box.h"
#include "entries/automatic_entry.h"
#include "entries/lAuto.h"
#include "tests/support/typing.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>

namespace {

class AutomaticEntry : public MonthWindowTest {
protected:
    // Loads the window and sets the range and the day's hours.
    void prepare(lAuto& window, const QDate& from, const QDate& to, QTime worked = QTime(9, 0)) {
        // Has to come first: loading puts its own range and times in the boxes and would overwrite
        // the values set below.
        window.Form_Load();
        window.DTPicker1->setValue(from);
        window.DTPicker2->setValue(to);
        window.dtTrab->setValue(worked);
    }
    // The days of `employee` written in the month `key`: the days whose worked time is not 0.
    QList<int> daysWritten(int32_t employee, const QString& key) {
        QList<int> days;
        for (int day = 1; day <= 31; ++day)
            if (stored(employee, key, QStringLiteral("Trab_%1").arg(day).toUtf8().constData()).toInt() != 0)
                days << day;
        return days;
    }
    // Adds the stored total of each month the employee has, so it is right only if the run has
    // brought SaldoFinal up to date in every row it touched.
    int64_t bankBalance(int32_t employee) {
        return db()
            .OpenRecordset("SELECT SUM(SaldoFinal) AS total FROM HORAS WHERE Matricula = ?", {employee})("total")
            .Value()
            .toLongLong();
    }
    // The names in the order shown, checked or not; checkedEmployees tells which of them a run
    // would write.
    static QStringList listed(const lAuto& window) {
        QStringList names;
        for (int row = 0; row < window.List1->count(); ++row)
            names << window.List1->item(row)->text();
        return names;
    }
};

TEST_F(AutomaticEntry, OpensOnTheNextThirtyDaysWithEveryEmployeeChecked) {
    lAuto window;
    window.Form_Load();
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Lançamento automático"));
    EXPECT_EQ(window.DTPicker1->Value(), QDate(2026, 1, 15)); // the fake clock's today
    // Thirty days on: 16 take 15 January to the 31st, and 14 more reach 14 February.
    EXPECT_EQ(window.DTPicker2->Value(), QDate(2026, 2, 14));
    EXPECT_EQ(window.dtATrab->text(), "08:00");
    EXPECT_EQ(window.dtTrab->text(), "08:00");
    EXPECT_EQ(window.cTipo->itemText(5), QString::fromUtf8("Crédito a 100%"));
    EXPECT_EQ(window.Combo1->itemText(0), "Todos os Departamentos");
    EXPECT_EQ(listed(window), QStringList({"Ana", "Bruno"}));
    EXPECT_EQ(window.checkedEmployees().size(), 2u);
    EXPECT_FALSE(host.waitCursor());
}

TEST_F(AutomaticEntry, OneDayIsWrittenForEachCheckedEmployeeWithTheBankBalanceAtOnce) {
    lAuto window;
    prepare(window, QDate(2024, 3, 5), QDate(2024, 3, 5));
    host.expectMessage(kEntryDone);
    window.Command3->click();
    EXPECT_EQ(host.transcript().back().style, vb::vbInformation);
    EXPECT_EQ(daysWritten(ana, "03/2024"), QList<int>({5}));
    EXPECT_EQ(daysWritten(bruno, "03/2024"), QList<int>({5}));
    // 9:00 worked less 8:00 to work.
    EXPECT_EQ(stored(ana, "03/2024", "Saldo_5").toInt(), 60);
    EXPECT_EQ(stored(ana, "03/2024", "Empresa").toInt(), company);
    EXPECT_EQ(bankBalance(ana), 60);
    // The caption turns from "&Cancelar" to "&Fechar" once a run has finished; after a refused or
    // failed run it stays as it was, and other tests tell the outcomes apart by it.
    EXPECT_EQ(window.Command4->text(), "&Fechar");
    EXPECT_TRUE(window.Command3->isEnabled());
    EXPECT_FALSE(window.Picture2->isVisible());
    // The notice keeps its last text after the run, and Bruno is the last employee written.
    EXPECT_EQ(window.Label9->text(), QStringLiteral("Incluindo horas para\nBruno..."));
    EXPECT_EQ(host.processEventsCalls(), 2);
}

TEST_F(AutomaticEntry, TheProgressNoticeShowsAboveTheFormWhileTheRunGoesOn) {
    lAuto window;
    prepare(window, QDate(2024, 3, 5), QDate(2024, 3, 5));
    // A child of a window that is not shown never counts as visible, so without this the check
    // below would find no control at all.
    window.show();
    QStringList covering; // the controls drawn over the notice while it shows
    // Runs in the middle of the command, while the notice is up; after the click returns it would
    // be too late to look.
    host.onProcessEvents([&window, &covering] {
        const QObjectList& stacked = window.children();
        // Qt draws sibling widgets in the order of their parent's children, later ones on top, so
        // only those after Picture2 can cover it.
        for (qsizetype above = stacked.indexOf(window.Picture2) + 1; above < stacked.size(); ++above) {
            const auto* control = qobject_cast<const QWidget*>(stacked[above]);
            if (control && control->isVisible() && control->geometry().intersects(window.Picture2->geometry()))
                covering << QString::fromLatin1(control->metaObject()->className());
        }
    });
    host.expectMessage(kEntryDone);
    window.Command3->click();
    // Makes sure the hook ran: an empty list would otherwise also come from never having looked.
    EXPECT_GT(host.processEventsCalls(), 0);
    EXPECT_TRUE(covering.isEmpty()) << covering.join(", ");
}

TEST_F(AutomaticEntry, TheRangeAndTimesTypedAreWhatIsWrittenAndAnUnreadableOneWritesNothing) {
    lAuto window;
    window.Form_Load();
    window.show();
    QApplication::setActiveWindow(&window);
    // Keys typed one after the other, without separators: day, month and year here, hours and
    // minutes in the time boxes.
    clickAtTheEndAndType(*window.DTPicker1, "04032024");
    clickAtTheEndAndType(*window.DTPicker2, "05032024");
    clickAtTheEndAndType(*window.dtATrab, "0700");
    // Only the hour is typed, so the time is incomplete and the run must stop before its first
    // write, although the range and the other time can be read.
    clickAtTheEndAndType(*window.dtTrab, "07");
    host.expectMessage(QString::fromUtf8("Hora inválida."));
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    EXPECT_EQ(db().OpenRecordset("SELECT * FROM HORAS").RecordCount(), 0);
    // Completes the pending 07 to 07:45, without typing the hour again.
    QTest::keyClicks(window.dtTrab, "45");
    host.expectMessage(kEntryDone);
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    EXPECT_EQ(daysWritten(ana, "03/2024"), QList<int>({4, 5}));
    EXPECT_EQ(stored(ana, "03/2024", "ATrab_5").toInt(), 420);
    // 7 * 60 + 45 = 465, and 7 * 60 = 420 to work: the typed times are stored, not the 08:00 the
    // window opened with.
    EXPECT_EQ(stored(ana, "03/2024", "Trab_5").toInt(), 465);
}

TEST_F(AutomaticEntry, AReversedRangeIsRefusedAndWritesNothing) {
    lAuto window;
    prepare(window, QDate(2024, 3, 6), QDate(2024, 3, 5));
    // The focus can be checked only in a shown, active window; the refusal must put it on the
    // first date, ready to be corrected.
    window.show();
    QApplication::setActiveWindow(&window);
    host.expectMessage(kReversedRange);
    window.Command3_Click();
    EXPECT_EQ(host.transcript().back().style, vb::vbExclamation);
    EXPECT_EQ(QApplication::focusWidget(), window.DTPicker1);
    EXPECT_TRUE(window.Command3->isEnabled());
    // The refusal does not count as a finished run, so the caption has not changed.
    EXPECT_EQ(window.Command4->text(), "&Cancelar");
    EXPECT_EQ(monthRows(ana, "03/2024"), 0);
}

TEST_F(AutomaticEntry, EachDayGoesIntoTheRowOfItsOwnMonthAcrossMonthAndYearEnds) {
    lAuto window;
    // Four days over a year's end, two in each month's row.
    prepare(window, QDate(2023, 12, 30), QDate(2024, 1, 2));
    host.expectMessage(kEntryDone);
    window.Command3_Click();
    EXPECT_EQ(daysWritten(bruno, "12/2023"), QList<int>({30, 31}));
    EXPECT_EQ(daysWritten(bruno, "01/2024"), QList<int>({1, 2}));
    // The same window runs again without being reloaded. 2024 is a leap year, so 29 February lies
    // inside this range.
    window.DTPicker1->setValue(QDate(2024, 2, 28));
    window.DTPicker2->setValue(QDate(2024, 3, 1));
    host.expectMessage(kEntryDone);
    window.Command3_Click();
    EXPECT_EQ(daysWritten(bruno, "02/2024"), QList<int>({28, 29}));
    EXPECT_EQ(daysWritten(bruno, "03/2024"), QList<int>({1}));
    EXPECT_EQ(monthRows(bruno, "02/2024"), 1);
    // Seven days of 60 minutes: four from the first run and three from the second, spread over
    // four rows.
    EXPECT_EQ(bankBalance(bruno), 7 * 60);
}

TEST_F(AutomaticEntry, WithNobodyCheckedNothingIsWrittenAndTheRunStillEnds) {
    lAuto window;
    prepare(window, QDate(2024, 3, 1), QDate(2024, 3, 31));
    // Command2 unchecks every employee, and Command1, further down, checks them all again.
    window.Command2_Click();
    EXPECT_TRUE(window.checkedEmployees().empty());
    // An empty run ends like any other, with the success box and the "&Fechar" caption, though no
    // row has been made.
    host.expectMessage(kEntryDone);
    window.Command3_Click();
    EXPECT_EQ(db().OpenRecordset("SELECT * FROM HORAS").RecordCount(), 0);
    EXPECT_EQ(window.Command4->text(), "&Fechar");
    window.Command1_Click();
    EXPECT_EQ(window.checkedEmployees().size(), 2u);
    EXPECT_EQ(host.beeps(), 0);
}

TEST_F(AutomaticEntry, ADayThatHadValuesIsReplacedAndKeepsItsPunches) {
    emptyMonth(ana, "03/2024");
    // Values, remark and punches all differ from what the run writes, so the test can tell which
    // are replaced and which stay.
    setDay(ana, "03/2024", 4, 300, 300, 0, "Antes", "07:0012:00");
    setDay(ana, "03/2024", 20, 0, 120, 120); // outside the range: counts in the totals
    lAuto window;
    prepare(window, QDate(2024, 3, 4), QDate(2024, 3, 4), QTime(10, 0));
    window.cTipo->setCurrentIndex(1);
    host.expectMessage(kEntryDone);
    window.Command3_Click();
    EXPECT_EQ(stored(ana, "03/2024", "Trab_4").toInt(), 600);
    // Type 1 credits the extra time at one and a half: 600 - 480 = 120 minutes, and 120 * 1.5 =
    // 180.
    EXPECT_EQ(stored(ana, "03/2024", "Saldo_4").toInt(), 180);
    EXPECT_EQ(stored(ana, "03/2024", "Obs_4").toString(), QString::fromUtf8("Crédito a 50%"));
    EXPECT_EQ(stored(ana, "03/2024", "Batidas_4").toString(), "07:0012:00");
    // The 180 of day 4 and the 120 of day 20: the total is taken over the whole month, not just
    // the range.
    EXPECT_EQ(stored(ana, "03/2024", "SaldoFinal").toInt(), 300);
    EXPECT_EQ(monthRows(ana, "03/2024"), 1);
    // The remark box keeps the entry type's text for the next run.
    EXPECT_EQ(window.Text1->Text(), QString::fromUtf8("Crédito a 50%"));
}

TEST_F(AutomaticEntry, DaysBeforeAdmissionAndAfterDismissalAreLeftOutAndSaidSo) {
    db().Execute("UPDATE FUNCS SET admissao = ? WHERE Codigo = ?", {QDate(2024, 3, 3), ana});
    db().Execute("UPDATE FUNCS SET rescisao = ? WHERE Codigo = ?", {QDate(2024, 3, 2), bruno});
    lAuto window;
    prepare(window, QDate(2024, 3, 1), QDate(2024, 3, 4));
    // One note is added to the success box, though days were left out for both employees.
    host.expectMessage(kEntryDone + QStringLiteral("\n\n") + kDaysLeftOut);
    window.Command3_Click();
    // The days of admission and dismissal themselves count: Ana starts on the 3rd, and Bruno still
    // gets the 2nd.
    EXPECT_EQ(daysWritten(ana, "03/2024"), QList<int>({3, 4}));
    EXPECT_EQ(daysWritten(bruno, "03/2024"), QList<int>({1, 2}));
}

// The box says whose the failure is, his name cut short on one line as every box cuts one.
TEST_F(AutomaticEntry, AFailureOnOneEmployeeWritesNothingForAnyone) {
    // SQLite takes no bound parameters inside a trigger, so the code is put into the text. Only
    // Bruno's rows set it off; Ana's would be written without trouble.
    db().Execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON HORAS WHEN NEW.Matricula = %1 "
                                "BEGIN SELECT RAISE(ABORT, 'recusado'); END")
                     .arg(bruno));
    db().Execute("UPDATE FUNCS SET Nome = ? WHERE Codigo = ?", {QStringLiteral("Bruno\n").repeated(3000), bruno});
    lAuto window;
    // Two months, so that there is more than one row per employee to undo.
    prepare(window, QDate(2024, 3, 1), QDate(2024, 4, 30));
    host.expectMessage(QStringLiteral("Bruno ").repeated(13) + QString::fromUtf8("B…: "));
    // Two boxes in this order: first the error with the employee's name, then the word that
    // nothing was written.
    host.expectMessage(kNothingWritten);
    window.Command3_Click();
    EXPECT_TRUE(host.transcript().front().text.contains("Command3_Click"));
    // The stored name has 3000 * 6 = 18000 characters, so a report this short proves that it was
    // cut.
    EXPECT_LT(host.transcript().front().text.size(), 400);
    EXPECT_EQ(host.transcript().front().title, "Erro - Ajude-nos a resolver.");
    // Counts rows of every employee, so neither Ana's days nor an empty month row may be left
    // behind by the failed run.
    EXPECT_EQ(db().OpenRecordset("SELECT * FROM HORAS").RecordCount(), 0);
    EXPECT_TRUE(window.Command3->isEnabled());
    EXPECT_EQ(window.Command4->text(), "&Cancelar");
    EXPECT_FALSE(host.waitCursor());
}

// Bruno has a row under a key that is no month key and spells March: his March is left as it was, whether it has a
// row of its own or none is made beside that one; everything else is written, Ana's March and his April too; and one
// plain box names the month left and why, in place of the success.
TEST_F(AutomaticEntry, AMonthBesideARowUnderAKeyThatMayBeItIsLeftAndNamedAndTheRestIsWritten) {
    const struct {
        const char* name;
        bool marchRow; // Bruno's March has a row of its own
    } cases[] = {{"without a row of March", false}, {"beside March's own row", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty table; otherwise the months written by the first would
        // still be there in the second.
        db().Execute("DELETE FROM HORAS");
        db().Execute("INSERT INTO HORAS (Empresa, Matricula, mesano) VALUES (?, ?, ?)",
                     {company, bruno, QByteArray("03/2024")});
        if (c.marchRow) emptyMonth(bruno, "03/2024");
        lAuto window;
        prepare(window, QDate(2024, 3, 1), QDate(2024, 4, 2));
        // The transcript runs on over both cases, so the single box is counted from here.
        const size_t boxes = host.transcript().size();
        host.expectMessage(
            "O Horalis não gravou neste mês, porque o funcionário tem, ao lado dele, um mês gravado de um jeito que "
            "o Horalis não pode ler e que pode ser o mesmo mês: Bruno em 03/2024 (um mês gravado como dados binários "
            "('03/2024')).\r\n\r\nEsse mês ficou como estava; os outros foram lançados.");
        window.Command3_Click();
        ASSERT_EQ(host.transcript().size(), boxes + 1);
        EXPECT_EQ(host.transcript().back().style, vb::vbOKOnly | vb::vbExclamation);
        EXPECT_EQ(host.transcript().back().title, "Horalis v3.0");
        EXPECT_EQ(daysWritten(ana, "03/2024").size(), 31);
        EXPECT_EQ(daysWritten(ana, "04/2024"), QList<int>({1, 2}));
        EXPECT_EQ(daysWritten(bruno, "04/2024"), QList<int>({1, 2}));
        // Counts the rows under the text key: none may be made, and the one already there must
        // remain, with its days still empty as the next check shows.
        EXPECT_EQ(monthRows(bruno, "03/2024"), c.marchRow ? 1 : 0);
        EXPECT_EQ(daysWritten(bruno, "03/2024"), QList<int>());
        EXPECT_EQ(window.Command4->text(), "&Fechar");
    }
}

// Ana's February holds a balance of the 5th that cannot be read, its totals stored as they were before. A run beside
// that day writes its days and leaves her totals as stored, never a sum without the 5th, and the one box says so after
// the success, naming the value and how to mend it; Bruno's month is written and totalled as ever. A run over the 5th
// puts the day typed in its place, and her month is totalled from its days.
TEST_F(AutomaticEntry, AMonthWithAnUnreadableDayGetsItsDaysAndKeepsItsTotalsUnlessThatDayIsWritten) {
    // The stored totals agree with the days as they were before the 5th's balance was spoilt: 480
    // + 480 = 960, 720 + 480 = 1200 and 240 + 0 = 240. Called before each run, so that both start
    // from the same month.
    const auto storeAnasFebruary = [this] {
        db().Execute("DELETE FROM HORAS");
        db().Execute("INSERT INTO HORAS (Empresa, Matricula, mesano, Total_ATrab, Total_Trab, SaldoFinal) "
                     "VALUES (?, ?, '02/2024', 960, 1200, 240)",
                     {company, ana});
        setDay(ana, "02/2024", 5, 480, 720, "xyz");
        setDay(ana, "02/2024", 6, 480, 480, 0);
    };
    const auto anasTotals = [this] {
        return QStringList({stored(ana, "02/2024", "Total_ATrab").toString(),
                            stored(ana, "02/2024", "Total_Trab").toString(),
                            stored(ana, "02/2024", "SaldoFinal").toString()});
    };

    storeAnasFebruary();
    {
        lAuto window;
        // Beside the 5th, not over it: the unreadable balance stays, so the month cannot be
        // summed.
        prepare(window, QDate(2024, 2, 10), QDate(2024, 2, 11));
        const QString box =
            kEntryDone + QStringLiteral("\r\n\r\nOs totais deste mês ficaram como estavam, porque o Horalis não pode "
                                        "ler este valor de outro dia dele: Ana em 02/2024 (o saldo do dia 5 ('xyz'))."
                                        "\r\n\r\nPara corrigir, abra esse dia em \"Manual...\" ou \"A calcular...\" "
                                        "e grave-o outra vez com os valores certos: eles tomam o lugar do que não pode "
                                        "ser lido, e os totais do mês são recalculados.");
        host.expectMessage(box);
        const size_t before = host.transcript().size();
        window.Command3_Click();
        ASSERT_EQ(host.transcript().size(), before + 1);
        EXPECT_EQ(host.transcript().back().text, box);
        EXPECT_EQ(host.transcript().back().style, vb::vbOKOnly | vb::vbExclamation);
        // The 5th and 6th are listed because they had worked time already; the run added the 10th
        // and 11th.
        EXPECT_EQ(daysWritten(ana, "02/2024"), QList<int>({5, 6, 10, 11}));
        // Had the two new days been added to the stored totals, these would read 1920, 2280 and
        // 360.
        EXPECT_EQ(anasTotals(), QStringList({"960", "1200", "240"}));
        EXPECT_EQ(stored(ana, "02/2024", "Saldo_5").toString(), "xyz");
        // The trouble stays with Ana's month: Bruno gets two days of 60.
        EXPECT_EQ(stored(bruno, "02/2024", "SaldoFinal").toInt(), 120);
    }

    storeAnasFebruary();
    {
        lAuto window;
        // Both stored days are overwritten, the unreadable one included, so nothing is left that
        // cannot be read.
        prepare(window, QDate(2024, 2, 5), QDate(2024, 2, 6));
        host.expectMessage(kEntryDone);
        window.Command3_Click();
        EXPECT_EQ(host.transcript().back().style, vb::vbInformation);
        EXPECT_EQ(stored(ana, "02/2024", "Saldo_5").toInt(), 60);
        // Two days of 480 to work, 540 worked and 60 balance, with nothing carried over from the
        // stored 1200 and 240.
        EXPECT_EQ(anasTotals(), QStringList({"960", "1080", "120"}));
    }
}

// Ana's February holds a value that cannot be read in its day 30, which no window opens, and a readable one there. A
// run over other days clears the first, names it after the success, keeps the second, and her month is totalled at
// once.
TEST_F(AutomaticEntry, AValueInADayTheMonthDoesNotHaveIsClearedByTheRunAndNamed) {
    db().Execute("INSERT INTO HORAS (Empresa, Matricula, mesano, Total_ATrab, Total_Trab, SaldoFinal) "
                 "VALUES (?, ?, '02/2024', 960, 1200, 240)",
                 {company, ana});
    setDay(ana, "02/2024", 5, 480, 720, 240);
    setDay(ana, "02/2024", 6, 480, 480, 0);
    // February has no day 30, but the row has columns for it. The worked 60 can be read and the
    // balance cannot, so each must meet a different fate.
    setDay(ana, "02/2024", 30, 0, 60, "abc");
    lAuto window;
    prepare(window, QDate(2024, 2, 10), QDate(2024, 2, 11));
    const QString box =
        kEntryDone + QStringLiteral("\r\n\r\nO Horalis apagou este valor, que não podia ler: Ana em 02/2024 (o saldo "
                                    "do dia 30 ('abc')). Ele foi apagado porque nenhum dia do calendário desse mês o "
                                    "guarda, e nenhuma janela abre esse dia para corrigi-lo.");
    host.expectMessage(box);
    window.Command3_Click();
    EXPECT_EQ(host.transcript().back().text, box);
    EXPECT_EQ(host.transcript().back().style, vb::vbOKOnly | vb::vbExclamation);
    EXPECT_EQ(stored(ana, "02/2024", "Saldo_30").toString(), "0");
    EXPECT_EQ(stored(ana, "02/2024", "Trab_30").toString(), "60");
    EXPECT_EQ(
        QStringList({stored(ana, "02/2024", "Total_ATrab").toString(), stored(ana, "02/2024", "Total_Trab").toString(),
                     stored(ana, "02/2024", "SaldoFinal").toString()}),
        QStringList({"1920", "2340", "360"}));
    EXPECT_EQ(bankBalance(ana), 360);
}

TEST_F(AutomaticEntry, ADepartmentListsItsEmployeesWhateverTheCaseOfItsName) {
    makeEmployee(db(), {.Nome = "Carla", .Empresa = company, .DEPTO = "vendas"});
    makeEmployee(db(), {.Nome = "Davi", .Empresa = company, .DEPTO = "Vendas"});
    makeEmployee(db(), {.Nome = "Elisa", .Empresa = company, .DEPTO = "Compras"});
    // Same department name under another company: must not appear in the list.
    makeEmployee(db(), {.Nome = "Fora", .Empresa = makeCompany(db(), "Outra"), .DEPTO = "Vendas"});
    // A department of blanks gives no entry of its own, while Ana still shows under all
    // departments.
    db().Execute("UPDATE FUNCS SET DEPTO = '  ' WHERE Codigo = ?", {ana});
    const int32_t nameless = makeEmployee(db(), {.Nome = "x", .Empresa = company});
    // An employee without a name is left out of the list, which is why five names are expected and
    // not six.
    db().Execute("UPDATE FUNCS SET Nome = NULL WHERE Codigo = ?", {nameless});
    lAuto window;
    window.Form_Load();
    ASSERT_EQ(window.Combo1->count(), 3);
    EXPECT_EQ(window.Combo1->itemText(1), "Compras");
    // The two spellings share one entry, and which of them it shows is left open, hence the
    // comparison in lower case.
    EXPECT_EQ(window.Combo1->itemText(2).toLower(), "vendas");
    EXPECT_EQ(listed(window), QStringList({"Ana", "Bruno", "Carla", "Davi", "Elisa"}));
    window.Combo1->setCurrentIndex(2);
    EXPECT_EQ(listed(window), QStringList({"Carla", "Davi"}));
    // Choosing a department checks the employees it lists, so a run would write just these two.
    EXPECT_EQ(window.checkedEmployees().size(), 2u);
    window.Combo1->setCurrentIndex(0);
    EXPECT_EQ(listed(window).size(), 5);
}

// A host that lets the test act while the run lets window messages through.
class ActingHost : public ScriptedUiHost {
public:
    std::function<void()> meanwhile;
    // The base class does its own work first; the test's action then happens while the run is
    // still waiting for this call. With no action set, this host behaves as its base.
    void runPendingEvents() override {
        ScriptedUiHost::runPendingEvents();
        if (meanwhile) meanwhile();
    }
};

TEST_F(AutomaticEntry, TheWindowCannotBeClosedWhileARunGoesOn) {
    ActingHost acting;
    // Takes the place of the fixture's host, so the boxes of this test are expected on `acting`.
    setUiHost(&acting);
    lAuto window;
    prepare(window, QDate(2024, 3, 1), QDate(2024, 3, 2));
    window.show();
    // Tries both ways out, the window's own close and the button, while the run is on; neither may
    // hide the window or cut the run short.
    acting.meanwhile = [&window] {
        EXPECT_FALSE(window.Command3->isEnabled());
        EXPECT_TRUE(window.Picture2->isVisible());
        window.close();
        window.Command4_Click();
    };
    acting.expectMessage(kEntryDone);
    window.Command3_Click();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(daysWritten(bruno, "03/2024"), QList<int>({1, 2}));
    // The same call that was refused during the run closes the window now that it has ended.
    window.Command4_Click();
    EXPECT_FALSE(window.isVisible());
    // `acting` ends with this test, so the fixture's host has to be put back before then.
    setUiHost(&host);
}

TEST(AutomaticEntryDays, TheRangeIsCutToTheEmploymentPeriodMonthByMonth) {
    using automatic_entry::MonthDays;
    // No admission or dismissal set, so the range is split by month but not cut.
    const automatic_entry::Employee always{.code = 1};
    EXPECT_EQ(automatic_entry::monthsToWrite(QDate(2024, 1, 30), QDate(2024, 2, 2), always),
              std::vector<MonthDays>({{QDate(2024, 1, 1), {30, 31}}, {QDate(2024, 2, 1), {1, 2}}}));
    EXPECT_TRUE(automatic_entry::monthsToWrite(QDate(2024, 2, 3), QDate(2024, 2, 2), always).empty());
    // An admission in the year 1000 counts as none, just as an early dismissal does below, so only
    // the dismissal limits this employee.
    const automatic_entry::Employee gone = automatic_entry::employeeOf(2, "x", QDate(1000, 1, 1), QDate(2024, 1, 31));
    EXPECT_FALSE(gone.admitted);
    EXPECT_EQ(automatic_entry::monthsToWrite(QDate(2024, 1, 30), QDate(2024, 2, 2), gone),
              std::vector<MonthDays>({{QDate(2024, 1, 1), {30, 31}}}));
    // 1 and 2 February fall after the dismissal. With the range ending on the 31st, the day of
    // dismissal itself, nothing is left out.
    EXPECT_TRUE(automatic_entry::leavesDaysOut(QDate(2024, 1, 30), QDate(2024, 2, 2), gone));
    EXPECT_FALSE(automatic_entry::leavesDaysOut(QDate(2024, 1, 30), QDate(2024, 1, 31), gone));
    // A dismissal on or before 31/12/1900 is none, as in the main window.
    EXPECT_FALSE(automatic_entry::employeeOf(3, "y", QVariant(), QDate(1900, 12, 31)).dismissed);
}

} // namespace
