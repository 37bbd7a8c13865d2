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
#include "bench/recording_reporter.h"
#include "bench/window_bench_setup.h"
#include "controls/text_box.h"
#include "core/app_state.h"
#include "forms/locOperador.h"
#include "grid/CellGrid.h"
#include "main/FrmMain.h"
#include "main/legacy_import.h"
#include "platform/dao/connection.h"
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

void pickerKeystroke(benchmark::State& state) {
    size_t next = 0;
    for (auto _ : state) {
        g_picker->Text1->setText(kKeystrokes[static_cast<qsizetype>(next++ % kKeystrokes.size())]);
        g_picker->ListView1->repaint();
    }
}

void containsLoop(benchmark::State& state) {
    QStringList names;
    for (int row = 0; row < g_picker->ListView1->Rows(); ++row)
        names << g_picker->ListView1->CellText(row, 1);
    size_t next = 0;
    for (auto _ : state) {
        const QString& text = kKeystrokes[static_cast<qsizetype>(next++ % kKeystrokes.size())];
        int shown = 0;
        for (const QString& name : names)
            shown += name.contains(text, Qt::CaseInsensitive) ? 1 : 0;
        benchmark::DoNotOptimize(shown);
    }
}

// A fresh copy of the filled database, outside the timing.
void freshCopy(benchmark::State& state) {
    state.PauseTiming();
    QFile::remove(g_importPath);
    if (!QFile::copy(g_hourBank, g_importPath)) state.SkipWithError("could not copy the database");
    state.ResumeTiming();
}

void importFunction(benchmark::State& state) {
    const FakeLegacySource file = FakeLegacySource::withEmployees(kImportedEmployees);
    for (auto _ : state) {
        freshCopy(state);
        FakeLegacySource source = file;
        dao::Database database = dao::Database::open(g_importPath, QStringLiteral(";pwd=358024"));
        legacy_import::replaceEmployees(database, legacy_import::readEmployees(source), [](const QString&) {});
    }
}

void importThroughSqlite(benchmark::State& state) {
    for (auto _ : state) {
        freshCopy(state);
        sqlite3* handle = nullptr;
        sqlite3_open_v2(QFile::encodeName(g_importPath).constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
        dao::detail::registerPtbrCollation(handle);
        sqlite3_exec(handle, "BEGIN IMMEDIATE; DELETE FROM FUNCS; DELETE FROM HORAS;", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(handle, "INSERT INTO FUNCS (Matricula, Nome, CTPS, DEPTO, Empresa) VALUES (?, ?, ?, ?, 1)",
                           -1, &insert, nullptr);
        for (int code = 1; code <= kImportedEmployees; ++code) {
            const QByteArray name = QStringLiteral("Funcionário %1").arg(code, 5, 10, QChar('0')).toUtf8();
            const QByteArray ctps = QStringLiteral("%1/00%2").arg(code).arg(code % 10).toUtf8();
            const QByteArray department = QStringLiteral("Departamento %1").arg(code % 5 + 1).toUtf8();
            sqlite3_bind_int(insert, 1, code);
            sqlite3_bind_text(insert, 2, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, ctps.constData(), static_cast<int>(ctps.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 4, department.constData(), static_cast<int>(department.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(insert) != SQLITE_DONE) state.SkipWithError("an insert failed");
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(handle);
    }
}

void importFromTheMenu(benchmark::State& state) {
    for (auto _ : state) {
        freshCopy(state);
        g_host->expectMessage(QString()).expectOpenFile(g_importPath).expectMessage(QString(), vb::vbYes);
        g_window->MnuImport->trigger();
    }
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

    benchmark::RegisterBenchmark("Picker/Keystroke", pickerKeystroke)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Picker/ContainsLoop", containsLoop)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Import/Function", importFunction)->Unit(benchmark::kMillisecond)->Iterations(5);
    benchmark::RegisterBenchmark("Import/Sqlite", importThroughSqlite)->Unit(benchmark::kMillisecond)->Iterations(5);
    benchmark::RegisterBenchmark("Import/FromTheMenu", importFromTheMenu)->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double import = reporter.time("Import/Function");
    const double raw = reporter.time("Import/Sqlite");
    const double menu = reporter.time("Import/FromTheMenu");
    const double keystroke = reporter.time("Picker/Keystroke");
    const double contains = reporter.time("Picker/ContainsLoop");
    if (keystroke > 0 && contains > 0)
        std::printf("Picker keystroke on %d employees %.2f ms (goal < 15), contains loop %.2f ms, ratio %.2f\n",
                    kPickerEmployees, keystroke, contains, keystroke / contains);
    if (import > 0 && raw > 0)
        std::printf("Import of %d employees %.0f ms, raw sqlite3 %.0f ms, ratio %.2f (goal <= 1.50)\n",
                    kImportedEmployees, import, raw, import / raw);
    if (import > 0 && menu > 0)
        std::printf("The whole import from the menu: %.0f ms, %.2f x the import alone\n", menu, menu / import);
    g_picker = nullptr;
    g_window = nullptr;
    setUiHost(nullptr);
    return 0;
}
