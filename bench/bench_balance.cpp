// The balance reports over 2,000 employees in 20 departments × 120 months (240,000 month rows).
//
// Balance by department: one month's figures (count, sum and half-even average per department, the total row)
// and its document built without laying it out, against one raw sqlite3 aggregate query that gives the same
// figures (goal: ratio at most 4).
//
// Annual balance table: one year of every employee, its 24,000 month rows recomputed and stored in one
// transaction, with the document (goal: under 5 s).
//
// The balance by department against its anchor in pairs run one right after the other (bench/paired_timing.h), whose
// ratios' median, lowest and highest are printed with the machine's load; the annual table, which has no anchor, is
// the fastest of three runs. HORALIS_BENCH_DATABASE names a file to fill once and reuse.
#include "bench/paired_timing.h"
#include "bench/plain_ptbr.h"
#include "bench/raw_connection.h"
#include "bench/recording_reporter.h"
#include "bench/window_bench_setup.h"
#include "core/app_state.h"
#include "document/fixed_metrics.h"
#include "document/page_values.h"
#include "document/paper_printer.h"
#include "platform/dao/database.h"
#include "platform/scripted_ui_host.h"
#include "printing/dialogs/qcPrinter.h"
#include "reports/balance_figures.h"
#include "reports/rlt_ExtratoAno.h"
#include "reports/rlt_SaldoDepto.h"
#include "reports/year_balances.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <sqlite3.h>

namespace {

constexpr int kEmployees = 2000;
constexpr int kMonths = 120;
constexpr int kDepartments = 20;
constexpr int kCompany = 1;
const QString kMonth = QStringLiteral("06/2020");
constexpr int kYear = 2020;

QString g_path;

dao::Database openBank() {
    return dao::Database::open(g_path, QStringLiteral(";pwd=358024"));
}

// The hour bank's employees spread over 20 departments, named with mixed case as users type them.
void spreadOverDepartments() {
    dao::Database database = openBank();
    database.Execute(QStringLiteral("UPDATE FUNCS SET DEPTO = 'Departamento ' || (Codigo % ?)"), {kDepartments});
}

// The month's figures and the document built, without laying it out; the departments found.
size_t departmentFiguresOnce(dao::Database& database) {
    const auto departments = balance_figures::departmentBalances(database, kCompany, kMonth);
    qcPrinter printer;
    buildBalanceByDepartment(printer, database, kMonth, departments, kCompany);
    benchmark::DoNotOptimize(balance_figures::totalsOf(departments).average());
    return departments.size();
}

void departmentFigures(benchmark::State& state) {
    dao::Database database = openBank();
    for (auto _ : state)
        if (departmentFiguresOnce(database) != kDepartments) state.SkipWithError("a department is missing");
}

// The same figures from one aggregate statement: count and sum per department (grouped in the column's PTBR
// order, as the program groups them), the averages rounded alike.
class RawAggregate {
public:
    RawAggregate() : m_raw(g_path) {
        registerPlainPtbr(m_raw.handle());
        m_stmt = m_raw.prepare(QStringLiteral("SELECT f.DEPTO, COUNT(*), SUM(COALESCE(h.SaldoFinal, 0)) FROM FUNCS f "
                                              "LEFT JOIN HORAS h ON h.Matricula = f.Codigo AND h.mesano = ?1 "
                                              "WHERE f.Empresa = ?2 GROUP BY f.DEPTO ORDER BY f.DEPTO"));
    }
    ~RawAggregate() { sqlite3_finalize(m_stmt); }
    RawAggregate(const RawAggregate&) = delete;
    RawAggregate& operator=(const RawAggregate&) = delete;

    // The departments found; 0 when the statement did not prepare.
    int operator()() {
        if (!m_stmt) return 0;
        sqlite3_bind_text(m_stmt, 1, m_month.constData(), static_cast<int>(m_month.size()), SQLITE_STATIC);
        sqlite3_bind_int(m_stmt, 2, kCompany);
        int64_t count = 0, sum = 0;
        int departments = 0;
        while (sqlite3_step(m_stmt) == SQLITE_ROW) {
            const int64_t departmentCount = sqlite3_column_int64(m_stmt, 1);
            const int64_t departmentSum = sqlite3_column_int64(m_stmt, 2);
            benchmark::DoNotOptimize(std::nearbyint(double(departmentSum) / double(departmentCount)));
            count += departmentCount;
            sum += departmentSum;
            ++departments;
        }
        sqlite3_reset(m_stmt);
        benchmark::DoNotOptimize(std::nearbyint(double(sum) / double(count)));
        return departments;
    }

private:
    RawConnection m_raw;
    sqlite3_stmt* m_stmt = nullptr;
    const QByteArray m_month = kMonth.toUtf8();
};

void departmentFiguresThroughSqlite(benchmark::State& state) {
    RawAggregate aggregate;
    for (auto _ : state)
        if (aggregate() != kDepartments) state.SkipWithError("a department is missing");
}

constexpr int kPairs = 15;
// A run of the figures takes a few milliseconds: each side of a pair runs them this many times.
constexpr int kRunsPerSide = 5;

void printDepartmentRatio() {
    dao::Database database = openBank();
    RawAggregate aggregate;
    bool everyDepartment = true;
    const auto oursOnce = [&] { everyDepartment = departmentFiguresOnce(database) == kDepartments && everyDepartment; };
    const auto anchorOnce = [&] { everyDepartment = aggregate() == kDepartments && everyDepartment; };
    const auto ours = paired_timing::repeated(kRunsPerSide, oursOnce);
    const auto anchor = paired_timing::repeated(kRunsPerSide, anchorOnce);
    paired_timing::warmUp(ours);
    paired_timing::warmUp(anchor);
    printPairedRatio("Balance by department, five times", "figures and document", "sqlite3 aggregate",
                     timeInPairs(kPairs, ours, anchor), "goal <= 4");
    if (!everyDepartment) std::printf("A department is missing.\n");
}

void zeroYearTotals(benchmark::State& state) {
    state.PauseTiming();
    dao::Database database = openBank();
    database.Execute(QStringLiteral("UPDATE HORAS SET Total_ATrab = 0, Total_Trab = 0, SaldoFinal = 0 "
                                    "WHERE substr(mesano, 4) = ?"),
                     {QString::number(kYear)});
    state.ResumeTiming();
}

void annualTable(benchmark::State& state) {
    dao::Database database = openBank();
    for (auto _ : state) {
        zeroYearTotals(state);
        const auto employees = year_balances::yearBalances(database, kCompany, std::nullopt, kYear);
        qcPrinter printer;
        buildAnnualBalance(printer, database, employees, kCompany);
        benchmark::DoNotOptimize(year_balances::grandTotal(employees));
    }
}

} // namespace

int main(int argc, char** argv) {
    const WindowBenchSetup setup(argc, argv);
    g_path = setup.hourBank(kEmployees, kMonths);
    spreadOverDepartments();
    ScriptedUiHost host; // no box may show
    setUiHost(&host);
    PaperPrinter paper(std::make_shared<FixedMetrics>());
    setPrinter(&paper);
    resetPageValues();
    appState().CaminhoBanco = g_path;
    appState().EmpresaAtiva = kCompany;

    // Google Benchmark's own timings of each, for a profile of one of them (--benchmark_filter); the ratio comes from
    // the pairs below.
    const auto measure = [](const char* name, void (*function)(benchmark::State&), int iterations, int repetitions) {
        benchmark::RegisterBenchmark(name, function)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(iterations)
            ->Repetitions(repetitions)
            ->ReportAggregatesOnly(false);
    };
    measure("SaldoDepto/FiguresAndDocument", departmentFigures, 5, 1);
    measure("SqliteStep/DepartmentAggregate", departmentFiguresThroughSqlite, 5, 1);
    measure("ExtratoAno/YearRecomputedAndDocument", annualTable, 1, 3);
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double year = reporter.fastest("ExtratoAno/YearRecomputedAndDocument");
    printDepartmentRatio();
    if (year > 0)
        std::printf("Annual table of %d employees (%d month rows recomputed) %.0f ms, the fastest of 3 runs (goal < "
                    "5000)\n",
                    kEmployees, kEmployees * 12, year);
    printLoadAverage();
    setPrinter(nullptr);
    setUiHost(nullptr);
    return 0;
}
