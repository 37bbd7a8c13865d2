// The start's step for a restored copy left as Dados.BKR with its journal, where something else lies beside it or
// happens meanwhile: a file marked as a move that this program did not make, another start setting the copy aside
// while this one's box is open, a database in use whose password record no password can match, a colleague saving
// while the copy is compared; and the window that shows the step at work.
#include "core/app_state.h"
#include "core/database_backup.h"
#include "core/restored_copy_step.h"
#include "core/work_in_progress.h"
#include "platform/database_files.h"
#include "platform/file_identity.h"
#include "platform/free_space.h"
#include "tests/core/schema_edits.h"
#include "tests/support/database_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <optional>

namespace {

const QString kQuestion = QStringLiteral("Deseja instalar a cópia agora?");
const QString kSuccess = QStringLiteral("Restauração realizada com sucesso!");
const QString kWaits = QStringLiteral("continua na pasta do programa");

// The line of the window that shows the step at work, while it is shown; empty while none is.
QString workShown() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == WorkInProgress::kName && window->isVisible())
            return window->findChild<QLabel*>()->text();
    return QString();
}

// A colleague's save from another copy of the program, into the company's city: one write transaction, which waits
// for other connections' locks as long as the program does (the fixture's short wait). What it met, or empty once it
// committed.
QString colleagueSaves(const QString& database, const QString& city) {
    try {
        dao::Database colleague = dao::Database::open(database, QStringLiteral(";pwd=358024"));
        dao::Transaction saving(colleague);
        colleague.Execute(QStringLiteral("UPDATE EMPRESAS SET cidade = ?"), {city});
        saving.commit();
        return QString();
    } catch (const VbError& error) {
        return error.description();
    }
}

// The write-ahead log `log` as another SQLite's format version `version` would write it: the version at byte 4 of its
// header, and the header's checksum (bytes 24 to 31, over the first 24, in words of the byte order the magic number's
// last bit names) made anew, so that SQLite takes the header for sound and reads the version.
QByteArray withLogVersion(QByteArray log, quint32 version) {
    const auto put = [&log](int at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            log[at + i] = char(value >> (24 - 8 * i));
    };
    const bool bigEndian = (quint8(log[3]) & 1) != 0;
    const auto word = [&](int at) {
        quint32 value = 0;
        for (int i = 0; i < 4; ++i)
            value |= quint32(quint8(log[at + i])) << (bigEndian ? 24 - 8 * i : 8 * i);
        return value;
    };
    put(4, version);
    quint32 first = 0;
    quint32 second = 0;
    for (int at = 0; at < 24; at += 8) {
        first += word(at) + second;
        second += word(at + 4) + first;
    }
    put(24, first);
    put(28, second);
    return log;
}

class RestoredCopyStep : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        setCompany(databasePath(), QStringLiteral("Atual"));
    }
    void TearDown() override {
        resetAppState(); // lets go of the database lock an install takes
        DatabaseTest::TearDown();
    }

    QString copy() const { return pathInProgramFolder(QStringLiteral("Dados.BKR")); }
    static void setCompany(const QString& path, const QString& name) {
        dao::Database database = dao::Database::open(path, QStringLiteral(";pwd=358024"));
        database.Execute(QStringLiteral("DELETE FROM EMPRESAS"));
        database.Execute(QStringLiteral("INSERT INTO EMPRESAS (Nome) VALUES (?)"), {name});
    }
    static QString companyIn(const QString& path) {
        return dao::Database::open(path, QStringLiteral(";pwd=358024"))
            .OpenRecordset(QStringLiteral("EMPRESAS"))(QStringLiteral("Nome"))
            .Value()
            .toString();
    }
    // A copy of company "Da cópia" beside the hot journal of a writer killed halfway: read without its journal, it is
    // half written ("Pela metade") and SQLite finds it damaged.
    void leaveCopyWithItsJournal() {
        QFile::copy(databasePath(), copy());
        setCompany(copy(), QStringLiteral("Da cópia"));
        leaveUnfinishedWrite(copy(), false);
    }
    AfterRestoredCopy step() {
        return putRestoredCopyInPlace(copy(), databasePath(), [] { return true; });
    }
    static QString valueIn(const QString& path, const QString& select) {
        return dao::Database::open(path, QStringLiteral(";pwd=358024"))
            .OpenRecordset(select)
            .Fields(0)
            .Value()
            .toString();
    }
    QString readingLine() const { return QStringLiteral("Lendo e verificando a cópia restaurada '%1'…").arg(copy()); }
    QString comparingLine() const {
        return QStringLiteral("Comparando a cópia restaurada '%1' com o banco de dados atual…").arg(copy());
    }
};

// Files marked ".movendo" beside the waiting copy that are no move of this program's, though one claims the copy's
// journal by its inode and time: one a colleague of the shared folder put there under a mark built from what "ls -i"
// and "stat" show (the copy's device and inode too), one towards the copy's own name. They are named in one box and
// left as they are; nothing is taken from beside the copy, which is read with its own journal and installed as it was.
TEST_F(RestoredCopyStep, AMarkThisProgramDidNotMakeIsNamedAndTheCopyIsReadWithItsJournal) {
    leaveCopyWithItsJournal();
    const QString journal = copy() + QStringLiteral("-journal");
    const QByteArray journalBytes = readFile(journal);
    const QString planted =
        markedName(copy() + QStringLiteral(".recusado"), identityOfName(copy()).value(), {claimOf(journal).value()});
    const QString bare = copy() + QStringLiteral(".movendo");
    writeFile(planted, "de uma ferramenta de sincronização");
    writeFile(bare, "de outro membro");

    host.expectMessage(QStringLiteral("Estes arquivos têm o nome de uma cópia restaurada que estivesse sendo guardada "
                                      "com outro nome, mas não são uma que esta versão do Horalis estivesse "
                                      "guardando: eles foram deixados como estão, e nada do que está ao lado da cópia "
                                      "restaurada foi movido por causa deles:\n\n'%1', '%2'")
                           .arg(bare, planted));
    host.expectMessage(kQuestion, vb::vbYes,
                       [&] { EXPECT_EQ(readFile(journal), journalBytes) << "nothing taken from beside the copy"; });
    host.expectMessage(kSuccess);
    EXPECT_EQ(step(), AfterRestoredCopy::Installed);
    EXPECT_EQ(companyIn(databasePath()), QStringLiteral("Da cópia"));
    EXPECT_EQ(readFile(planted), QByteArray("de uma ferramenta de sincronização"));
    EXPECT_EQ(readFile(bare), QByteArray("de outro membro"));
    EXPECT_FALSE(QFile::exists(copy() + QStringLiteral(".recusado")));
    EXPECT_FALSE(QFile::exists(copy() + QStringLiteral(".recusado-journal")));
}

// A mark left after its journal went, whose claimed inode the file system gave to the next copy's journal: that
// journal was written at another moment than the one the mark records, so it is not the one claimed. The mark is named
// and moves nothing; the next copy is read with its own journal.
TEST_F(RestoredCopyStep, AStaleMarkWhoseInodeTheNextCopysJournalTookMovesNothing) {
    leaveCopyWithItsJournal();
    const QString journal = copy() + QStringLiteral("-journal");
    const QString earlierCopy = pathInProgramFolder(QStringLiteral("anterior"));
    writeFile(earlierCopy, "a cópia anterior");
    ClaimedCompanion itsJournal = claimOf(journal).value();
    itsJournal.modified -= 1'000'000'000; // the earlier journal, under the inode now the next one's
    const QString stale =
        markedName(copy() + QStringLiteral(".recusado"), identityOfName(earlierCopy).value(), {itsJournal});
    ASSERT_TRUE(QFile::rename(earlierCopy, stale));

    host.expectMessage(QStringLiteral("mas não é uma que esta versão do Horalis estivesse guardando: ele foi deixado "
                                      "como está, e nada do que está ao lado da cópia restaurada foi movido por causa "
                                      "dele:\n\n'%1'")
                           .arg(stale));
    host.expectMessage(kQuestion, vb::vbYes);
    host.expectMessage(kSuccess);
    EXPECT_EQ(step(), AfterRestoredCopy::Installed);
    EXPECT_EQ(companyIn(databasePath()), QStringLiteral("Da cópia"));
    EXPECT_EQ(readFile(stale), QByteArray("a cópia anterior"));
    EXPECT_FALSE(QFile::exists(copy() + QStringLiteral(".recusado")));
    EXPECT_FALSE(QFile::exists(copy() + QStringLiteral(".recusado-journal")));
}

// An earlier version's mark records nothing of its file nor of its companions: "Dados.BKR.recusado.movendo", its copy
// stopped there while the hot journal it left stays as Dados.BKR-journal. A sound copy put under the name since is not
// read with that journal: it waits, one box naming the journal and the mark and how to finish the move by hand,
// towards a name no copy set aside since holds; done so, the next start asks about the sound copy, and the copy set
// aside is whole with its journal. Without a journal beside the name, such a mark is only named, and the copy asked
// about.
TEST_F(RestoredCopyStep, AnEarlierVersionsMarkBesideAJournalKeepsTheNextCopyWaiting) {
    const struct {
        const char* name;
        bool withJournal;
        bool targetTaken;
        QString finishedAs;
    } cases[] = {
        {"with its journal", true, false, QStringLiteral("Dados.BKR.recusado")},
        {"with its journal, a copy set aside under its target since", true, true,
         QStringLiteral("Dados.BKR.recusado-2")},
        {"without a journal", false, false, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setCompany(databasePath(), QStringLiteral("Atual"));
        leaveCopyWithItsJournal();
        const QString journal = copy() + QStringLiteral("-journal");
        const QString mark = copy() + QStringLiteral(".recusado.movendo");
        ASSERT_TRUE(QFile::rename(copy(), mark));
        if (!c.withJournal) {
            ASSERT_TRUE(QFile::remove(journal));
        }
        if (c.targetTaken) writeFile(copy() + QStringLiteral(".recusado"), "guardada depois");
        const QByteArray journalBytes = readFile(journal);
        // Made elsewhere and renamed into place: SQLite would roll the journal into a copy made under the name.
        const QString sound = pathInProgramFolder(QStringLiteral("sa.mdb"));
        QFile::copy(databasePath(), sound);
        setCompany(sound, QStringLiteral("Sã"));
        ASSERT_TRUE(QFile::rename(sound, copy()));

        const QString finished = pathInProgramFolder(c.finishedAs);
        if (c.withJournal) {
            host.expectMessage(
                QStringLiteral("Ao lado do nome da cópia restaurada '%1' está '%2', e na pasta está '%3', com o nome "
                               "que uma versão anterior do Horalis dava a uma cópia restaurada enquanto a guardava com "
                               "outro nome")
                    .arg(copy(), journal, mark));
            EXPECT_EQ(step(), AfterRestoredCopy::GoOn);
            ASSERT_TRUE(host.pendingExpectations().isEmpty());
            EXPECT_TRUE(host.transcript().back().text.contains(
                QStringLiteral("Para terminar o que a versão anterior começou, feche todas as cópias do Horalis, "
                               "renomeie '%1' para '%3-journal' e '%2' para '%3' e inicie o Horalis outra vez.")
                    .arg(journal, mark, c.finishedAs)))
                << host.transcript().back().text;
            EXPECT_EQ(companyIn(databasePath()), QStringLiteral("Atual"));
            EXPECT_EQ(readFile(journal), journalBytes);
            EXPECT_TRUE(QFile::exists(mark));

            ASSERT_TRUE(QFile::rename(journal, finished + QStringLiteral("-journal")));
            ASSERT_TRUE(QFile::rename(mark, finished));
        } else {
            host.expectMessage(QStringLiteral("foi movido por causa dele:\n\n'%1'").arg(mark));
        }
        host.expectMessage(kQuestion, vb::vbYes);
        host.expectMessage(kSuccess);
        EXPECT_EQ(step(), AfterRestoredCopy::Installed);
        EXPECT_EQ(companyIn(databasePath()), QStringLiteral("Sã"));
        if (c.withJournal) {
            EXPECT_EQ(companyIn(finished), QStringLiteral("Da cópia")) << "whole with its journal";
        }
        for (const QString& left : QDir(programFolder()).entryList({QStringLiteral("Dados.BKR*")}))
            QFile::remove(pathInProgramFolder(left));
    }
}

// Two starts answer "Não" at once: the other sets the copy aside, with its journal, under the very name this one
// told while its box was open. The copy is told as set aside there, never as a rename that failed.
TEST_F(RestoredCopyStep, ACopyAnotherStartSetAsideWhereThisOneMeantToIsToldAsSetAside) {
    leaveCopyWithItsJournal();
    const QString refused = copy() + QStringLiteral(".recusado");
    host.expectMessage(kQuestion, vb::vbNo);
    host.expectMessage(QStringLiteral("A cópia será guardada como '%1'").arg(refused), vb::vbOK,
                       [&] { ASSERT_TRUE(moveWithCompanions(copy(), refused, FileSharing::Personal)); });
    EXPECT_EQ(step(), AfterRestoredCopy::GoOn);
    EXPECT_FALSE(QFile::exists(copy()));
    EXPECT_TRUE(QFile::exists(refused + QStringLiteral("-journal")));
    EXPECT_EQ(companyIn(databasePath()), QStringLiteral("Atual"));
}

// Beside the copy, its write-ahead log as another SQLite's format version writes it (a log SQLite wrote, its version
// changed): SQLite will not read the two together. The copy is refused for that, in words that name the log, never as
// a permission the user lacks, and set aside with it, so that the next start says nothing.
TEST_F(RestoredCopyStep, ACopyBesideALogOfAnotherFormatVersionIsRefusedOnceNamingTheLog) {
    QFile::copy(databasePath(), copy());
    setCompany(copy(), QStringLiteral("Da cópia"));
    leaveUnfinishedWrite(copy(), true);
    const QString log = copy() + QStringLiteral("-wal");
    writeFile(log, withLogVersion(readFile(log), 3007001));
    host.expectMessage(QStringLiteral("O arquivo '%1', lido com o registro de transações '%2' ao lado dele, não é um "
                                      "banco de dados que o SQLite consiga ler: o registro de transações '%2' é da "
                                      "versão 3007001 do formato de registro do SQLite, e o Horalis lê somente a "
                                      "versão 3007000.")
                           .arg(copy(), log));
    EXPECT_EQ(step(), AfterRestoredCopy::GoOn);
    EXPECT_FALSE(host.transcript().back().text.contains(QStringLiteral("permissão")));
    EXPECT_FALSE(QFile::exists(copy()));
    EXPECT_TRUE(QFile::exists(copy() + QStringLiteral(".recusado-wal")));
    EXPECT_EQ(step(), AfterRestoredCopy::GoOn);
    EXPECT_EQ(host.transcript().size(), 1u);
    EXPECT_EQ(companyIn(databasePath()), QStringLiteral("Atual"));
}

// The database in use holds a password record that no password can match (edited by hand): it is told as damaged,
// not as another password nobody has, and a sound copy mends it on "Sim".
TEST_F(RestoredCopyStep, ADatabaseWhosePasswordRecordNoPasswordMatchesIsToldAsDamageAndMendedOnSim) {
    leaveCopyWithItsJournal();
    dao::Database::open(databasePath(), QStringLiteral(";pwd=358024"))
        .Execute(QStringLiteral("UPDATE dao_password SET hash = 'sha256$c2FsdA==$aGFzaA=='"));
    host.expectMessage(QStringLiteral("Não foi possível comparar a cópia com o banco de dados atual, que não pôde ser "
                                      "lido: o registro da senha do banco de dados '%1' está danificado: nenhuma "
                                      "senha o abre.")
                           .arg(databasePath()),
                       vb::vbYes);
    host.expectMessage(kSuccess);
    EXPECT_EQ(step(), AfterRestoredCopy::Installed);
    EXPECT_EQ(companyIn(databasePath()), QStringLiteral("Da cópia"));
}

// A colleague saves while the start compares the copy with the database in use: the comparison reads a copy of the
// database's pages, so the save waits on nothing and is committed; the question shows the data as they were when the
// pages were copied, and "Sim" finds the save and installs nothing.
TEST_F(RestoredCopyStep, AColleaguesSaveWhileTheCopyIsComparedIsCommittedAndToldOnSim) {
    QFile::copy(databasePath(), copy());
    setCompany(copy(), QStringLiteral("Da cópia"));
    bool saved = false;
    QString failed;
    host.onProcessEvents([&] {
        if (saved || !failed.isEmpty() || workShown() != comparingLine()) return;
        failed = colleagueSaves(databasePath(), QStringLiteral("Recife"));
        saved = failed.isEmpty();
    });
    host.expectMessage(kQuestion, vb::vbYes);
    host.expectMessage(QStringLiteral("Enquanto a pergunta estava aberta, foram gravados dados no banco de dados '%1'")
                           .arg(databasePath()));
    EXPECT_EQ(step(), AfterRestoredCopy::GoOn);
    EXPECT_TRUE(saved) << failed.toStdString();
    EXPECT_EQ(companyIn(databasePath()), QStringLiteral("Atual"));
    EXPECT_EQ(valueIn(databasePath(), QStringLiteral("SELECT cidade FROM EMPRESAS")), QStringLiteral("Recife"));
    EXPECT_TRUE(QFile::exists(copy()));
}

// Another copy of the program holds the database from before the watch until the question is open: its pages cannot be
// copied, so the question says the copy was not compared and why, naming no working file, and "Sim" finds the other's
// save and installs nothing.
TEST_F(RestoredCopyStep, ADatabaseHeldThroughTheWatchIsToldNotComparedAndSimInstallsNothing) {
    QFile::copy(databasePath(), copy());
    setCompany(copy(), QStringLiteral("Da cópia"));
    std::optional<dao::Database> colleague;
    const auto holdingTheDatabase = [&] {
        colleague.emplace(openDatabase());
        colleague->Execute(QStringLiteral("BEGIN EXCLUSIVE"));
        colleague->Execute(QStringLiteral("UPDATE EMPRESAS SET cidade = 'Recife'"));
        return true;
    };
    const auto namingNoWorkingFileAndCommitting = [&] {
        EXPECT_FALSE(host.transcript().back().text.contains(database_backup::kRestoreBase))
            << host.transcript().back().text.toStdString();
        colleague->Execute(QStringLiteral("COMMIT"));
    };
    host.expectMessage(QStringLiteral("Não foi possível comparar a cópia com o banco de dados atual: "), vb::vbYes,
                       namingNoWorkingFileAndCommitting);
    host.expectMessage(QStringLiteral("Enquanto a pergunta estava aberta, foram gravados dados no banco de dados '%1'")
                           .arg(databasePath()));
    EXPECT_EQ(putRestoredCopyInPlace(copy(), databasePath(), holdingTheDatabase), AfterRestoredCopy::GoOn);
    EXPECT_EQ(companyIn(databasePath()), QStringLiteral("Atual"));
}

// No window is open at start: one of its own tells what the step does, with the wait cursor, while the copy is read
// and checked and while it is compared, and goes before every box, the access password's included. It is found up at
// the room checks (the copy read, the database's pages copied) and at the comparison's steps.
TEST_F(RestoredCopyStep, AWindowShowsTheStepAtWorkAndGoesBeforeEveryBox) {
    const struct {
        const char* name;
        std::function<void()> leave;
        QString box;
        int answer;
        bool compared;
    } cases[] = {
        {"a sound copy",
         [this] {
             QFile::copy(databasePath(), copy());
             setCompany(copy(), QStringLiteral("Da cópia"));
         },
         kQuestion, vb::vbNo, true},
        {"a copy that is no database", [this] { writeFile(copy(), QByteArray(8192, 'x')); },
         QStringLiteral("não foi usada"), vb::vbOK, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& name : QDir(programFolder()).entryList({QStringLiteral("Dados.BKR*")}, QDir::Files))
            QFile::remove(pathInProgramFolder(name));
        c.leave();
        QStringList seen;
        const auto look = [&] {
            const QString line = workShown();
            if (line.isEmpty() || !host.waitCursor()) seen << QStringLiteral("no window or no wait cursor");
            if (seen.isEmpty() || seen.last() != line) seen << line;
        };
        setFreeSpaceProbe([&](const QString&) {
            look();
            return std::nullopt;
        });
        host.onProcessEvents(look);
        const auto nothingShown = [&] {
            EXPECT_EQ(workShown(), QString());
            EXPECT_FALSE(host.waitCursor());
        };
        host.expectMessage(c.box, c.answer, nothingShown);
        if (c.compared) host.expectMessage(QStringLiteral("A cópia será guardada como"), vb::vbOK, nothingShown);
        bool asked = false;
        putRestoredCopyInPlace(copy(), databasePath(), [&] {
            nothingShown();
            asked = true;
            return true;
        });
        setFreeSpaceProbe({});
        EXPECT_EQ(asked, c.compared);
        const QStringList expected =
            c.compared ? QStringList{readingLine(), comparingLine()} : QStringList{readingLine()};
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(host.pendingExpectations(), QStringList());
    }
}

// The temporary folder's disk has room for the copy but not for the pages of the larger database in use, which the
// comparison reads: the copy waits, with the box of a full disk that names the database, and nothing is replaced.
TEST_F(RestoredCopyStep, ADiskWithoutRoomForTheDatabasesPagesLeavesTheCopyWaiting) {
    QFile::copy(databasePath(), copy());
    {
        dao::Database database = openDatabase();
        database.Execute(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                           "20000) INSERT INTO FUNCS (Nome, Empresa) SELECT 'Funcionário ' || i, 1 FROM n"));
    }
    const int64_t copyBytes = QFileInfo(copy()).size();
    const int64_t databaseBytes = QFileInfo(databasePath()).size();
    ASSERT_GT(databaseBytes, copyBytes + 65536);
    const RoomKept kept = database_backup::roomKeptOn(QDir::tempPath(), databasePath());
    setFreeSpaceProbe([&](const QString&) { return kept.total() + (copyBytes + databaseBytes) / 2; });
    const QByteArray database = readFile(databasePath());
    host.expectMessage(QStringLiteral("Não há espaço suficiente em disco em '%1' para copiar '%2' e ainda deixar")
                           .arg(QDir::tempPath(), databasePath()));
    EXPECT_EQ(step(), AfterRestoredCopy::GoOn);
    setFreeSpaceProbe({});
    EXPECT_TRUE(host.transcript().back().text.contains(kWaits)) << host.transcript().back().text.toStdString();
    EXPECT_EQ(readFile(databasePath()), database);
    EXPECT_TRUE(QFile::exists(copy()));
}

// The comparison reads the database's own pages, so damage in them is the database's: an index page overwritten, which
// the schema read at the open does not meet and a copy rebuilt from the rows would not carry, is told as damage.
TEST_F(RestoredCopyStep, DamageInTheDatabasesPagesIsToldAsTheDatabases) {
    QFile::copy(databasePath(), copy());
    const auto number = [this](const QString& select) { return valueIn(databasePath(), select).toLongLong(); };
    const qint64 pageSize = number(QStringLiteral("PRAGMA page_size"));
    const qint64 page = number(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'HORAS_Saldo'"));
    ASSERT_GT(page, 1);
    QByteArray file = readFile(databasePath());
    file.replace((page - 1) * pageSize, pageSize, QByteArray(pageSize, '\xff'));
    writeFile(databasePath(), file);
    host.expectMessage(QStringLiteral("O banco de dados atual está danificado, e a cópia não foi comparada com ele"),
                       vb::vbNo);
    host.expectMessage(QStringLiteral("A cópia será guardada como"));
    EXPECT_EQ(step(), AfterRestoredCopy::GoOn);
}

} // namespace
