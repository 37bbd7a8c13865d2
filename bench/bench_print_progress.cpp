// Printing the timesheet mirror of 2,000 employees to "PDF" through PrintDoc with the progress dialog, against the
// same document through PrintDoc without it (ShowPrintProgress False), on the real event loop (offscreen) and the
// program's printer. The dialog prints a page a tick of a timer whose next tick is due at once, the window's events
// running between pages, so its cost over the direct path is those events and its own drawing; the ratio (goal at
// most 1.05) is the median of pairs run one right after the other (bench/paired_timing.h), as the load of a shared
// machine changes from one second to the next. CPU time is printed beside it, and the load average at the end.
// Then Cancel: pressed at a time of the run, the time from its press to PrintDoc's return, the job abandoned (goal
// under 0.1 s).
#include "bench/paired_timing.h"
#include "bench/program_pdf_printer.h"
#include "bench/window_bench_setup.h"
#include "controls/button.h"
#include "core/app_state.h"
#include "core/config_file.h"
#include "platform/qt_ui_host.h"
#include "printing/dialogs/frmPrinting.h"
#include "printing/dialogs/qcPrinter.h"
#include "reports/rlt_espelho.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QSet>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kEmployees = 2000;
constexpr int kPairs = 9;
constexpr int kCancels = 7;
const QDate kMonth(2015, 1, 1);

// Counts how often the progress dialog's page counter is drawn, and the different pages it shows, so the run
// proves that the window's events, its painting among them, run between pages.
class CounterPaints : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            pagesShown.insert(static_cast<QLabel*>(watched)->text());
        }
        return false;
    }
    int paints = 0;
    QSet<QString> pagesShown;
};

// The desktop as the program has it, except that the PDF file is named without a dialog; the page counter of
// each progress dialog is watched.
class BenchHost : public QtUiHost {
public:
    std::optional<QString> saveFile(const QString&, const QString&, const QString&) override { return file; }
    int runModal(QDialog& dialog) override {
        auto* progress = qobject_cast<frmPrinting*>(&dialog);
        if (!progress) return QtUiHost::runModal(dialog);
        counterPaints = std::make_unique<CounterPaints>();
        progress->lblPage->installEventFilter(counterPaints.get());
        const int result = QtUiHost::runModal(dialog);
        progress->lblPage->removeEventFilter(counterPaints.get());
        return result;
    }
    QString file;
    std::unique_ptr<CounterPaints> counterPaints; // of the last progress dialog
};

void printOnce(qcPrinter& mirror, bool withProgress) {
    PrintDocArgs args;
    args.ShowPrintOptions = false;
    args.ShowPrintProgress = withProgress;
    mirror.PrintDoc(args);
}

frmPrinting* progressDialog() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<frmPrinting*>(window); dialog && dialog->isVisible()) return dialog;
    return nullptr;
}

// Cancel is pressed `after` the run starts; the seconds from the time it was due to PrintDoc's return (a press
// waits in the queue for the run's next yield, as a user's click does), or -1 when the run ended first. The press
// is timed precisely (a coarse timer may fire early) and goes with this run.
double cancelOnce(qcPrinter& mirror, std::chrono::milliseconds after) {
    std::chrono::steady_clock::time_point start, pressed;
    bool cancelled = false;
    QTimer press;
    press.setSingleShot(true);
    press.setTimerType(Qt::PreciseTimer);
    QObject::connect(&press, &QTimer::timeout, [&] {
        frmPrinting* dialog = progressDialog();
        if (!dialog) return;
        pressed = start + after;
        cancelled = true;
        dialog->cmdClose->click();
    });
    start = std::chrono::steady_clock::now();
    press.start(after);
    PrintDocArgs args;
    args.ShowPrintOptions = false;
    mirror.PrintDoc(args);
    return cancelled ? secondsSince(pressed) : -1;
}

struct Bench {
    qcPrinter* mirror = nullptr;
    BenchHost* host = nullptr;
} g_bench;

void BM_PrintDoc(benchmark::State& state, bool withProgress) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        printOnce(*g_bench.mirror, withProgress);
        state.SetIterationTime(secondsSince(start));
    }
    state.counters["pages"] = g_bench.mirror->Document().Pages();
}
BENCHMARK_CAPTURE(BM_PrintDoc, with_progress_dialog, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_PrintDoc, direct, false)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

void printPairedRatio(qcPrinter& mirror, const BenchHost& host) {
    const PairedTimings timings = timeInPairs(
        kPairs, [&] { printOnce(mirror, true); }, [&] { printOnce(mirror, false); });
    for (int i = 0; i < timings.pairs(); ++i)
        std::printf("  pair %d: with the dialog %.2f s (%.2f s CPU), direct %.2f s (%.2f s CPU)\n", i + 1,
                    timings.ours[i].wallSeconds, timings.ours[i].cpuSeconds, timings.anchor[i].wallSeconds,
                    timings.anchor[i].cpuSeconds);
    if (const CounterPaints* paints = host.counterPaints.get())
        std::printf("The page counter was drawn %d times in the last run with the dialog, showing %d different "
                    "pages\n",
                    paints->paints, static_cast<int>(paints->pagesShown.size()));
    const RatioSpread wall = timings.wallRatio();
    std::printf("%d pages: with the progress dialog %.2f s, direct %.2f s (medians); ratio %.2f, the median of %d "
                "pairs (%.2f-%.2f; goal <= 1.05); CPU time ratio %.2f\n",
                static_cast<int>(mirror.Document().Pages()), timings.oursMedianSeconds(), timings.anchorMedianSeconds(),
                wall.median, timings.pairs(), wall.min, wall.max, timings.cpuRatio().median);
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
    std::printf("Cancel to the end of the job: %.3f s median, %.3f s slowest of %zu (goal < 0.1 s); %s\n",
                paired_timing::median(latencies), slowest, latencies.size(),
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
        printPairedRatio(mirror, host);
        printCancelLatency(mirror, host);
        printLoadAverage();
    }
    setUiHost(nullptr);
    return 0;
}
