#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

// A CUPS scheduler of the test's own: its configuration, queues and logs in a temporary folder, answering only on
// a local socket there, never on the network or the system's socket. It is stopped, the one process it started,
// when the object goes. It needs cupsd and lpadmin; a test that cannot start it skips itself with the reason.
class PrivatePrintServer {
public:
    PrivatePrintServer() = default;
    ~PrivatePrintServer();
    PrivatePrintServer(const PrivatePrintServer&) = delete;
    PrivatePrintServer& operator=(const PrivatePrintServer&) = delete;

    // Starts the scheduler; none when it answers, else why it does not.
    std::optional<QString> start();
    // Where it answers, as libcups and lpadmin name a server.
    QString socketPath() const;

    // A queue that sends its jobs to `deviceUri` and accepts them; none when lpadmin added it, else its complaint.
    std::optional<QString> addQueue(const QString& name, const QString& deviceUri);
    std::optional<QString> setDefault(const QString& name);
    // The titles of every job `queue` holds or has held, in the order they came.
    QStringList jobTitles(const QString& queue) const;

private:
    std::optional<QString> lpadmin(const QStringList& arguments);
    bool writeConfiguration() const;

    QTemporaryDir m_folder;
    QProcess m_scheduler;
};
