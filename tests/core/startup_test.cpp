#include "tests/support/database_fixture.h"

#include "core/app_state.h"
#include "core/config_file.h"
#include "core/startup.h"
#include "core/string_table.h"
#include "platform/file_lock.h"
#include "platform/printer_probe.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <chrono>
#include <sqlite3.h>
#include <thread>

namespace {

class ScriptedPrinter : public PrinterProbe {
public:
    std::optional<DefaultPrinter> defaultPrinter() const override {
        if (!present) return std::nullopt;
        return DefaultPrinter{QStringLiteral("Escritório"), 842};
    }
    bool present = true;
};

const QString kRestoreFailed =
    QString::fromUtf8("Houve um erro ao restaurar, verifique se o programa já está aberto em outro computador.");

class Startup : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        setPrinterProbe(&printer);
        setCompany(databasePath(), "Atual");
        appState().CaminhoBanco.clear();
    }
    void TearDown() override {
        setPrinterProbe(nullptr);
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
    static QString companyIn(const QString& path) {
        return dao::Database::open(path, ";pwd=358024").OpenRecordset("EMPRESAS")("Nome").Value().toString();
    }
    QString restoredCopy() const { return pathInProgramFolder("Dados.BKR"); }
    void makeRestoredCopy(const QString& company) {
        makeDatabase(restoredCopy());
        setCompany(restoredCopy(), company);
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

TEST_F(Startup, PutsARestoredCopyInPlace) {
    makeRestoredCopy("Restaurada");
    writeFile(databasePath() + "-journal",
              QByteArray(4096, 'j')); // left by the old database; must not touch the new one
    host.expectMessage(QString::fromUtf8("Restauração realizada com sucesso!"));
    start();
    EXPECT_EQ(host.transcript()[0].style, vb::vbInformation);
    EXPECT_EQ(companyIn(databasePath()), "Restaurada");
    EXPECT_FALSE(QFile::exists(restoredCopy()));
    EXPECT_FALSE(QFile::exists(databasePath() + "-journal"));
    EXPECT_EQ(mainWindowsShown, 1);
}

TEST_F(Startup, LeavesBothFilesAloneWhileAnotherCopyRuns) {
    makeRestoredCopy("Restaurada");
    const auto otherCopy = FileLock::tryLock(FileLock::pathFor(databasePath()), FileLock::Mode::Shared);
    ASSERT_TRUE(otherCopy);
    host.expectMessage(kRestoreFailed);
    start();
    EXPECT_EQ(host.transcript()[0].style, vb::vbCritical);
    EXPECT_EQ(companyIn(databasePath()), "Atual");
    EXPECT_EQ(companyIn(restoredCopy()), "Restaurada");
    EXPECT_EQ(mainWindowsShown, 1);
}

TEST_F(Startup, NeverInstallsADamagedCopy) {
    writeFile(restoredCopy(), "SQLite format 3");
    host.expectMessage(QString::fromUtf8("A cópia restaurada 'Dados.BKR' não foi usada"));
    start();
    EXPECT_EQ(host.transcript()[0].style, vb::vbCritical);
    EXPECT_EQ(companyIn(databasePath()), "Atual");
    EXPECT_TRUE(QFile::exists(restoredCopy()));
    EXPECT_EQ(mainWindowsShown, 1);
}

TEST_F(Startup, RestoresIntoTheDatabaseThatConfigCfgNames) {
    const QString remote = elsewhere("Dados.mdb");
    makeDatabase(remote);
    setCompany(remote, "Remota");
    ASSERT_TRUE(modGENERAL::GravaIni("Base", "Local", remote));
    makeRestoredCopy("Restaurada");
    host.expectMessage(QString::fromUtf8("Restauração realizada com sucesso!"));
    start();
    EXPECT_EQ(companyIn(remote), "Restaurada");
    EXPECT_EQ(companyIn(databasePath()), "Atual");
    EXPECT_EQ(appState().CaminhoBanco, remote);
}

TEST_F(Startup, WithoutADatabaseInTheProgramFolderShowsTheDialogAndEnds) {
    const QString remote = elsewhere("Dados.mdb");
    makeDatabase(remote);
    for (bool configured : {false, true}) {
        if (configured) {
            ASSERT_TRUE(modGENERAL::GravaIni("Base", "Local", remote));
        }
        QFile::remove(databasePath());
        host.expectMessage(QString::fromUtf8("Banco de dados 'Dados.Mdb' não encontrado, favor verificar.\n\n") +
                           databasePath());
        host.onModal("frmREDE", [](QDialog& dialog) {
            dialog.reject();
            return dialog.result();
        });
        start();
        EXPECT_EQ(host.transcript().back().style, vb::vbCritical);
        EXPECT_EQ(host.modalsShown().size(), configured ? 2 : 1);
        EXPECT_EQ(host.modalsShown().back(), "frmREDE");
        EXPECT_TRUE(host.ended());
        EXPECT_EQ(mainWindowsShown, 0);
    }
}

TEST_F(Startup, UsesTheConfiguredDatabaseOnlyWhenItIsAnExistingFile) {
    const QString longPath = elsewhere(QString(60, 'x') + ".mdb");
    makeDatabase(longPath);
    QFile hidden(elsewhere(".oculto.mdb"));
    ASSERT_TRUE(hidden.open(QIODevice::WriteOnly));
    struct Case {
        const char* name;
        QByteArray config; // empty: no Config.cfg
        QString expected;
    };
    const Case cases[] = {
        {"no Config.cfg", "", databasePath()},
        {"no section Base", "[Outra]\nLocal=" + longPath.toUtf8() + "\n", databasePath()},
        {"a missing file", "[Base]\nLocal=/nao/existe/Dados.mdb\n", databasePath()},
        {"a folder", "[Base]\nLocal=" + programFolder().toUtf8() + "\n", databasePath()},
        {"a hidden file", "[Base]\nLocal=" + hidden.fileName().toUtf8() + "\n", databasePath()},
        {"a long existing path", "[Base]\nLocal=" + longPath.toUtf8() + "\n", longPath},
    };
    for (const Case& c : cases) {
        QFile::remove(modGENERAL::configFilePath());
        if (!c.config.isEmpty()) writeFile(modGENERAL::configFilePath(), c.config);
        resetAppState();
        start();
        EXPECT_EQ(appState().CaminhoBanco, c.expected) << c.name;
    }
    EXPECT_TRUE(host.transcript().empty());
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

TEST_F(Startup, UpgradesTheSchemaAndHoldsTheDatabaseWhileRunning) {
    openDatabase().Execute("ALTER TABLE FUNCS DROP COLUMN VALOR_HORA");
    start();
    EXPECT_TRUE(openDatabase().FieldNames("FUNCS").contains("VALOR_HORA"));
    EXPECT_FALSE(FileLock::tryLock(FileLock::pathFor(databasePath()), FileLock::Mode::Exclusive));
    resetAppState();
    EXPECT_TRUE(FileLock::tryLock(FileLock::pathFor(databasePath()), FileLock::Mode::Exclusive));
}

TEST_F(Startup, WaitsForAnInstallUnderWayBeforeTakingItsSharedLock) {
    dao::setBusyTimeout(10000); // the fixture's short wait would give up before the install ends
    std::unique_ptr<FileLock> installing =
        FileLock::tryLock(FileLock::pathFor(databasePath()), FileLock::Mode::Exclusive);
    ASSERT_TRUE(installing);
    // The other copy's install ends a moment after this start begins.
    std::thread otherCopy([&installing] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        installing.reset();
    });
    start();
    otherCopy.join();
    EXPECT_EQ(mainWindowsShown, 1);
    EXPECT_FALSE(FileLock::tryLock(FileLock::pathFor(databasePath()), FileLock::Mode::Exclusive));
}

} // namespace
