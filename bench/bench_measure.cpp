// Measuring table cells the way a report's pagination does: 100,000 text blocks of 5 to 30 characters in
// Verdana 8, each measured through its column's template (SizeTextBlock: GetSize on the template and the
// copy of its line table) with the 600-dpi real-font metrics, against QFontMetricsF::horizontalAdvance of the
// same texts in the same font on the same 600-dpi device, in pairs run one right after the other
// (bench/paired_timing.h), whose ratios' median, lowest and highest are printed with the machine's load. Target:
// measuring takes at most 1.5 times as long.
#include "bench/paired_timing.h"
#include "document/draw_target.h"
#include "document/font_metrics_600.h"
#include "document/page_values.h"
#include "document/paper_printer.h"
#include "document/qcFormatBlock.h"
#include "document/qcTextBlock.h"
#include "document/units.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kCells = 100000;
constexpr float kColumnTwips = 2000; // a column of about 35 mm: the longer cells wrap

// Cell texts as a timesheet table holds them: names, dates, hours and remarks, 5 to 30 characters.
std::vector<QString> cellTexts() {
    static const char* const words[] = {"Ana",   "Souza", "João",   "Pereira",     "Graças",     "08:00",    "12:00",
                                        "13:30", "17:48", "+01:15", "-00:20",      "Férias",     "Atestado", "Folga",
                                        "seg",   "ter",   "sáb",    "Compensação", "15/01/2026", "Depto."};
    std::mt19937 random(2207);
    std::vector<QString> texts;
    texts.reserve(kCells);
    for (int cell = 0; cell < kCells; ++cell) {
        const int length = 5 + static_cast<int>(random() % 26);
        QString text;
        while (text.size() < length) {
            if (!text.isEmpty()) text += u' ';
            text += QString::fromUtf8(words[random() % std::size(words)]);
        }
        texts.push_back(text.left(length));
    }
    return texts;
}

const std::vector<QString>& texts() {
    static const std::vector<QString> all = cellTexts();
    return all;
}

// A pass of GetSize over every cell through its column's template, with the 600-dpi metrics on the printer.
class TemplateMeasure {
public:
    TemplateMeasure() : m_device(std::make_shared<FontMetrics600>()), m_cells(kCells) {
        setPrinter(&m_device);
        resetPageValues();
        pageValues().DocScaleMode = scale_mode::kTwips;
        pageValues().AvailWidthTwip = kColumnTwips;
        m_column.setItemType(item_type::kTemplate);
        m_column.setIsTemplate(true);
        m_column.setFontName(QStringLiteral("Verdana"));
        m_column.setFontSize(8);
        m_column.BorderSet(border_side::kAll);
        for (size_t cell = 0; cell < m_cells.size(); ++cell) {
            m_cells[cell].setBorderStyle(99);
            m_cells[cell].setText(texts()[cell]);
        }
    }
    ~TemplateMeasure() { setPrinter(nullptr); }
    TemplateMeasure(const TemplateMeasure&) = delete;
    TemplateMeasure& operator=(const TemplateMeasure&) = delete;

    int64_t operator()() {
        int64_t lines = 0;
        for (qcTextBlock& cell : m_cells) {
            SizeTextBlock(cell, m_column);
            lines += cell.LineCount();
        }
        return lines;
    }

private:
    PaperPrinter m_device;
    qcFormatBlock m_column;
    std::vector<qcTextBlock> m_cells;
};

// A pass of QFontMetricsF::horizontalAdvance over every text, in the same font at 600 dpi.
class PlainAdvance {
public:
    PlainAdvance() : m_device(1, 1, QImage::Format_ARGB32), m_metrics(font(), deviceAt600(m_device)) {}

    double operator()() const {
        double total = 0;
        for (const QString& text : texts())
            total += m_metrics.horizontalAdvance(text);
        return total;
    }

private:
    static QFont font() {
        QFont font(FontMetrics600::familyFor(QStringLiteral("Verdana")));
        font.setPointSizeF(8);
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setKerning(false);
        return font;
    }
    static QImage* deviceAt600(QImage& device) {
        const int dotsPerMetre = static_cast<int>(std::lround(kLayoutDotsPerInch / 0.0254));
        device.setDotsPerMeterX(dotsPerMetre);
        device.setDotsPerMeterY(dotsPerMetre);
        return &device;
    }

    QImage m_device;
    const QFontMetricsF m_metrics;
};

// Google Benchmark's own timings of each side, for a profile of one of them (--benchmark_filter); the ratio comes
// from the pairs below.
void BM_SizeTextBlock(benchmark::State& state) {
    TemplateMeasure measure;
    for (auto _ : state)
        benchmark::DoNotOptimize(measure());
    state.SetItemsProcessed(state.iterations() * kCells);
}

void BM_HorizontalAdvance(benchmark::State& state) {
    const PlainAdvance advance;
    for (auto _ : state)
        benchmark::DoNotOptimize(advance());
    state.SetItemsProcessed(state.iterations() * kCells);
}

BENCHMARK(BM_SizeTextBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HorizontalAdvance)->Unit(benchmark::kMillisecond);

constexpr int kPairs = 15;

void printRatio() {
    TemplateMeasure measure;
    const PlainAdvance advance;
    const auto ours = [&] { benchmark::DoNotOptimize(measure()); };
    const auto anchor = [&] { benchmark::DoNotOptimize(advance()); };
    paired_timing::warmUp(ours); // loads the font and fills the width caches
    paired_timing::warmUp(anchor);
    std::printf("\n%d cells in Verdana 8 at 600 dpi:\n", kCells);
    printPairedRatio("Measuring every cell", "GetSize through the template", "horizontalAdvance",
                     timeInPairs(kPairs, ours, anchor), "target <= 1.5");
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printRatio();
    printLoadAverage();
    return 0;
}
