#include "tests/support/legacy_files.h"

#include "platform/legacy_reader_process.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The import reads the earlier file in a child copy of the program: the delivered program must answer the
// hidden switch, before it builds any window.
TEST(LegacyReadSwitch, TheProgramReadsTheOldFileForItsParent) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath("VuruvEd.mdb");
    writeLegacyFile(file, {{1, "Ana Conceição", "12", 3}}, {{3, "Vendas"}});
    ChildProcessLegacySource source(QStringLiteral(HORALIS_EXECUTABLE), file);
    EXPECT_EQ(source.readTable("FUNCS", {"Nome", "DEPTO"}), (std::vector<LegacyRow>{{"Ana Conceição", "3"}}));
    EXPECT_THROW(source.readTable("EMPRESAS", {"Nome"}), LegacyReadError);
}

} // namespace
