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
// Last, on a 90 MB hour bank, on this benchmark's month rows and on the shared hour bank, the start's step for a
// restored copy left as Dados.BKR as far as its question (core/restored_copy_step.h: the copy read and checked, the
// database's pages copied at one moment, that copy checked whole and compared with the copy), the database in use
// differing from the copy in a few months: the longest a colleague's save waits while a back-up runs and while the
// start works, side by side; and the time to the question against the copy's check alone (restored_copy::readAndCheck;
// limit <= 2.5) and against SQLite's integrity check of the database alone, in pairs, with where the time goes.
// `--comparison-only` runs this part alone.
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
#include "core/open_archive.h"
#include "core/restored_copy.h"
#include "core/restored_copy_reading.h"
#include "core/restored_copy_step.h"
#include "platform/dao/database.h"
#include "platform/database_snapshot.h"
#include "platform/scripted_ui_host.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <poll.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kEmployees = 2000;
constexpr int kMonths = 120;
constexpr int kMonthsOf90MB = 42; // 2,000 employees × 42 months: about 90 MB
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
            return paired_timing::timed([&] { database_backup::restore(OpenArchive::at(archive), installed, *held); });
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

// A colleague at another copy of the program saving again and again while the work runs, in a process of its own, as
// another copy is: each save one write transaction (BEGIN IMMEDIATE, a remark, COMMIT) that waits for others' locks as
// the program does (dao::busyTimeout(), 3 s), a few milliseconds apart. The longest save is how long the work held one;
// a save that waited past the wait failed, as "bloqueado por outro usuário" tells. The child is forked before the work
// starts, before any of the work's threads, and uses SQLite and the system alone.
class SavingColleague {
public:
    struct Saves {
        double longestSeconds = 0;
        int saves = 0;
        int failed = 0;
    };

    explicit SavingColleague(const QString& database) {
        const QByteArray name = QFile::encodeName(database);
        if (::pipe(m_stop) != 0 || ::pipe(m_result) != 0) std::exit(1);
        m_child = ::fork();
        if (m_child < 0) std::exit(1);
        if (m_child == 0) {
            ::close(m_stop[1]);
            ::close(m_result[0]);
            const Saves saves = saveUntilStopped(name, m_stop[0]);
            const bool written = ::write(m_result[1], &saves, sizeof saves) == ssize_t(sizeof saves);
            ::_exit(written ? 0 : 1);
        }
        ::close(m_stop[0]);
        ::close(m_result[1]);
    }
    ~SavingColleague() { stop(); }
    SavingColleague(const SavingColleague&) = delete;
    SavingColleague& operator=(const SavingColleague&) = delete;

    // Tells the child to stop, by closing the pipe it watches, and reads what it counted.
    Saves stop() {
        if (m_child <= 0) return m_saves;
        ::close(m_stop[1]);
        if (::read(m_result[0], &m_saves, sizeof m_saves) != ssize_t(sizeof m_saves)) m_saves.failed = -1;
        ::close(m_result[0]);
        ::waitpid(m_child, nullptr, 0);
        m_child = 0;
        return m_saves;
    }

private:
    static Saves saveUntilStopped(const QByteArray& database, int stopped) {
        sqlite3* connection = nullptr;
        sqlite3_open_v2(database.constData(), &connection, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(connection, dao::busyTimeout());
        const auto run = [connection](const char* sql) {
            return sqlite3_exec(connection, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
        };
        Saves saves;
        for (int save = 1;; ++save) {
            // The parent closing its end makes the pipe readable (end of file): time to stop.
            pollfd watch{stopped, POLLIN, 0};
            if (::poll(&watch, 1, 0) != 0) break;
            char remark[80];
            std::snprintf(remark, sizeof remark, "UPDATE HORAS SET Obs_1 = 'salvo %d' WHERE rowid = 1", save);
            const auto start = std::chrono::steady_clock::now();
            const bool saved = run("BEGIN IMMEDIATE") && run(remark) && run("COMMIT");
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (!saved) {
                run("ROLLBACK");
                ++saves.failed;
            }
            ++saves.saves;
            saves.longestSeconds = std::max(saves.longestSeconds, seconds);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        sqlite3_close(connection);
        return saves;
    }

    pid_t m_child = 0;
    int m_stop[2] = {-1, -1};
    int m_result[2] = {-1, -1};
    Saves m_saves;
};

// The bank's month keys, as its rows hold them, first to last.
QStringList monthsIn(dao::Database& database) {
    QStringList months;
    for (dao::Recordset rows =
             database.OpenRecordset(QStringLiteral("SELECT mesano FROM HORAS WHERE Matricula = 5 ORDER BY rowid"));
         !rows.Eof(); rows.MoveNext())
        months << rows.Fields(0).Value().toString();
    return months;
}

// The start's step as far as its question, which it shows on the scripted host: the time to the question, and its
// text. The question is answered "Não", and the copy the start then sets aside is put back for the next run.
struct Asked {
    Timing toTheQuestion;
    QString question;
};

Asked askedAtStart(const QString& copy, const QString& database) {
    ScriptedUiHost host;
    setUiHost(&host);
    Asked asked;
    const double cpuStart = paired_timing::workCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    host.expectMessage(QStringLiteral("Deseja instalar a cópia agora?"), vb::vbNo, [&] {
        asked.toTheQuestion = {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                               paired_timing::workCpuSeconds() - cpuStart};
        asked.question = host.transcript().back().text;
    });
    host.expectMessage(QStringLiteral("A cópia será guardada como"));
    putRestoredCopyInPlace(copy, database, [] { return true; });
    setUiHost(nullptr);
    if (!host.unexpected().isEmpty() || !host.pendingExpectations().isEmpty()) {
        std::fprintf(stderr, "The start said: %s\n",
                     qPrintable(host.transcript().empty() ? QStringLiteral("nothing") : host.transcript().back().text));
        std::exit(1);
    }
    QFile::rename(copy + kRefusedCopySuffix, copy);
    return asked;
}

// The longest a colleague's save waited over `runs` runs of `work`, with the saves counted.
SavingColleague::Saves longestSaveDuring(const QString& database, int runs, const std::function<void()>& work) {
    SavingColleague::Saves all;
    for (int run = 0; run < runs; ++run) {
        SavingColleague colleague(database);
        work();
        const SavingColleague::Saves saves = colleague.stop();
        all.longestSeconds = std::max(all.longestSeconds, saves.longestSeconds);
        all.saves += saves.saves;
        all.failed += saves.failed;
    }
    return all;
}

// Where the start's time to its question goes, the medians of a few runs: the copy read and checked, the database's
// pages copied, and that copy compared with the checked copy (its integrity check included).
void printStartsParts(const char* name, const QString& copy, const QString& database, const QString& work) {
    const QString pages = QDir(work).filePath(QStringLiteral("paginas.mdb"));
    const auto medianOf = [](std::function<void()> part) {
        std::vector<double> seconds;
        for (int run = 0; run < kPartRuns; ++run)
            seconds.push_back(paired_timing::timeOnce(part).wallSeconds);
        return paired_timing::median(seconds);
    };
    const auto readAndCheck = [&] {
        restored_copy::HeldCopy held = *restored_copy::HeldCopy::foundAt(copy);
        held.open(copy);
        return restored_copy::readAndCheck(held, copy, database);
    };
    const double check = medianOf(readAndCheck);
    const double copied = medianOf([&] {
        QFile::remove(pages);
        snapshotDatabase(database, pages);
    });
    const database_backup::CheckedCopy checked = readAndCheck();
    const double compared = medianOf([&] {
        dao::Database inUse = dao::Database::openReadOnly(pages);
        copy_comparison::compare(inUse, checked.checkedPath());
    });
    QFile::remove(pages);
    std::printf("Parts of the start, %s (medians of %d): the copy read and checked %.3f s, the database's pages copied "
                "%.3f s, compared %.3f s\n",
                name, kPartRuns, check, copied, compared);
}

// On `bank`, side by side, the longest a colleague's save waits while a back-up of the database runs and while the
// start's step for a restored copy reads, checks and compares it (the copy read and checked, the database's pages
// copied at one moment, that copy checked whole and compared with the copy); then the step's time to its question
// against the copy's check alone (limit <= 2.5) and against SQLite's integrity check of the database alone, in runs of
// the three one right after the others. The database differs from the copy as after a few days' work: months of two
// employees typed after the copy, the last two months of three changed, the first month of one deleted.
void timeTheStartsQuestion(const char* name, const QString& bank, const QString& work, int pairs) {
    QDir().mkpath(work);
    const QString copy = QDir(work).filePath(QStringLiteral("Dados.BKR"));
    const QString database = QDir(work).filePath(QStringLiteral("Dados.mdb"));
    for (const QString& target : {copy, database}) {
        QFile::remove(target);
        QFile::copy(bank, target);
    }
    std::printf("%s: %lld bytes\n", name, static_cast<long long>(QFile(database).size()));
    {
        dao::Database inUse = dao::Database::open(database, QStringLiteral(";pwd=358024"));
        const QStringList months = monthsIn(inUse);
        dao::Transaction typing(inUse);
        inUse.Execute(QStringLiteral("UPDATE HORAS SET Trab_3 = coalesce(Trab_3, 0) + 1 WHERE Matricula IN (5, 700, "
                                     "1500) AND mesano IN (?, ?)"),
                      {months.at(months.size() - 2), months.last()});
        inUse.Execute(QStringLiteral("DELETE FROM HORAS WHERE Matricula = 9 AND mesano = ?"), {months.first()});
        for (const int32_t employee : {11, 12})
            monthRow(inUse, {.Matricula = employee, .mesano = QStringLiteral("01/2040")});
        typing.commit();
    }
    // The question must tell what differs, or its time says nothing.
    const QString question = askedAtStart(copy, database).question;
    for (const char* heading : {"Meses que só existem no banco de dados atual e serão apagados:\n",
                                "Meses que a cópia tem com outros dados e ficarão como estão nela:\n",
                                "Meses que só existem na cópia e serão incluídos:\n"})
        if (!question.contains(QString::fromUtf8(heading))) {
            std::fprintf(stderr, "The question did not tell the months that differ:\n%s\n", qPrintable(question));
            std::exit(1);
        }

    const QString archive = QDir(work).filePath(QStringLiteral("Horalis.BKP"));
    const SavingColleague::Saves duringBackUp =
        longestSaveDuring(database, kPartRuns, [&] { database_backup::backUp(database, archive); });
    const SavingColleague::Saves duringStart =
        longestSaveDuring(database, kPartRuns, [&] { askedAtStart(copy, database); });
    std::printf("Longest wait of a colleague's save (%d runs each), %s: while a back-up runs %.3f s (%d saves, %d "
                "failed); while a start reads, checks and compares a restored copy %.3f s (%d saves, %d failed)\n",
                kPartRuns, name, duringBackUp.longestSeconds, duringBackUp.saves, duringBackUp.failed,
                duringStart.longestSeconds, duringStart.saves, duringStart.failed);
    std::fflush(stdout);

    const auto copysCheck = [&] {
        restored_copy::HeldCopy held = *restored_copy::HeldCopy::foundAt(copy);
        held.open(copy);
        restored_copy::readAndCheck(held, copy, database);
    };
    const auto integrityCheck = [&] {
        sqlite3* connection = nullptr;
        sqlite3_open_v2(QFile::encodeName(database).constData(), &connection, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_exec(connection, "PRAGMA integrity_check", nullptr, nullptr, nullptr);
        sqlite3_close(connection);
    };
    printStartsParts(name, copy, database, work);
    // The copy's check stands where the tools' pipeline does, the integrity check where the one tool does.
    const ThreeWay timings = timeThreeWays(
        pairs, [&] { return askedAtStart(copy, database).toTheQuestion; },
        [&] { return paired_timing::timed(copysCheck); }, [&] { return paired_timing::timed(integrityCheck); });
    const QString title = QStringLiteral("A start to the question of a restored copy, %1").arg(QString::fromUtf8(name));
    printPairedRatio((title + QStringLiteral(", against the copy's check alone")).toUtf8().constData(),
                     "to the question", "copy's check", timings.againstPipeline, "limit <= 2.5");
    printPairedRatio((title + QStringLiteral(", against SQLite's integrity check alone")).toUtf8().constData(),
                     "to the question", "integrity check", timings.againstTool);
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
    const QString monthRows = filledMonthRows(setup.path(QStringLiteral("Linhas.mdb")));
    const QString hourBank = setup.hourBank(kEmployees, kMonths);
    if (!onlyComparison) {
        const std::vector<BenchFile> files{
            {"the benchmark's month rows", "linhas", monthRows},
            {"the shared hour bank", "banco", hourBank},
        };
        for (const BenchFile& file : files)
            benchFile(file, setup.path(QStringLiteral("trabalho")), runs);
    }
    const QString smaller = setup.path(QStringLiteral("Banco-90MB.mdb"));
    fillHourBank(smaller, kEmployees, kMonthsOf90MB);
    const std::vector<BenchFile> banks{
        {"the 90 MB hour bank", "comparacao-90", smaller},
        {"the benchmark's month rows", "comparacao-linhas", monthRows},
        {"the shared hour bank", "comparacao-banco", hourBank},
    };
    for (const BenchFile& bank : banks)
        timeTheStartsQuestion(bank.name, bank.path, setup.path(QString::fromLatin1(bank.folder)), runs);
    printLoadAverage();
    return 0;
}
