// Anyone who can write the program folder can put a Dados.BKR there, with whatever journal or log beside it, and a
// database in use may be damaged by a disk or another tool. Mutated at random (with fixed seeds, so a failure comes
// back), each is read to its end: the check of the copy refuses or accepts, never lets a journal grow the working file
// past the size cap nor touch the database in use, and leaves nothing in the temporary folder; the comparison never
// calls a database the same as the copy where SQLite does not find it whole.
#include "core/copy_comparison.h"
#include "core/database_backup.h"
#include "core/database_connection.h"
#include "core/restored_copy_reading.h"
#include "tests/core/archive_bytes.h"
#include "tests/core/backup_fixture.h"
#include "tests/core/schema_edits.h"

#include <QDir>
#include <QFile>
#include <random>

namespace {

constexpr int kMutantsOfEachKind = 60;

// `bytes` with a few bytes set at random, most of them in its first page, where a journal's header and a log's first
// frame header lie, and where a database keeps its header and the root of its schema.
QByteArray mutated(QByteArray bytes, std::mt19937& random) {
    if (bytes.isEmpty()) return bytes;
    std::uniform_int_distribution<int> count(1, 8);
    std::uniform_int_distribution<int> value(0, 255);
    for (int changes = count(random); changes > 0; --changes) {
        const int span = std::uniform_int_distribution<int>(0, 3)(random) == 0 ? int(bytes.size()) : 4096;
        const int at = std::uniform_int_distribution<int>(0, std::min(span, int(bytes.size())) - 1)(random);
        bytes[at] = char(value(random));
    }
    return bytes;
}

class CopyFuzz : public BackupTest {
protected:
    void SetUp() override {
        BackupTest::SetUp();
        database_backup::backUp(databasePath(), archivePath());
        copyBytes = gunzipped(readFile(archivePath()));
    }
    QString copyPath() const { return pathInProgramFolder(QStringLiteral("Dados.BKR")); }
    // The copy as a killed writer left it, with its journal or log: the bytes of each.
    std::pair<QByteArray, QByteArray> unfinished(bool writeAheadLog) {
        const QString made = tempDir.filePath(QStringLiteral("inacabada.mdb"));
        writeFile(made, copyBytes);
        leaveUnfinishedWrite(made, writeAheadLog);
        const QString companion = made + (writeAheadLog ? QStringLiteral("-wal") : QStringLiteral("-journal"));
        std::pair<QByteArray, QByteArray> files{readFile(made), readFile(companion)};
        QFile::remove(made);
        QFile::remove(companion);
        return files;
    }
    QStringList workingFilesLeft() const {
        return QDir::temp().entryList({QStringLiteral("Horalis-restauracao*")},
                                      QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QByteArray copyBytes;
};

TEST_F(CopyFuzz, AMutatedJournalOrLogEndsTheCheckWithinTheCapAndTouchesNothingElse) {
    const QByteArray database = readFile(databasePath());
    for (const bool writeAheadLog : {false, true}) {
        const auto [copy, companion] = unfinished(writeAheadLog);
        std::mt19937 random(writeAheadLog ? 2026 : 1217);
        for (int mutant = 0; mutant < kMutantsOfEachKind; ++mutant) {
            SCOPED_TRACE(QStringLiteral("%1, mutant %2").arg(writeAheadLog ? "log" : "journal").arg(mutant));
            writeFile(copyPath(), copy);
            writeFile(copyPath() + (writeAheadLog ? QStringLiteral("-wal") : QStringLiteral("-journal")),
                      mutated(companion, random));
            try {
                restored_copy::HeldCopy held = *restored_copy::HeldCopy::foundAt(copyPath());
                ASSERT_EQ(held.open(copyPath()), 0);
                const database_backup::CheckedCopy checked =
                    restored_copy::readAndCheck(held, copyPath(), databasePath());
                EXPECT_LE(QFileInfo(checked.checkedPath()).size(), database_backup::kMaxDatabaseBytes);
            } catch (const VbError& refusedOrWaiting) {
                EXPECT_FALSE(refusedOrWaiting.description().isEmpty());
            }
            EXPECT_EQ(readFile(databasePath()), database);
            EXPECT_EQ(workingFilesLeft(), QStringList());
            QFile::remove(copyPath() + QStringLiteral("-journal"));
            QFile::remove(copyPath() + QStringLiteral("-wal"));
        }
    }
}

TEST_F(CopyFuzz, AMutatedDatabaseInUseIsNeverCalledTheSameUnlessSQLiteFindsItWhole) {
    const QString copy = tempDir.filePath(QStringLiteral("copia.mdb"));
    writeFile(copy, copyBytes);
    std::mt19937 random(31);
    for (int mutant = 0; mutant < kMutantsOfEachKind; ++mutant) {
        SCOPED_TRACE(QStringLiteral("mutant %1").arg(mutant));
        writeFile(databasePath(), mutated(copyBytes, random));
        copy_comparison::Comparison comparison;
        try {
            dao::Database inUse = dao::Database::open(databasePath(), databaseConnectString());
            comparison = copy_comparison::compare(inUse, copy);
        } catch (const dao::DaoError& unopened) {
            continue; // the start does not compare a database it cannot open
        }
        if (comparison.state != copy_comparison::Comparison::State::Compared || !comparison.equal()) continue;
        dao::Database whole = dao::Database::openReadOnly(databasePath());
        EXPECT_EQ(whole.OpenRecordset(QStringLiteral("PRAGMA integrity_check")).Fields(0).Value().toString(),
                  QStringLiteral("ok"))
            << copy_comparison::questionText(comparison).toStdString();
    }
}

} // namespace
