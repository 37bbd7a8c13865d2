// The month rows over 2,000 employees × 120 months (January 2015 to December 2024), every total zeroed before
// each pass so that every row is written.
//
// ShowC: the typed-hours month window shows one employee's 120 months one after the other (goal: at most
// 10 ms a month). Its database part (AbreMes, PreSaldo, Recalc, the 31 days and the totals read through
// core/month_rows) against the same statements through raw sqlite3 (goal: ratio at most 1.5).
//
// Recalc: the whole 10-year chain of every employee, 240,000 rows, recomputed in one transaction through
// core/month_rows, against a raw sqlite3 read-sum-update of the same rows (goal: ratio at most 1.5).
//
// Each against its anchor in pairs run one right after the other (bench/paired_timing.h), whose ratios' median,
// lowest and highest are printed with the machine's load; ShowC in the window, which has no anchor, is the fastest of
// three runs. HORALIS_BENCH_DATABASE names a file to fill once and reuse (the main window's benchmark uses the same
// one).
#include "bench/paired_timing.h"
#include "bench/raw_connection.h"
#include "bench/recording_reporter.h"
#include "bench/window_bench_setup.h"
#include "controls/date_picker.h"
#include "core/app_state.h"
#include "core/month_rows.h"
#include "entries/lManual.h"
#include "platform/dao/database.h"
#include "platform/scripted_ui_host.h"

#include <QComboBox>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

namespace {

constexpr int kEmployees = 2000;
constexpr int kMonths = 120;
constexpr int kShownEmployee = 1234;
constexpr int kDays = month_rows::kDaysInRow;

QString g_path;
lManual* g_window = nullptr;

QDate monthDate(int index) {
    return QDate(2015 + index / 12, index % 12 + 1, 1);
}

void zeroTotals(const char* where) {
    RawConnection raw(g_path);
    raw.execute(QStringLiteral("UPDATE HORAS SET Total_ATrab = 0, Total_Trab = 0, SaldoFinal = 0 %1")
                    .arg(QString::fromLatin1(where))
                    .toUtf8()
                    .constData());
}

void zeroShownEmployeesTotals() {
    zeroTotals(QStringLiteral("WHERE Matricula = %1").arg(kShownEmployee).toUtf8().constData());
}

void zeroShownEmployee(benchmark::State& state) {
    state.PauseTiming();
    zeroShownEmployeesTotals();
    state.ResumeTiming();
}

void showCThrough120Months(benchmark::State& state) {
    for (auto _ : state) {
        zeroShownEmployee(state);
        for (int month = 0; month < kMonths; ++month) {
            g_window->DTPicker1->setValue(monthDate(month));
            g_window->ShowC();
        }
    }
}

dao::Database openBank() {
    return dao::Database::open(g_path, QStringLiteral(";pwd=358024"));
}

// ShowC's database part for the shown employee's 120 months.
void showCDatabasePartPass(dao::Database& database) {
    for (int month = 0; month < kMonths; ++month) {
        const QDate date = monthDate(month);
        dao::Recordset row = month_rows::AbreMes(database, kShownEmployee, date);
        benchmark::DoNotOptimize(month_rows::PreSaldo(database, kShownEmployee, date));
        month_rows::Recalc(database, row);
        benchmark::DoNotOptimize(month_rows::readMonth(row)); // its days and the totals they add up to
    }
}

void showCDatabasePart(benchmark::State& state) {
    dao::Database database = openBank();
    for (auto _ : state) {
        zeroShownEmployee(state);
        showCDatabasePartPass(database);
    }
}

// The day columns' positions in a row of SELECT * FROM HORAS.
struct DayColumns {
    int toWork[kDays];
    int worked[kDays];
    int balance[kDays];
    int totals[3];
};

DayColumns dayColumnsOf(sqlite3_stmt* stmt) {
    DayColumns columns{};
    for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
        const QString name = QString::fromUtf8(sqlite3_column_name(stmt, c));
        for (int day = 1; day <= kDays; ++day) {
            if (name == QStringLiteral("ATrab_%1").arg(day)) columns.toWork[day - 1] = c;
            if (name == QStringLiteral("Trab_%1").arg(day)) columns.worked[day - 1] = c;
            if (name == QStringLiteral("Saldo_%1").arg(day)) columns.balance[day - 1] = c;
        }
        if (name == QLatin1String("Total_ATrab")) columns.totals[0] = c;
        if (name == QLatin1String("Total_Trab")) columns.totals[1] = c;
        if (name == QLatin1String("SaldoFinal")) columns.totals[2] = c;
    }
    return columns;
}

struct Sums {
    int64_t toWork = 0, worked = 0, balance = 0;
};

Sums sumDays(sqlite3_stmt* stmt, const DayColumns& columns) {
    Sums sums;
    for (int day = 0; day < kDays; ++day) {
        sums.toWork += sqlite3_column_int64(stmt, columns.toWork[day]);
        sums.worked += sqlite3_column_int64(stmt, columns.worked[day]);
        sums.balance += sqlite3_column_int64(stmt, columns.balance[day]);
    }
    return sums;
}

bool storesSums(sqlite3_stmt* stmt, const DayColumns& columns, const Sums& sums) {
    return sqlite3_column_int64(stmt, columns.totals[0]) == sums.toWork &&
           sqlite3_column_int64(stmt, columns.totals[1]) == sums.worked &&
           sqlite3_column_int64(stmt, columns.totals[2]) == sums.balance;
}

void writeSums(sqlite3_stmt* update, int64_t rowId, const Sums& sums) {
    sqlite3_bind_int64(update, 1, sums.toWork);
    sqlite3_bind_int64(update, 2, sums.worked);
    sqlite3_bind_int64(update, 3, sums.balance);
    sqlite3_bind_int64(update, 4, rowId);
    sqlite3_step(update);
    sqlite3_reset(update);
}

// Raw sqlite3 reading a month row by its identity, summing its days and writing the totals back by row id
// when they differ, as Recalc does.
class RawRecalc {
public:
    explicit RawRecalc(RawConnection& raw)
        : m_select(raw.prepare(QStringLiteral("SELECT rowid, * FROM HORAS WHERE Matricula = ? AND mesano = ?"))),
          m_update(raw.prepare(
              QStringLiteral("UPDATE HORAS SET Total_ATrab = ?, Total_Trab = ?, SaldoFinal = ? WHERE rowid = ?"))) {}
    ~RawRecalc() {
        sqlite3_finalize(m_select);
        sqlite3_finalize(m_update);
    }
    RawRecalc(const RawRecalc&) = delete;
    RawRecalc& operator=(const RawRecalc&) = delete;

    // `everyColumn`: every field is fetched as a window that shows the row fetches it.
    bool run(int employee, const QByteArray& key, bool everyColumn) {
        sqlite3_bind_int(m_select, 1, employee);
        sqlite3_bind_text(m_select, 2, key.constData(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (sqlite3_step(m_select) != SQLITE_ROW) {
            sqlite3_reset(m_select);
            return false;
        }
        if (!m_knowColumns) {
            m_columns = dayColumnsOf(m_select);
            m_knowColumns = true;
        }
        if (everyColumn)
            for (int c = 0; c < sqlite3_column_count(m_select); ++c)
                benchmark::DoNotOptimize(
                    sqlite3_column_type(m_select, c) == SQLITE_TEXT ? sqlite3_column_text(m_select, c) : nullptr);
        const Sums sums = sumDays(m_select, m_columns);
        const int64_t rowId = sqlite3_column_int64(m_select, 0);
        const bool stored = storesSums(m_select, m_columns, sums);
        sqlite3_reset(m_select);
        if (!stored) writeSums(m_update, rowId, sums);
        return true;
    }

private:
    sqlite3_stmt* m_select;
    sqlite3_stmt* m_update;
    DayColumns m_columns{};
    bool m_knowColumns = false;
};

// ShowC's statements: the whole row, the previous month's balance, the totals written back when they differ.
class RawShowC {
public:
    RawShowC()
        : m_recalc(m_raw),
          m_previous(m_raw.prepare(QStringLiteral("SELECT SaldoFinal FROM HORAS WHERE Matricula = ? AND mesano = ?"))) {
    }
    ~RawShowC() { sqlite3_finalize(m_previous); }
    RawShowC(const RawShowC&) = delete;
    RawShowC& operator=(const RawShowC&) = delete;

    // False when a month has no row.
    bool operator()() {
        bool everyMonth = true;
        for (int month = 0; month < kMonths; ++month) {
            const QByteArray key = month_rows::monthKey(monthDate(month)).toUtf8();
            const QByteArray previousKey = month_rows::monthKey(monthDate(month).addMonths(-1)).toUtf8();
            everyMonth = m_recalc.run(kShownEmployee, key, true) && everyMonth;
            sqlite3_bind_int(m_previous, 1, kShownEmployee);
            sqlite3_bind_text(m_previous, 2, previousKey.constData(), static_cast<int>(previousKey.size()),
                              SQLITE_STATIC);
            if (sqlite3_step(m_previous) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_int(m_previous, 0));
            sqlite3_reset(m_previous);
        }
        return everyMonth;
    }

private:
    RawConnection m_raw{g_path};
    RawRecalc m_recalc;
    sqlite3_stmt* m_previous;
};

void showCThroughSqlite(benchmark::State& state) {
    RawShowC showC;
    for (auto _ : state) {
        zeroShownEmployee(state);
        if (!showC()) state.SkipWithError("a month has no row");
    }
}

void zeroEveryTotal(benchmark::State& state) {
    state.PauseTiming();
    zeroTotals("");
    state.ResumeTiming();
}

// The whole chain of every employee recomputed in one transaction through core/month_rows.
void recalcEveryRowPass(dao::Database& database) {
    dao::Transaction transaction(database);
    for (int employee = 1; employee <= kEmployees; ++employee)
        for (int month = 0; month < kMonths; ++month) {
            std::optional<dao::Recordset> row = month_rows::findMonthRow(database, employee, monthDate(month));
            month_rows::Recalc(database, *row);
        }
    transaction.commit();
}

void recalcEveryRowInOneTransaction(benchmark::State& state) {
    dao::Database database = openBank();
    for (auto _ : state) {
        zeroEveryTotal(state);
        recalcEveryRowPass(database);
    }
}

// The same rows read, summed and written back through raw sqlite3 in one transaction.
class RawReadSumUpdate {
public:
    // False when a month has no row.
    bool operator()() {
        bool everyMonth = true;
        m_raw.execute("BEGIN IMMEDIATE");
        for (int employee = 1; employee <= kEmployees; ++employee)
            for (int month = 0; month < kMonths; ++month)
                everyMonth =
                    m_recalc.run(employee, month_rows::monthKey(monthDate(month)).toUtf8(), false) && everyMonth;
        m_raw.execute("COMMIT");
        return everyMonth;
    }

private:
    RawConnection m_raw{g_path};
    RawRecalc m_recalc{m_raw};
};

void readSumUpdateThroughSqlite(benchmark::State& state) {
    RawReadSumUpdate readSumUpdate;
    for (auto _ : state) {
        zeroEveryTotal(state);
        if (!readSumUpdate()) state.SkipWithError("a month has no row");
    }
}

// `work` timed on totals zeroed beforehand, outside the time, so that it writes every row.
template <class Work> Timing onZeroedTotals(const char* where, Work&& work) {
    zeroTotals(where);
    return paired_timing::timed(work);
}

constexpr int kShowCPairs = 11;
constexpr int kRecalcPairs = 5;

void printShowCRatio() {
    dao::Database database = openBank();
    RawShowC raw;
    const QByteArray shown = QStringLiteral("WHERE Matricula = %1").arg(kShownEmployee).toUtf8();
    const auto ours = [&] { return onZeroedTotals(shown.constData(), [&] { showCDatabasePartPass(database); }); };
    const auto anchor = [&] { return onZeroedTotals(shown.constData(), [&] { raw(); }); };
    paired_timing::warmUp(ours);
    paired_timing::warmUp(anchor);
    printPairedRatio("ShowC's database part, 120 months", "core/month_rows", "sqlite3",
                     timeInPairs(kShowCPairs, ours, anchor), "goal <= 1.50");
}

void printRecalcRatio() {
    dao::Database database = openBank();
    RawReadSumUpdate raw;
    const auto ours = [&] { return onZeroedTotals("", [&] { recalcEveryRowPass(database); }); };
    const auto anchor = [&] { return onZeroedTotals("", [&] { raw(); }); };
    paired_timing::warmUp(ours);
    paired_timing::warmUp(anchor);
    printPairedRatio(
        QStringLiteral("Recalc of %1 rows in one transaction").arg(kEmployees * kMonths).toUtf8().constData(),
        "core/month_rows", "sqlite3 read-sum-update", timeInPairs(kRecalcPairs, ours, anchor), "goal <= 1.50");
}

} // namespace

int main(int argc, char** argv) {
    const WindowBenchSetup setup(argc, argv);
    g_path = setup.hourBank(kEmployees, kMonths);
    ScriptedUiHost host; // no box may show
    setUiHost(&host);
    appState().CaminhoBanco = g_path;
    appState().EmpresaAtiva = 1;
    lManual window;
    window.Form_Load();
    window.show();
    window.Combo1->setCurrentIndex(window.Combo1->findData(kShownEmployee));
    g_window = &window;

    // Google Benchmark's own timings of each, for a profile of one of them (--benchmark_filter); the ratios come
    // from the pairs below. ShowC in the window runs three times, for its time a month.
    const auto measure = [](const char* name, void (*function)(benchmark::State&), int iterations, int repetitions) {
        benchmark::RegisterBenchmark(name, function)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(iterations)
            ->Repetitions(repetitions)
            ->ReportAggregatesOnly(false);
    };
    measure("lManual/ShowCThrough120Months", showCThrough120Months, 5, 3);
    measure("MonthRows/ShowCDatabasePart", showCDatabasePart, 2, 1);
    measure("SqliteStep/ShowCStatements", showCThroughSqlite, 2, 1);
    measure("MonthRows/RecalcEveryRowInOneTransaction", recalcEveryRowInOneTransaction, 1, 1);
    measure("SqliteStep/ReadSumUpdateEveryRow", readSumUpdateThroughSqlite, 1, 1);
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double shown = reporter.fastest("lManual/ShowCThrough120Months");
    if (shown > 0) std::printf("ShowC %.2f ms a month, the fastest of 3 runs (goal <= 10)\n", shown / kMonths);
    printShowCRatio();
    printRecalcRatio();
    printLoadAverage();
    g_window = nullptr;
    setUiHost(nullptr);
    return 0;
}
