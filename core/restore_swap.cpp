#include "core/restore_swap.h"

#include "core/database_check.h"
#include "platform/dao/database.h"
#include "platform/database_snapshot.h"
#include "platform/file_lock.h"
#include "platform/ui_host.h"
#include "platform/vb_error.h"

#include <QFile>

namespace {

const QString kRestoreFailed =
    QStringLiteral("Houve um erro ao restaurar, verifique se o programa já está aberto em outro computador.");

} // namespace

void installRestoredCopy(const QString& restoredCopy, const QString& database) {
    const std::unique_ptr<FileLock> exclusive = FileLock::waitForLock(
        FileLock::pathFor(database), FileLock::Mode::Exclusive, std::chrono::milliseconds(dao::busyTimeout()));
    if (!exclusive) {
        msgBox(kRestoreFailed, vb::vbOKOnly | vb::vbCritical);
        return;
    }
    const DatabaseCheck check = checkRestorableDatabase(restoredCopy);
    if (!check.ok) {
        msgBox(QStringLiteral("A cópia restaurada 'Dados.BKR' não foi usada, porque não é um banco de dados do Horalis "
                              "em bom estado; os dados atuais continuam os mesmos.\n\n") +
                   check.problem,
               vb::vbOKOnly | vb::vbCritical);
        return;
    }
    // Into the file in use, never a new file renamed over it: other computers keep their handle on
    // the file they opened, and must read and write the restored data through it.
    try {
        installDatabase(restoredCopy, database);
    } catch (const VbError&) {
        msgBox(kRestoreFailed, vb::vbOKOnly | vb::vbCritical);
        return;
    }
    QFile copy(restoredCopy);
    if (!copy.remove()) {
        msgBox(QStringLiteral("Houve uma falha parcial na restauração.\n") + copy.errorString(),
               vb::vbOKOnly | vb::vbExclamation);
        return;
    }
    msgBox(QStringLiteral("Restauração realizada com sucesso!"), vb::vbOKOnly | vb::vbInformation);
}
