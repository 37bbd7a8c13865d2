// Filling a large grid and reading numbers out of cell texts.
#include "bench/qt_benchmark_main.h"
#include "bench/running_grid.h"
#include "grid/CellGrid.h"
#include "grid/CellGrid_testing.h"
#include "grid/cell_number.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <new>
#include <random>

// Every C++ allocation is counted, so a fill can report its peak memory. Qt allocates string data
// with malloc, which is not counted: the figures are memory besides the texts.
namespace {
std::atomic<size_t> g_liveBytes{0};
std::atomic<size_t> g_peakBytes{0};

// Counts the block's usable size, not the size asked for, so that operator delete can subtract the
// same figure from the pointer alone. A failed exchange reloads peak, so the loop ends once this
// thread's figure is stored or another thread has stored one at least as high.
void noteAllocation(void* block) {
    const size_t live = g_liveBytes += malloc_usable_size(block);
    size_t peak = g_peakBytes.load();
    while (live > peak && !g_peakBytes.compare_exchange_weak(peak, live)) {
    }
}
} // namespace

void* operator new(size_t size) {
    // malloc(0) may return null, which the next line would take for a failed allocation.
    void* block = std::malloc(size ? size : 1);
    if (!block) throw std::bad_alloc();
    noteAllocation(block);
    return block;
}
void operator delete(void* block) noexcept {
    if (!block) return;
    // Read before the free: afterwards the block's size may no longer be asked for.
    g_liveBytes -= malloc_usable_size(block);
    std::free(block);
}
void operator delete(void* block, size_t) noexcept {
    operator delete(block);
}

namespace {

constexpr int kRows = 100000;
constexpr int kCols = 20;

QStringList rowTexts() {
    QStringList rows;
    rows.reserve(kRows);
    for (int r = 0; r < kRows; ++r) {
        QStringList cells;
        for (int c = 0; c < kCols; ++c)
            cells << (c % 3 == 0 ? QString::number(r * 7 + c) : QStringLiteral("Funcionário %1").arg(r));
        rows << cells.join(u'\t');
    }
    return rows;
}

// The row texts are made before the timed loop. Making the grid, adding its columns and releasing
// it at the end of each pass are inside the time.
void BM_FillGridPaintingOffThenOn(benchmark::State& state) {
    const QStringList rows = rowTexts();
    double bytesPerCell = 0;
    int paints = 0;
    for (auto _ : state) {
        auto owned = runningGrid();
        CellGrid& grid = *owned;
        for (int c = 0; c < kCols; ++c)
            grid.AddColumn(QStringLiteral("Coluna %1").arg(c), 900, 4, c % 3 ? 0 : 1);
        // Taken after the columns are added, and the peak is lowered to it, so only growth from
        // the fill counts. The peak never falls below it, so the subtraction further down cannot
        // wrap.
        const size_t before = g_liveBytes.load();
        g_peakBytes = before;
        grid.setRedraw(false);
        for (const QString& row : rows)
            grid.AddItem(row);
        grid.setRedraw(true);
        // Spread over 2,000,000 cells: a peak 32,000,000 bytes above the start gives 16. The last
        // pass's figure is the one reported.
        bytesPerCell = double(g_peakBytes.load() - before) / (double(kRows) * kCols);
        paints = grid_testing::drawCalls(grid).Paints;
        benchmark::DoNotOptimize(grid.Rows());
    }
    state.counters["peak_bytes_per_cell_besides_text"] = bytesPerCell;
    state.counters["paints"] = paints;
    // Items are rows here, not cells.
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_FillGridPaintingOffThenOn)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RValMixedTexts(benchmark::State& state) {
    const char* const samples[] = {"12",  "1.234,56", "-7",         "R$ 10,50", "abc",       "",        "12 kg", "&H1F",
                                   "0,5", "10:30",    "Verdadeiro", "1.5",      "123456789", "$ 1 234", " 42 "};
    // A fixed seed, so each run draws the same texts.
    std::mt19937 random(3);
    std::vector<QString> texts;
    texts.reserve(1000000);
    // The distribution includes its upper bound, hence the size less one: 0 to 14 for the 15
    // samples.
    for (int i = 0; i < 1000000; ++i)
        texts.push_back(
            QString::fromUtf8(samples[std::uniform_int_distribution<size_t>(0, std::size(samples) - 1)(random)]));
    for (auto _ : state) {
        double sum = 0;
        for (const QString& text : texts)
            sum += grid::rVal(text);
        // Keeps the compiler from dropping the sum, and the parsing with it, as unused.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(BM_RValMixedTexts)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runQtBenchmarks(argc, argv);
}
