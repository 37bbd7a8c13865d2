/*
 * Ties this process to one database file through the lock in appState().databaseLock, and judges
 * by that lock, not by the path alone, whether the database's name still leads to the same file. A
 * shared lock is handed to the caller, while DatabaseHeldAlone turns the stored lock exclusive, or
 * takes one and stores it, and its destructor turns it shared again. Locks that cannot be had come
 * back as null with a reason for the user; a file replaced under a running program, or a restore
 * running in another copy, ends the program after a box.
 */
#include "core/database_lock.h"

#include "core/app_state.h"
#include "platform/dao/database.h"
#include "platform/failure_texts.h"
#include "platform/file_identity.h"
#include "platform/plain_file.h"
#include "platform/ui_host.h"

#include <QDir>
#include <cerrno>

namespace {

// Only Unopenable leaves the switch, so failure.error is put into words for that kind alone.
QString reasonFor(const FileLock::Failure& failure, const QString& database) {
    const QString shown = QDir::toNativeSeparators(database);
    switch (failure.kind) {
    case FileLock::Failure::Kind::HeldExclusive:
        return QStringLiteral("outra cópia do Horalis está restaurando um back-up neste banco de dados");
    case FileLock::Failure::Kind::HeldShared:
        return QStringLiteral("outra cópia do Horalis está aberta e usa este banco de dados");
    // An empty answer from notAPlainFile drops the ": é …" part, and the sentence still reads
    // whole.
    case FileLock::Failure::Kind::NotAFile: {
        const QString found = notAPlainFile(database);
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
    // Both values go in through one arg call: a path holding "%2", such as "a%2.db", stays as it
    // is, where chained calls would put the error text inside it.
    return QStringLiteral("não foi possível abrir '%1': %2").arg(shown, systemFailureText(failure.error));
}

} // namespace

namespace {

std::unique_ptr<FileLock> waitForDatabaseLock(const QString& database, FileLock::Mode mode,
                                              FileLock::Failure* failure) {
    return FileLock::waitForLock(database, mode, std::chrono::milliseconds(dao::busyTimeout()), failure);
}

} // namespace

// The lock is returned, not stored: the checks below see it only once the caller puts it in
// appState().databaseLock. On success neither whyNot nor failure is written.
std::unique_ptr<FileLock> takeSharedDatabaseLock(const QString& database, QString* whyNot, FileLock::Failure* failure) {
    FileLock::Failure kept;
    std::unique_ptr<FileLock> lock = waitForDatabaseLock(database, FileLock::Mode::Shared, &kept);
    if (!lock && whyNot) *whyNot = reasonFor(kept, database);
    if (!lock && failure) *failure = kept;
    return lock;
}

bool databaseNameLeadsToTheFileHeld(const QString& database) {
    const std::shared_ptr<FileLock>& held = appState().databaseLock;
    return held && leadsTo(database, held->file(), Link::Itself);
}

bool stillTheDatabaseHeld(const QString& database) {
    // The null test must come first: databaseNameLeadsToTheFileHeld answers false when no lock is
    // held, which here would end the program.
    if (!appState().databaseLock || databaseNameLeadsToTheFileHeld(database)) return true;
    if (uiHost().ending()) return false;
    msgBox(QStringLiteral("O banco de dados '%1' foi substituído ou removido fora do Horalis enquanto esta cópia do "
                          "programa estava aberta: o nome leva agora a outro arquivo, ou a nenhum. Nada foi gravado."
                          "\n\nO Horalis será fechado. Inicie-o outra vez para usar o banco de dados que está agora "
                          "com esse nome, e não substitua nem remova o arquivo do banco de dados enquanto alguma cópia "
                          "do Horalis estiver aberta.")
               .arg(QDir::toNativeSeparators(database)),
           vb::vbOKOnly | vb::vbCritical);
    // False follows endProgram so that a caller which gets control back gives up its write.
    uiHost().endProgram();
    return false;
}

QString whatBecameOfTheName(const QString& database) {
    const QString shown = QDir::toNativeSeparators(database);
    // This tells only whether something lies under the name and compares nothing with the held
    // lock, so asked of an untouched database it would call it replaced.
    if (!identityOfName(database)) return QStringLiteral("o banco de dados '%1' foi removido").arg(shown);
    return QStringLiteral("outro arquivo foi posto no lugar do banco de dados '%1'").arg(shown);
}

void endWhileARestoreRuns() {
    msgBox(QStringLiteral("Outra cópia do Horalis está restaurando um back-up neste banco de dados.\n\nInicie o "
                          "Horalis outra vez quando ela terminar."),
           vb::vbOKOnly | vb::vbExclamation);
    uiHost().endProgram();
}

std::unique_ptr<DatabaseHeldAlone> DatabaseHeldAlone::hold(const QString& database, QString* whyNot,
                                                           FileLock::Failure* failed, Waiting waiting) {
    FileLock::Failure failure;
    std::shared_ptr<FileLock>& own = appState().databaseLock;
    // Without this test the change to exclusive would succeed on the old file, and the restore
    // would go on against another one.
    if (own && !databaseNameLeadsToTheFileHeld(database)) {
        if (whyNot)
            *whyNot = QStringLiteral("o banco de dados '%1' não é mais o arquivo que esta cópia do Horalis abriu")
                          .arg(QDir::toNativeSeparators(database));
        // No system call failed here, so the error number is supplied by hand for callers that
        // read failure.error.
        if (failed) *failed = {FileLock::Failure::Kind::Unopenable, ESTALE};
        return nullptr;
    }
    // The waiting argument counts only where no lock is held yet; a stored lock is changed in
    // place, and if that fails no second lock is tried.
    if (own) {
        if (own->change(FileLock::Mode::Exclusive, &failure))
            return std::unique_ptr<DatabaseHeldAlone>(new DatabaseHeldAlone(own));
    } else if (std::unique_ptr<FileLock> lock =
                   waiting == Waiting::No ? FileLock::tryLock(database, FileLock::Mode::Exclusive, &failure)
                                          : waitForDatabaseLock(database, FileLock::Mode::Exclusive, &failure)) {
        return adopt(std::move(lock));
    }
    if (whyNot) *whyNot = reasonFor(failure, database);
    if (failed) *failed = failure;
    return nullptr;
}

// The lock must already be exclusive, since its mode is not checked here. AppState and the new
// object share one FileLock, which therefore outlives the object.
std::unique_ptr<DatabaseHeldAlone> DatabaseHeldAlone::adopt(std::unique_ptr<FileLock> made) {
    std::shared_ptr<FileLock> lock = std::move(made);
    appState().databaseLock = lock;
    return std::unique_ptr<DatabaseHeldAlone>(new DatabaseHeldAlone(std::move(lock)));
}

// Changes the mode of the FileLock shared with AppState instead of releasing it, so the program's
// own hold goes on after a restore.
DatabaseHeldAlone::~DatabaseHeldAlone() {
    // A shared hold is always to be had back from an exclusive one.
    m_lock->change(FileLock::Mode::Shared);
}
