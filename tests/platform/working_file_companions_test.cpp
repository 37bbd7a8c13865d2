// What lies beside a working file (a restored copy's journal or log read there, what SQLite leaves) is its maker's
// alone and goes with it; and the one temporary folder working files go to.
#include "platform/vb_error.h"
#include "platform/working_file.h"
#include "tests/support/file_modes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void writeText(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path;
    file.write(text);
}

// A companion is made only under a name nobody made first, never through a link, its maker's alone; it goes with the
// working file, and so does what SQLite left beside it.
TEST(WorkingFileCompanions, AreMadeNewAndTheMakersAloneAndGoWithTheWorkingFile) {
    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    QString path;
    {
        const std::unique_ptr<WorkingFile> working = WorkingFile::create(folder.path(), QStringLiteral("Base"));
        ASSERT_TRUE(working);
        path = working->path();
        {
            QFile journal;
            ASSERT_TRUE(working->openNewCompanion(QStringLiteral("-journal"), journal));
            EXPECT_EQ(journal.write("diário"), 7);
        }
        EXPECT_EQ(permissionBits(path + QStringLiteral("-journal")), 0600);
        QFile again;
        EXPECT_FALSE(working->openNewCompanion(QStringLiteral("-journal"), again));
        const QString target = elsewhere.filePath(QStringLiteral("alvo"));
        ASSERT_TRUE(QFile::link(target, path + QStringLiteral("-wal")));
        QFile throughLink;
        EXPECT_FALSE(working->openNewCompanion(QStringLiteral("-wal"), throughLink));
        EXPECT_FALSE(QFile::exists(target));
        ASSERT_TRUE(QFile::remove(path + QStringLiteral("-wal")));
        writeText(path + QStringLiteral("-shm"), "índice que o SQLite deixou");
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList());
}

// A companion whose working file is gone was left by a maker killed as it removed them: the sweep removes it. One
// beside a working file still held, one made on another base, and a link under such a name stay.
TEST(WorkingFileCompanions, TheSweepRemovesThoseWhoseWorkingFileIsGone) {
    QTemporaryDir folder;
    const auto at = [&](const char* name) { return folder.filePath(QString::fromUtf8(name)); };
    const std::unique_ptr<WorkingFile> held = WorkingFile::create(folder.path(), QStringLiteral("Horalis-copia"));
    ASSERT_TRUE(held);
    const QString heldJournal = held->path() + QStringLiteral("-journal");
    writeText(heldJournal, "diário de quem trabalha");
    writeText(at("Horalis-copia.Abc123.horalis-tmp-wal"), "registro");
    writeText(at("Horalis-copia.Abc123.horalis-tmp-shm"), "índice");
    writeText(at("Relatorio.Abc123.horalis-tmp-journal"), "de outro programa");
    ASSERT_TRUE(
        QFile::link(at("Relatorio.Abc123.horalis-tmp-journal"), at("Horalis-copia.Lnk123.horalis-tmp-journal")));

    QStringList removed = removeAbandonedWorkingFiles(folder.path(), {QStringLiteral("Horalis-copia")}).removed;
    removed.sort();
    EXPECT_EQ(removed,
              (QStringList{at("Horalis-copia.Abc123.horalis-tmp-shm"), at("Horalis-copia.Abc123.horalis-tmp-wal")}));
    EXPECT_TRUE(QFile::exists(heldJournal));
    EXPECT_TRUE(QFile::exists(at("Relatorio.Abc123.horalis-tmp-journal")));
    EXPECT_TRUE(QFileInfo(at("Horalis-copia.Lnk123.horalis-tmp-journal")).isSymLink());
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

// The temporary folder TMPDIR names is the one folder of working files, whatever it is: a folder that is not there, or
// a file, is named with the reason, and is still the folder a sweep looks into (finding nothing), never the current
// folder.
TEST(WorkingFileCompanions, TheTemporaryFolderIsTheOneTmpdirNamesOrItIsNamedAsUnusable) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("arquivo"));
    writeText(file, "não é uma pasta");
    const struct {
        const char* name;
        QString tmpdir;
        QString why; // empty: usable
    } cases[] = {
        {"a folder", folder.path(), QString()},
        {"a folder that is not there", folder.filePath(QStringLiteral("nao-existe")),
         QStringLiteral("pois ela não existe")},
        {"a file", file, QStringLiteral("pois ela não é uma pasta")},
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
