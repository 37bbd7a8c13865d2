// A working folder is its maker's alone and goes with what it holds; and the one temporary folder working folders go
// to, where no other account may rename what this user puts.
#include "platform/vb_error.h"
#include "platform/working_file.h"
#include "tests/support/file_modes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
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
