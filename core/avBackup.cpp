/*
 * Asks the user, beside a warning icon, whether to back up the database now, and ends the program
 * after either button. The constructor builds and lays out the widgets, connects the signals and
 * calls Form_Load itself. Both button handlers save the tick box first, then ask the UI host to
 * end the program, then close the dialog; cmdSim_Click runs the back-up window in between.
 */
#include "core/avBackup.h"

#include "controls/caption_bar.h"
#include "controls/dialog_frame.h"
#include "core/FrmBackUp.h"
#include "core/settings_keys.h"
#include "platform/ui_host.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
const QString kCaption = QStringLiteral("Faça um backup!");
} // namespace

avBackup::avBackup(QWidget* parent)
    : QDialog(parent), OsenXPForm1(new CaptionBar(kCaption)), imgAviso(new QLabel),
      lblTitulo(new QLabel(QStringLiteral("Previna-se!"))),
      lblTexto(new QLabel(QStringLiteral(
          "Recomendamos que você faça um backup periodicamente da base de dados do Horalis para prevenir perda de "
          "informações em casos de problemas no seu micro, ataques de vírus ou necessidade de formatação do HD. "))),
      lblPergunta(new QLabel(QStringLiteral("Você deseja fazer este backup interno agora?"))),
      chkNaoPerguntar(new QCheckBox(QStringLiteral("Não me pergunte mais sobre backup"))),
      cmdSim(new QPushButton(QStringLiteral("&Sim"))), cmdNao(new QPushButton(QStringLiteral("&Não"))) {
    setObjectName(QStringLiteral("avBackup"));
    setWindowTitle(kCaption);
    imgAviso->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    imgAviso->setAlignment(Qt::AlignTop);
    QFont heading = lblTitulo->font();
    heading.setBold(true);
    heading.setPointSize(heading.pointSize() + 4);
    lblTitulo->setFont(heading);
    lblTexto->setWordWrap(true);
    QFont bold = lblPergunta->font();
    bold.setBold(true);
    lblPergunta->setFont(bold);

    auto* text = new QVBoxLayout;
    text->addWidget(lblTitulo);
    text->addWidget(lblTexto);
    text->addWidget(lblPergunta);
    auto* message = new QHBoxLayout;
    message->addWidget(imgAviso);
    // The stretch of 1 gives spare width to the text, not to the icon.
    message->addLayout(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkNaoPerguntar, 1);
    buttons->addWidget(cmdSim);
    buttons->addWidget(cmdNao);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 8, 10, 10);
    body->addLayout(message);
    body->addLayout(buttons);
    layOutUnderCaptionBar(*this, OsenXPForm1, body, 440);

    // Closing from the caption bar only rejects the dialog: the tick box is not saved and
    // endProgram is not called here.
    connect(OsenXPForm1, &CaptionBar::closeClicked, this, &QDialog::reject);
    connect(cmdSim, &QPushButton::clicked, this, &avBackup::cmdSim_Click);
    connect(cmdNao, &QPushButton::clicked, this, &avBackup::cmdNao_Click);
    // Runs last because the tooltip attaches to chkNaoPerguntar, which must exist by then.
    Form_Load();
}

void avBackup::Form_Load() {
    tipNaoPerguntar.setStyle(CTooltip::kBalloonStyle);
    tipNaoPerguntar.setIcon(1);
    tipNaoPerguntar.setTitle(QStringLiteral("Backup manual"));
    tipNaoPerguntar.setTipText(QStringLiteral("Marque este campo para fazer os \nbackups manualmente usando o menu:\n\n"
                                              "    Arquivo/Backup."));
    tipNaoPerguntar.Create(chkNaoPerguntar);
}

void avBackup::storeChoice() {
    // A tick stores "1", which makes reminderWanted() false; no tick stores "0", which keeps the
    // reminder on.
    writeSetting(settings_keys::kAvisosBackup,
                 chkNaoPerguntar->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void avBackup::cmdSim_Click() {
    // Saved before the back-up window opens, so the choice does not depend on what happens there.
    storeChoice();
    FrmBackUp backUp(this);
    uiHost().runModal(backUp);
    // The result of runModal is not looked at: the program ends even if no back-up was made.
    uiHost().endProgram();
    accept();
}

void avBackup::cmdNao_Click() {
    storeChoice();
    uiHost().endProgram();
    accept();
}
