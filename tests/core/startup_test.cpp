#include "tests/support/database_fixture.h"

#include "controls/text_box.h"
#include "core/access_password.h"
#include "core/app_state.h"
#include "core/config_file.h"
#include "core/database_backup.h"
#include "core/frmSenha.h"
#include "core/open_archive.h"
#include "core/restore_log.h"
#include "core/restored_copy_step.h"
#include "core/startup.h"
#include "core/string_table.h"
#include "platform/clock.h"
#include "platform/dao/program_functions.h"
#include "platform/file_lock.h"
#include "platform/printer_catalog.h"
#include "platform/trusted_links.h"
#include "tests/core/schema_edits.h"

#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <functional>
#include <map>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// A catalog that offers one printer, or none at all when `present` is false.
class ScriptedPrinter : public PrinterCatalog {
public:
    std::optional<std::vector<OfferedPrinter>> printerList() const override {
        if (!present) return std::vector<OfferedPrinter>();
        return std::vector<OfferedPrinter>{{QStringLiteral("Escritório"), QStringLiteral("usb://Fabricante/Modelo")}};
    }
    QString systemDefault() const override { return QStringLiteral("Escritório"); }
    int32_t paperCodeOf(const QString&) const override { return 9; }
    bool present = true;
};

// The system's printers, counting how often its print server is asked.
class CountedSystemPrinters : public SystemPrinterCatalog {
public:
    std::optional<std::vector<OfferedPrinter>> printerList() const override {
        ++asked;
        return SystemPrinterCatalog::printerList();
    }
    QString systemDefault() const override {
        ++asked;
        return SystemPrinterCatalog::systemDefault();
    }
    mutable int asked = 0;
};

const QString kCouldNotRestore =
    QString::fromUtf8("Houve um erro ao restaurar, verifique se o programa já está aberto em outro computador.");
const QString kQuestion = QString::fromUtf8("Deseja instalar a cópia agora?");
const QString kSuccess = QString::fromUtf8("Restauração realizada com sucesso!");

class Startup : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        setPrinterCatalog(&printer);
        setCompany(databasePath(), "Atual");
        appState().CaminhoBanco.clear();
    }
    void TearDown() override {
        setPrinterCatalog(nullptr);
        resetAppState(); // lets go of the database lock
        DatabaseTest::TearDown();
    }

    void start() {
        modHoralis::Main([this] { ++mainWindowsShown; });
    }
    static void setCompany(const QString& path, const QString& name) {
        dao::Database database = dao::Database::open(path, ";pwd=358024");
        database.Execute("DELETE FROM EMPRESAS");
        database.Execute("INSERT INTO EMPRESAS (Nome) VALUES (?)", {name});
    }
    // Wherever the name leads.
    static QString companyIn(const QString& path) {
        return dao::Database::open(QFileInfo(path).canonicalFilePath(), ";pwd=358024")
            .OpenRecordset("EMPRESAS")("Nome")
            .Value()
            .toString();
    }
    QString restoredCopy() const { return pathInProgramFolder("Dados.BKR"); }
    // The restore window's restore of `archive`, as another copy of the program makes it: the database held alone.
    void restoreArchive(const QString& archive) {
        const std::unique_ptr<FileLock> alone = FileLock::tryLock(databasePath(), FileLock::Mode::Exclusive);
        ASSERT_TRUE(alone);
        database_backup::restore(OpenArchive::at(archive), databasePath(), *alone);
    }
    // The question a sound restored copy gets, answered `answer`, after `whileOpen` has run.
    void expectQuestion(int answer = vb::vbYes, std::function<void()> whileOpen = {}) {
        host.expectMessage(kQuestion, answer, std::move(whileOpen));
    }
    // The start's step for the restored copy at `copy` into `database`, with no access password to ask.
    static AfterRestoredCopy putInPlace(const QString& copy, const QString& database) {
        return putRestoredCopyInPlace(copy, database, [] { return true; });
    }
    QString refusedCopy(const QString& suffix = QString()) const {
        return pathInProgramFolder("Dados.BKR.recusado" + suffix);
    }
    // A copy as an earlier version's restore window left it.
    void makeRestoredCopy(const QString& company) {
        makeDatabase(restoredCopy());
        setCompany(restoredCopy(), company);
    }
    // The box of a program folder without Dados.mdb, and the dialog that names another, closed.
    void expectNoDatabaseDialog() {
        host.expectMessage(QString::fromUtf8("Banco de dados 'Dados.Mdb' não encontrado, favor verificar.\n\n") +
                           databasePath());
        host.onModal("frmREDE", [](QDialog& dialog) {
            dialog.reject();
            return dialog.result();
        });
    }
    // The question of a database Config.cfg names that the start cannot use: what was `found`, and the `remedy`.
    QString configuredBox(const QString& found, const QString& remedy) const {
        return found + QStringLiteral("\n\nDeseja continuar com o banco de dados da pasta do programa, '%1'? O que for "
                                      "lançado, copiado ou restaurado nesta sessão ficará nele, e não no banco de "
                                      "dados indicado.\n\nResponda Não para fechar o Horalis; para usar o banco de "
                                      "dados indicado, %2 e inicie o Horalis outra vez.")
                           .arg(databasePath(), remedy);
    }
    // The access password prompt, answered with `password`, or closed when there is none.
    void answerPasswordPrompt(const QString& password = QString()) {
        host.onModal("frmSenha", [password](QDialog& dialog) {
            auto& prompt = static_cast<frmSenha&>(dialog);
            if (password.isEmpty()) {
                prompt.cmdSair_Click();
            } else {
                prompt.txtSenha->setText(password);
                prompt.cmdEntrar_Click();
            }
            return dialog.result();
        });
    }
    QString elsewhere(const QString& name) {
        QDir(programFolder()).mkpath("rede");
        return pathInProgramFolder("rede/" + name);
    }

    ScriptedPrinter printer;
    int mainWindowsShown = 0;
};

TEST_F(Startup, WithoutAPrinterWarnsFirstAndGoesOn) {
    printer.present = false;
    host.expectMessage(QString::fromUtf8("ATENÇÃO!\n\nNão há uma impressora configurada neste computador"));
    start();
    EXPECT_EQ(host.transcript()[0].style, vb::vbExclamation);
    EXPECT_TRUE(host.transcript()[0].text.endsWith(QString::fromUtf8(
        "O Horalis precisa de uma impressora padrão ativa para exibir corretamente seus relatórios.")));
    EXPECT_EQ(mainWindowsShown, 1);
    EXPECT_EQ(appState().CaminhoBanco, databasePath());
    EXPECT_EQ(appState().ArquivoAjuda, pathInProgramFolder("Ajuda.hlp"));
}

// "PDF" is always among the system's printers, so the check needs no list; asking the print server would load the
// print system's library at every start.
TEST_F(Startup, WithTheSystemsPrintersStartsWithoutAskingThePrintServer) {
    CountedSystemPrinters system;
    setPrinterCatalog(&system);
    start();
    EXPECT_EQ(system.asked, 0);
    EXPECT_TRUE(host.transcript().empty());
    EXPECT_EQ(mainWindowsShown, 1);
}

TEST_F(Startup, PutsARestoredCopyInPlace) {
    makeRestoredCopy("Restaurada");
    writeFile(databasePath() + "-journal",
              QByteArray(4096, 'j')); // left by the old database; must not touch the new one
    expectQuestion();
    host.expectMessage(kSuccess);
    start();
    EXPECT_EQ(host.transcript()[0].style, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2);
    EXPECT_EQ(host.transcript()[1].style, vb::vbInformation);
    EXPECT_EQ(companyIn(databasePath()), "Restaurada");
    EXPECT_FALSE(QFile::exists(restoredCopy()));
    EXPECT_FALSE(QFile::exists(databasePath() + "-journal"));
    EXPECT_EQ(mainWindowsShown, 1);
}

// Another copy runs: nothing is replaced, the copy stays, and the start goes on with the data as they are, after the
// design's box and the reason. A later start, once the other copy is closed, asks again and installs it.
TEST_F(Startup, WhileAnotherCopyRunsLeavesBothFilesAloneAndGoesOnAndALaterStartAsksAgain) {
    makeRestoredCopy("Restaurada");
    const QByteArray copy = readFile(restoredCopy());
    auto otherCopy = FileLock::tryLock(databasePath(), FileLock::Mode::Shared);
    ASSERT_TRUE(otherCopy);
    expectQuestion();
    host.expectMessage(kCouldNotRestore);
    start();
    EXPECT_EQ(host.transcript()[1].style, vb::vbCritical);
    EXPECT_EQ(host.transcript()[1].text,
              kCouldNotRestore +
                  QString::fromUtf8("\n\nOs dados não foram substituídos: outra cópia do Horalis está aberta e usa "
                                    "este banco de dados.\n\nA cópia restaurada '") +
                  restoredCopy() +
                  QString::fromUtf8("' continua na pasta do programa, e o Horalis continuará com os dados atuais. Na "
                                    "próxima vez que o Horalis for iniciado, ele perguntará outra vez se ela deve ser "
                                    "instalada."));
    EXPECT_FALSE(host.ended());
    EXPECT_EQ(mainWindowsShown, 1);
    EXPECT_EQ(companyIn(databasePath()), "Atual");
    EXPECT_EQ(readFile(restoredCopy()), copy);

    otherCopy.reset();
    resetAppState();
    expectQuestion();
    host.expectMessage(kSuccess);
    start();
    EXPECT_EQ(companyIn(databasePath()), "Restaurada");
    EXPECT_FALSE(QFile::exists(restoredCopy()));
    EXPECT_EQ(mainWindowsShown, 2);
}

// A refused copy is set aside under a name that says so, and the box names it: the next start neither installs it
// nor says it again.
TEST_F(Startup, NeverInstallsADamagedCopyAndSetsItAsideOnce) {
    writeFile(restoredCopy(), "SQLite format 3");
    host.expectMessage(QString::fromUtf8("A cópia restaurada '") + restoredCopy() +
                       QString::fromUtf8("' não foi usada"));
    start();
    EXPECT_EQ(host.transcript()[0].style, vb::vbCritical);
    EXPECT_TRUE(host.transcript()[0].text.endsWith(QString::fromUtf8("A cópia será guardada como '") + refusedCopy() +
                                                   QString::fromUtf8("' e não será usada.")))
        << host.transcript()[0].text;
    EXPECT_EQ(companyIn(databasePath()), "Atual");
    EXPECT_FALSE(QFile::exists(restoredCopy()));
    EXPECT_EQ(readFile(refusedCopy()), QByteArray("SQLite format 3"));
    EXPECT_EQ(mainWindowsShown, 1);

    resetAppState();
    start();
    EXPECT_EQ(host.transcript().size(), 1u);
    EXPECT_EQ(mainWindowsShown, 2);
}

// A copy that fails its check is told and set aside whatever other copies run: it will never be installed, so it keeps
// nobody out, and the start goes on with the database as it was.
TEST_F(Startup, ADamagedCopyIsSetAsideWhileAnotherCopyRuns) {
    const auto otherCopy = FileLock::tryLock(databasePath(), FileLock::Mode::Shared);
    ASSERT_TRUE(otherCopy);
    writeFile(restoredCopy(), "SQLite format 3");
    host.expectMessage(QString::fromUtf8("A cópia restaurada '") + restoredCopy() +
                       QString::fromUtf8("' não foi usada"));
    start();
    EXPECT_FALSE(host.transcript()[0].text.contains(kCouldNotRestore)) << host.transcript()[0].text;
    EXPECT_FALSE(host.ended());
    EXPECT_EQ(mainWindowsShown, 1);
    EXPECT_FALSE(QFile::exists(restoredCopy()));
    EXPECT_EQ(readFile(refusedCopy()), QByteArray("SQLite format 3"));
    EXPECT_EQ(companyIn(databasePath()), "Atual");
}

// Dados.BKR that is the database in use itself, under a second name (Config.cfg names it, or Dados.mdb is a link to
// it): installed into itself and then removed, it would take every row with it. It is named in one box and left as
// it is, and the start goes on with the database.
TEST_F(Startup, ACopyThatIsTheDatabaseInUseIsNamedAndLeftAlone) {
    const struct {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"Config.cfg names it", [&] { ASSERT_TRUE(modGENERAL::GravaIni("Base", "Local", restoredCopy())); }},
        {"Dados.mdb is a link to it", [&] { ASSERT_TRUE(QFile::link(restoredCopy(), databasePath())); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(modGENERAL::configFilePath());
        QFile::remove(restoredCopy());
        ASSERT_TRUE(QFile::rename(databasePath(), restoredCopy()));
        c.make();
        if (!QFile::exists(databasePath())) makeDatabase(databasePath()); // the program folder's own, unused
        const QByteArray data = readFile(restoredCopy());
        const size_t boxesBefore = host.transcript().size();
        host.expectMessage(QString::fromUtf8("A cópia restaurada '") + restoredCopy() +
                           QString::fromUtf8("' é o próprio banco de dados em uso"));
        start();
        EXPECT_EQ(host.transcript().size(), boxesBefore + 1);
        EXPECT_FALSE(host.ended());
        EXPECT_EQ(mainWindowsShown, 1);
        EXPECT_EQ(companyIn(restoredCopy()), "Atual");
        EXPECT_EQ(readFile(restoredCopy()).size(), data.size());
        EXPECT_EQ(QDir(programFolder()).entryList({"Dados.BKR*"}, QDir::Files), QStringList{"Dados.BKR"});
        resetAppState();
        host.startAgain();
        mainWindowsShown = 0;
        QFile::remove(databasePath());
        ASSERT_TRUE(QFile::rename(restoredCopy(), databasePath()));
    }
}

// The database records every copy it installed, in the install's own transaction: the same copy found again (its
// start stopped before it took it away, or put back by hand) is never installed over what was typed since. It is set
// aside, the box says what is true, and the start goes on.
TEST_F(Startup, ACopyTheDatabaseRecordsAsInstalledIsNeverInstalledAgain) {
    makeRestoredCopy("Restaurada");
    const QByteArray copy = readFile(restoredCopy());
    expectQuestion();
    host.expectMessage(kSuccess);
    start();
    ASSERT_EQ(companyIn(databasePath()), "Restaurada");
    resetAppState();
    setCompany(databasePath(), "Digitada depois");

    writeFile(restoredCopy(), copy);
    host.expectMessage(QString::fromUtf8("A cópia restaurada '") + restoredCopy() +
                       QString::fromUtf8("' já foi instalada neste banco de dados em "));
    start();
    const QString told = host.transcript().back().text;
    EXPECT_TRUE(told.contains(QString::fromUtf8("os dados digitados desde então foram mantidos"))) << told;
    EXPECT_TRUE(told.contains(pathInProgramFolder("Dados.BKR.instalado"))) << told;
    EXPECT_EQ(companyIn(databasePath()), "Digitada depois");
    EXPECT_FALSE(QFile::exists(restoredCopy()));
    EXPECT_EQ(readFile(pathInProgramFolder("Dados.BKR.instalado")), copy);
    EXPECT_FALSE(host.ended());
    EXPECT_EQ(mainWindowsShown, 2);

    // Another file put under the copy's name while that box is open stays, and nothing is said of it as of the copy.
    writeFile(restoredCopy(), copy);
    const QString other = pathInProgramFolder("outra.mdb");
    makeDatabase(other);
    host.expectMessage(QString::fromUtf8("já foi instalada neste banco de dados"), vb::vbOK, [&] {
        ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(restoredCopy()).constData()), 0);
    });
    host.expectMessage(QString::fromUtf8("outro arquivo foi posto com o nome '%1'").arg(restoredCopy()));
    resetAppState();
    start();
    EXPECT_FALSE(host.transcript().back().text.contains(QString::fromUtf8("não será instalada outra vez")))
        << host.transcript().back().text.toStdString();
    EXPECT_TRUE(QFile::exists(restoredCopy()));
}

// The file's inode, so a test sees whether a file was written into or replaced by another.
ino_t inodeOf(const QString& path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

// Files beside the databases that a connection leaves when it does not clean up after itself.
QStringList journalFiles(const QString& folder) {
    return QDir(folder).entryList({"*-wal", "*-shm", "*-journal"}, QDir::Files);
}

// Bytes 18 and 19 of an SQLite file: 1 for a rollback journal, 2 for a write-ahead log.
QByteArray journalVersions(const QString& path) {
    return readFile(path).mid(18, 2);
}

void setModified(const QString& path, const QDateTime& when) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
}

// What a file is, byte for byte, with its times: a start that writes nothing leaves it so.
struct FileState {
    QByteArray bytes;
    timespec modified{};
    timespec changed{};
    bool operator==(const FileState& other) const {
        return bytes == other.bytes && modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec && changed.tv_sec == other.changed.tv_sec &&
               changed.tv_nsec == other.changed.tv_nsec;
    }
};

// Every file of `folder` whose name begins with `prefix`, with what it is.
std::map<QString, FileState> filesBeginning(const QString& folder, const QString& prefix) {
    std::map<QString, FileState> files;
    for (const QString& name : QDir(folder).entryList({prefix + "*"}, QDir::Files | QDir::Hidden)) {
        struct stat status {};
        const QString path = QDir(folder).filePath(name);
        ::stat(QFile::encodeName(path).constData(), &status);
        files[name] = {readFile(path), status.st_mtim, status.st_ctim};
    }
    return files;
}

// A restored copy waiting since before the last restore (here in a second program folder whose Dados.mdb is a link to
// the database, which the restore window does not see), whatever is beside it, is never installed unasked: the
// question says what installing it would undo, read from the copy and the data (the month typed after it, the last
// restore), never a file's time, and "Não" keeps the data and sets the copy aside, its journal or log with it. Renamed
// back as the box says, it is asked of again, whole, and "Sim" installs it as SQLite reads it.
TEST_F(Startup, TheQuestionTellsWhatInstallingWouldUndoReadFromTheDataAndNoFileTime) {
    const QString second = pathInProgramFolder("segunda");
    ASSERT_TRUE(QDir().mkpath(second));
    ASSERT_TRUE(QFile::link(databasePath(), second + "/Dados.mdb"));
    // The database by the name a start from the second folder settles for it, its link resolved.
    const QString settled = followTrustedLinks(second + "/Dados.mdb").path;
    const QString waiting = second + "/Dados.BKR";
    const QString archive = tempDir.filePath("Horalis.BKP");
    const struct {
        const char* name;
        std::function<void()> leave;
        QStringList companions;
        const char* installedCompany;
    } cases[] = {
        {"a plain copy", [] {}, {}, "Esperava"},
        {"a copy beside a hot journal", [&] { leaveUnfinishedWrite(waiting, false); }, {"-journal"}, "Esperava"},
        {"a copy beside a write-ahead log",
         [&] { leaveUnfinishedWrite(waiting, true); },
         {"-wal"},
         "Esperava (no log)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& left : QDir(second).entryList({"Dados.BKR*"}, QDir::Files))
            QFile::remove(QDir(second).filePath(left));
        QFile::remove(databasePath());
        makeDatabase(databasePath());
        setCompany(databasePath(), "Esperava");
        ASSERT_TRUE(QFile::copy(databasePath(), waiting));
        c.leave();
        database_backup::backUp(databasePath(), archive);
        restoreArchive(archive);
        {
            // Typed after the copy was made: what installing it would undo.
            dao::Database database = openDatabase();
            monthRow(database, {makeEmployee(database, {"Bruno Costa"}), "04/2024", 90});
        }
        const restore_log::Moment restored = *restore_log::recordOf(databasePath()).last()->at;
        // File times that would say the opposite of the truth: the copy younger than the data.
        setModified(waiting, QDateTime(QDate(2030, 1, 2), QTime(8, 0)));
        setModified(databasePath(), QDateTime(QDate(2020, 3, 4), QTime(9, 0)));

        expectQuestion(vb::vbNo);
        host.expectMessage(QString::fromUtf8("A cópia restaurada '%1' não foi instalada").arg(waiting));
        EXPECT_EQ(putInPlace(waiting, settled), AfterRestoredCopy::GoOn);
        const QString asked = host.transcript()[host.transcript().size() - 2].text;
        for (const QString& fact :
             {QString::fromUtf8("'%1'").arg(waiting), QString::fromUtf8("Bruno Costa: 04/2024"),
              restore_log::shown(restored),
              QString::fromUtf8("Instalar a cópia substitui todos os dados atuais, neste e nos outros computadores")})
            EXPECT_TRUE(asked.contains(fact)) << fact << "\n" << asked;
        for (const QString& fileTime :
             {QString::fromUtf8("02/01/2030"), QString::fromUtf8("04/03/2020"),
              QString::fromUtf8("alterado pela última vez"), QString::fromUtf8("gravados pela última vez")})
            EXPECT_FALSE(asked.contains(fileTime)) << fileTime << "\n" << asked;
        const QString told = host.transcript().back().text;
        EXPECT_TRUE(told.contains(QString::fromUtf8("guardada como '%1.recusado'").arg(waiting))) << told;
        EXPECT_TRUE(told.contains(QString::fromUtf8("renomeie-a de volta para 'Dados.BKR'"))) << told;
        EXPECT_FALSE(QFile::exists(waiting));
        EXPECT_TRUE(QFile::exists(waiting + ".recusado"));
        resetAppState();

        // The way back the box gives.
        ASSERT_TRUE(QFile::rename(waiting + ".recusado", waiting));
        for (const QString& companion : c.companions) {
            EXPECT_TRUE(told.contains(QString::fromUtf8("'%1.recusado%2' para 'Dados.BKR%2'").arg(waiting, companion)))
                << told;
            ASSERT_TRUE(QFile::rename(waiting + ".recusado" + companion, waiting + companion));
        }
        expectQuestion();
        host.expectMessage(kSuccess);
        EXPECT_EQ(putInPlace(waiting, settled), AfterRestoredCopy::Installed);
        EXPECT_EQ(companyIn(databasePath()), QString::fromUtf8(c.installedCompany));
        EXPECT_EQ(QDir(second).entryList({"Dados.BKR*"}, QDir::Files), QStringList());
        resetAppState();
    }
}

// Nothing is written into the copy or beside it before the answer: a start that ends at the access password leaves the
// copy and its journal or log byte for byte, with their times, and makes no file beside them; so does the question,
// whatever is answered.
TEST_F(Startup, NothingIsWrittenIntoTheCopyOrBesideItBeforeTheAnswer) {
    {
        dao::Database database = openDatabase();
        dao::Recordset config = database.OpenRecordset("Config");
        access_password::store(config, "SEGREDO");
    }
    for (const bool writeAheadLog : {false, true}) {
        SCOPED_TRACE(writeAheadLog ? "a copy beside a write-ahead log" : "a copy beside a hot journal");
        for (const QString& left : QDir(programFolder()).entryList({"Dados.BKR*"}, QDir::Files))
            QFile::remove(pathInProgramFolder(left));
        ASSERT_TRUE(QFile::copy(databasePath(), restoredCopy()));
        leaveUnfinishedWrite(restoredCopy(), writeAheadLog);
        const std::map<QString, FileState> before = filesBeginning(programFolder(), "Dados.BKR");
        ASSERT_EQ(before.size(), 2u);

        answerPasswordPrompt();
        start();
        EXPECT_TRUE(host.ended());
        EXPECT_EQ(filesBeginning(programFolder(), "Dados.BKR"), before);
        host.startAgain();
        resetAppState();

        answerPasswordPrompt("segredo");
        expectQuestion(vb::vbNo, [&] { EXPECT_EQ(filesBeginning(programFolder(), "Dados.BKR"), before); });
        host.expectMessage(QString::fromUtf8("A cópia restaurada '%1' não foi instalada").arg(restoredCopy()));
        start();
        EXPECT_EQ(readFile(refusedCopy()), before.at("Dados.BKR").bytes);
        host.startAgain();
        resetAppState();
    }
}

// The access password guards the question as it guards the data: asked first, and a prompt closed asks nothing more,
// leaves the copy where it is and ends the program. Given, the question follows, and the main window asks it no more.
TEST_F(Startup, WithAnAccessPasswordTheQuestionComesOnlyAfterThePasswordIsGiven) {
    {
        dao::Database database = openDatabase();
        dao::Recordset config = database.OpenRecordset("Config");
        access_password::store(config, "SEGREDO");
    }
    // A copy of the same data, with its password.
    ASSERT_TRUE(QFile::copy(databasePath(), restoredCopy()));
    setCompany(restoredCopy(), "Restaurada");
    const QByteArray copy = readFile(restoredCopy());
    answerPasswordPrompt();
    start();
    EXPECT_TRUE(host.ended());
    EXPECT_EQ(mainWindowsShown, 0);
    EXPECT_TRUE(host.transcript().empty()) << host.transcript().front().text;
    EXPECT_EQ(readFile(restoredCopy()), copy);
    EXPECT_EQ(companyIn(databasePath()), "Atual");

    host.startAgain();
    resetAppState();
    answerPasswordPrompt("segredo");
    expectQuestion();
    host.expectMessage(kSuccess);
    start();
    EXPECT_EQ(host.modalsShown(), QStringList({"frmSenha", "frmSenha"}));
    EXPECT_EQ(companyIn(databasePath()), "Restaurada");
    EXPECT_TRUE(appState().SenhaOK); // the restored data keep the password given: the main window asks it no more
    EXPECT_EQ(mainWindowsShown, 1);
}

// A host that answers "Sim" to every question and closes every window: the user who tries everything.
class YesToEverything : public ScriptedUiHost {
public:
    int message(const Message& message) override {
        told << message.text;
        return (message.style & 0xf) == vb::vbYesNo ? vb::vbYes : vb::vbOK;
    }
    int runModal(QDialog& dialog) override {
        dialog.reject();
        return dialog.result();
    }
    QStringList told;
};

// No one replaces a database they cannot open. The shared database is opened with another database password than
// this user's, and has an access password; a copy made under this user's database password waits. Whatever the user
// answers, nothing is replaced, the copy stays, and the box says why, naming the setting.
TEST_F(Startup, ADatabaseThisUsersDatabasePasswordDoesNotOpenIsNeverReplaced) {
    QFile::remove(databasePath());
    makeDatabase(databasePath(), "outra");
    {
        dao::Database database = dao::Database::open(databasePath(), ";pwd=outra");
        database.Execute("INSERT INTO EMPRESAS (Nome) VALUES ('Atual')");
        dao::Recordset config = database.OpenRecordset("Config");
        access_password::store(config, "SEGREDO");
    }
    makeRestoredCopy("Restaurada");
    const QByteArray database = readFile(databasePath());
    const QByteArray copy = readFile(restoredCopy());

    YesToEverything user;
    setUiHost(&user);
    start();
    setUiHost(&host);
    EXPECT_EQ(readFile(databasePath()), database);
    EXPECT_EQ(readFile(restoredCopy()), copy);
    EXPECT_FALSE(user.told.join('\n').contains("sucesso")) << user.told.join('\n').toStdString();
    EXPECT_FALSE(user.told.join('\n').contains(kQuestion)) << user.told.join('\n').toStdString();
    ASSERT_FALSE(user.told.isEmpty());
    const QString said = user.told.front();
    for (const QString& fact :
         {QString::fromUtf8("não abre o banco de dados atual"), QString::fromUtf8("SenhaBanco"),
          QString::fromUtf8("Horalis.ini"), QString::fromUtf8("a cópia continua na pasta do programa")})
        EXPECT_TRUE(said.contains(fact)) << fact.toStdString() << "\n" << said.toStdString();
}

// "Sim" replaces the database as it was at the question, and nothing else. While the question is open (this start holds
// nothing yet) another copy of the program restores the database, or a colleague saves into it, or another file is put
// in its place or it is removed, or a file is put under the copy's name or the copy is written into: "Sim" then
// replaces nothing, and the box says what happened; the file under the database's name is left as it was.
TEST_F(Startup, AChangeUnderTheQuestionIsToldAndReplacesNothing) {
    const QString archive = tempDir.filePath("Horalis.BKP");
    setCompany(databasePath(), "Do back-up");
    database_backup::backUp(databasePath(), archive);
    const QString other = pathInProgramFolder("outro.mdb");
    const auto putOver = [](const QString& from, const QString& to) {
        ASSERT_EQ(::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()), 0);
    };
    const struct {
        const char* name;
        std::function<void()> meanwhile;
        QString told;
        QString companyAfter; // under the database's name; empty when there is no database
        QString copyAfter;    // the company of the file under the copy's name afterwards
    } cases[] = {
        {"a restore from another copy", [&] { restoreArchive(archive); },
         QString::fromUtf8("Enquanto a pergunta estava aberta, o banco de dados '%1' foi restaurado (em ")
             .arg(databasePath()),
         "Do back-up", "Restaurada"},
        {"a colleague's save", [&] { setCompany(databasePath(), "Digitada durante a pergunta"); },
         QString::fromUtf8("Enquanto a pergunta estava aberta, foram gravados dados no banco de dados '%1'")
             .arg(databasePath()),
         "Digitada durante a pergunta", "Restaurada"},
        {"another file renamed over the database",
         [&] {
             makeDatabase(other);
             setCompany(other, "Posta no lugar");
             putOver(other, databasePath());
         },
         QString::fromUtf8("Enquanto a pergunta estava aberta, outro arquivo foi posto no lugar do banco de dados '%1'")
             .arg(databasePath()),
         "Posta no lugar", "Restaurada"},
        {"the database removed", [&] { ASSERT_TRUE(QFile::remove(databasePath())); },
         QString::fromUtf8("Enquanto a pergunta estava aberta, o banco de dados '%1' foi removido").arg(databasePath()),
         QString(), "Restaurada"},
        {"another copy put under the copy's name",
         [&] {
             makeDatabase(other);
             setCompany(other, "Outra cópia");
             putOver(other, restoredCopy());
         },
         QString::fromUtf8("Enquanto a pergunta estava aberta, a cópia restaurada '%1' foi substituída, alterada ou "
                           "removida.")
             .arg(restoredCopy()),
         "Atual", "Outra cópia"},
        {"the copy written into", [&] { setCompany(restoredCopy(), "Alterada"); },
         QString::fromUtf8("a cópia restaurada '%1' foi substituída, alterada ou removida").arg(restoredCopy()),
         "Atual", "Alterada"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!QFile::exists(databasePath())) makeDatabase(databasePath());
        setCompany(databasePath(), "Atual");
        makeRestoredCopy("Restaurada");
        expectQuestion(vb::vbYes, c.meanwhile);
        host.expectMessage(c.told);
        EXPECT_EQ(putInPlace(restoredCopy(), databasePath()), AfterRestoredCopy::GoOn);
        resetAppState();
        if (c.companyAfter.isEmpty())
            EXPECT_FALSE(QFile::exists(databasePath()));
        else
            EXPECT_EQ(companyIn(databasePath()), c.companyAfter);
        EXPECT_EQ(companyIn(restoredCopy()), c.copyAfter);
        QFile::remove(restoredCopy());
    }
}

// "Não" sets aside only the copy asked about: one put under its name while the question was open stays, and no box
// promises anything of the copy asked about, which is no longer there to be examined again.
TEST_F(Startup, AfterNaoACopyReplacedWhileTheQuestionWasOpenIsLeftAndNothingIsPromisedOfIt) {
    makeRestoredCopy("Restaurada");
    const QString other = pathInProgramFolder("outra.mdb");
    makeDatabase(other);
    setCompany(other, "Outra cópia");
    expectQuestion(vb::vbNo, [&] {
        ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(restoredCopy()).constData()), 0);
    });
    host.expectMessage(QString::fromUtf8("A cópia será guardada como"));
    host.expectMessage(QString::fromUtf8("outro arquivo foi posto com o nome '%1'").arg(restoredCopy()));
    EXPECT_EQ(putInPlace(restoredCopy(), databasePath()), AfterRestoredCopy::GoOn);
    EXPECT_FALSE(host.transcript().back().text.contains(QString::fromUtf8("Ela será examinada outra vez")))
        << host.transcript().back().text.toStdString();
    EXPECT_EQ(companyIn(restoredCopy()), "Outra cópia");
    EXPECT_FALSE(QFile::exists(refusedCopy()));
    EXPECT_EQ(companyIn(databasePath()), "Atual");
}

TEST_F(Startup, InstallsTheRestoredCopyIntoTheFileInUseSoEveryConnectionSeesIt) {
    // The database lies in a shared folder, reached through a link, and another computer has it open.
    const QString shared = elsewhere("Dados.mdb");
    ASSERT_TRUE(QFile::rename(databasePath(), shared));
    ASSERT_TRUE(QFile::link(shared, databasePath()));
    ASSERT_TRUE(
        QFile::setPermissions(shared, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup));
    const QFile::Permissions permissions = QFile::permissions(shared);
    const ino_t inode = inodeOf(shared);
    dao::Database otherComputer = dao::Database::open(QFileInfo(databasePath()).canonicalFilePath(), ";pwd=358024");
    ASSERT_EQ(otherComputer.OpenRecordset("EMPRESAS")("Nome").Value().toString(), "Atual");
    makeRestoredCopy("Restaurada");

    expectQuestion();
    host.expectMessage(kSuccess);
    start();
    EXPECT_TRUE(QFileInfo(databasePath()).isSymLink());
    EXPECT_EQ(inodeOf(shared), inode);
    EXPECT_EQ(QFile::permissions(shared), permissions);
    EXPECT_EQ(otherComputer.OpenRecordset("EMPRESAS")("Nome").Value().toString(), "Restaurada");
    // What the other computer saves goes into the file everyone reads.
    otherComputer.Execute("UPDATE EMPRESAS SET Nome = ?", {"Gravada"});
    EXPECT_EQ(companyIn(databasePath()), "Gravada");
    EXPECT_EQ(journalFiles(programFolder()), QStringList());
}

// A connection of another computer's in the middle of a read holds the database beyond the wait: nothing is replaced,
// the copy stays as it was, and the start goes on, as while another copy runs.
TEST_F(Startup, ADatabaseBusyBeyondTheWaitKeepsBothFilesAsTheyWere) {
    makeRestoredCopy("Restaurada");
    const QByteArray copy = readFile(restoredCopy());
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(databasePath()).constData(), &reader), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM EMPRESAS;", nullptr, nullptr, nullptr), SQLITE_OK);

    // Nothing was replaced: while the box says so, the database is held alone no more.
    expectQuestion();
    host.expectMessage(kCouldNotRestore, vb::vbOK,
                       [this] { EXPECT_TRUE(FileLock::tryLock(databasePath(), FileLock::Mode::Shared)); });
    EXPECT_EQ(putInPlace(restoredCopy(), databasePath()), AfterRestoredCopy::GoOn);
    sqlite3_close(reader);
    EXPECT_FALSE(host.ended());
    EXPECT_EQ(companyIn(databasePath()), "Atual");
    EXPECT_EQ(readFile(restoredCopy()), copy);
}

// A lock that cannot be had for another reason than another copy of the program is told as what it is, not as a copy
// open on another computer; nothing is replaced, and the copy waits.
TEST_F(Startup, ALockThatCannotBeHadForAnotherReasonIsToldByItsReason) {
    makeRestoredCopy("Restaurada");
    const QString folder = pathInProgramFolder("uma-pasta");
    ASSERT_TRUE(QDir().mkdir(folder));
    expectQuestion();
    host.expectMessage(QString::fromUtf8("A cópia restaurada '%1' não foi instalada: não foi possível obter a trava do "
                                         "banco de dados, pois '%2' não é um arquivo comum")
                           .arg(restoredCopy(), folder));
    EXPECT_EQ(putInPlace(restoredCopy(), folder), AfterRestoredCopy::GoOn);
    const QString told = host.transcript().back().text;
    EXPECT_FALSE(told.contains(kCouldNotRestore)) << told;
    EXPECT_TRUE(told.contains("continua na pasta do programa")) << told;
    EXPECT_EQ(companyIn(restoredCopy()), "Restaurada");
}

TEST_F(Startup, InstallsACopyKeptInWalModeWithARollbackJournalAndLeavesNothingBeside) {
    makeRestoredCopy("Restaurada");
    switchToWal(restoredCopy());
    ASSERT_EQ(journalVersions(restoredCopy()), QByteArray("\x02\x02"));

    expectQuestion();
    host.expectMessage(kSuccess);
    EXPECT_EQ(putInPlace(restoredCopy(), databasePath()), AfterRestoredCopy::Installed);
    EXPECT_EQ(journalVersions(databasePath()), QByteArray("\x01\x01"));
    EXPECT_EQ(journalFiles(programFolder()), QStringList());
    EXPECT_EQ(companyIn(databasePath()), "Restaurada");
}

TEST_F(Startup, NeverInstallsACopyThisInstallationCannotOpen) {
    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"another database password", [](const QString& path) { makeDatabase(path, "111111"); },
         "protegido por outra senha"},
        {"the program's tables without its columns",
         [](const QString& path) {
             dao::createDatabaseFile(
                 path,
                 "CREATE TABLE EMPRESAS (x); CREATE TABLE FUNCS (x); CREATE TABLE HORAS (x); CREATE TABLE Config (x);",
                 QString());
         },
         "faltam as colunas"},
    };
    // Each refused copy is kept under a name of its own; an earlier one is never written over.
    const QString setAsideAs[] = {refusedCopy(), refusedCopy("-2")};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        c.make(restoredCopy());
        const QByteArray copy = readFile(restoredCopy());
        host.expectMessage(QString::fromUtf8("A cópia restaurada '") + restoredCopy() +
                           QString::fromUtf8("' não foi usada"));
        EXPECT_EQ(putInPlace(restoredCopy(), databasePath()), AfterRestoredCopy::GoOn);
        resetAppState(); // lets go of the lock the start keeps
        EXPECT_EQ(host.transcript().back().style, vb::vbCritical);
        EXPECT_TRUE(host.transcript().back().text.contains(QString::fromUtf8(c.reason)))
            << host.transcript().back().text;
        EXPECT_TRUE(host.transcript().back().text.contains(setAsideAs[i]));
        EXPECT_EQ(companyIn(databasePath()), "Atual");
        EXPECT_FALSE(QFile::exists(restoredCopy()));
        EXPECT_EQ(readFile(setAsideAs[i]), copy);
    }
}

TEST_F(Startup, ARestoredCopyBecomesTheDatabaseWhenThereIsNone) {
    makeRestoredCopy("Restaurada");
    QFile::remove(databasePath());
    expectQuestion();
    host.expectMessage(kSuccess);
    start();
    EXPECT_EQ(companyIn(databasePath()), "Restaurada");
    EXPECT_FALSE(QFile::exists(restoredCopy()));
    EXPECT_EQ(mainWindowsShown, 1);
}

TEST_F(Startup, RestoresIntoTheDatabaseThatConfigCfgNames) {
    const QString remote = elsewhere("Dados.mdb");
    makeDatabase(remote);
    setCompany(remote, "Remota");
    ASSERT_TRUE(modGENERAL::GravaIni("Base", "Local", remote));
    makeRestoredCopy("Restaurada");
    expectQuestion();
    host.expectMessage(kSuccess);
    start();
    EXPECT_EQ(companyIn(remote), "Restaurada");
    EXPECT_EQ(companyIn(databasePath()), "Atual");
    EXPECT_EQ(appState().CaminhoBanco, remote);
}

TEST_F(Startup, WithoutADatabaseInTheProgramFolderShowsTheDialogAndEnds) {
    const QString remote = elsewhere("Dados.mdb");
    makeDatabase(remote);
    for (bool configured : {false, true}) {
        host.startAgain();
        if (configured) {
            ASSERT_TRUE(modGENERAL::GravaIni("Base", "Local", remote));
        }
        QFile::remove(databasePath());
        expectNoDatabaseDialog();
        start();
        EXPECT_EQ(host.transcript().back().style, vb::vbCritical);
        EXPECT_EQ(host.modalsShown().size(), configured ? 2 : 1);
        EXPECT_EQ(host.modalsShown().back(), "frmREDE");
        EXPECT_TRUE(host.ended());
        EXPECT_EQ(mainWindowsShown, 0);
    }
}

// A database Config.cfg names that cannot be used (a shared drive not mounted, a path mistyped, a folder, a FIFO, a
// hidden file) would give way to the program folder's, which a new installation delivers empty: one box says so first,
// naming both, and asks whether to go on with the program folder's; its advice fits what was found. "Sim" goes on with
// the program folder's. Without such a name nothing is said.
TEST_F(Startup, UsesTheConfiguredDatabaseOnlyWhenItIsAnExistingFileAndAsksWhenItIsNot) {
    const QString longPath = elsewhere(QString(60, 'x') + ".mdb");
    makeDatabase(longPath);
    QFile hidden(elsewhere(".oculto.mdb"));
    ASSERT_TRUE(hidden.open(QIODevice::WriteOnly));
    const QString fifo = elsewhere("fila.mdb");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString notFound = "O banco de dados que o Config.cfg indica, '%1', não pode ser encontrado. Se ele fica "
                             "numa pasta compartilhada, ela pode não estar montada; ou o caminho pode estar errado.";
    const QString notUsable = "O banco de dados que o Config.cfg indica, '%1', não pode ser usado: %2.";
    const QString mountOrCorrect = "monte a pasta compartilhada ou corrija o caminho na linha Local do Config.cfg";
    const QString nameTheFile = "corrija a linha Local do Config.cfg para que indique o arquivo do banco de dados";
    struct Case {
        const char* name;
        QByteArray config; // empty: no Config.cfg
        QString expected;
        QString found;  // none: nothing said
        QString remedy; // what the box advises
    };
    const Case cases[] = {
        {"no Config.cfg", "", databasePath(), "", ""},
        {"no section Base", "[Outra]\nLocal=" + longPath.toUtf8() + "\n", databasePath(), "", ""},
        {"an empty location", "[Base]\nLocal=\n", databasePath(), "", ""},
        {"a missing file", "[Base]\nLocal=/nao/existe/Dados.mdb\n", databasePath(),
         notFound.arg("/nao/existe/Dados.mdb"), mountOrCorrect},
        {"a path through a file", "[Base]\nLocal=" + longPath.toUtf8() + "/Dados.mdb\n", databasePath(),
         notFound.arg(longPath + "/Dados.mdb"), mountOrCorrect},
        {"a folder", "[Base]\nLocal=" + programFolder().toUtf8() + "\n", databasePath(),
         notUsable.arg(programFolder(), "é uma pasta"),
         QStringLiteral("%1 dentro dela, e não a pasta (por exemplo, '%2')")
             .arg(nameTheFile, QDir(programFolder()).filePath("Dados.mdb"))},
        {"a FIFO", "[Base]\nLocal=" + fifo.toUtf8() + "\n", databasePath(),
         notUsable.arg(fifo, "é um FIFO (pipe nomeado)"), nameTheFile},
        {"a hidden file", "[Base]\nLocal=" + hidden.fileName().toUtf8() + "\n", databasePath(),
         notUsable.arg(hidden.fileName(), "é um arquivo oculto (o nome começa com um ponto)"),
         "renomeie o arquivo sem o ponto no começo do nome e corrija a linha Local do Config.cfg"},
        {"a long existing path", "[Base]\nLocal=" + longPath.toUtf8() + "\n", longPath, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(modGENERAL::configFilePath());
        if (!c.config.isEmpty()) writeFile(modGENERAL::configFilePath(), c.config);
        resetAppState();
        const size_t before = host.transcript().size();
        const QString box = configuredBox(c.found, c.remedy);
        if (!c.found.isEmpty()) host.expectMessage(box, vb::vbYes);
        start();
        EXPECT_EQ(appState().CaminhoBanco, c.expected);
        EXPECT_EQ(mainWindowsShown, &c - cases + 1);
        EXPECT_FALSE(host.ended());
        ASSERT_EQ(host.transcript().size(), before + (c.found.isEmpty() ? 0 : 1));
        if (c.found.isEmpty()) continue;
        EXPECT_EQ(host.transcript().back().text, box);
        EXPECT_EQ(host.transcript().back().style, vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2);
    }
}

// The shared drive not mounted on a new installation: the question comes before anything else the start says or does.
// "Não", the default, ends the program there, with nothing held, installed or shown, so that the share can be mounted;
// "Sim" goes on, and the program folder's delivered database is the one the session then holds and writes, never the
// one named.
TEST_F(Startup, AConfiguredDatabaseThatCannotBeFoundAsksBeforeTheProgramFoldersIsUsed) {
    const QString unmounted = programFolder() + "rede/naomontada/Dados.mdb";
    ASSERT_TRUE(modGENERAL::GravaIni("Base", "Local", unmounted));
    const QString asked =
        QStringLiteral("O banco de dados que o Config.cfg indica, '%1', não pode ser encontrado.").arg(unmounted);
    makeRestoredCopy("Restaurada");
    host.expectMessage(asked, vb::vbNo);
    start();
    ASSERT_EQ(host.transcript().size(), 1u);
    EXPECT_EQ(host.transcript()[0].style, vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2);
    EXPECT_TRUE(host.ended());
    EXPECT_EQ(mainWindowsShown, 0);
    EXPECT_FALSE(appState().databaseLock);
    EXPECT_TRUE(appState().CaminhoBanco.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(restoredCopy())); // left for the start that finds the share
    EXPECT_EQ(companyIn(databasePath()), "Atual");
    QFile::remove(restoredCopy());

    host.startAgain();
    host.expectMessage(asked, vb::vbYes);
    start();
    ASSERT_EQ(host.transcript().size(), 2u);
    EXPECT_TRUE(host.transcript()[1].text.contains(
        QStringLiteral("Deseja continuar com o banco de dados da pasta do programa, '%1'?").arg(databasePath())));
    EXPECT_EQ(mainWindowsShown, 1);
    EXPECT_FALSE(host.ended());
    EXPECT_EQ(appState().CaminhoBanco, databasePath());
    ASSERT_TRUE(appState().databaseLock);
    EXPECT_TRUE(leadsTo(databasePath(), appState().databaseLock->file(), Link::Followed));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(unmounted).path()));

    // Without a database of its own in the program folder, a restored copy left for the next start becomes it: the
    // question comes first.
    resetAppState();
    QFile::remove(databasePath());
    makeRestoredCopy("Restaurada");
    host.expectMessage(asked, vb::vbYes);
    expectQuestion();
    host.expectMessage(kSuccess);
    start();
    EXPECT_EQ(host.transcript().size(), 5u);
    EXPECT_EQ(companyIn(databasePath()), "Restaurada");
    EXPECT_EQ(appState().CaminhoBanco, databasePath());
    EXPECT_EQ(mainWindowsShown, 2);

    // Without either the start ends as ever, with nothing asked of the program folder's database.
    resetAppState();
    QFile::remove(databasePath());
    expectNoDatabaseDialog();
    start();
    EXPECT_EQ(host.transcript().size(), 6u);
    EXPECT_TRUE(host.ended());
    EXPECT_EQ(mainWindowsShown, 2);
}

TEST_F(Startup, ADatabaseHeldExclusivelyEndsTheProgramAfterString121) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(databasePath()).constData(), &other), SQLITE_OK);
    sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr);
    host.expectMessage(modGENERAL::TextoRes(121));
    start();
    sqlite3_close(other);
    EXPECT_TRUE(host.ended());
    EXPECT_EQ(mainWindowsShown, 0);
}

// A database in use whose schema calls the program's own functions where that keeps the program from working (an index
// on utf16_length that another tool made with a function of that name, which no connection of the program's can read,
// nor a CHECK or a generated column that calls one, on any table; a trigger that calls texts_longer on a table the
// program saves into, or a default of one of its columns) is named once, each part of a table as what it is, with what
// to do, and the start ends, never after a series of error boxes; also when Dados.mdb is a link to the database in a
// shared folder. What does not stop the program (a view that calls one, which the program never reads; a default of
// another tool's table; a table or a foreign key merely named like one) lets the start go on. A connection opened
// later says the same of the file rather than "unrecognized format".
TEST_F(Startup, ADatabaseCallingTheProgramsFunctionsWhereItStopsTheProgramIsNamedOnceAndTheStartEnds) {
    const auto edited = [](const char* table, const char* from, const char* to) {
        return QStringLiteral("PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, '%1', '%2') "
                              "WHERE name = '%3'")
            .arg(QLatin1String(from), QString::fromUtf8(to), QLatin1String(table));
    };
    const struct {
        const char* name;
        QString statement;
        QString named; // empty: the start goes on
        bool linked = false;
    } cases[] = {
        {"a trigger", "CREATE TRIGGER confere AFTER UPDATE ON HORAS BEGIN SELECT texts_longer(3, new.Obs_1); END",
         "gatilho 'confere' (texts_longer)"},
        {"a view", "CREATE VIEW Tamanhos AS SELECT utf16_length(Nome) AS n FROM FUNCS", ""},
        {"a table named like a function", "CREATE TABLE utf16_length (x TEXT)", ""},
        {"a foreign key to a table named like a function",
         "CREATE TABLE Notas (x TEXT REFERENCES texts_longer (y), z utf16_length(10))", ""},
        {"a CHECK of a column of the program's",
         edited("EMPRESAS", "Contatos TEXT(50)", "Contatos TEXT(50) CHECK (utf16_length(Contatos) < 99)"),
         "restrição CHECK (utf16_length(Contatos) < 99) da coluna 'Contatos' da tabela 'EMPRESAS' (utf16_length)"},
        {"a named CHECK of a table of the program's",
         edited("EMPRESAS", "Contatos TEXT(50)", "Contatos TEXT(50), CONSTRAINT curto CHECK (utf16_length(Nome) < 60)"),
         "restrição 'curto' da tabela 'EMPRESAS' (utf16_length)"},
        {"a CHECK of another tool's table", "CREATE TABLE Notas (x TEXT, CHECK (texts_longer(3, x) = 0))",
         "restrição CHECK (texts_longer(3, x) = 0) da tabela 'Notas' (texts_longer)"},
        {"a generated column", "ALTER TABLE FUNCS ADD COLUMN Tam INTEGER AS (utf16_length(Nome))",
         "coluna gerada 'Tam' da tabela 'FUNCS' (utf16_length)"},
        {"a default of a column of the program's",
         edited("FUNCS", "VALOR_HORA CURRENCY", "VALOR_HORA CURRENCY DEFAULT (utf16_length(''x''))"),
         "valor padrão da coluna 'VALOR_HORA' da tabela 'FUNCS' (utf16_length)"},
        {"a default of another tool's table", "CREATE TABLE Notas (x INTEGER DEFAULT (utf16_length('abc')))", ""},
        {"an index on an expression through a link", "CREATE INDEX FUNCS_Tam ON FUNCS (utf16_length(Nome))",
         "índice 'FUNCS_Tam' (utf16_length)", true},
        {"an index on an expression", "CREATE INDEX FUNCS_Tam ON FUNCS (utf16_length(Nome))",
         "índice 'FUNCS_Tam' (utf16_length)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(databasePath());
        makeDatabase(databasePath());
        setCompany(databasePath(), "Atual");
        editWithFunctionsOfTheProgramsNames(databasePath(), {c.statement});
        // The start settles the database's name with its links resolved: the box names the file itself, where
        // sqlite3 finds it.
        const QString shown = c.linked ? elsewhere("Dados.mdb") : databasePath();
        if (c.linked) {
            QFile::remove(elsewhere("Dados.mdb"));
            ASSERT_TRUE(QFile::rename(databasePath(), elsewhere("Dados.mdb")));
            ASSERT_TRUE(QFile::link(elsewhere("Dados.mdb"), databasePath()));
        }
        resetAppState();
        mainWindowsShown = 0;
        if (c.named.isEmpty()) {
            start();
            EXPECT_FALSE(host.ended());
            EXPECT_EQ(mainWindowsShown, 1); // and no box, which the host would refuse
            host.startAgain();
            continue;
        }
        const QString told = QStringLiteral("O banco de dados '%1' tem definições que o Horalis não cria e que "
                                            "chamam funções do próprio Horalis: %2.")
                                 .arg(shown, c.named);
        host.expectMessage(told);
        start();
        EXPECT_TRUE(host.ended());
        EXPECT_EQ(mainWindowsShown, 0);
        ASSERT_FALSE(host.transcript().empty());
        // What to do is done outside the program, whose restore is out of reach while it cannot start.
        EXPECT_TRUE(host.transcript().back().text.contains(
            QStringLiteral("Com o Horalis fechado em todos os computadores, abra o banco de dados com o programa "
                           "sqlite3 (sqlite3 '%1')")
                .arg(shown)));
        EXPECT_FALSE(host.transcript().back().text.contains("restaure"));
        EXPECT_TRUE(host.transcript().back().text.endsWith("O Horalis será fechado."));
        EXPECT_EQ(host.transcript().back().style, vb::vbOKOnly | vb::vbCritical);
        host.startAgain();
    }
    try { // with the index, the last case's
        openDatabase();
        FAIL() << "the index calls utf16_length, which the program's connections run only from its own statements";
    } catch (const dao::DaoError& error) {
        EXPECT_EQ(error.number(), dao::errors::kUnrecognizedFormat);
        EXPECT_TRUE(error.description().contains("DROP INDEX \"FUNCS_Tam\";")) << error.description();
    }
}

// What the start's box tells the user to do works, run as it stands in the sqlite3 shell, and loses no row: every part
// that calls the program's functions goes (CHECKs of a column and of a table, after a character beyond U+FFFF in the
// statement, defaults, generated columns virtual and stored, an index, a trigger), and the next start goes on.
TEST_F(Startup, TheStatementsTheBoxGivesRemoveWhatCallsTheProgramsFunctionsAndKeepEveryRow) {
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty()) GTEST_SKIP() << "the sqlite3 shell is not installed (./test.sh installs it)";
    {
        dao::Database database = openDatabase();
        database.Execute("UPDATE EMPRESAS SET Contatos = ?", {QStringLiteral("Zé 😀")});
        database.Execute("INSERT INTO FUNCS (Nome, Empresa, VALOR_HORA) VALUES ('Ana', 1, 12)");
        database.Execute("INSERT INTO HORAS (Empresa, Matricula, mesano, SaldoFinal) VALUES (1, 1, '03/2024', 90)");
    }
    const auto rows = [this] {
        dao::Database database = openDatabase();
        return recordTexts(database.OpenRecordset("SELECT Codigo, Nome, Contatos FROM EMPRESAS"),
                           {"Codigo", "Nome", "Contatos"}) +
               recordTexts(database.OpenRecordset("SELECT Codigo, Nome, VALOR_HORA FROM FUNCS"),
                           {"Codigo", "Nome", "VALOR_HORA"}) +
               recordTexts(database.OpenRecordset("SELECT Matricula, mesano, SaldoFinal FROM HORAS"),
                           {"Matricula", "mesano", "SaldoFinal"});
    };
    const QStringList before = rows();
    editWithFunctionsOfTheProgramsNames(
        databasePath(),
        {"ALTER TABLE FUNCS ADD COLUMN Tam INTEGER AS (utf16_length(Nome))", "PRAGMA writable_schema = ON",
         "UPDATE sqlite_master SET sql = replace(sql, 'Contatos TEXT(50)', 'Contatos TEXT(50) /* 😀 */ CHECK "
         "(utf16_length(Contatos) < 99),\n    CONSTRAINT curto CHECK (utf16_length(Nome) < 60)') WHERE name = "
         "'EMPRESAS'",
         "UPDATE sqlite_master SET sql = replace(sql, 'VALOR_HORA CURRENCY', 'VALOR_HORA CURRENCY DEFAULT "
         "(utf16_length(''x''))') WHERE name = 'FUNCS'",
         "PRAGMA writable_schema = OFF",
         "CREATE TABLE \"Outra \"\"tabela\"\"\" (x TEXT, y AS (texts_longer(3, x)) STORED, z INTEGER DEFAULT "
         "(utf16_length('a')) CHECK (utf16_length(x) < 9))",
         "INSERT INTO \"Outra \"\"tabela\"\"\" (x) VALUES ('abc')",
         "CREATE INDEX FUNCS_Tam ON FUNCS (utf16_length(Nome))",
         "CREATE TRIGGER confere AFTER UPDATE ON HORAS BEGIN SELECT texts_longer(3, new.Obs_1); END"});

    host.expectMessage(QStringLiteral("tem definições que o Horalis não cria"));
    start();
    ASSERT_TRUE(host.ended());
    const QString told = host.transcript().back().text;
    const QString opening = QStringLiteral("que apagam essas definições e nenhum dado (uma coluna gerada só guarda o "
                                           "que calcula das outras):\r\n\r\n");
    const qsizetype from = told.indexOf(opening);
    const qsizetype to = told.indexOf(QStringLiteral("\r\n\r\nOu copie"));
    ASSERT_GT(from, 0) << told;
    ASSERT_GT(to, from) << told;
    const QString statements = told.mid(from + opening.size(), to - from - opening.size());
    for (const char* part :
         {"restrição CHECK (utf16_length(Contatos) < 99) da coluna 'Contatos' da tabela 'EMPRESAS'",
          "restrição 'curto' da tabela 'EMPRESAS'", "valor padrão da coluna 'VALOR_HORA' da tabela 'FUNCS'",
          "coluna gerada 'Tam' da tabela 'FUNCS'", "coluna gerada 'y' da tabela 'Outra \"tabela\"'",
          "restrição CHECK (utf16_length(x) < 9) da coluna 'z' da tabela 'Outra \"tabela\"'",
          "valor padrão da coluna 'z' da tabela 'Outra \"tabela\"'", "índice 'FUNCS_Tam'", "gatilho 'confere'"})
        EXPECT_TRUE(told.contains(QString::fromUtf8(part))) << part << "\n" << told;

    QProcess sqlite;
    sqlite.start(shell, {QStringLiteral("-bail"), databasePath()});
    ASSERT_TRUE(sqlite.waitForStarted());
    sqlite.write(statements.toUtf8() + '\n');
    sqlite.closeWriteChannel();
    ASSERT_TRUE(sqlite.waitForFinished());
    EXPECT_EQ(sqlite.exitCode(), 0) << statements;
    EXPECT_TRUE(sqlite.readAllStandardError().isEmpty()) << statements;

    EXPECT_TRUE(dao::objectsCallingProgramFunctions(databasePath()).empty());
    host.startAgain();
    resetAppState();
    mainWindowsShown = 0;
    start();
    EXPECT_FALSE(host.ended());
    EXPECT_EQ(mainWindowsShown, 1);
    EXPECT_EQ(rows(), before);
    dao::Database database = openDatabase();
    EXPECT_EQ(database.OpenRecordset("PRAGMA integrity_check").Fields(0).Value().toString(), "ok");
    EXPECT_EQ(recordTexts(database.OpenRecordset("SELECT x FROM \"Outra \"\"tabela\"\"\""), {"x"}),
              QStringList({"abc"}));
}

TEST_F(Startup, UpgradesTheSchemaAndHoldsTheDatabaseWhileRunning) {
    openDatabase().Execute("ALTER TABLE FUNCS DROP COLUMN VALOR_HORA");
    start();
    EXPECT_TRUE(openDatabase().FieldNames("FUNCS").contains("VALOR_HORA"));
    EXPECT_FALSE(FileLock::tryLock(databasePath(), FileLock::Mode::Exclusive));
    resetAppState();
    EXPECT_TRUE(FileLock::tryLock(databasePath(), FileLock::Mode::Exclusive));
}

// A clock on which a start's wait for the database's lock shows: at the wait's first pause, `whileWaiting` runs, as
// another copy of the program that acts while this one is known to wait.
class WaitingClock : public FakeClock {
public:
    explicit WaitingClock(std::function<void()> whileWaiting) : m_whileWaiting(std::move(whileWaiting)) {
        setAppClock(this);
    }
    ~WaitingClock() override { setAppClock(nullptr); }
    void pause(int ms) override {
        if (pauses++ == 0) m_whileWaiting();
        FakeClock::pause(ms);
    }
    int pauses = 0;

private:
    std::function<void()> m_whileWaiting;
};

// Two starts at once find Dados.BKR and both users answer "Sim".
class TwoStarts : public Startup {
protected:
    // This start's question is answered "Sim"; meanwhile the other start takes the database alone, and, at this one's
    // first pause waiting for the lock, records the copy as installed and does `then` (lets go, takes the copy away).
    void answerYesWhileTheOtherInstalls(std::function<void()> then) {
        expectQuestion(vb::vbYes, [this, then = std::move(then)] {
            other = FileLock::tryLock(databasePath(), FileLock::Mode::Exclusive);
            ASSERT_TRUE(other);
            clock = std::make_unique<WaitingClock>([this, then] {
                restore_log::record(databasePath(), restore_log::now(), restore_log::digestOf(restoredCopy()));
                then();
            });
        });
    }

    std::unique_ptr<FileLock> other;
    std::unique_ptr<WaitingClock> clock;
};

// The start that waits for the lock finds the copy installed by the other meanwhile, and says so once, whether the
// other runs on (holding the database shared, as every running copy does) or ended; nothing is installed twice.
TEST_F(TwoStarts, AStartThatFindsTheCopyInstalledWhileItWaitedSaysSoOnce) {
    for (const bool otherRunsOn : {true, false}) {
        SCOPED_TRACE(otherRunsOn ? "the other start runs on" : "the other start has ended");
        makeRestoredCopy("Restaurada");
        answerYesWhileTheOtherInstalls([&] {
            QFile::remove(restoredCopy());
            if (otherRunsOn)
                other->change(FileLock::Mode::Shared);
            else
                other.reset();
        });
        host.expectMessage(QString::fromUtf8("Enquanto a pergunta estava aberta, a cópia restaurada '%1' foi instalada "
                                             "por outra inicialização do Horalis")
                               .arg(restoredCopy()));
        start();
        EXPECT_GE(clock->pauses, 1);
        EXPECT_EQ(mainWindowsShown, 1);
        EXPECT_EQ(QDir(programFolder()).entryList({"Dados.BKR*"}, QDir::Files), QStringList());
        clock.reset();
        other.reset();
        resetAppState();
        mainWindowsShown = 0;
    }
}

// The other installs the copy while this one waits for the lock, leaving the copy behind (it was stopped before it
// took it away): this start finds the copy recorded under the lock and says so, and no box of it is open while it
// holds the database alone, which would keep every other start waiting on it.
TEST_F(TwoStarts, ACopyInstalledWhileThisStartWaitedIsToldWithoutHoldingTheDatabaseAlone) {
    makeRestoredCopy("Restaurada");
    answerYesWhileTheOtherInstalls([&] { other.reset(); });
    host.expectMessage(QString::fromUtf8("já foi instalada neste banco de dados"), vb::vbOK,
                       [this] { EXPECT_TRUE(FileLock::tryLock(databasePath(), FileLock::Mode::Shared)); });
    start();
    EXPECT_GE(clock->pauses, 1);
    EXPECT_EQ(companyIn(databasePath()), "Atual");
    EXPECT_TRUE(QFile::exists(pathInProgramFolder("Dados.BKR.instalado")));
    EXPECT_EQ(mainWindowsShown, 1);
}

// SQLite keeps the journal beside the name a database is opened by: a second name would read a stopped write's
// half. The start names it and ends.
TEST_F(Startup, ADatabaseWithASecondNameIsNamedAndTheStartEnds) {
    ASSERT_EQ(::link(QFile::encodeName(databasePath()).constData(),
                     QFile::encodeName(pathInProgramFolder("outro-nome.mdb")).constData()),
              0);
    host.expectMessage(QString::fromUtf8("O banco de dados '") + databasePath() +
                       QString::fromUtf8("' tem também outro nome (um link físico)"));
    start();
    EXPECT_EQ(host.transcript()[0].style, vb::vbCritical);
    EXPECT_TRUE(host.ended());
    EXPECT_EQ(mainWindowsShown, 0);
}

// A tmpfs mounted at `folder` in a mount namespace of this test process's own, so that it goes with the process
// whatever happens, holding a database made by `fill`, then mounted again read-only, as a share mounted so; false
// where the system does not let this process mount (no privilege, a container).
bool mountReadOnlyFolder(const QString& folder, const std::function<void()>& fill) {
    if (::unshare(CLONE_NEWNS) != 0) return false;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    const QByteArray path = QFile::encodeName(folder);
    if (::mount("horalis-teste", path.constData(), "tmpfs", 0, "size=8m") != 0) return false;
    fill();
    return ::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

// The database Config.cfg names lies on a share mounted read-only: the start says so, once, blaming no permission of
// the user's, and ends, since nothing could be saved there.
TEST_F(Startup, ADatabaseOnAReadOnlyFileSystemIsSaidOnceAsSuchAndTheStartEnds) {
    const QString folder = pathInProgramFolder("somente-leitura");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString shared = QDir(folder).filePath("Dados.mdb");
    if (!mountReadOnlyFolder(folder, [&] { makeDatabase(shared); }))
        GTEST_SKIP() << "this process cannot mount a file system here";
    const struct Unmount {
        QString folder;
        ~Unmount() { ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH); }
    } unmount{folder};
    ASSERT_TRUE(modGENERAL::GravaIni("Base", "Local", shared));
    host.expectMessage(QStringLiteral("O banco de dados '%1' está num sistema de arquivos montado somente para leitura "
                                      "(uma pasta compartilhada montada assim, por exemplo), e o Horalis não pode "
                                      "gravar nele.\n\nPeça ao administrador que monte essa pasta com permissão de "
                                      "escrita, e inicie o Horalis outra vez.")
                           .arg(shared));
    start();
    ASSERT_EQ(host.transcript().size(), 1u);
    EXPECT_EQ(host.transcript()[0].style, vb::vbOKOnly | vb::vbCritical);
    EXPECT_TRUE(host.ended());
    EXPECT_EQ(mainWindowsShown, 0);
    // A connection opened later, by whatever way, says the same rather than blame a permission.
    try {
        dao::Database::open(shared, ";pwd=358024");
        ADD_FAILURE() << "opened for writing";
    } catch (const dao::DaoError& error) {
        EXPECT_EQ(error.number(), dao::errors::kNoPermission);
        EXPECT_EQ(error.description(),
                  QStringLiteral("Não foi possível abrir '%1' para gravação: ele está num sistema de arquivos montado "
                                 "somente para leitura.")
                      .arg(shared));
    }
}

TEST_F(Startup, WaitsForAnInstallUnderWayBeforeTakingItsSharedLock) {
    std::unique_ptr<FileLock> installing = FileLock::tryLock(databasePath(), FileLock::Mode::Exclusive);
    ASSERT_TRUE(installing);
    // The other copy's install ends while this start waits.
    const WaitingClock clock([&installing] { installing.reset(); });
    start();
    EXPECT_GE(clock.pauses, 1);
    EXPECT_TRUE(host.transcript().empty()) << host.transcript().front().text;
    EXPECT_EQ(mainWindowsShown, 1);
    EXPECT_FALSE(FileLock::tryLock(databasePath(), FileLock::Mode::Exclusive));
}

} // namespace
