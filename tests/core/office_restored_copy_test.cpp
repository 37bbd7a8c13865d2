// A restored copy an administrator put as Dados.BKR into the program folder of the README's office recipe
// (tools/office_folders.sh): a folder of root's, which no member may write, so no member's start can set the copy
// aside nor take it away. Tried with real members of the group, each starting the program in a child of this test
// program.
#include "core/startup.h"
#include "platform/ui_host.h"
#include "tests/support/child_work.h"
#include "tests/support/database_fixture.h"
#include "tests/support/file_modes.h"
#include "tests/support/two_users.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <unistd.h>

namespace {

// A start from the program folder `arguments[0]` as far as its main window, answering "Sim" to the question of a
// restored copy where `arguments[1]` is "sim", else "Não".
const bool kStartRegistered =
    registerChildWork(QStringLiteral("inicio-copia-escritorio"), [](const QStringList& arguments) {
        AnsweringHost host(arguments.at(1) == QLatin1String("sim") ? QStringLiteral("Deseja instalar a cópia agora?")
                                                                   : QString());
        setUiHost(&host);
        runFromFolder(arguments.at(0));
        modHoralis::Main([] { say("janela", true); });
        return 0;
    });

const QString kQuestion = QStringLiteral("Deseja instalar a cópia agora?");

class OfficeCopy : public OfficeFolders {
protected:
    QString copy() const { return inFolder(QStringLiteral("Dados.BKR")); }
    QString database() const { return inData(QStringLiteral("Dados.mdb")); }

    // Dados.BKR as an administrator puts it into the program folder, as root: a copy of the data with the employee
    // `employee` (none: a file that is no database), root's, of the group `group`, with the permissions `mode`.
    void putCopyAsAdministrator(gid_t group, mode_t mode, const char* employee = "Da cópia") {
        QFile::remove(copy());
        if (employee) {
            ASSERT_TRUE(QFile::copy(database(), copy()));
            dao::Database::open(copy(), QStringLiteral(";pwd=358024"))
                .Execute("INSERT INTO FUNCS (Nome, Empresa) VALUES (?, 1)", {QString::fromUtf8(employee)});
        } else {
            writeFile(copy(), QByteArray(8192, 'x'));
        }
        ASSERT_EQ(::chown(QFile::encodeName(copy()).constData(), 0, group), 0);
        setPermissionBits(copy(), mode);
    }

    // The data as the recipe leaves them, and no member told anything yet: their settings gone.
    void freshData() {
        QFile::remove(database());
        ASSERT_TRUE(QFile::copy(databasePath(), database()));
        ASSERT_EQ(::chown(QFile::encodeName(database()).constData(), 0, users->groupId()), 0);
        setPermissionBits(database(), 0660);
        for (const QString& member : users->names)
            QDir(homeOf(member) + QStringLiteral("/.config")).removeRecursively();
    }

    // A member's start, answering `answer` ("sim" or "não") to the question; what it said.
    QString memberStarts(const QString& member, const QString& answer = QStringLiteral("não")) {
        WorkingChild& child = startAs(member, QStringLiteral("inicio-copia-escritorio"), {folder, answer});
        EXPECT_TRUE(child.waitForEnd()) << child.output();
        return child.output();
    }

    int employees() {
        return dao::Database::open(database(), QStringLiteral(";pwd=358024"))
            .OpenRecordset("SELECT count(*) FROM FUNCS")
            .Fields(0)
            .Value()
            .toInt();
    }
};

// What no box may say of a copy that cannot be moved: that it will be, or was, set aside or taken away, or how to put
// it back from where it never went.
void expectNothingPromised(const QString& said) {
    for (const char* promise :
         {"será guardada como", "renomeie-a de volta", "não pôde ser renomeada", "nada foi renomeado",
          "foi guardada como", "Dados.BKR.recusado'", "Dados.BKR.instalado"})
        EXPECT_FALSE(said.contains(QString::fromUtf8(promise))) << promise << "\n" << said.toStdString();
}

// Root's copy in root's program folder, which the group may read. Whatever becomes of it at the first member's start
// (answered "Não", installed on "Sim", refused by its check), the box says that it stays where it is, never that it was
// or will be set aside, and gives the command the administrator takes it away with; that member is not asked, nor
// told, again. The other member, whose data the answer may have replaced, is asked, or told, once too. The copy stays
// as the administrator put it, and another one put in its place is asked, or told, of again.
TEST_F(OfficeCopy, ACopyNoMemberCanMoveIsToldOnceAsStayingWithTheAdministratorsCommand) {
    const struct {
        const char* answer;
        bool database;      // whether the copy is a database, or a file that fails its check
        QString toldFirst;  // what the first member's start says after the question, if any
        QString toldSecond; // what the second member's first start says
        bool firstAsked;    // whether the first member is asked
        bool secondAsked;   // whether the second member is asked
        int employeesAfter;
    } cases[] = {
        {"não", true, QStringLiteral("não foi instalada, e os dados atuais continuam os mesmos"),
         QStringLiteral("não foi instalada, e os dados atuais continuam os mesmos"), true, true, 0},
        {"sim", true, QStringLiteral("Restauração realizada com sucesso!"),
         QStringLiteral("já foi instalada neste banco de dados"), true, false, 1},
        {"sim", false, QStringLiteral("não foi usada"), QStringLiteral("não foi usada"), false, false, 0},
    };
    const auto expectToldStaying = [&](const QString& said, bool asked, const QString& told) {
        EXPECT_EQ(said.contains(kQuestion), asked) << said;
        EXPECT_EQ(said.count(QStringLiteral("caixa: ")), asked ? 2 : 1) << said;
        EXPECT_TRUE(said.contains(told)) << said;
        EXPECT_TRUE(said.contains(QStringLiteral("continua na pasta do programa"))) << said;
        EXPECT_TRUE(said.contains(QStringLiteral("rm '%1'").arg(copy()))) << said;
        expectNothingPromised(said);
        EXPECT_TRUE(said.contains(QStringLiteral("janela: sim"))) << said;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.answer) + (c.database ? "" : ", no database"));
        freshData();
        putCopyAsAdministrator(users->groupId(), 0640, c.database ? "Da cópia" : nullptr);
        const QByteArray asPut = readFile(copy());

        expectToldStaying(memberStarts(users->names[0], QString::fromLatin1(c.answer)), c.firstAsked, c.toldFirst);
        EXPECT_EQ(employees(), c.employeesAfter);
        expectToldStaying(memberStarts(users->names[1], QString::fromLatin1(c.answer)), c.secondAsked, c.toldSecond);
        for (const QString& member : users->names) {
            SCOPED_TRACE(member.toStdString() + ", a later start");
            const QString later = memberStarts(member, QString::fromLatin1(c.answer));
            EXPECT_FALSE(later.contains(QStringLiteral("caixa:"))) << later;
            EXPECT_TRUE(later.contains(QStringLiteral("janela: sim"))) << later;
        }
        EXPECT_EQ(employees(), c.employeesAfter);
        EXPECT_EQ(readFile(copy()), asPut);
        EXPECT_EQ(statusOf(copy()).owner, 0u);
        EXPECT_EQ(QDir(folder).entryList({QStringLiteral("Dados.BKR*")}, QDir::AllEntries | QDir::Hidden),
                  QStringList{QStringLiteral("Dados.BKR")});

        putCopyAsAdministrator(users->groupId(), 0640, c.database ? "Outra cópia" : nullptr);
        expectToldStaying(memberStarts(users->names[0], QString::fromLatin1(c.answer)), c.firstAsked, c.toldFirst);
    }
}

// Root's copy that no member may read: the box says what is so of the database in use, which the program goes on with
// only where it can be read, and advises giving the read to the office's group, the database's, by name (the copy's
// own group is root's).
TEST_F(OfficeCopy, AnUnreadableCopyIsToldWithWhatIsSoOfTheDatabaseAndTheOfficesGroup) {
    const struct {
        const char* name;
        std::function<void()> spoil;
        bool goesOn; // whether the database can be read, and the program goes on with it
    } cases[] = {
        {"a database that can be read", [] {}, true},
        {"a damaged database", [&] { writeFile(database(), QByteArray(4096, '\0')); }, false},
        {"a database the member may write but not read", [&] { setPermissionBits(database(), 0620); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshData();
        putCopyAsAdministrator(0, 0600);
        c.spoil();

        const QString said = memberStarts(users->names[0]);
        const qsizetype box =
            said.indexOf(QStringLiteral("caixa: A cópia restaurada '%1' não pode ser lida por você").arg(copy()));
        ASSERT_GE(box, 0) << said;
        const QString told = said.mid(box, said.indexOf(QLatin1Char('\n'), box) - box);
        EXPECT_EQ(told.contains(QStringLiteral("continuará com eles")), c.goesOn) << told;
        EXPECT_EQ(told.contains(QStringLiteral("os dados atuais continuam os mesmos")), c.goesOn) << told;
        // The start settles the database's name with its links resolved: the box names the data folder's file.
        if (!c.goesOn) EXPECT_TRUE(told.contains(QStringLiteral("'%1'").arg(database()))) << told;
        EXPECT_TRUE(told.contains(QStringLiteral("chgrp %1 '%2' && chmod g+r '%2'").arg(users->group, copy()))) << told;
        EXPECT_FALSE(told.contains(QStringLiteral("(chmod g+r)"))) << told;
        EXPECT_EQ(statusOf(copy()).mode, 0600);
    }
}

} // namespace
