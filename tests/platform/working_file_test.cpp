#include "platform/working_file.h"
#include "tests/support/file_modes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void writeText(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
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
        EXPECT_TRUE(isWorkingFileName(QFileInfo(path).fileName())) << path.toStdString();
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

// Only a working file whose maker has ended goes: one still held, and every file that only looks like one, stays.
TEST(WorkingFile, TheSweepRemovesOnlyWorkingFilesNoOneHolds) {
    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    const auto at = [&](const char* name) { return folder.filePath(QString::fromLatin1(name)); };
    const std::unique_ptr<WorkingFile> held = WorkingFile::create(folder.path(), QStringLiteral("Horalis-copia"));
    ASSERT_TRUE(held);
    // Left by a maker that ended: a file of the marked name that no one holds.
    writeText(at("Dados.BKR.Zx9Yw8.horalis-tmp"), "abandonado");
    const char* const foreign[] = {
        "Dados.BKR.a1B2c3",                   // no mark
        "Dados.BKR.a1B2c.horalis-tmp",        // five letters
        "Dados.BKR.a1-2c3.horalis-tmp",       // not letters and digits
        "Horalis.BKP.a1B2c3.horalis-tmp.txt", // the mark, then more
        ".a1B2c3.horalis-tmp",                // no name before the mark
    };
    for (const char* name : foreign)
        writeText(at(name), "do usuário");
    const QString outsider = elsewhere.filePath(QStringLiteral("alvo"));
    writeText(outsider, "fora da pasta");
    ASSERT_TRUE(QFile::link(outsider, at("Horalis.BKP.Lnk123.horalis-tmp")));
    ASSERT_TRUE(QDir().mkpath(at("Horalis.BKP.Dir123.horalis-tmp")));

    EXPECT_EQ(removeAbandonedWorkingFiles(folder.path()), QStringList{at("Dados.BKR.Zx9Yw8.horalis-tmp")});
    EXPECT_TRUE(QFile::exists(held->path()));
    for (const char* name : foreign)
        EXPECT_EQ(readText(at(name)), QByteArray("do usuário")) << name;
    EXPECT_TRUE(QFileInfo(at("Horalis.BKP.Lnk123.horalis-tmp")).isSymLink());
    EXPECT_EQ(readText(outsider), QByteArray("fora da pasta"));
    EXPECT_TRUE(QFileInfo(at("Horalis.BKP.Dir123.horalis-tmp")).isDir());
}

} // namespace
