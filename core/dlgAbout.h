#pragma once

#include <QDialog>

class LinkLabel;
class QLabel;
class QPushButton;

// The about window: the program's title and version, the maker, and a button that starts the
// machine's system-information tool.
//
// The tool is found through two keys of the machine-wide settings file (an INI file in the system
// scope, organisation "Horalis", name "SharedTools", normally /etc/xdg/Horalis/SharedTools.ini):
//   [SystemInfo] Path=<absolute path of the tool>
//   [SharedToolsLocation] SystemInfo=<folder that holds an executable named "sysinfo">
class dlgAbout : public QDialog {
    Q_OBJECT
public:
    explicit dlgAbout(QWidget* parent = nullptr);

    inline static const QString kToolKey = QStringLiteral("SystemInfo");
    inline static const QString kToolValue = QStringLiteral("Path");
    inline static const QString kLocationKey = QStringLiteral("SharedToolsLocation");
    inline static const QString kLocationValue = QStringLiteral("SystemInfo");
    inline static const QString kToolFileName = QStringLiteral("sysinfo");

    // Reads one value of the machine-wide settings file into `value` (empty on failure); true when read.
    static bool GetKeyValue(const QString& keyPath, const QString& valueName, QString& value);
    // Starts the system-information tool, or says it is unavailable.
    void StartSysInfo();

    void Form_Load();
    void cmdOK_Click();
    void cmdSysInfo_Click() { StartSysInfo(); }
    void lblURL_Click();

    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblDescription;
    LinkLabel* lblURL;
    QLabel* lblDisclaimer;
    QPushButton* cmdOK;
    QPushButton* cmdSysInfo;
};
