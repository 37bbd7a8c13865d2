#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Makes `home` the user's home folder while it lives (HOME, which QDir::homePath() and QStandardPaths read each
// time), with no desktop folder list of its own, so the Documents folder is `home`/Documents; then puts the
// earlier values back.
class ScopedHome {
public:
    explicit ScopedHome(const QString& home) {
        qputenv("HOME", home.toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
    }
    ~ScopedHome() {
        restore("HOME", m_hadHome, m_home);
        restore("XDG_CONFIG_HOME", m_hadConfig, m_config);
    }
    ScopedHome(const ScopedHome&) = delete;
    ScopedHome& operator=(const ScopedHome&) = delete;

private:
    static void restore(const char* name, bool had, const QByteArray& value) {
        if (had)
            qputenv(name, value);
        else
            qunsetenv(name);
    }

    bool m_hadHome = qEnvironmentVariableIsSet("HOME");
    QByteArray m_home = qgetenv("HOME");
    bool m_hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    QByteArray m_config = qgetenv("XDG_CONFIG_HOME");
};
