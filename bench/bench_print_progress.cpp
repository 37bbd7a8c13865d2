// Printing the timesheet mirror of 2,000 employees to "PDF" through PrintDoc with the progress dialog, against the
// same document through PrintDoc without it (ShowPrintProgress False), on the real event loop (offscreen) and the
// program's printer. The dialog prints in 100 ms ticks and yields to the window between pages, so its cost over
// the direct path is wall time; the ratio (goal at most 1.3) is the median of pairs run one right after the other,
// which runs first alternating, as the load of a shared machine changes from one second to the next. CPU time is
// printed beside it. Then Cancel: pressed at a time of the run, the time from its press to PrintDoc's return, the
// job abandoned (goal under 0.2 s).
#include "bench/program_pdf_printer.h"
#include "bench/window_bench_setup.h"
#include "controls/button.h"
#include "core/app_state.h"
#include "core/config_file.h"
#include "platform/qt_ui_host.h"
#include "printing/dialogs/frmPrinting.h"
#include "printing/engine/qcPrinter.h"
#include "reports/rlt_espelho.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr int kEmployees = 2000;
constexpr int kPairs = 7;
constexpr int kCancels = 5;
const QDate kMonth(2015, 1, 1);

// The desktop as the program has it, except that the PDF file is named without a dialog.
class BenchHost : public QtUiHost {
public:
    std::optional<QString> saveFile(const QString&, const QString&, const QString&) override { return file; }
    QString file;
};

struct Run {
    double wallSeconds = 0;
    double cpuSeconds = 0;
};

double cpuSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

Run printOnce(qcPrinter& mirror, bool withProgress) {
    PrintDocArgs args;
    args.ShowPrintOptions = false;
    args.ShowPrintProgress = withProgress;
    const double cpuStart = cpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    mirror.PrintDoc(args);
    return {secondsSince(start), cpuSeconds() - cpuStart};
}

frmPrinting* progressDialog() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<frmPrinting*>(window); dialog && dialog->isVisible()) return dialog;
    return nullptr;
}

// Cancel is pressed `after` the run starts; the seconds from the time it was due to PrintDoc's return (a press
// waits in the queue for the run's next yield, as a user's click does), or -1 when the run ended first.
double cancelOnce(qcPrinter& mirror, std::chrono::milliseconds after) {
    std::chrono::steady_clock::time_point pressed;
    bool cancelled = false;
    const auto start = std::chrono::steady_clock::now();
    QTimer::singleShot(after, [&] {
        frmPrinting* dialog = progressDialog();
        if (!dialog) return;
        pressed = start + after;
        cancelled = true;
        dialog->cmdClose->click();
    });
    PrintDocArgs args;
    args.ShowPrintOptions = false;
    mirror.PrintDoc(args);
    return cancelled ? secondsSince(pressed) : -1;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Bench {
    qcPrinter* mirror = nullptr;
    BenchHost* host = nullptr;
} g_bench;

void BM_PrintDoc(benchmark::State& state, bool withProgress) {
    for (auto _ : state)
        state.SetIterationTime(printOnce(*g_bench.mirror, withProgress).wallSeconds);
    state.counters["pages"] = g_bench.mirror->Document().Pages();
}
BENCHMARK_CAPTURE(BM_PrintDoc, with_progress_dialog, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_PrintDoc, direct, false)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

void printPairedRatio(qcPrinter& mirror) {
    std::vector<double> dialogWall, directWall, wallRatios, cpuRatios;
    for (int i = 0; i < kPairs; ++i) {
        Run dialog, direct;
        if (i % 2 == 1) direct = printOnce(mirror, false);
        dialog = printOnce(mirror, true);
        if (i % 2 == 0) direct = printOnce(mirror, false);
        dialogWall.push_back(dialog.wallSeconds);
        directWall.push_back(direct.wallSeconds);
        wallRatios.push_back(dialog.wallSeconds / direct.wallSeconds);
        cpuRatios.push_back(dialog.cpuSeconds / direct.cpuSeconds);
        std::printf("  pair %d: with the dialog %.2f s (%.2f s CPU), direct %.2f s (%.2f s CPU)\n", i + 1,
                    dialog.wallSeconds, dialog.cpuSeconds, direct.wallSeconds, direct.cpuSeconds);
    }
    const auto [lowest, highest] = std::minmax_element(wallRatios.begin(), wallRatios.end());
    std::printf("%d pages: with the progress dialog %.2f s, direct %.2f s (medians); ratio %.2f, the median of %d "
                "pairs (%.2f-%.2f; goal <= 1.3); CPU time ratio %.2f\n",
                static_cast<int>(mirror.Document().Pages()), median(dialogWall), median(directWall), median(wallRatios),
                kPairs, *lowest, *highest, median(cpuRatios));
}

void printCancelLatency(qcPrinter& mirror, BenchHost& host) {
    host.file = host.file + QStringLiteral(".cancelado.pdf");
    std::vector<double> latencies;
    for (int i = 0; i < kCancels; ++i) {
        const double latency = cancelOnce(mirror, std::chrono::milliseconds(500 + 300 * i));
        if (latency >= 0) latencies.push_back(latency);
    }
    if (latencies.empty()) return (void)std::printf("Cancel: every run ended before it was pressed\n");
    const double slowest = *std::max_element(latencies.begin(), latencies.end());
    std::printf("Cancel to the end of the job: %.3f s median, %.3f s slowest of %zu (goal < 0.2 s); %s\n",
                median(latencies), slowest, latencies.size(),
                QFile::exists(host.file) ? "a cancelled job left its file" : "no file left");
}

// The mirror of every employee for the month, laid out on the program's printer, as "&Imprimir" builds it.
bool buildMirror(WindowBenchSetup& setup, qcPrinter& mirror) {
    const QString file = setup.path(QStringLiteral("Dados.mdb"));
    fillHourBank(file, kEmployees, 1);
    appState().CaminhoBanco = file;
    appState().EmpresaAtiva = 1;
    writeMesCorrente(kMonth);
    rlt_espelho window;
    window.Form_Load();
    window.Combo1->setCurrentIndex(0); // "Todos"
    if (!window.buildSections(mirror, 1)) return false;
    mirror.Document().Pages();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    WindowBenchSetup setup(argc, argv);
    ProgramPdfPrinter program;
    BenchHost host;
    host.file = setup.path(QStringLiteral("espelho.pdf"));
    setUiHost(&host);
    {
        qcPrinter mirror;
        std::printf("Building the mirror of %d employees...\n", kEmployees);
        if (!buildMirror(setup, mirror)) {
            std::printf("The mirror was not built.\n");
            return 1;
        }
        g_bench = {&mirror, &host};
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        printPairedRatio(mirror);
        printCancelLatency(mirror, host);
    }
    setUiHost(nullptr);
    return 0;
}
