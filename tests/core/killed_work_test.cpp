// A back-up or a restore killed while it works, run in a child copy of this test program and killed there with
// SIGKILL: what it leaves is the program's own, and the next start or back-up removes it, and nothing else.
#include "core/app_state.h"
#include "core/database_backup.h"
#include "core/open_archive.h"
#include "core/startup.h"
#include "platform/plain_file.h"
#include "platform/working_file.h"
#include "tests/core/backup_fixture.h"
#include "tests/support/child_work.h"
#include "tests/support/fake_printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <sys/stat.h>

namespace {

// The child's side. A back-up waits to be killed while it copies the database (its first report of progress) or
// while it compresses (its first report once the archive's working file is on the drive); a restore, while it
// expands.
const bool kBackUpRegistered = registerChildWork(QStringLiteral("backup"), [](const QStringList& arguments) {
    const QString& database = arguments.at(0);
    const QString& archive = arguments.at(1);
    const bool whileCompressing = arguments.at(2) == QLatin1String("compactando");
    const QString drive = QFileInfo(archive).absolutePath();
    database_backup::backUp(database, archive, [&](int64_t, int64_t) {
        if (!whileCompressing || !workingFilesIn(drive).isEmpty()) announceAndWaitForKill();
    });
    return 1; // it was to be killed before the end
});

const bool kRestoreRegistered = registerChildWork(QStringLiteral("restore"), [](const QStringList& arguments) {
    const std::unique_ptr<FileLock> held = FileLock::tryLock(arguments.at(1), FileLock::Mode::Exclusive);
    database_backup::restore(OpenArchive::at(arguments.at(0)), arguments.at(1), *held,
                             [](int64_t, int64_t) { announceAndWaitForKill(); });
    return 1;
});

class KilledWork : public BackupTest {
protected:
    void SetUp() override {
        BackupTest::SetUp();
        setPrinterCatalog(&printers);
        // Several steps of copying and several chunks of compressing, so the child stops halfway through each.
        QFile::remove(databasePath());
        fillHourBank(databasePath(), 100, 73);
    }
    void TearDown() override {
        resetAppState(); // lets go of the database lock a start takes
        setPrinterCatalog(nullptr);
        BackupTest::TearDown();
    }

    // The child reads this test's settings, not the user's.
    QStringList childEnvironment() const {
        return {QStringLiteral("XDG_CONFIG_HOME=") + tempDir.filePath(QStringLiteral("settings"))};
    }

    std::unique_ptr<WorkingChild> startChild(const QString& work) {
        const QStringList arguments =
            work == QLatin1String("restore")
                ? QStringList{archivePath(), databasePath()}
                : QStringList{databasePath(), archivePath(),
                              work == QLatin1String("backup compactando") ? QStringLiteral("compactando")
                                                                          : QStringLiteral("copiando")};
        auto child =
            std::make_unique<WorkingChild>(work.section(QLatin1Char(' '), 0, 0), arguments, childEnvironment());
        EXPECT_TRUE(child->waitForAnnouncement()) << child->output();
        return child;
    }

    void nextStart() {
        modHoralis::Main([] {});
        resetAppState(); // the program ends; the next window opens with the database the fixture gave
        appState().CaminhoBanco = databasePath();
    }
    void nextBackUp() {
        host.expectMessage(kReuse, vb::vbYes).expectMessage(kDone);
        FrmBackUp window;
        window.cmdBackup_Click();
    }

    FakePrinterCatalog printers; // the child's temporary folder is the fixture's too: it inherits TMPDIR
};

// Files that look like the program's working files but are not: the program never made them, and keeps them.
const QStringList kForeignNames = {
    QStringLiteral("Dados.BKR.a1B2c3"),                     // a working name of earlier versions, or the user's
    QStringLiteral("Horalis-copia.a1B2c3.horalis-tmp.txt"), // the mark, then more
    QStringLiteral("Horalis.BKP.a1B2c.horalis-tmp"),        // five letters, not six
    QStringLiteral("Horalis.BKP.a1B2c3"),
};

void writeForeignFiles(const QString& folder) {
    for (const QString& name : kForeignNames)
        writeFile(QDir(folder).filePath(name), "de outro programa");
}

TEST_F(KilledWork, TheNextStartOrBackUpRemovesWhatAKilledBackUpOrRestoreLeftAndNothingElse) {
    // An archive for the restore to expand, and one on the drive for the next back-up to replace.
    database_backup::backUp(databasePath(), archivePath());
    const QString temp = QDir::tempPath();
    const struct {
        const char* name;
        QString work;
        QString leftIn;  // where the killed work leaves its working file
        bool nextBackUp; // else the next start
    } cases[] = {
        {"a back-up killed while it copies the database, then a start", "backup copiando", temp, false},
        {"a back-up killed while it compresses, then a start", "backup compactando", temp, false},
        {"a back-up killed while it compresses, then a back-up", "backup compactando", drive, true},
        {"a restore killed while it expands, then a start", "restore", temp, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray archive = readFile(archivePath());
        std::unique_ptr<WorkingChild> child = startChild(c.work);
        child->kill();
        ASSERT_EQ(workingFilesIn(c.leftIn).size(), 1);
        EXPECT_EQ(readFile(archivePath()), archive); // a killed back-up never touches the archive
        for (const QString& folder : {temp, drive, programFolder()})
            writeForeignFiles(folder);

        if (c.nextBackUp)
            nextBackUp();
        else
            nextStart();
        for (const QString& folder : {temp, drive, programFolder()}) {
            for (const QString& name : kForeignNames) {
                EXPECT_EQ(readFile(QDir(folder).filePath(name)), QByteArray("de outro programa")) << name;
                QFile::remove(QDir(folder).filePath(name));
            }
        }
        EXPECT_EQ(workingFilesIn(temp), QStringList());
        EXPECT_EQ(workingFilesIn(programFolder()), QStringList());
        if (c.nextBackUp) {
            EXPECT_EQ(QDir(drive).entryList(QDir::Files), QStringList{"Horalis.BKP"});
        }
        // The drive's partial archive waits for the next back-up there: the start does not go through the drives.
        for (const QString& left : workingFilesIn(drive))
            QFile::remove(QDir(drive).filePath(left));
    }
    EXPECT_FALSE(QFile::exists(pathInProgramFolder(QStringLiteral("Dados.BKR"))));
}

// A back-up or a restore that another copy of the program is running holds its working file: a start meanwhile
// leaves it alone, and the work ends as it would have.
TEST_F(KilledWork, AStartLeavesTheWorkingFilesOfWorkStillGoingOn) {
    database_backup::backUp(databasePath(), archivePath());
    for (const char* work : {"backup copiando", "restore"}) {
        SCOPED_TRACE(work);
        std::unique_ptr<WorkingChild> child = startChild(QString::fromLatin1(work));
        const QStringList before = workingFilesIn(QDir::tempPath()) + workingFilesIn(programFolder());
        ASSERT_EQ(before.size(), 1);
        // A restore holds the database alone while it works: the start says so and ends, leaving the work alone.
        if (QLatin1String(work) == QLatin1String("restore"))
            host.expectMessage(QStringLiteral("Outra cópia do Horalis está restaurando um back-up"));
        nextStart();
        host.startAgain();
        EXPECT_EQ(workingFilesIn(QDir::tempPath()) + workingFilesIn(programFolder()), before);
        child->kill();
        nextStart();
        EXPECT_EQ(workingFilesIn(QDir::tempPath()) + workingFilesIn(programFolder()), QStringList());
    }
}

// What bears a working file's name and is no file or folder of the program's (a link, a FIFO) is named in one box, in
// the singular for one and the plural for more, and left as it is.
TEST_F(KilledWork, ThingsUnderAWorkingFilesNameAreNamedInOneBoxAndLeftAlone) {
    const QString link = pathInProgramFolder(QStringLiteral("Dados.BKR.Lnk123.horalis-tmp"));
    const QString fifo = pathInProgramFolder(QStringLiteral("Dados.BKR.Fif123.horalis-tmp"));
    ASSERT_TRUE(QFile::link(databasePath(), link));
    host.expectMessage(QStringLiteral("Este item tem o nome que o Horalis dá aos seus arquivos de trabalho, mas não é "
                                      "um arquivo comum; foi deixado como está:\n\n%1 (um link simbólico)")
                           .arg(link));
    nextStart();
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    host.expectMessage(QStringLiteral("Estes itens têm os nomes que o Horalis dá aos seus arquivos de trabalho"));
    nextStart();
    EXPECT_TRUE(host.transcript().back().text.contains(fifo + QStringLiteral(" (um FIFO (pipe nomeado))")));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(notAPlainFile(fifo), QStringLiteral("um FIFO (pipe nomeado)"));
}

} // namespace
