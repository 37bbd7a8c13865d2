// The employee register.
//
// Opening: Form_Load of the register on the active company's 2,000 employees out of 20,000 in 200 companies
// (its record set, PopulaEmpresas and PopulaCombos over 1,000 departments, under PTBR, and the first
// employee shown), against the same queries stepped through raw sqlite3 on a connection of its own whose PTBR is
// plain ICU (bench/plain_ptbr.h) (goal: ratio at most 1.5). The window is built outside the timing. The two run in
// pairs one right after the other (bench/paired_timing.h), whose ratios' median, lowest and highest are printed with
// the machine's load.
//
// Completion: one keystroke in the department box among 1,000 departments, the suggestion found near the
// end of the list, with the box repainted (goal: under 1 ms).
#include "bench/paired_timing.h"
#include "bench/plain_ptbr.h"
#include "bench/recording_reporter.h"
#include "bench/window_bench_setup.h"
#include "controls/combo_box.h"
#include "core/app_state.h"
#include "main/cadFuncionariosBasico.h"
#include "platform/dao/database.h"
#include "platform/scripted_ui_host.h"
#include "tests/support/fixture_builders.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr int kCompanies = 200;
constexpr int kEmployees = 20000;
constexpr int kActiveEmployees = 2000;
constexpr int kDepartments = 1000;
constexpr int kRoles = 50;
constexpr int kActiveCompany = 1;

QString g_path;
cadFuncionariosBasico* g_typing = nullptr;

QString department(int index) {
    return QStringLiteral("Setor %1").arg(index, 4, 10, QChar('0'));
}

// 200 companies; the first has 2,000 employees, the others share the rest. Departments and roles in use
// by every company.
void fillRegisters(const QString& path) {
    makeDatabase(path);
    dao::Database database = dao::Database::open(path, QStringLiteral(";pwd=358024"));
    dao::Transaction transaction(database);
    for (int company = 1; company <= kCompanies; ++company)
        makeCompany(database, QStringLiteral("Empresa %1").arg(company, 3, 10, QChar('0')));
    for (int employee = 0; employee < kEmployees; ++employee) {
        const int company =
            employee < kActiveEmployees ? kActiveCompany : 2 + (employee - kActiveEmployees) % (kCompanies - 1);
        const int scrambled = (employee * 7919) % 20011;
        makeEmployee(database, {.Nome = QStringLiteral("Funcionário %1").arg(scrambled, 5, 10, QChar('0')),
                                .Empresa = company,
                                .DEPTO = department((employee * 37) % kDepartments),
                                .CARGO = QStringLiteral("Cargo %1").arg(employee % kRoles)});
    }
    database.Execute(QStringLiteral("UPDATE FUNCS SET CPF = '529.982.247-25', email = 'nome@empresa.com.br', "
                                    "TELEFONE = '(11) 3333-4444', OBS = 'Observações do funcionário'"));
    transaction.commit();
}

// Form_Load of a register built beforehand, and released afterwards, outside the time; false when it did not load
// every employee.
Timing openRegisterOnce(bool& loaded) {
    auto window = std::make_unique<cadFuncionariosBasico>();
    const Timing timing = paired_timing::timed([&] { loaded = window->Form_Load(); });
    loaded = loaded && window->Registros->RecordCount() == kActiveEmployees;
    return timing;
}

void openRegister(benchmark::State& state) {
    for (auto _ : state) {
        bool loaded = false;
        state.SetIterationTime(openRegisterOnce(loaded).wallSeconds);
        if (!loaded) state.SkipWithError("the register did not load every employee");
    }
}

// Every column of every row, read as the record set reads it: one value call, then its type and contents.
int stepAll(sqlite3* handle, const char* sql, int bound = 0) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr);
    if (bound) sqlite3_bind_int(stmt, 1, bound);
    int rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int column = 0; column < sqlite3_column_count(stmt); ++column) {
            sqlite3_value* value = sqlite3_column_value(stmt, column);
            if (sqlite3_value_type(value) == SQLITE_TEXT)
                benchmark::DoNotOptimize(sqlite3_value_text(value));
            else
                benchmark::DoNotOptimize(sqlite3_value_int64(value));
        }
        ++rows;
    }
    sqlite3_finalize(stmt);
    return rows;
}

// The employees listed.
int sameQueries() {
    sqlite3* handle = nullptr;
    sqlite3_open_v2(QFile::encodeName(g_path).constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
    registerPlainPtbr(handle);
    stepAll(handle, "SELECT Nome, Codigo, CNPJ_CPF FROM EMPRESAS ORDER BY Nome");
    const int rows = stepAll(handle, "SELECT * FROM FUNCS WHERE Empresa = ? ORDER BY Nome", kActiveCompany);
    stepAll(handle, "SELECT DISTINCT CARGO FROM FUNCS ORDER BY CARGO");
    stepAll(handle, "SELECT DISTINCT DEPTO FROM FUNCS ORDER BY DEPTO");
    sqlite3_close(handle);
    return rows;
}

void queriesThroughSqliteStep(benchmark::State& state) {
    for (auto _ : state)
        if (sameQueries() != kActiveEmployees) state.SkipWithError("not every employee");
}

constexpr int kPairs = 15;

void printOpeningRatio() {
    bool loaded = true;
    const auto ours = [&] {
        bool each = false;
        const Timing timing = openRegisterOnce(each);
        loaded = loaded && each;
        return timing;
    };
    const auto anchor = [] { benchmark::DoNotOptimize(sameQueries()); };
    paired_timing::warmUp(ours);
    paired_timing::warmUp(anchor);
    printPairedRatio(QStringLiteral("Opening the register on %1 of %2 employees")
                         .arg(kActiveEmployees)
                         .arg(kEmployees)
                         .toUtf8()
                         .constData(),
                     "Form_Load", "raw sqlite3", timeInPairs(kPairs, ours, anchor), "goal <= 1.50");
    if (!loaded) std::printf("The register did not load every employee.\n");
}

void completionKeystroke(benchmark::State& state) {
    ComboBox& box = *g_typing->cbDEPTO;
    QLineEdit& line = *box.lineEdit();
    const QString typed = department(kDepartments - 7).left(9); // "Setor 099": found among the last items
    for (auto _ : state) {
        state.PauseTiming();
        g_typing->Preenchendo = true;
        box.setText(typed.left(8));
        line.end(false);
        g_typing->Preenchendo = false;
        state.ResumeTiming();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_9, Qt::NoModifier, QStringLiteral("9"));
        QApplication::sendEvent(&line, &press);
        box.repaint();
    }
    if (box.Text() != department(kDepartments - 10)) state.SkipWithError("no completion");
}

} // namespace

int main(int argc, char** argv) {
    const WindowBenchSetup setup(argc, argv);
    g_path = setup.path(QStringLiteral("Dados.mdb"));
    std::printf("Filling %d companies and %d employees...\n", kCompanies, kEmployees);
    fillRegisters(g_path);

    ScriptedUiHost host; // nothing may ask
    setUiHost(&host);
    appState().CaminhoBanco = g_path;
    appState().EmpresaAtiva = kActiveCompany;
    cadFuncionariosBasico typing;
    typing.Form_Load();
    typing.show();
    typing.cNOVO_Click();
    g_typing = &typing;
    QApplication::processEvents();

    // Google Benchmark's own timings of each, for a profile of one of them (--benchmark_filter); the ratio comes from
    // the pairs below.
    benchmark::RegisterBenchmark("Register/Open", openRegister)->Unit(benchmark::kMillisecond)->UseManualTime();
    benchmark::RegisterBenchmark("SqliteStep/SameQueries", queriesThroughSqliteStep)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Register/CompletionKeystroke", completionKeystroke)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double keystroke = reporter.time("Register/CompletionKeystroke");
    printOpeningRatio();
    if (keystroke > 0)
        std::printf("Completion keystroke among %d departments %.0f us (goal < 1000)\n", kDepartments, keystroke);
    printLoadAverage();
    g_typing = nullptr;
    setUiHost(nullptr);
    return 0;
}
