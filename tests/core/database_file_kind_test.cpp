// What lies under the database's name that is no damage is named for what it is, by the start, the restore window and
// a restored copy's question alike: the earlier program's Access file and a back-up archive copied there by hand, with
// the way out; a read that fails for a moment, tried again; a database another version wrote. A journal left beside
// a database that is gone is never rolled into a copy that takes its place.
#include "tests/core/backup_fixture.h"

#include "core/app_state.h"
#include "core/restored_copy_step.h"
#include "core/startup.h"
#include "platform/program_info.h"
#include "platform/working_file.h"
#include "tests/core/archive_bytes.h"
#include "tests/core/schema_edits.h"
#include "tests/support/child_work.h"
#include "tests/support/jet4_writer.h"
#include "tests/support/stop_at_write.h"
#include "tests/support/two_users.h"

#include <QDialog>
#include <cstdio>
#include <sys/file.h>

namespace {

const QString kQuestion = QStringLiteral("Deseja instalar a cópia agora?");

// The program's clock, whose first wait ends a failure of the disk that lasted a moment.
class MomentClock : public SystemClock {
public:
    void pause(int ms) override {
        endReadFailures();
        SystemClock::pause(ms);
    }
};

// In a child: a start from the program folder arguments[0] as far as its main window, SQLite's reads of the database
// failing ("curta": coming back short, with zeros) until the program first waits ("um-momento") or for good; it says
// how many failed.
const bool kFailingReadsRegistered =
    registerChildWork(QStringLiteral("inicio-com-leituras-falhas"), [](const QStringList& arguments) {
        AnsweringHost host;
        setUiHost(&host);
        runFromFolder(arguments.at(0));
        MomentClock clock;
        if (arguments.at(1) == QLatin1String("um-momento")) setAppClock(&clock);
        failReadsOf(program_info::folder() + QStringLiteral("Dados.mdb"), arguments.at(2) == QLatin1String("curta"));
        modHoralis::Main([] { say("janela", true); });
        setAppClock(nullptr);
        std::printf("leituras falhas: %d\n", readsFailed());
        return 0;
    });

class WhatLiesThere : public BackupTest {
protected:
    void TearDown() override {
        resetAppState();
        BackupTest::TearDown();
    }
    void startAgain() {
        host.startAgain();
        resetAppState();
        appState().CaminhoBanco = databasePath();
    }
    // A start; whether it showed the main window.
    bool start() {
        bool shown = false;
        modHoralis::Main([&shown] { shown = true; });
        return shown;
    }
    QString restoredCopy() const { return pathInProgramFolder(QStringLiteral("Dados.BKR")); }
    QString keptAs(const QString& mark) const {
        return databasePath() + QStringLiteral(".%1.2026-01-15-0900").arg(mark);
    }
};

// What an office moving over brings along, or a clerk copies by hand, under the database's name.
const struct {
    const char* name;
    std::function<QByteArray(const QByteArray& database)> bytes;
    QString told;     // what the boxes call it
    QString wayOut;   // what the start's box says to do
    const char* mark; // the name its copy is kept under
} kNotDamaged[] = {
    {"an Access database of the earlier program", [](const QByteArray&) { return jet4::databaseBytes({}); },
     QStringLiteral("é um banco de dados do Access (Jet 4), como o da versão anterior do Horalis"),
     QStringLiteral("Dele, esta versão importa os funcionários, pelo menu Arquivo"), "access"},
    {"a back-up archive", [](const QByteArray& database) { return gzipped(database); },
     QStringLiteral("é um arquivo de back-up do Horalis, posto com o nome do banco de dados"),
     QStringLiteral("copie-o com o nome Horalis.BKP para a raiz de um pen drive"), "backup"},
    {"another program's file", [](const QByteArray&) { return QByteArray("%PDF-1.7\n%\xe2\xe3\xcf\xd3\n1 0 obj\n"); },
     QStringLiteral("não é um banco de dados do Horalis"), QStringLiteral("não é um banco de dados do SQLite"),
     "desconhecido"},
};

// The start names each for what it is, never as damage, with the way out, and offers a back-up only after saying that
// it writes over the file: "Não" leaves it as it was; the restore window, and a restored copy's "Sim", put the back-up
// in its place and keep it beside under a name that says what it was.
TEST_F(WhatLiesThere, AFileThatIsNoDamageIsNamedForWhatItIsWithTheWayOut) {
    backUp();
    const QByteArray sound = readFile(databasePath());
    const QStringList backedUp = rowsInUse();
    for (const auto& c : kNotDamaged) {
        SCOPED_TRACE(c.name);
        const QByteArray there = c.bytes(sound);
        writeFile(databasePath(), there);
        host.expectMessage(c.told, vb::vbNo);
        EXPECT_FALSE(start());
        EXPECT_TRUE(host.ended());
        const QString told = host.transcript().back().text;
        EXPECT_FALSE(told.contains(QStringLiteral("danificado"))) << told;
        EXPECT_TRUE(told.contains(c.wayOut)) << told;
        EXPECT_TRUE(told.contains(QStringLiteral("a restauração grava sobre esse arquivo"))) << told;
        EXPECT_EQ(readFile(databasePath()), there);

        startAgain();
        host.expectMessage(c.told, vb::vbYes);
        host.onModal(QStringLiteral("FrmRestaura"), [&](QDialog& window) {
            host.expectMessage(kAskRestore, vb::vbYes).expectMessage(kRestored);
            static_cast<FrmRestaura&>(window).cmdRestaurar_Click();
            return static_cast<int>(QDialog::Accepted);
        });
        EXPECT_FALSE(start());
        EXPECT_EQ(rowsInUse(), backedUp);
        const QString kept = keptAs(QLatin1String(c.mark));
        EXPECT_TRUE(host.transcript().back().text.contains(kept)) << host.transcript().back().text;
        EXPECT_EQ(readFile(kept), there);
        QFile::remove(kept);

        startAgain();
        writeFile(databasePath(), there);
        writeFile(restoredCopy(), gunzipped(readFile(archivePath())));
        host.expectMessage(c.told, vb::vbYes);
        host.expectMessage(
            QStringLiteral("Restauração realizada com sucesso!\n\nO arquivo que estava no lugar do banco "
                           "de dados foi guardado como '%1'")
                .arg(kept));
        const size_t asked = host.transcript().size();
        EXPECT_EQ(putRestoredCopyInPlace(restoredCopy(), databasePath(), [] { return true; }),
                  AfterRestoredCopy::Installed);
        ASSERT_GT(host.transcript().size(), asked);
        const QString question = host.transcript().at(asked).text;
        EXPECT_TRUE(
            question.contains(QStringLiteral("A cópia será instalada sobre esse arquivo, depois que ele for "
                                             "guardado ao lado, com outro nome.\n\nInstalar a cópia substitui")))
            << question;
        EXPECT_EQ(rowsInUse(), backedUp);
        EXPECT_EQ(readFile(kept), there);
        QFile::remove(kept);
        startAgain();
    }
}

// A password record in a form this version does not write, as a newer version sharing the database during an upgrade
// leaves it, is told as that: no restore is offered over it, the main window does not open on it, and a restored copy
// is not installed over it.
TEST_F(WhatLiesThere, APasswordRecordOfAnotherVersionIsToldAsThatNeverAsDamage) {
    openDatabase().Execute(QStringLiteral("UPDATE dao_password SET hash = ?"),
                           {QStringLiteral("pbkdf2-sha256$600000$c2FsdA==$aGFzaA==")});
    const QByteArray newer = readFile(databasePath());
    const QString otherForm = QStringLiteral("O banco de dados '%1' guarda a sua senha numa forma que esta versão do "
                                             "Horalis não conhece")
                                  .arg(databasePath());
    host.expectMessage(otherForm);
    EXPECT_FALSE(start());
    EXPECT_TRUE(host.ended());
    EXPECT_EQ(host.transcript().back().style & vb::vbYesNo, 0);
    EXPECT_FALSE(host.transcript().back().text.contains(QStringLiteral("danificado")));

    startAgain();
    writeFile(restoredCopy(), readFile(databasePath()));
    host.expectMessage(QStringLiteral("A cópia restaurada '%1' não foi instalada: o banco de dados atual não pode ser "
                                      "substituído agora, pois o banco de dados '%2' guarda a sua senha numa forma")
                           .arg(restoredCopy(), databasePath()));
    EXPECT_EQ(putRestoredCopyInPlace(restoredCopy(), databasePath(), [] { return true; }), AfterRestoredCopy::GoOn);
    EXPECT_EQ(readFile(databasePath()), newer);
    EXPECT_TRUE(QFile::exists(restoredCopy()));
}

// Reads of the database that fail for a moment at the start (a failing sector read again, a share that drops for a
// moment), whether SQLite reports them as failures or reads what came back short as damage, are tried again a moment
// later, and the start goes on to its main window; reads that keep failing are told as what they are, the disk named,
// and the start ends without calling the database damaged nor offering to write over it.
TEST_F(WhatLiesThere, AReadThatFailsAtStartIsTriedAgainAndNeverCalledDamage) {
    const struct {
        const char* name;
        const char* lasting;
        const char* kind;
        bool opens;
    } cases[] = {
        {"reads fail for a moment", "um-momento", "erro", true},
        {"reads come back short for a moment", "um-momento", "curta", true},
        {"every read fails", "sempre", "erro", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WorkingChild child(QStringLiteral("inicio-com-leituras-falhas"),
                           {programFolder(), QLatin1String(c.lasting), QLatin1String(c.kind)},
                           {QStringLiteral("XDG_CONFIG_HOME=") + tempDir.filePath(QStringLiteral("settings"))});
        ASSERT_TRUE(child.waitForEnd()) << child.output();
        const QString said = child.output();
        EXPECT_EQ(said.contains(QStringLiteral("janela: sim")), c.opens) << said;
        EXPECT_FALSE(said.contains(QStringLiteral("danificado"))) << said;
        EXPECT_FALSE(said.contains(QStringLiteral("leituras falhas: 0"))) << said;
        if (c.opens) {
            EXPECT_FALSE(said.contains(QStringLiteral("caixa:"))) << said;
        } else {
            EXPECT_TRUE(said.contains(QStringLiteral("caixa: Não foi possível ler '%1': houve um erro de leitura ou "
                                                     "gravação no disco")
                                          .arg(databasePath())))
                << said;
            EXPECT_TRUE(said.contains(QStringLiteral("O disco que guarda o banco de dados"))) << said;
        }
    }
}

// A save killed (its journal left beside the database), the database then moved away, and a copy left as Dados.BKR:
// the journal is named, and nothing is installed, which SQLite would have rolled that journal into.
TEST_F(WhatLiesThere, AJournalBesideAMissingDatabaseIsNamedAndNoCopyTakesItsPlace) {
    writeFile(restoredCopy(), readFile(databasePath()));
    leaveUnfinishedWrite(databasePath(), false);
    const QString journal = databasePath() + QStringLiteral("-journal");
    const QByteArray left = readFile(journal);
    ASSERT_TRUE(QFile::rename(databasePath(), pathInProgramFolder(QStringLiteral("movido.mdb"))));
    host.expectMessage(QStringLiteral("A cópia restaurada '%1' não foi instalada: ao lado do nome do banco de dados "
                                      "'%2', onde não há banco de dados, está '%3', o diário de transação")
                           .arg(restoredCopy(), databasePath(), journal));
    EXPECT_EQ(putRestoredCopyInPlace(restoredCopy(), databasePath(), [] { return true; }), AfterRestoredCopy::GoOn);
    EXPECT_FALSE(QFile::exists(databasePath()));
    EXPECT_EQ(readFile(journal), left);
    EXPECT_TRUE(QFile::exists(restoredCopy()));
    EXPECT_EQ(workingFilesIn(programFolder()), QStringList());
}

// An earlier version's replacement of a damaged database, killed while it wrote its journal under a working name
// beside the database, left a copy of the whole database there: the next start removes it.
TEST_F(WhatLiesThere, AJournalAnEarlierVersionLeftUnderAWorkingNameIsRemovedAtStart) {
    const QString left = databasePath() + QStringLiteral("-journal.aB3xY9.horalis-tmp");
    writeFile(left, readFile(databasePath()));
    EXPECT_TRUE(start());
    EXPECT_FALSE(QFile::exists(left));
}

} // namespace
