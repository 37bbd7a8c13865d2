/*
 * Tests reading an old Access database through three routes: mdbtools' command-line programs,
 * MdbLegacySource inside the test process, and ChildProcessLegacySource in a process of its own.
 * Most tests start from a small database the fixture writes anew in SetUp, and compare what a
 * route returns with known rows or with another route. Files that must be refused are made by
 * changing bytes of a copy, or by putting another kind of file under the same name, and the
 * refusal is checked by its exact message. The last test runs the same comparison on a real file,
 * when an environment variable names one.
 */
#include "tests/support/legacy_files.h"
#include "tests/support/ui_test.h"

#include "platform/dao/database.h"
#include "platform/legacy_reader_process.h"
#include "platform/mdb_legacy_source.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <functional>
#include <random>

namespace {

const QString kAccented = QStringLiteral("José da Conceição Araújo");
// Exactly 50 characters: 45 letters and 5 spaces, which is why the last name stops short. Changing
// a letter count here changes the length the tests read back.
const QString kFiftyCharacters = QStringLiteral("Maria Antonieta de Albuquerque Cavalcanti Wanderle");

// Runs one of mdbtools' programs; its standard output, or nothing when it is not installed or fails.
std::optional<QString> runMdbTool(const QString& tool, const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) return std::nullopt;
    QProcess process;
    process.start(program, arguments);
    // Waits at most 30 seconds. A program that fails to start also makes waitForFinished return
    // false, so it ends here as nothing.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Records of mdb-export's CSV: fields split on commas outside quotes, a doubled quote inside quotes
// standing for one. A quoted field keeps its text; an unquoted empty one is Null (an invalid QVariant).
std::vector<std::vector<QVariant>> csvRecords(const QString& csv) {
    std::vector<std::vector<QVariant>> records;
    std::vector<QVariant> record;
    QString field;
    bool quoted = false, inQuotes = false;
    const auto endField = [&] {
        record.push_back(quoted || !field.isEmpty() ? QVariant(field) : QVariant());
        field.clear();
        quoted = false;
    };
    for (qsizetype i = 0; i < csv.size(); ++i) {
        const QChar c = csv[i];
        if (inQuotes) {
            // A quote inside quotes needs a look at the next character: in "a""b" the second quote
            // is followed by a third, so one is kept, the other is skipped by ++i, and the field
            // reads a"b.
            if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"')
                field += csv[++i];
            else if (c == '"')
                inQuotes = false;
            else
                field += c;
        } else if (c == '"') {
            // Unlike inQuotes, quoted stays set after the closing quote, until endField has used
            // it.
            inQuotes = quoted = true;
        } else if (c == ',') {
            endField();
        } else if (c == '\n') {
            // A record is stored at its newline, so the text must end with one for its last record
            // to be returned. Newlines inside quotes never get here; they stay part of the field.
            endField();
            records.push_back(std::move(record));
            record.clear();
        } else if (c != '\r') {
            // A carriage return outside quotes is dropped, so lines ending in CR LF parse like
            // those ending in LF.
            field += c;
        }
    }
    return records;
}

class LegacyReaderTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        path = pathInProgramFolder("VuruvEd.mdb");
        // Three FUNCS rows cover distinct cases: an accented name with all fields filled, a row
        // that is Null but for its number, and a name of 50 characters. The OBS column seen in the
        // export is not given here; it comes from writeLegacyFile.
        writeLegacyFile(path,
                        {{7, kAccented, QStringLiteral("12345/001"), 2},
                         {8, QVariant(), QVariant(), QVariant()},
                         {9, kFiftyCharacters, QStringLiteral("99"), 1}},
                        {{1, QStringLiteral("Produção")}, {2, QStringLiteral("Administração")}});
    }

    // A copy of the fixture changed by `damage`, under the name the import offers.
    QString damagedCopy(const std::function<void(QByteArray&)>& damage) {
        // The damage is done to bytes in memory, so the fixture's own file stays whole. The copy
        // has the same path on each call, so a test should finish with one copy before asking for
        // the next.
        QByteArray bytes = readFile(path);
        damage(bytes);
        const QString copy = pathInProgramFolder(QStringLiteral("danificado/VuruvEd.mdb"));
        QDir().mkpath(QFileInfo(copy).path());
        writeFile(copy, bytes);
        return copy;
    }

    // The program started is the running test executable itself, so the child is a second run of
    // this binary.
    static ChildProcessLegacySource childReader(const QString& file) {
        return ChildProcessLegacySource(QCoreApplication::applicationFilePath(), file);
    }

    QString path;
};

TEST_F(LegacyReaderTest, TheWrittenFileReadsBackThroughMdbtoolsOwnPrograms) {
    // With -1 mdb-tables prints one name per line, which the split below relies on.
    const std::optional<QString> tables = runMdbTool("mdb-tables", {"-1", path});
    if (!tables) GTEST_SKIP() << "mdbtools is not installed";
    EXPECT_EQ(tables->split('\n', Qt::SkipEmptyParts), QStringList({"FUNCS", "DEPTOS"}));

    const std::optional<QString> funcs = runMdbTool("mdb-export", {path, "FUNCS"});
    ASSERT_TRUE(funcs);
    const std::vector<std::vector<QVariant>> records = csvRecords(*funcs);
    // The heading counts as a record: one heading and three rows make four.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0], (std::vector<QVariant>{"codigo", "Nome", "CTPS", "DEPTO", "OBS"}));
    EXPECT_EQ(records[1][1], kAccented);
    EXPECT_EQ(records[2], (std::vector<QVariant>{"8", {}, {}, {}, "ignorado pela importação"}));
    EXPECT_EQ(records[3][1], kFiftyCharacters);

    const std::optional<QString> deptos = runMdbTool("mdb-export", {path, "DEPTOS"});
    ASSERT_TRUE(deptos);
    EXPECT_EQ(csvRecords(*deptos)[1], (std::vector<QVariant>{"1", "Produção"}));
}

TEST_F(LegacyReaderTest, NamedFieldsOfATableComeInTheOrderAskedWhateverTheCase) {
    MdbLegacySource source(path);
    // Table and field names are asked in a case other than the file's, and Nome before codigo, so
    // neither the spelling nor the column order of the file may show in the rows. Numbers come
    // back as text.
    const std::vector<LegacyRow> rows = source.readTable("funcs", {"NOME", "Codigo", "ctps", "Depto"});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (LegacyRow{kAccented, "7", "12345/001", "2"}));
    EXPECT_EQ(rows[1], (LegacyRow{{}, "8", {}, {}})); // Null stays Null
    EXPECT_EQ(rows[2][0], kFiftyCharacters);
    EXPECT_EQ(source.readTable("DEPTOS", {"nome"}), (std::vector<LegacyRow>{{"Produção"}, {"Administração"}}));
}

TEST_F(LegacyReaderTest, AMissingTableOrFieldIsRefusedByName) {
    MdbLegacySource source(path);
    const struct {
        QString table;
        QStringList fields;
        QString reason;
    } cases[] = {
        {"EMPRESAS", {"Nome"}, "o arquivo escolhido não tem a tabela EMPRESAS"},
        {"FUNCS", {"codigo", "CARGO"}, "a tabela FUNCS do arquivo escolhido não tem o campo CARGO"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusalOf([&] { source.readTable(c.table, c.fields); }), c.reason);
}

TEST_F(LegacyReaderTest, TheHeaderMustBeAJet3Or4DatabaseOfWholePages) {
    // Builds the first 32 bytes of a database: the 15-character signature at offset 4 and the
    // version byte at 0x14. The signature replaces as many bytes as it has, so nothing after it
    // moves.
    const auto header = [](char version) {
        QByteArray bytes(0x20, '\0');
        bytes[1] = 0x01;
        bytes.replace(4, 15, "Standard Jet DB");
        bytes[0x14] = version;
        return bytes;
    };
    // Keeps the version byte of Jet 4, so the signature alone must cause the refusal.
    QByteArray aceHeader = header(0x01);
    aceHeader.replace(4, 15, "Standard ACE DB");
    // The size is passed apart from the bytes, so no file of that length is needed. An empty
    // problem means the header is accepted. The page size follows the version: 5 * 2048 is 10240
    // bytes, five whole Jet 3 pages but two and a half of 4096.
    const struct {
        const char* name;
        QByteArray bytes;
        qint64 size;
        QString problem;
    } cases[] = {
        {"Jet 4", header(0x01), 3 * 4096, {}},
        {"Jet 3", header(0x00), 5 * 2048, {}},
        {"Jet 3 size in Jet 4 pages", header(0x01), 5 * 2048, "o arquivo escolhido está incompleto"},
        {"cut after the first page", header(0x01), 4096, "o arquivo escolhido está incompleto"},
        {"part of a page", header(0x01), 3 * 4096 + 100, "o arquivo escolhido está incompleto"},
        {"Access 2007", header(0x02), 3 * 4096,
         "o arquivo escolhido é de uma versão do Access mais nova que a usada pelo Horalis 1.x"},
        {"Access 2007 file", aceHeader, 3 * 4096, "o arquivo escolhido não é um banco de dados do Horalis 1.x"},
        {"SQLite", QByteArray("SQLite format 3\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 32), 3 * 4096,
         "o arquivo escolhido não é um banco de dados do Horalis 1.x"},
        {"empty", QByteArray(), 0, "o arquivo escolhido não é um banco de dados do Horalis 1.x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(legacyHeaderProblem(c.bytes, c.size), c.problem);
    }
}

TEST_F(LegacyReaderTest, AChildProcessReadsTheFileAsTheReaderItselfDoes) {
    ChildProcessLegacySource child = childReader(path);
    MdbLegacySource direct(path);
    const QStringList fields = {"codigo", "Nome", "CTPS", "DEPTO"};
    EXPECT_EQ(child.readTable("FUNCS", fields), direct.readTable("FUNCS", fields));
    // The same source is asked again after a successful read, and the reason must cross from the
    // child with the field's name intact.
    EXPECT_EQ(refusalOf([&] { child.readTable("FUNCS", {"CARGO"}); }),
              "a tabela FUNCS do arquivo escolhido não tem o campo CARGO");
}

TEST_F(LegacyReaderTest, DamagedCopiesAreRefusedAndTheProgramGoesOn) {
    constexpr int kPage = jet4::kPageSize;
    // Pages of the fixture: 0 database, 1 usage maps, 2-3 the catalog, 4-5 FUNCS, 6-7 DEPTOS.
    const auto zeroPage = [](int page) {
        // Replaces a page by as many zero bytes, so the file keeps its size and later pages their
        // offsets: page 4 covers bytes 16384 to 20479. The page number is captured by value
        // because the returned function outlives the call.
        return [page](QByteArray& bytes) { bytes.replace(page * kPage, kPage, QByteArray(kPage, '\0')); };
    };
    // A fixed seed gives the same random bytes on each run, so a failure can be repeated.
    std::mt19937 random(18);
    const QString damaged = "o arquivo escolhido está danificado e não pôde ser lido";
    const QString noTable = "o arquivo escolhido não tem a tabela FUNCS";
    const struct {
        const char* name;
        std::function<void(QByteArray&)> damage;
        QString reason;
    } cases[] = {
        {"cut after page 0", [](QByteArray& bytes) { bytes.truncate(kPage); }, "o arquivo escolhido está incompleto"},
        {"catalog definition zeroed", zeroPage(2), damaged},
        {"catalog rows zeroed", zeroPage(3), noTable},
        {"FUNCS definition zeroed", zeroPage(4), damaged},
        // The reader passes over the page without a word; the table's count of its rows tells.
        {"FUNCS rows zeroed", zeroPage(5), damaged},
        {"usage maps zeroed", zeroPage(1), noTable},
        {"random bytes after the header",
         [&random](QByteArray& bytes) {
             // Starting at 0x80 leaves the signature and version byte whole, and the size does not
             // change, so the header check passes and the damage is met while reading.
             for (qsizetype i = 0x80; i < bytes.size(); ++i)
                 bytes[i] = static_cast<char>(random());
         },
         damaged},
        // FUNCS' definition points at a usage map that is not there: libmdb reads past its buffer and
        // crashes the process that reads it.
        {"usage map pointer out of range", [](QByteArray& bytes) { bytes[4 * kPage + 55] = 0x21; }, damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case damages a fresh copy of the whole fixture, so damage does not add up. Reading
        // in a child keeps a crash there out of the test process, where it must appear as an
        // ordinary refusal.
        ChildProcessLegacySource child = childReader(damagedCopy(c.damage));
        EXPECT_EQ(refusalOf([&] { child.readTable("FUNCS", {"codigo", "Nome"}); }), c.reason);
    }
}

TEST_F(LegacyReaderTest, AnSqliteDatabaseUnderTheOldNameIsNotAnOldDatabase) {
    const QString copy = pathInProgramFolder("sqlite/VuruvEd.mdb");
    QDir().mkpath(QFileInfo(copy).path());
    // The table and field asked for do exist in this database, so the refusal must come from the
    // kind of file and not from a missing name.
    dao::createDatabaseFile(copy, "CREATE TABLE FUNCS (codigo INTEGER, Nome TEXT);", QString());
    EXPECT_EQ(refusalOf([&] { childReader(copy).readTable("FUNCS", {"codigo"}); }),
              "o arquivo escolhido não é um banco de dados do Horalis 1.x");
}

TEST_F(LegacyReaderTest, AChildThatCannotStartIsAFailureToRead) {
    // The database path is the good fixture, which leaves the absent program as the sole reason to
    // fail.
    ChildProcessLegacySource missing(pathInProgramFolder("no-such-program"), path);
    EXPECT_EQ(refusalOf([&] { missing.readTable("FUNCS", {"codigo"}); }),
              "não foi possível iniciar a leitura do arquivo escolhido");
}

// With HORALIS_LEGACY_MDB naming a real file of the earlier version, the fields the import reads come out
// of the reader as mdb-export writes them.
TEST_F(LegacyReaderTest, ARealEarlierFileReadsAsMdbExportReadsIt) {
    const QString real = qEnvironmentVariable("HORALIS_LEGACY_MDB");
    if (real.isEmpty()) GTEST_SKIP() << "HORALIS_LEGACY_MDB names no earlier file";
    MdbLegacySource source(real);
    const std::pair<QString, QStringList> tables[] = {{"FUNCS", {"codigo", "Nome", "CTPS", "DEPTO"}},
                                                      {"DEPTOS", {"CODIGO", "NOME"}}};
    for (const auto& [table, fields] : tables) {
        SCOPED_TRACE(table);
        const std::optional<QString> csv = runMdbTool("mdb-export", {real, table});
        if (!csv) GTEST_SKIP() << "mdbtools is not installed";
        const std::vector<std::vector<QVariant>> records = csvRecords(*csv);
        ASSERT_FALSE(records.empty());
        // For each field asked, its position in the export, found by heading without regard to
        // case. The export holds columns the import does not ask for, and its order need not be
        // that of the request.
        std::vector<size_t> columns;
        for (const QString& field : fields) {
            const auto at = std::find_if(records[0].begin(), records[0].end(), [&](const QVariant& heading) {
                return heading.toString().compare(field, Qt::CaseInsensitive) == 0;
            });
            ASSERT_NE(at, records[0].end()) << field;
            columns.push_back(static_cast<size_t>(at - records[0].begin()));
        }
        const std::vector<LegacyRow> rows = source.readTable(table, fields);
        // The heading is not a row. The loop below indexes records by r + 1, so a different count
        // must stop the test here.
        ASSERT_EQ(rows.size(), records.size() - 1);
        for (size_t r = 0; r < rows.size(); ++r) {
            LegacyRow exported;
            for (const size_t column : columns) {
                const QVariant value = records[r + 1][column];
                exported.push_back(value.toString().isEmpty() ? QVariant() : value); // "" and Null read alike
            }
            EXPECT_EQ(rows[r], exported) << "row " << r;
        }
    }
}

} // namespace
