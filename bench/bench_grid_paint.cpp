// A full repaint of a 1600 x 900 grid (about 45 visible rows by 10 columns) holding a thousand and a million
// rows: painting should cost what is visible, not what is stored. And the grid of a thousand rows with one cell of
// 100,000 characters against the same grid without it: a cell should cost what it shows, not what it holds. Its peer:
// Qt's QTableView of the same size, columns, row height and texts, rendered whole (headers, cells, grid lines, scroll
// bars) into an image, against the grid's repaint followed by the same render of the whole grid widget (its
// paintEvent's copy of the surface, and its scroll bars): each side the whole widget. The ratio is the median of
// passes run in pairs, one right after the other, which runs first alternating.
#include "bench/paired_timing.h"
#include "grid/CellGrid.h"
#include "grid/grid_layout.h"
#include "grid/property_bag.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kCols = 10;
constexpr int kWidth = 1600;
constexpr int kHeight = 900;
constexpr float kColumnWidth = 2249; // twips

// The grid's texts, made when asked for: the grid holds a million rows of them, the peer's model holds none.
QString cellText(int row, int column) {
    return column % 3 == 0 ? QString::number(row * 7 + column) : QStringLiteral("Funcionário %1").arg(row);
}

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

// Grids are built once per size: filling a million rows takes far longer than painting them. They and their peers
// go before the application does.
std::map<int, std::unique_ptr<CellGrid>> g_grids;

std::unique_ptr<CellGrid> filledGrid(int rows) {
    auto grid = std::make_unique<CellGrid>();
    grid->resize(kWidth, kHeight);
    grid->UserControl_ReadProperties(PropertyBag(), true);
    grid->Refresh();
    grid->Refresh();
    for (int c = 0; c < kCols; ++c)
        grid->AddColumn(QStringLiteral("Coluna %1").arg(c), kColumnWidth, 4, c % 3 ? 0 : 1);
    for (int r = 0; r < rows; ++r) {
        QStringList cells;
        for (int c = 0; c < kCols; ++c)
            cells << cellText(r, c);
        grid->AddItem(cells.join(u'\t'));
    }
    grid->setRedraw(true);
    grid->Refresh();
    return grid;
}

CellGrid& gridWithRows(int rows) {
    auto& grid = g_grids[rows];
    if (!grid) grid = filledGrid(rows);
    return *grid;
}

// The grid of a thousand rows with a name of 100,000 characters in its top row, as another program may have stored
// one: the cell shows what its width allows, and painting it should cost about what a short name costs.
constexpr int kLongTextRows = 1000;
std::unique_ptr<CellGrid> g_longTextGrid;

CellGrid& gridWithALongText() {
    if (!g_longTextGrid) {
        g_longTextGrid = filledGrid(kLongTextRows);
        g_longTextGrid->setCellText(0, 1, QString(100000, u'x'));
        g_longTextGrid->Refresh();
    }
    return *g_longTextGrid;
}

void BM_FullRepaintWithA100000CharacterCell(benchmark::State& state) {
    CellGrid& grid = gridWithALongText();
    scrollTo(grid, 0);
    for (auto _ : state)
        repaint(grid);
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

class TextModel : public QAbstractTableModel {
public:
    explicit TextModel(int rows) : m_rows(rows) {}
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kCols; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DisplayRole) return cellText(index.row(), index.column());
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return QStringLiteral("Coluna %1").arg(section);
        return {};
    }

private:
    int m_rows;
};

// The peer of the grid of `rows`: the same size, column widths, row height and banded rows, no row header.
struct TablePeer {
    explicit TablePeer(CellGrid& grid)
        : model(grid.Rows()), surface(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied) {
        view.setModel(&model);
        view.verticalHeader()->hide();
        view.setAlternatingRowColors(true); // as the grid's banded rows
        view.verticalHeader()->setDefaultSectionSize(static_cast<int>(grid.RowHeight(0)));
        for (int c = 0; c < kCols; ++c)
            view.setColumnWidth(c, static_cast<int>(grid.ColWidth(c) / grid::kTwipsPerPixel));
        view.resize(kWidth, kHeight);
        view.show(); // offscreen: lays the view out as a shown window is
        QApplication::processEvents();
    }
    void repaint() { view.render(&surface); }
    int visibleRows() const {
        const int top = view.rowAt(0);
        const int bottom = view.rowAt(view.viewport()->height() - 1);
        return (bottom < 0 ? model.rowCount() - 1 : bottom) - top + 1;
    }

    TextModel model;
    QTableView view;
    QImage surface;
};

std::map<int, std::unique_ptr<TablePeer>> g_peers;

TablePeer& peerOf(int rows) {
    auto& peer = g_peers[rows];
    if (!peer) peer = std::make_unique<TablePeer>(gridWithRows(rows));
    return *peer;
}

void BM_QTableViewFullRepaintAtTop(benchmark::State& state) {
    TablePeer& peer = peerOf(static_cast<int>(state.range(0)));
    peer.view.scrollToTop();
    for (auto _ : state)
        peer.repaint();
    state.counters["visibleRows"] = peer.visibleRows();
}

constexpr int kPairs = 15;
constexpr int kPaintsPerPass = 20;

// Repaints `grid` a pass's number of times.
auto passOf(CellGrid& grid) {
    return [&grid] {
        for (int i = 0; i < kPaintsPerPass; ++i)
            repaint(grid);
    };
}

// The grid's repaint and the widget rendered whole into an image, as QTableView::render renders the peer.
class RenderedGrid {
public:
    explicit RenderedGrid(CellGrid& grid)
        : m_grid(grid), m_surface(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied) {}
    void repaint() {
        ::repaint(m_grid);
        m_grid.render(&m_surface);
    }
    const QImage& surface() const { return m_surface; }

private:
    CellGrid& m_grid;
    QImage m_surface;
};

void BM_FullRepaintAtTopRenderedWhole(benchmark::State& state) {
    CellGrid& grid = gridWithRows(static_cast<int>(state.range(0)));
    scrollTo(grid, 0);
    RenderedGrid rendered(grid);
    for (auto _ : state)
        rendered.repaint();
}

// The grid's full repaint at the top, rendered whole, against the peer's render, in pairs under the same load.
void printRepaintRatio(int rows) {
    CellGrid& grid = gridWithRows(rows);
    scrollTo(grid, 0);
    TablePeer& peer = peerOf(rows);
    peer.view.scrollToTop();
    RenderedGrid rendered(grid);
    const auto paintGrid = [&] {
        for (int i = 0; i < kPaintsPerPass; ++i)
            rendered.repaint();
    };
    const auto paintPeer = [&] {
        for (int i = 0; i < kPaintsPerPass; ++i)
            peer.repaint();
    };
    paintGrid(); // warms both
    paintPeer();
    const PairedTimings timings = timeInPairs(kPairs, paintGrid, paintPeer);
    const RatioSpread ratio = timings.wallRatio();
    std::printf("%d rows, full repaint at the top, the widget rendered whole: CellGrid %.2f ms (%d rows shown), "
                "QTableView %.2f ms (%d rows "
                "shown) (medians); ratio %.2f, the median of %d pairs (%.2f-%.2f)\n",
                rows, 1000 * timings.oursMedianSeconds() / kPaintsPerPass, visibleRows(grid),
                1000 * timings.anchorMedianSeconds() / kPaintsPerPass, peer.visibleRows(), ratio.median,
                timings.pairs(), ratio.min, ratio.max);
}

// The grid with the long cell against the same grid with its short texts only.
void printLongTextRatio() {
    CellGrid& longText = gridWithALongText();
    CellGrid& shortTexts = gridWithRows(kLongTextRows);
    scrollTo(longText, 0);
    scrollTo(shortTexts, 0);
    const auto paintLong = passOf(longText);
    const auto paintShort = passOf(shortTexts);
    paintLong(); // warms both
    paintShort();
    printPairedRatio("1,000 rows with one cell of 100,000 characters, full repaint, against short texts only", "long",
                     "short", timeInPairs(kPairs, paintLong, paintShort));
}

} // namespace

BENCHMARK(BM_FullRepaintWithA100000CharacterCell)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRepaintAtTop)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRepaintAtMiddle)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRepaintAtEnd)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRepaintAtTopLastRowCurrent)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRepaintAtTopRenderedWhole)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QTableViewFullRepaintAtTop)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    for (const int rows : {1000, 1000000})
        printRepaintRatio(rows);
    printLongTextRatio();
    printLoadAverage();
    g_longTextGrid.reset();
    g_peers.clear();
    g_grids.clear();
    return 0;
}
