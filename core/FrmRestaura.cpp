#include "core/FrmRestaura.h"

#include "controls/close_mark.h"
#include "controls/dialog_frame.h"
#include "core/app_state.h"
#include "core/backup_drives.h"
#include "core/backup_settings.h"
#include "core/config_file.h"
#include "core/database_backup.h"
#include "core/restore_swap.h"
#include "core/waiting_restore.h"
#include "platform/program_info.h"
#include "platform/ui_host.h"
#include "platform/vb_error.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {
const QString kCaption = QStringLiteral("Restauração de cópia de back-up.");
const QString kLastRestorePrefix = QStringLiteral("Última restauração : ");

// Whether another copy of the program has the database open on this computer now: the restore then waits for it.
bool otherCopiesRun() {
    if (appState().databaseLock) return appState().databaseLock->sharedWithOthers();
    // A copy that runs without the lock asks without waiting: the answer is wanted now. No lock file, no holder.
    const QString lockPath = FileLock::pathFor(appState().CaminhoBanco);
    if (!QFileInfo::exists(lockPath)) return false;
    FileLock::Failure failure;
    return !FileLock::tryLock(lockPath, FileLock::Mode::Exclusive, &failure) &&
           failure.kind != FileLock::Failure::Kind::Unopenable && failure.kind != FileLock::Failure::Kind::NotAFile;
}

// What the user must know of a restore that waits, beyond the box's own words.
QString whatTheWaitMeans(bool recorded) {
    QString said;
    if (otherCopiesRun())
        said += QStringLiteral("\n\nOutra cópia do Horalis está aberta neste computador: a restauração aguardará até "
                               "que todas as cópias sejam fechadas, e tudo o que for digitado até lá será substituído "
                               "pelos dados do back-up.");
    if (!recorded)
        said += QStringLiteral("\n\nO momento deste aviso não pôde ser registrado em '%1': o que for digitado até a "
                               "restauração ser instalada poderá ser substituído sem outra pergunta.")
                    .arg(QDir::toNativeSeparators(modGENERAL::configFilePath()));
    return said;
}
} // namespace

FrmRestaura::FrmRestaura(QWidget* parent)
    : DriveWindow(QStringLiteral("FrmRestaura"), kCaption, QStringLiteral("Opções do Backup (AVANÇADO)"), parent),
      lblObs(note()), cmdRestaurar(actionButton()), cmdFecha(closeButton()) {
    cmdRestaurar->setText(QStringLiteral("&Restaurar (Avançado)"));
    cmdFecha->setFixedWidth(48);
    showCloseMark(*cmdFecha, QStringLiteral("Fechar"));
    connect(cmdRestaurar, &QPushButton::clicked, this, &FrmRestaura::cmdRestaurar_Click);
    connect(cmdFecha, &QPushButton::clicked, this, &FrmRestaura::cmdFecha_Click);
    Form_Load();
    useCaptionOnlyFrame(*this, 400);
}

void FrmRestaura::Form_Load() {
    lblObs->setText(
        QStringLiteral("OBSERVAÇÃO : \n\nFeche todas as janelas do programa de ponto para efetuar esta operação."));
    StatusBar1->setText(kLastRestorePrefix + readSetting(settings_keys::kRestoreLast));
    fillDriveList(*Drive1);
}

void FrmRestaura::cmdRestaurar_Click() {
    if (msgBox(QStringLiteral("Deseja mesmo restaurar um backup?\n\n"
                              "Esta restauração substituirá os dados presentes no programa atualmente pelos dados "
                              "contidos dentro do backup escolhido por você."),
               vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2) != vb::vbYes)
        return;
    const QString archivePath = selectedArchivePath(*Drive1);
    if (archivePath.isEmpty() || !QFileInfo(archivePath).isFile()) {
        uiHost().beep();
        msgBox(QStringLiteral("Arquivo de back-up não localizado no drive especificado."), vb::vbCritical);
        return;
    }
    // A copy left waiting by an earlier attempt must not survive a restore that fails now, nor its journal be
    // rolled into the new one.
    const QString waitingCopy = program_info::folder() + kRestoredCopyName;
    try {
        QString whyNot;
        if (!removeWaitingCopy(waitingCopy, &whyNot)) throw VbError(vb_errors::kPathFileAccessError, whyNot + '.');
        CompressionInProgress working(*Compactador);
        database_backup::restore(archivePath, waitingCopy, appState().CaminhoBanco, working.progress());
    } catch (const VbError& error) {
        uiHost().beep();
        msgBox(QStringLiteral("Restauração falhou.\n") + error.description(), vb::vbCritical);
        return;
    }
    // The box below is what the user is told of the waiting restore; whatever is typed after it shows, here or in
    // another copy of the program, the install will ask about.
    const bool recorded = noteRestoreMade(appState().CaminhoBanco);
    cmdFecha->setIcon(QIcon());
    cmdFecha->setText(QStringLiteral("&Fecha"));
    writeSetting(settings_keys::kRestoreLast, backup_settings::nowText());
    msgBox(QStringLiteral("Restauração realizada com sucesso.\n\n"
                          "Para que a restauração do Back-up entre em vigor, será necessário reiniciar o Sistema.") +
               whatTheWaitMeans(recorded),
           vb::vbInformation);
    uiHost().endProgram();
    accept();
}

void FrmRestaura::cmdFecha_Click() {
    reject();
}
