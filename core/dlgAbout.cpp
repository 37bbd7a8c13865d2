/*
 * Builds the about window and starts an external system-information tool on request. The
 * constructor lays out the widgets, connects the buttons and the link, lets Form_Load fill in the
 * texts and only then fixes the window's size. The tool's path comes from a machine-wide INI file
 * through GetKeyValue, and StartSysInfo chooses between the two places where it may be given. When
 * no tool can be started, the user gets a message.
 */
#include "core/dlgAbout.h"

#include "controls/dialog_frame.h"
#include "controls/link_label.h"
#include "core/maker_contact.h"
#include "platform/program_info.h"
#include "platform/ui_host.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace {

// Only an absolute path to an executable file is ever started: a relative name would be looked up
// on the search path or in the current folder, which the settings file does not mean.
bool startTool(const QString& path) {
    const QFileInfo tool(path);
    // QFileInfo follows symbolic links, so a link to an executable file passes. False means a
    // refused path as well as a start that the host reports as failed.
    if (!tool.isAbsolute() || !tool.isFile() || !tool.isExecutable()) return false;
    return uiHost().startProgram(tool.absoluteFilePath());
}

QWidget* titleBand(QLabel* title) {
    auto* band = new QWidget;
    // A plain child widget does not paint its palette's window colour by itself; without this the
    // white title would stand on the dialog's ordinary background.
    band->setAutoFillBackground(true);
    QPalette black = band->palette();
    black.setColor(QPalette::Window, Qt::black);
    band->setPalette(black);
    QFont large = title->font();
    large.setPointSize(20);
    large.setBold(true);
    title->setFont(large);
    QPalette white = title->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    title->setPalette(white);
    auto* layout = new QHBoxLayout(band);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->addWidget(title);
    return band;
}

} // namespace

dlgAbout::dlgAbout(QWidget* parent)
    : QDialog(parent), lblTitle(new QLabel), lblVersion(new QLabel), lblDescription(new QLabel),
      lblURL(new LinkLabel(maker_contact::kWebPage)), lblDisclaimer(new QLabel),
      cmdOK(new QPushButton(QStringLiteral("OK"))), cmdSysInfo(new QPushButton(QStringLiteral("&System Info..."))) {
    setObjectName(QStringLiteral("dlgAbout"));
    setWindowTitle(maker_contact::kName);
    lblVersion->setAlignment(Qt::AlignRight);
    lblURL->setHighlighted(true);
    lblDisclaimer->setWordWrap(true);
    lblDisclaimer->setText(QStringLiteral(
        "Aviso: este programa de computador é protegido pelas leis de direitos autorais e de propriedade "
        "intelectual. Não pode ser copiado, distribuído ou vendido, no todo ou em parte, sem autorização."));
    // OK is both the default and the cancel button: Enter and Esc both close the window.
    cmdOK->setDefault(true);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    buttons->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblDisclaimer, 1);
    bottom->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 0, 12, 0);
    body->addWidget(lblVersion);
    body->addWidget(lblDescription);
    body->addWidget(lblURL);
    body->addLayout(bottom);
    layout->addWidget(titleBand(lblTitle));
    // The labels and buttons were created without a parent. Joining the body to the dialog's own
    // layout makes them children of the dialog, which deletes them with itself.
    layout->addLayout(body);

    connect(cmdOK, &QPushButton::clicked, this, &dlgAbout::cmdOK_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &dlgAbout::cmdSysInfo_Click);
    connect(lblURL, &LinkLabel::clicked, this, &dlgAbout::lblURL_Click);
    Form_Load();
    // Must follow Form_Load: the height for 460 pixels is worked out from the texts, including the
    // wrapped disclaimer, and a text set later would not enlarge the window.
    useFixedDialogFrame(*this, 460);
}

void dlgAbout::Form_Load() {
    lblTitle->setText(program_info::applicationTitle());
    lblVersion->setText(program_info::versionText());
    lblDescription->setText(QStringLiteral("Este software faz parte da família de sistemas %1.\n"
                                           "\n"
                                           "Desenvolvimento: equipe de sistemas %1.\n"
                                           "Todos os direitos reservados.")
                                .arg(maker_contact::kName));
}

void dlgAbout::cmdOK_Click() {
    accept();
}

void dlgAbout::lblURL_Click() {
    openOrTellWhere(QUrl(maker_contact::kWebPage));
}

bool dlgAbout::GetKeyValue(const QString& keyPath, const QString& valueName, QString& value) {
    value.clear();
    QSettings settings(QSettings::IniFormat, QSettings::SystemScope, QStringLiteral("Horalis"),
                       QStringLiteral("SharedTools"));
    if (settings.status() != QSettings::NoError) return false;
    settings.beginGroup(keyPath);
    // An absent key gives an invalid variant and so false, while a key stored with an empty value
    // counts as read. A path such as /opt/a,b/info arrives here as a list of two strings.
    const QVariant stored = settings.value(valueName);
    if (!stored.isValid()) return false;
    // The INI reader splits a value at its commas; a path may hold commas, so put them back.
    value = stored.typeId() == QMetaType::QStringList ? stored.toStringList().join(',') : stored.toString();
    return true;
}

void dlgAbout::StartSysInfo() {
    QString path;
    // The folder key is consulted only when Path cannot be read. A Path that is present but cannot
    // be started leads straight to the message.
    if (GetKeyValue(kToolKey, kToolValue, path)) {
        if (startTool(path)) return;
    } else if (GetKeyValue(kLocationKey, kLocationValue, path)) {
        // With the folder /opt/tools the file tried is /opt/tools/sysinfo; startTool still
        // requires the result to be absolute and executable.
        if (startTool(program_info::withTrailingSlash(path) + kToolFileName)) return;
    }
    msgBox(QStringLiteral("System Information Is Unavailable At This Time"), vb::vbOKOnly);
}
