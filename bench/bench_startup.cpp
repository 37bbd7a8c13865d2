// The program's start over a large hour bank (2,000 employees × 120 months) against a bare Qt program's start, in
// pairs run one right after the other (bench/paired_timing.h). Each is started as a user starts it, from its own
// folder (the program with the hour bank as its Dados.mdb, settings in a folder of their own, the offscreen
// platform), and ended where its event loop would start by bench/startup/start_and_quit, preloaded, once its windows
// are painted: what is timed is what the user waits for, the executable loaded and linked, the database opened and
// checked, and the main window built, shown and drawn with its list.
// Prints the ratio's median, lowest and highest (of the wall clock and of the started program's CPU time), the
// milliseconds the program adds (medians of the pairs' differences) and the machine's load. HORALIS_BENCH_DATABASE
// names a file to fill once and reuse.
#include "bench/paired_timing.h"
#include "bench/window_bench_setup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kEmployees = 2000;
constexpr int kMonths = 120;
constexpr int kPairs = 21;
constexpr int kTimeoutMs = 60000;

// A program started and ended at its event loop, timed from its start to its end, with the CPU time it took; a
// start that did not get there says what the program said, and counts as failed.
class Start {
public:
    Start(QString program, const QProcessEnvironment& environment)
        : m_program(std::move(program)), m_environment(environment) {}
    Timing operator()() {
        QProcess process;
        process.setProcessEnvironment(m_environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        const double cpuStart = paired_timing::childrenCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        process.start(m_program, {});
        const bool ended = process.waitForFinished(kTimeoutMs);
        const Timing timing{std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                            paired_timing::childrenCpuSeconds() - cpuStart};
        if (ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0) return timing;
        if (!ended) process.kill();
        std::printf("%s did not reach its event loop: %s\n", qPrintable(m_program),
                    process.readAll().left(500).constData());
        m_failed = true;
        return timing;
    }
    bool failed() const { return m_failed; }

private:
    QString m_program;
    QProcessEnvironment m_environment;
    bool m_failed = false;
};

// The program folder as a user has it: the executable and the hour bank as its database.
QString programFolder(const WindowBenchSetup& setup, const QString& hourBank) {
    const QString folder = setup.path(QStringLiteral("programa"));
    QDir().mkpath(folder);
    const QString built = QCoreApplication::applicationDirPath() + QStringLiteral("/horalis");
    QFile::copy(built, folder + QStringLiteral("/horalis"));
    QFile::copy(hourBank, folder + QStringLiteral("/Dados.mdb"));
    return folder;
}

QProcessEnvironment startEnvironment(const WindowBenchSetup& setup) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString home = setup.path(QStringLiteral("home"));
    QDir().mkpath(home + QStringLiteral("/run"));
    QFile::setPermissions(home + QStringLiteral("/run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/run"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("LD_PRELOAD"),
                       QCoreApplication::applicationDirPath() + QStringLiteral("/libstart_and_quit.so"));
    return environment;
}

} // namespace

int main(int argc, char** argv) {
    const WindowBenchSetup setup(argc, argv);
    const QString folder = programFolder(setup, setup.hourBank(kEmployees, kMonths));
    const QProcessEnvironment environment = startEnvironment(setup);
    Start program(folder + QStringLiteral("/horalis"), environment);
    Start bare(QCoreApplication::applicationDirPath() + QStringLiteral("/bench_bare_window"), environment);
    // The first starts read the files into the page cache (and the first brings the database up to date).
    for (int i = 0; i < 3; ++i) {
        program();
        bare();
    }
    if (program.failed() || bare.failed()) return 1;
    const PairedTimings timings = timeInPairs(kPairs, program, bare);
    if (program.failed() || bare.failed()) return 1;
    std::vector<double> added, addedCpu;
    for (int i = 0; i < timings.pairs(); ++i) {
        added.push_back(timings.ours[i].wallSeconds - timings.anchor[i].wallSeconds);
        addedCpu.push_back(timings.ours[i].cpuSeconds - timings.anchor[i].cpuSeconds);
    }
    printPairedRatio("Start over 2,000 employees x 120 months", "the program", "a bare Qt window", timings);
    std::printf("The program adds %.1f ms to a bare Qt window's start, %.1f ms of CPU time (medians of the pairs' "
                "differences)\n",
                1000 * paired_timing::median(added), 1000 * paired_timing::median(addedCpu));
    printLoadAverage();
    return 0;
}
