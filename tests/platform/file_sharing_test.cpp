// The program's own files in a folder its users share take the folder's group and group write, whoever makes them
// and whatever their umask; files written for the user keep the umask's permissions.
#include "platform/database_files.h"
#include "platform/file_identity.h"
#include "platform/file_replace.h"
#include "platform/plain_file.h"
#include "platform/profile_file.h"
#include "platform/working_file.h"
#include "tests/support/file_modes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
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

// A file the program only reads (a back-up archive) is opened under a second name of its own, as a plain file is not;
// neither is opened through a symbolic link, nor waited on as a FIFO with no writer, nor read as a folder.
TEST(FileSharing, AFileOnlyReadOpensUnderASecondNameButNeverThroughALinkOrAsAnotherKind) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Horalis.BKP"));
    writeText(file, "arquivo");
    const QString secondName = folder.filePath(QStringLiteral("segundo-nome"));
    const QString link = folder.filePath(QStringLiteral("link"));
    const QString fifo = folder.filePath(QStringLiteral("fifo"));
    const QString directory = folder.filePath(QStringLiteral("pasta"));
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(secondName).constData()), 0);
    ASSERT_TRUE(QFile::link(file, link));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkdir(directory));
    const struct {
        QString path;
        QString foundByRegular; // empty where openRegularFile opens it
        QString foundByPlain;
    } cases[] = {
        {secondName, QString(), QStringLiteral("um link físico (o mesmo arquivo tem também outro nome)")},
        {link, QStringLiteral("um link simbólico"), QStringLiteral("um link simbólico")},
        {fifo, QStringLiteral("um FIFO (pipe nomeado)"), QStringLiteral("um FIFO (pipe nomeado)")},
        {directory, QStringLiteral("uma pasta"), QStringLiteral("uma pasta")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        for (const auto& [open, expected] :
             {std::pair{&openRegularFile, c.foundByRegular}, std::pair{&openPlainFile, c.foundByPlain}}) {
            QString found = QStringLiteral("não dito");
            const int descriptor = open(c.path, O_RDONLY, &found);
            const int error = errno;
            EXPECT_EQ(found, expected);
            EXPECT_EQ(descriptor >= 0, expected.isEmpty());
            if (descriptor >= 0) {
                char read[7] = {};
                EXPECT_EQ(::read(descriptor, read, sizeof read), 7);
                EXPECT_EQ(QByteArray(read, sizeof read), QByteArray("arquivo"));
                ::close(descriptor);
            } else {
                EXPECT_EQ(error, EPERM);
            }
        }
    }
    QString found = QStringLiteral("não dito");
    const int nothing = openRegularFile(folder.filePath(QStringLiteral("nada")), O_RDONLY, &found);
    const int error = errno;
    EXPECT_EQ(nothing, -1);
    EXPECT_EQ(error, ENOENT);
    EXPECT_EQ(found, QString());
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

// A move of `copy` to `aside`, with the companions of its that end in `suffixes`, stopped once the file took its marked
// name and the first `followed` of them went to `aside`'s names, as a kill leaves it: the marked name.
QString leaveStoppedMove(const QString& copy, const QString& aside, const QStringList& suffixes, int followed) {
    std::vector<ClaimedCompanion> claimed;
    for (const QString& suffix : suffixes)
        claimed.push_back(claimOf(copy + suffix).value());
    const QString marked = markedName(aside, identityOfName(copy).value(), claimed);
    EXPECT_TRUE(QFile::rename(copy, marked));
    for (int n = 0; n < followed; ++n)
        EXPECT_TRUE(QFile::rename(copy + suffixes[n], aside + suffixes[n]));
    return marked;
}

// Sets when the file at `path` was last written: `seconds` after 1970 and `nanoseconds`.
void setModified(const QString& path, qint64 seconds, long nanoseconds = 0) {
    const struct timespec times[2] = {{0, UTIME_OMIT}, {time_t(seconds), nanoseconds}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// A move stopped at any step (the file gone ahead under its marked name, none, some or all of its companions after it)
// leaves no companion under the old name without the marked file that claims it: the completion takes the companions
// it claims, and only those, to the file's new name, whatever file was put under the old name since, which is then
// read alone.
TEST(FileSharing, AMoveStoppedHalfwayIsCompletedWithTheCompanionsItClaims) {
    const QStringList suffixes{QStringLiteral("-wal"), QStringLiteral("-shm")};
    for (int followed = 0; followed <= int(suffixes.size()); ++followed) {
        for (const bool anotherPutThere : {false, true}) {
            SCOPED_TRACE(QStringLiteral("companions followed: %1, another file put there: %2")
                             .arg(followed)
                             .arg(anotherPutThere));
            QTemporaryDir folder;
            const QString copy = folder.filePath(QStringLiteral("Dados.BKR"));
            const QString aside = folder.filePath(QStringLiteral("Dados.BKR.recusado"));
            writeText(copy, "cópia");
            writeText(copy + "-wal", "registro");
            writeText(copy + "-shm", "índice");
            const QString marked = leaveStoppedMove(copy, aside, suffixes, followed);
            if (anotherPutThere) writeText(copy, "outra");

            const StoppedMoves stopped = finishStoppedMoves(copy, FileSharing::Personal);
            ASSERT_EQ(stopped.finished.size(), 1);
            EXPECT_EQ(stopped.finished[0].file, aside);
            QStringList companions = stopped.finished[0].companions;
            companions.sort();
            EXPECT_EQ(companions, (QStringList{aside + "-shm", aside + "-wal"}));
            EXPECT_EQ(stopped.foreign, QStringList());
            EXPECT_EQ(readText(aside), QByteArray("cópia"));
            EXPECT_EQ(readText(aside + "-wal"), QByteArray("registro"));
            EXPECT_EQ(readText(aside + "-shm"), QByteArray("índice"));
            EXPECT_EQ(companionsOf(copy), QStringList());
            EXPECT_FALSE(QFile::exists(marked));
            EXPECT_EQ(QFile::exists(copy), anotherPutThere);
            EXPECT_TRUE(finishStoppedMoves(copy, FileSharing::Personal).finished.isEmpty());
        }
    }
}

// A file marked ".movendo" beside a copy that is no move from it (its target not set aside from the copy's name), an
// earlier version's mark, which records nothing, beside a journal that may be its own, and a move whose target is
// taken: nothing is moved, or what was is put back, and each is told as it is: every file where it was.
TEST(FileSharing, AMarkNoMoveMadeOrThatCannotBeCompletedLeavesEveryFileWhereItWas) {
    QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("Dados.BKR"));
    writeText(copy, "cópia");
    writeText(copy + "-journal", "diário");
    const QString bare = folder.filePath(QStringLiteral("Dados.BKR.movendo"));
    const QStringList earlier{folder.filePath(QStringLiteral("Dados.BKR.recusado.1.movendo")),
                              folder.filePath(QStringLiteral("Dados.BKR.recusado.movendo"))};
    for (const QString& mark : earlier + QStringList{bare})
        writeText(mark, "posto por alguém");
    // A move that does claim the waiting copy's journal, whose target is taken.
    const QString taken = folder.filePath(QStringLiteral("Dados.BKR.instalado"));
    writeText(taken, "outra guardada");
    const QString interrupted = folder.filePath(QStringLiteral("interrompida"));
    writeText(interrupted, "interrompida");
    const QString claiming =
        markedName(taken, identityOfName(interrupted).value(), {claimOf(copy + "-journal").value()});
    ASSERT_TRUE(QFile::rename(interrupted, claiming));

    const StoppedMoves stopped = finishStoppedMoves(copy, FileSharing::Personal);
    EXPECT_TRUE(stopped.finished.isEmpty());
    ASSERT_EQ(stopped.unfinished.size(), 1);
    EXPECT_EQ(stopped.unfinished[0].file, claiming);
    EXPECT_EQ(stopped.unfinished[0].to, taken);
    EXPECT_EQ(stopped.unfinished[0].companions, QStringList{copy + "-journal"}) << "put back";
    EXPECT_EQ(stopped.unfinished[0].error, EEXIST);
    EXPECT_EQ(stopped.foreign, QStringList{bare});
    ASSERT_EQ(stopped.earlier.size(), 2);
    for (int n = 0; n < 2; ++n) {
        EXPECT_EQ(stopped.earlier[n].file, earlier[n]);
        EXPECT_EQ(stopped.earlier[n].to, earlier[n].chopped(8));
        EXPECT_EQ(stopped.earlier[n].companions, QStringList{copy + "-journal"});
    }
    EXPECT_EQ(readText(copy + "-journal"), QByteArray("diário"));
    EXPECT_FALSE(QFile::exists(taken + "-journal"));
    EXPECT_EQ(readText(taken), QByteArray("outra guardada"));
    EXPECT_EQ(readText(claiming), QByteArray("interrompida"));
    for (const QString& mark : earlier + QStringList{bare})
        EXPECT_EQ(readText(mark), QByteArray("posto por alguém"));

    // Without a journal beside the copy, an earlier version's mark is only named.
    ASSERT_TRUE(QFile::remove(claiming));
    ASSERT_TRUE(QFile::rename(copy + "-journal", folder.filePath(QStringLiteral("outro-diario"))));
    const StoppedMoves alone = finishStoppedMoves(copy, FileSharing::Personal);
    EXPECT_TRUE(alone.earlier.isEmpty());
    EXPECT_EQ(alone.foreign, (QStringList{bare, earlier[0], earlier[1]}));
}

// A mark is completed only where the marked file is the very file it records and every companion it claims is the
// very one, of the file's owner: a file put under the mark (a colleague who read the inodes with "ls -i"), a journal
// that took a claimed inode later (written at another moment), a companion gone or of another account, a mark towards
// a name not set aside from the copy's. Each is named, and nothing is moved: the journal stays with the copy under
// the name.
TEST(FileSharing, AMarkIsCompletedOnlyWhereItsFileAndCompanionsAreTheVeryOnesItRecords) {
    const bool root = ::geteuid() == 0;
    const struct {
        const char* name;
        std::function<void(const QString& copy, const QString& marked)> spoil;
        bool needsRoot = false;
    } cases[] = {
        {"nothing changed: completed", [](const QString&, const QString&) {}},
        {"a copy of the file put under the mark",
         [](const QString&, const QString& marked) {
             const QString planted = marked + QStringLiteral(".copia");
             ASSERT_TRUE(QFile::copy(marked, planted));
             ASSERT_EQ(::rename(QFile::encodeName(planted).constData(), QFile::encodeName(marked).constData()), 0);
         }},
        {"the journal under the claimed inode written at another moment",
         [](const QString& copy, const QString&) { setModified(copy + QStringLiteral("-journal"), 1'700'000'000, 1); }},
        {"the journal gone",
         [](const QString& copy, const QString&) { ASSERT_TRUE(QFile::remove(copy + QStringLiteral("-journal"))); }},
        {"the journal another account's",
         [](const QString& copy, const QString&) {
             ASSERT_EQ(::chown(QFile::encodeName(copy + QStringLiteral("-journal")).constData(), 65534, gid_t(-1)), 0);
         },
         true},
        {"the marked file another account's",
         [](const QString&, const QString& marked) {
             ASSERT_EQ(::chown(QFile::encodeName(marked).constData(), 65534, gid_t(-1)), 0);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && !root) continue; // giving a file to another account needs root
        QTemporaryDir folder;
        const QString copy = folder.filePath(QStringLiteral("Dados.BKR"));
        const QString aside = folder.filePath(QStringLiteral("Dados.BKR.recusado"));
        writeText(copy, "cópia");
        writeText(copy + "-journal", "diário");
        setModified(copy + "-journal", 1'700'000'000, 123'456'789);
        const QString marked = leaveStoppedMove(copy, aside, {QStringLiteral("-journal")}, 0);
        writeText(copy, "outra");
        c.spoil(copy, marked);
        const bool journalThere = QFile::exists(copy + "-journal");

        const StoppedMoves stopped = finishStoppedMoves(copy, FileSharing::Personal);
        if (&c == &cases[0]) {
            EXPECT_EQ(stopped.finished.size(), 1);
            EXPECT_EQ(readText(aside + "-journal"), QByteArray("diário"));
            continue;
        }
        EXPECT_TRUE(stopped.finished.isEmpty());
        EXPECT_TRUE(stopped.unfinished.isEmpty());
        EXPECT_EQ(stopped.foreign, QStringList{marked});
        EXPECT_TRUE(QFile::exists(marked));
        EXPECT_FALSE(QFile::exists(aside));
        EXPECT_FALSE(QFile::exists(aside + "-journal"));
        EXPECT_EQ(QFile::exists(copy + "-journal"), journalThere);
    }

    // A mark towards a name not set aside from the copy's: the copy's own, its journal's, another file's.
    for (const QString& target :
         {QStringLiteral("Dados.BKR"), QStringLiteral("Dados.BKR-journal"), QStringLiteral("Dados.BKRx")}) {
        SCOPED_TRACE(target);
        QTemporaryDir folder;
        const QString copy = folder.filePath(QStringLiteral("Dados.BKR"));
        writeText(copy, "cópia");
        writeText(copy + "-journal", "diário");
        const QString marked = leaveStoppedMove(copy, folder.filePath(target), {QStringLiteral("-journal")}, 0);
        const StoppedMoves stopped = finishStoppedMoves(copy, FileSharing::Personal);
        EXPECT_TRUE(stopped.finished.isEmpty());
        EXPECT_EQ(stopped.foreign, QStringList{marked});
        EXPECT_EQ(readText(copy + "-journal"), QByteArray("diário"));
        EXPECT_EQ(readText(marked), QByteArray("cópia"));
    }
}

// A mark's name holds decimal numbers alone, each where this version writes it; any other name is no mark of its, and
// nothing is moved by it: beside a journal it is told as an earlier version's. Three companions of the largest numbers
// keep the name well under 255 bytes.
TEST(FileSharing, AMarksNameIsReadStrictly) {
    QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("Dados.BKR"));
    const QString aside = folder.filePath(QStringLiteral("Dados.BKR.recusado"));
    writeText(copy, "cópia");
    writeText(copy + "-journal", "diário");
    const FileIdentity file = identityOfName(copy).value();
    const ClaimedCompanion journal = claimOf(copy + "-journal").value();
    const QString canonical = markedName(aside, file, {journal});
    const QString numbers = canonical.mid(aside.size() + 1).chopped(8); // "<device>-<inode>_<inode>-<time>"
    const QString fileNumbers = QStringLiteral("%1-%2").arg(quint64(file.device)).arg(quint64(file.inode));
    const QString journalNumbers = QStringLiteral("%1-%2").arg(quint64(journal.inode)).arg(journal.modified);
    ASSERT_EQ(numbers, fileNumbers + u'_' + journalNumbers);
    const QString unclaimed = QStringLiteral("_%1-%2").arg(quint64(journal.inode) + 1).arg(journal.modified);
    const QStringList spoiled{
        u'0' + numbers,
        u'+' + numbers,
        u' ' + numbers,
        numbers + u' ',
        QStringLiteral("%1-0%2_%3").arg(quint64(file.device)).arg(quint64(file.inode)).arg(journalNumbers),
        fileNumbers + QStringLiteral("_0x%1-%2").arg(quint64(journal.inode), 0, 16).arg(journal.modified),
        fileNumbers + u'_' + journalNumbers + u'_' + journalNumbers,
        numbers + unclaimed + unclaimed + unclaimed,
        numbers + QStringLiteral("-1"),
        numbers + u'_',
        fileNumbers + QStringLiteral("_%1--%2").arg(quint64(journal.inode)).arg(journal.modified),
        fileNumbers + QStringLiteral("_%1-1%2").arg(quint64(journal.inode)).arg(QStringLiteral("0").repeated(19)),
        QStringLiteral("%1-%2_%3").arg(quint64(file.device)).arg(QStringLiteral("1").repeated(21)).arg(journalNumbers),
        fileNumbers + QStringLiteral("_%1-%2")
                          .arg(quint64(journal.inode))
                          .arg(QString::number(journal.modified), 25, QLatin1Char('0')),
        journalNumbers,
        fileNumbers,
    };
    for (const QString& name : spoiled) {
        SCOPED_TRACE(name);
        const QString marked = aside + u'.' + name + QStringLiteral(".movendo");
        ASSERT_TRUE(QFile::rename(copy, marked));
        const StoppedMoves stopped = finishStoppedMoves(copy, FileSharing::Personal);
        EXPECT_TRUE(stopped.finished.isEmpty());
        EXPECT_TRUE(stopped.unfinished.isEmpty());
        ASSERT_EQ(stopped.earlier.size(), 1);
        EXPECT_EQ(stopped.earlier[0].file, marked);
        EXPECT_EQ(readText(copy + "-journal"), QByteArray("diário"));
        ASSERT_TRUE(QFile::rename(marked, copy));
    }
    ASSERT_TRUE(QFile::rename(copy, canonical));
    EXPECT_EQ(finishStoppedMoves(copy, FileSharing::Personal).finished.size(), 1) << "the name as written";
    EXPECT_EQ(readText(aside + "-journal"), QByteArray("diário"));

    const FileIdentity largest{std::numeric_limits<dev_t>::max(), std::numeric_limits<ino_t>::max()};
    const ClaimedCompanion latest{std::numeric_limits<ino_t>::max(), std::numeric_limits<qint64>::max()};
    EXPECT_LE(QFile::encodeName(QFileInfo(markedName(folder.filePath(QStringLiteral("Dados.BKR.recusado-99")), largest,
                                                     {latest, latest, latest}))
                                    .fileName())
                  .size(),
              200);
}

// A move is begun only where its mark can prove every companion: none of another account's (a journal a colleague left
// beside the copy is not the copy's), none written before 1970 (which a mark cannot record). Each file stays where it
// was.
TEST(FileSharing, AMoveIsBegunOnlyWhereItsMarkCanProveEveryCompanion) {
    const struct {
        const char* name;
        std::function<void(const QString& journal)> make;
        int error;
        bool needsRoot = false;
    } cases[] = {
        {"a journal of another account's",
         [](const QString& journal) {
             ASSERT_EQ(::chown(QFile::encodeName(journal).constData(), 65534, gid_t(-1)), 0);
         },
         EPERM, true},
        {"a journal written before 1970", [](const QString& journal) { setModified(journal, -1); }, EOVERFLOW},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && ::geteuid() != 0) continue; // giving a file to another account needs root
        QTemporaryDir folder;
        const QString copy = folder.filePath(QStringLiteral("Dados.BKR"));
        const QString aside = folder.filePath(QStringLiteral("Dados.BKR.recusado"));
        writeText(copy, "cópia");
        writeText(copy + "-journal", "diário");
        c.make(copy + "-journal");
        EXPECT_FALSE(moveWithCompanions(copy, aside, FileSharing::Personal));
        EXPECT_EQ(errno, c.error);
        EXPECT_EQ(readText(copy), QByteArray("cópia"));
        EXPECT_EQ(readText(copy + "-journal"), QByteArray("diário"));
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), (QStringList{"Dados.BKR", "Dados.BKR-journal"}));
    }
}

} // namespace
