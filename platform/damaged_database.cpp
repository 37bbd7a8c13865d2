#include "platform/damaged_database.h"

#include "platform/clock.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/database_files.h"
#include "platform/database_snapshot.h"
#include "platform/failure_texts.h"
#include "platform/file_identity.h"
#include "platform/file_replace.h"
#include "platform/file_sharing.h"
#include "platform/working_file.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// SQLite's lock bytes, as its unix layer places them: a writer about to write the file holds the pending and the
// reserved byte and the whole shared range, write-locked.
constexpr off_t kPendingByte = off_t{1} << 30;
constexpr off_t kReservedByte = kPendingByte + 1;
constexpr off_t kSharedFirst = kPendingByte + 2;
constexpr off_t kSharedBytes = 510;

// SQLite's rollback journal ("The Rollback Journal" in its file format): a header of one sector, the magic, the number
// of records, the checksum's nonce, the database's size in pages before the change, the sector size and the page size,
// all big-endian; then a record per page: its number, its bytes, and the nonce plus every 200th byte of the page
// counted back from 200 before its end.
constexpr unsigned char kJournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
constexpr int64_t kSectorBytes = 512;
constexpr int64_t kSmallestPage = 512;
constexpr int64_t kLargestPage = 65536;

// The files are written in pieces of this size, a multiple of every page size, as is kPendingByte.
constexpr int64_t kPieceBytes = 64 * 1024;

// Where page 1 keeps SQLite's count of the file's changes, and the copy of it that says the size in the header holds.
constexpr int kChangeCounterAt = 24;
constexpr int kValidForAt = 92;

struct Descriptor {
    int fd = -1;
    ~Descriptor() { close(); }
    void close() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
};

[[noreturn]] void failWith(int error, const QString& shown) {
    const int32_t number = error == ENOSPC || error == EDQUOT ? vb_errors::kDiskFull : dao::errors::kDiskError;
    throw VbError(
        number,
        QStringLiteral("Não foi possível substituir o banco de dados '%1': %2.").arg(shown, systemFailureText(error)));
}

void putBigEndian(QByteArray& bytes, qsizetype at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

uint32_t bigEndianAt(const QByteArray& bytes, qsizetype at) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

void writeAll(int fd, const char* data, int64_t size, int64_t at, const QString& shown) {
    while (size > 0) {
        const ssize_t written = ::pwrite(fd, data, static_cast<size_t>(size), at);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) failWith(written < 0 ? errno : EIO, shown);
        data += written;
        size -= written;
        at += written;
    }
}

// `bytes.size()` bytes of the file from `at`, zeros past its end.
void readAt(int fd, QByteArray& bytes, int64_t at, const QString& shown) {
    int64_t done = 0;
    while (done < bytes.size()) {
        const ssize_t read = ::pread(fd, bytes.data() + done, static_cast<size_t>(bytes.size() - done), at + done);
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) failWith(errno, shown);
        if (read == 0) break;
        done += read;
    }
    std::fill(bytes.begin() + done, bytes.end(), '\0');
}

bool lockRange(int fd, short type, off_t start, off_t length) {
    struct flock region {};
    region.l_type = type;
    region.l_whence = SEEK_SET;
    region.l_start = start;
    region.l_len = length;
    return ::fcntl(fd, F_SETLK, &region) == 0;
}

// SQLite's exclusive lock, taken as its unix layer takes it, with POSIX record locks, which belong to the process: no
// SQLite connection of another process reads the file half written, nor takes the journal beside it for one to roll
// back while it is being written. Let go of when the descriptor closes, which lets go of every POSIX lock this process
// holds on the file: no connection of this process holds one meanwhile, since none could open the file as a database.
// Waited for as a statement waits.
void takeSqliteExclusiveLock(int fd, const QString& shown) {
    Clock& clock = appClock();
    const int64_t deadline = clock.tickMs() + dao::busyTimeout();
    for (;;) {
        if (lockRange(fd, F_WRLCK, kPendingByte, 1) && lockRange(fd, F_WRLCK, kReservedByte, 1) &&
            lockRange(fd, F_WRLCK, kSharedFirst, kSharedBytes))
            return;
        const int error = errno;
        lockRange(fd, F_UNLCK, kPendingByte, kSharedFirst + kSharedBytes - kPendingByte);
        if (error != EAGAIN && error != EACCES && error != EINTR) failWith(error, shown);
        const int64_t left = deadline - clock.tickMs();
        if (left <= 0)
            throw VbError(dao::errors::kFileInUse,
                          QStringLiteral("Não foi possível substituir o banco de dados '%1': %2.")
                              .arg(shown, sqliteFailureText(SQLITE_BUSY)));
        clock.pause(static_cast<int>(std::min<int64_t>(10, left)));
    }
}

// The page size of the journal: the largest SQLite allows that the old file's size is a multiple of, so that a
// rollback gives back its very bytes. A size no page size divides (a file cut short at any byte) gets the smallest,
// and a rollback gives the file back padded with zeros to a whole page: 511 bytes more at most, which SQLite reads as
// the file it was.
int64_t journalPageSize(int64_t oldBytes) {
    int64_t size = kLargestPage;
    while (size > kSmallestPage && oldBytes % size != 0)
        size /= 2;
    return size;
}

// The page that holds SQLite's lock bytes, which SQLite never writes nor plays back from a journal (a record of it
// ends the rollback): it is neither journalled nor written, and keeps its old bytes however the replacement ends.
int64_t lockPageOf(int64_t pageSize) {
    return kPendingByte / pageSize + 1;
}

// Records gathered into pieces, each written at the end of what is written so far.
class PieceWriter {
public:
    PieceWriter(int fd, const QString& shown) : m_fd(fd), m_shown(shown) {}
    void add(const QByteArray& bytes) {
        m_piece += bytes;
        if (m_piece.size() >= kPieceBytes) flush();
    }
    void flush() {
        writeAll(m_fd, m_piece.constData(), m_piece.size(), m_at, m_shown);
        m_at += m_piece.size();
        m_piece.clear();
    }

private:
    int m_fd;
    const QString& m_shown;
    QByteArray m_piece;
    int64_t m_at = 0;
};

// Every page of the old file, read through `database`, into the journal open at `journal`.
void writeJournal(int journal, int database, int64_t oldBytes, int64_t pageSize, const QString& shown) {
    const uint32_t nonce = QRandomGenerator::system()->generate();
    const int64_t pages = (oldBytes + pageSize - 1) / pageSize;
    const int64_t lockPage = lockPageOf(pageSize);
    QByteArray header(kSectorBytes, '\0');
    std::memcpy(header.data(), kJournalMagic, sizeof kJournalMagic);
    putBigEndian(header, 8, static_cast<uint32_t>(pages >= lockPage ? pages - 1 : pages));
    putBigEndian(header, 12, nonce);
    putBigEndian(header, 16, static_cast<uint32_t>(pages));
    putBigEndian(header, 20, kSectorBytes);
    putBigEndian(header, 24, static_cast<uint32_t>(pageSize));
    PieceWriter out(journal, shown);
    out.add(header);
    QByteArray record(4 + pageSize + 4, '\0');
    QByteArray page(pageSize, '\0');
    for (int64_t number = 1; number <= pages; ++number) {
        if (number == lockPage) continue;
        readAt(database, page, (number - 1) * pageSize, shown);
        uint32_t checksum = nonce;
        for (qsizetype i = page.size() - 200; i > 0; i -= 200)
            checksum += static_cast<unsigned char>(page.at(i));
        putBigEndian(record, 0, static_cast<uint32_t>(number));
        std::memcpy(record.data() + 4, page.constData(), static_cast<size_t>(pageSize));
        putBigEndian(record, 4 + pageSize, checksum);
        out.add(record);
    }
    out.flush();
}

// The count of changes page 1 of the file open at `fd` holds; 0 for a file too short to hold one.
uint32_t changeCounterOf(int fd, const QString& shown) {
    QByteArray bytes(4, '\0');
    readAt(fd, bytes, kChangeCounterAt, shown);
    return bigEndianAt(bytes, 0);
}

// The copy's pages into the file, but the old file's lock page (see lockPageOf). Page 1 counts one change more than
// the old file and the copy did, so that a connection that kept pages of the old file in its cache reads them anew.
void writeNewPages(int database, int copy, int64_t copyBytes, int64_t oldBytes, int64_t pageSize,
                   const QString& shown) {
    const uint32_t changes = std::max(changeCounterOf(database, shown), changeCounterOf(copy, shown)) + 1;
    const bool lockPageKept = oldBytes > kPendingByte;
    for (int64_t at = 0; at < copyBytes; at += kPieceBytes) {
        QByteArray piece(std::min(kPieceBytes, copyBytes - at), '\0');
        readAt(copy, piece, at, shown);
        if (at == 0 && piece.size() >= kValidForAt + 4) {
            putBigEndian(piece, kChangeCounterAt, changes);
            putBigEndian(piece, kValidForAt, changes);
        }
        const int64_t skipped = lockPageKept && at == kPendingByte ? std::min<int64_t>(pageSize, piece.size()) : 0;
        writeAll(database, piece.constData() + skipped, piece.size() - skipped, at + skipped, shown);
    }
}

// Refuses a file beside which SQLite keeps a journal or log already: SQLite would read it with the new file.
void requireNoCompanion(const QString& file, const QString& shown) {
    for (const QString& suffix : kUnfinishedHalfSuffixes) {
        const QString companion = file + suffix;
        if (!identityOfName(companion)) continue;
        throw VbError(vb_errors::kFileAlreadyExists,
                      QStringLiteral("Não foi possível substituir o banco de dados '%1': ao lado dele está '%2', que o "
                                     "SQLite leria junto com ele. Nada foi alterado; com o Horalis fechado em todos os "
                                     "computadores, remova '%2' e tente outra vez.")
                          .arg(shown, QDir::toNativeSeparators(companion)));
    }
}

// The journal of the old file written under a working name beside it, on the disk, and then put under the journal's
// name, which it never takes from another file: a kill while it is written leaves no journal half written there.
void putJournalInPlace(int database, int64_t oldBytes, int64_t pageSize, const QString& journal, const QString& shown) {
    const QFileInfo journalName(journal);
    const std::unique_ptr<WorkingFile> working =
        WorkingFile::create(journalName.absolutePath(), journalName.fileName(), FileSharing::WithFolder);
    if (!working) failWith(errno, shown);
    Descriptor written{::open(QFile::encodeName(working->path()).constData(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW)};
    const std::optional<FileIdentity> identity = written.fd >= 0 ? identityOfOpen(written.fd) : std::nullopt;
    if (!identity) failWith(errno, shown);
    writeJournal(written.fd, database, oldBytes, pageSize, shown);
    // moveToNewName syncs the journal before it takes its name, and the folder after.
    if (!moveToNewName(working->path(), journal, FileSharing::WithFolder, identity)) failWith(errno, shown);
    working->keep();
}

} // namespace

void replaceWholeDatabase(const QString& from, const QString& database, const FileLock& held) {
    const QString shown = QDir::toNativeSeparators(database);
    // SQLite keeps the journal beside the file a link leads to, named after it.
    const QString file = QFileInfo(database).canonicalFilePath();
    Descriptor target{file.isEmpty() ? -1
                                     : ::open(QFile::encodeName(file).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW)};
    if (target.fd < 0 || identityOfOpen(target.fd) != held.file()) throw NotTheFileLocked::atInstall(shown);
    Descriptor copy{::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW)};
    struct stat copyStatus {};
    if (copy.fd < 0 || ::fstat(copy.fd, &copyStatus) != 0) failWith(errno, shown);

    takeSqliteExclusiveLock(target.fd, shown);
    requireNoCompanion(file, shown);
    struct stat oldStatus {};
    if (::fstat(target.fd, &oldStatus) != 0) failWith(errno, shown);
    const int64_t pageSize = journalPageSize(oldStatus.st_size);
    const QString journal = file + kJournalSuffix;
    putJournalInPlace(target.fd, oldStatus.st_size, pageSize, journal, shown);
    try {
        writeNewPages(target.fd, copy.fd, copyStatus.st_size, oldStatus.st_size, pageSize, shown);
        if (::ftruncate(target.fd, copyStatus.st_size) != 0 || ::fsync(target.fd) != 0) failWith(errno, shown);
        // The commit.
        if (::unlink(QFile::encodeName(journal).constData()) != 0) failWith(errno, shown);
    } catch (const VbError&) {
        // The journal is hot: SQLite gives the old file back, here once its lock is let go of, or else at the next
        // open by anyone.
        target.close();
        dao::rollBackUnfinishedWrite(file);
        throw;
    }
    syncFolderOf(journal);
}
