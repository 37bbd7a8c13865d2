/*
 * Runs a separate CUPS scheduler for tests, with its configuration, spool, logs and socket in one
 * temporary folder. start() writes the configuration, launches cupsd and waits for its socket;
 * after that the queue methods run lpadmin against the socket, and jobTitles asks over it through
 * the CUPS library. start, addQueue and setDefault return nullopt on success and the reason
 * otherwise. The destructor ends the scheduler.
 */
#include "tests/support/private_print_server.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cups/cups.h>
#include <sys/socket.h>

namespace {

constexpr int kStartLimitMs = 10000;
constexpr int kCommandLimitMs = 30000;
constexpr qsizetype kSocketPathLimit = 100; // a local socket's path must fit sun_path

const QStringList kAdminFolders = {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"), QStringLiteral("/sbin")};

// The fixed folders are searched as well because a normal user's PATH often leaves out sbin. Empty
// when the program is in neither.
QString adminProgram(const QString& name) {
    const QString onPath = QStandardPaths::findExecutable(name);
    return onPath.isEmpty() ? QStandardPaths::findExecutable(name, kAdminFolders) : onPath;
}

bool writeText(const QString& path, const QString& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) >= 0;
}

} // namespace

// Asks cupsd to end and waits up to 30 seconds before killing it, so that it has stopped using the
// folder by the time the members are destroyed. Does nothing if it never started or has already
// ended.
PrivatePrintServer::~PrivatePrintServer() {
    if (m_scheduler.state() == QProcess::NotRunning) return;
    m_scheduler.terminate();
    if (!m_scheduler.waitForFinished(kCommandLimitMs)) {
        m_scheduler.kill();
        m_scheduler.waitForFinished();
    }
}

QString PrivatePrintServer::socketPath() const {
    return m_folder.filePath(QStringLiteral("cups.sock"));
}

// The scheduler keeps everything in the folder, answers everyone on its socket and lets queues write to files.
bool PrivatePrintServer::writeConfiguration() const {
    const QDir folder(m_folder.path());
    for (const char* sub : {"conf", "spool", "cache", "state", "log"})
        if (!folder.mkpath(QString::fromLatin1(sub))) return false;
    const QString conf = folder.filePath(QStringLiteral("conf"));
    // With "allow,deny" a request is refused unless an Allow matches, hence "Allow all"; with
    // "deny,allow" it is let in unless denied. No password is asked, so lpadmin can run
    // unattended.
    const QString scheduler = QStringLiteral("Listen %1\n"
                                             "Browsing No\n"
                                             "WebInterface No\n"
                                             "DefaultAuthType None\n"
                                             "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                             "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                                             "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                                             "</Policy>\n")
                                  .arg(socketPath());
    // ServerRoot is where cupsd saves its queues, so they stay out of the system's own list. All
    // paths go in with one arg call, so a "%1" inside a path is not replaced in turn.
    const QString files = QStringLiteral("ServerRoot %1\nRequestRoot %2\nTempDir %2\nCacheDir %3\nStateDir %4\n"
                                         "ErrorLog %5/error_log\nAccessLog %5/access_log\nPageLog %5/page_log\n"
                                         "Printcap %4/printcap\nFileDevice Yes\n")
                              .arg(conf, folder.filePath(QStringLiteral("spool")), folder.filePath("cache"),
                                   folder.filePath("state"), folder.filePath("log"));
    return writeText(conf + QStringLiteral("/cupsd.conf"), scheduler) &&
           writeText(conf + QStringLiteral("/cups-files.conf"), files);
}

std::optional<QString> PrivatePrintServer::start() {
    // lpadmin is looked for here too, though only the queue methods run it, so a missing program
    // shows before anything is started.
    const QString cupsd = adminProgram(QStringLiteral("cupsd"));
    if (cupsd.isEmpty() || adminProgram(QStringLiteral("lpadmin")).isEmpty())
        return QStringLiteral("cupsd and lpadmin (Debian's cups) are not installed");
    if (!m_folder.isValid()) return QStringLiteral("no temporary folder");
    if (socketPath().toLocal8Bit().size() > kSocketPathLimit)
        return QStringLiteral("the temporary folder's path is too long for a local socket");
    if (!writeConfiguration()) return QStringLiteral("the scheduler's configuration could not be written");
    const QString conf = m_folder.filePath(QStringLiteral("conf"));
    m_scheduler.setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps cupsd in the foreground; otherwise it would move to the background and m_scheduler
    // would no longer follow the running scheduler.
    m_scheduler.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), conf + QStringLiteral("/cupsd.conf"),
                              QStringLiteral("-s"), conf + QStringLiteral("/cups-files.conf")});
    if (!m_scheduler.waitForStarted()) return QStringLiteral("cupsd could not be run: ") + m_scheduler.errorString();
    // The socket is there once the scheduler listens; it waits on the process, so an early end is seen at once.
    const QDeadlineTimer limit(kStartLimitMs);
    while (!QFileInfo::exists(socketPath()) && m_scheduler.state() == QProcess::Running && !limit.hasExpired())
        m_scheduler.waitForFinished(20);
    // The loop also ends on an early exit or after 10 seconds, so the socket is checked again.
    if (QFileInfo::exists(socketPath())) return std::nullopt;
    QFile log(m_folder.filePath(QStringLiteral("log/error_log")));
    const QString said = log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()).trimmed() : QString();
    return QStringLiteral("cupsd did not start: ") + QString::fromLocal8Bit(m_scheduler.readAll()).trimmed() + said;
}

std::optional<QString> PrivatePrintServer::lpadmin(const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // -h sends the command to this scheduler instead of the system's.
    process.start(adminProgram(QStringLiteral("lpadmin")), QStringList{QStringLiteral("-h"), socketPath()} + arguments);
    if (!process.waitForFinished(kCommandLimitMs)) {
        process.kill();
        process.waitForFinished();
        return QStringLiteral("lpadmin did not finish");
    }
    // The exit code means something only after a normal exit. The text returned on failure may be
    // empty, but it still counts as an error.
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0) return std::nullopt;
    return QString::fromLocal8Bit(process.readAll()).trimmed();
}

// The place of -E matters: after -p it enables the queue and lets it accept jobs, before -p it
// asks for encryption.
std::optional<QString> PrivatePrintServer::addQueue(const QString& name, const QString& deviceUri) {
    return lpadmin({QStringLiteral("-p"), name, QStringLiteral("-v"), deviceUri, QStringLiteral("-E")});
}

std::optional<QString> PrivatePrintServer::setDefault(const QString& name) {
    return lpadmin({QStringLiteral("-d"), name});
}

// An empty list can mean no jobs, no connection or a failed request; in the last case the count is
// -1 and the loop does not run.
QStringList PrivatePrintServer::jobTitles(const QString& queue) const {
    http_t* server = httpConnect2(socketPath().toUtf8().constData(), ippPort(), nullptr, AF_UNSPEC,
                                  HTTP_ENCRYPTION_IF_REQUESTED, 1, kStartLimitMs, nullptr);
    if (!server) return {};
    cups_job_t* jobs = nullptr;
    // The 0 asks for the jobs of all users, and CUPS_WHICHJOBS_ALL includes finished ones, so a
    // job that printed quickly is still listed.
    const int count = cupsGetJobs2(server, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    QStringList titles;
    for (int i = 0; i < count; ++i)
        titles << QString::fromUtf8(jobs[i].title);
    cupsFreeJobs(count, jobs);
    httpClose(server);
    return titles;
}
