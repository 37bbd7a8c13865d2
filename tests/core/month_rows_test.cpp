#include "core/app_state.h"
#include "core/month_rows.h"
#include "platform/vb_error.h"
#include "tests/support/database_fixture.h"

#include <QLocale>
#include <memory>

namespace {

using month_rows::DayValues;
using month_rows::MonthTotals;
using month_rows::WrittenDays;

class MonthRows : public OpenDatabaseTest {
protected:
    void SetUp() override {
        OpenDatabaseTest::SetUp();
        company = makeCompany(db(), "Empresa Modelo");
        other = makeCompany(db(), "Outra");
        appState().EmpresaAtiva = static_cast<int16_t>(company);
        ana = makeEmployee(db(), {.Nome = "Ana", .Empresa = company});
    }

    int rowCount(const QString& key) {
        return db().OpenRecordset("SELECT * FROM HORAS WHERE Matricula = ? AND mesano = ?", {ana, key}).RecordCount();
    }
    // Sets one field of Ana's row of `key`; the field name is built from the test's own literals.
    void setField(const QString& key, const QString& field, const QVariant& value) {
        db().Execute(QStringLiteral("UPDATE HORAS SET %1 = ? WHERE Matricula = ? AND mesano = ?").arg(field),
                     {value, ana, key});
    }
    QVariant field(const QString& key, const QString& name) {
        dao::Recordset rs = db().OpenRecordset("SELECT * FROM HORAS WHERE Matricula = ? AND mesano = ?", {ana, key});
        return rs.Eof() ? QVariant() : rs.Fields(name).Value();
    }
    MonthTotals recalcOf(const QDate& month) {
        dao::Recordset row = month_rows::AbreMes(db(), ana, month);
        return month_rows::Recalc(db(), row);
    }
    // Counts the updates of HORAS from here on.
    void countUpdates() {
        db().Execute("CREATE TABLE updates (n INTEGER)");
        db().Execute("CREATE TRIGGER count_updates AFTER UPDATE ON HORAS BEGIN INSERT INTO updates VALUES (1); END");
    }
    int updates() { return db().OpenRecordset("SELECT * FROM updates").RecordCount(); }

    int32_t company = 0, other = 0, ana = 0;
};

const QDate kMarch2009(2009, 3, 17);

TEST_F(MonthRows, MonthKeyIsTwoDigitMonthSlashYearWhateverTheLocale) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); // dates written "17.03.09"
    EXPECT_EQ(month_rows::monthKey(kMarch2009), "03/2009");
    EXPECT_EQ(month_rows::monthKey(QDate(2009, 3, 1)), "03/2009");
    EXPECT_EQ(month_rows::monthKey(QDate(2008, 12, 31)), "12/2008");
    EXPECT_EQ(month_rows::monthKey(QDate(1000, 1, 1)), "01/1000");
    QLocale::setDefault(before);
}

// The one rule of what counts as a month row, in C++ and in SQL alike: the keys monthKey writes, and no other.
TEST_F(MonthRows, AMonthKeyIsOneMonthKeyWritesInCodeAndInSqlAlike) {
    const struct {
        const char* key;
        bool isMonth;
    } cases[] = {{"01/2026", true},  {"12/9999", true},  {"10/0001", true},   {"1/2026", false},
                 {"13/2026", false}, {"00/2026", false}, {"05/0000", false},  {"abc", false},
                 {"01/26", false},   {"01-2026", false}, {"01/2026 ", false}, {"", false},
                 {"01/202a", false}, {"0a/2026", false}, {"01/20260", false}, {"１2/2026", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const QString key = QString::fromUtf8(c.key);
        EXPECT_EQ(month_rows::isMonthKey(key), c.isMonth);
        EXPECT_EQ(db().OpenRecordset(QStringLiteral("SELECT %1 FROM (SELECT ? AS mesano)")
                                         .arg(month_rows::monthKeyCondition(QStringLiteral("mesano"))),
                                     {key})
                      .Fields(0)
                      .Value()
                      .toInt(),
                  c.isMonth ? 1 : 0);
    }
    EXPECT_TRUE(month_rows::isMonthKey(month_rows::monthKey(kMarch2009)));

    // Every byte counts, where GLOB and substr stop at a NUL; and a blob that spells a month is no key.
    const QVariant stored[] = {QString::fromUtf8("01/2026\0", 8), QString::fromUtf8("01/2026\0xy", 10),
                               QString::fromUtf8("\0"
                                                 "01/2026",
                                                 8),
                               QByteArray("01/2026")};
    for (const QVariant& key : stored) {
        SCOPED_TRACE(key.toString());
        EXPECT_FALSE(month_rows::isMonthKey(key));
        db().Execute("DELETE FROM HORAS");
        db().Execute("INSERT INTO HORAS (Matricula, mesano) VALUES (1, ?)", {key});
        EXPECT_EQ(db().OpenRecordset(QStringLiteral("SELECT %1, length(CAST(mesano AS BLOB)) FROM HORAS")
                                         .arg(month_rows::monthKeyCondition(QStringLiteral("mesano"))))
                      .Fields(0)
                      .Value()
                      .toInt(),
                  0);
    }
    EXPECT_TRUE(month_rows::isMonthKey(QVariant(QStringLiteral("01/2026"))));
}

// Minutes read in 64 bits are narrowed to the 32 the windows show: beyond them, "Estouro".
TEST_F(MonthRows, SumsAndNarrowingOfMinutesRaiseAnOverflowNeverWrap) {
    EXPECT_EQ(month_rows::narrowMinutes(-2147483648LL), INT32_MIN);
    EXPECT_EQ(vbErrorOf([] { month_rows::narrowMinutes(3000000000LL); }), vb_errors::kOverflow);
    try {
        month_rows::wholeMinutes(QStringLiteral("abc"));
        ADD_FAILURE() << "a text that is no number was read";
    } catch (const VbError& error) {
        EXPECT_EQ(error.number(), vb_errors::kTypeMismatch);
        EXPECT_EQ(error.description(), QStringLiteral("Tipos incompatíveis: 'abc', gravado como minutos, não é um "
                                                      "número."));
    }
}

// A month's total adds its 31 days from the 1st, each step a whole 32-bit number: a running sum that passes 32 bits
// is no figure, even where later days would bring the end back inside them, as a sum in 64 bits would.
TEST(MonthSum, AddsTheDaysInTheirOrderAndGivesUpWhereARunningSumPasses32Bits) {
    const struct {
        const char* name;
        std::vector<std::pair<int, std::optional<int32_t>>> days; // (day, value); the others empty, 0
        std::optional<int32_t> sum;
    } cases[] = {
        {"no day", {}, 0},
        {"a week's days", {{1, 480}, {2, -60}, {31, 60}}, 480},
        {"the largest sum", {{1, INT32_MAX - 1}, {31, 1}}, INT32_MAX},
        {"the smallest sum", {{1, INT32_MIN + 1}, {2, -1}}, INT32_MIN},
        {"past 32 bits at the 2nd, back inside them at the 3rd", {{1, INT32_MAX}, {2, 1000}, {3, -2000}}, std::nullopt},
        {"the same days in another order", {{1, -2000}, {2, INT32_MAX}, {3, 1000}}, INT32_MAX - 1000},
        {"below 32 bits", {{1, INT32_MIN}, {30, -1}}, std::nullopt},
        {"a day that cannot be read", {{1, 480}, {29, std::nullopt}}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        month_rows::DayAmounts days;
        days.fill(0);
        for (const auto& [day, value] : c.days)
            days[day - 1] = value;
        EXPECT_EQ(month_rows::sumOfDays(days), c.sum);
    }
}

TEST_F(MonthRows, AbreMesCreatesTheRowOnceForTheActiveCompanyAndFindsItAfterwards) {
    {
        dao::Recordset row = month_rows::AbreMes(db(), ana, kMarch2009);
        EXPECT_EQ(row("mesano").Value().toString(), "03/2009");
        EXPECT_EQ(row("Empresa").Value().toInt(), company);
        EXPECT_EQ(month_rows::storedTotals(row), (MonthTotals{}));
    }
    month_rows::AbreMes(db(), ana, QDate(2009, 3, 31));
    EXPECT_EQ(rowCount("03/2009"), 1);
    EXPECT_FALSE(month_rows::findMonthRow(db(), ana, QDate(2009, 4, 1)));
    EXPECT_EQ(rowCount("04/2009"), 0); // looking never creates
}

// A month only opened and shown holds nothing; anything typed, computed or stored by another program in a day or a
// total is something, a value the program cannot read as well.
TEST_F(MonthRows, AMonthRowIsEmptyOnlyAsOpeningAndShowingItLeaveIt) {
    const struct {
        const char* name;
        const char* field;
        QVariant value;
        bool empty;
    } cases[] = {
        {"as AbreMes makes it and a window shows it", nullptr, {}, true},
        {"no balance carried in", "Saldo_Ant", 0, true},
        {"a balance carried in", "Saldo_Ant", 90, false},
        {"made under another company", "Empresa", 2, true},
        {"totals empty", "SaldoFinal", {}, true},
        {"a remark of nothing", "Obs_4", QString(), true},
        {"minutes to work", "ATrab_31", 480, false},
        {"minutes worked", "Trab_2", 1, false},
        {"a day's balance", "Saldo_9", -30, false},
        {"a remark", "Obs_4", QStringLiteral("Atestado"), false},
        {"a remark of blanks", "Obs_4", QStringLiteral("  "), false},
        {"punches", "Batidas_17", QStringLiteral("08:00"), false},
        {"a stored balance the days do not make", "SaldoFinal", 60, false},
        {"a total to work", "Total_ATrab", 480, false},
        {"a text in a number column", "Trab_5", QStringLiteral("abc"), false},
        {"a fraction a window rounds to 0", "Trab_5", 0.4, false},
        {"a blob", "Obs_6", QByteArray(""), false},
        {"a carried balance that cannot be read", "Saldo_Ant", QStringLiteral("abc"), false},
    };
    const QString key = QStringLiteral("03/2009");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().Execute("DELETE FROM HORAS");
        {
            dao::Recordset row = month_rows::AbreMes(db(), ana, kMarch2009);
            month_rows::showMonth(db(), &row, key, month_rows::UnreadableKeys(), month_rows::Recount::Yes);
        }
        if (c.field) setField(key, QString::fromUtf8(c.field), c.value);
        EXPECT_EQ(db().OpenRecordset(QStringLiteral("SELECT count(*) FROM HORAS AS r WHERE ") +
                                     month_rows::emptyRowCondition(QStringLiteral("r")))
                      .Fields(0)
                      .Value()
                      .toInt(),
                  c.empty ? 1 : 0);
    }
}

// A key that is no month key may still be one of the employee's months, written by another program: the month its
// characters spell, or any month when they spell none.
TEST_F(MonthRows, AKeyThatIsNoMonthKeyMayBeTheMonthItSpellsOrAnyWhenItSpellsNone) {
    const struct {
        const char* name;
        QVariant stored;
        std::optional<QString> spelled;
    } cases[] = {
        {"a blob spelling the month", QByteArray("12/2025"), "12/2025"},
        {"the month and a NUL", QString::fromUtf8("12/2025\0", 8), "12/2025"},
        {"a month without its zero", QStringLiteral("1/2026"), "01/2026"},
        {"blanks around and inside", QStringLiteral(" 03 / 2026 "), "03/2026"},
        {"month thirteen", QStringLiteral("13/2026"), std::nullopt},
        {"year 0000", QStringLiteral("01/0000"), std::nullopt},
        // A year of fewer digits may stand for any century ("12/25" for 2025, as people write it): any month.
        {"a year of two digits", QStringLiteral("12/25"), std::nullopt},
        {"a year of three digits", QByteArray("12/025"), std::nullopt},
        {"a year of one digit", QStringLiteral("12/5"), std::nullopt},
        {"a word", QStringLiteral("abc"), std::nullopt},
        {"a number", QVariant(122025), std::nullopt},
        {"Null", QVariant(), std::nullopt},
        {"bytes that are no text", QByteArray("\xff\xfe", 2), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(month_rows::spelledMonth(c.stored), c.spelled);
        EXPECT_EQ(month_rows::mayBeMonth(c.stored, "12/2025"), !c.spelled || *c.spelled == "12/2025");
        EXPECT_EQ(month_rows::mayBeMonth(c.stored, "11/2025"), !c.spelled);
    }
}

// Every window and report reads a month by one rule: the row as it is, the rows under a key that may be the month
// named beside it, and the totals recounted and written only for a row read whole with none of those beside it, when
// asked. Each case starts from March 2009 with 120 minutes on the 2nd and 999 stored as its balance.
TEST_F(MonthRows, AMonthIsShownByOneRuleThatRecountsOnlyWhatItCanReadWhole) {
    using month_rows::Recount;
    const struct {
        const char* name;
        bool row;
        QVariant otherKey;     // a row of Ana's under a key that is no month key; none when invalid
        QVariant balanceOf2nd; // what the 2nd's balance holds
        Recount recount;
        std::optional<int32_t> balance; // the month's balance shown
        int32_t stored;                 // SaldoFinal afterwards
        QStringList unreadable, otherRows;
    } cases[] = {
        {"a row read whole", true, {}, 120, Recount::Yes, 120, 120, {}, {}},
        {"a row read whole, not to be recounted", true, {}, 120, Recount::No, 120, 999, {}, {}},
        {"a day that cannot be read",
         true,
         {},
         "abc",
         Recount::Yes,
         std::nullopt,
         999,
         {"o saldo do dia 2 ('abc')"},
         {}},
        {"beside a row that may be it",
         true,
         QByteArray("03/2009"),
         120,
         Recount::Yes,
         std::nullopt,
         999,
         {},
         {"um mês gravado como dados binários ('03/2009')"}},
        {"beside a row that may be any month",
         true,
         "abc",
         120,
         Recount::Yes,
         std::nullopt,
         999,
         {},
         {"um mês gravado como 'abc'"}},
        {"beside a row that is another month", true, QByteArray("04/2009"), 120, Recount::Yes, 120, 120, {}, {}},
        {"no row, beside one that may be it",
         false,
         "abc",
         120,
         Recount::Yes,
         std::nullopt,
         0,
         {},
         {"um mês gravado como 'abc'"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().Execute("DELETE FROM HORAS");
        if (c.otherKey.isValid())
            db().Execute("INSERT INTO HORAS (Matricula, mesano) VALUES (?, ?)", {ana, c.otherKey});
        std::optional<dao::Recordset> row;
        if (c.row) {
            db().Execute("INSERT INTO HORAS (Matricula, mesano, SaldoFinal) VALUES (?, '03/2009', 999)", {ana});
            setField("03/2009", "Saldo_2", c.balanceOf2nd);
            row = month_rows::findMonthRow(db(), ana, kMarch2009);
        }
        const month_rows::ShownMonth shown = month_rows::showMonth(db(), row ? &*row : nullptr, "03/2009",
                                                                   month_rows::UnreadableKeys(db(), ana), c.recount);
        EXPECT_EQ(shown.reading.totals.balance, c.balance);
        EXPECT_EQ(shown.reading.unreadable, c.unreadable);
        EXPECT_EQ(shown.reading.otherRows, c.otherRows);
        EXPECT_FALSE(shown.recountFailure);
        EXPECT_EQ(field("03/2009", "SaldoFinal").toInt(), c.stored);
        EXPECT_EQ(rowCount("03/2009"), c.row ? 1 : 0);
    }
}

// A stored total another program left unreadable keeps no month from being recounted: the recount writes over it what
// the days add up to, and says which it wrote over, with the figure. Where the month is not recounted (a day that
// cannot be read, a recount not asked for, a row that may be the month beside it) it stays as it was, is named, and the
// total that stands for it is no figure, the other totals keeping theirs. March 2009 holds 120 minutes to work, 180
// worked and a balance of 60 on the 2nd.
TEST_F(MonthRows, AStoredTotalThatCannotBeReadIsWrittenOverOnlyByARecountThatSaysSo) {
    using month_rows::Recount;
    using month_rows::ShownTotals;
    const struct {
        const char* name;
        const char* field;  // the stored total left unreadable
        const char* sql;    // what it holds, as SQLite stores this literal
        bool unreadableDay; // the 4th's worked time a word
        Recount recount;
        ShownTotals totals;
        QStringList recomputed, unreadable;
        QString stored; // the field afterwards, as quote() gives it
    } cases[] = {
        {"a balance that is a word",
         "SaldoFinal",
         "'abc'",
         false,
         Recount::Yes,
         {120, 180, 60, 60},
         {"o saldo do mês ('abc'), agora 01:00"},
         {},
         "60"},
        {"a balance beyond 32 bits",
         "SaldoFinal",
         "1099511627776",
         false,
         Recount::Yes,
         {120, 180, 60, 60},
         {"o saldo do mês (1099511627776), agora 01:00"},
         {},
         "60"},
        {"a worked total that is a blob",
         "Total_Trab",
         "x'0102'",
         false,
         Recount::Yes,
         {120, 180, 60, 60},
         {"o total trabalhado (dados binários), agora 03:00"},
         {},
         "180"},
        {"a total to work that is no number",
         "Total_ATrab",
         "'1,5 hora'",
         false,
         Recount::Yes,
         {120, 180, 60, 60},
         {"o total a trabalhar ('1,5 hora'), agora 02:00"},
         {},
         "120"},
        {"a balance that is a word, not to be recounted",
         "SaldoFinal",
         "'abc'",
         false,
         Recount::No,
         {120, 180, std::nullopt, std::nullopt},
         {},
         {"o saldo gravado do mês ('abc')"},
         "'abc'"},
        {"a balance that is a word, a day that cannot be read",
         "SaldoFinal",
         "'abc'",
         true,
         Recount::Yes,
         {120, std::nullopt, std::nullopt, std::nullopt},
         {},
         {"as horas trabalhadas do dia 4 ('oito')", "o saldo gravado do mês ('abc')"},
         "'abc'"},
        {"a worked total that is a word, a day that cannot be read",
         "Total_Trab",
         "'abc'",
         true,
         Recount::Yes,
         {120, std::nullopt, 60, 60},
         {},
         {"as horas trabalhadas do dia 4 ('oito')", "o total trabalhado gravado ('abc')"},
         "'abc'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().Execute("DELETE FROM HORAS");
        db().Execute("INSERT INTO HORAS (Matricula, mesano, Total_ATrab, Total_Trab, SaldoFinal, ATrab_2, Trab_2, "
                     "Saldo_2) VALUES (?, '03/2009', 120, 180, 60, 120, 180, 60)",
                     {ana});
        db().Execute(QStringLiteral("UPDATE HORAS SET %1 = %2").arg(QLatin1String(c.field), QLatin1String(c.sql)));
        if (c.unreadableDay) setField("03/2009", "Trab_4", "oito");
        std::optional<dao::Recordset> row = month_rows::findMonthRow(db(), ana, kMarch2009);
        ASSERT_TRUE(row);
        const month_rows::ShownMonth shown =
            month_rows::showMonth(db(), &*row, "03/2009", month_rows::UnreadableKeys(db(), ana), c.recount);
        EXPECT_EQ(shown.reading.totals, c.totals);
        QStringList recomputed;
        for (const month_rows::UnreadableTotal& total : shown.recomputed)
            recomputed << total.words();
        EXPECT_EQ(recomputed, c.recomputed);
        EXPECT_EQ(shown.reading.unreadable, c.unreadable);
        EXPECT_FALSE(shown.recountFailure);
        dao::Recordset after = db().OpenRecordset(QStringLiteral("SELECT quote(%1) FROM HORAS").arg(c.field));
        EXPECT_EQ(after.Fields(0).Value().toString(), c.stored);
    }
    // Beside a row that may be the month nothing is written either, and both are named.
    db().Execute("UPDATE HORAS SET Trab_4 = NULL");
    db().Execute("INSERT INTO HORAS (Matricula, mesano) VALUES (?, 'abc')", {ana});
    std::optional<dao::Recordset> row = month_rows::findMonthRow(db(), ana, kMarch2009);
    const month_rows::ShownMonth shown =
        month_rows::showMonth(db(), &*row, "03/2009", month_rows::UnreadableKeys(db(), ana), Recount::Yes);
    EXPECT_EQ(shown.reading.unreadable, QStringList{"o total trabalhado gravado ('abc')"});
    EXPECT_EQ(shown.reading.otherRows, QStringList{"um mês gravado como 'abc'"});
    EXPECT_EQ(shown.reading.totals, ShownTotals{});
    EXPECT_TRUE(shown.recomputed.empty());
    EXPECT_EQ(field("03/2009", "Total_Trab").toString(), "abc");
}

// The previous balance ("Pré-saldo") that cannot be read is the unreadable mark, and says what it is in words: the
// stored balance of the month before, or the row that may be that month.
TEST_F(MonthRows, APreviousBalanceThatCannotBeReadSaysWhatItIs) {
    db().Execute("INSERT INTO HORAS (Matricula, mesano, SaldoFinal) VALUES (?, '02/2009', 1099511627776)", {ana});
    month_rows::PreviousBalance previous = month_rows::previousBalance(db(), ana, kMarch2009);
    EXPECT_EQ(previous.shown, "ilegível");
    EXPECT_EQ(previous.unreadable, QStringList{"o pré-saldo, saldo gravado de 02/2009 (1099511627776)"});
    db().Execute("UPDATE HORAS SET SaldoFinal = -75");
    db().Execute("INSERT INTO HORAS (Matricula, mesano) VALUES (?, x'30322F32303039')", {ana}); // a blob "02/2009"
    previous = month_rows::previousBalance(db(), ana, kMarch2009);
    EXPECT_EQ(previous.shown, "ilegível");
    EXPECT_EQ(previous.unreadable, QStringList{"um mês gravado como dados binários ('02/2009')"});
    EXPECT_EQ(month_rows::previousBalance(db(), ana, QDate(2009, 5, 1)).unreadable, QStringList());
}

// Nothing is written beside a row under a key that may be the month: neither days into the month's own row nor a new
// row for them. The refusal comes before anything is written, and names that row.
TEST_F(MonthRows, NoDayIsWrittenBesideARowUnderAKeyThatMayBeTheMonth) {
    db().Execute("INSERT INTO HORAS (Matricula, mesano) VALUES (?, ?)", {ana, QByteArray("03/2009")});
    db().Execute("INSERT INTO HORAS (Matricula, mesano, SaldoFinal) VALUES (?, '03/2009', 999)", {ana});
    const std::vector<month_rows::DayWrite> days{{.day = 2, .entry = {480, 600, 120, ""}}};
    const QString refused = "O Horalis não gravou o mês 03/2009 deste funcionário, porque ele tem um mês gravado como "
                            "dados binários ('03/2009'), que o Horalis não pode ler e que pode ser este mesmo mês. "
                            "Nada foi gravado.";
    for (const bool opening : {false, true}) {
        SCOPED_TRACE(opening ? "writeDaysOpeningMonth" : "writeDays");
        try {
            if (opening)
                month_rows::writeDaysOpeningMonth(db(), ana, kMarch2009, days);
            else
                month_rows::writeDays(db(), ana, kMarch2009, days);
            ADD_FAILURE() << "days written beside a row that may be their month";
        } catch (const month_rows::RefusedBesideUnreadableKey& error) {
            EXPECT_EQ(error.number(), dao::errors::kNoCurrentRecord);
            EXPECT_EQ(error.description(), refused);
            EXPECT_EQ(error.key, "03/2009");
        }
        EXPECT_EQ(field("03/2009", "Saldo_2").toInt(), 0);
        EXPECT_EQ(field("03/2009", "SaldoFinal").toInt(), 999);
        EXPECT_FALSE(db().InTransaction());
    }
    // Another month is written as ever.
    EXPECT_FALSE(month_rows::writeDays(db(), ana, QDate(2009, 4, 1), days).rowFound);
    month_rows::writeDaysOpeningMonth(db(), ana, QDate(2009, 4, 1), days);
    EXPECT_EQ(field("04/2009", "SaldoFinal").toInt(), 120);
}

// No row of a month is made beside a row under a key that may be that month: the refusal names that row, and the
// months it cannot be are made as always. A row the month already has is opened.
TEST_F(MonthRows, AbreMesMakesNoRowBesideOneUnderAKeyThatMayBeThatMonth) {
    db().Execute("INSERT INTO HORAS (Matricula, mesano, SaldoFinal) VALUES (?, ?, 480)", {ana, QByteArray("12/2025")});
    try {
        month_rows::AbreMes(db(), ana, QDate(2025, 12, 1));
        ADD_FAILURE() << "a second row of 12/2025";
    } catch (const dao::DaoError& error) {
        EXPECT_EQ(error.number(), dao::errors::kNoCurrentRecord);
        EXPECT_EQ(error.description(), "O Horalis não criou o mês 12/2025 deste funcionário, porque ele tem um mês "
                                       "gravado como dados binários ('12/2025'), que o Horalis não pode ler e que pode "
                                       "ser este mesmo mês. Nada foi gravado.");
    }
    EXPECT_EQ(rowCount("12/2025"), 0);
    month_rows::AbreMes(db(), ana, QDate(2025, 11, 1));
    EXPECT_EQ(rowCount("11/2025"), 1);
    EXPECT_EQ(month_rows::UnreadableKeys(db(), ana).mayBe("12/2025"),
              QStringList({"um mês gravado como dados binários ('12/2025')"}));

    // One whose key spells no month may be any of them; a month that has its row keeps opening it.
    db().Execute("INSERT INTO HORAS (Matricula, mesano) VALUES (?, 'abc')", {ana});
    EXPECT_EQ(vbErrorOf([&] { month_rows::AbreMes(db(), ana, QDate(2025, 10, 1)); }), dao::errors::kNoCurrentRecord);
    EXPECT_EQ(rowCount("10/2025"), 0);
    month_rows::AbreMes(db(), ana, QDate(2025, 11, 1));
    EXPECT_EQ(month_rows::UnreadableKeys(db(), ana).mayBe("11/2025"), QStringList({"um mês gravado como 'abc'"}));
}

// A row under a code that is a fraction next to Ana's may be her month of its key (1.5, 0.5), or, under a key that is
// no month key, any month of hers: no row of that month is made beside it nor a day written into it, and it is named
// with its code. One farther from her code (2.5) is not hers.
TEST_F(MonthRows, NothingIsWrittenBesideARowUnderAFractionNextToTheEmployeesCode) {
    ASSERT_EQ(ana, 1);
    const std::vector<month_rows::DayWrite> days{{.day = 2, .entry = {480, 600, 120, ""}}};
    const struct {
        const char* name;
        QVariant code;
        QVariant key;
        QStringList mayBeMarch; // UnreadableKeys::mayBe("03/2009", "Ana")
        bool aprilRefused;
    } cases[] = {
        {"1.5 in March",
         1.5,
         "03/2009",
         {"um mês gravado como '03/2009' com o código de funcionário 1.5, que pode ser de Ana"},
         false},
        {"0.5 in March",
         0.5,
         "03/2009",
         {"um mês gravado como '03/2009' com o código de funcionário 0.5, que pode ser de Ana"},
         false},
        {"1.5 under no month key",
         1.5,
         "13/2009",
         {"um mês gravado como '13/2009' com o código de funcionário 1.5, que pode ser de Ana"},
         true},
        {"2.5, farther off", 2.5, "03/2009", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().Execute("DELETE FROM HORAS");
        db().Execute("INSERT INTO HORAS (Matricula, mesano, SaldoFinal) VALUES (?, ?, 240)", {c.code, c.key});
        EXPECT_EQ(month_rows::UnreadableKeys(db(), ana).mayBe("03/2009", "Ana"), c.mayBeMarch);
        const bool refused = !c.mayBeMarch.isEmpty();
        EXPECT_EQ(vbErrorOf([&] { month_rows::AbreMes(db(), ana, kMarch2009); }),
                  refused ? dao::errors::kNoCurrentRecord : 0);
        EXPECT_EQ(rowCount("03/2009"), refused ? 0 : 1);
        EXPECT_EQ(vbErrorOf([&] { month_rows::writeDaysOpeningMonth(db(), ana, kMarch2009, days); }),
                  refused ? dao::errors::kNoCurrentRecord : 0);
        EXPECT_EQ(vbErrorOf([&] { month_rows::writeDaysOpeningMonth(db(), ana, QDate(2009, 4, 1), days); }),
                  c.aprilRefused ? dao::errors::kNoCurrentRecord : 0);
        EXPECT_EQ(rowCount("04/2009"), c.aprilRefused ? 0 : 1);
        EXPECT_EQ(db().OpenRecordset("SELECT SaldoFinal FROM HORAS WHERE typeof(Matricula) = 'real'").Fields(0).Value(),
                  240);
    }
    // The refusal names the row as the boxes do.
    db().Execute("DELETE FROM HORAS");
    db().Execute("INSERT INTO HORAS (Matricula, mesano) VALUES (1.5, '03/2009')");
    try {
        month_rows::AbreMes(db(), ana, kMarch2009);
        ADD_FAILURE() << "a second row of 03/2009";
    } catch (const month_rows::RefusedBesideUnreadableKey& error) {
        EXPECT_EQ(error.description(), "O Horalis não criou o mês 03/2009 deste funcionário, porque ele tem um mês "
                                       "gravado como '03/2009' com o código de funcionário 1.5, que o Horalis não pode "
                                       "ler e que pode ser este mesmo mês. Nada foi gravado.");
    }
}

TEST_F(MonthRows, ARowOfAnotherCompanyIsFoundAndKeepsItsCompany) {
    month_rows::AbreMes(db(), ana, kMarch2009);
    appState().EmpresaAtiva = static_cast<int16_t>(other);
    dao::Recordset row = month_rows::AbreMes(db(), ana, kMarch2009);
    EXPECT_EQ(row("Empresa").Value().toInt(), company);
    EXPECT_EQ(rowCount("03/2009"), 1);
}

TEST_F(MonthRows, TwoConnectionsOpeningOneMonthShareOneRow) {
    dao::Database second = openDatabase();
    dao::Recordset first = month_rows::AbreMes(db(), ana, kMarch2009);
    dao::Recordset again = month_rows::AbreMes(second, ana, kMarch2009);
    EXPECT_EQ(rowCount("03/2009"), 1);
    // The insert itself keeps the row the other computer made between our look and our insert.
    db().Execute("INSERT OR IGNORE INTO HORAS (Empresa, Matricula, mesano) VALUES (?, ?, ?)", {other, ana, "03/2009"});
    EXPECT_EQ(rowCount("03/2009"), 1);
}

TEST_F(MonthRows, ARefusedInsertRaisesNoCurrentRecordInsteadOfLooping) {
    db().Execute("CREATE TRIGGER refuse BEFORE INSERT ON HORAS BEGIN SELECT RAISE(IGNORE); END");
    EXPECT_EQ(vbErrorOf([&] { month_rows::AbreMes(db(), ana, kMarch2009); }), dao::errors::kNoCurrentRecord);
    EXPECT_EQ(rowCount("03/2009"), 0);
}

TEST_F(MonthRows, DayValuesCountEmptyAsZeroAndReadNumbersKeptAsText) {
    month_rows::AbreMes(db(), ana, kMarch2009);
    setField("03/2009", "ATrab_2", QVariant()); // no value at all
    setField("03/2009", "Trab_3", "125");
    setField("03/2009", "Saldo_3", 12.5); // a fraction goes to the even neighbour
    setField("03/2009", "Obs_3", "Feriado");
    setField("03/2009", "Batidas_3", "07:00");
    setField("03/2009", "Trab_4", "muito");
    dao::Recordset row = *month_rows::findMonthRow(db(), ana, kMarch2009);
    EXPECT_EQ(month_rows::dayValues(row, 2), (DayValues{}));
    EXPECT_EQ(month_rows::dayValues(row, 3), (DayValues{0, 125, 12, "Feriado", "07:00"}));
    EXPECT_EQ(vbErrorOf([&] { month_rows::dayValues(row, 4); }), vb_errors::kTypeMismatch);
    EXPECT_EQ(vbErrorOf([&] { month_rows::dayValues(row, 32); }), vb_errors::kSubscriptOutOfRange);
}

TEST_F(MonthRows, RecalcSumsAllThirtyOneDaysIntoTheThreeTotals) {
    struct Case {
        const char* name;
        QList<std::pair<QString, QVariant>> fields;
        MonthTotals totals;
    };
    const Case cases[] = {
        {"empty month", {}, {}},
        {"+90, -30 and an empty day", {{"Saldo_1", 90}, {"Saldo_2", -30}, {"Saldo_3", QVariant()}}, {.SaldoFinal = 60}},
        {"day 31 of April counts",
         {{"ATrab_31", 480}, {"Trab_31", 500}, {"Saldo_31", 20}},
         {.Total_ATrab = 480, .Total_Trab = 500, .SaldoFinal = 20}},
        {"nulls everywhere, totals too",
         {{"ATrab_5", QVariant()}, {"Total_ATrab", QVariant()}, {"SaldoFinal", QVariant()}, {"Saldo_Ant", 15}},
         {.Saldo_Ant = 15}},
        {"stale totals are replaced",
         {{"ATrab_9", 300}, {"Total_ATrab", 9999}, {"Total_Trab", -1}, {"SaldoFinal", 77}},
         {.Total_ATrab = 300}},
    };
    int month = 1;
    for (const Case& c : cases) {
        const QDate april(2000 + month++, 4, 1);
        month_rows::AbreMes(db(), ana, april);
        for (const auto& [name, value] : c.fields)
            setField(month_rows::monthKey(april), name, value);
        EXPECT_EQ(recalcOf(april), c.totals) << c.name;
        EXPECT_EQ(field(month_rows::monthKey(april), "SaldoFinal").toInt(), c.totals.SaldoFinal) << c.name;
        EXPECT_TRUE(field(month_rows::monthKey(april), "Total_ATrab").isValid()) << c.name;
    }
}

TEST_F(MonthRows, RecalcRaisesOverflowForATotalBeyond32BitsAndWritesNothing) {
    month_rows::AbreMes(db(), ana, kMarch2009);
    setField("03/2009", "Saldo_1", INT32_MAX);
    setField("03/2009", "Saldo_2", 1);
    setField("03/2009", "ATrab_1", 480);
    setField("03/2009", "SaldoFinal", 5);
    EXPECT_EQ(vbErrorOf([&] { recalcOf(kMarch2009); }), vb_errors::kOverflow);
    EXPECT_EQ(field("03/2009", "SaldoFinal").toInt(), 5);
    EXPECT_EQ(field("03/2009", "Total_ATrab").toInt(), 0);
}

TEST_F(MonthRows, RecalcWritesOnlyWhenATotalDiffersSoLookingTakesNoWriteLock) {
    month_rows::AbreMes(db(), ana, kMarch2009);
    setField("03/2009", "Saldo_4", -45);
    countUpdates();
    EXPECT_EQ(recalcOf(kMarch2009).SaldoFinal, -45);
    EXPECT_EQ(updates(), 1);
    // Another computer writing holds the file's write lock; looking at the month still works.
    dao::Database writer = openDatabase();
    writer.BeginTrans();
    EXPECT_EQ(recalcOf(kMarch2009).SaldoFinal, -45);
    EXPECT_EQ(updates(), 1);
    writer.Rollback();
}

TEST_F(MonthRows, RecalcSumsTheRowAsItStandsWhenItWrites) {
    month_rows::AbreMes(db(), ana, kMarch2009);
    setField("03/2009", "Saldo_1", 5); // totals left stale by an earlier version
    dao::Recordset row = *month_rows::findMonthRow(db(), ana, kMarch2009);
    setField("03/2009", "Saldo_1", 30); // saved elsewhere after the row was read here
    setField("03/2009", "Saldo_2", 10);
    EXPECT_EQ(month_rows::Recalc(db(), row).SaldoFinal, 40);
    EXPECT_EQ(month_rows::dayValues(row, 1).balance, 30);
    EXPECT_EQ(field("03/2009", "SaldoFinal").toInt(), 40);
}

TEST_F(MonthRows, RecalcAndAbreMesJoinTheCallersTransaction) {
    countUpdates();
    {
        dao::Transaction transaction(db());
        month_rows::AbreMes(db(), ana, kMarch2009);
        setField("03/2009", "Saldo_1", 30);
        EXPECT_EQ(recalcOf(kMarch2009).SaldoFinal, 30);
        EXPECT_TRUE(db().InTransaction());
    } // not committed
    EXPECT_EQ(rowCount("03/2009"), 0);
}

TEST_F(MonthRows, PreSaldoIsThePreviousMonthsFinalBalanceOnly) {
    EXPECT_EQ(month_rows::PreSaldo(db(), ana, QDate(2009, 1, 31)), "00:00");
    monthRow(db(), {.Matricula = ana, .mesano = "12/2008", .SaldoFinal = -75, .Saldo_Ant = 600});
    monthRow(db(), {.Matricula = ana, .mesano = "11/2008", .SaldoFinal = 1000});
    monthRow(db(), {.Matricula = ana, .mesano = "01/2009", .SaldoFinal = 50});
    EXPECT_EQ(month_rows::PreSaldo(db(), ana, QDate(2009, 1, 31)), "-01:15");
    EXPECT_EQ(month_rows::PreSaldo(db(), ana, QDate(2009, 3, 31)), "00:00"); // February has no row
    setField("12/2008", "SaldoFinal", QVariant());
    EXPECT_EQ(month_rows::PreSaldo(db(), ana, QDate(2009, 1, 1)), "00:00");
    EXPECT_EQ(rowCount("02/2009"), 0);
}

TEST_F(MonthRows, WriteDaysStoresTheDaysAndTheirMonthTotalsTogether) {
    monthRow(db(), {.Matricula = ana, .mesano = "03/2009", .SaldoFinal = 0});
    dao::Recordset before = *month_rows::findMonthRow(db(), ana, kMarch2009);
    const MonthTotals summedBefore = month_rows::Recalc(db(), before);
    const DayValues oldDay3 = month_rows::dayValues(before, 3);
    const DayValues oldDay31 = month_rows::dayValues(before, 31);

    ASSERT_EQ(month_rows::writeDays(db(), ana, kMarch2009,
                                    {{.day = 3, .entry = {480, 600, 180, "Extra"}},
                                     {.day = 31, .entry = {0, 60, 60, ""}, .punches = QStringLiteral("20:00")}}),
              WrittenDays{});
    dao::Recordset after = *month_rows::findMonthRow(db(), ana, kMarch2009);
    EXPECT_EQ(month_rows::dayValues(after, 3), (DayValues{480, 600, 180, "Extra", oldDay3.punches}));
    EXPECT_EQ(month_rows::dayValues(after, 31), (DayValues{0, 60, 60, "", "20:00"}));
    const MonthTotals stored = month_rows::storedTotals(after);
    EXPECT_EQ(stored.SaldoFinal, summedBefore.SaldoFinal - oldDay3.balance - oldDay31.balance + 180 + 60);
    EXPECT_EQ(stored.Total_Trab, summedBefore.Total_Trab - oldDay3.worked - oldDay31.worked + 600 + 60);
    EXPECT_EQ(stored.Total_ATrab, summedBefore.Total_ATrab - oldDay3.toWork - oldDay31.toWork + 480);
    // The bank balance the main window sums is right at once.
    EXPECT_EQ(
        db().OpenRecordset("SELECT SUM(SaldoFinal) AS s FROM HORAS WHERE Matricula = ?", {ana})("s").Value().toInt(),
        stored.SaldoFinal);
}

TEST_F(MonthRows, WriteDaysGivesEachDayItsOwnValuesWhenSomeRepeatOthers) {
    month_rows::AbreMes(db(), ana, kMarch2009);
    const day_balance::DayEntry usual{480, 540, 60, "Extra"};
    const day_balance::DayEntry late{480, 420, -60, "Atraso"};
    const QString punches = QStringLiteral("07:0016:00") + QString(20, QChar(' ')); // the field's 30 characters
    ASSERT_EQ(month_rows::writeDays(db(), ana, kMarch2009,
                                    {{.day = 2, .entry = usual},
                                     {.day = 3, .entry = late},
                                     {.day = 4, .entry = usual, .punches = punches},
                                     {.day = 5, .entry = usual},
                                     {.day = 6, .entry = late, .punches = punches},
                                     {.day = 7, .entry = usual, .punches = punches}}),
              WrittenDays{});
    const struct {
        int day;
        DayValues expected;
    } days[] = {
        {2, {480, 540, 60, "Extra", ""}},
        {3, {480, 420, -60, "Atraso", ""}},
        {4, {480, 540, 60, "Extra", punches}},
        {5, {480, 540, 60, "Extra", ""}},
        {6, {480, 420, -60, "Atraso", punches}},
        {7, {480, 540, 60, "Extra", punches}},
        {8, {0, 0, 0, "", ""}},
    };
    dao::Recordset row = *month_rows::findMonthRow(db(), ana, kMarch2009);
    for (const auto& d : days)
        EXPECT_EQ(month_rows::dayValues(row, d.day), d.expected) << d.day;
    EXPECT_EQ(month_rows::storedTotals(row), (MonthTotals{6 * 480, 4 * 540 + 2 * 420, 4 * 60 - 2 * 60, 0}));

    // A punch text longer than its field is refused and nothing of that write stays.
    EXPECT_EQ(vbErrorOf([&] {
                  month_rows::writeDays(
                      db(), ana, kMarch2009,
                      {{.day = 8, .entry = usual}, {.day = 9, .entry = usual, .punches = punches + "x"}});
              }),
              dao::errors::kFieldTooSmall);
    EXPECT_EQ(field("03/2009", "Trab_8").toInt(), 0);
}

TEST_F(MonthRows, WriteDaysWritesAllOrNothing) {
    month_rows::AbreMes(db(), ana, kMarch2009);
    EXPECT_FALSE(
        month_rows::writeDays(db(), ana, QDate(2009, 4, 1), {{.day = 1, .entry = {480, 480, 0, ""}}}).rowFound);
    EXPECT_EQ(rowCount("04/2009"), 0);

    const QString tooLong(51, QChar('x'));
    EXPECT_NE(vbErrorOf([&] {
                  month_rows::writeDays(
                      db(), ana, kMarch2009,
                      {{.day = 1, .entry = {480, 600, 120, ""}}, {.day = 2, .entry = {0, 0, 0, tooLong}}});
              }),
              0);
    db().Execute("CREATE TRIGGER refuse BEFORE UPDATE ON HORAS BEGIN SELECT RAISE(ABORT, 'recusado'); END");
    EXPECT_NE(vbErrorOf([&] {
                  month_rows::writeDays(db(), ana, kMarch2009, {{.day = 1, .entry = {480, 600, 120, ""}}});
              }),
              0);
    EXPECT_FALSE(db().InTransaction());
    EXPECT_EQ(field("03/2009", "Trab_1").toInt(), 0);
    EXPECT_EQ(field("03/2009", "SaldoFinal").toInt(), 0);
}

// A value another program left in a day of the month, or days whose sum passes 32 bits: a write of other days writes
// them and leaves the stored totals as they were, saying what kept them so; a write of the day that held the value puts
// the day typed in its place, and the totals are summed from the days. Both ways of writing alike.
TEST_F(MonthRows, WriteDaysBesideAValueThatCannotBeReadKeepsTheStoredTotalsUntilThatDayIsWritten) {
    const struct {
        const char* name;
        const char* damage; // set over days 5 and 6 of 08:00 to work and 09:00 worked
        int dayWritten;
        WrittenDays expected;
        QStringList totals; // stored after the write
    } cases[] = {
        {"a word in another day's balance",
         "Saldo_5 = 'xyz'",
         10,
         {.found = {.unreadable = {"o saldo do dia 5 ('xyz')"}, .daysToMend = {5}}},
         {"960", "1080", "120"}},
        {"a number beyond 32 bits",
         "Trab_6 = 4294967296",
         10,
         {.found = {.unreadable = {"as horas trabalhadas do dia 6 (4294967296)"}, .daysToMend = {6}}},
         {"960", "1080", "120"}},
        {"values of two days",
         "ATrab_6 = x'01', Trab_5 = 'oito', Saldo_5 = NULL",
         10,
         {.found = {.unreadable = {"as horas trabalhadas do dia 5 ('oito')",
                                   "as horas a trabalhar do dia 6 (dados binários)"},
                    .daysToMend = {5, 6}}},
         {"960", "1080", "120"}},
        {"days that add up past 32 bits",
         "Trab_5 = 2147483647, Trab_6 = 2147483647",
         10,
         {.found = {.sumsPastLimits = {"o total trabalhado (a soma passa dos limites do Horalis)"},
                    .beyondDayLimits = {"as horas trabalhadas do dia 5 (2147483647)",
                                        "as horas trabalhadas do dia 6 (2147483647)"},
                    .daysToMend = {5, 6}}},
         {"960", "1080", "120"}},
        {"the day of the value written", "Saldo_5 = 'xyz'", 5, {}, {"960", "1140", "180"}},
        {"the day of the value written beside a readable month", "", 10, {}, {"1440", "1680", "240"}},
    };
    for (const auto& c : cases) {
        for (const bool opening : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(c.name, opening ? "writeDaysOpeningMonth" : "writeDays"));
            db().Execute("DELETE FROM HORAS");
            db().Execute("INSERT INTO HORAS (Empresa, Matricula, mesano) VALUES (?, ?, '03/2009')", {company, ana});
            db().Execute("UPDATE HORAS SET ATrab_5 = 480, Trab_5 = 540, Saldo_5 = 60, ATrab_6 = 480, Trab_6 = 540, "
                         "Saldo_6 = 60, Total_ATrab = 960, Total_Trab = 1080, SaldoFinal = 120");
            if (*c.damage) db().Execute(QStringLiteral("UPDATE HORAS SET %1").arg(QLatin1String(c.damage)));
            const std::vector<month_rows::DayWrite> days = {{.day = c.dayWritten, .entry = {480, 600, 120, "Extra"}}};
            const WrittenDays written = opening ? month_rows::writeDaysOpeningMonth(db(), ana, kMarch2009, days)
                                                : month_rows::writeDays(db(), ana, kMarch2009, days);
            EXPECT_EQ(written, c.expected);
            const QString day = QString::number(c.dayWritten);
            EXPECT_EQ(
                QStringList({field("03/2009", "Trab_" + day).toString(), field("03/2009", "Obs_" + day).toString()}),
                QStringList({"600", "Extra"}));
            EXPECT_EQ(
                QStringList({field("03/2009", "Total_ATrab").toString(), field("03/2009", "Total_Trab").toString(),
                             field("03/2009", "SaldoFinal").toString()}),
                c.totals);
        }
    }
}

// The row keeps 31 days whatever the month. A value that cannot be read in a day the month does not have, which no
// window opens, is cleared by a write of any other day, named, and the totals are summed; a readable value there stays
// and counts. A sum that passes 32 bits at any day keeps the stored totals, as the month windows call it unreadable,
// and names the days beyond a day's limits that carry it there, apart when the month does not have them.
TEST_F(MonthRows, WriteDaysClearsWhatCannotBeReadInADayTheMonthLacksAndSumsByThe32BitStepRule) {
    using unreadable_values::WriteFindings;
    const struct {
        const char* name;
        QDate month;
        const char* damage; // set over days 5 and 6 of 08:00 to work, 09:00 worked and 01:00 of balance
        WriteFindings found;
        QStringList totals;     // stored after the write of the 10th (08:00, 10:00, 02:00)
        QStringList afterwards; // the fields the damage set, after the write
    } cases[] = {
        {"a word in day 30 of February beside a readable value",
         QDate(2024, 2, 1),
         "Saldo_30 = 'abc', Trab_30 = 60",
         {.cleared = {"o saldo do dia 30 ('abc')"}},
         {"1440", "1740", "240"},
         {"0", "60"}},
        {"a blob in day 29 of February 2023",
         QDate(2023, 2, 1),
         "Trab_29 = x'01'",
         {.cleared = {"as horas trabalhadas do dia 29 (dados binários)"}},
         {"1440", "1680", "240"},
         {"0"}},
        {"two values in day 31 of April",
         QDate(2024, 4, 1),
         "ATrab_31 = 'x', Saldo_31 = 4294967296",
         {.cleared = {"as horas a trabalhar do dia 31 ('x')", "o saldo do dia 31 (4294967296)"}},
         {"1440", "1680", "240"},
         {"0", "0"}},
        {"a word in day 31 of March, a day it has",
         QDate(2009, 3, 1),
         "Saldo_31 = 'abc'",
         {.unreadable = {"o saldo do dia 31 ('abc')"}, .daysToMend = {31}},
         {"960", "1080", "120"},
         {"abc"}},
        {"days past 32 bits at the 2nd and back inside them at the 3rd",
         QDate(2009, 3, 1),
         "Trab_1 = 2147483647, Trab_2 = 1000, Trab_3 = -2000",
         {.sumsPastLimits = {"o total trabalhado (a soma passa dos limites do Horalis)"},
          .beyondDayLimits = {"as horas trabalhadas do dia 1 (2147483647)"},
          .daysToMend = {1}},
         {"960", "1080", "120"},
         {"2147483647", "1000", "-2000"}},
        {"a balance past 32 bits in day 30 of February",
         QDate(2024, 2, 1),
         "Saldo_1 = -2147483000, Saldo_30 = -10000",
         {.sumsPastLimits = {"o saldo do mês (a soma passa dos limites do Horalis)"},
          .beyondDayLimits = {"o saldo do dia 1 (-2147483000)"},
          .daysToMend = {1}},
         {"960", "1080", "120"},
         {"-2147483000", "-10000"}},
        {"a readable value beyond a day's limits in day 30 of February",
         QDate(2024, 2, 1),
         "Trab_30 = 2147483647",
         {.sumsPastLimits = {"o total trabalhado (a soma passa dos limites do Horalis)"},
          .beyondDayLimits = {"as horas trabalhadas do dia 30 (2147483647)"},
          .absentDaysToMend = {30}},
         {"960", "1080", "120"},
         {"2147483647"}},
    };
    for (const auto& c : cases) {
        for (const bool opening : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(c.name, opening ? "writeDaysOpeningMonth" : "writeDays"));
            const QString key = month_rows::monthKey(c.month);
            db().Execute("DELETE FROM HORAS");
            db().Execute("INSERT INTO HORAS (Empresa, Matricula, mesano) VALUES (?, ?, ?)", {company, ana, key});
            db().Execute("UPDATE HORAS SET ATrab_5 = 480, Trab_5 = 540, Saldo_5 = 60, ATrab_6 = 480, Trab_6 = 540, "
                         "Saldo_6 = 60, Total_ATrab = 960, Total_Trab = 1080, SaldoFinal = 120");
            db().Execute(QStringLiteral("UPDATE HORAS SET %1").arg(QLatin1String(c.damage)));
            const std::vector<month_rows::DayWrite> days = {{.day = 10, .entry = {480, 600, 120, "Extra"}}};
            const WrittenDays written = opening ? month_rows::writeDaysOpeningMonth(db(), ana, c.month, days)
                                                : month_rows::writeDays(db(), ana, c.month, days);
            EXPECT_EQ(written, (WrittenDays{.found = c.found}));
            EXPECT_EQ(field(key, "Trab_10").toString(), "600");
            EXPECT_EQ(QStringList({field(key, "Total_ATrab").toString(), field(key, "Total_Trab").toString(),
                                   field(key, "SaldoFinal").toString()}),
                      c.totals);
            QStringList afterwards;
            for (const QString& assignment : QString::fromLatin1(c.damage).split(", "))
                afterwards << field(key, assignment.section(" = ", 0, 0)).toString();
            EXPECT_EQ(afterwards, c.afterwards);
        }
    }
}

TEST_F(MonthRows, WriteDaysInsideTheCallersTransactionLeavesItOpen) {
    {
        dao::Transaction transaction(db());
        month_rows::AbreMes(db(), ana, kMarch2009);
        ASSERT_EQ(month_rows::writeDays(db(), ana, kMarch2009, {{.day = 1, .entry = {480, 600, 120, ""}}}),
                  WrittenDays{});
        EXPECT_TRUE(db().InTransaction());
        EXPECT_EQ(field("03/2009", "SaldoFinal").toInt(), 120);
    } // the caller gave up: nothing stays
    EXPECT_EQ(rowCount("03/2009"), 0);
}

TEST_F(MonthRows, FinalBalanceAddsTheCarriedBalanceAndRaisesBeyond32Bits) {
    EXPECT_EQ((MonthTotals{.SaldoFinal = -30, .Saldo_Ant = 90}).finalBalance(), 60);
    EXPECT_EQ(vbErrorOf([] { (void)MonthTotals{.SaldoFinal = INT32_MAX, .Saldo_Ant = 1}.finalBalance(); }),
              vb_errors::kOverflow);
}

} // namespace

namespace {

TEST_F(MonthRows, WriteDaysOpeningMonthCreatesTheRowOnceWithTheActiveCompanyAndKeepsPunches) {
    month_rows::writeDaysOpeningMonth(db(), ana, kMarch2009, {{.day = 2, .entry = {480, 600, 120, ""}}});
    EXPECT_EQ(rowCount("03/2009"), 1);
    EXPECT_EQ(field("03/2009", "Empresa").toInt(), company);
    EXPECT_EQ(field("03/2009", "SaldoFinal").toInt(), 120);
    setField("03/2009", "Batidas_2", "07:0011:00");
    appState().EmpresaAtiva = static_cast<int16_t>(other);
    month_rows::writeDaysOpeningMonth(
        db(), ana, kMarch2009, {{.day = 2, .entry = {480, 420, -60, "Atraso"}}, {.day = 3, .entry = {0, 60, 60}}});
    EXPECT_EQ(rowCount("03/2009"), 1);
    EXPECT_EQ(field("03/2009", "Empresa").toInt(), company); // the row keeps the company it was made under
    EXPECT_EQ(field("03/2009", "Obs_2").toString(), "Atraso");
    EXPECT_EQ(field("03/2009", "Batidas_2").toString(), "07:0011:00");
    EXPECT_EQ(field("03/2009", "Total_Trab").toInt(), 480);
    EXPECT_EQ(field("03/2009", "SaldoFinal").toInt(), 0);
}

} // namespace
