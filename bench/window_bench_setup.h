#pragma once

#include "platform/program_info.h"

#include <QApplication>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>

// What a benchmark of the program's windows needs before it builds one: a Qt application on the offscreen
// platform (unless the caller chose one), Brazilian Portuguese, and a temporary folder that holds the
// per-user settings and stands for the program folder.
class WindowBenchSetup {
public:
    WindowBenchSetup(int& argc, char** argv) : m_app(offscreen(argc), argv) {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_folder.filePath(QStringLiteral("settings")));
        program_info::setFolderOverride(m_folder.path());
    }
    ~WindowBenchSetup() { program_info::setFolderOverride(QString()); }
    WindowBenchSetup(const WindowBenchSetup&) = delete;
    WindowBenchSetup& operator=(const WindowBenchSetup&) = delete;

    // A file of the temporary folder.
    QString path(const QString& name) const { return m_folder.filePath(name); }

private:
    static int& offscreen(int& argc) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        return argc;
    }

    QTemporaryDir m_folder; // before the application, which may keep files in it until it ends
    QApplication m_app;
};
