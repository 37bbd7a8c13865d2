// The preview window's drawing on the 1,000-page register sample (45 rows of a bordered 5-column table a page),
// each against its anchor in pairs run one right after the other (bench/paired_timing.h), whose ratios' median,
// lowest and highest are printed with the machine's load:
// - PreviewPage of page 1 against plain QPainter drawing the same texts and lines into a QImage of the same size,
//   checked pixel for pixel against the program's page before anything is timed: a page the plain code does not
//   draw to the pixel ends the benchmark with status 1 and no figure (target: median <= 1.3, highest <= 1.6);
// - the last page (1,000) right after counting against page 1 (target <= 1.5: the page table takes the loop to the
//   page);
// - a change of zoom in the window against QImage::scaled of the same full page (target <= 1.5: the page is not
//   drawn again).
// `--document=FILE` previews a document saved by qcDocument::Save in place of the register sample.
#include "bench/paired_timing.h"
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
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int kPages = 1000;
constexpr int kPairs = 31;
constexpr int kWarmUps = 3;
// A page takes a few milliseconds, a slice of the scheduler's time on a busy machine: each side of a pair draws
// its page this many times, so one preemption does not make the pair's ratio.
constexpr int kDrawsPerSide = 20;

// The document of `--document=FILE`; empty for the register sample.
QString g_documentFile;

// `--document=FILE` taken out of the arguments.
QString documentOption(int& argc, char** argv) {
    constexpr const char* kOption = "--document=";
    QString file;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kOption, std::strlen(kOption)) == 0)
            file = QString::fromLocal8Bit(argv[i] + std::strlen(kOption));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return file;
}

// A printer object holding the sample on the program's printer, counted.
struct Sample {
    Sample() : object(std::make_unique<qcPrinter>()) {
        if (g_documentFile.isEmpty())
            buildRegisterDocument(object->Document(), kPages);
        else if (!object->Document().Load(g_documentFile))
            std::fprintf(stderr, "%s could not be loaded.\n", qPrintable(g_documentFile));
        pageValues().LayoutDirty = true;
        object->Document().Pages();
    }
    qcDocument& doc() { return object->Document(); }
    int lastPage() { return doc().Pages(); }
    ProgramPdfPrinter program;
    std::unique_ptr<qcPrinter> object;
};

// The same texts and lines as the page, one call each, into an image of the page's size, as plain QPainter code
// draws them: the texts in layout pixels scaled to the picture's (as the preview measures and draws them), the
// scale set only when drawing turns from lines to texts and back, the font only when it changes.
class RawPage {
public:
    RawPage(qcDocument& doc, const QImage& page) : m_calls(recordPages(doc, 1, 1).front()), m_image(page.copy()) {}

    void draw() {
        m_image.fill(Qt::white);
        QPainter painter(&m_image);
        const double pixel = PreviewPicture::kTwipsPerPixel;
        const QTransform textScale = QTransform::fromScale(kTwipsPerLayoutPixel / pixel, kTwipsPerLayoutPixel / pixel);
        QPen linePen;
        linePen.setCapStyle(Qt::SquareCap);
        bool scaled = false;
        std::optional<FontSpec> current;
        float ascent = 0;
        for (const DrawCall& call : m_calls) {
            if (call.kind == DrawCall::Kind::Text) {
                if (!scaled) painter.setWorldTransform(textScale);
                scaled = true;
                if (current != call.font) {
                    current = call.font;
                    ascent = m_metrics.ascent(call.font);
                    painter.setFont(FontMetrics600::layoutFont(call.font));
                }
                painter.setPen(PagePainter::colorOf(call.color));
                painter.drawText(QPointF(call.x1 / kTwipsPerLayoutPixel, (call.y1 + ascent) / kTwipsPerLayoutPixel),
                                 call.text);
            } else if (call.kind == DrawCall::Kind::Line) {
                if (scaled) painter.setWorldTransform(QTransform());
                scaled = false;
                linePen.setColor(PagePainter::colorOf(call.color));
                linePen.setWidthF(call.drawWidth);
                painter.setPen(linePen);
                painter.drawLine(QPointF(call.x1 / pixel, call.y1 / pixel), QPointF(call.x2 / pixel, call.y2 / pixel));
            }
        }
    }
    const QImage& image() const { return m_image; }
    // Whether the page holds anything but texts and lines, which the anchor leaves out.
    bool onlyTextsAndLines() const {
        return std::all_of(m_calls.begin(), m_calls.end(), [](const DrawCall& call) {
            return call.kind == DrawCall::Kind::Text || call.kind == DrawCall::Kind::Line;
        });
    }

private:
    std::vector<DrawCall> m_calls;
    QImage m_image;
    const FontMetrics600 m_metrics;
};

// Google Benchmark's own timings of each side, for a profile of one of them (--benchmark_filter); the ratios come
// from the pairs below.
std::unique_ptr<Sample> g_sample; // made when first asked for, released before the application ends

Sample& sample() {
    if (!g_sample) g_sample = std::make_unique<Sample>();
    return *g_sample;
}

// Page 0 stands for the last page.
void BM_PreviewPage(benchmark::State& state, int page) {
    PreviewPicture picture(std::make_shared<FontMetrics600>());
    if (page == 0) page = sample().lastPage();
    for (auto _ : state) {
        PreviewPage(sample().doc(), picture, page);
        benchmark::DoNotOptimize(picture.image().constBits());
    }
}
BENCHMARK_CAPTURE(BM_PreviewPage, first, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PreviewPage, last, 0)->Unit(benchmark::kMillisecond);

void BM_RawPainter(benchmark::State& state) {
    PreviewPicture picture(std::make_shared<FontMetrics600>());
    PreviewPage(sample().doc(), picture, 1);
    RawPage raw(sample().doc(), picture.image());
    for (auto _ : state) {
        raw.draw();
        benchmark::DoNotOptimize(raw.image().constBits());
    }
}
BENCHMARK(BM_RawPainter)->Unit(benchmark::kMillisecond);

// The anchor is only an anchor if it draws the program's very page: a ratio against other work would mislead.
bool plainCodeDrawsTheSamePage() {
    PreviewPicture picture(std::make_shared<FontMetrics600>());
    PreviewPage(sample().doc(), picture, 1);
    RawPage raw(sample().doc(), picture.image());
    raw.draw();
    if (raw.onlyTextsAndLines() && raw.image() == picture.image()) return true;
    std::fprintf(stderr,
                 "The plain page differs from the program's page 1 (%s): no figure, as its ratio would compare "
                 "other work.\n",
                 raw.onlyTextsAndLines() ? "other pixels" : "it holds more than texts and lines");
    return false;
}

void printPageRatios() {
    qcDocument& doc = sample().doc();
    PreviewPicture picture(std::make_shared<FontMetrics600>());
    const auto firstPage = [&] { PreviewPage(doc, picture, 1); };
    const int last = sample().lastPage();
    const auto lastPage = [&] { PreviewPage(doc, picture, last); };
    paired_timing::warmUp(firstPage, kWarmUps); // loads the fonts and fills the caches
    RawPage raw(doc, picture.image());
    const auto rawPage = [&] { raw.draw(); };
    paired_timing::warmUp(rawPage, kWarmUps);
    printPairedRatio("Page 1 twenty times", "PreviewPage", "plain QPainter",
                     timeInPairs(kPairs, paired_timing::repeated(kDrawsPerSide, firstPage),
                                 paired_timing::repeated(kDrawsPerSide, rawPage)),
                     "target: median <= 1.3, highest <= 1.6");
    paired_timing::warmUp(lastPage, kWarmUps);
    printPairedRatio("The last page right after counting, twenty times", "the last page", "page 1",
                     timeInPairs(kPairs, paired_timing::repeated(kDrawsPerSide, lastPage),
                                 paired_timing::repeated(kDrawsPerSide, firstPage)),
                     "target <= 1.5");
}

// The window's work on a click in the zoom list, 75 % and 50 % in turn, against scaling the same full page to the
// same sizes; choosing the entry is timed with the click, as it costs next to nothing beside the scaling.
void printZoomRatio() {
    Sample zoomSample;
    frmPreview window;
    window.resize(1000, 800);
    window.setDocument(zoomSample.object.get());
    window.setCurrentPage(1);
    window.Form_Load();
    window.SetCaptions(2200, false, 0);
    window.Form_Activate();
    int entry = 1;
    const auto click = [&] {
        window.cboZoom->setCurrentIndex(entry);
        window.cboZoom_Click();
        entry = 3 - entry;
    };
    // The first clicks deliver the window's posted start-up events; they are not the zoom's work.
    paired_timing::warmUp(click, kWarmUps);
    paired_timing::warmUp(click, kWarmUps);
    const QImage& page = window.fullPage().image();
    // The copy shown stays until the next one replaces it, here as in the window.
    QImage shown;
    int factorEntry = 1;
    const auto scale = [&] {
        const double factor = factorEntry == 1 ? 0.75 : 0.5;
        shown = page.scaled(static_cast<int>(page.width() * factor), static_cast<int>(page.height() * factor),
                            Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        factorEntry = 3 - factorEntry;
    };
    paired_timing::warmUp(scale, kWarmUps);
    printPairedRatio("Zoom change twenty times", "the window's click", "QImage::scaled",
                     timeInPairs(kPairs, paired_timing::repeated(kDrawsPerSide, click),
                                 paired_timing::repeated(kDrawsPerSide, scale)),
                     "target <= 1.5");
}

} // namespace

int main(int argc, char** argv) {
    g_documentFile = documentOption(argc, argv);
    return runQtBenchmarks(
        argc, argv,
        [] {
            if (g_documentFile.isEmpty())
                std::printf("\nPreview of the %d-page register sample:\n", kPages);
            else
                std::printf("\nPreview of %s:\n", qPrintable(g_documentFile));
            printPageRatios();
            g_sample.reset(); // the window below lays out a sample of its own on the program's printer
            printZoomRatio();
            printLoadAverage();
        },
        plainCodeDrawsTheSamePage);
}
