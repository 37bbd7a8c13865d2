// Reading month rows through the DAO layer against SQLite used directly: the whole HORAS table of
// 2,000 employees × 120 months, one recordset per employee, summing SaldoFinal. Two queries: whole
// rows, as the month windows and printouts read them, and the balance alone. Prints the times and
// the ratios (goal: at most 1.3). HORALIS_BENCH_DATABASE names a file to fill once and reuse.
#include "core/database_connection.h"
#include "platform/dao/database.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <sqlite3.h>

namespace {

constexpr int kEmployees = 2000;
constexpr int kMonths = 120;
const QString kWholeRows = QStringLiteral("SELECT * FROM HORAS WHERE Matricula = ?");
const QString kBalanceOnly = QStringLiteral("SELECT Matricula, mesano, SaldoFinal FROM HORAS WHERE Matricula = ?");

QString g_path;

// Month rows filled as the month windows leave them: minutes on every day, punches on working days.
void fillMonthRows(const QString& path) {
    dao::createDatabaseFile(path, deliveredSchema(), QStringLiteral("358024"));
    dao::Database database = dao::Database::open(path, QStringLiteral(";pwd=358024"));
    QStringList names = {"Empresa", "Matricula", "mesano", "SaldoFinal"};
    for (int day = 1; day <= 31; ++day)
        names << QStringLiteral("ATrab_%1").arg(day) << QStringLiteral("Trab_%1").arg(day)
              << QStringLiteral("Saldo_%1").arg(day) << QStringLiteral("Batidas_%1").arg(day);
    const QString insert = QStringLiteral("INSERT INTO HORAS (%1) VALUES (%2)")
                               .arg(names.join(", "), QStringList(names.size(), "?").join(", "));
    dao::Transaction transaction(database);
    for (int employee = 1; employee <= kEmployees; ++employee) {
        for (int month = 0; month < kMonths; ++month) {
            QVariantList values = {
                1, employee, QStringLiteral("%1/%2").arg(month % 12 + 1, 2, 10, QChar('0')).arg(2015 + month / 12),
                (employee * 7 + month * 13) % 601 - 300};
            for (int day = 1; day <= 31; ++day) {
                const bool working = day % 7 != 0 && day % 7 != 6;
                values << (working ? 480 : 0) << (working ? 470 + day % 20 : 0) << (working ? day % 20 - 10 : 0)
                       << (working ? QVariant(QStringLiteral("08:0012:0013:0017:10          ")) : QVariant());
            }
            database.Execute(insert, values);
        }
    }
    transaction.commit();
}

void throughRecordset(benchmark::State& state, const QString& query) {
    dao::Database database = dao::Database::open(g_path, QStringLiteral(";pwd=358024"));
    for (auto _ : state) {
        int64_t total = 0;
        for (int employee = 1; employee <= kEmployees; ++employee) {
            for (dao::Recordset rs = database.OpenRecordset(query, {employee}); !rs.Eof(); rs.MoveNext())
                total += rs("SaldoFinal").Value().toInt();
        }
        benchmark::DoNotOptimize(total);
    }
}

void throughSqliteStep(benchmark::State& state, const QString& query) {
    sqlite3* handle = nullptr;
    sqlite3_open_v2(QFile::encodeName(g_path).constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(handle, query.toUtf8().constData(), -1, &stmt, nullptr);
    int saldoFinal = 0;
    while (QString::fromUtf8(sqlite3_column_name(stmt, saldoFinal)).compare("SaldoFinal", Qt::CaseInsensitive) != 0)
        ++saldoFinal;
    for (auto _ : state) {
        int64_t total = 0;
        for (int employee = 1; employee <= kEmployees; ++employee) {
            sqlite3_bind_int(stmt, 1, employee);
            while (sqlite3_step(stmt) == SQLITE_ROW)
                total += sqlite3_column_int(stmt, saldoFinal);
            sqlite3_reset(stmt);
        }
        benchmark::DoNotOptimize(total);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(handle);
}

// Keeps each benchmark's time per iteration so the ratio can be printed at the end.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "mean")
                m_seconds[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    double time(const std::string& name) const {
        auto found = m_seconds.find(name);
        return found == m_seconds.end() ? 0 : found->second;
    }

private:
    std::map<std::string, double> m_seconds;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    g_path = qEnvironmentVariable("HORALIS_BENCH_DATABASE", folder.filePath(QStringLiteral("Dados.mdb")));
    if (!QFile::exists(g_path)) {
        std::printf("Filling %d month rows...\n", kEmployees * kMonths);
        fillMonthRows(g_path);
    }

    const std::pair<const char*, QString> queries[] = {{"WholeRows", kWholeRows}, {"BalanceOnly", kBalanceOnly}};
    for (const auto& [name, query] : queries) {
        benchmark::RegisterBenchmark((std::string("Recordset/") + name).c_str(), throughRecordset, query)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("SqliteStep/") + name).c_str(), throughSqliteStep, query)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    for (const auto& [name, query] : queries) {
        const double recordset = reporter.time(std::string("Recordset/") + name);
        const double raw = reporter.time(std::string("SqliteStep/") + name);
        if (recordset > 0 && raw > 0)
            std::printf("%s: Recordset %.1f ms, sqlite3_step %.1f ms, ratio %.2f (goal <= 1.30)\n", name, recordset,
                        raw, recordset / raw);
    }
    return 0;
}
