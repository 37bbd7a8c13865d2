#include "core/database_backup.h"

#include "core/database_check.h"
#include "platform/database_snapshot.h"
#include "platform/failure_texts.h"
#include "platform/file_replace.h"
#include "platform/vb_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <cerrno>

namespace database_backup {
namespace {

[[noreturn]] void failFile(const QString& what, const QString& path, const QString& why) {
    throw VbError(vb_errors::kPathFileAccessError,
                  QStringLiteral("%1 %2: %3").arg(what, QDir::toNativeSeparators(path), why));
}

void openForReading(QFile& file) {
    if (!file.exists())
        throw VbError(vb_errors::kFileNotFound, QStringLiteral("Arquivo não encontrado: %1").arg(file.fileName()));
    if (!file.open(QIODevice::ReadOnly))
        failFile(QStringLiteral("Não foi possível ler"), file.fileName(), file.errorString());
}

} // namespace

DatabaseCheck backUp(const QString& databasePath, const QString& archivePath, const gzip_file::Progress& progress) {
    QTemporaryDir work;
    if (!work.isValid()) failFile(QStringLiteral("Não foi possível criar"), work.path(), work.errorString());
    const QString snapshotPath = work.filePath(kStoredName);
    snapshotDatabase(databasePath, snapshotPath);
    DatabaseCheck restorable = checkBackedUpDatabase(snapshotPath);
    restorable.problem.replace(snapshotPath, QDir::toNativeSeparators(databasePath));

    QFile snapshot(snapshotPath);
    openForReading(snapshot);
    QSaveFile archive(archivePath);
    if (!archive.open(QIODevice::WriteOnly))
        failFile(QStringLiteral("Não foi possível gravar"), archivePath, archive.errorString());
    gzip_file::compress(snapshot, archive, kStoredName, progress);
    // Commit renames the finished archive over the old one; until then the old one is untouched.
    if (!commitReplacement(archive))
        failFile(QStringLiteral("Não foi possível gravar"), archivePath, archive.errorString());
    return restorable;
}

void restore(const QString& archivePath, const QString& waitingCopyPath, const gzip_file::Progress& progress) {
    QFile archive(archivePath);
    openForReading(archive);

    // Beside the waiting copy, so the final rename stays on one file system and cannot half-happen.
    QTemporaryFile expanded(QFileInfo(waitingCopyPath).absoluteFilePath() + QStringLiteral(".XXXXXX"));
    if (!expanded.open())
        failFile(QStringLiteral("Não foi possível criar"), expanded.fileTemplate(), expanded.errorString());
    gzip_file::expand(archive, expanded, kMaxDatabaseBytes, progress);
    if (!expanded.flush())
        failFile(QStringLiteral("Não foi possível gravar"), expanded.fileName(), expanded.errorString());
    expanded.close();

    const DatabaseCheck check = checkRestorableDatabase(expanded.fileName());
    if (!check.ok) {
        // The check names the file it read; the user knows the archive, not our temporary name.
        QString problem = check.problem;
        problem.replace(expanded.fileName(), QDir::toNativeSeparators(archivePath));
        throw VbError(vb_errors::kBadFileFormat, problem);
    }

    if (!replaceFile(expanded.fileName(), waitingCopyPath))
        failFile(QStringLiteral("Não foi possível gravar"), waitingCopyPath, systemFailureText(errno));
    expanded.setAutoRemove(false);
}

} // namespace database_backup
