// The back-up as its window runs it (FrmBackUp::cmdBackup_Click on a shown window: the bar repainted as the copy
// and the compression move, the whole check of the copy beside the compression), on two files: this benchmark's own
// month rows (every day typed, remarks and punches; about 170 MB) and the hour bank the other benchmarks share
// (fillHourBank, 2,000 employees × 120 months; about 255 MB, HORALIS_BENCH_DATABASE names a file to fill once and
// reuse). Its anchor is what a careful administrator runs with the standard tools, one after the other:
// `sqlite3 Dados.mdb ".backup copia"`, `sqlite3 copia "PRAGMA integrity_check"`, `gzip -6 copia`; the figure against
// `gzip -6` of the database alone is printed too. Each run of the three goes one right after the others, their
// order turned about from one run to the next (bench/paired_timing.h): the figures are the medians of the ratios with
// the lowest and the highest, the wall clock's and the CPU time's, and the machine's load. Goal: the back-up, its
// work overlapped, at most as long as the tools' pipeline (ratio <= 1.0).
//
// Then the restore with its whole check and its install, against what an administrator runs for the same result, one
// after the other: `gunzip -c` the archive, `sqlite3 copy "PRAGMA integrity_check"`, `sqlite3 Dados.mdb ".restore
// copy"` (goal <= 1.0), and against `gunzip` alone; and the back-up's and the restore's parts alone (medians of a few
// runs). `--pairs=N` runs N runs of each side.
//
// Last, on the shared hour bank, the check of a restored copy left as Dados.BKR (restored_copy::readAndCheck) followed
// by the comparison the start's question tells (core/copy_comparison.h: the database in use checked whole, then every
// row compared), against the check alone, in pairs, with the database in use differing from the copy in a few months
// (limit <= 2.5). `--comparison-only` runs this part alone.
#include "bench/paired_timing.h"
#include "bench/window_bench_setup.h"
#include "core/FrmBackUp.h"
#include "core/app_state.h"
#include "core/backup_drives.h"
#include "core/copy_comparison.h"
#include "core/database_backup.h"
#include "core/database_check.h"
#include "core/database_connection.h"
#include "core/database_rows.h"
#include "core/gzip_file.h"
#include "core/restored_copy_reading.h"
#include "platform/dao/database.h"
#include "platform/database_snapshot.h"
#include "platform/scripted_ui_host.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int kEmployees = 2000;
constexpr int kMonths = 120;
constexpr int kPairs = 9;
constexpr int kPartRuns = 3;

// One month row as the month windows leave it: workdays typed or punched, weekends empty.
void fillHoras(sqlite3* db) {
    QString columns = QStringLiteral("Matricula, mesano, Empresa, Total_ATrab, Total_Trab, SaldoFinal, Saldo_Ant");
    QString marks = QStringLiteral("?,?,1,?,?,?,0");
    for (int d = 1; d <= 31; ++d) {
        columns += QStringLiteral(", ATrab_%1, Trab_%1, Saldo_%1, Obs_%1, Batidas_%1").arg(d);
        marks += QStringLiteral(",?,?,?,?,?");
    }
    const QByteArray sql = QStringLiteral("INSERT INTO HORAS (%1) VALUES (%2)").arg(columns, marks).toUtf8();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &insert, nullptr);
    const char* punches = "08:0012:0013:0017:12          ";
    for (int employee = 1; employee <= kEmployees; ++employee) {
        for (int month = 0; month < kMonths; ++month) {
            const QByteArray mesano =
                QStringLiteral("%1/%2").arg(month % 12 + 1, 2, 10, QLatin1Char('0')).arg(2016 + month / 12).toUtf8();
            sqlite3_bind_int(insert, 1, employee);
            sqlite3_bind_text(insert, 2, mesano.constData(), -1, SQLITE_TRANSIENT);
            int toWork = 0, worked = 0, balance = 0;
            for (int d = 1; d <= 31; ++d) {
                const int base = 5 + (d - 1) * 5; // the day's five parameters follow the row's five
                const bool workday = (d + employee + month) % 7 < 5 && d <= 30;
                const int dayWorked = workday ? 480 + (employee * 7 + d * 13 + month) % 41 - 20 : 0;
                const int dayToWork = workday ? 480 : 0;
                sqlite3_bind_int(insert, base + 1, dayToWork);
                sqlite3_bind_int(insert, base + 2, dayWorked);
                sqlite3_bind_int(insert, base + 3, dayWorked - dayToWork);
                sqlite3_bind_text(insert, base + 4, d % 11 == 0 && workday ? "consulta médica" : "", -1, SQLITE_STATIC);
                sqlite3_bind_text(insert, base + 5, workday && employee % 2 ? punches : "", -1, SQLITE_STATIC);
                toWork += dayToWork;
                worked += dayWorked;
                balance += dayWorked - dayToWork;
            }
            sqlite3_bind_int(insert, 3, toWork);
            sqlite3_bind_int(insert, 4, worked);
            sqlite3_bind_int(insert, 5, balance);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// This benchmark's own file, as delivered (its password included) and then filled.
QString filledMonthRows(const QString& target) {
    dao::createDatabaseFile(target, deliveredSchema(), QStringLiteral("358024"));
    sqlite3* db = nullptr;
    sqlite3_open_v2(target.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    fillHoras(db);
    sqlite3_close(db);
    return target;
}

// Runs a tool with no shell in between, its output going to a file; false, said on stderr, when it fails.
bool runTool(const QString& tool, const QStringList& arguments, const QString& outputFile) {
    QProcess process;
    process.setStandardOutputFile(outputFile);
    process.start(QStandardPaths::findExecutable(tool), arguments);
    const bool ran =
        process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!ran) std::fprintf(stderr, "%s %s failed\n", qPrintable(tool), qPrintable(arguments.join(u' ')));
    return ran;
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The back-up window, shown as the user sees it, over a drive that is a folder of the benchmark's.
class BackUpWindow {
public:
    explicit BackUpWindow(const QString& drive) : m_drive(offeredDrive(drive, m_host)) { m_window.show(); }
    ~BackUpWindow() {
        setBackupDrivesOverride(std::nullopt);
        setUiHost(nullptr);
    }
    BackUpWindow(const BackUpWindow&) = delete;
    BackUpWindow& operator=(const BackUpWindow&) = delete;

    // The user presses "Back-Up" for `database`: asked whether to reuse the drive once an archive is there, the
    // answer is Yes; the back-up must end in "Back-up realizado.".
    void backUp(const QString& database) {
        appState().CaminhoBanco = database;
        if (QFile::exists(archivePath()))
            m_host.expectMessage(QStringLiteral("já foi utilizado para um back-up anterior"), vb::vbYes);
        m_host.expectMessage(QStringLiteral("Back-up realizado."));
        m_window.cmdBackup_Click();
        if (!m_host.pendingExpectations().isEmpty() || !m_host.unexpected().isEmpty()) {
            const QString said =
                m_host.transcript().empty() ? QStringLiteral("nothing") : m_host.transcript().back().text;
            std::fprintf(stderr, "The back-up said: %s\n", qPrintable(said));
            std::exit(1);
        }
    }
    QString archivePath() const { return archivePathOn(m_drive); }

private:
    // The window fills its drive list as it is built, so the drive and the host are in place before.
    static QString offeredDrive(const QString& drive, ScriptedUiHost& host) {
        QDir().mkpath(drive);
        setUiHost(&host);
        setBackupDrivesOverride(QList<BackupDrive>{{QStringLiteral("PENDRIVE"), drive}});
        return drive;
    }

    ScriptedUiHost m_host;
    QString m_drive;
    FrmBackUp m_window;
};

// The administrator's pipeline: a consistent copy through SQLite's backup, its integrity check, its compression in
// place (leaving copia.gz).
class ToolPipeline {
public:
    explicit ToolPipeline(const QString& folder) : m_copy(QDir(folder).filePath(QStringLiteral("copia"))) {
        QDir().mkpath(folder);
    }

    // Timed without removing what the last run left, which the program's back-up does not pay for either.
    Timing operator()(const QString& database) {
        QFile::remove(m_copy);
        QFile::remove(m_copy + QStringLiteral(".gz"));
        const QString checkOutput = m_copy + QStringLiteral(".check");
        const Timing timing = paired_timing::timed([&] {
            runTool(QStringLiteral("sqlite3"), {database, QStringLiteral(".backup '%1'").arg(m_copy)}, "/dev/null");
            runTool(QStringLiteral("sqlite3"), {m_copy, QStringLiteral("PRAGMA integrity_check")}, checkOutput);
            runTool(QStringLiteral("gzip"), {QStringLiteral("-6"), m_copy}, "/dev/null");
        });
        if (contentsOf(checkOutput).trimmed() != "ok") std::fprintf(stderr, "The tools' integrity check failed\n");
        return timing;
    }

private:
    QString m_copy;
};

// One side of the program's against the tools' pipeline and against one tool alone, `runs` times each, one right after
// the others; the order turns about from one run to the next, so a load that grows or falls favours none.
struct ThreeWay {
    PairedTimings againstPipeline;
    PairedTimings againstTool;
};

ThreeWay timeThreeWays(int runs, const std::function<Timing()>& ours, const std::function<Timing()>& pipeline,
                       const std::function<Timing()>& tool) {
    // The files in the page cache, the tools and the program's paths warm.
    ours();
    pipeline();
    tool();
    ThreeWay timings;
    for (int run = 0; run < runs; ++run) {
        Timing program, piped, alone;
        if (run % 2 == 0) {
            program = ours();
            piped = pipeline();
            alone = tool();
        } else {
            alone = tool();
            piped = pipeline();
            program = ours();
        }
        timings.againstPipeline.ours.push_back(program);
        timings.againstPipeline.anchor.push_back(piped);
        timings.againstTool.ours.push_back(program);
        timings.againstTool.anchor.push_back(alone);
    }
    return timings;
}

// Prints each run of the three and the two figures: the program's against the pipeline (goal <= 1.0), and against
// the tool alone.
void printThreeWays(const QString& what, const char* ours, const char* tool, const ThreeWay& timings) {
    const PairedTimings& piped = timings.againstPipeline;
    for (int run = 0; run < piped.pairs(); ++run)
        std::printf("  run %d: %s %.3f s, pipeline %.3f s, %s %.3f s; ratios %.2f, %.2f\n", run + 1, ours,
                    piped.ours[run].wallSeconds, piped.anchor[run].wallSeconds, tool,
                    timings.againstTool.anchor[run].wallSeconds,
                    piped.ours[run].wallSeconds / piped.anchor[run].wallSeconds,
                    timings.againstTool.ours[run].wallSeconds / timings.againstTool.anchor[run].wallSeconds);
    const QByteArray pipelineTitle = (what + QStringLiteral(", against the tools' pipeline")).toUtf8();
    printPairedRatio(pipelineTitle.constData(), ours, "pipeline", piped, "goal <= 1.0");
    const QByteArray toolTitle = (what + QStringLiteral(", against %1 alone").arg(QString::fromLatin1(tool))).toUtf8();
    printPairedRatio(toolTitle.constData(), ours, tool, timings.againstTool);
}

// The back-up through its window against the pipeline and gzip alone.
void timeBackUps(const char* file, const QString& database, BackUpWindow& window, const QString& work, int runs) {
    ToolPipeline pipeline(QDir(work).filePath(QStringLiteral("ferramentas")));
    const QString gzipped = QDir(work).filePath(QStringLiteral("gzip.gz"));
    const ThreeWay timings = timeThreeWays(
        runs, [&] { return paired_timing::timed([&] { window.backUp(database); }); },
        [&] { return pipeline(database); },
        [&] {
            return paired_timing::timed([&] {
                runTool(QStringLiteral("gzip"), {QStringLiteral("-c"), QStringLiteral("-6"), database}, gzipped);
            });
        });
    printThreeWays(QStringLiteral("Back-up window, %1").arg(QString::fromUtf8(file)), "back-up", "gzip", timings);
}

// What an administrator runs for a restore's result with the standard tools, one after the other: the archive
// expanded, the copy's integrity check, and the copy's pages into the database in use through SQLite (".restore",
// one transaction, as the program's install).
class RestorePipeline {
public:
    RestorePipeline(const QString& folder, QString database)
        : m_copy(QDir(folder).filePath(QStringLiteral("restauracao"))), m_database(std::move(database)) {}

    Timing operator()(const QString& archive) {
        QFile::remove(m_copy);
        const QString checkOutput = m_copy + QStringLiteral(".check");
        const Timing timing = paired_timing::timed([&] {
            runTool(QStringLiteral("gunzip"), {QStringLiteral("-c"), archive}, m_copy);
            runTool(QStringLiteral("sqlite3"), {m_copy, QStringLiteral("PRAGMA integrity_check")}, checkOutput);
            runTool(QStringLiteral("sqlite3"), {m_database, QStringLiteral(".restore '%1'").arg(m_copy)}, "/dev/null");
        });
        if (contentsOf(checkOutput).trimmed() != "ok") std::fprintf(stderr, "The tools' integrity check failed\n");
        return timing;
    }

private:
    QString m_copy;
    QString m_database;
};

// The restore of the window's archive, with its whole check and its install into a database, against the tools'
// pipeline and gunzip alone. Each side installs into a database of its own, a copy of the one backed up.
void timeRestores(const char* file, const QString& archive, const QString& database, const QString& work, int runs) {
    const QString installed = QDir(work).filePath(QStringLiteral("Dados.mdb"));
    const QString toolsInstalled = QDir(work).filePath(QStringLiteral("ferramentas.mdb"));
    for (const QString& target : {installed, toolsInstalled}) {
        QFile::remove(target);
        QFile::copy(database, target);
    }
    RestorePipeline pipeline(work, toolsInstalled);
    const QString expanded = QDir(work).filePath(QStringLiteral("gunzip.out"));
    const ThreeWay timings = timeThreeWays(
        runs,
        [&] {
            const std::unique_ptr<FileLock> held = FileLock::tryLock(installed, FileLock::Mode::Exclusive);
            return paired_timing::timed([&] { database_backup::restore(archive, installed, *held); });
        },
        [&] { return pipeline(archive); },
        [&] {
            return paired_timing::timed([&] {
                runTool(QStringLiteral("gunzip"), {QStringLiteral("-c"), archive}, expanded);
            });
        });
    printThreeWays(QStringLiteral("Restore with its whole check and its install, %1").arg(QString::fromUtf8(file)),
                   "restore", "gunzip", timings);
}

// The back-up's and the restore's parts alone, the medians of a few runs: where their time goes.
void printParts(const char* file, const QString& source, const QString& archive, const QString& work) {
    const auto at = [&](const char* name) { return QDir(work).filePath(QString::fromLatin1(name)); };
    const auto medianOf = [](std::function<void()> work) {
        std::vector<double> seconds;
        for (int run = 0; run < kPartRuns; ++run)
            seconds.push_back(paired_timing::timeOnce(work).wallSeconds);
        return paired_timing::median(seconds);
    };
    const double plain = medianOf([&] { database_backup::backUp(source, at("sem-janela.BKP")); });
    const double copy = medianOf([&] {
        QFile::remove(at("copia.db"));
        snapshotDatabase(source, at("copia.db"));
    });
    const double check = medianOf([&] { checkRestorableDatabase(at("copia.db")); });
    const double integrity = medianOf([&] {
        dao::Database database = dao::Database::openReadOnly(at("copia.db"));
        database.OpenRecordset(QStringLiteral("PRAGMA integrity_check(1)"));
    });
    // The check of the rows, one statement a table (read in parts at once), which both checks hold.
    const double rows = medianOf([&] {
        dao::Database database = dao::Database::openReadOnly(at("copia.db"));
        firstUnfitRow(database);
    });
    const double rowsInOne = medianOf([&] {
        dao::Database database = dao::Database::openReadOnly(at("copia.db"));
        firstUnfitRow(database, 1);
    });
    const double compress = medianOf([&] {
        QFile snapshot(at("copia.db"));
        QFile compressed(at("copia.gz"));
        snapshot.open(QIODevice::ReadOnly);
        compressed.open(QIODevice::WriteOnly | QIODevice::Truncate);
        gzip_file::compress(snapshot, compressed, database_backup::kStoredName);
    });
    const double expand = medianOf([&] {
        QFile source(archive);
        QFile expanded(at("expanded.db"));
        source.open(QIODevice::ReadOnly);
        expanded.open(QIODevice::WriteOnly | QIODevice::Truncate);
        gzip_file::expand(source, expanded, database_backup::kMaxDatabaseBytes);
    });
    std::printf("Parts, %s (medians of %d): back-up without a window %.3f s: copy %.3f s, check %.3f s (SQLite's "
                "integrity check %.3f s, the rows %.3f s, in one part %.3f s) beside compression %.3f s; restore: "
                "expansion %.3f s\n",
                file, kPartRuns, plain, copy, check, integrity, rows, rowsInOne, compress, expand);
    for (const char* name : {"sem-janela.BKP", "copia.db", "copia.gz", "expanded.db"})
        QFile::remove(at(name));
}

struct BenchFile {
    const char* name;
    const char* folder; // of its work, a name the tools' command lines take as it is
    QString path;
};

void benchFile(const BenchFile& file, const QString& work, int runs) {
    const QString folder = QDir(work).filePath(QString::fromLatin1(file.folder));
    std::printf("%s: %s, %lld bytes\n", file.name, qPrintable(file.path),
                static_cast<long long>(QFile(file.path).size()));
    std::fflush(stdout);
    QString archive;
    {
        BackUpWindow window(QDir(folder).filePath(QStringLiteral("pendrive")));
        timeBackUps(file.name, file.path, window, folder, runs);
        archive = window.archivePath();
    }
    std::printf("  archive: %lld bytes\n", static_cast<long long>(QFile(archive).size()));
    timeRestores(file.name, archive, file.path, folder, runs);
    printParts(file.name, file.path, archive, folder);
    std::fflush(stdout);
    QDir(folder).removeRecursively();
}

// The start's step for a restored copy as far as its question: the copy's check, then the comparison with the
// database in use, against the check alone. The database differs from the copy as after a few days' work: months of
// two employees typed after the copy, two months of three changed, one deleted.
void timeCopyComparison(const QString& bank, const QString& work, int pairs) {
    QDir().mkpath(work);
    const QString copy = QDir(work).filePath(QStringLiteral("Dados.BKR"));
    const QString database = QDir(work).filePath(QStringLiteral("Dados.mdb"));
    for (const QString& target : {copy, database}) {
        QFile::remove(target);
        QFile::copy(bank, target);
    }
    dao::Database inUse = dao::Database::open(database, QStringLiteral(";pwd=358024"));
    {
        dao::Transaction typing(inUse);
        inUse.Execute(QStringLiteral("UPDATE HORAS SET Trab_3 = Trab_3 + 1 WHERE Matricula IN (5, 700, 1500) AND "
                                     "mesano IN (?, ?)"),
                      {monthOf(kMonths - 2), monthOf(kMonths - 1)});
        inUse.Execute(QStringLiteral("DELETE FROM HORAS WHERE Matricula = 9 AND mesano = ?"), {monthOf(0)});
        for (const int32_t employee : {11, 12})
            monthRow(inUse, {.Matricula = employee, .mesano = monthOf(kMonths)});
        typing.commit();
    }
    const auto check = [&] { restored_copy::readAndCheck(copy, database); };
    copy_comparison::Comparison comparison;
    // As the start compares: the checked working file, which is what "Sim" installs.
    const auto checkAndCompare = [&] {
        const restored_copy::ReadCopy read = restored_copy::readAndCheck(copy, database);
        comparison = copy_comparison::compare(inUse, read.checked.checkedPath());
    };
    paired_timing::warmUp(check);
    paired_timing::warmUp(checkAndCompare);
    // The comparison must have found what differs, or its time says nothing.
    const auto months = [](const std::vector<copy_comparison::EmployeeMonths>& employees) {
        size_t count = 0;
        for (const copy_comparison::EmployeeMonths& employee : employees)
            count += employee.months.size();
        return count;
    };
    if (months(comparison.lost) != 2 || months(comparison.putBack) != 6 || months(comparison.broughtBack) != 1) {
        std::fprintf(stderr, "The comparison did not find the months that differ:\n%s\n",
                     qPrintable(copy_comparison::questionText(comparison)));
        std::exit(1);
    }
    const restored_copy::ReadCopy read = restored_copy::readAndCheck(copy, database);
    const auto compare = [&] { comparison = copy_comparison::compare(inUse, read.checked.checkedPath()); };
    std::vector<double> alone;
    for (int run = 0; run < kPartRuns; ++run)
        alone.push_back(paired_timing::timeOnce(compare).wallSeconds);
    const PairedTimings timings = timeInPairs(pairs, checkAndCompare, check);
    std::printf("The comparison alone %.0f ms (median of %d)\n", 1000 * paired_timing::median(alone), kPartRuns);
    printPairedRatio("Check of a restored copy followed by the comparison of its question, the shared hour bank",
                     "check and comparison", "check", timings, "limit <= 2.5");
    std::fflush(stdout);
    QDir(work).removeRecursively();
}

// `--comparison-only` taken out of the arguments.
bool comparisonOnly(int& argc, char** argv) {
    const auto end = std::remove_if(
        argv + 1, argv + argc, [](const char* argument) { return std::strcmp(argument, "--comparison-only") == 0; });
    const bool found = end != argv + argc;
    argc = static_cast<int>(end - argv);
    return found;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = paired_timing::pairsOption(argc, argv, kPairs);
    const bool onlyComparison = comparisonOnly(argc, argv);
    WindowBenchSetup setup(argc, argv);
    for (const char* tool : {"sqlite3", "gzip", "gunzip"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            std::fprintf(stderr, "%s is missing: the anchors need it\n", tool);
            return 1;
        }
    if (!onlyComparison) {
        const std::vector<BenchFile> files{
            {"the benchmark's month rows", "linhas", filledMonthRows(setup.path(QStringLiteral("Linhas.mdb")))},
            {"the shared hour bank", "banco", setup.hourBank(kEmployees, kMonths)},
        };
        for (const BenchFile& file : files)
            benchFile(file, setup.path(QStringLiteral("trabalho")), runs);
    }
    timeCopyComparison(setup.hourBank(kEmployees, kMonths), setup.path(QStringLiteral("comparacao")), runs);
    printLoadAverage();
    return 0;
}
