// The automatic entry of 2,000 employees over a whole year, in one transaction, on a copy of the 10-year hour bank
// (2,000 employees × 120 months, January 2015 to December 2024):
//
// 2024: 366 days over month rows that exist; 2025: 365 days whose month rows the run creates (they are deleted
// again before each pass). Each through automatic_entry::run (the month-row service: the row opened or created
// once per employee and month, the days written, the totals recomputed) against raw sqlite3 doing the same per
// employee-month: the row read (created first when missing), its days and totals written back in one update.
// Goals: ratio at most 1.5, and each run under 10 s. Every employee gets only the days he was employed, in both.
//
// The two run in pairs one right after the other (bench/paired_timing.h), whose ratios' median, lowest and highest
// are printed with the machine's load; the copy is on disk before the first one. HORALIS_BENCH_DATABASE names a file
// to fill once and reuse; the benchmark works on a copy, so the file stays as the other benchmarks expect it.
#include "bench/paired_timing.h"
#include "bench/raw_connection.h"
#include "bench/window_bench_setup.h"
#include "core/app_state.h"
#include "core/day_balance.h"
#include "core/month_rows.h"
#include "entries/automatic_entry.h"
#include "platform/dao/database.h"
#include "platform/scripted_ui_host.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <sqlite3.h>
#include <unistd.h>

namespace {

constexpr int kEmployees = 2000;
constexpr int kMonths = 120;
constexpr int kDays = month_rows::kDaysInRow;

QString g_path;
std::vector<automatic_entry::Employee> g_employees;
day_balance::DayEntry g_entry;

struct Year {
    QDate from, to;
};
const Year k2024{QDate(2024, 1, 1), QDate(2024, 12, 31)};
const Year k2025{QDate(2025, 1, 1), QDate(2025, 12, 31)};

std::vector<automatic_entry::Employee> employeesOf(dao::Database& database) {
    std::vector<automatic_entry::Employee> employees;
    for (dao::Recordset rows = database.OpenRecordset(
             QStringLiteral("SELECT Nome, Codigo, admissao, rescisao FROM FUNCS WHERE Empresa = 1 ORDER BY Nome"));
         !rows.Eof(); rows.MoveNext())
        employees.push_back(automatic_entry::employeeOf(rows("Codigo").Value().toInt(), rows("Nome").Value().toString(),
                                                        rows("admissao").Value(), rows("rescisao").Value()));
    return employees;
}

// The copy on disk before anything is measured: the system writing it back meanwhile would slow whichever
// benchmark runs first.
bool syncedToDisk(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    return ::fsync(file.handle()) == 0;
}

// The rows of 2025 deleted, so that the run creates them again.
void prepareYear(const Year& year) {
    if (year.from.year() != 2025) return;
    RawConnection raw(g_path);
    raw.execute("DELETE FROM HORAS WHERE mesano LIKE '%/2025'");
}

// One run of `write` over the year, its preparation outside the time.
template <class Write> Timing yearOnce(const Year& year, Write&& write) {
    prepareYear(year);
    return paired_timing::timed(write);
}

void throughTheService(benchmark::State& state, const Year& year) {
    dao::Database database = dao::Database::open(g_path, QStringLiteral(";pwd=358024"));
    for (auto _ : state)
        state.SetIterationTime(yearOnce(year, [&] {
                                   automatic_entry::run(database, g_employees, year.from, year.to, g_entry);
                               }).wallSeconds);
}

// Raw sqlite3: per employee-month, the row (created when missing), then one update of its days and totals, with a
// statement prepared once for each set of days a month can have.
class RawEntry {
public:
    explicit RawEntry(RawConnection& raw)
        : m_raw(raw), m_select(raw.prepare(rowQuery())),
          m_insert(raw.prepare(QStringLiteral("INSERT OR IGNORE INTO HORAS (Empresa, Matricula, mesano) "
                                              "VALUES (1, ?, ?)"))) {}
    ~RawEntry() {
        sqlite3_finalize(m_select);
        sqlite3_finalize(m_insert);
        for (auto& [days, update] : m_updates)
            sqlite3_finalize(update);
    }
    RawEntry(const RawEntry&) = delete;
    RawEntry& operator=(const RawEntry&) = delete;

    void write(int employee, const automatic_entry::MonthDays& month) {
        const QByteArray key = month_rows::monthKey(month.month).toUtf8();
        int64_t rowId = find(employee, key);
        if (rowId == 0) {
            sqlite3_bind_int(m_insert, 1, employee);
            sqlite3_bind_text(m_insert, 2, key.constData(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_step(m_insert);
            sqlite3_reset(m_insert);
            rowId = find(employee, key);
        }
        // The month's totals: the days written replace what the row held.
        int64_t toWork = 0, worked = 0, balance = 0;
        std::vector<bool> written(kDays + 1, false);
        for (const int day : month.days)
            written[static_cast<size_t>(day)] = true;
        for (int day = 1; day <= kDays; ++day) {
            const bool replaced = written[static_cast<size_t>(day)];
            toWork += replaced ? g_entry.ATrab : m_row[day - 1][0];
            worked += replaced ? g_entry.Trab : m_row[day - 1][1];
            balance += replaced ? g_entry.Saldo : m_row[day - 1][2];
        }
        sqlite3_stmt* update = updateFor(month.days);
        int index = 1;
        const QByteArray remark = g_entry.Obs.toUtf8();
        for (size_t day = 0; day < month.days.size(); ++day) {
            sqlite3_bind_int(update, index++, g_entry.ATrab);
            sqlite3_bind_int(update, index++, g_entry.Trab);
            sqlite3_bind_int(update, index++, g_entry.Saldo);
            sqlite3_bind_text(update, index++, remark.constData(), static_cast<int>(remark.size()), SQLITE_TRANSIENT);
        }
        sqlite3_bind_int64(update, index++, toWork);
        sqlite3_bind_int64(update, index++, worked);
        sqlite3_bind_int64(update, index++, balance);
        sqlite3_bind_int64(update, index, rowId);
        sqlite3_step(update);
        sqlite3_reset(update);
    }

private:
    static QString rowQuery() {
        QStringList columns{QStringLiteral("rowid")};
        for (int day = 1; day <= kDays; ++day)
            columns << QStringLiteral("ATrab_%1").arg(day) << QStringLiteral("Trab_%1").arg(day)
                    << QStringLiteral("Saldo_%1").arg(day);
        return QStringLiteral("SELECT %1 FROM HORAS WHERE Matricula = ? AND mesano = ?").arg(columns.join(", "));
    }

    // The row id, its day values read into m_row; 0 when the month has no row.
    int64_t find(int employee, const QByteArray& key) {
        sqlite3_bind_int(m_select, 1, employee);
        sqlite3_bind_text(m_select, 2, key.constData(), static_cast<int>(key.size()), SQLITE_STATIC);
        int64_t rowId = 0;
        if (sqlite3_step(m_select) == SQLITE_ROW) {
            rowId = sqlite3_column_int64(m_select, 0);
            for (int day = 0; day < kDays; ++day)
                for (int field = 0; field < 3; ++field)
                    m_row[day][field] = sqlite3_column_int64(m_select, 1 + day * 3 + field);
        }
        sqlite3_reset(m_select);
        return rowId;
    }

    sqlite3_stmt* updateFor(const std::vector<int>& days) {
        sqlite3_stmt*& update = m_updates[days];
        if (update) return update;
        QStringList assignments;
        for (const int day : days)
            assignments << QStringLiteral("ATrab_%1 = ?, Trab_%1 = ?, Saldo_%1 = ?, Obs_%1 = ?").arg(day);
        assignments << QStringLiteral("Total_ATrab = ?, Total_Trab = ?, SaldoFinal = ?");
        update = m_raw.prepare(QStringLiteral("UPDATE HORAS SET %1 WHERE rowid = ?").arg(assignments.join(", ")));
        return update;
    }

    RawConnection& m_raw;
    sqlite3_stmt* m_select;
    sqlite3_stmt* m_insert;
    std::map<std::vector<int>, sqlite3_stmt*> m_updates;
    int64_t m_row[kDays][3] = {};
};

void writeThroughSqlite(RawConnection& raw, RawEntry& entry, const Year& year) {
    raw.execute("BEGIN IMMEDIATE");
    for (const automatic_entry::Employee& employee : g_employees)
        for (const automatic_entry::MonthDays& month : automatic_entry::monthsToWrite(year.from, year.to, employee))
            entry.write(employee.code, month);
    raw.execute("COMMIT");
}

void throughSqlite(benchmark::State& state, const Year& year) {
    RawConnection raw(g_path);
    RawEntry entry(raw);
    for (auto _ : state)
        state.SetIterationTime(yearOnce(year, [&] { writeThroughSqlite(raw, entry, year); }).wallSeconds);
}

void year2024Service(benchmark::State& state) {
    throughTheService(state, k2024);
}
void year2024Sqlite(benchmark::State& state) {
    throughSqlite(state, k2024);
}
void year2025Service(benchmark::State& state) {
    throughTheService(state, k2025);
}
void year2025Sqlite(benchmark::State& state) {
    throughSqlite(state, k2025);
}

constexpr int kPairs = 5;

void printRatio(const char* what, const Year& year) {
    dao::Database database = dao::Database::open(g_path, QStringLiteral(";pwd=358024"));
    RawConnection raw(g_path);
    RawEntry entry(raw);
    const auto ours = [&] {
        return yearOnce(year, [&] { automatic_entry::run(database, g_employees, year.from, year.to, g_entry); });
    };
    const auto anchor = [&] { return yearOnce(year, [&] { writeThroughSqlite(raw, entry, year); }); };
    paired_timing::warmUp(ours);
    paired_timing::warmUp(anchor);
    printPairedRatio(what, "automatic entry", "sqlite3", timeInPairs(kPairs, ours, anchor),
                     "goal <= 1.50, automatic entry < 10 s");
}

} // namespace

int main(int argc, char** argv) {
    const WindowBenchSetup setup(argc, argv);
    g_path = setup.path(QStringLiteral("Automatico.mdb"));
    if (!QFile::copy(setup.hourBank(kEmployees, kMonths), g_path) || !syncedToDisk(g_path)) {
        std::printf("Could not copy the hour bank\n");
        return 1;
    }
    ScriptedUiHost host; // no box may show
    setUiHost(&host);
    appState().CaminhoBanco = g_path;
    appState().EmpresaAtiva = 1;
    {
        dao::Database database = dao::Database::open(g_path, QStringLiteral(";pwd=358024"));
        g_employees = employeesOf(database);
    }
    // Eight hours due, nine worked, at 50 %: a balance of 90 and the entry type's text as the remark.
    g_entry = day_balance::SaldoDia(480, 540, day_balance::kCredit50, QString());

    // Google Benchmark's own timings of each, for a profile of one of them (--benchmark_filter); the ratios come
    // from the pairs below.
    const auto measure = [](const char* name, void (*function)(benchmark::State&)) {
        benchmark::RegisterBenchmark(name, function)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
    };
    measure("AutomaticEntry/Year2024OverExistingRows", year2024Service);
    measure("SqliteStep/Year2024OverExistingRows", year2024Sqlite);
    measure("AutomaticEntry/Year2025CreatingRows", year2025Service);
    measure("SqliteStep/Year2025CreatingRows", year2025Sqlite);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    printRatio("2024, over month rows that exist", k2024);
    printRatio("2025, creating its month rows", k2025);
    printLoadAverage();
    setUiHost(nullptr);
    QFile::remove(g_path);
    return 0;
}
