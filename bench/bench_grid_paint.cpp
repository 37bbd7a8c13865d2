// A full repaint of a 1600 x 900 grid (about 45 visible rows by 10 columns) holding a thousand and a million
// rows: painting should cost what is visible, not what is stored.
#include "grid/CellGrid.h"

#include <QApplication>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

constexpr int kCols = 10;

// The grid is reached through its public face, as windows reach it. A full repaint is what a change of a property
// that repaints gives: here the grid colour set again.
void repaint(CellGrid& grid) {
    grid.setGridColor(grid.GridColor());
}

// Moves the top row as a drag of the vertical bar's thumb does.
void scrollTo(CellGrid& grid, int32_t row) {
    grid.HandleScroll(1, CellGrid::kScrollThumbTrack, false, row);
}

// The last top row the vertical bar reaches.
int32_t lastTopRow(const CellGrid& grid) {
    for (const QScrollBar* bar : grid.findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
        if (bar->orientation() == Qt::Vertical) return bar->maximum();
    return 0;
}

int32_t visibleRows(const CellGrid& grid) {
    return grid.RowLastVisible() - grid.RowFirstVisible() + 1;
}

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
    scrollTo(grid, static_cast<int32_t>(depth * lastTopRow(grid)));
    for (auto _ : state)
        repaint(grid);
    state.counters["visibleRows"] = visibleRows(grid);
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
    grid.RowColSet(grid.Rows() - 1); // paintAt scrolls back to the top
    grid.setFocusRectMode(1);
    paintAt(state, 0);
    grid.setFocusRectMode(0);
    // The grids have no current row after filling; one that had keeps it.
    if (before >= 0) grid.RowColSet(before);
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
