// Back-up and restore of a large database against the standard gzip and gunzip tools on the same file.
#include "core/database_backup.h"
#include "core/database_check.h"
#include "core/database_connection.h"
#include "core/gzip_file.h"
#include "platform/dao/database.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <sqlite3.h>

namespace {

constexpr int kEmployees = 2000;
constexpr int kMonths = 120;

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
                const int base = 7 + (d - 1) * 5;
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

std::map<std::string, double> g_seconds; // the mean wall time of each benchmark

void record(benchmark::State& state, const char* name, double seconds) {
    g_seconds[name] += seconds / static_cast<double>(state.max_iterations);
}

template <typename Work> void timed(benchmark::State& state, const char* name, Work work) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        record(state, name, elapsed.count());
    }
}

void BM_BackUp(benchmark::State& state) {
    const QString source = databasePath();
    timed(state, "backup", [&] { database_backup::backUp(source, workPath("Horalis.BKP")); });
}

void BM_GzipTool(benchmark::State& state) {
    const QString source = databasePath();
    timed(state, "gzip", [&] { runTool("gzip", {"-c", "-6", source}, workPath("tool.gz")); });
}

void BM_Restore(benchmark::State& state) {
    databasePath();
    if (!QFile::exists(workPath("Horalis.BKP"))) database_backup::backUp(databasePath(), workPath("Horalis.BKP"));
    timed(state, "restore", [&] { database_backup::restore(workPath("Horalis.BKP"), workPath("Dados.BKR"), databasePath()); });
}

// The restore's two halves apart: expanding the archive to disk, and checking the database file.
void BM_RestoreExpandOnly(benchmark::State& state) {
    databasePath();
    if (!QFile::exists(workPath("Horalis.BKP"))) database_backup::backUp(databasePath(), workPath("Horalis.BKP"));
    timed(state, "expand", [&] {
        QFile archive(workPath("Horalis.BKP"));
        QFile expanded(workPath("expanded.db"));
        archive.open(QIODevice::ReadOnly);
        expanded.open(QIODevice::WriteOnly | QIODevice::Truncate);
        gzip_file::expand(archive, expanded, database_backup::kMaxDatabaseBytes);
    });
}

void BM_DatabaseCheckOnly(benchmark::State& state) {
    timed(state, "check", [&] { benchmark::DoNotOptimize(checkDatabaseFile(databasePath()).ok); });
}

void BM_GunzipTool(benchmark::State& state) {
    databasePath();
    if (!QFile::exists(workPath("tool.gz"))) runTool("gzip", {"-c", "-6", databasePath()}, workPath("tool.gz"));
    timed(state, "gunzip", [&] { runTool("gunzip", {"-c", workPath("tool.gz")}, workPath("tool.out")); });
}

BENCHMARK(BM_BackUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GzipTool)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Restore)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RestoreExpandOnly)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DatabaseCheckOnly)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GunzipTool)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void printRatio(const char* ours, const char* tool) {
    if (!g_seconds.count(ours) || !g_seconds.count(tool)) return;
    std::printf("%-8s %8.3f s   %-7s %8.3f s   ratio %.2f (target <= 1.5)\n", ours, g_seconds[ours], tool,
                g_seconds[tool], g_seconds[ours] / g_seconds[tool]);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printRatio("backup", "gzip");
    printRatio("restore", "gunzip");
    // The restore must also check the whole database (integrity check and tables), which gunzip does not.
    printRatio("expand", "gunzip");
    printRatio("check", "gunzip");
    return 0;
}
