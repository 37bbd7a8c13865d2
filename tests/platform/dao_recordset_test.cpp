/*
 * Runs a recordset and its database against real tables: cursor moves, searches, edits, value
 * checks, ordering, transactions and schema changes. The fixture opens a connection before a test
 * body starts, and tests put rows in through it, open a recordset and compare what the fields
 * read. Where an error is expected, the call is wrapped in a lambda and its number compared, 0
 * standing for no error. The fixture at the end adds a second connection to the same file, so that
 * a row can change after a recordset has read it.
 */
#include "tests/support/database_fixture.h"

#include <QDate>
#include <cstring>

namespace {

class DaoRecordset : public DatabaseTest {
protected:
    void SetUp() override {
        // The base set-up runs first, so its own preparation is done before openDatabase is
        // called.
        DatabaseTest::SetUp();
        database.emplace(openDatabase());
    }
    void TearDown() override {
        // Closed before the base tear-down, so that this connection is gone by the time the base
        // class finishes.
        database.reset();
        DatabaseTest::TearDown();
    }

    // Returns the row id SQLite gave the new row. Tests use it as the row's Codigo, for instance
    // in a DELETE by Codigo. Columns not named here keep their table defaults.
    qint64 addEmployee(const QString& name, int company = 1, int matricula = 0) {
        database->Execute("INSERT INTO FUNCS (Nome, Empresa, Matricula) VALUES (?, ?, ?)", {name, company, matricula});
        return database->LastInsertedRowId();
    }

    // Empty until SetUp fills it, because the connection can only be opened once the base fixture
    // is ready.
    std::optional<dao::Database> database;
};

TEST_F(DaoRecordset, FindsFieldsWithoutRegardToCase) {
    addEmployee("Ana");
    dao::Recordset rs = database->OpenRecordset("SELECT * FROM FUNCS");
    EXPECT_EQ(rs("NOME").Value().toString(), "Ana");
    EXPECT_EQ(rs("nome").Value().toString(), "Ana");
    EXPECT_EQ(rs.FieldIndex("Nome"), rs.FieldIndex("NOME"));
    EXPECT_EQ(vbErrorOf([&] { rs("Sobrenome"); }), dao::errors::kItemNotFound);

    // The same address holds first one name and then another. A lookup that remembered fields by
    // pointer alone would still answer Nome after the second strcpy.
    char reused[16];
    std::strcpy(reused, "nome");
    EXPECT_EQ(rs(reused).Name(), "Nome");
    std::strcpy(reused, "EMPRESA");
    EXPECT_EQ(rs(reused).Name(), "Empresa");
}

TEST_F(DaoRecordset, ManyNamesInBuffersFindTheirOwnFieldsAlsoWhenABufferTakesAnotherName) {
    addEmployee("Ana");
    dao::Recordset rs = database->OpenRecordset("SELECT * FROM FUNCS");
    // More names than the recordset keeps at hand, side by side, so several share a place.
    char names[64][24];
    // The index wraps at the number of fields, so with fewer than 64 fields several buffers hold
    // equal names at different addresses. The temporary QByteArray lives until the end of the
    // statement, long enough for strcpy, and a name must fit in 23 bytes and its terminator.
    for (int i = 0; i < 64; ++i)
        std::strcpy(names[i], rs.Fields(i % rs.FieldCount()).Name().toUtf8().constData());
    // The second pass meets buffers that have been changed and changed back, so an answer
    // remembered from the middle of the first pass would show up as wrong.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 64; ++i)
            EXPECT_EQ(rs.FieldIndex(names[i]), i % rs.FieldCount()) << names[i];
        for (int i = 0; i < 64; ++i) // each buffer now holds another field's name
            std::strcpy(names[i], rs.Fields((i + 1) % rs.FieldCount()).Name().toUtf8().constData());
        // Buffer 0 found field 0 a moment ago and must now find field 1. A buffer that held the
        // last field's name wraps round to field 0.
        for (int i = 0; i < 64; ++i)
            EXPECT_EQ(rs.FieldIndex(names[i]), (i + 1) % rs.FieldCount()) << names[i];
        for (int i = 0; i < 64; ++i)
            std::strcpy(names[i], rs.Fields(i % rs.FieldCount()).Name().toUtf8().constData());
    }
}

TEST_F(DaoRecordset, MovesLikeADynasetAndRaises3021WithoutACurrentRecord) {
    dao::Recordset empty = database->OpenRecordset("FUNCS");
    // With no rows both ends are true at once, and reading, moving to the first row and editing
    // all raise the same error.
    EXPECT_TRUE(empty.Eof());
    EXPECT_TRUE(empty.Bof());
    EXPECT_EQ(empty.RecordCount(), 0);
    EXPECT_EQ(vbErrorOf([&] { empty("Nome").Value(); }), dao::errors::kNoCurrentRecord);
    EXPECT_EQ(vbErrorOf([&] { empty.MoveFirst(); }), dao::errors::kNoCurrentRecord);
    EXPECT_EQ(vbErrorOf([&] { empty.Edit(); }), dao::errors::kNoCurrentRecord);

    for (const char* name : {"Ana", "Bia", "Caio"})
        addEmployee(name);
    dao::Recordset rs = database->OpenRecordset("SELECT Nome FROM FUNCS ORDER BY Nome");
    EXPECT_EQ(rs.RecordCount(), 3);
    QStringList forward;
    for (; !rs.Eof(); rs.MoveNext())
        forward << rs("Nome").Value().toString();
    EXPECT_EQ(forward, QStringList({"Ana", "Bia", "Caio"}));
    // The loop stopped at Eof, one step past Caio. Reaching Eof is no error, but a further
    // MoveNext is.
    EXPECT_EQ(vbErrorOf([&] { rs.MoveNext(); }), dao::errors::kNoCurrentRecord);
    // MoveLast works from Eof, so the recordset can be used again without reopening it.
    rs.MoveLast();
    rs.MovePrevious();
    EXPECT_EQ(rs("Nome").Value().toString(), "Bia");
    // From Bia the first step reaches Ana and the second passes the start, which sets Bof and
    // leaves no current record.
    rs.MovePrevious();
    rs.MovePrevious();
    EXPECT_TRUE(rs.Bof());
    EXPECT_EQ(vbErrorOf([&] { rs("Nome").Value(); }), dao::errors::kNoCurrentRecord);
    rs.MoveFirst();
    EXPECT_EQ(rs("Nome").Value().toString(), "Ana");
}

TEST_F(DaoRecordset, FindFirstComparesTextWithoutCaseAndKeepsThePlaceWhenNothingMatches) {
    for (const char* name : {"Ana", "Bia", "Caio"})
        addEmployee(name);
    dao::Recordset rs = database->OpenRecordset("SELECT * FROM FUNCS ORDER BY Nome");
    EXPECT_TRUE(rs.FindFirst("Nome", "BIA"));
    EXPECT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs("Nome").Value().toString(), "Bia");
    // The failed search sets NoMatch but leaves Bia current, so code that ignores the result goes
    // on reading the earlier row.
    EXPECT_FALSE(rs.FindFirst("Nome", "Zé"));
    EXPECT_TRUE(rs.NoMatch());
    EXPECT_EQ(rs("Nome").Value().toString(), "Bia");
    // Searches a number instead of text, with the current row's own code, so a match must exist.
    EXPECT_TRUE(rs.FindFirst("Codigo", rs("Codigo").Value()));
}

TEST_F(DaoRecordset, WritesRowsBackByRowId) {
    addEmployee("Ana");
    // Codigo is not among the selected fields, yet the recordset must be updatable: the row to
    // write is found by its row id, not by a key the query returns.
    dao::Recordset rs = database->OpenRecordset("SELECT Nome, DEPTO FROM FUNCS WHERE Empresa = ?", {1});
    ASSERT_TRUE(rs.Updatable());
    rs.Edit();
    rs("DEPTO") = "Vendas";
    // Read before Update, so the value comes from the pending edit and not from the table. The
    // field name is again matched without case.
    EXPECT_EQ(rs("depto").Value().toString(), "Vendas");
    rs.Update();

    rs.AddNew();
    rs("Nome") = "Bia";
    rs.Update();
    EXPECT_EQ(rs("Nome").Value().toString(), "Ana"); // the row current before AddNew stays current
    EXPECT_EQ(rs.RecordCount(), 2);
    // LastModified gives a position that can be assigned back, which is how a caller reaches the
    // row it has just added.
    rs.setAbsolutePosition(rs.LastModified());
    EXPECT_EQ(rs("Nome").Value().toString(), "Bia");
    rs.Delete();
    // Delete does not move on. The position stays on the deleted row, where a read raises
    // kRecordDeleted until the caller moves, while RecordCount drops from 2 to 1 at once.
    EXPECT_EQ(vbErrorOf([&] { rs("Nome").Value(); }), dao::errors::kRecordDeleted);
    EXPECT_EQ(rs.RecordCount(), 1);

    dao::Recordset again = database->OpenRecordset("FUNCS");
    ASSERT_EQ(again.RecordCount(), 1);
    EXPECT_EQ(again("DEPTO").Value().toString(), "Vendas");
    // No Edit or AddNew came before, so both Update and a plain assignment to a field are refused.
    EXPECT_EQ(vbErrorOf([&] { again.Update(); }), dao::errors::kUpdateWithoutEdit);
    EXPECT_EQ(vbErrorOf([&] { again("Nome") = "X"; }), dao::errors::kUpdateWithoutEdit);
}

TEST_F(DaoRecordset, RowsThatBelongToNoSingleRowAreReadOnly) {
    addEmployee("Ana");
    // A count, a DISTINCT, a computed column and a table alias. Even the last, which reads plain
    // rows of one table, must open as read-only.
    for (const char* sql : {"SELECT COUNT(*) AS n FROM FUNCS", "SELECT DISTINCT Empresa FROM FUNCS ORDER BY Empresa",
                            "SELECT Nome, Codigo * 2 AS dobro FROM FUNCS", "SELECT f.Nome FROM FUNCS f"}) {
        dao::Recordset rs = database->OpenRecordset(sql);
        EXPECT_FALSE(rs.Updatable()) << sql;
        EXPECT_EQ(vbErrorOf([&] { rs.Edit(); }), dao::errors::kReadOnly) << sql;
    }
}

TEST_F(DaoRecordset, ChecksAValueWhenItIsAssigned) {
    addEmployee("Ana");
    dao::Recordset funcs = database->OpenRecordset("FUNCS");
    funcs.Edit();
    struct Case {
        // An expected 0 means the assignment is accepted.
        const char* field;
        QVariant value;
        int expected;
    };
    // Values sit on either side of each limit: 50 characters fit Nome and 51 do not, 2147483648 is
    // one past the 32-bit range and 32768 one past the 16-bit range. Date text is read as day,
    // month, year, so 31/02/2023 names no real day and cannot be converted.
    const Case cases[] = {
        {"Nome", QString(50, 'x'), 0},
        {"Nome", QString(51, 'x'), dao::errors::kFieldTooSmall},
        {"Matricula", "12", 0},
        {"Matricula", "doze", dao::errors::kConversionError},
        {"Matricula", 2147483648LL, dao::errors::kNumericOverflow},
        {"Empresa", 32768, dao::errors::kNumericOverflow},
        {"admissao", "31/12/2023", 0},
        {"admissao", "31/02/2023", dao::errors::kConversionError},
        {"rescisao", QVariant(), 0},
    };
    // All cases share the one Edit above. A refused value must leave that edit open, or the
    // accepted cases after it would raise kUpdateWithoutEdit. Update is not called, so nothing
    // reaches the table.
    for (const Case& c : cases)
        EXPECT_EQ(vbErrorOf([&] { funcs(c.field) = c.value; }), c.expected) << c.field << " " << c.value.toString();
}

TEST_F(DaoRecordset, KeepsEachKindOfValue) {
    dao::Recordset funcs = database->OpenRecordset("FUNCS");
    funcs.AddNew();
    funcs("Nome") = "Ana";
    funcs("admissao") = QDate(2020, 3, 1);
    funcs("VALOR_HORA") = 125000LL;
    funcs("Matricula") = 7.5; // rounds half to even, as VB does
    funcs.Update();

    dao::Recordset rs = database->OpenRecordset("FUNCS");
    EXPECT_EQ(rs("admissao").Value(), QVariant(QDate(2020, 3, 1)));
    EXPECT_EQ(rs("admissao").Type(), dao::FieldType::Date);
    // Currency comes back as a 64-bit integer, not as a double, so the exact number assigned is
    // kept.
    EXPECT_EQ(rs("VALOR_HORA").Value(), QVariant(qlonglong(125000)));
    EXPECT_EQ(rs("VALOR_HORA").Type(), dao::FieldType::Currency);
    EXPECT_EQ(rs("Matricula").Value(), QVariant(8));
    EXPECT_TRUE(rs("rescisao").IsNull());
    EXPECT_EQ(rs("Nome").Size(), 50);
    // The QDate parameter must be bound in a form that compares correctly with the stored date:
    // 2020-03-01 is after 2019-12-31, so one row is found.
    EXPECT_EQ(
        database->OpenRecordset("SELECT admissao FROM FUNCS WHERE admissao > ?", {QDate(2019, 12, 31)}).RecordCount(),
        1);
}

// The value a field reads as: its kind and what it holds, or no value at all for Null.
void expectFieldValue(const QVariant& read, const QVariant& expected) {
    // Null reads as an invalid QVariant, so validity is settled before kinds and values are
    // compared.
    ASSERT_EQ(read.isValid(), expected.isValid()) << read.toString();
    if (!expected.isValid()) return;
    // Checked apart from the value, because QVariant equality can hold between different numeric
    // types, such as an int and a double of the same value.
    EXPECT_EQ(read.typeId(), expected.typeId()) << read.typeName();
    EXPECT_EQ(read, expected);
}

TEST_F(DaoRecordset, EachKindOfFieldReadsAsAssignedWhileEditedAfterUpdateAndAfterRequery) {
    database->Execute("CREATE TABLE Kinds (id INTEGER PRIMARY KEY, b BOOLEAN, i SMALLINT, l INTEGER, c CURRENCY, "
                      "d REAL, dt DATE, t TEXT(10), bin BLOB)");
    struct Case {
        const char* field;
        QVariant added;
        QVariant edited;
    };
    // Each case adds one value and then edits it to another, covering integer limits, Null in both
    // directions, and a date that gains a time and so must read as a QDateTime. The blob's length
    // is given because its first byte is zero and would otherwise end it.
    const Case cases[] = {
        {"b", true, false},
        {"i", 7, -32768},
        {"l", 2147483647, QVariant()},
        {"c", qlonglong(125000), qlonglong(9000000000000000)},
        {"d", 2.5, -0.125},
        {"dt", QDate(2024, 2, 29), QDateTime(QDate(2024, 3, 1), QTime(8, 30))},
        {"t", QString(""), QVariant()}, // an empty text and Null stay apart
        {"t", QVariant(), QString("")},
        {"t", QString::fromUtf8("Conceição"), QString::fromUtf8("a\xF0\x9F\x98\x80z")}, // a 4-byte character
        {"bin", QByteArray("\0\1\xff", 3), QByteArray("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // The key has no AUTOINCREMENT, so an emptied table numbers from 1 again. The row before
        // gets id 1 and the added one id 2, the value expected further down.
        database->Execute("DELETE FROM Kinds");
        database->Execute("INSERT INTO Kinds (t) VALUES ('a row before')");
        dao::Recordset rs = database->OpenRecordset("SELECT * FROM Kinds");
        rs.AddNew();
        rs(c.field) = c.added;
        expectFieldValue(rs(c.field).Value(), c.added);
        rs.Update();
        // AddNew leaves the earlier row current, so the new one has to be made current before it
        // is read and edited.
        rs.setAbsolutePosition(rs.LastModified());
        expectFieldValue(rs(c.field).Value(), c.added);

        rs.Edit();
        rs(c.field) = c.edited;
        expectFieldValue(rs(c.field).Value(), c.edited);
        expectFieldValue(rs("id").Value(), 2); // a field not assigned reads from the row
        rs.Update();
        expectFieldValue(rs(c.field).Value(), c.edited);

        // Drops what the recordset held and reads the table again, which shows that the value was
        // stored and not merely remembered. The first row is read last to show that the edit
        // touched no other row.
        rs.Requery();
        rs.MoveLast();
        expectFieldValue(rs(c.field).Value(), c.edited);
        rs.MoveFirst();
        expectFieldValue(rs("t").Value(), QString("a row before"));
    }
}

TEST_F(DaoRecordset, BindsTextAsDataNeverAsSql) {
    // Spliced into the statement, the quote would end the literal and the DROP would run. Bound as
    // a parameter, it is stored and found again character by character.
    const QString hostile = "x'); DROP TABLE FUNCS; --";
    database->Execute("INSERT INTO FUNCS (Nome) VALUES (?)", {hostile});
    EXPECT_EQ(database->OpenRecordset("SELECT Nome FROM FUNCS WHERE Nome = ?", {hostile}).RecordCount(), 1);
    EXPECT_TRUE(database->TableNames().contains("FUNCS"));
}

TEST_F(DaoRecordset, OrdersNamesTheBrazilianWayIgnoringCase) {
    for (const char* name : {"Bruno", "álvaro", "Ana", "Zélia", "ANA", "Álvaro", "amanda"})
        addEmployee(name);
    QStringList order;
    for (dao::Recordset rs = database->OpenRecordset("SELECT Nome FROM FUNCS ORDER BY Nome, Codigo"); !rs.Eof();
         rs.MoveNext())
        order << rs("Nome").Value().toString();
    // Accents do not push a name to the end: álvaro comes before amanda because l precedes m.
    // Names that differ only in case tie, and Codigo then keeps them in the order of insertion.
    EXPECT_EQ(order, QStringList({"álvaro", "Álvaro", "amanda", "Ana", "ANA", "Bruno", "Zélia"}));
    // Equality follows the same rule as the order, so "ana" finds both Ana and ANA.
    EXPECT_EQ(database->OpenRecordset("SELECT * FROM FUNCS WHERE Nome = ?", {"ana"}).RecordCount(), 2);
}

TEST_F(DaoRecordset, ATransactionLeftWithoutCommitChangesNothing) {
    EXPECT_FALSE(database->InTransaction());
    {
        // Leaving the block without commit rolls back. addEmployee writes through the same
        // connection, so both rows belong to the transaction and disappear with it.
        dao::Transaction transaction(*database);
        EXPECT_TRUE(database->InTransaction());
        addEmployee("Ana");
        addEmployee("Bia");
    }
    EXPECT_FALSE(database->InTransaction());
    EXPECT_EQ(database->OpenRecordset("FUNCS").RecordCount(), 0);
    {
        dao::Transaction transaction(*database);
        addEmployee("Caio");
        // Ends the transaction at once, before the block does. The destructor that runs afterwards
        // must leave the committed row alone.
        transaction.commit();
        EXPECT_FALSE(database->InTransaction());
    }
    EXPECT_EQ(database->OpenRecordset("FUNCS").RecordCount(), 1);
}

TEST_F(DaoRecordset, AppendsAFieldOnceAndRefusesItTheSecondTime) {
    addEmployee("Ana");
    // The table starts out with this column, so it is dropped first to give AppendField something
    // to add.
    database->Execute("ALTER TABLE FUNCS DROP COLUMN VALOR_HORA");
    ASSERT_FALSE(database->FieldNames("FUNCS").contains("VALOR_HORA"));
    database->AppendField("FUNCS", "VALOR_HORA", dao::FieldType::Currency);
    dao::Recordset rs = database->OpenRecordset("SELECT * FROM FUNCS");
    EXPECT_EQ(rs("valor_hora").Type(), dao::FieldType::Currency);
    EXPECT_TRUE(rs("VALOR_HORA").IsNull());
    EXPECT_EQ(vbErrorOf([&] { database->AppendField("FUNCS", "valor_hora", dao::FieldType::Currency); }),
              dao::errors::kFieldExists);
    // A table name cannot be bound as a parameter and has to stand in the SQL text, so one that
    // carries a second statement is refused.
    EXPECT_EQ(vbErrorOf([&] { database->AppendField("FUNCS; DROP TABLE x", "y", dao::FieldType::Long); }),
              dao::errors::kInvalidArgument);
}

TEST_F(DaoRecordset, NeverReusesADeletedCodeAndKeepsOneMonthRowPerEmployee) {
    const qint64 first = addEmployee("Ana");
    database->Execute("DELETE FROM FUNCS WHERE Codigo = ?", {first});
    // The only row was deleted, so a plain integer key would hand out the same number again. The
    // code must be greater, so that a deleted employee's code does not pass to another.
    EXPECT_GT(addEmployee("Bia"), first);

    const QString monthRow = "INSERT OR IGNORE INTO HORAS (Empresa, Matricula, mesano) VALUES (?, ?, ?)";
    // Execute returns the number of rows changed. The repeated company, matricula and month is
    // ignored and gives 0, so the same insert can be run again without making a second row.
    EXPECT_EQ(database->Execute(monthRow, {1, 5, "03/2024"}), 1);
    EXPECT_EQ(database->Execute(monthRow, {1, 5, "03/2024"}), 0);
    dao::Recordset rs = database->OpenRecordset("SELECT * FROM HORAS");
    EXPECT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs("Saldo_31").Value(), QVariant(0));
    EXPECT_TRUE(rs("Saldo_Ant").IsNull());
}

} // namespace

namespace {

// Another computer's connection to the same file.
class DaoRecordsetShared : public DaoRecordset {
protected:
    // Opens a new connection at each call. Used as a temporary, it closes at the end of the
    // statement, so its write is finished before the test goes on.
    dao::Database otherComputer() const { return openDatabase(); }
};

TEST_F(DaoRecordsetShared, EditStartsFromTheRowAsItIsNowNotAsItWasRead) {
    const qint64 code = addEmployee("Ana");
    dao::Recordset rs = database->OpenRecordset("SELECT Nome, DEPTO, Matricula FROM FUNCS");
    otherComputer().Execute("UPDATE FUNCS SET DEPTO = ?, Matricula = ? WHERE Codigo = ?", {"Vendas", 40, code});

    // Edit reads the row again. Matricula therefore starts from 40 and becomes 42; from the 0
    // first read it would become 2 and overwrite the other connection's change.
    rs.Edit();
    EXPECT_EQ(rs("DEPTO").Value().toString(), "Vendas");
    rs("Matricula") = rs("Matricula").Value().toInt() + 2;
    rs("Nome") = "Ana Maria";
    rs.Update();

    // The connection is a temporary, so this recordset must stay readable after the Database that
    // opened it is gone.
    dao::Recordset stored = otherComputer().OpenRecordset("FUNCS");
    EXPECT_EQ(stored("Nome").Value().toString(), "Ana Maria");
    EXPECT_EQ(stored("DEPTO").Value().toString(), "Vendas");
    EXPECT_EQ(stored("Matricula").Value().toInt(), 42);
}

TEST_F(DaoRecordsetShared, EditOrDeleteOfARowAnotherComputerDeletedRaises3167) {
    for (const char* action : {"Edit", "Delete"}) {
        SCOPED_TRACE(action);
        database->Execute("DELETE FROM FUNCS");
        addEmployee("Ana");
        const qint64 gone = addEmployee("Bia");
        dao::Recordset rs = database->OpenRecordset("SELECT Nome FROM FUNCS ORDER BY Nome");
        otherComputer().Execute("DELETE FROM FUNCS WHERE Codigo = ?", {gone});
        // Bia is still among the rows read earlier, so the move succeeds. The loss is noticed only
        // when Edit or Delete turns to the table.
        rs.MoveLast();

        // Starts with number 0, so that a call that raises nothing fails the check below. The
        // error itself is kept because its description is compared too.
        dao::DaoError raised(0, QString());
        try {
            std::string(action) == "Edit" ? rs.Edit() : rs.Delete();
        } catch (const dao::DaoError& error) {
            raised = error;
        }
        EXPECT_EQ(raised.number(), dao::errors::kRecordDeleted);
        EXPECT_EQ(raised.description(), QString::fromUtf8("Registro excluído."));
        // The failed call must leave the recordset usable: no edit pending, the lost row no longer
        // counted, and Ana within reach.
        EXPECT_EQ(rs.editMode(), dao::Recordset::EditMode::None);
        EXPECT_EQ(rs.RecordCount(), 1);
        rs.MoveFirst();
        EXPECT_EQ(rs("Nome").Value().toString(), "Ana");
    }
}

TEST_F(DaoRecordsetShared, RequeryReadsTheRowsAgainAndMakesTheFirstCurrent) {
    addEmployee("Bia");
    dao::Recordset rs = database->OpenRecordset("SELECT Nome FROM FUNCS WHERE Empresa = ? ORDER BY Nome", {1});
    otherComputer().Execute("INSERT INTO FUNCS (Nome, Empresa) VALUES (?, ?)", {"Ana", 1});
    // The other connection's row stays unseen until Requery, which runs the query again with the
    // parameter given at opening.
    EXPECT_EQ(rs.RecordCount(), 1);
    rs.AddNew();
    rs("Nome") = "Caio";

    rs.Requery();
    EXPECT_EQ(rs.editMode(), dao::Recordset::EditMode::None);
    // Ana and Bia. The pending Caio is dropped by Requery without being written.
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs("Nome").Value().toString(), "Ana");
    rs.MoveNext();
    EXPECT_EQ(rs("Nome").Value().toString(), "Bia");
}

} // namespace
