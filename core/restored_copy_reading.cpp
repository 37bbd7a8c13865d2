#include "core/restored_copy_reading.h"

#include "core/backup_drives.h"
#include "core/gzip_file.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/database_files.h"
#include "platform/failure_texts.h"
#include "platform/free_space.h"
#include "platform/plain_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace restored_copy {
namespace {

using database_backup::kMaxDatabaseBytes;
using database_backup::kWorkingDatabase;
using database_backup::RefusedCopy;

constexpr int64_t kMegabyte = int64_t{1} << 20;

[[noreturn]] void fail(const QString& what, const QString& path, const QString& why) {
    throw VbError(vb_errors::kPathFileAccessError, QStringLiteral("%1 %2: %3").arg(what, shown(path), why));
}

// "o diário de transação '…/Dados.BKR-journal'", and the log, as the boxes name what lies beside the copy.
QString companionNamed(const QString& copyPath, const QString& suffix) {
    const QString path = shown(copyPath + suffix);
    return suffix == kJournalSuffix ? QStringLiteral("o diário de transação '%1'").arg(path)
                                    : QStringLiteral("o registro de transações '%1'").arg(path);
}

QString companionsNamed(const QString& copyPath, const std::vector<FileRead>& files) {
    QStringList named;
    for (const FileRead& file : files)
        if (!file.suffix.isEmpty()) named << companionNamed(copyPath, file.suffix);
    return named.join(QStringLiteral(" e "));
}

// A file under the copy's name held open, never through a link: what is read of it from now on is read through this.
std::unique_ptr<QFile> openHeld(const QString& path) {
    auto file = std::make_unique<QFile>();
    const int descriptor = openPlainFile(path, O_RDONLY);
    if (descriptor < 0 || !file->open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        const int error = errno;
        if (descriptor >= 0) ::close(descriptor);
        fail(QStringLiteral("Não foi possível ler"), path, systemFailureText(error));
    }
    return file;
}

FileRead fileHeld(const QFile& file, const QString& suffix) {
    struct stat status {};
    ::fstat(file.handle(), &status);
    return {suffix, identityIn(status), status.st_size};
}

// Each file is held to what an archive may expand to, before any is copied: a sparse journal of a terabyte takes a few
// blocks on its disk and would be read whole.
void requireWithinTheCap(const QString& copyPath, const std::vector<FileRead>& files) {
    for (const FileRead& file : files) {
        if (file.size <= kMaxDatabaseBytes) continue;
        const QString cap = QString::number(kMaxDatabaseBytes / kMegabyte);
        if (file.suffix.isEmpty())
            throw RefusedCopy(vb_errors::kBadFileFormat,
                              QStringLiteral("O arquivo '%1' tem mais de %2 MB, mais do que um banco de dados do "
                                             "Horalis.")
                                  .arg(shown(copyPath), cap));
        throw RefusedCopy(
            vb_errors::kBadFileFormat,
            QStringLiteral("O arquivo '%1' não foi lido: %2, ao lado dele, tem mais de %3 MB, mais do que "
                           "um banco de dados do Horalis.")
                .arg(shown(copyPath), companionNamed(copyPath, file.suffix), cap));
    }
}

// Copies the held `from` into `to`, and its bytes into `digest`.
void copyHeld(QFile& from, const QString& fromPath, QFile& to, const QString& toPath, QCryptographicHash& digest) {
    QByteArray buffer(int(kMegabyte), Qt::Uninitialized);
    for (;;) {
        const qint64 got = from.read(buffer.data(), buffer.size());
        if (got < 0) fail(QStringLiteral("Não foi possível ler"), fromPath, from.errorString());
        if (got == 0) break;
        if (to.write(buffer.constData(), got) != got)
            fail(QStringLiteral("Não foi possível gravar"), toPath, to.errorString());
        digest.addData(QByteArrayView(buffer.constData(), got));
    }
    if (!to.flush()) fail(QStringLiteral("Não foi possível gravar"), toPath, to.errorString());
}

// The bytes of the file open as `descriptor`, from its start, into `digest`; false where it cannot be read.
bool addFrom(int descriptor, QCryptographicHash& digest) {
    QByteArray buffer(int(kMegabyte), Qt::Uninitialized);
    for (off_t offset = 0;;) {
        const ssize_t got = ::pread(descriptor, buffer.data(), size_t(buffer.size()), offset);
        if (got < 0) return false;
        if (got == 0) return true;
        digest.addData(QByteArrayView(buffer.constData(), got));
        offset += got;
    }
}

// A back-up archive copied under the copy's name by someone who did not know it is compressed.
void refuseIfCompressedBackUp(int descriptor, const QString& copyPath) {
    QByteArray start(gzip_file::kMagicBytes, '\0');
    if (::pread(descriptor, start.data(), size_t(start.size()), 0) != start.size() ||
        !gzip_file::looksCompressed(start))
        return;
    throw RefusedCopy(
        vb_errors::kBadFileFormat,
        QStringLiteral("O arquivo '%1' não é um banco de dados: é um back-up compactado do Horalis, como o %2 que "
                       "\"Criar um backup...\" grava, e um back-up não é instalado com este nome. Para restaurá-lo, "
                       "copie-o com o nome %2 para a raiz de um drive (um pen drive, por exemplo) e escolha esse drive "
                       "em \"Arquivo\" → \"Backup\" → \"Restaurar um backup...\".")
            .arg(shown(copyPath), kArchiveName));
}

// Rolls the journal or log read beside the copy into its working file, as SQLite would roll it into the copy, within
// `bound`, what the copy and its companions hold: what the copy brings (a journal or log that claims pages it does not
// carry, or that SQLite finds damaged) refuses it; a disk without room, or another failure of this machine's, is
// waited out.
void rollIn(const WorkingFolder& folder, const QString& copyPath, const std::vector<FileRead>& files, int64_t bound) {
    try {
        dao::rollInCompanions(folder.filePath(kWorkingDatabase));
    } catch (const dao::DaoError& error) {
        const QString copy = shown(copyPath);
        const QString beside = companionsNamed(copyPath, files);
        switch (error.number()) {
        case dao::errors::kDatabaseTooLarge:
            throw RefusedCopy(vb_errors::kBadFileFormat,
                              QStringLiteral("O arquivo '%1', lido com %2 ao lado dele, passaria de %3, mais do que os "
                                             "dois guardam juntos: o que está ao lado dele diz trazer dados que não "
                                             "traz.")
                                  .arg(copy, beside, shownSize(bound)));
        case dao::errors::kUnrecognizedFormat:
            throw RefusedCopy(vb_errors::kBadFileFormat,
                              QStringLiteral("O arquivo '%1', lido com %2 ao lado dele, não é um banco de dados que o "
                                             "SQLite consiga ler (%3).")
                                  .arg(copy, beside, afterColon(error.description())));
        case dao::errors::kDiskFull:
            throw VbError(vb_errors::kDiskFull,
                          QStringLiteral("Não há espaço suficiente em disco em '%1' para ler a cópia restaurada '%2' "
                                         "com %3 ao lado dela. Nada foi alterado; libere espaço nesse disco.")
                              .arg(shown(QFileInfo(folder.path()).absolutePath()), copy, beside));
        default:
            throw VbError(vb_errors::kPathFileAccessError,
                          QStringLiteral("Não foi possível ler '%1' com %2 ao lado dele na pasta temporária '%3': %4.")
                              .arg(copy, beside, shown(QFileInfo(folder.path()).absolutePath()),
                                   afterColon(error.description())));
        }
    }
}

} // namespace

// Builds a CopyAsRead step by step, the one place its parts are set.
struct CopyReader {
    static ReadCopy read(const QString& copyPath, const QString& database) {
        CopyAsRead read;
        for (const FileRead& found : filesAt(copyPath)) {
            read.m_held.push_back(openHeld(copyPath + found.suffix));
            read.m_files.push_back(fileHeld(*read.m_held.back(), found.suffix));
        }
        if (read.m_files.empty() || !read.m_files.front().suffix.isEmpty())
            throw VbError(vb_errors::kFileNotFound, QStringLiteral("Arquivo não encontrado: %1").arg(shown(copyPath)));
        if (read.m_files != filesAt(copyPath))
            fail(QStringLiteral("Não foi possível ler"), copyPath,
                 QStringLiteral("ela foi substituída ou alterada enquanto era lida"));
        requireWithinTheCap(copyPath, read.m_files);
        int64_t bytes = 0;
        for (const FileRead& file : read.m_files)
            bytes += file.size;
        // The working file never grows past what the copy and what lies beside it hold: a journal's header may claim
        // a database of any size, and a log's frame any page.
        const int64_t bound = std::min(bytes, kMaxDatabaseBytes);
        std::unique_ptr<WorkingFolder> folder = WorkingFolder::create(database_backup::kRestoreBase, bound);
        const QString temporary = QFileInfo(folder->path()).absolutePath();
        const database_backup::RoomKept kept = database_backup::roomKeptOn(temporary, database);
        requireRoom(temporary, copyPath, bytes, kept);

        QCryptographicHash bytesRead(QCryptographicHash::Sha256);
        for (size_t i = 0; i < read.m_files.size(); ++i) {
            const QString name = kWorkingDatabase + read.m_files[i].suffix;
            QFile target;
            if (!folder->makeFile(name, target))
                fail(QStringLiteral("Não foi possível gravar"), folder->filePath(name), systemFailureText(errno));
            copyHeld(*read.m_held[i], copyPath + read.m_files[i].suffix, target, folder->filePath(name), bytesRead);
        }
        read.m_bytesDigest = bytesRead.result().toHex();
        read.m_digest = read.m_bytesDigest;
        const int working = folder->descriptorOf(kWorkingDatabase);
        refuseIfCompressedBackUp(working, copyPath);
        if (read.m_files.size() > 1) {
            rollIn(*folder, copyPath, read.m_files, bound);
            QCryptographicHash rolledIn(QCryptographicHash::Sha256);
            if (!addFrom(working, rolledIn))
                fail(QStringLiteral("Não foi possível ler"), folder->filePath(kWorkingDatabase),
                     systemFailureText(errno));
            read.m_digest = rolledIn.result().toHex();
        }
        // Rolled in, the copy is what an archive would have expanded to, and its check and install write it as such.
        folder->setMaxFileBytes(kMaxDatabaseBytes);
        database_backup::CheckedCopy checked =
            database_backup::checkedCopy(std::move(folder), kWorkingDatabase, copyPath, kept, read.m_digest);
        return {std::move(read), std::move(checked)};
    }
};

CopyAsRead::CopyAsRead() = default;
CopyAsRead::~CopyAsRead() = default;
CopyAsRead::CopyAsRead(CopyAsRead&&) noexcept = default;
CopyAsRead& CopyAsRead::operator=(CopyAsRead&&) noexcept = default;

bool CopyAsRead::stillAt(const QString& path) const {
    if (filesAt(path) != m_files) return false;
    QCryptographicHash read(QCryptographicHash::Sha256);
    for (const std::unique_ptr<QFile>& file : m_held)
        if (!addFrom(file->handle(), read)) return false;
    return read.result().toHex() == m_bytesDigest;
}

void requireRoom(const QString& temporary, const QString& copied, int64_t bytes,
                 const database_backup::RoomKept& kept) {
    if (!freeBytesIfShort(temporary, bytes, kept.total())) return;
    throw VbError(vb_errors::kDiskFull,
                  QStringLiteral("Não há espaço suficiente em disco em '%1' para copiar '%2' e ainda deixar %3. Nada "
                                 "foi alterado; libere espaço nesse disco.")
                      .arg(shown(temporary), shown(copied), database_backup::roomKeptText(kept)));
}

ReadCopy readAndCheck(const QString& copyPath, const QString& database) {
    return CopyReader::read(copyPath, database);
}

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString shownSize(int64_t bytes) {
    const QLocale brazilian(QLocale::Portuguese, QLocale::Brazil);
    if (bytes < kMegabyte) return QStringLiteral("%1 KB").arg(brazilian.toString((bytes + 1023) / 1024));
    return QStringLiteral("%1 MB").arg(brazilian.toString(double(bytes) / double(kMegabyte), 'f', 1));
}

std::vector<FileRead> filesAt(const QString& path) {
    std::vector<FileRead> files;
    // The journal and the log hold the other half of a transaction a killed writer left unfinished: read with the
    // copy, they are the copy.
    for (const QString& suffix : {QString(), kUnfinishedHalfSuffixes[0], kUnfinishedHalfSuffixes[1]}) {
        struct stat status {};
        if (::lstat(QFile::encodeName(path + suffix).constData(), &status) == 0)
            files.push_back({suffix, identityIn(status), status.st_size});
    }
    return files;
}

} // namespace restored_copy
