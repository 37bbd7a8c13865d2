// The worksheet export of a large grid against fwrite of the same records, one call per record, into the same
// folder in the same run. A sheet holds rows 1 to 65536 and the export puts the title and the headings in the
// first two, so the grid has the most rows a sheet takes, 65534, by 10 columns.
//
// The export replaces its file only once the file is on the disk (fsync, then rename over the old one), so the
// fwrite baseline does the same; plain fwrite and fclose is measured too, to show what that costs. Each in pairs with
// its anchor, run one right after the other (bench/paired_timing.h), whose ratios' median, lowest and highest are
// printed with the machine's load.
#include "bench/paired_timing.h"
#include "bench/running_grid.h"
#include "bench/window_bench_setup.h"
#include "export/ExcelFile.h"
#include "export/grid_to_excel.h"
#include "platform/scripted_ui_host.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRows = 65534;
constexpr int kCols = 10;

const WindowBenchSetup* g_setup = nullptr;
CellGrid* g_grid = nullptr;
std::vector<QVariant> g_texts;      // the cells' texts, row by row, ready for WriteValue
std::vector<std::string> g_records; // the export's file cut into its records
const QString kTitle = QStringLiteral("Funcionário: Conceição Araújo - Cargo: Técnica, Período: 02/2009");

QString cellText(int row, int col) {
    static const char* remarks[] = {"", "Compensação de março", "Médico, às 9h", "", "Feriado municipal"};
    switch (col) {
    case 0:
        return QStringLiteral("%1 -qua").arg(row % 31 + 1);
    case 8:
        return QString::fromUtf8(remarks[row % 5]);
    case 9:
        return QString::number(row);
    default:
        return QStringLiteral("%1:%2").arg(row % 24, 2, 10, QLatin1Char('0')).arg(col * 5, 2, 10, QLatin1Char('0'));
    }
}

void fillGrid() {
    static auto grid = runningGrid();
    for (int c = 0; c < kCols; ++c)
        grid->AddColumn(QStringLiteral("Coluna %1").arg(c), 680, 5);
    grid->setRedraw(false);
    for (int r = 0; r < kRows; ++r) {
        QStringList cells;
        for (int c = 0; c < kCols; ++c) {
            cells << cellText(r, c);
            g_texts.emplace_back(cells.back());
        }
        grid->AddItem(cells.join(QLatin1Char('\t')));
    }
    g_grid = grid.get();
}

QString target(const char* name) {
    return g_setup->path(QString::fromLatin1(name));
}

// The records of the file the export writes, so fwrite writes the very same bytes.
void cutExportIntoRecords() {
    ScriptedUiHost host;
    setUiHost(&host);
    host.expectMessage(QStringLiteral("Arquivo exportado"));
    if (modHoralis::ExportaGridExcel(*g_grid, target("records.xls"), kTitle) != 0) std::abort();
    setUiHost(nullptr);
    QFile file(target("records.xls"));
    if (!file.open(QIODevice::ReadOnly)) std::abort();
    const QByteArray bytes = file.readAll();
    for (qsizetype at = 0; at + 4 <= bytes.size();) {
        const qsizetype length = uint8_t(bytes[at + 2]) | uint8_t(bytes[at + 3]) << 8;
        g_records.emplace_back(bytes.constData() + at, size_t(4 + length));
        at += 4 + length;
    }
}

void fwriteRecordsOnce(bool durable) {
    static const QByteArray temporary = QFile::encodeName(target(".fwrite.tmp"));
    static const QByteArray final = QFile::encodeName(target("fwrite.xls"));
    FILE* file = std::fopen(temporary.constData(), "wb");
    if (!file) std::abort();
    for (const std::string& record : g_records)
        std::fwrite(record.data(), 1, record.size(), file);
    if (durable) {
        std::fflush(file);
        ::fsync(fileno(file));
    }
    std::fclose(file);
    if (std::rename(temporary.constData(), final.constData()) != 0) std::abort();
}

void fwriteDurably() {
    fwriteRecordsOnce(true);
}

void fwritePlain() {
    fwriteRecordsOnce(false);
}

// The writer fed texts prepared beforehand, making the calls the export makes through WriteValue.
void writerWithPreparedTexts() {
    static const QStringList headings = [] {
        QStringList all;
        for (int c = 0; c < kCols; ++c)
            all << g_grid->ColHeading(c);
        return all;
    }();
    ExcelFile file;
    int failures = file.CreateFile(target("writer.xls"));
    file.setPrintGridLines(false);
    for (int32_t margin : {40, 38, 39, 41})
        failures += file.SetMargin(margin, 1.0);
    failures += file.InsertHorizPageBreak(10) + file.InsertHorizPageBreak(20);
    failures += file.SetDefaultRowHeight(15).toInt();
    failures += file.SetFont("Arial", 10, 0) + file.SetFont("Arial", 12, 0) + file.SetFont("Arial", 12, 1) +
                file.SetFont("Arial", 14, 1);
    failures += file.SetHeader(QStringLiteral("Exportação de dados")) + file.SetFooter("Quorvel Ziradudu");
    failures += file.WriteValue(2, 64, 1, 0, 1, 1, kTitle, 0);
    for (int c = 0; c < kCols; ++c)
        failures += file.WriteValue(2, 64, 1, 0, 2, c + 1, headings[c], 0);
    size_t text = 0;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c)
            failures += file.WriteValue(2, 0, 1, 0, r + 3, c + 1, g_texts[text++], 0);
    }
    file.setProtectSpreadsheet(false);
    failures += file.CloseFile();
    if (failures != 0) std::abort();
}

void exportFromGrid() {
    ScriptedUiHost host;
    setUiHost(&host);
    host.expectMessage(QStringLiteral("Arquivo exportado"));
    if (modHoralis::ExportaGridExcel(*g_grid, target("export.xls"), kTitle) != 0) std::abort();
    setUiHost(nullptr);
}

// Google Benchmark's own timings of each, for a profile of one of them (--benchmark_filter); the ratios come from
// the pairs below.
template <void (*Work)()> void timedWork(benchmark::State& state) {
    for (auto _ : state)
        Work();
    state.counters["records"] = double(g_records.size());
}

constexpr int kPairs = 11;

void printRatios() {
    paired_timing::warmUp(fwriteDurably);
    paired_timing::warmUp(fwritePlain);
    paired_timing::warmUp(writerWithPreparedTexts);
    paired_timing::warmUp(exportFromGrid);
    std::printf("%zu records of a %d x %d grid:\n", g_records.size(), kRows, kCols);
    printPairedRatio("Writing the records", "fwrite + fsync + rename", "fwrite + fclose",
                     timeInPairs(kPairs, fwriteDurably, fwritePlain));
    printPairedRatio("The writer fed prepared texts", "the writer", "fwrite + fsync + rename",
                     timeInPairs(kPairs, writerWithPreparedTexts, fwriteDurably), "target <= 2");
    printPairedRatio("The export from the grid", "ExportaGridExcel", "fwrite + fsync + rename",
                     timeInPairs(kPairs, exportFromGrid, fwriteDurably), "target <= 4");
}

} // namespace

int main(int argc, char** argv) {
    const WindowBenchSetup setup(argc, argv);
    g_setup = &setup;
    fillGrid();
    cutExportIntoRecords();

    const auto measure = [](const char* name, void (*function)(benchmark::State&)) {
        benchmark::RegisterBenchmark(name, function)->Unit(benchmark::kMillisecond)->Iterations(3);
    };
    measure("Fwrite/RecordsThenFsyncAndRename", timedWork<fwriteDurably>);
    measure("Fwrite/RecordsThenClose", timedWork<fwritePlain>);
    measure("ExcelFile/PreparedTexts", timedWork<writerWithPreparedTexts>);
    measure("ExportaGridExcel/FromTheGrid", timedWork<exportFromGrid>);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    printRatios();
    printLoadAverage();
    g_setup = nullptr;
    return 0;
}
