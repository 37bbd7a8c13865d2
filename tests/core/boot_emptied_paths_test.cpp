// Which paths the system empties at boot, read from tmpfiles.d files as systemd-tmpfiles reads them, from every
// folder it reads them from.
#include "core/boot_emptied_paths.h"
#include "tests/core/private_mounts.h"
#include "tests/support/child_work.h"
#include "tests/support/two_users.h"
#include "tests/support/ui_test.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The tmpfiles.d lines that empty or remove a path at boot, read as systemd-tmpfiles reads them, and the rest left
// out: other types, comments, what cannot be read exactly, a file another of its name in an earlier folder replaces
// or masks, a file that is no plain file (a FIFO, which would keep a reader waiting) or not named ".conf".
TEST(BootEmptiedPaths, TheBootsRemovalsAsTmpfilesReadsThem) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString etc = root.filePath(QStringLiteral("etc")), run = root.filePath(QStringLiteral("run")),
                  lib = root.filePath(QStringLiteral("lib"));
    for (const QString& folder : {etc, run, lib})
        ASSERT_TRUE(QDir().mkpath(folder));
    writeFile(lib + QStringLiteral("/tmp.conf"), "# comentario\n"
                                                 "D /tmp 1777 root root -\n"
                                                 "#D /srv/comentada\n"
                                                 "d /srv/criada 0755 root root -\n"
                                                 "q /srv/com-idade 1777 root root 30d\n"
                                                 "R! /var/tmp/systemd-private-*\n"
                                                 "  D!-   \"/srv/com espa\\x63o\"  \t0755\n"
                                                 "D /srv/oct\\141l\n"
                                                 "D %T/sub\n"
                                                 "D /srv/%m\n"
                                                 "D /srv/%\n"
                                                 "D relativo\n"
                                                 "D \"/srv/aberta\n"
                                                 "D /srv/nulo\\x00\n"
                                                 "Dx /srv/tipo\n"
                                                 "D /srv/literal*\n"
                                                 "D /srv/barra//dupla/\r\n"
                                                 "R");
    writeFile(lib + QStringLiteral("/mascarada.conf"), "D /srv/mascarada\n");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), etc + QStringLiteral("/mascarada.conf")));
    writeFile(lib + QStringLiteral("/substituida.conf"), "D /srv/antiga\n");
    writeFile(run + QStringLiteral("/substituida.conf"), "D /srv/nova\n");
    writeFile(etc + QStringLiteral("/outro.txt"), "D /srv/txt\n");
    ASSERT_EQ(::mkfifo(QFile::encodeName(etc + QStringLiteral("/fila.conf")).constData(), 0644), 0);
    const BootEmptiedPaths paths = BootEmptiedPaths::read({etc, run, lib});

    const struct {
        const char* path;
        bool emptied;
    } cases[] = {
        {"/tmp", true},
        {"/tmp/pendrive", false},
        {"/srv/comentada", false},
        {"/srv/criada", false},
        {"/srv/com-idade", false},
        {"/var/tmp/systemd-private-abc", true},
        {"/var/tmp/systemd-private-abc/tmp", false},
        {"/srv/com espaco", true},
        {"/srv/octal", true},
        {"/tmp/sub", true},
        {"/srv/%m", false},
        {"/srv/%", false},
        {"/srv", false},
        {"/srv/aberta", false},
        {"/srv/nulo", false},
        {"/srv/tipo", false},
        {"/srv/literal*", true},
        {"/srv/literalmente", false},
        {"/srv/barra/dupla", true},
        {"/srv/mascarada", false},
        {"/srv/antiga", false},
        {"/srv/nova", true},
        {"/srv/txt", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(paths.contains(QByteArray(c.path)), c.emptied) << c.path;
}

// In a child: the system's tmpfiles.d folders emptied, each by a memory file system over it (over /usr/local/lib where
// it has none), but for a file in /usr/local/lib and, where /usr/lib has its folder, two there, one of the same name;
// then whether the paths they name are emptied, as the program reads the folders.
const bool kFoldersRegistered = registerChildWork(QStringLiteral("pastas-do-tmpfiles"), [](const QStringList&) {
    if (!inOwnMountNamespace()) return 0;
    for (const char* name :
         {"/etc/tmpfiles.d", "/run/tmpfiles.d", "/usr/local/lib/tmpfiles.d", "/usr/lib/tmpfiles.d"}) {
        const QString folder = QString::fromLatin1(name);
        const bool there = QFileInfo(folder).isDir();
        if (!there && folder != QLatin1String("/usr/local/lib/tmpfiles.d")) continue;
        if (!mountMemory(there ? folder : QFileInfo(folder).path()) || !QDir().mkpath(folder)) return 0;
    }
    writeFile(QStringLiteral("/usr/local/lib/tmpfiles.d/horalis.conf"), "D /srv/horalis-de-usr-local\n");
    const bool usrLib = QFileInfo::exists(QStringLiteral("/usr/lib/tmpfiles.d"));
    say("usr-lib", usrLib);
    if (usrLib) {
        writeFile(QStringLiteral("/usr/lib/tmpfiles.d/horalis.conf"), "D /srv/horalis-de-usr-lib\n");
        writeFile(QStringLiteral("/usr/lib/tmpfiles.d/horalis-outro.conf"), "D /srv/horalis-outro\n");
    }
    const BootEmptiedPaths paths = BootEmptiedPaths::read();
    for (const char* path : {"/srv/horalis-de-usr-local", "/srv/horalis-de-usr-lib", "/srv/horalis-outro"})
        say(path, paths.contains(QByteArray(path)));
    return 0;
});

// A file in /usr/local/lib/tmpfiles.d is read, as systemd reads it, and takes the place of one of its name in
// /usr/lib/tmpfiles.d, whose other files are still read.
TEST(BootEmptiedPaths, EveryFolderSystemdReadsIsRead) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting in a namespace of the test's own needs root (./test.sh)";
    WorkingChild child(QStringLiteral("pastas-do-tmpfiles"), {});
    ASSERT_TRUE(child.waitForEnd()) << child.output();
    if (child.output().contains(kCannotMount)) GTEST_SKIP() << qPrintable(child.output());
    EXPECT_TRUE(child.output().contains(QStringLiteral("/srv/horalis-de-usr-local: sim"))) << child.output();
    if (!child.output().contains(QStringLiteral("usr-lib: sim")))
        GTEST_SKIP() << "no /usr/lib/tmpfiles.d here: the order against it was not tried";
    EXPECT_TRUE(child.output().contains(QStringLiteral("/srv/horalis-de-usr-lib: não"))) << child.output();
    EXPECT_TRUE(child.output().contains(QStringLiteral("/srv/horalis-outro: sim"))) << child.output();
}

} // namespace
