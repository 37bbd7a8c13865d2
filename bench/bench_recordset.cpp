// Reading month rows through the DAO layer against SQLite used directly: the whole HORAS table of
// 2,000 employees × 120 months, one recordset per employee, summing SaldoFinal. Two queries: whole
// rows, as the month windows and printouts read them, and the balance alone. Prints the times and
// the ratios of the fastest of five shuffled runs (goals: whole rows at most 1.3, the balance alone
// at most 1.1), then the heap a recordset of the whole table holds. HORALIS_BENCH_DATABASE names a
// file to fill once and reuse.
#include "bench/recording_reporter.h"
#include "platform/dao/database.h"
#include "tests/support/fixture_builders.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int kEmployees = 2000;
constexpr int kMonths = 120;
const QString kWholeRows = QStringLiteral("SELECT * FROM HORAS WHERE Matricula = ?");
const QString kBalanceOnly = QStringLiteral("SELECT Matricula, mesano, SaldoFinal FROM HORAS WHERE Matricula = ?");

QString g_path;

// The bytes the heap has handed out, small blocks and mapped ones alike.
size_t heapBytesInUse() {
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

void printWholeTableBytes() {
    const QString wholeTable = QStringLiteral("SELECT * FROM HORAS");
    dao::Database database = dao::Database::open(g_path, QStringLiteral(";pwd=358024"));
    // Plans the query and keeps its statement, so what is counted below is the rows alone.
    database.OpenRecordset(wholeTable);
    const size_t before = heapBytesInUse();
    const dao::Recordset rs = database.OpenRecordset(wholeTable);
    const size_t held = heapBytesInUse() - before;
    std::printf("A recordset of the whole table, %d rows, holds %zu bytes (%.0f per row)\n", rs.RecordCount(), held,
                static_cast<double>(held) / std::max(rs.RecordCount(), 1));
}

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

// The ratios compare two loops that this machine's other work slows down unevenly from one second to the next,
// so unless the caller says otherwise each benchmark runs five times, the runs of all of them shuffled together,
// and the fastest of each counts.
std::vector<char*> withShuffledRepetitions(int argc, char** argv) {
    static char repetitions[] = "--benchmark_repetitions=5";
    static char shuffled[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> arguments(argv, argv + argc);
    const bool chosen = std::any_of(argv + 1, argv + argc, [](const char* argument) {
        return std::strncmp(argument, "--benchmark_repetitions", 23) == 0;
    });
    if (!chosen) arguments.insert(arguments.begin() + 1, {repetitions, shuffled});
    arguments.push_back(nullptr);
    return arguments;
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
    std::vector<char*> arguments = withShuffledRepetitions(argc, argv);
    int argumentCount = static_cast<int>(arguments.size()) - 1;
    benchmark::Initialize(&argumentCount, arguments.data());
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const double goals[] = {1.3, 1.1};
    for (size_t i = 0; i < std::size(queries); ++i) {
        const std::string name = queries[i].first;
        const double recordset = reporter.fastest("Recordset/" + name);
        const double raw = reporter.fastest("SqliteStep/" + name);
        if (recordset > 0 && raw > 0)
            std::printf("%s: Recordset %.1f ms, sqlite3_step %.1f ms, ratio %.2f (goal <= %.2f)\n", name.c_str(),
                        recordset, raw, recordset / raw, goals[i]);
    }
    printWholeTableBytes();
    return 0;
}
