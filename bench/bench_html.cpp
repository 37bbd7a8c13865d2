// The HTML export of the register sample (45 rows of a bordered 5-column table a page) of 1,000 pages
// (target <= 1.5 s) and of 100 pages, whose ratio shows that the page is not built quadratically (target <= 12).
#include "bench/program_pdf_printer.h"
#include "bench/qt_benchmark_main.h"
#include "document/page_values.h"
#include "document/qcDocument.h"
#include "printing/convert/html_export.h"
#include "tests/support/register_document.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <map>

namespace {

// BM_HtmlExport leaves one of these for each document size it runs, and printSummary reads them
// once the benchmarks are over.
struct Export {
    double seconds = 0;
    qint64 bytes = 0;
};
// A repeated run of the same size replaces the earlier figures.
std::map<int, Export> g_exports; // by pages

void BM_HtmlExport(benchmark::State& state) {
    const int pages = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Declared outside the inner block, so the document and the folder are destroyed before
        // it.
        ProgramPdfPrinter program;
        {
            qcDocument doc;
            buildRegisterDocument(doc, pages);
            QTemporaryDir folder;
            // Building the document and making the folder stay outside the time.
            const auto start = std::chrono::steady_clock::now();
            html_export::HTMExport(doc, folder.path(), QStringLiteral("registros"));
            const double seconds = secondsSince(start);
            // Read before the block ends, as QTemporaryDir then deletes the folder; a file that
            // was not written counts as 0 bytes.
            g_exports[pages] = Export{seconds, QFileInfo(folder.filePath(QStringLiteral("registros.htm"))).size()};
            state.SetIterationTime(seconds);
        }
    }
}
BENCHMARK(BM_HtmlExport)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

void printSummary() {
    std::printf("\nHTML export of the register sample:\n");
    for (const auto& [pages, figures] : g_exports)
        std::printf("  %5d pages %8.3f s  %10lld bytes\n", pages, figures.seconds,
                    static_cast<long long>(figures.bytes));
    const auto hundred = g_exports.find(100);
    const auto thousand = g_exports.find(1000);
    // A --benchmark_filter can leave out either size, and then there is no ratio to print.
    if (hundred == g_exports.end() || thousand == g_exports.end()) return;
    // Ten times the pages gives about 10 when the cost is linear (0.12 s and 1.2 s) and nearer 100
    // when it is quadratic.
    std::printf("  1,000 pages %.3f s (target <= 1.5 s); 1,000 against 100 pages: ratio %.2f (target <= 12)\n",
                thousand->second.seconds, thousand->second.seconds / hundred->second.seconds);
}

} // namespace

int main(int argc, char** argv) {
    const int result = runQtBenchmarks(argc, argv);
    printSummary();
    return result;
}
