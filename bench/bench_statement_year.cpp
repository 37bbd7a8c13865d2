// The annual statement of a new employee: the window loads his year (twelve month rows created and totalled in
// one transaction, 365 day rows), then the statement is built on a printer object and paginated with the real
// fonts' metrics. Goal: under 1 s for the whole.
#include "bench/recording_reporter.h"
#include "bench/window_bench_setup.h"
#include "controls/date_picker.h"
#include "core/app_state.h"
#include "core/config_file.h"
#include "core/record_helpers.h"
#include "document/font_metrics_600.h"
#include "document/page_values.h"
#include "document/paper_printer.h"
#include "document/qcDocument.h"
#include "grid/CellGrid.h"
#include "platform/dao/database.h"
#include "platform/scripted_ui_host.h"
#include "printing/dialogs/qcPrinter.h"
#include "reports/hours_statement.h"
#include "reports/rlt_Manual2.h"

#include <QComboBox>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

rlt_Manual2* g_window = nullptr;
dao::Database* g_database = nullptr;
int g_pages = 0;
int g_rows = 0;

// A new employee in the list, chosen as the user would choose him, which loads his year.
void loadNewEmployeesYear() {
    static int serial = 0;
    const int32_t code =
        makeEmployee(*g_database, {.Nome = QStringLiteral("Novo %1").arg(++serial), .CARGO = QStringLiteral("Caixa")});
    g_window->Carregando = true;
    modGENERAL::PopulaFuncs(*g_window->Combo1);
    g_window->Combo1->setCurrentIndex(-1);
    g_window->Carregando = false;
    g_window->Combo1->setCurrentIndex(g_window->Combo1->findData(code));
}

void buildAndPaginate() {
    qcPrinter printer;
    buildStatement(printer, *g_window, 1);
    g_pages = printer.Document().Pages();
}

void yearAndStatement(benchmark::State& state) {
    for (auto _ : state) {
        loadNewEmployeesYear();
        buildAndPaginate();
    }
    g_rows = g_window->ListView1->Rows();
}

void yearOnly(benchmark::State& state) {
    for (auto _ : state)
        loadNewEmployeesYear();
}

void statementOnly(benchmark::State& state) {
    loadNewEmployeesYear();
    for (auto _ : state)
        buildAndPaginate();
}

} // namespace

int main(int argc, char** argv) {
    const WindowBenchSetup setup(argc, argv);
    const QString path = setup.path(QStringLiteral("Dados.mdb"));
    makeDatabase(path);
    ScriptedUiHost host; // no box may show
    setUiHost(&host);
    appState().CaminhoBanco = path;
    appState().EmpresaAtiva = 1;
    dao::Database database = dao::Database::open(path, QStringLiteral(";pwd=358024"));
    makeCompany(database, QStringLiteral("Empresa Modelo"), 1);
    g_database = &database;
    PaperPrinter paper(std::make_shared<FontMetrics600>());
    setPrinter(&paper);
    writeMesCorrente(QDate(2024, 6, 1));
    rlt_Manual2 window;
    window.Form_Load();
    g_window = &window;

    const auto measure = [](const char* name, void (*function)(benchmark::State&)) {
        benchmark::RegisterBenchmark(name, function)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
    };
    measure("rlt_Manual2/NewEmployeesYearAndStatement", yearAndStatement);
    measure("rlt_Manual2/NewEmployeesYear", yearOnly);
    measure("MontaExtrato/AnnualStatementBuiltAndPaginated", statementOnly);
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double whole = reporter.fastest("rlt_Manual2/NewEmployeesYearAndStatement");
    std::printf("Annual statement of a new employee: %.1f ms (goal under 1000 ms), %d day rows, %d pages\n", whole,
                g_rows, g_pages);
    g_window = nullptr;
    setPrinter(nullptr);
    setUiHost(nullptr);
    return 0;
}
