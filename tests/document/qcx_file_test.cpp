/*
 * Checks compressing and expanding whole files, to another path and in place, with files in the
 * test's temporary folder. CompressFile reports failure by returning false, while ExpandFile
 * raises an error with a number, so the tests check the two differently. In the failure cases they
 * also look at the output path, which must keep its old content or stay absent.
 */
#include "document/qcx_codec.h"
#include "document/qcx_file.h"
#include "platform/vb_error.h"
#include "tests/document/document_test.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

class QcxFileTest : public DocumentTest {
protected:
    QString path(const QString& name) const { return tempDir.filePath(name); }

    // Uses all 256 byte values, so none is free to serve as a code and the data cannot be
    // compressed.
    static QByteArray everyByteValue() {
        QByteArray data;
        for (int v = 0; v < 256; ++v)
            data.append(static_cast<char>(v));
        return data;
    }

    // Leaves 0 as the one free value, which the run of four takes as its escape, so no value
    // remains for a code.
    static QByteArray oneFreeValueAndARun() {
        QByteArray data;
        for (int v = 1; v < 256; ++v)
            data.append(static_cast<char>(v));
        return data + QByteArray(4, 'a');
    }
};

const QByteArray kText = QByteArrayLiteral("Horalis Horalis Horalis\r\n    banco de horas\r\n\r\n\r\n\r\n");

TEST_F(QcxFileTest, CompressesToAnotherPathAndExpandsBack) {
    writeFile(path("parte.txt"), kText);
    EXPECT_TRUE(modMain::CompressFile(path("parte.txt"), path("parte.qcx")));
    EXPECT_TRUE(qcx::isCompressed(readFile(path("parte.qcx"))));
    // Compressing to another path must leave the source as it was.
    EXPECT_EQ(readFile(path("parte.txt")), kText);
    modDeclare::ExpandFile(path("parte.qcx"), path("de-volta.txt"));
    EXPECT_EQ(readFile(path("de-volta.txt")), kText);
}

TEST_F(QcxFileTest, CompressesAndExpandsInPlace) {
    writeFile(path("parte"), kText);
    // Input and output are the same file, so its content has to be read in full before it is
    // replaced.
    EXPECT_TRUE(modMain::CompressFile(path("parte"), path("parte")));
    EXPECT_TRUE(qcx::isCompressed(readFile(path("parte"))));
    modDeclare::ExpandFile(path("parte"), path("parte"));
    EXPECT_EQ(readFile(path("parte")), kText);
}

TEST_F(QcxFileTest, AShortTextGrowsAndComesBackAtItsLength) {
    writeFile(path("curto"), "Horalis");
    modMain::CompressFile(path("curto"), path("curto"));
    // The mark, the fixed fields and one table entry take 14 bytes, so the 7 letters become 21.
    // The result is written although it is larger than the input.
    EXPECT_GT(readFile(path("curto")).size(), 7);
    modDeclare::ExpandFile(path("curto"), path("curto"));
    EXPECT_EQ(readFile(path("curto")), QByteArray("Horalis"));
}

TEST_F(QcxFileTest, DataThatCannotBeCompressedIsCopiedOrLeftAsItIs) {
    for (const QByteArray& data : {everyByteValue(), oneFreeValueAndARun(), QByteArray()}) {
        writeFile(path("dados"), data);
        EXPECT_TRUE(modMain::CompressFile(path("dados"), path("copia")));
        // The copy from the round before is still there: the empty data comes after 259 bytes and
        // must replace them, not leave them standing.
        EXPECT_EQ(readFile(path("copia")), data);
        EXPECT_TRUE(modMain::CompressFile(path("dados"), path("dados")));
        EXPECT_EQ(readFile(path("dados")), data);
        // An empty file cannot make the way back, because ExpandFile refuses it as a bad format,
        // although qcx::expand itself accepts empty input.
        if (data.isEmpty()) continue;
        modDeclare::ExpandFile(path("dados"), path("dados"));
        EXPECT_EQ(readFile(path("dados")), data);
        modDeclare::ExpandFile(path("copia"), path("expandido"));
        EXPECT_EQ(readFile(path("expandido")), data);
    }
}

TEST_F(QcxFileTest, ExpandCopiesAFileOfJustTheMagic) {
    writeFile(path("magia"), "qCx");
    modDeclare::ExpandFile(path("magia"), path("saida"));
    EXPECT_EQ(readFile(path("saida")), QByteArray("qCx"));
}

TEST_F(QcxFileTest, AMissingInputWritesNothing) {
    EXPECT_FALSE(modMain::CompressFile(path("nenhum"), path("saida")));
    EXPECT_FALSE(QFile::exists(path("saida")));
    // The missing input has to be noticed before the output is created, so no empty file is left
    // behind.
    EXPECT_EQ(vbErrorOf([&] { modDeclare::ExpandFile(path("nenhum"), path("saida")); }), vb_errors::kFileNotFound);
    EXPECT_FALSE(QFile::exists(path("saida")));
}

TEST_F(QcxFileTest, ADamagedOrEmptyInputLeavesTheOutputAlone) {
    writeFile(path("saida"), "anterior");
    QByteArray damaged = *qcx::compress(kText);
    // Without its last byte the payload expands to less than the stored length, which expand
    // refuses as damage.
    damaged.chop(1);
    writeFile(path("danificado"), damaged);
    writeFile(path("vazio"), QByteArray());
    for (const QString& input : {path("danificado"), path("vazio")}) {
        EXPECT_EQ(vbErrorOf([&] { modDeclare::ExpandFile(input, path("saida")); }), vb_errors::kBadFileFormat);
        EXPECT_EQ(readFile(path("saida")), QByteArray("anterior"));
    }
    // In place the damaged input is also the output, and it must keep its bytes when the expansion
    // fails.
    EXPECT_EQ(vbErrorOf([&] { modDeclare::ExpandFile(path("danificado"), path("danificado")); }),
              vb_errors::kBadFileFormat);
    EXPECT_EQ(readFile(path("danificado")), damaged);
}

// Expects that output does not exist beforehand and that both inputs are valid, so that the
// failure can come from writing alone. Existence is checked after each call, since either could
// leave a file behind.
void expectNothingWrittenTo(const QString& output, const QString& plain, const QString& compressed) {
    EXPECT_FALSE(modMain::CompressFile(plain, output)) << output;
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_EQ(vbErrorOf([&] { modDeclare::ExpandFile(compressed, output); }), vb_errors::kPathFileAccessError);
    EXPECT_FALSE(QFile::exists(output));
}

TEST_F(QcxFileTest, AnOutputBelowAFileIsNotWritten) {
    writeFile(path("parte"), kText);
    writeFile(path("compactado"), *qcx::compress(kText));
    // parte is a regular file, so nothing can be created beneath it, whatever the user's rights
    // are.
    expectNothingWrittenTo(path("parte/saida"), path("parte"), path("compactado"));
}

TEST_F(QcxFileTest, AReadOnlyFolderKeepsItsFiles) {
    const QString folder = path("somente-leitura");
    QDir().mkdir(folder);
    const QString inPlace = folder + QStringLiteral("/parte");
    // Written while the folder still accepts new files; the permissions are taken away afterwards.
    writeFile(inPlace, kText);
    writeFile(path("parte"), kText);
    writeFile(path("compactado"), *qcx::compress(kText));
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Tries out whether the permissions bind this user, since root on Unix may write regardless.
    // The checks below would fail for such a user.
    const bool locked = !QFile(folder + QStringLiteral("/teste")).open(QIODevice::WriteOnly);
    if (locked) {
        expectNothingWrittenTo(folder + QStringLiteral("/saida"), path("parte"), path("compactado"));
        EXPECT_FALSE(modMain::CompressFile(inPlace, inPlace));
        EXPECT_EQ(readFile(inPlace), kText);
    }
    // Write permission has to come back before the test ends, or the folder's content could not be
    // deleted on Unix. The checks above use EXPECT, which does not leave the function, so this
    // line is reached after a failed check too.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Comes last because GTEST_SKIP returns from the test at once and would otherwise jump over
    // the restoring of the permissions.
    if (!locked) GTEST_SKIP() << "this user may write into a read-only folder";
}

} // namespace
