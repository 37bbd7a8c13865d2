// Laying out a timesheet mirror of 2,000 employees: per employee a title, a heading row repeated on the pages the
// table continues on, 31 rows of 6 cells (CreateColumns and InsertRow) and a page break, about 2,000 pages of
// A4. Timed: the first Pages (every cell measured through its column's template), with the fixed metrics of the
// layout tests and with the 600-dpi real-font metrics; a second Pages with nothing changed; and Pages after one
// column template's FontSize changed (that column's cells measured again). Window messages run through the Qt
// host, as in the program. Targets: first Pages at most 2 s with FixedMetrics and 4 s with FontMetrics600, a
// second Pages at most 1 µs, and the one after a template change no slower than the first.
#include "bench/qt_benchmark_main.h"
#include "document/fixed_metrics.h"
#include "document/font_metrics_600.h"
#include "document/page_values.h"
#include "document/paper_printer.h"
#include "document/qcDocument.h"
#include "document/qcFormatBlock.h"
#include "tests/support/mirror_document.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kEmployees = 2000;

std::map<std::string, double> g_seconds; // mean wall time of one timed call
std::map<std::string, int> g_pages;

// A document built on a printer measuring with `Metrics`, the layout flags as a report leaves them.
template <class Metrics> class MirrorOnPrinter {
public:
    MirrorOnPrinter() : m_printer(std::make_shared<Metrics>()) {
        setPrinter(&m_printer);
        resetPageValues();
        m_document = std::make_unique<qcDocument>();
        buildMirrorDocument(*m_document, kEmployees);
    }
    ~MirrorOnPrinter() {
        m_document.reset();
        setPrinter(nullptr);
    }
    qcDocument& document() const { return *m_document; }

private:
    PaperPrinter m_printer;
    std::unique_ptr<qcDocument> m_document;
};

// One Pages, timed and reported to the benchmark as the iteration's time.
double timedPages(benchmark::State& state, qcDocument& document, const char* name) {
    const auto start = std::chrono::steady_clock::now();
    g_pages[name] = document.Pages();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    return seconds;
}

template <class Metrics> void BM_FirstPages(benchmark::State& state, const char* name) {
    double total = 0;
    for (auto _ : state) {
        const MirrorOnPrinter<Metrics> mirror; // built and dropped outside the time reported
        total += timedPages(state, mirror.document(), name);
    }
    g_seconds[name] = total / static_cast<double>(state.iterations());
}

void BM_SecondPages(benchmark::State& state) {
    MirrorOnPrinter<FixedMetrics> mirror;
    mirror.document().Pages();
    for (auto _ : state)
        benchmark::DoNotOptimize(mirror.document().Pages());
}

template <class Metrics> void BM_PagesAfterFontSize(benchmark::State& state, const char* name) {
    MirrorOnPrinter<Metrics> mirror;
    mirror.document().Pages();
    const std::shared_ptr<qcFormatBlock> column =
        asFormatBlock(mirror.document().Templates().Item(QStringLiteral("Day6")));
    double total = 0;
    bool larger = false;
    for (auto _ : state) {
        larger = !larger;
        column->setFontSize(larger ? 8.5f : 8);
        total += timedPages(state, mirror.document(), name);
    }
    g_seconds[name] = total / static_cast<double>(state.iterations());
}

void BM_FirstPages_FixedMetrics(benchmark::State& state) {
    BM_FirstPages<FixedMetrics>(state, "first, FixedMetrics");
}
void BM_FirstPages_FontMetrics600(benchmark::State& state) {
    BM_FirstPages<FontMetrics600>(state, "first, FontMetrics600");
}
void BM_PagesAfterFontSize_FixedMetrics(benchmark::State& state) {
    BM_PagesAfterFontSize<FixedMetrics>(state, "after FontSize, FixedMetrics");
}
void BM_PagesAfterFontSize_FontMetrics600(benchmark::State& state) {
    BM_PagesAfterFontSize<FontMetrics600>(state, "after FontSize, FontMetrics600");
}

BENCHMARK(BM_FirstPages_FixedMetrics)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_FirstPages_FontMetrics600)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_SecondPages)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_PagesAfterFontSize_FixedMetrics)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_PagesAfterFontSize_FontMetrics600)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

void printSummary() {
    std::printf("\n%d employees:\n", kEmployees);
    for (const auto& [name, seconds] : g_seconds)
        std::printf("  Pages %-32s %8.3f s  (%d pages)\n", name.c_str(), seconds, g_pages[name]);
    for (const char* metrics : {"FixedMetrics", "FontMetrics600"}) {
        const double first = g_seconds[std::string("first, ") + metrics];
        const double after = g_seconds[std::string("after FontSize, ") + metrics];
        if (first > 0 && after > 0)
            std::printf("  after a template's FontSize change against the first, %s: ratio %.2f\n", metrics,
                        after / first);
    }
    std::printf("Targets: first <= 2 s (FixedMetrics), <= 4 s (FontMetrics600); second <= 1 us; after a template's\n"
                "FontSize change no slower than the first (ratio <= 1).\n");
}

} // namespace

int main(int argc, char** argv) {
    const int result = runQtBenchmarks(argc, argv);
    printSummary();
    return result;
}
