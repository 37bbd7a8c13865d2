// The main window's employee list: ShowFuncs for 2,000 employees × 120 month rows each, against the same
// list and sums read by one raw sqlite3_step query on a connection with PTBR registered, in pairs run one right
// after the other (bench/paired_timing.h). Prints the paired ratios' median, lowest and highest with the machine's
// load (goal: at most 1.5, and ShowFuncs under 100 ms), and the raw query without the index HORAS_Saldo against
// the same query with it. HORALIS_BENCH_DATABASE names a file to fill once and reuse.
#include "bench/paired_timing.h"
#include "bench/recording_reporter.h"
#include "bench/window_bench_setup.h"
#include "core/app_state.h"
#include "core/month_balances.h"
#include "main/FrmMain.h"
#include "platform/dao/connection.h"
#include "platform/scripted_ui_host.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

namespace {

constexpr int kEmployees = 2000;
constexpr int kMonths = 120;
constexpr int kCompany = 1;
constexpr int kPairs = 15;

QString g_path;
FrmMain* g_window = nullptr;

void showFuncs(benchmark::State& state) {
    for (auto _ : state)
        g_window->ShowFuncs();
}

// The list and its sums as the window's query gives them, each field read as the window reads it.
class RawList {
public:
    RawList() {
        sqlite3_open_v2(QFile::encodeName(g_path).constData(), &m_handle, SQLITE_OPEN_READWRITE, nullptr);
        dao::detail::registerPtbrCollation(m_handle);
        sqlite3_prepare_v2(m_handle, month_balances::bankBalanceQuery().toUtf8().constData(), -1, &m_stmt, nullptr);
    }
    RawList(const RawList&) = delete;
    RawList& operator=(const RawList&) = delete;
    ~RawList() {
        sqlite3_finalize(m_stmt);
        sqlite3_close(m_handle);
    }
    // The employees listed.
    int operator()() {
        int64_t total = 0;
        int rows = 0;
        sqlite3_bind_int(m_stmt, 1, kCompany);
        while (sqlite3_step(m_stmt) == SQLITE_ROW) {
            for (int column : {2, 3, 4, 5})
                benchmark::DoNotOptimize(sqlite3_column_text(m_stmt, column));
            total += sqlite3_column_int(m_stmt, 0) + sqlite3_column_int(m_stmt, 1) + sqlite3_column_int64(m_stmt, 6);
            ++rows;
        }
        sqlite3_reset(m_stmt);
        benchmark::DoNotOptimize(total);
        return rows;
    }

private:
    sqlite3* m_handle = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
};

void listThroughSqliteStep(benchmark::State& state) {
    RawList list;
    for (auto _ : state)
        if (list() != kEmployees) state.SkipWithError("the query did not list every employee");
}

void executeOn(const QString& sql) {
    sqlite3* handle = nullptr;
    sqlite3_open_v2(QFile::encodeName(g_path).constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(handle, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    sqlite3_close(handle);
}

const QString kCreateIndex = QStringLiteral("CREATE INDEX IF NOT EXISTS HORAS_Saldo ON HORAS (Matricula, SaldoFinal)");

void listWithoutIndex(benchmark::State& state) {
    executeOn(QStringLiteral("DROP INDEX IF EXISTS HORAS_Saldo"));
    listThroughSqliteStep(state);
    executeOn(kCreateIndex);
}

void printListRatio() {
    RawList list;
    g_window->ShowFuncs(); // warms both
    list();
    const PairedTimings timings = timeInPairs(
        kPairs, [] { g_window->ShowFuncs(); }, [&] { list(); });
    printPairedRatio("The list of 2,000 employees", "ShowFuncs", "sqlite3_step", timings,
                     "goal <= 1.50, and ShowFuncs under 100 ms");
}

} // namespace

int main(int argc, char** argv) {
    const WindowBenchSetup setup(argc, argv);
    g_path = setup.hourBank(kEmployees, kMonths);
    executeOn(kCreateIndex); // a database kept from before the index
    ScriptedUiHost host;     // the window must load without a box: one company, its employees, no password
    setUiHost(&host);
    appState().CaminhoBanco = g_path;
    FrmMain window;
    g_window = &window;

    benchmark::RegisterBenchmark("FrmMain/ShowFuncs", showFuncs)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SqliteStep/ListAndSums", listThroughSqliteStep)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SqliteStep/ListAndSumsWithoutIndex", listWithoutIndex)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    printListRatio();
    // What the index saves, from Google Benchmark's own timings of the raw query in the same run.
    const double raw_ms = reporter.time("SqliteStep/ListAndSums");
    const double unindexed_ms = reporter.time("SqliteStep/ListAndSumsWithoutIndex");
    if (raw_ms > 0 && unindexed_ms > 0)
        std::printf("sqlite3_step without the index HORAS_Saldo: %.1f ms, %.2f x the query with it\n", unindexed_ms,
                    unindexed_ms / raw_ms);
    printLoadAverage();
    g_window = nullptr;
    setUiHost(nullptr);
    return 0;
}
