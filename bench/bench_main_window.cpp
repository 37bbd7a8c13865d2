// The main window's employee list as the user waits for it: ShowFuncs for 2,000 employees × 120 month rows each and
// the list painted, in the main window shown at its designed size, in pairs run one right after the other
// (bench/paired_timing.h), against two anchors read by raw sqlite3_step on a connection whose PTBR is a plain ICU
// collation of Brazilian Portuguese with case ignored (the order the program's own gives, with none of its code): the
// list's plain query as it was before the sums checked the month keys and the balances' bounds (a correlated sum of
// SaldoFinal, nothing else), which is what the list costs at least, and the window's own query, which shows what the
// database layer, the window and the painting add to it. Prints each paired ratio's median, lowest and highest with
// the machine's load (goals: at most 1.30 against the plain query, at most 1.50 against the window's own), and the
// window's query without each of the indexes it goes through against the same query with them.
// HORALIS_BENCH_DATABASE names a file to fill once and reuse.
#include "bench/paired_timing.h"
#include "bench/plain_ptbr.h"
#include "bench/recording_reporter.h"
#include "bench/window_bench_setup.h"
#include "core/app_state.h"
#include "core/database_connection.h"
#include "core/month_balances.h"
#include "grid/CellGrid.h"
#include "main/FrmMain.h"
#include "platform/scripted_ui_host.h"

#include <QApplication>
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

// What the user waits for: the list read and filled, and painted.
void showAndPaintList() {
    g_window->ShowFuncs();
    g_window->lvFUNCS->repaint();
}

void showFuncs(benchmark::State& state) {
    for (auto _ : state)
        showAndPaintList();
}

// The list as the former plain query gave it: the correlated sum alone, which SQLite runs through the index on
// HORAS (Matricula, SaldoFinal).
const QString kPlainList = QStringLiteral(
    "SELECT Codigo, Matricula, Nome, Depto, rescisao, Cargo, (SELECT SUM(HORAS.SaldoFinal) FROM HORAS WHERE "
    "HORAS.Matricula = FUNCS.Codigo) AS TKS FROM FUNCS WHERE FUNCS.Empresa = ? ORDER BY rescisao, Nome");

// The list and its sums as `sql` gives them, each field read as the window reads it.
class RawList {
public:
    explicit RawList(const QString& sql) {
        sqlite3_open_v2(QFile::encodeName(g_path).constData(), &m_handle, SQLITE_OPEN_READWRITE, nullptr);
        registerPlainPtbr(m_handle);
        sqlite3_prepare_v2(m_handle, sql.toUtf8().constData(), -1, &m_stmt, nullptr);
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

void listThrough(benchmark::State& state, const QString& sql) {
    RawList list(sql);
    for (auto _ : state)
        if (list() != kEmployees) state.SkipWithError("the query did not list every employee");
}

void windowQueryThroughSqliteStep(benchmark::State& state) {
    listThrough(state, month_balances::bankBalanceQuery());
}

void plainQueryThroughSqliteStep(benchmark::State& state) {
    listThrough(state, kPlainList);
}

void executeOn(const QString& sql) {
    sqlite3* handle = nullptr;
    sqlite3_open_v2(QFile::encodeName(g_path).constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(handle, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    sqlite3_close(handle);
}

// The window's query with one of the indexes every start adds dropped; the start's upgrade adds it again.
void windowQueryWithout(benchmark::State& state, const char* index) {
    executeOn(QStringLiteral("DROP INDEX IF EXISTS %1").arg(QLatin1String(index)));
    windowQueryThroughSqliteStep(state);
    modHoralis::AtualizaBanco();
}

void withoutBalanceIndex(benchmark::State& state) {
    windowQueryWithout(state, modHoralis::kBalanceIndex);
}

void withoutUnsummableRowsIndex(benchmark::State& state) {
    windowQueryWithout(state, month_balances::kUnsummableRowsIndex);
}

void printListRatios() {
    RawList plain(kPlainList);
    RawList own(month_balances::bankBalanceQuery());
    showAndPaintList(); // warms all three
    plain();
    own();
    printPairedRatio("The list of 2,000 employees, painted", "ShowFuncs", "the plain query's sqlite3_step",
                     timeInPairs(kPairs, showAndPaintList, [&] { plain(); }), "goal <= 1.30");
    printPairedRatio("The list of 2,000 employees, painted", "ShowFuncs", "its own query's sqlite3_step",
                     timeInPairs(kPairs, showAndPaintList, [&] { own(); }), "goal <= 1.50");
}

// What an index saves, from Google Benchmark's own timings of the window's query in the same run.
void printWithoutIndex(const RecordingReporter& reporter, const char* run, const char* index) {
    const double with_ms = reporter.time("SqliteStep/WindowQuery");
    const double without_ms = reporter.time(run);
    if (with_ms > 0 && without_ms > 0)
        std::printf("The window's query through sqlite3_step without the index %s: %.1f ms, %.2f x the query with it\n",
                    index, without_ms, without_ms / with_ms);
}

} // namespace

int main(int argc, char** argv) {
    const WindowBenchSetup setup(argc, argv);
    g_path = setup.hourBank(kEmployees, kMonths);
    ScriptedUiHost host; // the window must load without a box: one company, its employees, no password
    setUiHost(&host);
    appState().CaminhoBanco = g_path;
    modHoralis::AtualizaBanco(); // a database kept from before the indexes every start adds
    FrmMain window;
    window.show(); // at its designed size, so the list paints the rows a user sees
    QApplication::processEvents();
    g_window = &window;

    benchmark::RegisterBenchmark("FrmMain/ShowFuncs", showFuncs)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SqliteStep/PlainQuery", plainQueryThroughSqliteStep)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SqliteStep/WindowQuery", windowQueryThroughSqliteStep)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SqliteStep/WindowQueryWithoutBalanceIndex", withoutBalanceIndex)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SqliteStep/WindowQueryWithoutUnsummableRowsIndex", withoutUnsummableRowsIndex)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    printListRatios();
    printWithoutIndex(reporter, "SqliteStep/WindowQueryWithoutBalanceIndex", modHoralis::kBalanceIndex);
    printWithoutIndex(reporter, "SqliteStep/WindowQueryWithoutUnsummableRowsIndex",
                      month_balances::kUnsummableRowsIndex);
    printLoadAverage();
    g_window = nullptr;
    setUiHost(nullptr);
    return 0;
}
