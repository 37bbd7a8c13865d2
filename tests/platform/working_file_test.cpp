#include "platform/working_file.h"
#include "tests/support/file_modes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

void writeText(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path;
    file.write(text);
}

QByteArray readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(WorkingFile, IsMadeUnderAMarkedNameAndGoesWithItsMaker) {
    QTemporaryDir folder;
    QString path;
    {
        const std::unique_ptr<WorkingFile> file = WorkingFile::create(folder.path(), QStringLiteral("Dados.BKR"));
        ASSERT_TRUE(file);
        path = file->path();
        EXPECT_TRUE(QFile::exists(path));
        EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("Dados.BKR.")));
        EXPECT_TRUE(isWorkingFileName(QFileInfo(path).fileName())) << path;
        EXPECT_EQ(permissionBits(path), 0600);
    }
    EXPECT_FALSE(QFile::exists(path));

    const std::unique_ptr<WorkingFile> kept = WorkingFile::create(folder.path(), QStringLiteral("Horalis.BKP"));
    ASSERT_TRUE(kept);
    const QString finished = folder.filePath(QStringLiteral("Horalis.BKP"));
    ASSERT_TRUE(QFile::rename(kept->path(), finished));
    kept->keep();
    EXPECT_FALSE(WorkingFile::create(folder.filePath(QStringLiteral("nao-existe")), QStringLiteral("x")));
}

// Only a working file whose maker has ended goes, and only one made under a name the program gives its working
// files: one still held, every file that only looks like one, and what another user left, stay.
TEST(WorkingFile, TheSweepRemovesOnlyTheProgramsOwnWorkingFilesNoOneHolds) {
    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    const QStringList bases = {QStringLiteral("Dados.BKR"), QStringLiteral("Horalis-copia")};
    const auto at = [&](const char* name) { return folder.filePath(QString::fromUtf8(name)); };
    const std::unique_ptr<WorkingFile> held = WorkingFile::create(folder.path(), QStringLiteral("Horalis-copia"));
    ASSERT_TRUE(held);
    // Left by a maker that ended: a file of the marked name that no one holds, and the journal SQLite kept beside it.
    writeText(at("Dados.BKR.Zx9Yw8.horalis-tmp"), "abandonado");
    writeText(at("Dados.BKR.Zx9Yw8.horalis-tmp-journal"), "diário");
    const char* const foreign[] = {
        "Dados.BKR.a1B2c3",                   // no mark
        "Dados.BKR.a1B2c.horalis-tmp",        // five letters
        "Dados.BKR.a1-2c3.horalis-tmp",       // not letters and digits
        "Horalis.BKP.a1B2c3.horalis-tmp.txt", // the mark, then more
        ".a1B2c3.horalis-tmp",                // no name before the mark
        "notes.ABCDEF.horalis-tmp",           // the mark on a name the program never gives
        "Relatório.backup.horalis-tmp",       // the same
        "Horalis.BKP.a1B2c3.horalis-tmp",     // a back-up's name, in a sweep of other names
        "xDados.BKR.a1B2c3.horalis-tmp",      // a base inside a longer name
    };
    for (const char* name : foreign)
        writeText(at(name), "do usuário");
    const QString outsider = elsewhere.filePath(QStringLiteral("alvo"));
    writeText(outsider, "fora da pasta");
    ASSERT_TRUE(QFile::link(outsider, at("Dados.BKR.Lnk123.horalis-tmp")));
    // A working folder its maker left, with what it made; one holding what no working folder holds stays.
    ASSERT_TRUE(QDir().mkpath(at("Horalis-copia.Dir123.horalis-tmp")));
    writeText(at("Horalis-copia.Dir123.horalis-tmp/Dados.mdb"), "abandonado");
    ASSERT_TRUE(QDir().mkpath(at("Horalis-copia.Sub123.horalis-tmp/pasta")));

    const WorkingFileSweep sweep = removeAbandonedWorkingFiles(folder.path(), bases);
    QStringList removed = sweep.removed;
    removed.sort();
    EXPECT_EQ(removed, (QStringList{at("Dados.BKR.Zx9Yw8.horalis-tmp"), at("Horalis-copia.Dir123.horalis-tmp")}));
    EXPECT_FALSE(QFile::exists(at("Dados.BKR.Zx9Yw8.horalis-tmp-journal")));
    EXPECT_TRUE(QFileInfo(at("Horalis-copia.Sub123.horalis-tmp/pasta")).isDir());
    // A link under the program's names is named, and left alone.
    EXPECT_EQ(sweep.refused, QStringList{at("Dados.BKR.Lnk123.horalis-tmp")});
    EXPECT_TRUE(QFile::exists(held->path()));
    for (const char* name : foreign)
        EXPECT_EQ(readText(at(name)), QByteArray("do usuário")) << name;
    EXPECT_TRUE(QFileInfo(at("Dados.BKR.Lnk123.horalis-tmp")).isSymLink());
    EXPECT_EQ(readText(outsider), QByteArray("fora da pasta"));
}

// When root runs the program (as ./run.sh starts it), another user's file in the temporary folder is that user's,
// even under the program's names; only the files of the user running the sweep go.
TEST(WorkingFile, TheSweepLeavesAnotherUsersFilesAlone) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
    QTemporaryDir folder;
    const QString othersFile = folder.filePath(QStringLiteral("Horalis-copia.Abc123.horalis-tmp"));
    const QString othersLink = folder.filePath(QStringLiteral("Horalis-copia.Lnk123.horalis-tmp"));
    writeText(othersFile, "de outro usuário");
    ASSERT_TRUE(QFile::link(othersFile, othersLink));
    const uid_t nobody = 65534;
    ASSERT_EQ(::lchown(QFile::encodeName(othersFile).constData(), nobody, nobody), 0);
    ASSERT_EQ(::lchown(QFile::encodeName(othersLink).constData(), nobody, nobody), 0);

    const WorkingFileSweep sweep = removeAbandonedWorkingFiles(folder.path(), {QStringLiteral("Horalis-copia")});
    EXPECT_EQ(sweep.removed, QStringList());
    EXPECT_EQ(sweep.refused, QStringList());
    EXPECT_EQ(readText(othersFile), QByteArray("de outro usuário"));
    EXPECT_TRUE(QFileInfo(othersLink).isSymLink());
}

} // namespace
