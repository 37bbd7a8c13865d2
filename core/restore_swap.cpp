#include "core/restore_swap.h"

#include "core/database_check.h"
#include "platform/file_lock.h"
#include "platform/file_replace.h"
#include "platform/ui_host.h"

#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString kRestoreFailed =
    QStringLiteral("Houve um erro ao restaurar, verifique se o programa já está aberto em outro computador.");

bool syncFile(const QString& path) {
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool synced = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return synced;
}

// Copies beside the target and syncs, so the rename that follows swaps in a complete file in one step.
// The new file keeps the old one's permissions, which a shared folder may depend on.
bool copyBeside(const QString& source, const QString& staged, const QString& database) {
    QFile::remove(staged);
    if (!QFile::copy(source, staged)) return false;
    if (QFileInfo::exists(database)) QFile::setPermissions(staged, QFile::permissions(database));
    if (syncFile(staged)) return true;
    QFile::remove(staged);
    return false;
}

// A journal left by the old database would be played back into the new file at its first open.
void removeStaleJournals(const QString& database) {
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(database + QString::fromLatin1(suffix));
}

bool replaceWith(const QString& staged, const QString& database) {
    removeStaleJournals(database);
    if (!replaceFile(staged, database)) {
        QFile::remove(staged);
        return false;
    }
    syncFile(QFileInfo(database).absolutePath());
    return true;
}

} // namespace

void installRestoredCopy(const QString& restoredCopy, const QString& database) {
    const std::unique_ptr<FileLock> exclusive =
        FileLock::tryLock(FileLock::pathFor(database), FileLock::Mode::Exclusive);
    if (!exclusive) {
        msgBox(kRestoreFailed, vb::vbOKOnly | vb::vbCritical);
        return;
    }
    const DatabaseCheck check = checkDatabaseFile(restoredCopy);
    if (!check.ok) {
        msgBox(QStringLiteral("A cópia restaurada 'Dados.BKR' não foi usada, porque não é um banco de dados do Horalis "
                              "em bom estado; os dados atuais continuam os mesmos.\n\n") +
                   check.problem,
               vb::vbOKOnly | vb::vbCritical);
        return;
    }
    const QString staged = database + QStringLiteral(".restaurando");
    if (!copyBeside(restoredCopy, staged, database) || !replaceWith(staged, database)) {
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
