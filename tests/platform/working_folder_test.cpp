// A working folder is its maker's alone and goes with what it holds; and the one temporary folder working folders go
// to, where no other account may rename what this user puts.
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "platform/vb_error.h"
#include "platform/working_file.h"
#include "tests/support/child_work.h"
#include "tests/support/file_modes.h"
#include "tests/support/ui_test.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <utility>

namespace {

void writeText(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path;
    file.write(text);
}

// Restores TMPDIR as it was when it goes.
struct ScopedTmpdir {
    explicit ScopedTmpdir(const QString& value) { qputenv("TMPDIR", QFile::encodeName(value)); }
    ~ScopedTmpdir() {
        if (m_had)
            qputenv("TMPDIR", m_earlier);
        else
            qunsetenv("TMPDIR");
    }
    bool m_had = qEnvironmentVariableIsSet("TMPDIR");
    QByteArray m_earlier = qgetenv("TMPDIR");
};

// A database of one table of texts, `values`, made by SQLite at `path`.
void makeTextDatabase(const QString& path, const QStringList& values) {
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &database), SQLITE_OK);
    QString sql = QStringLiteral("CREATE TABLE t (v TEXT);");
    for (const QString& value : values)
        sql += QStringLiteral("INSERT INTO t VALUES ('%1');").arg(value);
    EXPECT_EQ(sqlite3_exec(database, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(database);
}

QStringList textsIn(dao::Database& database) {
    QStringList texts;
    for (dao::Recordset rows = database.OpenRecordset(QStringLiteral("SELECT v FROM t ORDER BY rowid")); !rows.Eof();
         rows.MoveNext())
        texts << rows.Fields(0).Value().toString();
    return texts;
}

bool renamed(const QString& from, const QString& to) {
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// A working folder is made new in the temporary folder, its maker's alone; a file is made there only under a name
// nobody made first; the folder goes with everything in it, what SQLite left there too. One a killed maker left (its
// lock free) is removed by the sweep, with what it holds; one still held stays.
TEST(WorkingFolder, IsTheMakersAloneAndGoesWithEverythingInIt) {
    QTemporaryDir temporary;
    const ScopedTmpdir tmpdir(temporary.path());
    QString path;
    {
        const std::unique_ptr<WorkingFolder> folder = WorkingFolder::create(QStringLiteral("Base"), 1 << 20);
        path = folder->path();
        EXPECT_EQ(QFileInfo(path).absolutePath(), temporary.path());
        EXPECT_TRUE(isWorkingFileName(QFileInfo(path).fileName(), QStringLiteral("Base"))) << path;
        EXPECT_EQ(permissionBits(path), 0700);
        QFile made;
        ASSERT_TRUE(folder->makeFile(QStringLiteral("Dados.mdb"), made));
        EXPECT_EQ(made.write("dados"), 5);
        made.close();
        EXPECT_EQ(permissionBits(folder->filePath(QStringLiteral("Dados.mdb"))), 0600);
        EXPECT_GE(folder->descriptorOf(QStringLiteral("Dados.mdb")), 0);
        QFile again;
        EXPECT_FALSE(folder->makeFile(QStringLiteral("Dados.mdb"), again));
        writeText(folder->filePath(QStringLiteral("Dados.mdb-journal")), "o que o SQLite deixou");

        // Held, it is no sweep's.
        EXPECT_EQ(removeAbandonedWorkingFiles(temporary.path(), {QStringLiteral("Base")}).removed, QStringList());
    }
    EXPECT_FALSE(QFileInfo::exists(path));

    // A folder whose maker was killed: no one holds its lock.
    const QString left = QDir(temporary.path()).filePath(QStringLiteral("Base.Abc123.horalis-tmp"));
    ASSERT_TRUE(QDir().mkdir(left));
    writeText(QDir(left).filePath(QStringLiteral("Dados.mdb")), "dados de quem foi interrompido");
    const QString other = QDir(temporary.path()).filePath(QStringLiteral("Outro.Abc123.horalis-tmp"));
    ASSERT_TRUE(QDir().mkdir(other));
    EXPECT_EQ(removeAbandonedWorkingFiles(temporary.path(), {QStringLiteral("Base")}).removed, QStringList{left});
    EXPECT_FALSE(QFileInfo::exists(left));
    EXPECT_TRUE(QFileInfo::exists(other));
}

// The working folder's path renamed (the folder itself, or the temporary folder above it), and another folder with a
// database under the same name put at the path, or a link to one: SQLite's open, its write and the deletion of its
// journal, a compaction into a new file, and the size asked by name, all reach the files of the folder held, wherever
// it went; the other's database is neither read nor written, and nothing is made beside it.
TEST(WorkingFolder, ItsFilesAreReachedThroughTheFolderHeldWhateverBecameOfItsPath) {
    const struct {
        const char* name;
        bool temporaryRenamed; // else the working folder itself
        bool link;             // else another folder
    } cases[] = {
        {"the working folder renamed, another put at its path", false, false},
        {"the temporary folder above renamed, another put at its path", true, false},
        {"the working folder renamed, a link to another put at its path", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir outer;
        const QString temporary = outer.filePath(QStringLiteral("tmp"));
        ASSERT_TRUE(QDir().mkdir(temporary));
        setPermissionBits(temporary, 0700);
        const ScopedTmpdir tmpdir(temporary);
        const std::unique_ptr<WorkingFolder> folder = WorkingFolder::create(QStringLiteral("Base"), 1 << 20);
        const QString held = outer.filePath(QStringLiteral("guardado.mdb"));
        makeTextDatabase(held, {QStringLiteral("guardado")});
        {
            QFile made;
            ASSERT_TRUE(folder->makeFile(QStringLiteral("Dados.mdb"), made));
            ASSERT_EQ(made.write(readFile(held)), QFileInfo(held).size());
        }

        const QString moved = c.temporaryRenamed ? temporary : folder->path();
        ASSERT_TRUE(renamed(moved, moved + QStringLiteral(".movida")));
        const QString heldNow = c.temporaryRenamed
                                    ? folder->path().replace(temporary, moved + QStringLiteral(".movida"))
                                    : folder->path() + QStringLiteral(".movida");
        const QString others = outer.filePath(QStringLiteral("outra"));
        const QString othersFolder = c.temporaryRenamed ? others + u'/' + QFileInfo(folder->path()).fileName() : others;
        ASSERT_TRUE(QDir().mkpath(othersFolder));
        makeTextDatabase(othersFolder + QStringLiteral("/Dados.mdb"), {QStringLiteral("da outra conta")});
        const QByteArray othersBytes = readFile(othersFolder + QStringLiteral("/Dados.mdb"));
        if (c.link)
            ASSERT_TRUE(QFile::link(others, moved));
        else
            ASSERT_TRUE(renamed(others, moved));

        const QString path = folder->filePath(QStringLiteral("Dados.mdb"));
        {
            dao::Database database = dao::Database::open(path, QString());
            EXPECT_EQ(textsIn(database), QStringList{QStringLiteral("guardado")});
            database.Execute(QStringLiteral("INSERT INTO t VALUES ('gravado')"));
            database.Execute(QStringLiteral("VACUUM INTO ?"), {folder->filePath(QStringLiteral("compactado.mdb"))});
        }
        dao::Database compacted = dao::Database::openReadOnly(folder->filePath(QStringLiteral("compactado.mdb")));
        EXPECT_EQ(textsIn(compacted), (QStringList{QStringLiteral("guardado"), QStringLiteral("gravado")}));
        EXPECT_EQ(QFileInfo(heldPathOf(path)).size(), QFileInfo(heldNow + QStringLiteral("/Dados.mdb")).size());
        EXPECT_TRUE(QFileInfo::exists(heldNow + QStringLiteral("/compactado.mdb")));
        EXPECT_EQ(readFile(path), othersBytes); // the other's, which the path leads to now
        EXPECT_EQ(QDir(folder->path()).entryList(QDir::Files), QStringList{QStringLiteral("Dados.mdb")});
    }
}

// Where /proc is not mounted: SQLite could reach the folder's files only by the folder's path, so none is made.
const bool kWithoutProcRegistered = registerChildWork(QStringLiteral("sem-proc"), [](const QStringList&) {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::umount2("/proc", MNT_DETACH) != 0) {
        std::puts("sem /proc próprio");
        return 0;
    }
    try {
        WorkingFolder::create(QStringLiteral("Base"), 1 << 20);
        std::puts("feita");
    } catch (const VbError& error) {
        std::printf("%s\n", qPrintable(error.description()));
    }
    return 0;
});

// Without /proc, a working folder is refused plainly, naming the temporary folder and why, and nothing is left there.
TEST(WorkingFolder, WithoutProcNoneIsMadeAndTheRefusalSaysWhy) {
    QTemporaryDir temporary;
    WorkingChild child(QStringLiteral("sem-proc"), {}, {QStringLiteral("TMPDIR=") + temporary.path()});
    ASSERT_TRUE(child.waitForEnd()) << child.output();
    if (child.output().contains(QStringLiteral("sem /proc próprio")))
        GTEST_SKIP() << "this process cannot unmount /proc in a mount namespace of its own";
    EXPECT_TRUE(child.output().contains(QStringLiteral("Não é possível usar a pasta temporária '%1' pois o sistema de "
                                                       "arquivos /proc não está montado")
                                            .arg(temporary.path())))
        << child.output();
    EXPECT_EQ(workingFilesIn(temporary.path()), QStringList());
}

// The temporary folder TMPDIR names is the one folder of working folders, whatever it is: a folder that is not there,
// a file, or a folder where others may rename what this user puts (its group may write it, and no sticky bit keeps
// each to their own names), is named with the reason, and is still the folder a sweep looks into, never the current
// folder.
TEST(WorkingFolder, TheTemporaryFolderIsTheOneTmpdirNamesOrItIsNamedAsUnusable) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("arquivo"));
    writeText(file, "não é uma pasta");
    // As the README's shared program folder is: its group may rename what anyone puts there.
    const QString shared = folder.filePath(QStringLiteral("compartilhada"));
    const QString sticky = folder.filePath(QStringLiteral("como-tmp"));
    for (const auto& [path, mode] : {std::pair{shared, 02775}, std::pair{sticky, 01777}}) {
        ASSERT_TRUE(QDir().mkdir(path));
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
    }
    const struct {
        const char* name;
        QString tmpdir;
        QString why; // empty: usable
    } cases[] = {
        {"a folder", folder.path(), QString()},
        {"a folder that is not there", folder.filePath(QStringLiteral("nao-existe")),
         QStringLiteral("pois ela não existe")},
        {"a file", file, QStringLiteral("pois ela não é uma pasta")},
        {"a folder others may write without the sticky bit", shared,
         QStringLiteral(
             "pois outras contas podem renomear ou substituir o que há nela (outros podem gravar nela, e ela "
             "não tem o bit sticky)")},
        {"a folder others may write with the sticky bit", sticky, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedTmpdir tmpdir(c.tmpdir);
        EXPECT_EQ(temporaryFolder(), c.tmpdir);
        QString refusal;
        try {
            EXPECT_EQ(usableTemporaryFolder(), c.tmpdir);
        } catch (const VbError& error) {
            refusal = error.description();
        }
        if (c.why.isEmpty()) continue;
        EXPECT_TRUE(refusal.startsWith(QStringLiteral("Não é possível usar a pasta temporária '%1', que a variável "
                                                      "de ambiente TMPDIR indica, %2.")
                                           .arg(c.tmpdir, c.why)))
            << refusal;
    }
}

} // namespace
