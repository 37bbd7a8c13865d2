// A full repaint of a 1600 x 900 grid (about 45 visible rows by 10 columns) holding a thousand and a million
// rows: painting should cost what is visible, not what is stored.
#include "grid/CellGrid.h"
#include "grid/CellGrid_p.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

// The grid's paint is private; the benchmark reaches it as the rendering tests do.
class CellGridPaintProbe {
public:
    static void paint(CellGrid& grid) { grid.DrawGrid(true); }
    static void scrollTo(CellGrid& grid, int32_t row) { grid.SBSetValue(1, row); }
    static int32_t lastTopRow(const CellGrid& grid) { return grid.d->m_bars.bar(1).lastPosition(); }
    // Moves the current row alone, with no scrolling or events.
    static void setCurrentRow(CellGrid& grid, int32_t row) { grid.d->m_selection.setRow(row); }
    static int32_t visibleRows(const CellGrid& grid) { return grid.RowLastVisible() - grid.RowFirstVisible() + 1; }
};

namespace {

constexpr int kCols = 10;

// Grids are built once per size: filling a million rows takes far longer than painting them.
CellGrid& gridWithRows(int rows) {
    static std::map<int, std::unique_ptr<CellGrid>> grids;
    auto& grid = grids[rows];
    if (grid) return *grid;
    grid = std::make_unique<CellGrid>();
    grid->resize(1600, 900);
    grid->UserControl_ReadProperties(PropertyBag(), true);
    grid->Refresh();
    grid->Refresh();
    for (int c = 0; c < kCols; ++c)
        grid->AddColumn(QStringLiteral("Coluna %1").arg(c), 2249, 4, c % 3 ? 0 : 1);
    for (int r = 0; r < rows; ++r) {
        QStringList cells;
        for (int c = 0; c < kCols; ++c)
            cells << (c % 3 == 0 ? QString::number(r * 7 + c) : QStringLiteral("Funcionário %1").arg(r));
        grid->AddItem(cells.join(u'\t'));
    }
    grid->setRedraw(true);
    grid->Refresh();
    return *grid;
}

// Paints with the top row at `depth` (0 the top, 1 the last page) of the grid: the cost should not grow with it.
void paintAt(benchmark::State& state, double depth) {
    CellGrid& grid = gridWithRows(static_cast<int>(state.range(0)));
    CellGridPaintProbe::scrollTo(grid, static_cast<int32_t>(depth * CellGridPaintProbe::lastTopRow(grid)));
    for (auto _ : state)
        CellGridPaintProbe::paint(grid);
    state.counters["visibleRows"] = CellGridPaintProbe::visibleRows(grid);
}

void BM_FullRepaintAtTop(benchmark::State& state) {
    paintAt(state, 0);
}
void BM_FullRepaintAtMiddle(benchmark::State& state) {
    paintAt(state, 0.5);
}
void BM_FullRepaintAtEnd(benchmark::State& state) {
    paintAt(state, 1);
}

// The current row far below the rows shown, as after Ctrl+End and a drag of the bar back to the top: its focus
// rectangle lies off the surface, and finding that out should not cost a walk down to it.
void BM_FullRepaintAtTopLastRowCurrent(benchmark::State& state) {
    CellGrid& grid = gridWithRows(static_cast<int>(state.range(0)));
    const int32_t before = grid.Row();
    CellGridPaintProbe::setCurrentRow(grid, grid.Rows() - 1);
    grid.setFocusRectMode(1);
    paintAt(state, 0);
    grid.setFocusRectMode(0);
    CellGridPaintProbe::setCurrentRow(grid, before);
}

} // namespace

BENCHMARK(BM_FullRepaintAtTop)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRepaintAtMiddle)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRepaintAtEnd)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRepaintAtTopLastRowCurrent)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
