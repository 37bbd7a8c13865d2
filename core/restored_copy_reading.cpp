/*
 * Turns a restored copy of the database into a checked working copy, reading the original through
 * held descriptors and writing only in a working folder. foundAt notes which file the name leads
 * to, open holds it and any journal or log beside it, and readAndCheck then needs that open to
 * have returned 0. It measures the data against the cap, copies and hashes it, rolls in what lay
 * beside the copy and hands the result to checkedCopy. m_held and m_files run in parallel, the
 * copy itself first, and link these steps to stillAsRead, which repeats the hash later.
 */
#include "core/restored_copy_reading.h"

#include "core/backup_drives.h"
#include "core/gzip_file.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/failure_texts.h"
#include "platform/file_data.h"
#include "platform/free_space.h"
#include "platform/plain_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace restored_copy {
namespace {

using database_backup::kMaxDatabaseBytes;
using database_backup::kWorkingDatabase;
using database_backup::RefusedCopy;

// What lies beside the copy `label`, as the boxes name it.
QString besideTheCopy(const QString& label, const std::vector<FileFound>& files) {
    QStringList suffixes;
    for (const FileFound& file : files)
        suffixes << file.suffix;
    return companionsNamed(label, suffixes);
}

// The copy and what lies beside it are held together to what an archive may expand to, before any is copied.
void requireWithinTheCap(const QString& label, const std::vector<FileFound>& files, int64_t held) {
    // Exactly the cap is still accepted; one byte more is refused.
    if (held <= kMaxDatabaseBytes) return;
    const QString cap = QString::number(kMaxDatabaseBytes / kMegabyte);
    // The list begins with the copy itself, under an empty suffix, so a size of 1 means nothing
    // lies beside it.
    const QString together = files.size() == 1 ? QStringLiteral("guarda mais de %1 MB de dados").arg(cap)
                                               : QStringLiteral("não foi lido: ele e %1, ao lado dele, guardam juntos "
                                                                "mais de %2 MB de dados")
                                                     .arg(besideTheCopy(label, files), cap);
    throw RefusedCopy(
        vb_errors::kBadFileFormat,
        QStringLiteral("O arquivo '%1' %2, mais do que um banco de dados do Horalis.").arg(label, together));
}

// A back-up archive copied under the copy's name by someone who did not know it is compressed.
void refuseIfCompressedBackUp(int descriptor, const QString& label) {
    QByteArray start(gzip_file::kMagicBytes, '\0');
    // A file shorter than the magic bytes, or one that fails to read here, is let through: this
    // test only picks a clearer message, and the later check still judges the file.
    if (::pread(descriptor, start.data(), size_t(start.size()), 0) != start.size() ||
        !gzip_file::looksCompressed(start))
        return;
    throw RefusedCopy(
        vb_errors::kBadFileFormat,
        QStringLiteral("O arquivo '%1' não é um banco de dados: é um back-up compactado do Horalis, como o %2 que "
                       "\"Criar um backup...\" grava, e um back-up não é instalado com este nome. Para restaurá-lo, "
                       "copie-o com o nome %2 para a raiz de um drive (um pen drive, por exemplo) e escolha esse drive "
                       "em \"Arquivo\" → \"Backup\" → \"Restaurar um backup...\".")
            .arg(label, kArchiveName));
}

// Why SQLite refused the copy and what lies beside it, after a colon: the log's format version, where that is it, else
// SQLite's reason.
QString whySQLiteRefused(const WorkingFolder& folder, const QString& label, const dao::DaoError& error) {
    if (const std::optional<quint32> version =
            otherLogFormatVersion(folder.descriptorOf(kWorkingDatabase + kLogSuffix)))
        return QStringLiteral("%1 é da versão %2 do formato de registro do SQLite, e o Horalis lê somente a versão %3")
            .arg(companionsNamed(label, {kLogSuffix}), QString::number(*version), QString::number(kLogFormatVersion));
    return afterColon(error.description());
}

// What `bound` is, as the refusal of a journal or log that would pass it names it.
QString boundNamed(int64_t bound, int64_t held) {
    // The order follows how readAndCheck derives the bound. With 12 MB held, a 40 MB sparse copy
    // and a larger cap, the bound is 40 MB: neither test matches and the copy's own size is named.
    // Where data fills the files, bound equals held and this first line answers, even when both
    // equal the cap.
    if (bound == held) return QStringLiteral("mais do que os dois guardam juntos");
    if (bound == kMaxDatabaseBytes) return QStringLiteral("mais do que um banco de dados do Horalis");
    return QStringLiteral("o tamanho que ele tem"); // a sparse copy's
}

// Rolls the journal or log read beside the copy into its working file within `bound` (readAndCheck). What SQLite
// refuses there is the copy's fault, since everything in the working folder is this user's own, made by the program:
// only a disk without room and an I/O error, this machine's, are waited out.
void rollIn(const WorkingFolder& folder, const QString& label, const std::vector<FileFound>& files, int64_t bound,
            int64_t held, const RoomKept& kept) {
    try {
        dao::rollInCompanions(folder.filePath(kWorkingDatabase));
    } catch (const dao::DaoError& error) {
        const QString beside = besideTheCopy(label, files);
        const QString temporary = QFileInfo(folder.path()).absolutePath();
        // The type thrown decides what the step reports: RefusedCopy becomes a refusal of the
        // copy, while a VbError becomes a failure to install it now.
        switch (error.number()) {
        case dao::errors::kDatabaseTooLarge:
            throw RefusedCopy(vb_errors::kBadFileFormat,
                              QStringLiteral("O arquivo '%1', lido com %2 ao lado dele, passaria de %3, %4: o que está "
                                             "ao lado dele diz trazer dados que não traz.")
                                  .arg(label, beside, shownSize(bound), boundNamed(bound, held)));
        case dao::errors::kDiskFull:
            refuseForRoom(temporary,
                          QStringLiteral("ler a cópia restaurada '%1' com %2 ao lado dela").arg(label, beside), bound,
                          kept);
        // The temporary folder is named here, since the failure is in the working files and not in
        // the copy the user sees.
        case dao::errors::kDiskError:
            throw VbError(
                vb_errors::kPathFileAccessError,
                QStringLiteral("Não foi possível ler '%1' com %2 ao lado dele na pasta temporária '%3': %4.")
                    .arg(label, beside, QDir::toNativeSeparators(temporary), afterColon(error.description())));
        default:
            throw RefusedCopy(vb_errors::kBadFileFormat,
                              QStringLiteral("O arquivo '%1', lido com %2 ao lado dele, não é um banco de dados que o "
                                             "SQLite consiga ler: %3.")
                                  .arg(label, beside, whySQLiteRefused(folder, label, error)));
        }
    }
}

} // namespace

// Splits the path into folder and name, which path() joins again. The identity noted here is
// provisional: open replaces it with that of the file it really opened.
std::optional<HeldCopy> HeldCopy::foundAt(const QString& path) {
    const std::optional<FileIdentity> there = identityOfName(path);
    if (!there) return std::nullopt;
    const QFileInfo name(path);
    return HeldCopy(name.path(), name.fileName(), *there);
}

HeldCopy::~HeldCopy() {
    for (const int descriptor : m_held)
        ::close(descriptor);
}

// Moving leaves the source's m_held empty, so its destructor closes nothing and each descriptor
// keeps one owner. A copied object would close them twice.
HeldCopy::HeldCopy(HeldCopy&&) noexcept = default;

// Call it once per object: both vectors are appended to and never cleared, so a second call would
// list the files twice.
int HeldCopy::open(const QString& label) {
    const QString path = this->path();
    // The empty suffix comes first, so the copy is opened before its companions and lands at the
    // front of both vectors, where readAndCheck and m_file expect it.
    for (const QString& suffix : {QString(), kUnfinishedHalfSuffixes[0], kUnfinishedHalfSuffixes[1]}) {
        const int descriptor = openPlainFile(path + suffix, O_RDONLY);
        struct stat status {};
        // Identity and size come from the open descriptor, not from the name, so they describe the
        // file that will be read even if the name is moved meanwhile.
        if (descriptor >= 0 && ::fstat(descriptor, &status) == 0) {
            m_held.push_back(descriptor);
            m_files.push_back({suffix, identityIn(status), status.st_size});
            continue;
        }
        // Saved before close, which may overwrite errno. It is the error of the open, or of fstat
        // where the open succeeded.
        const int error = errno;
        if (descriptor >= 0) ::close(descriptor);
        // Nothing is held yet at this point, so the caller gets the plain errno and can tell a
        // missing copy from one it may not read.
        if (suffix.isEmpty()) return error;
        // A missing journal or log is normal and skipped. Any other error stops the reading, since
        // the copy without its companion could lack data; descriptors already held are closed by
        // the destructor.
        if (error != ENOENT) failFile(QStringLiteral("ler"), label + suffix, systemFailureText(error));
    }
    // The names are looked up again after the last open: a file swapped, or a journal that
    // appeared, between two opens would otherwise pair halves that do not belong together.
    if (m_files != foundWithHalves(path))
        failFile(QStringLiteral("ler"), label, QStringLiteral("ela foi substituída ou alterada enquanto era lida"));
    m_file = m_files.front().identity;
    return 0;
}

QString HeldCopy::path() const {
    return QDir(m_folder).filePath(m_name);
}

// Compares with m_bytesDigest, the hash of the files as found, because m_digest may describe the
// rolled-in result instead. Before readAndCheck has succeeded m_bytesDigest is empty, so the
// answer is false.
bool HeldCopy::stillAsRead() const {
    if (foundWithHalves(path()) != m_files) return false;
    QCryptographicHash read(QCryptographicHash::Sha256);
    // One hash runs through the files in the order readAndCheck used; another order would give
    // another digest for the same bytes.
    for (size_t i = 0; i < m_held.size(); ++i)
        if (!addDataTo(read, m_held[i], m_files[i].size)) return false;
    return read.result().toHex() == m_bytesDigest;
}

// Needs only open, not readAndCheck. A lone copy on device 5, inode 131, of 4096 bytes, changed at
// second 900 and nanosecond 7, gives ":5:131:4096:900.7": the leading colon follows the empty
// suffix, and nanoseconds are not padded.
QString HeldCopy::fingerprint() const {
    QStringList files;
    for (size_t i = 0; i < m_held.size(); ++i) {
        struct stat status {};
        // One failure empties the whole text, so a partial list never passes for a fingerprint.
        if (::fstat(m_held[i], &status) != 0) return QString();
        files << QStringLiteral("%1:%2:%3:%4:%5.%6")
                     .arg(m_files[i].suffix)
                     .arg(status.st_dev)
                     .arg(status.st_ino)
                     .arg(status.st_size)
                     .arg(status.st_ctim.tv_sec)
                     .arg(status.st_ctim.tv_nsec);
    }
    return files.join(QLatin1Char(';'));
}

database_backup::CheckedCopy readAndCheck(HeldCopy& copy, const QString& label, const QString& database) {
    const std::vector<FileFound>& files = copy.m_files;
    std::vector<std::vector<DataExtent>> data;
    int64_t held = 0;
    // Every file is measured before any is copied, so an oversized set is refused without using
    // the temporary disk.
    for (size_t i = 0; i < files.size(); ++i) {
        std::optional<std::vector<DataExtent>> extents = dataExtentsOf(copy.m_held[i], files[i].size);
        if (!extents) failToRead(label + files[i].suffix, errno);
        held += bytesIn(*extents);
        data.push_back(std::move(*extents));
    }
    requireWithinTheCap(label, files, held);
    // Never past what the files hold, or the copy's own size where that is more (a sparse copy), whatever a journal's
    // header or a log's frame claims.
    const int64_t bound = std::min(std::max(held, files.front().size), kMaxDatabaseBytes);
    std::unique_ptr<WorkingFolder> folder = WorkingFolder::create(database_backup::kRestoreBase, bound);
    const QString temporary = QFileInfo(folder->path()).absolutePath();
    const RoomKept kept = database_backup::roomKeptOn(temporary, database);
    // Room is asked for the data held, not for the bound, since holes are not written out.
    requireRoom(temporary, QStringLiteral("copiar '%1'").arg(label), held, kept);

    QCryptographicHash bytesRead(QCryptographicHash::Sha256);
    for (size_t i = 0; i < files.size(); ++i) {
        const QString name = folder->filePath(kWorkingDatabase + files[i].suffix);
        QFile target;
        // The hash is fed from the same pieces that are written, so it describes what was copied
        // without a second read of the original.
        const DataCopy copied = !folder->makeFile(kWorkingDatabase + files[i].suffix, target)
                                    ? DataCopy::WriteFailed
                                    : copyData(copy.m_held[i], data[i], files[i].size, target.handle(),
                                               [&bytesRead](QByteArrayView piece) { bytesRead.addData(piece); });
        if (copied == DataCopy::ReadFailed) failToRead(label + files[i].suffix, errno);
        if (copied == DataCopy::WriteFailed) failFile(QStringLiteral("gravar"), name, systemFailureText(errno));
    }
    const QByteArray bytesDigest = bytesRead.result().toHex();
    QByteArray digest = bytesDigest;
    const int working = folder->descriptorOf(kWorkingDatabase);
    // Comes before the roll-in and the check, so that an archive is named as one, with the way to
    // restore it, instead of failing as an unreadable database.
    refuseIfCompressedBackUp(working, label);
    // With nothing beside the copy, the working file holds the same data, and the digest already
    // taken serves for both.
    if (files.size() > 1) {
        rollIn(*folder, label, files, bound, held, kept);
        QCryptographicHash rolledIn(QCryptographicHash::Sha256);
        struct stat status {};
        // The size is taken afresh because rolling in may have changed the file's length.
        if (::fstat(working, &status) != 0 || !addDataTo(rolledIn, working, status.st_size))
            failToRead(folder->filePath(kWorkingDatabase), errno);
        digest = rolledIn.result().toHex();
    }
    // Rolled in, the copy is what an archive would have expanded to, and its check and install write it as such.
    folder->setMaxFileBytes(kMaxDatabaseBytes);
    // The folder is given away here, so neither it nor the working descriptor may be used below.
    database_backup::CheckedCopy checked =
        database_backup::checkedCopy(std::move(folder), kWorkingDatabase, label, kept, digest);
    // Set only once the check has passed: a copy that was refused keeps size 0 and empty digests.
    // The size counts the copy's own data, without its journal or log.
    copy.m_size = bytesIn(data.front());
    copy.m_bytesDigest = bytesDigest;
    copy.m_digest = digest;
    return checked;
}

} // namespace restored_copy
