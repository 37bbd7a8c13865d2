#include "core/restore_swap.h"

#include "core/database_check.h"
#include "core/planner_statistics.h"
#include "platform/dao/database.h"
#include "platform/database_snapshot.h"
#include "platform/file_lock.h"
#include "platform/ui_host.h"
#include "platform/vb_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kRestoreFailed =
    QStringLiteral("Houve um erro ao restaurar, verifique se o programa já está aberto em outro computador.");

// A refused copy left under its own name would be refused again at every start; it is kept, under a name that
// says why, for whoever wants to look into it. An earlier refused copy is never written over.
QString refusedCopyName(const QString& restoredCopy) {
    const QString base = restoredCopy + kRefusedCopySuffix;
    QString name = base;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = base + QStringLiteral("-%1").arg(n);
    return name;
}

// What became of the refused copy, to tell the user.
QString setAside(const QString& restoredCopy) {
    const QString refused = refusedCopyName(restoredCopy);
    QFile copy(restoredCopy);
    if (copy.rename(refused))
        return QStringLiteral("A cópia foi guardada como '%1' e não será usada.")
            .arg(QDir::toNativeSeparators(refused));
    return QStringLiteral("A cópia não pôde ser renomeada para '%1' (%2); ela será verificada outra vez na próxima "
                          "inicialização, até que seja apagada ou renomeada.")
        .arg(QDir::toNativeSeparators(refused), copy.errorString());
}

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
        msgBox(
            QStringLiteral("A cópia restaurada 'Dados.BKR' não foi usada; os dados atuais continuam os mesmos.\n\n") +
                check.problem + QStringLiteral("\n\n") + setAside(restoredCopy),
            vb::vbOKOnly | vb::vbCritical);
        return;
    }
    // Into the file in use, never a new file renamed over it: other computers keep their handle on
    // the file they opened, and must read and write the restored data through it.
    try {
        dropPlannerStatistics(restoredCopy);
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
