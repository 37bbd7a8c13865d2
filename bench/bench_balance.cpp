// The balance reports over 2,000 employees in 20 departments × 120 months (240,000 month rows).
//
// Balance by department: one month's figures (count, sum and half-even average per department, the total row)
// and its document built without laying it out, against one raw sqlite3 aggregate query that gives the same
// figures (goal: ratio at most 4).
//
// Annual balance table: one year of every employee, its 24,000 month rows recomputed and stored in one
// transaction, with the document (goal: under 5 s).
//
// Each runs three times and the fastest run counts. HORALIS_BENCH_DATABASE names a file to fill once and reuse.
#include "bench/raw_connection.h"
#include "bench/recording_reporter.h"
#include "bench/window_bench_setup.h"
#include "core/app_state.h"
#include "document/fixed_metrics.h"
#include "document/page_values.h"
#include "document/paper_printer.h"
#include "platform/dao/connection.h"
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

void departmentFigures(benchmark::State& state) {
    dao::Database database = openBank();
    for (auto _ : state) {
        const auto departments = balance_figures::departmentBalances(database, kCompany, kMonth);
        if (departments.size() != kDepartments) state.SkipWithError("a department is missing");
        qcPrinter printer;
        buildBalanceByDepartment(printer, database, kMonth, departments, kCompany);
        benchmark::DoNotOptimize(balance_figures::totalsOf(departments).average());
    }
}

// The same figures from one aggregate statement: count and sum per department (grouped in the column's PTBR
// order, as the program groups them), the averages rounded alike.
void departmentFiguresThroughSqlite(benchmark::State& state) {
    RawConnection raw(g_path);
    dao::detail::registerPtbrCollation(raw.handle());
    sqlite3_stmt* stmt =
        raw.prepare(QStringLiteral("SELECT f.DEPTO, COUNT(*), SUM(COALESCE(h.SaldoFinal, 0)) FROM FUNCS f "
                                   "LEFT JOIN HORAS h ON h.Matricula = f.Codigo AND h.mesano = ?1 "
                                   "WHERE f.Empresa = ?2 GROUP BY f.DEPTO ORDER BY f.DEPTO"));
    if (!stmt) state.SkipWithError("the aggregate does not prepare");
    const QByteArray month = kMonth.toUtf8();
    int departments = 0;
    for (auto _ : state) {
        sqlite3_bind_text(stmt, 1, month.constData(), static_cast<int>(month.size()), SQLITE_STATIC);
        sqlite3_bind_int(stmt, 2, kCompany);
        int64_t count = 0, sum = 0;
        departments = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const int64_t departmentCount = sqlite3_column_int64(stmt, 1);
            const int64_t departmentSum = sqlite3_column_int64(stmt, 2);
            benchmark::DoNotOptimize(std::nearbyint(double(departmentSum) / double(departmentCount)));
            count += departmentCount;
            sum += departmentSum;
            ++departments;
        }
        sqlite3_reset(stmt);
        benchmark::DoNotOptimize(std::nearbyint(double(sum) / double(count)));
    }
    if (departments != kDepartments) state.SkipWithError("the aggregate did not find every department");
    sqlite3_finalize(stmt);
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

    const auto measure = [](const char* name, void (*function)(benchmark::State&), int iterations) {
        benchmark::RegisterBenchmark(name, function)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(iterations)
            ->Repetitions(3)
            ->ReportAggregatesOnly(false);
    };
    measure("SaldoDepto/FiguresAndDocument", departmentFigures, 5);
    measure("SqliteStep/DepartmentAggregate", departmentFiguresThroughSqlite, 5);
    measure("ExtratoAno/YearRecomputedAndDocument", annualTable, 1);
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double figures = reporter.fastest("SaldoDepto/FiguresAndDocument");
    const double raw = reporter.fastest("SqliteStep/DepartmentAggregate");
    const double year = reporter.fastest("ExtratoAno/YearRecomputedAndDocument");
    if (figures > 0 && raw > 0)
        std::printf("Balance by department %.2f ms, sqlite3 aggregate %.2f ms, ratio %.2f (goal <= 4)\n", figures, raw,
                    figures / raw);
    if (year > 0)
        std::printf("Annual table of %d employees (%d month rows recomputed) %.0f ms (goal < 5000)\n", kEmployees,
                    kEmployees * 12, year);
    setPrinter(nullptr);
    setUiHost(nullptr);
    return 0;
}
