// Back-up and restore of a large database against the standard gzip and gunzip tools on the same file, timed in
// pairs: the figure is the median of the pairs' ratios, printed with the lowest and the highest, and the load
// average at the end.
#include "bench/paired_timing.h"
#include "core/database_backup.h"
#include "core/database_check.h"
#include "core/database_connection.h"
#include "core/database_rows.h"
#include "core/gzip_file.h"
#include "platform/dao/database.h"
#include "platform/database_snapshot.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int kEmployees = 2000;
constexpr int kMonths = 120;
constexpr int kPairs = 9;
constexpr int kPartRuns = 3;

QTemporaryDir& workDir() {
    static QTemporaryDir dir;
    return dir;
}

QString workPath(const QString& name) {
    return workDir().filePath(name);
}

// One month row as the month windows leave it: workdays typed or punched, weekends empty.
void fillHoras(sqlite3* db) {
    QString columns = QStringLiteral("Matricula, mesano, Empresa, Total_ATrab, Total_Trab, SaldoFinal, Saldo_Ant");
    QString marks = QStringLiteral("?,?,1,?,?,?,0");
    for (int d = 1; d <= 31; ++d) {
        columns += QStringLiteral(", ATrab_%1, Trab_%1, Saldo_%1, Obs_%1, Batidas_%1").arg(d);
        marks += QStringLiteral(",?,?,?,?,?");
    }
    const QByteArray sql = QStringLiteral("INSERT INTO HORAS (%1) VALUES (%2)").arg(columns, marks).toUtf8();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &insert, nullptr);
    const char* punches = "08:0012:0013:0017:12          ";
    for (int employee = 1; employee <= kEmployees; ++employee) {
        for (int month = 0; month < kMonths; ++month) {
            const QByteArray mesano =
                QStringLiteral("%1/%2").arg(month % 12 + 1, 2, 10, QLatin1Char('0')).arg(2016 + month / 12).toUtf8();
            sqlite3_bind_int(insert, 1, employee);
            sqlite3_bind_text(insert, 2, mesano.constData(), -1, SQLITE_TRANSIENT);
            int toWork = 0, worked = 0, balance = 0;
            for (int d = 1; d <= 31; ++d) {
                const int base = 5 + (d - 1) * 5; // the day's five parameters follow the row's five
                const bool workday = (d + employee + month) % 7 < 5 && d <= 30;
                const int dayWorked = workday ? 480 + (employee * 7 + d * 13 + month) % 41 - 20 : 0;
                const int dayToWork = workday ? 480 : 0;
                sqlite3_bind_int(insert, base + 1, dayToWork);
                sqlite3_bind_int(insert, base + 2, dayWorked);
                sqlite3_bind_int(insert, base + 3, dayWorked - dayToWork);
                sqlite3_bind_text(insert, base + 4, d % 11 == 0 && workday ? "consulta médica" : "", -1, SQLITE_STATIC);
                sqlite3_bind_text(insert, base + 5, workday && employee % 2 ? punches : "", -1, SQLITE_STATIC);
                toWork += dayToWork;
                worked += dayWorked;
                balance += dayWorked - dayToWork;
            }
            sqlite3_bind_int(insert, 3, toWork);
            sqlite3_bind_int(insert, 4, worked);
            sqlite3_bind_int(insert, 5, balance);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

const QString& databasePath() {
    static const QString path = [] {
        const QString target = workPath(QStringLiteral("Dados.mdb"));
        dao::createDatabaseFile(target, deliveredSchema(), QStringLiteral("358024")); // as delivered
        sqlite3* db = nullptr;
        sqlite3_open_v2(target.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        fillHoras(db);
        sqlite3_close(db);
        std::printf("Database: %d employees x %d months, %lld bytes\n", kEmployees, kMonths,
                    static_cast<long long>(QFile(target).size()));
        return target;
    }();
    return path;
}

// Runs a tool with no shell in between, its output going to a file.
void runTool(const QString& tool, const QStringList& arguments, const QString& outputFile) {
    QProcess process;
    process.setStandardOutputFile(outputFile);
    process.start(QStandardPaths::findExecutable(tool), arguments);
    if (!process.waitForFinished(-1) || process.exitCode() != 0) std::fprintf(stderr, "%s failed\n", qPrintable(tool));
}

// Times the program's side against the tool's in pairs and prints each pair, then the median of the pairs' ratios
// with the lowest and the highest.
template <class Ours, class Tool>
void printPairs(const char* what, const char* oursName, Ours ours, const char* toolName, Tool tool,
                const char* goal = "") {
    const PairedTimings timings = timeInPairs(kPairs, ours, tool);
    for (int pair = 0; pair < timings.pairs(); ++pair) {
        const double ourTime = timings.ours[pair].wallSeconds, toolTime = timings.anchor[pair].wallSeconds;
        std::printf("  pair %d: %s %.3f s, %s %.3f s, ratio %.2f\n", pair + 1, oursName, ourTime, toolName, toolTime,
                    ourTime / toolTime);
    }
    printPairedRatio(what, oursName, toolName, timings, goal);
}

// The back-up's and the restore's parts alone, the medians of a few runs: where their time goes.
void printParts() {
    const QString source = databasePath();
    const auto medianOf = [](std::function<void()> work) {
        std::vector<double> seconds;
        for (int run = 0; run < kPartRuns; ++run)
            seconds.push_back(paired_timing::timeOnce(work).wallSeconds);
        return paired_timing::median(seconds);
    };
    const double copy = medianOf([&] {
        QFile::remove(workPath("copia.db"));
        snapshotDatabase(source, workPath("copia.db"));
    });
    const double check = medianOf([&] { checkRestorableDatabase(workPath("copia.db")); });
    const double compress = medianOf([&] {
        QFile snapshot(workPath("copia.db"));
        QFile archive(workPath("copia.gz"));
        snapshot.open(QIODevice::ReadOnly);
        archive.open(QIODevice::WriteOnly | QIODevice::Truncate);
        gzip_file::compress(snapshot, archive, database_backup::kStoredName);
    });
    const double expand = medianOf([&] {
        QFile archive(workPath("Horalis.BKP"));
        QFile expanded(workPath("expanded.db"));
        archive.open(QIODevice::ReadOnly);
        expanded.open(QIODevice::WriteOnly | QIODevice::Truncate);
        gzip_file::expand(archive, expanded, database_backup::kMaxDatabaseBytes);
    });
    const double wholeCheck = medianOf([&] { checkRestorableDatabase(workPath("expanded.db")); });
    // The check of the rows, one statement a table, which both checks hold.
    const double rows = medianOf([&] {
        dao::Database database = dao::Database::openReadOnly(workPath("expanded.db"));
        firstUnfitRow(database);
    });
    std::printf("Parts (medians of %d): back-up: copy %.3f s, check %.3f s beside compression %.3f s; restore: "
                "expansion %.3f s, check %.3f s; the rows' check alone %.3f s\n",
                kPartRuns, copy, check, compress, expand, wholeCheck, rows);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString source = databasePath();
    const QString archive = workPath("Horalis.BKP");
    printPairs(
        "Back-up with its check", "back-up", [&] { database_backup::backUp(source, archive); }, "gzip",
        [&] {
            runTool("gzip", {"-c", "-6", source}, workPath("tool.gz"));
        },
        "goal <= 1.2");
    printPairs(
        "Restore with its whole check", "restore",
        [&] { database_backup::restore(archive, workPath("Dados.BKR"), source); }, "gunzip",
        [&] {
            runTool("gunzip", {"-c", workPath("tool.gz")}, workPath("tool.out"));
        });
    printParts();
    printLoadAverage();
    return 0;
}
