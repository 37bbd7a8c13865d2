// Printing a 1,000-page document to "PDF": per page 50 rows of a bordered 5-column table (5 cells of 18
// characters, 90 characters a line), a header and a page-number footer with the date. Timed apart: the
// pagination (Pages), then PrintText over every page into the program's printer and EndDoc writing the file,
// against raw QPainter drawing the same texts at the same places, one drawText each, with the same rules, into a
// QPdfWriter at 600 dpi. Printed: pages per second of both and the files' sizes. Targets: time ratio <= 3, size
// ratio <= 1.5.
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
constexpr int kRowsPerPage = 50;

struct Figures {
    double paginationSeconds = 0;
    double printSeconds = 0;
    double rawSeconds = 0;
    int pages = 0;
    qint64 printBytes = 0;
    qint64 rawBytes = 0;
} g_figures;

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

void BM_PrintThousandPages(benchmark::State& state) {
    for (auto _ : state) {
        ProgramPdfPrinter program;
        SheetPrinter& sheet = program.sheet;
        {
            qcDocument doc;
            buildRegisterDocument(doc, kPages, kRowsPerPage);
            auto start = std::chrono::steady_clock::now();
            g_figures.pages = doc.Pages();
            g_figures.paginationSeconds = secondsSince(start);

            QTemporaryDir folder;
            const QString printed = folder.filePath(QStringLiteral("impresso.pdf"));
            sheet.setOutputFile(printed);
            start = std::chrono::steady_clock::now();
            bool draw = false;
            PrintText(doc, sheet, 1, g_figures.pages, draw);
            sheet.EndDoc();
            g_figures.printSeconds = secondsSince(start);
            g_figures.printBytes = QFileInfo(printed).size();
            state.SetIterationTime(g_figures.printSeconds);

            const std::vector<std::vector<DrawCall>> recorded = recordPages(doc, 1, g_figures.pages);
            const FontMetrics600 metrics;
            start = std::chrono::steady_clock::now();
            g_figures.rawBytes = drawRaw(recorded, folder.filePath(QStringLiteral("cru.pdf")), metrics);
            g_figures.rawSeconds = secondsSince(start);
        }
    }
}

BENCHMARK(BM_PrintThousandPages)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

void printSummary() {
    const Figures& f = g_figures;
    if (f.pages == 0) return;
    std::printf("\n%d pages, %d rows of %d cells a page:\n", f.pages, kRowsPerPage, kRegisterColumns);
    std::printf("  pagination (Pages)        %8.3f s\n", f.paginationSeconds);
    std::printf("  PrintText + EndDoc        %8.3f s  %8.1f pages/s  %10lld bytes\n", f.printSeconds,
                f.pages / f.printSeconds, static_cast<long long>(f.printBytes));
    std::printf("  raw QPainter, same calls  %8.3f s  %8.1f pages/s  %10lld bytes\n", f.rawSeconds,
                f.pages / f.rawSeconds, static_cast<long long>(f.rawBytes));
    std::printf("  time ratio %.2f (target <= 3), size ratio %.2f (target <= 1.5)\n", f.printSeconds / f.rawSeconds,
                double(f.printBytes) / double(f.rawBytes));
}

} // namespace

int main(int argc, char** argv) {
    const int result = runQtBenchmarks(argc, argv);
    printSummary();
    return result;
}
