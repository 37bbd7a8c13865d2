// The preview window's drawing on the 1,000-page register sample (50 rows of a bordered 5-column table a page):
// - PreviewPage of page 1 against raw QPainter drawing the same texts and lines into the same 96-dpi QImage
//   (target: ratio <= 3);
// - page 1,000 right after counting against page 1 (target <= 1.5: the page table takes the loop to the page);
// - a change of zoom in the window against QImage::scaled of the same full page (target <= 1.5: the page is not
//   drawn again).
#include "bench/program_pdf_printer.h"
#include "bench/qt_benchmark_main.h"
#include "document/font_metrics_600.h"
#include "document/page_values.h"
#include "document/paper_printer.h"
#include "document/qcDocument.h"
#include "printing/dialogs/frmPreview.h"
#include "printing/dialogs/qcPrinter.h"
#include "printing/engine/page_loop.h"
#include "printing/engine/page_painter.h"
#include "printing/engine/preview_picture.h"
#include "printing/engine/sheet_printer.h"
#include "tests/support/fake_printers.h"
#include "tests/support/register_document.h"

#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kPages = 1000;
constexpr int kRepeats = 20;

struct Figures {
    double previewPage = 0;
    double rawPage = 0;
    double firstPage = 0;
    double lastPage = 0;
    double zoomChange = 0;
    double scaled = 0;
} g_figures;

// A printer object holding the sample on the program's printer, to be counted.
struct Sample {
    Sample() : object(std::make_unique<qcPrinter>()) {
        buildRegisterDocument(object->Document(), kPages);
        pageValues().LayoutDirty = true;
    }
    ProgramPdfPrinter program;
    std::unique_ptr<qcPrinter> object;
};

// The mean of kRepeats runs after one that loads fonts and fills caches.
template <class Action> double averageSeconds(Action&& action) {
    action();
    const auto start = std::chrono::steady_clock::now();
    for (int repeat = 0; repeat < kRepeats; ++repeat)
        action();
    return secondsSince(start) / kRepeats;
}

void drawRaw(const std::vector<DrawCall>& calls, QImage& image, const FontMetrics600& metrics) {
    image.fill(Qt::white);
    QPainter painter(&image);
    const double pixel = PreviewPicture::kTwipsPerPixel;
    FontSpec current;
    float ascent = 0;
    for (const DrawCall& call : calls) {
        if (call.kind == DrawCall::Kind::Text) {
            if (!(call.font == current)) {
                current = call.font;
                ascent = metrics.ascent(current);
            }
            // In layout pixels scaled to the picture's, as the preview draws its texts.
            painter.save();
            painter.scale(kTwipsPerLayoutPixel / pixel, kTwipsPerLayoutPixel / pixel);
            painter.setFont(FontMetrics600::layoutFont(current));
            painter.setPen(PagePainter::colorOf(call.color));
            painter.drawText(QPointF(call.x1 / kTwipsPerLayoutPixel, (call.y1 + ascent) / kTwipsPerLayoutPixel),
                             call.text);
            painter.restore();
        } else if (call.kind == DrawCall::Kind::Line) {
            painter.setPen(PagePainter::colorOf(call.color));
            painter.drawLine(QPointF(call.x1 / pixel, call.y1 / pixel), QPointF(call.x2 / pixel, call.y2 / pixel));
        }
    }
}

void BM_PreviewPageAgainstRawPainter(benchmark::State& state) {
    for (auto _ : state) {
        Sample sample;
        qcDocument& doc = sample.object->Document();
        doc.Pages();
        PreviewPicture picture(std::make_shared<FontMetrics600>());
        g_figures.previewPage = averageSeconds([&] {
            PreviewPage(doc, picture, 1);
            benchmark::DoNotOptimize(picture.image().constBits());
        });
        const std::vector<DrawCall> calls = recordPages(doc, 1, 1).front();
        QImage raw = picture.image();
        const FontMetrics600 metrics;
        g_figures.rawPage = averageSeconds([&] { drawRaw(calls, raw, metrics); });
        state.SetIterationTime(g_figures.previewPage);
    }
}
BENCHMARK(BM_PreviewPageAgainstRawPainter)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

void BM_LastPageRightAfterCounting(benchmark::State& state) {
    for (auto _ : state) {
        Sample sample;
        qcDocument& doc = sample.object->Document();
        doc.Pages();
        PreviewPicture picture(std::make_shared<FontMetrics600>());
        // The two pages in turn, so both meet the same load of the machine.
        PreviewPage(doc, picture, kPages);
        PreviewPage(doc, picture, 1);
        double last = 0;
        double first = 0;
        for (int repeat = 0; repeat < kRepeats; ++repeat) {
            auto start = std::chrono::steady_clock::now();
            PreviewPage(doc, picture, kPages);
            last += secondsSince(start);
            start = std::chrono::steady_clock::now();
            PreviewPage(doc, picture, 1);
            first += secondsSince(start);
        }
        g_figures.lastPage = last / kRepeats;
        g_figures.firstPage = first / kRepeats;
        state.SetIterationTime(g_figures.lastPage);
    }
}
BENCHMARK(BM_LastPageRightAfterCounting)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

void BM_ZoomChangeAgainstScaled(benchmark::State& state) {
    for (auto _ : state) {
        Sample sample;
        frmPreview window;
        window.resize(1000, 800);
        window.setDocument(sample.object.get());
        window.setCurrentPage(1);
        window.Form_Load();
        window.SetCaptions(2200, false, 0);
        window.Form_Activate();
        // The entry is chosen in the list untimed, as the user does; the window's work on the click is timed.
        // The first clicks deliver the window's posted start-up events; they are not the zoom's work.
        for (int warmUp : {1, 2, 1, 2}) {
            window.cboZoom->setCurrentIndex(warmUp);
            window.cboZoom_Click();
        }
        int entry = 1;
        double clicks = 0;
        for (int repeat = 0; repeat < kRepeats; ++repeat) {
            window.cboZoom->setCurrentIndex(entry); // 75 % and 50 % in turn
            const auto start = std::chrono::steady_clock::now();
            window.cboZoom_Click();
            clicks += secondsSince(start);
            entry = 3 - entry;
        }
        g_figures.zoomChange = clicks / kRepeats;
        const QImage& page = window.fullPage().image();
        // The copy shown stays until the next one replaces it, here as in the window.
        QImage shown;
        entry = 1;
        g_figures.scaled = averageSeconds([&] {
            const double factor = entry == 1 ? 0.75 : 0.5;
            shown = page.scaled(static_cast<int>(page.width() * factor), static_cast<int>(page.height() * factor),
                                Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            benchmark::DoNotOptimize(shown.constBits());
            entry = 3 - entry;
        });
        state.SetIterationTime(g_figures.zoomChange);
    }
}
BENCHMARK(BM_ZoomChangeAgainstScaled)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

void printSummary() {
    const Figures& f = g_figures;
    const auto ms = [](double seconds) { return seconds * 1000; };
    std::printf("\nPreview of the %d-page register sample (means of %d):\n", kPages, kRepeats);
    if (f.rawPage > 0)
        std::printf("  PreviewPage page 1 %8.2f ms, raw QPainter %8.2f ms: ratio %.2f (target <= 3)\n",
                    ms(f.previewPage), ms(f.rawPage), f.previewPage / f.rawPage);
    if (f.firstPage > 0)
        std::printf("  page %d after counting %8.2f ms, page 1 %8.2f ms: ratio %.2f (target <= 1.5)\n", kPages,
                    ms(f.lastPage), ms(f.firstPage), f.lastPage / f.firstPage);
    if (f.scaled > 0)
        std::printf("  zoom change %8.2f ms, QImage::scaled %8.2f ms: ratio %.2f (target <= 1.5)\n", ms(f.zoomChange),
                    ms(f.scaled), f.zoomChange / f.scaled);
}

} // namespace

int main(int argc, char** argv) {
    const int result = runQtBenchmarks(argc, argv);
    printSummary();
    return result;
}
