// Reading month rows through the DAO layer against SQLite used directly: the whole HORAS table of
// 2,000 employees × 120 months, one recordset per employee, summing SaldoFinal. Two queries: whole
// rows, as the month windows and printouts read them, and the balance alone. Prints the times and
// the ratios (goal: at most 1.3). HORALIS_BENCH_DATABASE names a file to fill once and reuse.
#include "bench/recording_reporter.h"
#include "platform/dao/database.h"
#include "tests/support/fixture_builders.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

namespace {

constexpr int kEmployees = 2000;
constexpr int kMonths = 120;
const QString kWholeRows = QStringLiteral("SELECT * FROM HORAS WHERE Matricula = ?");
const QString kBalanceOnly = QStringLiteral("SELECT Matricula, mesano, SaldoFinal FROM HORAS WHERE Matricula = ?");

QString g_path;

void throughRecordset(benchmark::State& state, const QString& query) {
    dao::Database database = dao::Database::open(g_path, QStringLiteral(";pwd=358024"));
    for (auto _ : state) {
        int64_t total = 0;
        for (int employee = 1; employee <= kEmployees; ++employee) {
            for (dao::Recordset rs = database.OpenRecordset(query, {employee}); !rs.Eof(); rs.MoveNext())
                total += rs("SaldoFinal").Value().toInt();
        }
        benchmark::DoNotOptimize(total);
    }
}

void throughSqliteStep(benchmark::State& state, const QString& query) {
    sqlite3* handle = nullptr;
    sqlite3_open_v2(QFile::encodeName(g_path).constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(handle, query.toUtf8().constData(), -1, &stmt, nullptr);
    int saldoFinal = 0;
    while (QString::fromUtf8(sqlite3_column_name(stmt, saldoFinal)).compare("SaldoFinal", Qt::CaseInsensitive) != 0)
        ++saldoFinal;
    for (auto _ : state) {
        int64_t total = 0;
        for (int employee = 1; employee <= kEmployees; ++employee) {
            sqlite3_bind_int(stmt, 1, employee);
            while (sqlite3_step(stmt) == SQLITE_ROW)
                total += sqlite3_column_int(stmt, saldoFinal);
            sqlite3_reset(stmt);
        }
        benchmark::DoNotOptimize(total);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(handle);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    g_path = qEnvironmentVariable("HORALIS_BENCH_DATABASE", folder.filePath(QStringLiteral("Dados.mdb")));
    if (!QFile::exists(g_path)) {
        std::printf("Filling %d month rows...\n", kEmployees * kMonths);
        fillHourBank(g_path, kEmployees, kMonths);
    }

    const std::pair<const char*, QString> queries[] = {{"WholeRows", kWholeRows}, {"BalanceOnly", kBalanceOnly}};
    for (const auto& [name, query] : queries) {
        benchmark::RegisterBenchmark((std::string("Recordset/") + name).c_str(), throughRecordset, query)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("SqliteStep/") + name).c_str(), throughSqliteStep, query)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    for (const auto& [name, query] : queries) {
        const double recordset = reporter.time(std::string("Recordset/") + name);
        const double raw = reporter.time(std::string("SqliteStep/") + name);
        if (recordset > 0 && raw > 0)
            std::printf("%s: Recordset %.1f ms, sqlite3_step %.1f ms, ratio %.2f (goal <= 1.30)\n", name, recordset,
                        raw, recordset / raw);
    }
    return 0;
}
