#include "core/database_lock.h"

#include "core/app_state.h"
#include "platform/dao/database.h"
#include "platform/failure_texts.h"
#include "platform/plain_file.h"
#include "platform/ui_host.h"

#include <QDir>

namespace {

QString reasonFor(const FileLock::Failure& failure, const QString& database) {
    const QString shown = QDir::toNativeSeparators(database);
    switch (failure.kind) {
    case FileLock::Failure::Kind::HeldExclusive:
        return QStringLiteral("outra cópia do Horalis está restaurando um back-up neste banco de dados");
    case FileLock::Failure::Kind::HeldShared:
        return QStringLiteral("outra cópia do Horalis está aberta e usa este banco de dados");
    case FileLock::Failure::Kind::NotAFile: {
        const QString found = notARegularFile(database);
        return QStringLiteral("'%1' não é um arquivo comum%2, e foi deixado como está")
            .arg(shown, found.isEmpty() ? QString() : QStringLiteral(": é %1").arg(found));
    }
    case FileLock::Failure::Kind::ReadOnly:
        return QStringLiteral("você não tem permissão para gravar no banco de dados '%1'; peça ao administrador que "
                              "dê a ele as permissões da pasta onde está (chgrp e chmod g+rw)")
            .arg(shown);
    case FileLock::Failure::Kind::Unopenable:
        break;
    }
    return QStringLiteral("não foi possível abrir '%1': %2").arg(shown, systemFailureText(failure.error));
}

} // namespace

std::unique_ptr<FileLock> takeDatabaseLock(const QString& database, FileLock::Mode mode, QString* whyNot,
                                           FileLock::Failure* failure) {
    FileLock::Failure kept;
    std::unique_ptr<FileLock> lock =
        FileLock::waitForLock(database, mode, std::chrono::milliseconds(dao::busyTimeout()), &kept);
    if (!lock && whyNot) *whyNot = reasonFor(kept, database);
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
    std::shared_ptr<FileLock>& own = appState().databaseLock;
    if (own && own->isOn(database)) {
        if (own->change(FileLock::Mode::Exclusive, &failure))
            return std::unique_ptr<DatabaseHeldAlone>(new DatabaseHeldAlone(own));
    } else if (std::shared_ptr<FileLock> lock = FileLock::tryLock(database, FileLock::Mode::Exclusive, &failure)) {
        own = lock;
        return std::unique_ptr<DatabaseHeldAlone>(new DatabaseHeldAlone(std::move(lock)));
    }
    if (whyNot) *whyNot = reasonFor(failure, database);
    if (failed) *failed = failure;
    return nullptr;
}

DatabaseHeldAlone::~DatabaseHeldAlone() {
    // A shared hold is always to be had back from an exclusive one.
    m_lock->change(FileLock::Mode::Shared);
}
