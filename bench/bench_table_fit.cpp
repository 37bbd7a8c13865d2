// Fitting the columns of a paginated table: a heading row and 2,000 or 20,000 rows of 6 cells (CreateColumns and
// InsertRow, text blocks drawn through the column templates), laid out with the fixed metrics of the layout
// tests and fitted once before timing, so every timed Table_BestFit reads a table whose layout is current and
// leaves it so. Targets: at most 50 ms for 20,000 rows, and 20,000 rows taking at most 12 times as long as
// 2,000 (the fit grows with the table, no faster).
#include "bench/qt_benchmark_main.h"
#include "document/fixed_metrics.h"
#include "document/page_values.h"
#include "document/paper_printer.h"
#include "document/qcDocument.h"
#include "printing/engine/table_fit.h"

#include <QVariantList>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>

namespace {

std::map<int, double> g_milliseconds; // mean wall time of one fit, by rows
std::map<int, bool> g_layoutKept;     // a timed fit left the layout as it was

QVariantList rowCells(int row) {
    return {QStringLiteral("Funcionário %1 da Silva").arg(row),
            QStringLiteral("%1").arg(1000 + row),
            QStringLiteral("%1:%2").arg(row % 200).arg(row % 60, 2, 10, QLatin1Char('0')),
            row % 3 ? QStringLiteral("Crédito") : QStringLiteral("Débito"),
            QStringLiteral("Depto. %1").arg(row % 17),
            QStringLiteral("Observação de número %1").arg(row % 5)};
}

// A table of `rows` rows on a paper printer with fixed metrics, laid out and fitted once.
class PaginatedTable {
public:
    explicit PaginatedTable(int rows) : m_printer(std::make_shared<FixedMetrics>()) {
        setPrinter(&m_printer);
        resetPageValues();
        m_document = std::make_unique<qcDocument>();
        m_document->CreateColumns(6, QStringLiteral("Head"), true, QStringLiteral("Arial"), 9, 0, 0, 0, 1, 0, {});
        m_document->CreateColumns(6, QStringLiteral("Row"), true, QStringLiteral("Arial"), 9, 0, 0, 0, 0, 0, {});
        m_document->InsertRow(QStringLiteral("Head"), {}, false,
                              {QStringLiteral("Nome"), QStringLiteral("Código"), QStringLiteral("Saldo"),
                               QStringLiteral("Situação"), QStringLiteral("Departamento"), QStringLiteral("Nota")});
        for (int row = 1; row <= rows; ++row)
            m_document->InsertRow(QStringLiteral("Row"), {}, row == rows, rowCells(row));
        m_document->Pages();
        fit();
        m_document->Pages(); // the cells measured again in their fitted columns
    }
    ~PaginatedTable() {
        m_document.reset();
        setPrinter(nullptr);
    }

    int16_t fit() {
        float gap = 60;
        return table_fit::Table_BestFit(*m_document, 1, gap);
    }

private:
    PaperPrinter m_printer;
    std::unique_ptr<qcDocument> m_document;
};

void BM_TableBestFit(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    PaginatedTable table(rows);
    double total = 0;
    bool kept = true;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(table.fit());
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
        kept = kept && !pageValues().LayoutDirty;
    }
    g_milliseconds[rows] = total * 1000 / static_cast<double>(state.iterations());
    g_layoutKept[rows] = kept;
}

BENCHMARK(BM_TableBestFit)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();

void printSummary() {
    std::printf("\nTable_BestFit on a paginated table of 6 columns:\n");
    for (const auto& [rows, milliseconds] : g_milliseconds)
        std::printf("  %6d rows  %8.3f ms  (layout %s)\n", rows, milliseconds,
                    g_layoutKept[rows] ? "kept" : "made dirty");
    if (g_milliseconds.count(2000) && g_milliseconds.count(20000))
        std::printf("  ratio 20,000 / 2,000 rows: %.2f\n", g_milliseconds[20000] / g_milliseconds[2000]);
    std::printf("Targets: <= 50 ms for 20,000 rows; ratio <= 12.\n");
}

} // namespace

int main(int argc, char** argv) {
    const int result = runQtBenchmarks(argc, argv);
    printSummary();
    return result;
}
