#include "core/restored_copy_reading.h"

#include "core/backup_drives.h"
#include "core/gzip_file.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/database_files.h"
#include "platform/failure_texts.h"
#include "platform/file_data.h"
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

// The one version of SQLite's write-ahead log format it reads (its WAL_MAX_VERSION), at byte 4 of the log's header,
// after the magic number of bytes 0 to 3.
constexpr quint32 kLogFormatVersion = 3007000;
constexpr quint32 kLogMagic = 0x377f0682; // its last bit tells the byte order of the log's checksums

// A read of `path` that failed with `error`; 0 where the file ended before what was found of it was read.
[[noreturn]] void failToRead(const QString& path, int error) {
    failFile(QStringLiteral("ler"), path,
             error == 0 ? QStringLiteral("o arquivo foi alterado enquanto era lido") : systemFailureText(error));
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
        failFile(QStringLiteral("ler"), path, systemFailureText(error));
    }
    return file;
}

FileRead fileHeld(const QFile& file, const QString& suffix) {
    struct stat status {};
    ::fstat(file.handle(), &status);
    return {suffix, identityIn(status), status.st_size};
}

// The data of the held file at `path`, its first `size` bytes: what is copied, hashed and made room for.
std::vector<DataExtent> dataOf(const QFile& file, const QString& path, int64_t size) {
    std::optional<std::vector<DataExtent>> data = dataExtentsOf(file.handle(), size);
    if (!data) failToRead(path, errno);
    return *data;
}

// The copy and what lies beside it are held together to what an archive may expand to, before any is copied; by what
// they hold, since a sparse file of gigabytes may hold a few blocks and a file whose every block is data is read
// whole.
void requireWithinTheCap(const QString& copyPath, const std::vector<FileRead>& files, int64_t held) {
    if (held <= kMaxDatabaseBytes) return;
    const QString cap = QString::number(kMaxDatabaseBytes / kMegabyte);
    if (files.size() == 1)
        throw RefusedCopy(vb_errors::kBadFileFormat,
                          QStringLiteral("O arquivo '%1' guarda mais de %2 MB de dados, mais do que um banco de dados "
                                         "do Horalis.")
                              .arg(shown(copyPath), cap));
    throw RefusedCopy(vb_errors::kBadFileFormat,
                      QStringLiteral("O arquivo '%1' não foi lido: ele e %2, ao lado dele, guardam juntos mais de %3 "
                                     "MB de dados, mais do que um banco de dados do Horalis.")
                          .arg(shown(copyPath), companionsNamed(copyPath, files), cap));
}

bool writeAll(int descriptor, QByteArrayView piece, int64_t offset) {
    while (!piece.isEmpty()) {
        const ssize_t written = ::pwrite(descriptor, piece.data(), size_t(piece.size()), off_t(offset));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        piece = piece.sliced(written);
        offset += written;
    }
    return true;
}

// Copies `data` of the held file `from` into the new working file `to`, each at its offset, and gives `to` the held
// file's `size`: the holes stay holes, so a sparse file costs its data, in time and in room. The data go into `digest`
// in order.
void copyData(int from, const QString& fromPath, const std::vector<DataExtent>& data, int64_t size, QFile& to,
              const QString& toPath, QCryptographicHash& digest) {
    int writeError = 0;
    const bool read = readData(from, data, [&](int64_t offset, QByteArrayView piece) {
        if (!writeAll(to.handle(), piece, offset)) {
            writeError = errno;
            return false;
        }
        digest.addData(piece);
        return true;
    });
    if (writeError != 0) failFile(QStringLiteral("gravar"), toPath, systemFailureText(writeError));
    if (!read) failToRead(fromPath, errno);
    if (::ftruncate(to.handle(), off_t(size)) != 0)
        failFile(QStringLiteral("gravar"), toPath, systemFailureText(errno));
}

// The data of the file open as `descriptor`, in its first `size` bytes, into `digest`, in order; false where they
// cannot be read. Of a file without holes that is every byte, so a digest an earlier version recorded (SHA-256 of the
// copy's bytes) still matches the same copy.
bool addDataOf(int descriptor, int64_t size, QCryptographicHash& digest) {
    const std::optional<std::vector<DataExtent>> data = dataExtentsOf(descriptor, size);
    return data && readData(descriptor, *data, [&digest](int64_t, QByteArrayView piece) {
               digest.addData(piece);
               return true;
           });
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

// The version of the log rolled in, where it is a write-ahead log of SQLite's in a version of the format SQLite does
// not read; none otherwise.
std::optional<quint32> otherLogFormatVersion(const WorkingFolder& folder) {
    const int log = folder.descriptorOf(kWorkingDatabase + kLogSuffix);
    unsigned char header[8];
    if (log < 0 || ::pread(log, header, sizeof header, 0) != ssize_t(sizeof header)) return std::nullopt;
    const auto word = [&header](int at) {
        return quint32(header[at]) << 24 | quint32(header[at + 1]) << 16 | quint32(header[at + 2]) << 8 |
               quint32(header[at + 3]);
    };
    if ((word(0) & ~quint32{1}) != kLogMagic || word(4) == kLogFormatVersion) return std::nullopt;
    return word(4);
}

// Why SQLite refused the copy and what lies beside it, after a colon: the log's format version, where that is it, else
// SQLite's reason.
QString whySQLiteRefused(const WorkingFolder& folder, const QString& copyPath, const dao::DaoError& error) {
    if (const std::optional<quint32> version = otherLogFormatVersion(folder))
        return QStringLiteral("%1 é da versão %2 do formato de registro do SQLite, e o Horalis lê somente a versão %3")
            .arg(companionNamed(copyPath, kLogSuffix))
            .arg(*version)
            .arg(kLogFormatVersion);
    return afterColon(error.description());
}

// What `bound` is, as the refusal of a journal or log that would pass it names it.
QString boundNamed(int64_t bound, int64_t held) {
    if (bound == held) return QStringLiteral("mais do que os dois guardam juntos");
    if (bound == kMaxDatabaseBytes) return QStringLiteral("mais do que um banco de dados do Horalis");
    return QStringLiteral("o tamanho que ele tem"); // a sparse copy's
}

// Rolls the journal or log read beside the copy into its working file, as SQLite would roll it into the copy, within
// `bound`: what the copy and its companions hold together (`held`), or the copy's size where that is more (a sparse
// copy), never past the size cap. What the copy brings refuses it: a journal or log that claims pages it does not
// carry, and whatever else SQLite refuses there, since everything in the working folder is this user's own, made by
// the program. Only a disk without room and an I/O error, this machine's, are waited out.
void rollIn(const WorkingFolder& folder, const QString& copyPath, const std::vector<FileRead>& files, int64_t bound,
            int64_t held, const RoomKept& kept) {
    try {
        dao::rollInCompanions(folder.filePath(kWorkingDatabase));
    } catch (const dao::DaoError& error) {
        const QString copy = shown(copyPath);
        const QString beside = companionsNamed(copyPath, files);
        switch (error.number()) {
        case dao::errors::kDatabaseTooLarge:
            throw RefusedCopy(vb_errors::kBadFileFormat,
                              QStringLiteral("O arquivo '%1', lido com %2 ao lado dele, passaria de %3, %4: o que está "
                                             "ao lado dele diz trazer dados que não traz.")
                                  .arg(copy, beside, shownSize(bound), boundNamed(bound, held)));
        case dao::errors::kDiskFull:
            refuseForRoom(QFileInfo(folder.path()).absolutePath(),
                          QStringLiteral("ler a cópia restaurada '%1' com %2 ao lado dela").arg(copy, beside), bound,
                          kept);
        case dao::errors::kDiskError:
            throw VbError(vb_errors::kPathFileAccessError,
                          QStringLiteral("Não foi possível ler '%1' com %2 ao lado dele na pasta temporária '%3': %4.")
                              .arg(copy, beside, shown(QFileInfo(folder.path()).absolutePath()),
                                   afterColon(error.description())));
        default:
            throw RefusedCopy(vb_errors::kBadFileFormat,
                              QStringLiteral("O arquivo '%1', lido com %2 ao lado dele, não é um banco de dados que o "
                                             "SQLite consiga ler: %3.")
                                  .arg(copy, beside, whySQLiteRefused(folder, copyPath, error)));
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
            failFile(QStringLiteral("ler"), copyPath,
                     QStringLiteral("ela foi substituída ou alterada enquanto era lida"));
        // From here on the copy is what its files hold: the cap, the room, the copy into the working folder and the
        // digest go by their data, never by the size a header or a hole claims.
        std::vector<std::vector<DataExtent>> data;
        int64_t held = 0;
        for (size_t i = 0; i < read.m_files.size(); ++i) {
            data.push_back(dataOf(*read.m_held[i], copyPath + read.m_files[i].suffix, read.m_files[i].size));
            held += bytesIn(data.back());
        }
        requireWithinTheCap(copyPath, read.m_files, held);
        read.m_copyHolds = bytesIn(data.front());
        // The working file never grows past what the copy and what lies beside it hold, nor past the copy's own size
        // where that is more: a journal's header may claim a database of any size, and a log's frame any page.
        const int64_t bound = std::min(std::max(held, read.m_files.front().size), kMaxDatabaseBytes);
        std::unique_ptr<WorkingFolder> folder = WorkingFolder::create(database_backup::kRestoreBase, bound);
        const QString temporary = QFileInfo(folder->path()).absolutePath();
        const RoomKept kept = database_backup::roomKeptOn(temporary, database);
        requireRoom(temporary, QStringLiteral("copiar '%1'").arg(shown(copyPath)), held, kept);

        QCryptographicHash bytesRead(QCryptographicHash::Sha256);
        for (size_t i = 0; i < read.m_files.size(); ++i) {
            const QString name = kWorkingDatabase + read.m_files[i].suffix;
            QFile target;
            if (!folder->makeFile(name, target))
                failFile(QStringLiteral("gravar"), folder->filePath(name), systemFailureText(errno));
            copyData(read.m_held[i]->handle(), copyPath + read.m_files[i].suffix, data[i], read.m_files[i].size, target,
                     folder->filePath(name), bytesRead);
        }
        read.m_bytesDigest = bytesRead.result().toHex();
        read.m_digest = read.m_bytesDigest;
        const int working = folder->descriptorOf(kWorkingDatabase);
        refuseIfCompressedBackUp(working, copyPath);
        if (read.m_files.size() > 1) {
            rollIn(*folder, copyPath, read.m_files, bound, held, kept);
            QCryptographicHash rolledIn(QCryptographicHash::Sha256);
            struct stat status {};
            if (::fstat(working, &status) != 0 || !addDataOf(working, status.st_size, rolledIn))
                failToRead(folder->filePath(kWorkingDatabase), errno);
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
    for (size_t i = 0; i < m_held.size(); ++i)
        if (!addDataOf(m_held[i]->handle(), m_files[i].size, read)) return false;
    return read.result().toHex() == m_bytesDigest;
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
