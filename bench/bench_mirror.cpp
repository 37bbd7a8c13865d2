// The timesheet mirror's "Todos" for 2,000 employees and for 200, one month, through the window's own build: the
// month rows created (a month none of them has yet) and their totals written in one transaction, each employee's
// day table filled, the sections built (company, employee, a table of 31 rows × 11 cells, totals) and the
// document paginated with the real fonts at 600 dpi. The same again for a month whose rows exist with punches
// and amounts on every working day. Timed: the build and the first Pages, the database copied fresh before each
// run outside the time. Targets: 2,000 employees under 20 s, and at most 10.3 × the 200-employee run in CPU time
// (this process's, which other work on a shared machine changes less than the wall clock), the median of pairs.
// Also printed: the process's resident memory before the first mirror, right after a 2,000-employee mirror's
// document is freed, and once the program has given the freed memory back, after the seconds without a new document
// it waits for (platform/heap_policy.h). `--pairs=N` sets the number of pairs (11 by default).
#include "bench/paired_timing.h"
#include "bench/window_bench_setup.h"
#include "core/app_state.h"
#include "core/config_file.h"
#include "document/font_metrics_600.h"
#include "document/page_values.h"
#include "document/paper_printer.h"
#include "document/qcDocument.h"
#include "platform/dao/database.h"
#include "platform/heap_policy.h"
#include "printing/dialogs/qcPrinter.h"
#include "reports/mirror_months.h"
#include "reports/rlt_espelho.h"
#include "tests/support/fake_printers.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

WindowBenchSetup* g_setup = nullptr;

struct Figures {
    double seconds = 0;
    double cpuSeconds = 0;
    int pages = 0;
};

std::map<std::string, Figures> g_figures;

// The resident memory of this process, in MiB.
double residentMiB() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double g_residentAtStart = 0;
double g_residentAfterLargest = 0; // after the last 2,000-employee mirror's document was freed

// A database of `employees` with a month row each for January 2015, made once and kept for the runs.
QString hourBankOf(int employees) {
    const QString file = g_setup->path(QStringLiteral("banco%1.mdb").arg(employees));
    if (!QFile::exists(file)) fillHourBank(file, employees, 1);
    return file;
}

// One mirror of every employee for `month`, on a fresh copy of the database; seconds and pages.
Figures mirrorOnce(int employees, const QDate& month) {
    const QString file = g_setup->path(QStringLiteral("Dados.mdb"));
    QFile::remove(file);
    QFile::copy(hourBankOf(employees), file);
    appState().CaminhoBanco = file;
    appState().EmpresaAtiva = 1;
    writeMesCorrente(month);
    PaperPrinter paper(std::make_shared<FontMetrics600>());
    setPrinter(&paper);
    resetPageValues();
    Figures figures;
    {
        rlt_espelho window;
        window.Form_Load();
        window.Combo1->setCurrentIndex(0); // "Todos"
        qcPrinter printer;
        const double cpuStart = paired_timing::processCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        if (!window.buildSections(printer, 1)) std::printf("The mirror was not built.\n");
        figures.pages = printer.Document().Pages();
        figures.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        figures.cpuSeconds = paired_timing::processCpuSeconds() - cpuStart;
    }
    setPrinter(nullptr);
    if (employees == 2000) g_residentAfterLargest = residentMiB();
    return figures;
}

// The month rows alone: opened (created when missing) and totalled for every employee in one transaction.
void BM_MonthRows(benchmark::State& state, int employees, QDate month) {
    for (auto _ : state) {
        const QString file = g_setup->path(QStringLiteral("Dados.mdb"));
        QFile::remove(file);
        QFile::copy(hourBankOf(employees), file);
        appState().EmpresaAtiva = 1;
        dao::Database database = dao::Database::open(file, QStringLiteral(";pwd=358024"));
        std::vector<int32_t> codes;
        for (int code = 1; code <= employees; ++code)
            codes.push_back(code);
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(mirror_months::openMonths(database, codes, month));
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

void BM_Mirror(benchmark::State& state, int employees, QDate month, const char* name) {
    Figures sum;
    for (auto _ : state) {
        const Figures figures = mirrorOnce(employees, month);
        state.SetIterationTime(figures.seconds);
        sum.seconds += figures.seconds;
        sum.cpuSeconds += figures.cpuSeconds;
        sum.pages = figures.pages;
    }
    const auto runs = static_cast<double>(state.iterations());
    g_figures[name] = {sum.seconds / runs, sum.cpuSeconds / runs, sum.pages};
}

const QDate kNewMonth(2015, 2, 1);    // no employee has a row yet
const QDate kFilledMonth(2015, 1, 1); // every employee's row, filled

BENCHMARK_CAPTURE(BM_MonthRows, new_month_200, 200, kNewMonth)->UseManualTime()->Iterations(2);
BENCHMARK_CAPTURE(BM_MonthRows, new_month_2000, 2000, kNewMonth)->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_Mirror, new_month_200, 200, kNewMonth, "new 200")->UseManualTime()->Iterations(2);
BENCHMARK_CAPTURE(BM_Mirror, new_month_2000, 2000, kNewMonth, "new 2000")->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_Mirror, filled_month_200, 200, kFilledMonth, "filled 200")->UseManualTime()->Iterations(2);
BENCHMARK_CAPTURE(BM_Mirror, filled_month_2000, 2000, kFilledMonth, "filled 2000")->UseManualTime()->Iterations(1);

// The ratio of the two sizes from runs in pairs (bench/paired_timing.h), so a load that changes from one second to
// the next weighs on both; medians. Eleven pairs unless --pairs says otherwise, as a burst of the machine's other
// work spoils two or three pairs in a row, which with five moved the median itself. Only for a month whose runs the
// filter chose.
int g_pairs = 11;

void report(const char* kind, QDate month) {
    if (!g_figures.count(std::string(kind) + " 200") || !g_figures.count(std::string(kind) + " 2000")) return;
    int bigPages = 0, basePages = 0;
    const auto timed = [](int employees, QDate month, int& pages) {
        const Figures figures = mirrorOnce(employees, month);
        pages = figures.pages;
        return Timing{figures.seconds, figures.cpuSeconds};
    };
    const PairedTimings timings = timeInPairs(
        g_pairs, [&] { return timed(2000, month, bigPages); }, [&] { return timed(200, month, basePages); });
    const RatioSpread cpu = timings.cpuRatio();
    double slowest = 0;
    std::vector<double> bigCpu, baseCpu;
    for (int i = 0; i < timings.pairs(); ++i) {
        slowest = std::max(slowest, timings.ours[i].wallSeconds);
        bigCpu.push_back(timings.ours[i].cpuSeconds);
        baseCpu.push_back(timings.anchor[i].cpuSeconds);
    }
    // How far the 2,000-employee run's CPU time moved from pair to pair: how much the shared machine's other work
    // changed while the pairs ran.
    const RatioSpread bigCpuSpread = paired_timing::spreadOf(bigCpu);
    std::printf("%s month: 2,000 employees %.2f s, %.2f s CPU (%.2f-%.2f; %d pages; target under 20 s), 200 employees "
                "%.2f s, %.2f s CPU (%d pages) (medians); ratio %.2f in CPU time, the median of %d pairs (%.2f-%.2f; "
                "target at most 10.3), %.1f in wall time: %s\n",
                kind, timings.oursMedianSeconds(), bigCpuSpread.median, bigCpuSpread.min, bigCpuSpread.max, bigPages,
                timings.anchorMedianSeconds(), paired_timing::median(baseCpu), basePages, cpu.median, g_pairs, cpu.min,
                cpu.max, timings.wallRatio().median, slowest < 20 && cpu.median <= 10.3 ? "met" : "MISSED");
}

} // namespace

int main(int argc, char** argv) {
    WindowBenchSetup setup(argc, argv);
    g_setup = &setup;
    g_pairs = paired_timing::pairsOption(argc, argv, g_pairs);
    FakePrinters printers; // "PDF" among them, so no box asks for a printer
    benchmark::Initialize(&argc, argv);
    g_residentAtStart = residentMiB();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    report("new", kNewMonth);
    report("filled", kFilledMonth);
    if (g_residentAfterLargest > 0) {
        while (heap_policy::giveBackWaiting())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        std::printf("Resident memory: %.0f MiB before the first mirror, %.0f MiB right after a 2,000-employee mirror's "
                    "document was freed, %.0f MiB once the program had given the freed memory back\n",
                    g_residentAtStart, g_residentAfterLargest, residentMiB());
    }
    printLoadAverage();
    return 0;
}
