#include "tests/support/child_work.h"

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

constexpr char kSwitch[] = "--trabalho-de-teste";
const QByteArray kAnnouncement = "pronto\n";
// Only a guard against a child that never gets there: each child announces within a second on any machine.
constexpr int kLongestWaitMs = 120000;

std::map<QString, ChildWork>& registry() {
    static std::map<QString, ChildWork> works;
    return works;
}

} // namespace

bool registerChildWork(const QString& name, ChildWork work) {
    // Two test files of one program registering one name would run each other's work in their children.
    if (!registry().emplace(name, std::move(work)).second) {
        std::fprintf(stderr, "child work '%s' is registered twice\n", qPrintable(name));
        std::abort();
    }
    return true;
}

std::optional<int> serveChildWorkIfAsked(int argc, char** argv) {
    if (argc < 3 || qstrcmp(argv[1], kSwitch) != 0) return std::nullopt;
    const auto work = registry().find(QString::fromLocal8Bit(argv[2]));
    if (work == registry().end()) return 2;
    QStringList arguments;
    for (int i = 3; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return work->second(arguments);
}

void announce() {
    std::fwrite(kAnnouncement.constData(), 1, size_t(kAnnouncement.size()), stdout);
    std::fflush(stdout);
}

void announceAndWaitForKill() {
    announce();
    // The test holds the other end of standard input open until it kills this child; an end of input means the
    // test went without killing it.
    while (std::getchar() != EOF) {
    }
    std::_Exit(3);
}

void announceAndWaitForGoAhead() {
    announce();
    int read = 0;
    while ((read = std::getchar()) != EOF && read != '\n') {
    }
    if (read == EOF) std::_Exit(3); // the test went without letting it go on
}

WorkingChild::WorkingChild(const QString& name, const QStringList& arguments, const QStringList& environment,
                           const QStringList& launcher) {
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const QString& variable : environment)
        variables.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
    m_process.setProcessEnvironment(variables);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    const QStringList command =
        QStringList{QCoreApplication::applicationFilePath(), QString::fromLatin1(kSwitch), name} + arguments;
    if (launcher.isEmpty())
        m_process.start(command.front(), command.mid(1));
    else
        m_process.start(launcher.front(), launcher.mid(1) + command);
}

WorkingChild::~WorkingChild() {
    if (m_process.state() != QProcess::NotRunning) kill();
}

bool WorkingChild::waitForAnnouncement() {
    if (!m_process.waitForStarted(kLongestWaitMs)) return false;
    QByteArray said;
    while (!said.contains(kAnnouncement)) {
        if (!m_process.waitForReadyRead(kLongestWaitMs)) {
            m_output = QString::fromLocal8Bit(said + m_process.readAll());
            return false;
        }
        said += m_process.readAll();
    }
    m_output = QString::fromLocal8Bit(said);
    return true;
}

bool WorkingChild::waitForEnd() {
    // Standard input stays open, as for a child waiting to be killed; one that is not waits for nothing there.
    // Qt's wait says false of a child that ended already, as one that ended before it announced has.
    const bool ended = m_process.state() == QProcess::NotRunning || m_process.waitForFinished(kLongestWaitMs);
    m_output += QString::fromLocal8Bit(m_process.readAll());
    return ended && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
}

void WorkingChild::letGoOn() {
    m_process.write("\n");
    m_process.waitForBytesWritten(kLongestWaitMs);
}

void WorkingChild::kill() {
    m_process.kill();
    m_process.waitForFinished(kLongestWaitMs);
}
