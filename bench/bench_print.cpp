// Printing a 1,000-page document to "PDF": per page 45 rows of a bordered 5-column table (5 cells of 18
// characters, 90 characters a line), a header and a page-number footer with the date. Timed apart: the
// pagination (Pages), then PrintText over every page into the program's printer and EndDoc writing the file,
// against raw QPainter drawing the same texts at the same places, one drawText each, with the same rules, into a
// QPdfWriter at 600 dpi, in pairs run one right after the other (bench/paired_timing.h). Printed: the paired
// ratios' median, lowest and highest with the machine's load, pages per second of both and the files' sizes.
// Targets: time ratio <= 3, size ratio <= 1.5.
#include "bench/paired_timing.h"
#include "bench/program_pdf_printer.h"
#include "bench/qt_benchmark_main.h"
#include "document/font_metrics_600.h"
#include "document/page_values.h"
#include "document/paper_printer.h"
#include "document/qcDocument.h"
#include "document/qcFormatBlock.h"
#include "document/qcTextBlock.h"
#include "document/units.h"
#include "printing/engine/page_loop.h"
#include "printing/engine/page_painter.h"
#include "printing/engine/sheet_printer.h"
#include "tests/support/fake_printers.h"
#include "tests/support/register_document.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kPages = 1000;
constexpr int kRowsPerPage = 45;
constexpr int kPairs = 5;

// The same calls straight onto a painter, one drawText a text.
qint64 drawRaw(const std::vector<std::vector<DrawCall>>& pages, const QString& file, const FontMetrics600& metrics) {
    QPdfWriter writer(file);
    writer.setResolution(static_cast<int>(kLayoutDotsPerInch));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter(&writer);
    const double pixel = kTwipsPerLayoutPixel;
    FontSpec current;
    float ascent = 0;
    bool first = true;
    for (const std::vector<DrawCall>& calls : pages) {
        if (!first) writer.newPage();
        first = false;
        for (const DrawCall& call : calls) {
            switch (call.kind) {
            case DrawCall::Kind::Text:
                if (!(call.font == current)) {
                    current = call.font;
                    painter.setFont(FontMetrics600::layoutFont(current));
                    ascent = metrics.ascent(current);
                }
                painter.setPen(PagePainter::colorOf(call.color));
                painter.drawText(QPointF(call.x1 / pixel, (call.y1 + ascent) / pixel), call.text);
                break;
            case DrawCall::Kind::Line: {
                QPen pen(PagePainter::colorOf(call.color));
                pen.setWidthF(call.drawWidth);
                pen.setCapStyle(Qt::SquareCap);
                painter.setPen(pen);
                painter.drawLine(QPointF(call.x1 / pixel, call.y1 / pixel), QPointF(call.x2 / pixel, call.y2 / pixel));
                break;
            }
            case DrawCall::Kind::Box:
                painter.fillRect(
                    QRectF(QPointF(call.x1 / pixel, call.y1 / pixel), QPointF(call.x2 / pixel, call.y2 / pixel)),
                    PagePainter::colorOf(call.color));
                break;
            case DrawCall::Kind::Picture:
                break;
            }
        }
    }
    painter.end();
    return QFileInfo(file).size();
}

// The sample laid out on the program's printer, printed whole into a file, and the same pages' calls.
struct PrintSample {
    PrintSample() {
        buildRegisterDocument(doc, kPages, kRowsPerPage);
        const auto start = std::chrono::steady_clock::now();
        pages = doc.Pages();
        paginationSeconds = secondsSince(start);
        recorded = recordPages(doc, 1, pages);
    }
    qint64 print() {
        const QString file = folder.filePath(QStringLiteral("impresso.pdf"));
        program.sheet.setOutputFile(file);
        bool draw = false;
        PrintText(doc, program.sheet, 1, pages, draw);
        program.sheet.EndDoc();
        return QFileInfo(file).size();
    }
    qint64 printRaw() { return drawRaw(recorded, folder.filePath(QStringLiteral("cru.pdf")), metrics); }

    ProgramPdfPrinter program;
    qcDocument doc;
    int pages = 0;
    double paginationSeconds = 0;
    std::vector<std::vector<DrawCall>> recorded;
    const FontMetrics600 metrics;
    QTemporaryDir folder;
};

// Google Benchmark's own timings of each side, for a profile of one of them (--benchmark_filter); the ratio comes
// from the pairs below.
std::unique_ptr<PrintSample> g_sample; // made when first asked for, released before the application ends

PrintSample& sample() {
    if (!g_sample) g_sample = std::make_unique<PrintSample>();
    return *g_sample;
}

void BM_PrintThousandPages(benchmark::State& state) {
    for (auto _ : state)
        sample().print();
}
BENCHMARK(BM_PrintThousandPages)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RawPainterThousandPages(benchmark::State& state) {
    for (auto _ : state)
        sample().printRaw();
}
BENCHMARK(BM_RawPainterThousandPages)->Unit(benchmark::kMillisecond)->Iterations(1);

void printPairedRatios() {
    PrintSample& printed = sample();
    qint64 printBytes = 0;
    qint64 rawBytes = 0;
    const PairedTimings timings = timeInPairs(
        kPairs, [&] { printBytes = printed.print(); }, [&] { rawBytes = printed.printRaw(); });
    const double printSeconds = timings.oursMedianSeconds();
    const double rawSeconds = timings.anchorMedianSeconds();
    std::printf("\n%d pages, %d rows of %d cells a page:\n", printed.pages, kRowsPerPage, kRegisterColumns);
    std::printf("  pagination (Pages)        %8.3f s\n", printed.paginationSeconds);
    std::printf("  PrintText + EndDoc        %8.3f s  %8.1f pages/s  %10lld bytes\n", printSeconds,
                printed.pages / printSeconds, static_cast<long long>(printBytes));
    std::printf("  raw QPainter, same calls  %8.3f s  %8.1f pages/s  %10lld bytes\n", rawSeconds,
                printed.pages / rawSeconds, static_cast<long long>(rawBytes));
    printPairedRatio("Printing to \"PDF\"", "PrintText + EndDoc", "raw QPainter", timings, "target <= 3");
    std::printf("Size ratio %.2f (target <= 1.5)\n", double(printBytes) / double(rawBytes));
    printLoadAverage();
    g_sample.reset();
}

} // namespace

int main(int argc, char** argv) {
    return runQtBenchmarks(argc, argv, printPairedRatios);
}
