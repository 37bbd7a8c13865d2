#include "core/database_lock.h"

#include "core/app_state.h"
#include "platform/dao/database.h"
#include "platform/failure_texts.h"
#include "platform/plain_file.h"
#include "platform/ui_host.h"

#include <QDir>

namespace {

QString reasonFor(const FileLock::Failure& failure, const QString& lockPath) {
    const QString shown = QDir::toNativeSeparators(lockPath);
    switch (failure.kind) {
    case FileLock::Failure::Kind::HeldExclusive:
        return QStringLiteral("outra cópia do Horalis está restaurando um back-up neste banco de dados");
    case FileLock::Failure::Kind::HeldShared:
        return QStringLiteral("outra cópia do Horalis está aberta e usa este banco de dados");
    case FileLock::Failure::Kind::NotAFile: {
        const QString found = notAPlainFile(lockPath);
        return QStringLiteral("'%1' não é um arquivo comum%2, e foi deixado como está")
            .arg(shown, found.isEmpty() ? QString() : QStringLiteral(": é %1").arg(found));
    }
    case FileLock::Failure::Kind::ReadOnly:
        return QStringLiteral("'%1', a trava do banco de dados, é de outro usuário e o grupo não pode gravá-la; peça a "
                              "quem a criou que inicie o Horalis uma vez, ou dê ao grupo permissão de gravação nela "
                              "(chmod g+w)")
            .arg(shown);
    case FileLock::Failure::Kind::Unopenable:
        break;
    }
    return QStringLiteral("não foi possível abrir '%1': %2").arg(shown, systemFailureText(failure.error));
}

} // namespace

std::unique_ptr<FileLock> takeDatabaseLock(const QString& database, FileLock::Mode mode, QString* whyNot,
                                           FileLock::Failure* failure) {
    const QString lockPath = FileLock::pathFor(database);
    FileLock::Failure kept;
    std::unique_ptr<FileLock> lock =
        FileLock::waitForLock(lockPath, mode, std::chrono::milliseconds(dao::busyTimeout()), &kept);
    if (!lock && whyNot) *whyNot = reasonFor(kept, lockPath);
    if (!lock && failure) *failure = kept;
    return lock;
}

void endWhileARestoreRuns() {
    msgBox(QStringLiteral("Outra cópia do Horalis está restaurando um back-up neste banco de dados.\n\nInicie o "
                          "Horalis outra vez quando ela terminar."),
           vb::vbOKOnly | vb::vbExclamation);
    uiHost().endProgram();
}

std::unique_ptr<DatabaseHeldAlone> DatabaseHeldAlone::hold(const QString& database, QString* whyNot,
                                                           FileLock::Failure* failed) {
    // The other copies are not waited for: they hold the database for as long as they run.
    FileLock::Failure failure;
    if (const std::shared_ptr<FileLock>& own = appState().databaseLock) {
        if (own->change(FileLock::Mode::Exclusive, &failure))
            return std::unique_ptr<DatabaseHeldAlone>(new DatabaseHeldAlone(own, false));
    } else {
        const QString lockPath = FileLock::pathFor(database);
        if (std::shared_ptr<FileLock> lock = FileLock::tryLock(lockPath, FileLock::Mode::Exclusive, &failure))
            return std::unique_ptr<DatabaseHeldAlone>(new DatabaseHeldAlone(std::move(lock), true));
    }
    if (whyNot) *whyNot = reasonFor(failure, FileLock::pathFor(database));
    if (failed) *failed = failure;
    return nullptr;
}

DatabaseHeldAlone::~DatabaseHeldAlone() {
    // A shared hold is always to be had back from an exclusive one.
    if (!m_ownLock) m_lock->change(FileLock::Mode::Shared);
}
