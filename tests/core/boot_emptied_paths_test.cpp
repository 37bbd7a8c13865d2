// Which paths the system empties at boot, read from tmpfiles.d files as systemd-tmpfiles reads them.
#include "core/boot_emptied_paths.h"
#include "tests/support/ui_test.h"

#include <QDir>
#include <QFile>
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
        EXPECT_EQ(paths.contains(QString::fromUtf8(c.path)), c.emptied) << c.path;
}

} // namespace
