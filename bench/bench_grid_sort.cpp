// Sorting and filtering a grid of 100,000 rows. Targets: each sort under 300 ms, each typed key of the
// filter-as-you-type (FilterOff then FilterOn) under 50 ms. Then the sort through the host's comparison (the
// CustomSort handler) against the same handler called straight from std::sort over the same texts, in pairs
// (bench/paired_timing.h; target: the grid adds at most half again, a ratio <= 1.5), with the number of comparisons
// each made.
#include "bench/paired_timing.h"
#include "grid/CellGrid.h"
#include "grid/grid_types.h"

#include <QApplication>
#include <QDate>
#include <QLocale>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

namespace {

constexpr int kRows = 100000;

enum Column : int32_t { kName, kNumber, kDate, kChecked, kTenValues, kSortedName, kCustom };

// One grid shared by every benchmark: filling it takes longer than the sorts it serves.
CellGrid& bigGrid() {
    static std::unique_ptr<CellGrid> grid = [] {
        auto made = std::make_unique<CellGrid>();
        made->AddColumn("Nome");
        made->AddColumn("Valor", 500, 6, ColTypeNumber);
        made->AddColumn("Data", 500, 4, ColTypeDate);
        made->AddColumn("Ativo", 500, 4, ColTypeBoolean);
        made->AddColumn("Depto");
        made->AddColumn("Ordenado");
        made->AddColumn("Livre", 500, 4, ColTypeCustom);
        std::mt19937 random(42);
        const QString departments[] = {"Vendas",   "Compras",   "RH",       "TI",        "Financeiro",
                                       "Jurídico", "Logística", "Produção", "Diretoria", "Expedição"};
        const QString firstNames[] = {"Ana", "José", "Maria", "João", "Élio", "Zé", "bia", "Carla"};
        for (int r = 0; r < kRows; ++r) {
            const QString name = QStringLiteral("%1 %2 Silva").arg(firstNames[random() % 8]).arg(random() % 1000000);
            const QDate date = QDate(2000, 1, 1).addDays(random() % 9000);
            const QStringList cells = {
                name,
                QLocale().toString((random() % 10000000) / 100.0, 'f', 2),
                date.toString("dd/MM/yyyy"),
                random() % 2 ? "1" : "0",
                departments[random() % 10],
                QStringLiteral("Funcionário %1").arg(r, 6, 10, QLatin1Char('0')),
                QString::number(random()),
            };
            made->AddItem(cells.join('\t'));
        }
        return made;
    }();
    return *grid;
}

// Each run starts from the order in which the rows were added.
void sortColumn(benchmark::State& state, int32_t col) {
    CellGrid& grid = bigGrid();
    for (auto _ : state) {
        state.PauseTiming();
        grid.Sort(col, SortNone);
        state.ResumeTiming();
        grid.Sort(col, SortAscending);
    }
}

void BM_SortText(benchmark::State& state) {
    sortColumn(state, kName);
}
void BM_SortNumber(benchmark::State& state) {
    sortColumn(state, kNumber);
}
void BM_SortDate(benchmark::State& state) {
    sortColumn(state, kDate);
}
void BM_SortBoolean(benchmark::State& state) {
    sortColumn(state, kChecked);
}
void BM_SortTenDistinctValues(benchmark::State& state) {
    sortColumn(state, kTenValues);
}
void BM_SortAlreadySorted(benchmark::State& state) {
    sortColumn(state, kSortedName);
}

// Ten departments, then the names inside each department.
void BM_SortWithSecondKey(benchmark::State& state) {
    CellGrid& grid = bigGrid();
    for (auto _ : state) {
        state.PauseTiming();
        grid.Sort(kTenValues, SortNone);
        state.ResumeTiming();
        grid.Sort(kTenValues, SortAscending, kName);
    }
}

// The host's comparison: the two texts as whole numbers.
void compareAsNumbers(bool& ascending, int32_t&, QString& a, QString& b, bool& swap) {
    const qlonglong x = a.toLongLong(), y = b.toLongLong();
    swap = ascending ? x < y : x > y;
}

// The host compares: one event per comparison. Distinct keys; equal keys make this ordering quadratic.
void BM_SortCustom(benchmark::State& state) {
    CellGrid& grid = bigGrid();
    grid.onCustomSort(compareAsNumbers);
    sortColumn(state, kCustom);
    grid.onCustomSort({});
}

// The employee picker's search box: every key shows all rows again and hides those not containing the text.
void BM_FilterAsYouType(benchmark::State& state) {
    CellGrid& grid = bigGrid();
    const QString typed[] = {"a", "an", "ana", "ana 1", "ana 12"};
    size_t key = 0;
    for (auto _ : state) {
        grid.FilterOff(0);
        grid.FilterOn(typed[key++ % 5], kName, 2, false);
    }
    grid.FilterOff(0);
}

BENCHMARK(BM_SortText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortDate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortBoolean)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortTenDistinctValues)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortAlreadySorted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortWithSecondKey)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortCustom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterAsYouType)->Unit(benchmark::kMillisecond);

// The grid's sort of the custom column, from the order the rows were added, against std::sort calling the same
// handler on the same texts (taken beforehand, as a host holding them would have them), and how often each compares.
void printCustomSortRatio(int pairs) {
    CellGrid& grid = bigGrid();
    std::vector<QString> texts;
    for (int row = 0; row < grid.Rows(); ++row)
        texts.push_back(grid.CellText(row, kCustom));
    std::vector<int32_t> order(texts.size());
    bool ascending = true;
    int32_t col = kCustom;
    long comparisons = 0;
    const auto counted = [&comparisons](bool& up, int32_t& column, QString& a, QString& b, bool& swap) {
        ++comparisons;
        compareAsNumbers(up, column, a, b, swap);
    };

    const auto gridSort = [&] {
        grid.Sort(kCustom, SortNone);
        return paired_timing::timed([&] { grid.Sort(kCustom, SortAscending); });
    };
    const auto directSort = [&] {
        std::iota(order.begin(), order.end(), 0);
        return paired_timing::timed([&] {
            std::sort(order.begin(), order.end(), [&](int32_t x, int32_t y) {
                bool swap = false;
                compareAsNumbers(ascending, col, texts[x], texts[y], swap);
                return swap;
            });
        });
    };
    grid.onCustomSort(counted);
    gridSort();
    const long gridComparisons = comparisons;
    grid.onCustomSort(compareAsNumbers);
    comparisons = 0;
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int32_t x, int32_t y) {
        bool swap = false;
        counted(ascending, col, texts[x], texts[y], swap);
        return swap;
    });
    const long directComparisons = comparisons;

    paired_timing::warmUp(gridSort, 2);
    paired_timing::warmUp(directSort, 2);
    std::printf("\nThe custom column of %d rows, through the CustomSort handler:\n", kRows);
    printPairedRatio("Sort", "the grid", "std::sort calling the handler", timeInPairs(pairs, gridSort, directSort),
                     "target <= 1.5");
    std::printf("Comparisons: the grid %ld, std::sort %ld\n", gridComparisons, directComparisons);
    grid.onCustomSort({});
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int pairs = paired_timing::pairsOption(argc, argv, 15);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printCustomSortRatio(pairs);
    printLoadAverage();
    return 0;
}
