// The main window's employee list: ShowFuncs for 2,000 employees × 120 month rows each, against the same
// list and sums read by one raw sqlite3_step query on a connection with PTBR registered. Prints both times
// and the ratio (goal: at most 1.5, and ShowFuncs under 100 ms), and the raw time without the index
// HORAS_Saldo. HORALIS_BENCH_DATABASE names a file to fill once and reuse.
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

QString g_path;
FrmMain* g_window = nullptr;

void showFuncs(benchmark::State& state) {
    for (auto _ : state)
        g_window->ShowFuncs();
}

// The list and its sums as the window's query gives them, each field read as the window reads it.
void listThroughSqliteStep(benchmark::State& state) {
    sqlite3* handle = nullptr;
    sqlite3_open_v2(QFile::encodeName(g_path).constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
    dao::detail::registerPtbrCollation(handle);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(handle, month_balances::bankBalanceQuery().toUtf8().constData(), -1, &stmt, nullptr);
    for (auto _ : state) {
        int64_t total = 0;
        int rows = 0;
        sqlite3_bind_int(stmt, 1, kCompany);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int column : {2, 3, 4, 5})
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, column));
            total += sqlite3_column_int(stmt, 0) + sqlite3_column_int(stmt, 1) + sqlite3_column_int64(stmt, 6);
            ++rows;
        }
        sqlite3_reset(stmt);
        benchmark::DoNotOptimize(total);
        if (rows != kEmployees) state.SkipWithError("the query did not list every employee");
    }
    sqlite3_finalize(stmt);
    sqlite3_close(handle);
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

    const double window_ms = reporter.time("FrmMain/ShowFuncs");
    const double raw_ms = reporter.time("SqliteStep/ListAndSums");
    const double unindexed_ms = reporter.time("SqliteStep/ListAndSumsWithoutIndex");
    if (window_ms > 0 && raw_ms > 0)
        std::printf("ShowFuncs %.1f ms (goal < 100), sqlite3_step %.1f ms, ratio %.2f (goal <= 1.50)\n", window_ms,
                    raw_ms, window_ms / raw_ms);
    if (unindexed_ms > 0) std::printf("sqlite3_step without the index HORAS_Saldo: %.1f ms\n", unindexed_ms);
    g_window = nullptr;
    setUiHost(nullptr);
    return 0;
}
