/*
 * Lets the user type or browse for the database file and writes the chosen path to the
 * configuration. The path box starts from the location held in the application state, and each
 * change to it passes through one handler that adjusts the buttons. Saving asks for confirmation,
 * checks the file, writes the key and then ends the program. The location in the application state
 * is left as it was, so the new one counts only after a restart.
 */
#include "core/frmREDE.h"

#include "controls/caption_bar.h"
#include "controls/dialog_frame.h"
#include "controls/text_box.h"
#include "core/app_state.h"
#include "core/config_file.h"
#include "core/settings_keys.h"
#include "platform/ui_host.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kCaption = QStringLiteral("Localizar banco de dados");
}

// A missing path and a folder both fail isFile; a symbolic link is followed, so a link to a
// regular file passes.
bool isVisibleFile(const QString& path) {
    const QFileInfo info(path);
    return !path.isEmpty() && info.isFile() && !info.isHidden();
}

frmREDE::frmREDE(QWidget* parent)
    : QDialog(parent), captionBar(new CaptionBar(kCaption)),
      lblTitulo(new QLabel(QStringLiteral("Localização de 'Dados.mdb'"))), txtCaminho(new TextBox),
      cmdAlterar(new QPushButton(QStringLiteral("Alterar local da base de dados"))),
      cmdFechar(new QPushButton(QStringLiteral("&Fechar"))) {
    setObjectName(QStringLiteral("frmREDE"));
    setWindowTitle(kCaption);
    QFont heading = lblTitulo->font();
    heading.setBold(true);
    heading.setPointSize(heading.pointSize() + 2);
    lblTitulo->setFont(heading);
    txtCaminho->addInnerButton(QStringLiteral("Procurar"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAlterar);
    buttons->addWidget(cmdFechar);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 8, 12, 12);
    body->addWidget(lblTitulo);
    body->addWidget(txtCaminho);
    body->addLayout(buttons);
    layOutUnderCaptionBar(*this, captionBar, body, 480);

    Form_Load();
    // Connected after loading: the window opens with "&Fechar" and turns it into "&Cancelar" once
    // the path is changed.
    connect(captionBar, &CaptionBar::closeClicked, this, &QDialog::reject);
    connect(txtCaminho, &TextBox::textChanged, this, &frmREDE::txtCaminho_Change);
    connect(txtCaminho, &TextBox::buttonClicked, this, &frmREDE::txtCaminho_ButtonClick);
    connect(cmdAlterar, &QPushButton::clicked, this, &frmREDE::cmdAlterar_Click);
    connect(cmdFechar, &QPushButton::clicked, this, &frmREDE::cmdFechar_Click);
}

void frmREDE::Form_Load() {
    txtCaminho->setText(appState().CaminhoBanco);
}

// Runs for typed text and for a path set by the browse button alike. Typing the old path back does
// not restore the "&Fechar" caption; under either caption the button only rejects the dialog.
void frmREDE::txtCaminho_Change() {
    cmdAlterar->setVisible(true);
    cmdFechar->setText(QStringLiteral("&Cancelar"));
}

void frmREDE::txtCaminho_ButtonClick() {
    // The file window opens in the folder of the path now in the box, and gives no value when it
    // is abandoned.
    const std::optional<QString> chosen =
        uiHost().openFile(QStringLiteral("Abrir banco de dados."), QStringLiteral("Dados.MDB (Dados.mdb)"),
                          QFileInfo(txtCaminho->text()).absolutePath());
    // A hidden or missing choice leaves the box untouched. An accepted one raises textChanged, so
    // the buttons change as they do for typing.
    if (chosen && isVisibleFile(*chosen)) txtCaminho->setText(QFileInfo(*chosen).absoluteFilePath());
}

void frmREDE::cmdAlterar_Click() {
    if (msgBox(QStringLiteral("Confirma mudar a localização do banco de dados?"), vb::vbYesNo) == vb::vbNo) return;
    const QString path = txtCaminho->text();
    // The box takes free text, so the path is checked again here, even if it came from the file
    // window. One that names no visible file closes the dialog with nothing written.
    if (!isVisibleFile(path)) {
        reject();
        return;
    }
    // Saved whole and absolute: the next start reads the location from a program folder that need not
    // be today's working folder.
    if (!writeConfig(config_keys::kBaseLocal, QFileInfo(path).absoluteFilePath())) {
        msgBox(QStringLiteral("Não foi possível gravar a nova localização em '%1'; verifique se a pasta do programa "
                              "permite gravação.")
                   .arg(modGENERAL::configFilePath()),
               vb::vbOKOnly | vb::vbCritical);
        return;
    }
    msgBox(QStringLiteral("Para que a alteração tenha efeito é necessário reiniciar o Horalis."),
           vb::vbOKOnly | vb::vbInformation);
    uiHost().endProgram();
    accept();
}
