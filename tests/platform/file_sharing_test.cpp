// The program's own files in a folder its users share take the folder's group and group write, whoever makes them
// and whatever their umask; files written for the user keep the umask's permissions.
#include "platform/database_files.h"
#include "platform/file_replace.h"
#include "platform/plain_file.h"
#include "platform/profile_file.h"
#include "platform/working_file.h"
#include "tests/support/file_modes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A group other than the running user's own, for the folder: root may give any.
constexpr gid_t kFolderGroup = 100;

gid_t groupOf(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_gid : gid_t(-1);
}

QByteArray readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeText(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path;
    file.write(text);
}

// Each of the program's writers of its own files, making `name` in `folder`.
struct Writer {
    const char* name;
    std::function<void(const QString& folder, const QString& name)> write;
};

const Writer kWriters[] = {
    {"a file replaced into place",
     [](const QString& folder, const QString& name) {
         const QString temporary = QDir(folder).filePath(QStringLiteral(".novo"));
         QFile file(temporary);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
         file.close();
         ASSERT_TRUE(replaceFile(temporary, QDir(folder).filePath(name), FileSharing::WithFolder));
     }},
    {"Config.cfg",
     [](const QString& folder, const QString& name) {
         ASSERT_TRUE(ProfileFile(QDir(folder).filePath(name))
                         .setValue(QStringLiteral("Base"), QStringLiteral("Local"), QStringLiteral("/x")));
     }},
    {"a working file",
     [](const QString& folder, const QString& name) {
         std::unique_ptr<WorkingFile> file =
             WorkingFile::create(folder, QStringLiteral("Dados.BKR"), FileSharing::WithFolder);
         ASSERT_TRUE(file);
         ASSERT_TRUE(QFile::rename(file->path(), QDir(folder).filePath(name)));
         file->keep();
     }},
    {"a file set aside under a new name",
     [](const QString& folder, const QString& name) {
         const QString made = QDir(folder).filePath(QStringLiteral(".feito"));
         writeText(made, "cópia");
         setPermissionBits(made, 0666);
         ASSERT_TRUE(moveToNewName(made, QDir(folder).filePath(name), FileSharing::WithFolder));
     }},
};

// Other accounts get nothing of them, whatever the umask and wherever they lie: they hold the office's names and
// hours, or where those are kept.
TEST(FileSharing, TheProgramsFilesInAFolderItsGroupSharesTakeItsGroupAndGroupWrite) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving the folder to a group of another user's needs root";
    struct Folder {
        const char* name;
        mode_t mode;
        bool shared; // the folder's group may write it, or what is made there is the group's
    };
    const Folder folders[] = {
        {"set-group-ID and group-writable, as the README makes it", 02775, true},
        {"group-writable without set-group-ID", 0775, true},
        {"set-group-ID without group write", 02755, true},
        {"the owner's alone", 0755, false},
    };
    for (const mode_t umask : {mode_t(0), mode_t(022), mode_t(077)}) {
        for (const Folder& f : folders) {
            for (const Writer& writer : kWriters) {
                SCOPED_TRACE(std::string(f.name) + ", umask " + std::to_string(umask) + ", " + writer.name);
                const ScopedUmask mask(umask);
                QTemporaryDir root;
                const QString folder = root.filePath(QStringLiteral("programa"));
                ASSERT_TRUE(QDir().mkdir(folder));
                ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), uid_t(-1), kFolderGroup), 0);
                setPermissionBits(folder, f.mode);
                const QString file = QDir(folder).filePath(QStringLiteral("arquivo"));
                writer.write(folder, QStringLiteral("arquivo"));
                const int bits = permissionBits(file);
                if (f.shared) {
                    EXPECT_EQ(groupOf(file), kFolderGroup);
                    EXPECT_EQ(bits & 0070, 0060);
                } else if (umask & 0020) {
                    EXPECT_NE(bits & 0020, 0020); // the group keeps what the umask gives
                }
                EXPECT_EQ(bits & 0007, 0) << "others' bits, " << std::oct << bits;
            }
        }
    }
}

// A report or an export written into the same folder is the user's: the umask decides.
TEST(FileSharing, AFileWrittenForTheUserKeepsTheUmasksPermissions) {
    const ScopedUmask mask(022);
    QTemporaryDir folder;
    setPermissionBits(folder.path(), 02775);
    const QString temporary = folder.filePath(QStringLiteral(".novo"));
    writeText(temporary, "relatório");
    setPermissionBits(temporary, 0600);
    ASSERT_TRUE(replaceFile(temporary, folder.filePath(QStringLiteral("relatorio.pdf"))));
    EXPECT_EQ(permissionBits(folder.filePath(QStringLiteral("relatorio.pdf"))), 0644);
}

// A file its owner made read-only stays so: group write is given only where the owner has it (and others lose read).
TEST(FileSharing, AReadOnlyFileGetsNoGroupWrite) {
    QTemporaryDir folder;
    setPermissionBits(folder.path(), 02775);
    const QString config = folder.filePath(QStringLiteral("Config.cfg"));
    writeText(config, "[Base]\n");
    setPermissionBits(config, 0444);
    shareWithFolder(config, folder.path());
    EXPECT_EQ(permissionBits(config), 0440);
}

// A link, a folder or another such thing under the name of one of the program's files is nobody's file of the
// program's: Config.cfg is not written through it, and it stays as it was, with what it leads to.
TEST(FileSharing, ALinkOrAFolderUnderAProgramFilesNameIsLeftAlone) {
    QTemporaryDir folder;
    setPermissionBits(folder.path(), 02770); // a folder its group writes, whose files the program gives to the group
    QTemporaryDir elsewhere;
    const QString outsider = elsewhere.filePath(QStringLiteral("alvo"));
    writeText(outsider, "[Outra]\nchave=valor\n");
    setPermissionBits(outsider, 0600);
    const QString mine = folder.filePath(QStringLiteral("meu"));
    writeText(mine, "do usuário");
    setPermissionBits(mine, 0600);
    const QString link = folder.filePath(QStringLiteral("ligacao"));
    const QString dangling = folder.filePath(QStringLiteral("pendente"));
    const QString directory = folder.filePath(QStringLiteral("pasta"));
    const QString fifo = folder.filePath(QStringLiteral("fifo"));
    const QString hardLink = folder.filePath(QStringLiteral("outro-nome"));
    ASSERT_TRUE(QFile::link(outsider, link));
    ASSERT_TRUE(QFile::link(elsewhere.filePath(QStringLiteral("nao-existe")), dangling));
    ASSERT_TRUE(QDir().mkdir(directory));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0666), 0);
    ASSERT_EQ(::link(QFile::encodeName(mine).constData(), QFile::encodeName(hardLink).constData()), 0);
    for (const QString& name : {link, dangling, directory, fifo, hardLink}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(ProfileFile(name).value(QStringLiteral("Outra"), QStringLiteral("chave")));
        EXPECT_FALSE(ProfileFile(name).setValue(QStringLiteral("Base"), QStringLiteral("Local"), QStringLiteral("/x")));
        const QString moved = folder.filePath(QStringLiteral("movido"));
        EXPECT_FALSE(moveToNewName(name, moved, FileSharing::WithFolder));
        EXPECT_EQ(errno, EPERM);
        EXPECT_FALSE(QFileInfo::exists(moved) || QFileInfo(moved).isSymLink());
        shareWithFolder(name, folder.path());
        EXPECT_FALSE(notAPlainFile(name).isEmpty());
    }
    EXPECT_EQ(readText(outsider), QByteArray("[Outra]\nchave=valor\n"));
    EXPECT_EQ(permissionBits(outsider), 0600);
    EXPECT_EQ(permissionBits(mine), 0600);
    EXPECT_FALSE(QFile::exists(elsewhere.filePath(QStringLiteral("nao-existe"))));
    EXPECT_TRUE(QFileInfo(directory).isDir());
    EXPECT_EQ(notAPlainFile(link), QStringLiteral("um link simbólico"));
    EXPECT_EQ(notAPlainFile(directory), QStringLiteral("uma pasta"));
    EXPECT_EQ(notAPlainFile(fifo), QStringLiteral("um FIFO (pipe nomeado)"));
    EXPECT_TRUE(notAPlainFile(mine).startsWith(QStringLiteral("um link físico")));
    EXPECT_EQ(notAPlainFile(outsider), QString());
}

// A journal goes wherever its database goes, never over anything under the new name, and a file takes no name that
// a companion holds.
TEST(FileSharing, ADatabasesJournalMovesAndGoesWithIt) {
    QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("Dados.BKR"));
    const QString aside = folder.filePath(QStringLiteral("Dados.BKR.recusado"));
    writeText(copy, "cópia");
    writeText(copy + "-journal", "diário");
    EXPECT_TRUE(hasUnfinishedTransaction(copy));
    ASSERT_TRUE(freeForADatabase(aside));
    ASSERT_TRUE(moveWithCompanions(copy, aside, FileSharing::Personal));
    EXPECT_EQ(readText(aside), QByteArray("cópia"));
    EXPECT_EQ(readText(aside + "-journal"), QByteArray("diário"));
    EXPECT_EQ(companionsOf(copy), QStringList());
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_EQ(notAPlainFile(aside), QString()) << "one name again";

    writeText(copy, "outra");
    writeText(copy + "-journal", "outro");
    EXPECT_FALSE(moveWithCompanions(copy, aside, FileSharing::Personal));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(readText(aside + "-journal"), QByteArray("diário"));
    EXPECT_EQ(readText(copy + "-journal"), QByteArray("outro"));
    ASSERT_TRUE(removeCompanions(copy));
    EXPECT_EQ(companionsOf(copy), QStringList());
    for (const QString& taken : {QStringLiteral("x"), QStringLiteral("x-wal")}) {
        const QString name = folder.filePath(QStringLiteral("x"));
        writeText(folder.filePath(taken), "");
        EXPECT_FALSE(freeForADatabase(name)) << taken;
        QFile::remove(folder.filePath(taken));
    }

    writeText(copy + "-wal", "");
    EXPECT_FALSE(hasUnfinishedTransaction(copy)); // an empty log holds nothing
    ASSERT_TRUE(QDir().mkdir(copy + "-journal"));
    EXPECT_EQ(strangeCompanionOf(copy), copy + "-journal");
    EXPECT_FALSE(removeCompanions(copy));
    EXPECT_FALSE(moveWithCompanions(copy, folder.filePath(QStringLiteral("Dados.BKR.outro")), FileSharing::Personal));
    EXPECT_EQ(errno, EPERM);
    EXPECT_TRUE(QFileInfo(copy + "-journal").isDir());
    EXPECT_TRUE(QFile::exists(copy));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("Dados.BKR.outro"))));
}

ino_t inodeOf(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

// A move stopped at any step (the file gone ahead under its marked name, its companions after it or not) leaves no
// companion under the old name without the marked file that claims it: the completion takes the companions it claims,
// and only those, to the file's new name, whatever file was put under the old name since, which is then read alone.
TEST(FileSharing, AMoveStoppedHalfwayIsCompletedWithTheCompanionsItClaims) {
    for (const bool companionsFollowed : {false, true}) {
        for (const bool anotherPutThere : {false, true}) {
            SCOPED_TRACE(QStringLiteral("companions followed: %1, another file put there: %2")
                             .arg(companionsFollowed)
                             .arg(anotherPutThere));
            QTemporaryDir folder;
            const QString copy = folder.filePath(QStringLiteral("Dados.BKR"));
            const QString aside = folder.filePath(QStringLiteral("Dados.BKR.recusado"));
            const QString journal = (companionsFollowed ? aside : copy) + "-journal";
            writeText(journal, "diário");
            writeText(aside + QStringLiteral(".%1.movendo").arg(inodeOf(journal)), "cópia");
            if (anotherPutThere) writeText(copy, "outra");

            const StoppedMoves stopped = finishStoppedMoves(copy, FileSharing::Personal);
            EXPECT_EQ(stopped.finished, QStringList{aside});
            EXPECT_EQ(stopped.foreign, QStringList());
            EXPECT_EQ(readText(aside), QByteArray("cópia"));
            EXPECT_EQ(readText(aside + "-journal"), QByteArray("diário"));
            EXPECT_EQ(companionsOf(copy), QStringList());
            EXPECT_EQ(QFile::exists(copy), anotherPutThere);
            EXPECT_EQ(finishStoppedMoves(copy, FileSharing::Personal).finished, QStringList());
        }
    }
}

// A file marked ".movendo" beside a copy that claims none of its companions (one somebody put there, or an earlier
// version's) is no move of the program's: it is named, never renamed, and nothing is taken from beside the copy. A
// move whose target is taken leaves every file where it was.
TEST(FileSharing, AMarkNoMoveMadeOrThatCannotBeCompletedLeavesEveryFileWhereItWas) {
    QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("Dados.BKR"));
    writeText(copy, "cópia");
    writeText(copy + "-journal", "diário");
    const QStringList planted{folder.filePath(QStringLiteral("Dados.BKR.movendo")),
                              folder.filePath(QStringLiteral("Dados.BKR.recusado.1.movendo")),
                              folder.filePath(QStringLiteral("Dados.BKR.recusado.movendo"))};
    for (const QString& mark : planted)
        writeText(mark, "posto por alguém");
    // A mark that does claim the waiting copy's journal, whose target is taken.
    const QString taken = folder.filePath(QStringLiteral("Dados.BKR.instalado"));
    writeText(taken, "outra guardada");
    const QString claiming = taken + QStringLiteral(".%1.movendo").arg(inodeOf(copy + "-journal"));
    writeText(claiming, "interrompida");

    const StoppedMoves stopped = finishStoppedMoves(copy, FileSharing::Personal);
    EXPECT_EQ(stopped.finished, QStringList());
    EXPECT_EQ(stopped.unfinished, QStringList{claiming});
    EXPECT_EQ(stopped.error, EEXIST);
    QStringList foreign = stopped.foreign;
    foreign.sort();
    EXPECT_EQ(foreign, planted);
    EXPECT_EQ(readText(copy + "-journal"), QByteArray("diário"));
    EXPECT_EQ(readText(taken), QByteArray("outra guardada"));
    EXPECT_EQ(readText(claiming), QByteArray("interrompida"));
    for (const QString& mark : planted)
        EXPECT_EQ(readText(mark), QByteArray("posto por alguém"));
}

} // namespace
