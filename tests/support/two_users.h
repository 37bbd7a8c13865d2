#pragma once

#include "platform/scripted_ui_host.h"
#include "tests/support/child_work.h"
#include "tests/support/database_fixture.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <sys/types.h>
#include <vector>

// Program folders that several desktop users share, made as root with two real users of one group made for the test
// (and, for the README's recipe, accounts outside it); each runs the program in a child of the test program, as that
// user, with the umask most systems give, 022.

// Two users made for the test, each with a group of its own and members of a third, and removed after it.
class TwoUsers {
public:
    TwoUsers();
    ~TwoUsers();
    TwoUsers(const TwoUsers&) = delete;
    TwoUsers& operator=(const TwoUsers&) = delete;

    bool made() const { return m_made; }
    gid_t groupId() const;
    // Takes `name` out of the shared group, as a person who no longer keeps the hours; from their next login on.
    bool leaveGroup(const QString& name) const;

    // How an account outside the group is made: as Debian's adduser makes a person's, with its defaults (which put
    // it in the group `users`), or by useradd, with no group but its own.
    enum class Maker { Adduser, Useradd };
    // Makes one more user, outside the shared group, removed with the others: its name, or empty when it could not
    // be made.
    QString addOutsider(Maker maker);

    QString group;
    QStringList names;
    QStringList outsiders;

private:
    bool m_made = false;
};

struct FileStatus {
    uid_t owner = 0;
    gid_t group = 0;
    int mode = 0;
};

// The owner, group and permission bits of the file at `path` itself (a link is not followed); zeros when there is
// none.
FileStatus statusOf(const QString& path);
uid_t userId(const QString& name);

// The UI host of a child: every box it shows and every window it runs modally is printed for the test, one line
// each ("caixa: <text>", "janela: <form>"), and a box is answered: "Sim" where its text holds `yesTo`, else "Não",
// and "OK" where there is nothing to choose. Windows and file dialogs are scripted as on any ScriptedUiHost.
class AnsweringHost : public ScriptedUiHost {
public:
    explicit AnsweringHost(QString yesTo = {}) : m_yesTo(std::move(yesTo)) {}
    int message(const Message& message) override;
    int runModal(QDialog& dialog) override;

private:
    QString m_yesTo;
};

// Prints "<what>: sim" or "<what>: não" for the test.
void say(const char* what, bool yes);

// In a child: the program runs as if started from `folder`, under the name "Horalis" (so its two settings files are
// one).
void runFromFolder(const QString& folder);
// In a child that opens a window without a start: the program folder's Dados.mdb is the database in use, by the name a
// start settles for it (its links resolved).
void useTheProgramFoldersDatabase();

// A program folder its group shares whole (2775, every file group-writable, as the README's earlier recipe made
// it), with the group of `users` and a copy of the fixture's fresh Dados.mdb, in a folder anyone may pass through; the
// users' homes beside it. Skips, saying why, when not run as root, when a tool of the recipe is missing, or when the
// users made cannot run this test program.
class SharedProgramFolder : public DatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes `folder`, once the users are made; by default shared whole with the users' group.
    virtual void makeFolder();
    // The earlier recipe: the program folder `at`, shared whole with `group`.
    void shareWholeWithGroup(const QString& at, const QString& group);
    // A home of `user`'s own beside the folder, with a temporary folder of theirs alone.
    void makeHome(const QString& user);

    QString inFolder(const QString& name) const { return folder + QLatin1Char('/') + name; }
    QString homeOf(const QString& user) const { return outside.filePath(user); }

    // A child running the work `work` as `user` with its own groups (a new login's), its own home and temporary
    // folder, and umask 022; `environment` added last ("TMPDIR=/tmp", say) takes the place of what it names.
    WorkingChild& startAs(const QString& user, const QString& work, const QStringList& arguments,
                          const QStringList& environment = {});

    // The program's own files: the folder's group, writable by it, whoever made them.
    void expectSharedWithTheGroup(const QString& name);

    std::unique_ptr<TwoUsers> users;
    QTemporaryDir outside;
    QString folder;
    std::vector<std::unique_ptr<WorkingChild>> children;
};

// The README's recipe, tools/office_folders.sh: the program in `folder`, root's, which the group runs but cannot
// change; the group's data in `dataFolder`, reached from it through root's links. Two accounts outside the group are
// made too: one by adduser with Debian's defaults, one by useradd (`users->outsiders`). Skips, saying why, where
// adduser is missing.
class OfficeFolders : public SharedProgramFolder {
protected:
    void makeFolder() override;
    // The recipe run for the program folder `program` and the data folder `data`, with what a build delivers (a
    // stand-in executable, the help and the fixture's fresh database) in `built`; false when the script fails. What
    // it said is kept in `recipeSaid`.
    bool runRecipe(const QString& program, const QString& data);
    QString inData(const QString& name) const { return dataFolder + QLatin1Char('/') + name; }

    QString dataFolder;
    QString built;
    QString recipeSaid;
};
