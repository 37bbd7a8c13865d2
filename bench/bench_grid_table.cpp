// A grid copied into a document as a table (GridQP) against the same cells added by InsertRow from texts prepared
// beforehand, in the same run: a 10,000 × 11 grid laid out as the punch-clock statement's day table (the day column
// a date column with the pattern "dd/mmm", ten hour and remark columns), each copy into a new document. What GridQP
// adds over InsertRow is reading the grid, formatting and escaping the texts and styling the templates. The two run
// in pairs one right after the other (bench/paired_timing.h), whose ratios' median, lowest and highest are printed
// with the machine's load. Target: GridQP at most twice the time of the InsertRow rows.
#include "bench/paired_timing.h"
#include "bench/qt_benchmark_main.h"
#include "bench/running_grid.h"
#include "document/fixed_metrics.h"
#include "document/page_values.h"
#include "document/paper_printer.h"
#include "document/qcDocument.h"
#include "document/qcTextBlock.h"
#include "export/grid_to_table.h"
#include "printing/dialogs/qcPrinter.h"

#include <QStringList>
#include <QVariantList>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kRows = 10'000;
constexpr int kColumns = 11;
constexpr int kSlots = 21;

std::unique_ptr<CellGrid> statementGrid() {
    auto grid = runningGrid();
    grid->setRedraw(false);
    grid->AddColumn(QStringLiteral("Dia"), 900, 5, 2, QStringLiteral("dd/mmm"));
    for (const char* heading :
         {"Ent. 1", "Sai 1", "Ent. 2", "Sai 2", "Ent. 3", "Sai 3", "A trabalhar", "Trabalhado", "Saldo do dia"})
        grid->AddColumn(QString::fromUtf8(heading), 700, 5);
    grid->AddColumn(QStringLiteral("Observações"), 2500, 4);
    static const char* weekdays[] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
    for (int row = 0; row < kRows; ++row) {
        const int day = row % 31 + 1;
        grid->AddItem(QStringLiteral("%1 -%2\t08:00\t12:00\t13:00\t17:%3\t\t\t08:00\t08:%3\t00:%3\t%4")
                          .arg(day)
                          .arg(QString::fromUtf8(weekdays[row % 7]))
                          .arg(row % 60, 2, 10, QLatin1Char('0'))
                          .arg(row % 9 == 0 ? QStringLiteral("Saída <antecipada> #%1").arg(row) : QString()));
    }
    grid->setRedraw(true);
    return grid;
}

// The paper printer with fixed metrics, installed for the life of the object.
class PaperSetUp {
public:
    PaperSetUp() : m_paper(std::make_shared<FixedMetrics>()) {
        resetPageValues();
        setPrinter(&m_paper);
    }
    ~PaperSetUp() { setPrinter(nullptr); }

private:
    PaperPrinter m_paper;
};

// What both copies start from, made alike for both so that they run on heaps of the same shape: the grid, and
// the rows as GridQP hands them to InsertRow (the texts its first copy put into the document, in 21 slots), with
// the headings and width ratios.
struct Sample {
    Sample() : grid(statementGrid()) {
        qcPrinter printer;
        printer.Document().setScaleMode(6);
        modHoralis::GridQP(*grid, printer, QString(), 0, 0);
        qcolDocItems& items = printer.Document().DocumentItems();
        for (int32_t position = kColumns + 1; position <= items.Count(); position += kColumns) {
            QVariantList cells;
            for (int32_t column = 0; column < kColumns; ++column)
                cells << asTextBlock(items.Item(position + column))->Text();
            while (cells.size() < kSlots)
                cells << QString();
            rows.push_back(cells);
        }
        for (int32_t c = 0; c < kColumns; ++c) {
            headings << grid->ColHeading(c);
            ratios << int32_t(grid->ColWidth(c) / 10);
        }
    }

    PaperSetUp paper;
    std::unique_ptr<CellGrid> grid;
    std::vector<QVariantList> rows;
    QVariantList headings;
    QVariantList ratios;
};

// One copy into a new document, the document made and released outside the time.
template <class Copy> Timing copyOnce(Copy&& copy) {
    qcPrinter printer;
    printer.Document().setScaleMode(6);
    const Timing timing = paired_timing::timed([&] { copy(printer); });
    benchmark::DoNotOptimize(printer.Document().DocumentItems().Count());
    return timing;
}

void gridQP(const Sample& sample, qcPrinter& printer) {
    modHoralis::GridQP(*sample.grid, printer, QString(), 0, 0);
}

void insertRows(const Sample& sample, qcPrinter& printer) {
    qcDocument& doc = printer.Document();
    doc.CreateColumns(kColumns, QStringLiteral("Title."), true, QStringLiteral("Verdana"), 9, 1, 0, 0, 0, 0,
                      sample.ratios);
    doc.CreateColumns(kColumns, QStringLiteral("Data."), true, QStringLiteral("Verdana"), 8, 1, 0, 0, 0, 0,
                      sample.ratios);
    doc.InsertRow(QStringLiteral("Title."), QString(), false, sample.headings);
    for (const QVariantList& row : sample.rows)
        doc.InsertRow(QStringLiteral("Data."), QString(), false, row);
}

// Google Benchmark's own timings of each side, for a profile of one of them (--benchmark_filter); the ratio comes
// from the pairs below.
template <void (*Copy)(const Sample&, qcPrinter&)> void BM_Copy(benchmark::State& state) {
    const Sample sample;
    for (auto _ : state)
        state.SetIterationTime(copyOnce([&](qcPrinter& printer) { Copy(sample, printer); }).wallSeconds);
}

BENCHMARK_TEMPLATE(BM_Copy, gridQP)->Name("BM_GridQP")->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK_TEMPLATE(BM_Copy, insertRows)
    ->Name("BM_InsertRowFromPreparedTexts")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();

constexpr int kPairs = 11;

void printRatio() {
    const Sample sample;
    const auto ours = [&] { return copyOnce([&](qcPrinter& printer) { gridQP(sample, printer); }); };
    const auto anchor = [&] { return copyOnce([&](qcPrinter& printer) { insertRows(sample, printer); }); };
    paired_timing::warmUp(ours);
    paired_timing::warmUp(anchor);
    std::printf("\nA %d × %d grid into a new document:\n", kRows, kColumns);
    printPairedRatio("Copying the grid", "GridQP", "InsertRow of prepared texts", timeInPairs(kPairs, ours, anchor),
                     "target <= 2");
}

} // namespace

int main(int argc, char** argv) {
    return runQtBenchmarks(argc, argv, [] {
        printRatio();
        printLoadAverage();
    });
}
