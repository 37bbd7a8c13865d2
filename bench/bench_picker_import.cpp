// The employee picker and the import from the earlier version.
//
// Picker: one keystroke in the name box (the text changes, the list is filtered again and repainted) over
// 10,000 employees, printed beside a plain case-insensitive QString::contains loop over the same names
// (goal: under 15 ms a keystroke).
//
// Import: 5,000 employees from a fake earlier file over a database of 2,000 employees × 120 month rows,
// read, checked and written as the menu item does it (without its boxes), against the same two deletes and
// 5,000 inserts through raw sqlite3 in one transaction (goal: ratio at most 1.5). The main window's whole
// import, boxes answered by a script and the status bar painted per name, is printed beside them.
//
// Each against its anchor in pairs run one right after the other (bench/paired_timing.h), whose ratios' median,
// lowest and highest are printed with the machine's load.
#include "bench/paired_timing.h"
#include "bench/plain_ptbr.h"
#include "bench/window_bench_setup.h"
#include "controls/text_box.h"
#include "core/app_state.h"
#include "forms/locOperador.h"
#include "grid/CellGrid.h"
#include "main/FrmMain.h"
#include "main/legacy_import.h"
#include "platform/dao/database.h"
#include "platform/scripted_ui_host.h"
#include "tests/support/fake_legacy_source.h"
#include "tests/support/fixture_builders.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

namespace {

constexpr int kPickerEmployees = 10000;
constexpr int kImportedEmployees = 5000;
constexpr int kEmployees = 2000;
constexpr int kMonths = 120;

// What a user types and takes back: the list narrows, then widens again.
const QStringList kKeystrokes = {"a",   "an", "ana", "an", "a", "",   "í",   "ír", "íri", "íris",
                                 "íri", "ír", "í",   "",   "0", "01", "012", "01", "0",   ""};

QString g_pickerDatabase;
QString g_hourBank;   // the filled database every import starts from
QString g_importPath; // the copy an import runs on
locOperador* g_picker = nullptr;
FrmMain* g_window = nullptr;
ScriptedUiHost* g_host = nullptr;

// The twenty keystrokes, each a change of the text with the list filtered and repainted.
void typeEveryKeystroke() {
    for (const QString& text : kKeystrokes) {
        g_picker->Text1->setText(text);
        g_picker->ListView1->repaint();
    }
}

// The same twenty texts looked for in the names by a plain case-insensitive contains.
class ContainsLoop {
public:
    ContainsLoop() {
        for (int row = 0; row < g_picker->ListView1->Rows(); ++row)
            m_names << g_picker->ListView1->CellText(row, 1);
    }
    void operator()() const {
        for (const QString& text : kKeystrokes) {
            int shown = 0;
            for (const QString& name : m_names)
                shown += name.contains(text, Qt::CaseInsensitive) ? 1 : 0;
            benchmark::DoNotOptimize(shown);
        }
    }

private:
    QStringList m_names;
};

// `work` timed on a fresh copy of the filled database, made outside the time; false when the copy failed.
template <class Work> Timing onAFreshCopy(Work&& work) {
    QFile::remove(g_importPath);
    if (!QFile::copy(g_hourBank, g_importPath)) std::printf("Could not copy the database.\n");
    return paired_timing::timed(work);
}

void importFunction(const FakeLegacySource& file) {
    FakeLegacySource source = file;
    dao::Database database = dao::Database::open(g_importPath, QStringLiteral(";pwd=358024"));
    legacy_import::replaceEmployees(database, legacy_import::readEmployees(source), [](const QString&) {});
}

// False when an insert failed.
bool importThroughSqlite() {
    bool inserted = true;
    sqlite3* handle = nullptr;
    sqlite3_open_v2(QFile::encodeName(g_importPath).constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
    registerPlainPtbr(handle);
    sqlite3_exec(handle, "BEGIN IMMEDIATE; DELETE FROM FUNCS; DELETE FROM HORAS;", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(handle, "INSERT INTO FUNCS (Matricula, Nome, CTPS, DEPTO, Empresa) VALUES (?, ?, ?, ?, 1)", -1,
                       &insert, nullptr);
    for (int code = 1; code <= kImportedEmployees; ++code) {
        const QByteArray name = QStringLiteral("Funcionário %1").arg(code, 5, 10, QChar('0')).toUtf8();
        const QByteArray ctps = QStringLiteral("%1/00%2").arg(code).arg(code % 10).toUtf8();
        const QByteArray department = QStringLiteral("Departamento %1").arg(code % 5 + 1).toUtf8();
        sqlite3_bind_int(insert, 1, code);
        sqlite3_bind_text(insert, 2, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, ctps.constData(), static_cast<int>(ctps.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 4, department.constData(), static_cast<int>(department.size()), SQLITE_TRANSIENT);
        inserted = sqlite3_step(insert) == SQLITE_DONE && inserted;
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(handle);
    return inserted;
}

void importFromTheMenu() {
    g_host->expectMessage(QString()).expectOpenFile(g_importPath).expectMessage(QString(), vb::vbYes);
    g_window->MnuImport->trigger();
}

// Google Benchmark's own timings of each, for a profile of one of them (--benchmark_filter); the ratios come from
// the pairs below.
void pickerKeystrokes(benchmark::State& state) {
    for (auto _ : state)
        typeEveryKeystroke();
}

void containsLoop(benchmark::State& state) {
    const ContainsLoop loop;
    for (auto _ : state)
        loop();
}

void importFunctionTimed(benchmark::State& state) {
    const FakeLegacySource file = FakeLegacySource::withEmployees(kImportedEmployees);
    for (auto _ : state)
        state.SetIterationTime(onAFreshCopy([&] { importFunction(file); }).wallSeconds);
}

void importThroughSqliteTimed(benchmark::State& state) {
    for (auto _ : state)
        state.SetIterationTime(onAFreshCopy([&] {
                                   if (!importThroughSqlite()) state.SkipWithError("an insert failed");
                               }).wallSeconds);
}

void importFromTheMenuTimed(benchmark::State& state) {
    for (auto _ : state)
        state.SetIterationTime(onAFreshCopy(importFromTheMenu).wallSeconds);
}

constexpr int kPickerPairs = 15;
constexpr int kImportPairs = 7;

void printPickerRatio() {
    const ContainsLoop loop;
    const auto anchor = [&] { loop(); };
    paired_timing::warmUp(typeEveryKeystroke);
    paired_timing::warmUp(anchor);
    const PairedTimings timings = timeInPairs(kPickerPairs, typeEveryKeystroke, anchor);
    printPairedRatio(QStringLiteral("Picker, %1 keystrokes on %2 employees")
                         .arg(kKeystrokes.size())
                         .arg(kPickerEmployees)
                         .toUtf8()
                         .constData(),
                     "the picker", "a contains loop", timings);
    std::printf("Picker keystroke %.2f ms (goal < 15)\n", 1000 * timings.oursMedianSeconds() / kKeystrokes.size());
}

void printImportRatios() {
    const FakeLegacySource file = FakeLegacySource::withEmployees(kImportedEmployees);
    bool inserted = true;
    const auto ours = [&] { return onAFreshCopy([&] { importFunction(file); }); };
    const auto anchor = [&] { return onAFreshCopy([&] { inserted = importThroughSqlite() && inserted; }); };
    const auto menu = [] { return onAFreshCopy(importFromTheMenu); };
    paired_timing::warmUp(ours);
    paired_timing::warmUp(anchor);
    paired_timing::warmUp(menu);
    const QByteArray what = QStringLiteral("Import of %1 employees").arg(kImportedEmployees).toUtf8();
    printPairedRatio(what.constData(), "the import", "raw sqlite3", timeInPairs(kImportPairs, ours, anchor),
                     "goal <= 1.50");
    if (!inserted) std::printf("An insert of raw sqlite3 failed.\n");
    printPairedRatio("The whole import from the menu", "the menu item", "the import alone",
                     timeInPairs(kImportPairs, menu, ours));
}

} // namespace

int main(int argc, char** argv) {
    const WindowBenchSetup setup(argc, argv);
    g_pickerDatabase = setup.path(QStringLiteral("Picker.mdb"));
    g_hourBank = setup.path(QStringLiteral("Banco.mdb"));
    g_importPath = setup.path(QStringLiteral("Dados.mdb"));
    std::printf("Filling %d employees, then %d month rows...\n", kPickerEmployees, kEmployees * kMonths);
    fillHourBank(g_pickerDatabase, kPickerEmployees, 0);
    fillHourBank(g_hourBank, kEmployees, kMonths);
    QFile::copy(g_hourBank, g_importPath);

    ScriptedUiHost host; // nothing may ask: one company, no password
    setUiHost(&host);
    g_host = &host;
    appState().CaminhoBanco = g_pickerDatabase;
    locOperador picker;
    picker.Form_Load();
    picker.show();
    g_picker = &picker;

    appState().CaminhoBanco = g_importPath;
    FrmMain window;
    window.show();
    const FakeLegacySource file = FakeLegacySource::withEmployees(kImportedEmployees);
    window.openLegacySource = [&file](const QString&) { return std::make_unique<FakeLegacySource>(file); };
    g_window = &window;
    QApplication::processEvents(); // both windows on the screen before anything is timed

    benchmark::RegisterBenchmark("Picker/TwentyKeystrokes", pickerKeystrokes)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Picker/ContainsLoop", containsLoop)->Unit(benchmark::kMillisecond);
    const auto measureImport = [](const char* name, void (*function)(benchmark::State&)) {
        benchmark::RegisterBenchmark(name, function)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();
    };
    measureImport("Import/Function", importFunctionTimed);
    measureImport("Import/Sqlite", importThroughSqliteTimed);
    measureImport("Import/FromTheMenu", importFromTheMenuTimed);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    printPickerRatio();
    printImportRatios();
    printLoadAverage();
    g_picker = nullptr;
    g_window = nullptr;
    setUiHost(nullptr);
    return 0;
}
