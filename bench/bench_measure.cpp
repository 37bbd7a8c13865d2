// Measuring table cells the way a report's pagination does: 100,000 text blocks of 5 to 30 characters in
// Verdana 8, each measured through its column's template (SizeTextBlock: GetSize on the template and the
// copy of its line table) with the 600-dpi real-font metrics, against QFontMetricsF::horizontalAdvance of the
// same texts in the same font on the same 600-dpi device. Target: measuring takes at most 1.5 times as long.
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
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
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

std::map<std::string, double> g_seconds; // mean wall time of one pass over every cell

template <typename Work> void timed(benchmark::State& state, const char* name, Work run) {
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(run());
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    g_seconds[name] = total / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kCells);
}

void BM_SizeTextBlock(benchmark::State& state) {
    PaperPrinter device(std::make_shared<FontMetrics600>());
    setPrinter(&device);
    resetPageValues();
    pageValues().DocScaleMode = scale_mode::kTwips;
    pageValues().AvailWidthTwip = kColumnTwips;
    qcFormatBlock column;
    column.setItemType(item_type::kTemplate);
    column.setIsTemplate(true);
    column.setFontName(QStringLiteral("Verdana"));
    column.setFontSize(8);
    column.BorderSet(border_side::kAll);
    std::vector<qcTextBlock> cells(kCells);
    for (int cell = 0; cell < kCells; ++cell) {
        cells[static_cast<size_t>(cell)].setBorderStyle(99);
        cells[static_cast<size_t>(cell)].setText(texts()[static_cast<size_t>(cell)]);
    }
    timed(state, "GetSize", [&] {
        int64_t lines = 0;
        for (qcTextBlock& cell : cells) {
            SizeTextBlock(cell, column);
            lines += cell.LineCount();
        }
        return lines;
    });
    setPrinter(nullptr);
}

void BM_HorizontalAdvance(benchmark::State& state) {
    QImage device(1, 1, QImage::Format_ARGB32);
    const int dotsPerMetre = static_cast<int>(std::lround(kLayoutDotsPerInch / 0.0254));
    device.setDotsPerMeterX(dotsPerMetre);
    device.setDotsPerMeterY(dotsPerMetre);
    QFont font(FontMetrics600::familyFor(QStringLiteral("Verdana")));
    font.setPointSizeF(8);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    const QFontMetricsF metrics(font, &device);
    timed(state, "horizontalAdvance", [&] {
        double total = 0;
        for (const QString& text : texts())
            total += metrics.horizontalAdvance(text);
        return total;
    });
}

BENCHMARK(BM_SizeTextBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HorizontalAdvance)->Unit(benchmark::kMillisecond);

void printSummary() {
    if (!g_seconds.count("GetSize") || !g_seconds.count("horizontalAdvance")) return;
    const double ours = g_seconds["GetSize"];
    const double theirs = g_seconds["horizontalAdvance"];
    std::printf("\n%d cells: GetSize through the template %.1f ms (%.0f ns a cell), horizontalAdvance %.1f ms "
                "(%.0f ns a cell)\n",
                kCells, ours * 1e3, ours * 1e9 / kCells, theirs * 1e3, theirs * 1e9 / kCells);
    std::printf("GetSize %.2f x horizontalAdvance (target <= 1.5)\n", ours / theirs);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSummary();
    return 0;
}
