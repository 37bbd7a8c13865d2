/*
 * Makes real system accounts for a test and runs the test program as each of them on a folder they
 * share. SetUp creates the accounts, has a do-nothing child prove that they can start this binary,
 * gives each a group membership and a home, and then calls the virtual makeFolder, which the
 * derived fixture replaces to build its own layout. Account tools and the recipe run as external
 * processes judged by how they exit. The functions between the accounts and the fixtures serve the
 * children, which report to the test in lines on stdout. TearDown drops the children before the
 * accounts they run as.
 */
#include "tests/support/two_users.h"

#include "core/app_state.h"
#include "platform/program_info.h"
#include "platform/trusted_links.h"
#include "tests/support/file_modes.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <cstdio>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Nothing at all: whether the users made here can run this test program.
const bool kNothingRegistered = registerChildWork(QStringLiteral("nada"), [](const QStringList&) { return 0; });

// Runs a command as root, as the README's recipe does; false when it fails.
bool run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    // A program that cannot start, a wait over 60 seconds, a crash and a nonzero exit code all
    // give false. The exit code means something only after a normal exit, so that is checked
    // first. After a timeout the QProcess destructor kills what still runs.
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The same for the tools that edit the system's accounts, which refuse while another holds the account files' lock
// (a test beside this one, making its own users): tried again a while before it counts as failed.
bool runOnAccounts(const QString& program, const QStringList& arguments) {
    // 99 tries, each followed by a 100 ms pause, and a last one whose result is returned: a
    // command that fails at once for a lasting reason takes about ten seconds to be reported.
    constexpr int kAttempts = 100;
    for (int attempt = 1; attempt < kAttempts; ++attempt) {
        if (run(program, arguments)) return true;
        QThread::msleep(100);
    }
    return run(program, arguments);
}

// adduser picks the account's number before useradd takes the account files' lock, so a test beside this one making
// its own users may take that number first: adduser then fails having made the account's group, and would refuse the
// name at every try after. What a failed try left goes before the next.
bool addUserAsAdduserDoes(const QString& name) {
    constexpr int kAttempts = 20;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        if (run(QStringLiteral("adduser"), {QStringLiteral("--disabled-password"), QStringLiteral("--no-create-home"),
                                            QStringLiteral("--comment"), QString(), QStringLiteral("--quiet"), name}))
            return true;
        // Results are ignored, since a failed try may have left neither. The user goes first
        // because groupdel refuses a group that is still some user's primary one.
        run(QStringLiteral("userdel"), {name});
        run(QStringLiteral("groupdel"), {name});
        QThread::msleep(100);
    }
    return false;
}

} // namespace

// The process id keeps test programs running side by side from sharing names: process 4242 makes
// the group hrlg4242 and the users hrla4242 and hrlb4242. Two objects alive in one process would
// therefore clash. The users are not in the shared group yet; SetUp adds them later.
TwoUsers::TwoUsers() {
    const QString tag = QString::number(::getpid());
    group = QStringLiteral("hrlg") + tag;
    names = {QStringLiteral("hrla") + tag, QStringLiteral("hrlb") + tag};
    m_made = runOnAccounts(QStringLiteral("groupadd"), {group});
    // After the first failure && skips the remaining commands and m_made stays false. -U gives
    // each user a group of the same name, which startAs relies on when it passes the user's name
    // to --regid.
    for (const QString& name : names)
        m_made = m_made && runOnAccounts(QStringLiteral("useradd"),
                                         {QStringLiteral("-M"), QStringLiteral("-U"), QStringLiteral("-s"),
                                          QStringLiteral("/usr/sbin/nologin"), name});
}

TwoUsers::~TwoUsers() {
    // Removal is tried for every name in the lists, even when the constructor failed halfway.
    // Homes are not touched here; they lie in the fixture's temporary folder.
    for (const QString& name : names + outsiders)
        runOnAccounts(QStringLiteral("userdel"), {name});
    runOnAccounts(QStringLiteral("groupdel"), {group});
}

QString TwoUsers::addOutsider(Maker maker) {
    // The letter follows from how many outsiders exist, going on after the a and b of the first
    // two users: in process 4242 the first is hrlc4242 and the second hrld4242. A name is recorded
    // only once its account is made, so a failed one is used again by the next call.
    const QString name = QStringLiteral("hrl%1%2").arg(QChar(char16_t(u'c' + outsiders.size()))).arg(::getpid());
    const bool made = maker == Maker::Adduser ? addUserAsAdduserDoes(name)
                                              : runOnAccounts(QStringLiteral("useradd"),
                                                              {QStringLiteral("-M"), QStringLiteral("-U"), name});
    if (!made) return QString();
    outsiders << name;
    return name;
}

bool TwoUsers::leaveGroup(const QString& name) const {
    // This changes the account files alone: a process already running keeps its groups, while a
    // child started afterwards by startAs takes them afresh through --init-groups.
    return runOnAccounts(QStringLiteral("gpasswd"), {QStringLiteral("-d"), name, group});
}

gid_t TwoUsers::groupId() const {
    // The entry lives in storage that a later lookup may overwrite, so just the number is taken
    // from it. A group that does not exist gives gid_t(-1).
    const struct group* entry = ::getgrnam(group.toLocal8Bit().constData());
    return entry ? entry->gr_gid : gid_t(-1);
}

FileStatus statusOf(const QString& path) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) return {};
    // The mask drops the file type and keeps setuid, setgid and sticky beside the permissions: a
    // shared folder's st_mode of 042775 becomes 02775.
    return {status.st_uid, status.st_gid, int(status.st_mode & 07777)};
}

// Gives uid_t(-1) when no account has the name.
uid_t userId(const QString& name) {
    const struct passwd* entry = ::getpwnam(name.toLocal8Bit().constData());
    return entry ? entry->pw_uid : uid_t(-1);
}

int AnsweringHost::message(const Message& message) {
    // Line breaks in the text become spaces, so that one box stays one line for the test that
    // reads it.
    std::printf("caixa: %s\n", qPrintable(QString(message.text).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    // Output into a pipe is buffered; without the flush the line could sit in the child while the
    // test waits for it, or be lost if the child is killed.
    std::fflush(stdout);
    // The low four bits of the style hold the button set, the higher ones the icon and default
    // button: a question with an icon is 4 + 32 = 36, and 36 & 0xf is 4, vbYesNo.
    if ((message.style & 0xf) != vb::vbYesNo) return vb::vbOK;
    // Every text contains the empty string, so without the isEmpty check a host given no `yesTo`
    // would answer yes to everything.
    return !m_yesTo.isEmpty() && message.text.contains(m_yesTo) ? vb::vbYes : vb::vbNo;
}

int AnsweringHost::runModal(QDialog& dialog) {
    // Printed before the window runs, so the test hears of it while it is still open.
    std::printf("janela: %s\n", qPrintable(dialog.objectName()));
    std::fflush(stdout);
    return ScriptedUiHost::runModal(dialog);
}

void runFromFolder(const QString& folder) {
    program_info::setFolderOverride(folder);
    program_info::setExeNameOverride(QStringLiteral("Horalis"));
}

void useTheProgramFoldersDatabase() {
    appState().CaminhoBanco = followTrustedLinks(program_info::folder() + QStringLiteral("Dados.mdb")).path;
}

void say(const char* what, bool yes) {
    std::printf("%s: %s\n", what, yes ? "sim" : "não");
    std::fflush(stdout);
}

void SharedProgramFolder::SetUp() {
    DatabaseTest::SetUp();
    if (::geteuid() != 0)
        GTEST_SKIP() << "making two users and a group, and starting the program as each, needs root (./test.sh "
                        "runs as root)";
    for (const char* tool : {"groupadd", "useradd", "usermod", "userdel", "gpasswd", "setpriv", "install"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed";
    users = std::make_unique<TwoUsers>();
    ASSERT_TRUE(users->made());
    // The users reach the folder only through folders anyone may pass through, not the test's private one.
    ASSERT_TRUE(outside.isValid());
    setPermissionBits(outside.path(), 0755);
    // A test program in a folder other users may not enter (a checkout in root's home, a machine whose root
    // folder is closed) cannot be started as them at all.
    WorkingChild& probe = startAs(users->names[0], QStringLiteral("nada"), {});
    if (!probe.waitForEnd()) GTEST_SKIP() << "the users made here cannot run this test program: " << probe.output();
    folder = outside.filePath(QStringLiteral("horalis"));
    for (const QString& name : users->names) {
        // -a adds the group to those the user already has; -G alone would replace them.
        ASSERT_TRUE(runOnAccounts(QStringLiteral("usermod"), {QStringLiteral("-aG"), users->group, name}));
        makeHome(name);
        // A failed ASSERT inside makeHome returns from makeHome alone, so SetUp has to look for it
        // and stop by itself.
        if (HasFatalFailure()) return;
    }
    makeFolder();
}

void SharedProgramFolder::makeFolder() {
    shareWholeWithGroup(folder, users->group);
}

void SharedProgramFolder::shareWholeWithGroup(const QString& at, const QString& group) {
    // The modes of the copies below depend on the umask, so it is fixed whatever the test was
    // started with.
    const ScopedUmask mask(022);
    // The leading 2 is setgid: files made in the folder later take the folder's group instead of
    // their maker's own.
    ASSERT_TRUE(run(QStringLiteral("install"), {QStringLiteral("-d"), QStringLiteral("-m"), QStringLiteral("2775"),
                                                QStringLiteral("-g"), group, at}));
    ASSERT_TRUE(run(QStringLiteral("cp"), {QStringLiteral("-r"), databasePath(), at + QLatin1Char('/')}));
    ASSERT_TRUE(run(QStringLiteral("chgrp"), {QStringLiteral("-R"), group, at}));
    // Under umask 022 the copied database is not group-writable, so that is added here. The
    // capital X gives execute to folders and to files that already have it, not to plain data
    // files.
    ASSERT_TRUE(run(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("g+rwX"), at}));
}

void SharedProgramFolder::makeHome(const QString& user) {
    const QString home = homeOf(user);
    ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/tmp")));
    // Root made these folders, so they are handed to the user, who could not write in them
    // otherwise.
    ASSERT_TRUE(run(QStringLiteral("chown"), {QStringLiteral("-R"), user, home}));
    setPermissionBits(home + QStringLiteral("/tmp"), 0700); // a login's runtime folder is its user's alone
}

void SharedProgramFolder::TearDown() {
    // userdel refuses a user who still has a process running, so the children go first. This also
    // runs after a skipped SetUp, when `users` may still be null.
    children.clear();
    users.reset();
    DatabaseTest::TearDown();
}

WorkingChild& SharedProgramFolder::startAs(const QString& user, const QString& work, const QStringList& arguments,
                                           const QStringList& environment) {
    const QString home = homeOf(user);
    // A child inherits the umask in force when it starts; the test program's own comes back on
    // return.
    const ScopedUmask mask(022);
    // Each child is held by pointer, so the reference returned here stays valid when the vector
    // grows, until TearDown clears it.
    children.push_back(std::make_unique<WorkingChild>(
        work, arguments,
        QStringList{QStringLiteral("HOME=") + home, QStringLiteral("XDG_CONFIG_HOME=") + home + "/.config",
                    QStringLiteral("TMPDIR=") + home + "/tmp", QStringLiteral("XDG_RUNTIME_DIR=") + home + "/tmp"} +
            environment,
        QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=") + user, QStringLiteral("--regid=") + user,
                    QStringLiteral("--init-groups"), QStringLiteral("--")}));
    return *children.back();
}

void SharedProgramFolder::expectSharedWithTheGroup(const QString& name) {
    const FileStatus status = statusOf(inFolder(name));
    EXPECT_EQ(status.group, users->groupId()) << name;
    // Both group bits must be set: 0664 & 0060 is 0060 and passes, 0644 & 0060 is 0040 and fails.
    EXPECT_EQ(status.mode & 0060, 0060) << name << " " << std::oct << status.mode;
}

void OfficeFolders::makeFolder() {
    if (QStandardPaths::findExecutable(QStringLiteral("adduser")).isEmpty())
        GTEST_SKIP() << "adduser is not installed: the account Debian makes for a person cannot be made";
    // The order fixes the places in `users->outsiders`: adduser's account is at 0, useradd's at 1.
    for (const TwoUsers::Maker maker : {TwoUsers::Maker::Adduser, TwoUsers::Maker::Useradd}) {
        const QString name = users->addOutsider(maker);
        ASSERT_FALSE(name.isEmpty());
        makeHome(name);
        if (HasFatalFailure()) return;
    }
    built = outside.filePath(QStringLiteral("build"));
    ASSERT_TRUE(QDir().mkpath(built + QStringLiteral("/Ajuda")));
    writeFile(built + QStringLiteral("/horalis"), "#!/bin/sh\n");
    writeFile(built + QStringLiteral("/Ajuda/index.html"), "<html></html>\n");
    ASSERT_TRUE(QFile::copy(databasePath(), built + QStringLiteral("/Dados.mdb")));
    // Replaces the path SetUp chose, so inFolder now names files in the recipe's program folder.
    folder = outside.filePath(QStringLiteral("opt-horalis"));
    dataFolder = outside.filePath(QStringLiteral("srv-horalis"));
    ASSERT_TRUE(runRecipe(folder, dataFolder)) << recipeSaid.toStdString();
}

bool OfficeFolders::runRecipe(const QString& program, const QString& data) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("bash"), {QStringLiteral(HORALIS_OFFICE_FOLDERS), users->group, program, data, built});
    const bool ended = process.waitForFinished(60000);
    // Read even after a timeout or a failure, so the caller's assertion can show what the script
    // said.
    recipeSaid = QString::fromLocal8Bit(process.readAll());
    return ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}
