#include "FrmBackUp.h"

#include "app_state.h"
#include "backup_drives.h"
#include "backup_settings.h"
#include "backup_window_parts.h"
#include "caption_bar.h"
#include "database_backup.h"
#include "dialog_frame.h"
#include "ui_host.h"
#include "vb_error.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kCaption = QStringLiteral("Geração de back-up em disquete.");
const QString kLastBackUpPrefix = QStringLiteral("Último back-up : ");
} // namespace

FrmBackUp::FrmBackUp(QWidget* parent)
    : QDialog(parent), OsenXPForm1(new CaptionBar(kCaption)),
      fraOpcoes(new QGroupBox(QStringLiteral("Opções do backup"))),
      lblAviso(new QLabel(QStringLiteral("Insira um disco formatado no drive selecionado."))), Drive1(new QComboBox),
      cmdBackup(new QPushButton(QStringLiteral("&Back-Up"))), cmdCancelar(new QPushButton(QStringLiteral("&Cancelar"))),
      Compactador(makeCompressionIndicator()), StatusBar1(makeStatusLine()) {
    setObjectName(QStringLiteral("FrmBackUp"));
    setWindowTitle(kCaption);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdBackup);
    buttons->addWidget(cmdCancelar);
    auto* options = new QVBoxLayout(fraOpcoes);
    options->addWidget(lblAviso);
    options->addWidget(Drive1);
    options->addWidget(Compactador);
    options->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(OsenXPForm1);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 6, 10, 6);
    body->addWidget(fraOpcoes);
    layout->addLayout(body);
    layout->addWidget(StatusBar1);

    connect(OsenXPForm1, &CaptionBar::closeClicked, this, &QDialog::reject);
    connect(cmdBackup, &QPushButton::clicked, this, &FrmBackUp::cmdBackup_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &FrmBackUp::cmdCancelar_Click);
    useFixedDialogFrame(*this, 380);
    Form_Load();
}

void FrmBackUp::Form_Load() {
    StatusBar1->setText(kLastBackUpPrefix + readSetting(settings_keys::kRestoreLastBackup));
    fillDriveList(*Drive1);
}

bool FrmBackUp::confirmReplacingArchive(const QString& archivePath) {
    if (!QFileInfo::exists(archivePath)) return true;
    uiHost().beep();
    // Yes and No both go on: the new archive replaces the old one only once it is complete, so
    // the old one is never deleted ahead of time.
    return msgBox(QStringLiteral("O pendrive/disquete que está no drive já foi utilizado para um back-up anterior.\n\n"
                                 "Deseja reutilizar este mesmo pendrive/disquete?"),
                  vb::vbYesNoCancel | vb::vbQuestion) != vb::vbCancel;
}

void FrmBackUp::cmdBackup_Click() {
    const QString archivePath = selectedArchivePath(*Drive1);
    try {
        if (archivePath.isEmpty())
            throw VbError(68, QStringLiteral("Nenhuma unidade disponível para gravação foi encontrada."));
        if (!confirmReplacingArchive(archivePath)) return;
        {
            CompressionInProgress working(*Compactador);
            database_backup::backUp(appState().CaminhoBanco, archivePath, working.progress());
        }
        cmdCancelar->setText(QStringLiteral("&Fechar"));
    } catch (const VbError& error) {
        uiHost().beep();
        msgBox(QStringLiteral("Back-up falhou.\n") + error.description(), vb::vbCritical);
        return;
    }
    const QString now = backup_settings::nowText();
    msgBox(QStringLiteral("Back-up realizado."), vb::vbInformation);
    StatusBar1->setText(kLastBackUpPrefix + now);
    writeSetting(settings_keys::kRestoreLastBackup, now);
}

void FrmBackUp::cmdCancelar_Click() {
    reject();
}
