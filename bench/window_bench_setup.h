#pragma once

#include "app/event_loop_guard.h"
#include "platform/heap_policy.h"
#include "platform/program_info.h"
#include "tests/support/fixture_builders.h"

#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>

// What a benchmark of the program's windows needs before it builds one: the program's heap policy, its
// application object on the offscreen platform (unless the caller chose one), Brazilian Portuguese, and a temporary
// folder that holds the per-user settings and stands for the program folder.
class WindowBenchSetup {
public:
    WindowBenchSetup(int& argc, char** argv) : m_app(beforeApplication(argc), argv) {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_folder.filePath(QStringLiteral("settings")));
        program_info::setFolderOverride(m_folder.path());
    }
    ~WindowBenchSetup() { program_info::setFolderOverride(QString()); }
    WindowBenchSetup(const WindowBenchSetup&) = delete;
    WindowBenchSetup& operator=(const WindowBenchSetup&) = delete;

    // A file of the temporary folder.
    QString path(const QString& name) const { return m_folder.filePath(name); }

    // A database of `employees` × `months` month rows (fillHourBank): the file HORALIS_BENCH_DATABASE names,
    // filled only when it is missing so that it is kept from one run to the next, else one in the
    // temporary folder.
    QString hourBank(int employees, int months) const {
        const QString file = qEnvironmentVariable("HORALIS_BENCH_DATABASE", path(QStringLiteral("Dados.mdb")));
        if (!QFile::exists(file)) {
            std::printf("Filling %d month rows...\n", employees * months);
            fillHourBank(file, employees, months);
        }
        return file;
    }

private:
    static int& beforeApplication(int& argc) {
        heap_policy::reuseLargeBuffers();
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        return argc;
    }

    QTemporaryDir m_folder; // before the application, which may keep files in it until it ends
    HoralisApplication m_app;
};
