#include "core/FrmRestaura.h"

#include "controls/close_mark.h"
#include "controls/dialog_frame.h"
#include "core/app_state.h"
#include "core/backup_drives.h"
#include "core/backup_settings.h"
#include "core/database_backup.h"
#include "core/database_connection.h"
#include "core/database_file_kind.h"
#include "core/database_lock.h"
#include "core/open_archive.h"
#include "core/restore_log.h"
#include "core/restored_copy_step.h"
#include "platform/ui_host.h"
#include "platform/vb_error.h"

#include <QComboBox>
#include <QDir>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {
const QString kCaption = QStringLiteral("Restauração de cópia de back-up.");
const QString kLastRestorePrefix = QStringLiteral("Última restauração : ");
// The list offers only storage that outlives a restart and that this user may read: what to put there.
const QString kNoDrive = QStringLiteral("Nenhuma unidade de onde ler o back-up: conecte um pen drive ou um cartão de "
                                        "memória, ou monte uma pasta compartilhada da rede, que este usuário possa "
                                        "ler, ainda que só para leitura, e abra esta janela de novo.");
// The window selects by itself neither an archive another account may have put on a drive nor a share, which it does
// not look at.
const QString kNoneSelected =
    QStringLiteral("Nenhuma unidade está selecionada: o Horalis não seleciona sozinho uma unidade com o back-up de "
                   "outra conta, nem uma pasta da rede, que só é examinada quando escolhida. Escolha na lista a "
                   "unidade de onde ler o back-up e clique em \"Restaurar (Avançado)\" de novo.");
// The last restore the database records, whoever made it and however (this window, or a start that installed a
// restored copy); this user's own setting for a database restored before restores were recorded.
QString lastRestoreText() {
    const std::optional<restore_log::Entry> last = restore_log::recordOf(appState().CaminhoBanco).last();
    if (last && last->at) return restore_log::localTime(*last->at).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    return readSetting(settings_keys::kRestoreLast);
}

// The question names the archive the restore would read, and whose data it holds where anyone may have put it there.
QString restoreQuestion(const OpenArchive& archive) {
    const QString path = QDir::toNativeSeparators(archive.path());
    QString question =
        QStringLiteral("Deseja mesmo restaurar um backup?\n\n"
                       "Esta restauração substituirá os dados presentes no programa atualmente pelos dados "
                       "contidos dentro do backup escolhido por você.\n\n");
    question += archive.writtenAt()
                    ? QStringLiteral("Arquivo: '%1', gravado em %2.")
                          .arg(path, archive.writtenAt()->toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")))
                    : QStringLiteral("Arquivo: '%1'.").arg(path);
    if (!archive.otherAccount().isEmpty())
        question += QStringLiteral("\n\nEste arquivo é da conta '%1', não desta, e está numa unidade em que outras "
                                   "contas podem gravar: os dados que substituirão os do programa são os dessa conta.")
                        .arg(archive.otherAccount());
    return question;
}

// Something under the archive's name that is none (a link, a folder, a FIFO) is named, and neither followed nor read.
QString whatIsThereInstead(const OpenArchive& archive) {
    if (archive.foundInstead().isEmpty()) return QString();
    return QStringLiteral("\n\n'%1' é %2, não um arquivo de back-up: o Horalis não o lê.")
        .arg(QDir::toNativeSeparators(archive.path()), archive.foundInstead());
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
    StatusBar1->setText(kLastRestorePrefix + lastRestoreText());
    fillDriveList(*Drive1, restoreDrives());
    // The drive the clerk came for is the one with a back-up on it.
    selectFirstDriveHoldingAnArchive(*Drive1);
}

void FrmRestaura::cmdRestaurar_Click() {
    const QString archivePath = selectedArchivePath(*Drive1);
    if (archivePath.isEmpty()) {
        uiHost().beep();
        msgBox(Drive1->count() == 0 ? kNoDrive : kNoneSelected, vb::vbExclamation);
        return;
    }
    // Held open from here on: what is restored is the file the question names, whatever is put under its name while
    // the question is open.
    const OpenArchive archive = OpenArchive::at(archivePath);
    if (msgBox(asShown(*Drive1, restoreQuestion(archive)), vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2) !=
        vb::vbYes)
        return;
    if (archive.isMissing()) {
        showFileLookedFor(asShown(*Drive1, QDir::toNativeSeparators(archivePath)));
        uiHost().beep();
        msgBox(asShown(*Drive1, QStringLiteral("Arquivo de back-up não localizado no drive especificado.") +
                                    whatIsThereInstead(archive)),
               vb::vbCritical);
        return;
    }
    // A database replaced under this copy is another file than the one it told the others it uses.
    if (!stillTheDatabaseHeld(appState().CaminhoBanco)) return;
    // No other copy of the program may use the data while they are replaced, nor start using them until the program
    // ends: what it typed would be lost, or mixed with the back-up's.
    QString whyNot;
    FileLock::Failure failure;
    std::unique_ptr<DatabaseHeldAlone> alone = DatabaseHeldAlone::hold(appState().CaminhoBanco, &whyNot, &failure);
    if (!alone) {
        const bool otherCopies = failure.kind == FileLock::Failure::Kind::HeldShared ||
                                 failure.kind == FileLock::Failure::Kind::HeldExclusive;
        uiHost().beep();
        msgBox(QStringLiteral("O back-up não foi restaurado: %1.\n\n%2Nada foi alterado.")
                   .arg(whyNot, otherCopies ? QStringLiteral("Feche todas as cópias do Horalis que usam este banco de "
                                                             "dados, neste e nos outros computadores, e restaure o "
                                                             "back-up outra vez. ")
                                            : QString()),
               vb::vbCritical);
        return;
    }
    QString keptAt;
    try {
        CompressionInProgress working(*Compactador);
        keptAt = database_backup::restore(archive, appState().CaminhoBanco, alone->lock(), working.progress());
    } catch (const VbError& error) {
        alone.reset(); // the others may start while this box is open: nothing was replaced
        uiHost().beep();
        msgBox(asShown(*Drive1, QStringLiteral("Restauração falhou.\n") + error.description()), vb::vbCritical);
        return;
    }
    // Written into the file locked, which the name may no longer lead to (a file renamed over it, or the database
    // removed, while the install wrote): the restore is then in no file the program opens, and is to be made again.
    // Still holding the database alone, a copy an earlier version left waiting, which would undo this restore, is set
    // aside; the name is looked at again once it is.
    QString waitingCopy;
    if (databaseNameLeadsToTheFileHeld(appState().CaminhoBanco))
        waitingCopy = setAsideCopyThatWouldUndoThisRestore(modGENERAL::CaminhoApp(), appState().CaminhoBanco);
    if (!databaseNameLeadsToTheFileHeld(appState().CaminhoBanco)) {
        tellRestoredWhereTheNameNoLongerLeads(waitingCopy);
        return;
    }
    cmdFecha->setIcon(QIcon());
    cmdFecha->setText(QStringLiteral("&Fecha"));
    writeSetting(settings_keys::kRestoreLast, backup_settings::nowText());
    msgBox(QStringLiteral("Restauração realizada com sucesso.\n\n"
                          "Para que a restauração do Back-up entre em vigor, será necessário reiniciar o Sistema.") +
               (keptAt.isEmpty() ? QString() : QStringLiteral("\n\n") + whereReplacedFileIsKept(keptAt)) +
               (waitingCopy.isEmpty() ? QString() : QStringLiteral("\n\n") + waitingCopy),
           vb::vbInformation);
    uiHost().endProgram();
    accept();
}

void FrmRestaura::tellRestoredWhereTheNameNoLongerLeads(const QString& waitingCopy) {
    uiHost().beep();
    msgBox(QStringLiteral("O back-up foi gravado no arquivo do banco de dados que esta cópia do Horalis travou, mas, "
                          "enquanto ele era restaurado, %1: a restauração não está no arquivo que tem agora esse "
                          "nome.\n\nO Horalis será fechado. Inicie-o outra vez e restaure o back-up de novo, se for o "
                          "caso.")
                   .arg(whatBecameOfTheName(appState().CaminhoBanco)) +
               (waitingCopy.isEmpty() ? QString() : QStringLiteral("\n\n") + waitingCopy),
           vb::vbCritical);
    uiHost().endProgram();
    accept();
}

// The status line names the whole path in its tip, and as much of it as fits, the file's name kept at the end: a pen
// drive's mount point can be long.
void FrmRestaura::showFileLookedFor(const QString& path) {
    const QString told = QStringLiteral("Arquivo procurado : ") + path;
    // A character's width short of the line, which a desktop's style may take for the frame's bevel.
    const int room = StatusBar1->contentsRect().width() - StatusBar1->fontMetrics().averageCharWidth();
    StatusBar1->setText(StatusBar1->isVisible() ? StatusBar1->fontMetrics().elidedText(told, Qt::ElideMiddle, room)
                                                : told);
    StatusBar1->setToolTip(told);
}

void FrmRestaura::cmdFecha_Click() {
    reject();
}
