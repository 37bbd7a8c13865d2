#include "core/FrmBackUp.h"

#include "controls/dialog_frame.h"
#include "core/app_state.h"
#include "core/backup_drives.h"
#include "core/backup_settings.h"
#include "core/database_backup.h"
#include "platform/ui_host.h"
#include "platform/vb_error.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {
const QString kCaption = QStringLiteral("Geração de back-up em disquete.");
const QString kLastBackUpPrefix = QStringLiteral("Último back-up : ");
// The list offers only storage that outlives a restart and that this user may write, apart from the disk of the data
// and the system's own: what to put there, and why those are not offered.
const QString kNoDrive = QStringLiteral("Nenhuma unidade onde gravar o back-up: conecte um pen drive ou um cartão de "
                                        "memória, ou monte uma pasta compartilhada da rede, em que este usuário possa "
                                        "gravar, e abra esta janela de novo. O disco ou a pasta da rede em que está o "
                                        "banco de dados e os discos do próprio sistema não são oferecidos: um back-up "
                                        "deve ficar em outra unidade, para sobreviver à perda do disco dos dados.");

// What the user is told of a copy a restore would refuse: first what became of the archive that was there before
// (the one a restore will use) and why, then the reason, then where the new copy went.
QString refusedCopyReport(const database_backup::BackUpResult& result, const QString& archivePath) {
    const QString archive = QDir::toNativeSeparators(archivePath);
    const QString outcome =
        result.earlierArchiveKept
            ? QStringLiteral("O back-up anterior, '%1', foi mantido como estava, porque uma restauração recusaria a "
                             "cópia nova; é ele que uma restauração usará.")
                  .arg(archive)
            : QStringLiteral("Nenhum back-up foi gravado como '%1', porque uma restauração recusaria a cópia; não "
                             "havia back-up anterior nesta unidade.")
                  .arg(archive);
    return outcome + QStringLiteral("\n\n") + result.restorable.problem +
           QStringLiteral("\n\nOs dados foram copiados mesmo assim para o arquivo '%1', para que não fiquem sem cópia.")
               .arg(QDir::toNativeSeparators(result.writtenTo));
}

} // namespace

FrmBackUp::FrmBackUp(QWidget* parent)
    : DriveWindow(QStringLiteral("FrmBackUp"), kCaption, QStringLiteral("Opções do backup"), parent), lblAviso(note()),
      cmdBackup(actionButton()), cmdCancelar(closeButton()) {
    lblAviso->setText(QStringLiteral("Insira um disco formatado no drive selecionado."));
    cmdBackup->setText(QStringLiteral("&Back-Up"));
    cmdCancelar->setText(QStringLiteral("&Cancelar"));
    connect(cmdBackup, &QPushButton::clicked, this, &FrmBackUp::cmdBackup_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &FrmBackUp::cmdCancelar_Click);
    Form_Load();
    useCaptionOnlyFrame(*this, 380);
}

void FrmBackUp::Form_Load() {
    StatusBar1->setText(kLastBackUpPrefix + readSetting(settings_keys::kRestoreLastBackup));
    fillDriveList(*Drive1, backupDrives(appState().CaminhoBanco));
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
    if (archivePath.isEmpty()) {
        uiHost().beep();
        msgBox(kNoDrive, vb::vbExclamation);
        return;
    }
    database_backup::BackUpResult result;
    try {
        if (!confirmReplacingArchive(archivePath)) return;
        {
            CompressionInProgress working(*Compactador);
            result = database_backup::backUp(appState().CaminhoBanco, archivePath, working.progress());
        }
        cmdCancelar->setText(QStringLiteral("&Fechar"));
    } catch (const VbError& error) {
        uiHost().beep();
        msgBox(asShown(*Drive1, QStringLiteral("Back-up falhou.\n") + error.description()), vb::vbCritical);
        return;
    }
    const QString now = backup_settings::nowText();
    if (result.restorable.ok)
        msgBox(asShown(*Drive1, QStringLiteral("Back-up realizado.\n\nO back-up foi gravado em '%1'.")
                                    .arg(QDir::toNativeSeparators(result.writtenTo))),
               vb::vbInformation);
    else
        msgBox(asShown(*Drive1, refusedCopyReport(result, archivePath)), vb::vbExclamation);
    StatusBar1->setText(kLastBackUpPrefix + now);
    writeSetting(settings_keys::kRestoreLastBackup, now);
}

void FrmBackUp::cmdCancelar_Click() {
    reject();
}
