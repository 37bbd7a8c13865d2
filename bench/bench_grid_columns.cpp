// Row colours over a large grid and sizing every column to its content.
#include "bench/qt_benchmark_main.h"
#include "bench/running_grid.h"
#include "grid/CellGrid.h"
#include "grid/CellGrid_testing.h"

#include <benchmark/benchmark.h>

namespace {

std::unique_ptr<CellGrid> filledGrid(int rows, int cols) {
    auto grid = runningGrid();
    for (int c = 0; c < cols; ++c)
        grid->AddColumn(QStringLiteral("Coluna %1").arg(c));
    for (int r = 0; r < rows; ++r) {
        QStringList cells;
        for (int c = 0; c < cols; ++c)
            cells << QStringLiteral("Funcionário %1 %2").arg(r % 997).arg(c);
        grid->AddItem(cells.join(u'\t'));
    }
    // Painting stays off, as hosts keep it for bulk changes: with it on, every row let repaints.
    return grid;
}

// A thousand distinct colours over 100,000 rows: the format table must find each look without scanning.
void BM_RowBackColorThousandColours(benchmark::State& state) {
    auto grid = filledGrid(100000, 5);
    int32_t shift = 0;
    for (auto _ : state) {
        for (int32_t r = 0; r < grid->Rows(); ++r)
            grid->setRowBackColor(r, (r + shift) % 1000 * 0x010101);
        ++shift;
    }
    state.counters["format_entries"] = grid_testing::model(*grid).Formats().size();
    state.SetItemsProcessed(state.iterations() * grid->Rows());
}
BENCHMARK(BM_RowBackColorThousandColours)->Unit(benchmark::kMillisecond);

// Every column of 100,000 rows sized to its widest text, each text measured in its cell's font.
void BM_ColWidthAutoSizeAllColumns(benchmark::State& state) {
    auto grid = filledGrid(100000, 10);
    for (int r = 0; r < grid->Rows(); r += 10)
        grid->setCellFontBold(r, r % 10, true);
    for (auto _ : state)
        grid->ColWidthAutoSize(-1);
    state.SetItemsProcessed(state.iterations() * grid->Rows() * grid->Cols());
}
BENCHMARK(BM_ColWidthAutoSizeAllColumns)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runQtBenchmarks(argc, argv);
}
