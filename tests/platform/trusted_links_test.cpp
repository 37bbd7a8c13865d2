// The way to the database and to Config.cfg: a symbolic link on it is followed only where this user, root or the owner
// of the folder that holds it made it. The folders are made as root, and some links and folders given to an account
// number no one has, as a member of a shared group would own them.
#include "platform/trusted_links.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t kOther = 54321;

class TrustedLinks : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "giving links to another account needs root (./test.sh runs as root)";
        ASSERT_EQ(::getpwuid(kOther), nullptr) << "the test's account number is someone's";
        ASSERT_TRUE(temporary.isValid());
        base = QDir(temporary.path()).canonicalPath();
    }

    QString at(const QString& name) const { return name.startsWith(QLatin1Char('/')) ? name : base + '/' + name; }

    void folder(const QString& name, uid_t owner = 0) {
        ASSERT_TRUE(QDir().mkpath(at(name)));
        ASSERT_EQ(::chown(QFile::encodeName(at(name)).constData(), owner, 0), 0);
        ::chmod(QFile::encodeName(at(name)).constData(), 02770);
    }
    void file(const QString& name) {
        QFile made(at(name));
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    }
    // A link at `name` holding `target` as written (relative or absolute), made by `owner`.
    void link(const QString& target, const QString& name, uid_t owner = 0) {
        const QByteArray path = QFile::encodeName(at(name));
        ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), path.constData()), 0) << qPrintable(name);
        ASSERT_EQ(::lchown(path.constData(), owner, 0), 0);
    }

    QTemporaryDir temporary;
    QString base;
};

TEST_F(TrustedLinks, FollowsOnlyLinksOfThisUserRootOrTheFoldersOwner) {
    folder("dados/interna");
    file("dados/Dados.mdb");
    folder("alheia", kOther); // a folder of another account's
    link("../dados/Dados.mdb", "alheia/do-root.mdb");
    link(at("dados/Dados.mdb"), "alheia/do-dono.mdb", kOther);
    folder("comum"); // root's, which the other account may write, as the office's data folder
    link(at("dados/Dados.mdb"), "comum/Dados.mdb", kOther);
    link("../nada/arquivo", "comum/Config.cfg", kOther);
    link(at("dados"), "comum/pasta", kOther);
    folder("programa");
    link(at("comum/Dados.mdb"), "programa/Dados.mdb");
    link("../dados/interna", "programa/atalho");
    link("b", "a");
    link("a", "b");

    struct Refused {
        QString link;
        QString leadsTo;
    };
    const struct {
        const char* name;
        QString asked;
        QString reached;                // where the name leads; the link refused, where one is
        std::optional<Refused> refused; // relative to the test's folder, as `reached`
    } cases[] = {
        {"no link", "dados/Dados.mdb", "dados/Dados.mdb", {}},
        {"root's link, in a folder of another account's", "alheia/do-root.mdb", "dados/Dados.mdb", {}},
        {"the link of the folder's owner", "alheia/do-dono.mdb", "dados/Dados.mdb", {}},
        {"another account's link, in a folder it may write", "comum/Dados.mdb", "comum/Dados.mdb",
         Refused{"comum/Dados.mdb", "dados/Dados.mdb"}},
        {"another account's link to nothing", "comum/Config.cfg", "comum/Config.cfg",
         Refused{"comum/Config.cfg", "nada/arquivo"}},
        {"another account's link to a folder, on the way", "comum/pasta/Dados.mdb", "comum/pasta",
         Refused{"comum/pasta", "dados"}},
        {"root's link to another account's", "programa/Dados.mdb", "comum/Dados.mdb",
         Refused{"comum/Dados.mdb", "dados/Dados.mdb"}},
        {"'..' after a link climbs from where it leads", "programa/atalho/../Dados.mdb", "dados/Dados.mdb", {}},
        {"a name missing on the way", "dados/falta/Dados.mdb", "dados/falta/Dados.mdb", {}},
        {"links that lead to each other", "a/Dados.mdb", "a/Dados.mdb", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FollowedLinks followed = followTrustedLinks(at(c.asked));
        EXPECT_EQ(followed.path, at(c.reached));
        ASSERT_EQ(followed.refused.has_value(), c.refused.has_value());
        if (!c.refused) continue;
        EXPECT_EQ(followed.refused->link, at(c.refused->link));
        EXPECT_EQ(followed.refused->leadsTo, at(c.refused->leadsTo));
        EXPECT_EQ(followed.refused->owner, QString::number(kOther));
    }
}

// A name given relative to the working folder is asked from there.
TEST_F(TrustedLinks, ARelativeNameIsTakenFromTheWorkingFolder) {
    folder("dados");
    link("dados", "atalho");
    const QString earlier = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(base));
    const FollowedLinks followed = followTrustedLinks(QStringLiteral("atalho/Dados.mdb"));
    QDir::setCurrent(earlier);
    EXPECT_EQ(followed.path, at("dados/Dados.mdb"));
    EXPECT_FALSE(followed.refused);
}

} // namespace
