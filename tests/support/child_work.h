#pragma once

#include <QProcess>
#include <QStringList>
#include <functional>
#include <optional>

// Work a test runs in a child copy of its own test program, so that the child can be killed while it works (as a
// user's kill or a power cut stops the program) without ending the test. The test program answers the hidden
// switch first thing in main():
//     <test program> --trabalho-de-teste <name> <argument>...
// The work announces the moment it waits to be killed with announceAndWaitForKill(); a child whose test has
// gone ends by itself.

using ChildWork = std::function<int(const QStringList& arguments)>;

// Registers `work` under `name`; returns true, so that a test file can register at static initialisation.
bool registerChildWork(const QString& name, ChildWork work);

// When the command line carries the switch: runs the work named and returns its exit code for main() to return.
std::optional<int> serveChildWorkIfAsked(int argc, char** argv);

// In the child: tells the test that the work has reached the moment it is to be killed at, and waits there.
[[noreturn]] void announceAndWaitForKill();
// In the child: tells the test that the work has reached a moment, and goes on.
void announce();
// In the child: tells the test that the work has reached a moment, and waits there until the test lets it go on
// (WorkingChild::letGoOn): what the test does meanwhile happens at that very moment of the work, with no sleep.
void announceAndWaitForGoAhead();

// In the test: a child running the work named, started with the test's environment and `environment` added. With a
// `launcher` (a program and its arguments, such as setpriv's to run as another user), the child is started through
// it.
class WorkingChild {
public:
    WorkingChild(const QString& name, const QStringList& arguments, const QStringList& environment = {},
                 const QStringList& launcher = {});
    ~WorkingChild();
    WorkingChild(const WorkingChild&) = delete;
    WorkingChild& operator=(const WorkingChild&) = delete;

    // Waits for the child's announcement; false when it ended first (its output then tells why).
    bool waitForAnnouncement();
    // Waits for a child that is not to be killed to end; false unless it ended with 0.
    bool waitForEnd();
    // SIGKILL, and waits for the child to be gone.
    void kill();
    // Lets a child that announced with announceAndWaitForGoAhead go on.
    void letGoOn();
    QString output() const { return m_output; }

private:
    QProcess m_process;
    QString m_output;
};
