// Reading month rows through the DAO layer against SQLite used directly: the whole HORAS table of
// 2,000 employees × 120 months, one recordset per employee, summing SaldoFinal. Two queries: whole
// rows, as the month windows and printouts read them, and the balance alone. Google Benchmark times
// each loop; the ratios (goals: whole rows at most 1.3, the balance alone at most 1.1) are the median
// of passes run in pairs, one right after the other. Then the heap a recordset of the whole table
// holds. HORALIS_BENCH_DATABASE names a file to fill once and reuse.
#include "bench/paired_timing.h"
#include "platform/dao/database.h"
#include "tests/support/fixture_builders.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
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

// One pass over every employee's month rows through the DAO layer.
class RecordsetPass {
public:
    explicit RecordsetPass(const QString& query)
        : m_database(dao::Database::open(g_path, QStringLiteral(";pwd=358024"))), m_query(query) {}
    int64_t operator()() {
        int64_t total = 0;
        for (int employee = 1; employee <= kEmployees; ++employee) {
            for (dao::Recordset rs = m_database.OpenRecordset(m_query, {employee}); !rs.Eof(); rs.MoveNext())
                total += rs("SaldoFinal").Value().toInt();
        }
        return total;
    }

private:
    dao::Database m_database;
    QString m_query;
};

// The same pass with SQLite used directly.
class SqliteStepPass {
public:
    explicit SqliteStepPass(const QString& query) {
        sqlite3_open_v2(QFile::encodeName(g_path).constData(), &m_handle, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_prepare_v2(m_handle, query.toUtf8().constData(), -1, &m_stmt, nullptr);
        while (QString::fromUtf8(sqlite3_column_name(m_stmt, m_saldoFinal)) != QLatin1String("SaldoFinal"))
            ++m_saldoFinal;
    }
    SqliteStepPass(const SqliteStepPass&) = delete;
    SqliteStepPass& operator=(const SqliteStepPass&) = delete;
    ~SqliteStepPass() {
        sqlite3_finalize(m_stmt);
        sqlite3_close(m_handle);
    }
    int64_t operator()() {
        int64_t total = 0;
        for (int employee = 1; employee <= kEmployees; ++employee) {
            sqlite3_bind_int(m_stmt, 1, employee);
            while (sqlite3_step(m_stmt) == SQLITE_ROW)
                total += sqlite3_column_int(m_stmt, m_saldoFinal);
            sqlite3_reset(m_stmt);
        }
        return total;
    }

private:
    sqlite3* m_handle = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    int m_saldoFinal = 0;
};

template <class Pass> void timePasses(benchmark::State& state, const QString& query) {
    Pass pass(query);
    for (auto _ : state)
        benchmark::DoNotOptimize(pass());
}

// This machine's other work slows the two loops down unevenly from one second to the next, so each ratio is
// taken from two passes run one right after the other, under the same load.
void printRecordsetRatio(const char* name, const QString& query, double goal) {
    constexpr int kPairs = 15;
    RecordsetPass recordset(query);
    SqliteStepPass raw(query);
    recordset(); // plans the query and warms both
    raw();
    const PairedTimings timings = timeInPairs(
        kPairs, [&] { benchmark::DoNotOptimize(recordset()); }, [&] { benchmark::DoNotOptimize(raw()); });
    const RatioSpread ratio = timings.wallRatio();
    std::printf("%s: Recordset %.1f ms, sqlite3_step %.1f ms (medians); ratio %.2f, the median of %d pairs "
                "(%.2f-%.2f; goal <= %.2f)\n",
                name, 1000 * timings.oursMedianSeconds(), 1000 * timings.anchorMedianSeconds(), ratio.median,
                timings.pairs(), ratio.min, ratio.max, goal);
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
        benchmark::RegisterBenchmark((std::string("Recordset/") + name).c_str(), timePasses<RecordsetPass>, query)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("SqliteStep/") + name).c_str(), timePasses<SqliteStepPass>, query)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    const double goals[] = {1.3, 1.1};
    for (size_t i = 0; i < std::size(queries); ++i)
        printRecordsetRatio(queries[i].first, queries[i].second, goals[i]);
    printWholeTableBytes();
    printLoadAverage();
    return 0;
}
