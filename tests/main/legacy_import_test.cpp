/*
 * Tests the import that replaces all employees and month rows with the employees of an old
 * database file. The work has two halves: readEmployees() takes the rows from a source and refuses
 * values that do not fit, and replaceEmployees() then writes them in place of the old ones. Some
 * tests call the halves directly, others go through the menu, where a note, the file chooser and a
 * question come first. Most use a fake source, and one writes and reads a real file. Tests of
 * refusal compare a snapshot from before with one from after.
 */
#include "tests/main/main_window_fixture.h"
#include "tests/support/fake_legacy_source.h"
#include "tests/support/legacy_files.h"

#include "controls/status_bar.h"
#include "main/legacy_import.h"

#include <QComboBox>
#include <QEvent>
#include <QTest>

namespace {

const QString kOnlyEmployees = QStringLiteral("Esta função importa apenas os funcionários.");

// Holds for two employees or more; none and one have wordings of their own, checked further down.
QString confirmation(int employees) {
    return QStringLiteral("Todos os funcionários e todas as horas lançadas de todas as empresas serão excluídos e "
                          "substituídos pelos %1 funcionários do arquivo escolhido.\r\n\r\nDeseja continuar?")
        .arg(employees);
}

struct StoredEmployee {
    int32_t Matricula;
    QString Nome;
    QString CTPS;
    QString DEPTO;
    int32_t Empresa;
    // Lets whole lists be compared at once, so an extra, lost or misplaced employee fails the same
    // check as a wrong field.
    bool operator==(const StoredEmployee&) const = default;
};

// GoogleTest finds this by the type of its argument, so it must stay in the namespace of
// StoredEmployee. Without it a failed comparison would print raw bytes.
void PrintTo(const StoredEmployee& e, std::ostream* out) {
    *out << e.Matricula << " " << e.Nome << " | " << e.CTPS << " | " << e.DEPTO << " | " << e.Empresa;
}

class LegacyImportTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        legacyFile = pathInProgramFolder("VuruvEd.mdb");
        // The file has to exist, since the menu refuses a path where there is none, but the fake
        // source does not read its content.
        writeFile(legacyFile, "stands for the file the fake source reads");
    }

    std::vector<StoredEmployee> employees() {
        std::vector<StoredEmployee> stored;
        // Ordering by Codigo gives the order of insertion, which the expected lists follow. A Null
        // name, CTPS or department comes out as an empty string, so these checks do not tell the
        // two apart.
        for (dao::Recordset rs =
                 db().OpenRecordset("SELECT Matricula, Nome, CTPS, DEPTO, Empresa FROM FUNCS ORDER BY Codigo");
             !rs.Eof(); rs.MoveNext())
            stored.push_back({rs("Matricula").Value().toInt(), rs("Nome").Value().toString(),
                              rs("CTPS").Value().toString(), rs("DEPTO").Value().toString(),
                              rs("Empresa").Value().toInt()});
        return stored;
    }
    int count(const QString& table) {
        // A table name cannot be a bound parameter, so it is joined to the text.
        return db().OpenRecordset("SELECT COUNT(*) AS n FROM " + table)("n").Value().toInt();
    }
    // Everything the import may touch, to compare before and after a refused import.
    QString snapshot() {
        QStringList rows;
        for (const StoredEmployee& e : employees())
            rows << QStringLiteral("%1 %2 %3 %4 %5").arg(e.Matricula).arg(e.Nome, e.CTPS, e.DEPTO).arg(e.Empresa);
        // Month rows enter by their number alone, while employees are written out field by field.
        return rows.join('\n') + QStringLiteral("\nHORAS %1").arg(count("HORAS"));
    }
    // Two companies, each with an employee and month rows.
    void fillCurrentDatabase() {
        // The second company shows that the import clears every company and not just the one on
        // screen.
        const int32_t first = makeCompany(db(), "Empresa Modelo");
        const int32_t other = makeCompany(db(), "Outra");
        const int32_t ana = makeEmployee(db(), {.Nome = "Ana", .Empresa = first});
        const int32_t bia = makeEmployee(db(), {.Nome = "Bia", .Empresa = other});
        monthRow(db(), {.Matricula = ana, .mesano = "01/2024", .Empresa = static_cast<int16_t>(first)});
        monthRow(db(), {.Matricula = bia, .mesano = "01/2024", .Empresa = static_cast<int16_t>(other)});
    }
    // A window whose import reads `source`.
    std::unique_ptr<FrmMain> windowReading(FakeLegacySource source) {
        auto window = std::make_unique<FrmMain>();
        // A std::function must be copyable, so the closure shares one source and hands out a fresh
        // copy at each opening. What an import does to its copy is therefore not seen by the next
        // one.
        auto shared = std::make_shared<FakeLegacySource>(std::move(source));
        window->openLegacySource = [shared](const QString&) { return std::make_unique<FakeLegacySource>(*shared); };
        return window;
    }
    void expectImportUpTo(int employeesInFile, int answer) {
        // Queued in the order in which the import shows them, and before the menu is triggered.
        host.expectMessage(kOnlyEmployees)
            .expectOpenFile(legacyFile)
            .expectMessage(confirmation(employeesInFile), answer);
    }

    QString legacyFile;
};

TEST_F(LegacyImportTest, EachOldEmployeeBecomesAnEmployeeOfTheFirstCompanyWithHisDepartmentsName) {
    fillCurrentDatabase();
    // Code 0 is a valid company code here and the lowest, so the employees must land in it even
    // though 0 often means none.
    makeCompany(db(), "Primeira pelo código", 0); // the lowest code, though not the first by name
    // The rows cover the ways a department code can match. "007" meets "7" as a number, " vend "
    // meets "VEND" once trimmed and without regard to case, and "99" or no code leaves the
    // department empty. Code 7 occurs twice and the first name, "Administração", wins.
    FakeLegacySource source = FakeLegacySource::withTables(
        {{"10", "José da Silva", "123/4", "2"},
         {" 11 ", "Maria", QVariant(), QVariant()}, // no department
         {"12", QVariant(), "55", "99"},            // a code DEPTOS lacks
         {"13", "Ana", "", "007"},                  // the same number, written otherwise
         {"14", "Caio", "", " vend "},              // text codes: trimmed, case ignored
         {"-15", "Dora", "", ""}},
        {{"2", "Produção"}, {"7", "Administração"}, {"VEND", "Vendas"}, {"7", "Segundo sete"}});
    const std::vector<legacy_import::Employee> read = legacy_import::readEmployees(source);
    QStringList names;
    legacy_import::replaceEmployees(db(), read, [&names](const QString& name) { names << name; });

    EXPECT_EQ(employees(), (std::vector<StoredEmployee>{{10, "José da Silva", "123/4", "Produção", 0},
                                                        {11, "Maria", "", "", 0},
                                                        {12, "", "55", "", 0},
                                                        {13, "Ana", "", "Administração", 0},
                                                        {14, "Caio", "", "Vendas", 0},
                                                        {-15, "Dora", "", "", 0}}));
    // The callback is told each name in file order, including the empty one.
    EXPECT_EQ(names, QStringList({"José da Silva", "Maria", "", "Ana", "Caio", "Dora"}));
    EXPECT_EQ(count("HORAS"), 0);
    EXPECT_EQ(source.tablesRead, QStringList({"FUNCS", "DEPTOS"})); // DEPTOS once, not per employee
}

TEST_F(LegacyImportTest, WithoutACompanyTheEmployeesJoinCompanyOne) {
    // With no company to take the lowest code from, the employees get code 1.
    legacy_import::replaceEmployees(db(), {{5, "Ana", "", ""}}, [](const QString&) {});
    EXPECT_EQ(employees(), (std::vector<StoredEmployee>{{5, "Ana", "", "", 1}}));
}

TEST_F(LegacyImportTest, AnEmptyOldFileLeavesNoEmployeeAndNoMonthRow) {
    fillCurrentDatabase();
    // No rows at all is a valid file and not an error: the old employees go and nothing takes
    // their place.
    FakeLegacySource source = FakeLegacySource::withTables({}, {});
    legacy_import::replaceEmployees(db(), legacy_import::readEmployees(source), [](const QString&) {});
    EXPECT_EQ(count("FUNCS"), 0);
    EXPECT_EQ(count("HORAS"), 0);
}

TEST_F(LegacyImportTest, AFailureAtTheThirdEmployeeLeavesEveryTableAsItWas) {
    fillCurrentDatabase();
    const QString before = snapshot();
    // The condition is checked before each insert, so it holds when two employees are in and the
    // third is on its way. The fixture also starts with two, so the old rows must be gone by then
    // for the first insert to pass. Both the deletion and the two inserts then have to be undone.
    db().Execute("CREATE TRIGGER third_fails BEFORE INSERT ON FUNCS WHEN (SELECT COUNT(*) FROM FUNCS) = 2 "
                 "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
    const std::vector<legacy_import::Employee> read = {{1, "A", "", ""}, {2, "B", "", ""}, {3, "C", "", ""}};
    EXPECT_NE(vbErrorOf([&] { legacy_import::replaceEmployees(db(), read, [](const QString&) {}); }), 0);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(LegacyImportTest, ValuesThatDoNotFitAreRefusedNamingTheEmployee) {
    // "é" takes two bytes in UTF-8, so fifty of them pass only if the limit counts characters and
    // not bytes.
    const QString fifty(50, QChar(u'é'));
    const QString fiftyOne(51, 'x');
    // Long values are quoted with line breaks turned into spaces and cut to 80 characters, the
    // ellipsis included: 19 times "Ana " is 76, "Ana" makes 79 and "…" makes 80. For the code, 26
    // times "1a " is 78, then "1" and "…".
    const struct {
        const char* name;
        LegacyRow employee;
        // The first case expects no refusal, and its text is what refusalOf() gives when nothing
        // is thrown.
        QString reason;
    } cases[] = {
        {"fifty characters fit", {"1", fifty, fifty, "1"}, "(not refused)"},
        {"name", {"1", fiftyOne, "", ""}, "o nome do funcionário " + fiftyOne + " tem mais de 50 caracteres"},
        // Cut short on one line, as every box names an employee.
        {"a name of 3,000 lines",
         {"1", QStringLiteral("Ana\n").repeated(3000), "", ""},
         "o nome do funcionário " + QStringLiteral("Ana ").repeated(19) + "Ana… tem mais de 50 caracteres"},
        {"a code of 3,000 lines",
         {QStringLiteral("1a\n").repeated(3000), "Ana", "", ""},
         "o código do funcionário Ana (\"" + QStringLiteral("1a ").repeated(26) +
             "1…\") não é um número inteiro válido"},
        {"CTPS", {"1", "Ana", fiftyOne, ""}, "a CTPS do funcionário Ana tem mais de 50 caracteres"},
        {"department", {"1", "Ana", "", "2"}, "o departamento do funcionário Ana tem mais de 50 caracteres"},
        {"code not a number",
         {"1a", "Ana", "", ""},
         "o código do funcionário Ana (\"1a\") não é um número inteiro válido"},
        {"code beyond 32 bits",
         {"2147483648", "Ana", "", ""},
         "o código do funcionário Ana (\"2147483648\") não é um número inteiro válido"},
        {"code with a fraction",
         {"1,5", "Ana", "", ""},
         "o código do funcionário Ana (\"1,5\") não é um número inteiro válido"},
        {"no code", {QVariant(), "Ana", "", ""}, "o funcionário Ana não tem código"},
        {"no code and no name",
         {QVariant(), QVariant(), "", ""},
         "o funcionário da linha 2 da tabela FUNCS não tem código"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The valid employee in front makes the tested one the second row, hence "linha 2" when
        // there is neither code nor name. Department "2" is too long in every case, yet it is
        // refused only where an employee uses it.
        FakeLegacySource source =
            FakeLegacySource::withTables({{"9", "Primeiro", "", ""}, c.employee}, {{"1", fifty}, {"2", fiftyOne}});
        EXPECT_EQ(refusalOf([&] { legacy_import::readEmployees(source); }), c.reason);
    }
}

TEST_F(LegacyImportTest, TheImportRunsFromTheMenuAndTheListShowsTheNewEmployees) {
    fillCurrentDatabase();
    auto window =
        windowReading(FakeLegacySource::withTables({{"1", "Zé", "", "1"}, {"2", "Lia", "9", ""}}, {{"1", "Vendas"}}));
    window->show();
    // A window that is not exposed gets no paint events, and the watch below would count nothing.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_EQ(column(*window->lvFUNCS, 1), QStringList({"Ana"}));
    // The status bar paints each name as it is written, and nothing lets other events run meanwhile.
    struct PaintWatch : QObject {
        ScriptedUiHost* host;
        std::vector<int> eventsAtPaint;
        bool eventFilter(QObject*, QEvent* event) override {
            // Notes how many times events had been processed when the bar was painted. An
            // unchanged number means that the paint came from a direct repaint.
            if (event->type() == QEvent::Paint) eventsAtPaint.push_back(host->processEventsCalls());
            // False lets the event go on to the status bar, which still has to paint itself.
            return false;
        }
    } watch;
    watch.host = &host;
    window->StatusBar1->installEventFilter(&watch);
    const int eventsBefore = host.processEventsCalls();

    expectImportUpTo(2, vb::vbYes);
    window->MnuImport->trigger();

    // Taken off before the checks, so that later paints are not counted.
    window->StatusBar1->removeEventFilter(&watch);
    EXPECT_EQ(employees(), (std::vector<StoredEmployee>{{1, "Zé", "", "Vendas", 1}, {2, "Lia", "9", "", 1}}));
    EXPECT_EQ(count("HORAS"), 0);
    // The table keeps the order of the file, Zé and then Lia, while the list is sorted by name.
    EXPECT_EQ(column(*window->lvFUNCS, 1), QStringList({"Lia", "Zé"}));
    // At least one paint for each of the two names.
    EXPECT_GE(watch.eventsAtPaint.size(), 2u);
    for (const int events : watch.eventsAtPaint)
        EXPECT_EQ(events, eventsBefore);
    EXPECT_EQ(window->StatusBar1->panelText(1), "");
    EXPECT_FALSE(host.waitCursor());

    const std::vector<ScriptedUiHost::ShownBox>& boxes = host.transcript();
    // The note and the question only: an import that succeeds reports nothing.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].style, vb::vbOKOnly | vb::vbInformation);
    EXPECT_EQ(boxes[0].title, "Horalis v3.0");
    EXPECT_EQ(boxes[1].text, confirmation(2));
    EXPECT_EQ(boxes[1].style, vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2); // it wipes every company
}

TEST_F(LegacyImportTest, TheQuestionAgreesWithTheNumberOfEmployeesInTheFile) {
    fillCurrentDatabase();
    const QString deleted =
        QString::fromUtf8("Todos os funcionários e todas as horas lançadas de todas as empresas serão excluídos");
    const QString question = QStringLiteral("\r\n\r\nDeseja continuar?");
    const struct {
        // The number chooses the wording: none, exactly one, or a plural with the number in it.
        int employees;
        QString text;
    } cases[] = {
        {0, deleted + QString::fromUtf8(", e o arquivo escolhido não tem nenhum funcionário para substituí-los.") +
                question},
        {1, deleted + QString::fromUtf8(" e substituídos pelo único funcionário do arquivo escolhido.") + question},
        {2, deleted + QString::fromUtf8(" e substituídos pelos 2 funcionários do arquivo escolhido.") + question},
        {37, deleted + QString::fromUtf8(" e substituídos pelos 37 funcionários do arquivo escolhido.") + question},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.employees);
        auto window = windowReading(FakeLegacySource::withEmployees(c.employees));
        // Answering No keeps the import from running, so one database serves all the cases.
        host.expectMessage(kOnlyEmployees).expectOpenFile(legacyFile).expectMessage(c.text, vb::vbNo);
        window->MnuImport->trigger();
        EXPECT_EQ(host.transcript().back().text, c.text);
    }
}

TEST_F(LegacyImportTest, CancelNoAndAMissingFileChangeNothing) {
    fillCurrentDatabase();
    const QString before = snapshot();
    auto window = windowReading(FakeLegacySource::withEmployees(3));
    // Without a chosen file the import stops there, so no third box is queued.
    host.expectMessage(kOnlyEmployees).expectOpenFile(std::nullopt);
    window->MnuImport->trigger();
    expectImportUpTo(3, vb::vbNo);
    window->MnuImport->trigger();
    // A path that does not exist is reported before the question, which needs the number of
    // employees in the file.
    host.expectMessage(kOnlyEmployees)
        .expectOpenFile(pathInProgramFolder("nada/VuruvEd.mdb"))
        .expectMessage("O arquivo escolhido não foi encontrado:\r\n" + pathInProgramFolder("nada/VuruvEd.mdb"));
    window->MnuImport->trigger();
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(host.waitCursor());
}

TEST_F(LegacyImportTest, AFailureSaysWhyAndThatNothingChanged) {
    fillCurrentDatabase();
    const QString before = snapshot();

    // Three failures at successive stages: the file cannot be read, a value is refused, and the
    // database fails while writing. The first two come before the question, so no confirmation is
    // queued for them.
    FakeLegacySource unreadable;
    // Has no full stop, as the message adds one before "Nada foi alterado."
    unreadable.failure = "o arquivo escolhido está danificado e não pôde ser lido";
    auto window = windowReading(unreadable);
    host.expectMessage(kOnlyEmployees)
        .expectOpenFile(legacyFile)
        .expectMessage(
            "A importação falhou: o arquivo escolhido está danificado e não pôde ser lido. Nada foi alterado.");
    window->MnuImport->trigger();

    window = windowReading(FakeLegacySource::withTables({{"1", QString(51, 'n'), "", ""}}, {}));
    host.expectMessage(kOnlyEmployees)
        .expectOpenFile(legacyFile)
        .expectMessage("A importação falhou: o nome do funcionário " + QString(51, 'n') +
                       " tem mais de 50 caracteres. Nada foi alterado.");
    window->MnuImport->trigger();

    db().Execute("CREATE TRIGGER third_fails BEFORE INSERT ON FUNCS WHEN (SELECT COUNT(*) FROM FUNCS) = 2 "
                 "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
    window = windowReading(FakeLegacySource::withEmployees(3));
    expectImportUpTo(3, vb::vbYes);
    // The text raised by the trigger reaches the user in brackets, after the general description
    // of the error.
    host.expectMessage("A importação falhou: Argumento inválido (disco cheio). Nada foi alterado.");
    window->MnuImport->trigger();

    // One comparison covers all three attempts, since each had to leave the tables as they were.
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(host.transcript().back().style, vb::vbOKOnly | vb::vbExclamation);
    EXPECT_EQ(window->StatusBar1->panelText(1), "");
    EXPECT_FALSE(host.waitCursor());
}

TEST_F(LegacyImportTest, TheRealFileIsReadInAChildCopyOfTheProgram) {
    fillCurrentDatabase();
    // Employee 4 has no name and a department code that the file lacks, and both must arrive as
    // empty text.
    writeLegacyFile(legacyFile, {{3, "Élcio Brandão", "77", 1}, {4, QVariant(), QVariant(), 5}}, {{1, "Expedição"}});
    // openLegacySource is left as the window sets it, so the written file itself is read.
    FrmMain window;
    expectImportUpTo(2, vb::vbYes);
    window.MnuImport->trigger();
    EXPECT_EQ(employees(),
              (std::vector<StoredEmployee>{{3, "Élcio Brandão", "77", "Expedição", 1}, {4, "", "", "", 1}}));

    EXPECT_EQ(window.RTDP("1", legacyFile), "Expedição");
    // A single lookup follows the import's matching: " 01" is trimmed and compared as a number
    // with 1, while an unknown code gives an empty name.
    EXPECT_EQ(window.RTDP(" 01", legacyFile), "Expedição");
    EXPECT_EQ(window.RTDP("2", legacyFile), "");
}

TEST_F(LegacyImportTest, AnEmptyCodeAsksTheFileForNoDepartment) {
    makeCompany(db(), "Empresa Modelo");
    FrmMain window;
    int opened = 0;
    window.openLegacySource = [&opened](const QString&) {
        ++opened;
        // The source does hold a department with an empty code, so finding "Sem código" would show
        // that the empty code had been looked up. The counter shows that the file was not even
        // opened.
        return std::make_unique<FakeLegacySource>(FakeLegacySource::withTables({}, {{"", "Sem código"}}));
    };
    EXPECT_EQ(window.RTDP("", "VuruvEd.mdb"), "");
    EXPECT_EQ(opened, 0);
}

// The type list of the file chooser reads the file's name as a user reads it; the chooser matches the pattern in
// any letter case (tests/platform/qt_ui_host_test.cpp).
TEST_F(LegacyImportTest, TheChooserOffersTheOldFileByItsName) {
    fillCurrentDatabase();
    auto window = windowReading(FakeLegacySource::withEmployees(1));
    // Cancelling is enough here, because the filter is recorded when the chooser is shown.
    host.expectMessage(kOnlyEmployees).expectOpenFile(std::nullopt);
    window->MnuImport->trigger();
    ASSERT_EQ(host.fileDialogsShown().size(), 1u);
    EXPECT_EQ(host.fileDialogsShown()[0].filter, QStringLiteral("VuruvEd.MDB (VuruvEd.mdb)"));
}

} // namespace
