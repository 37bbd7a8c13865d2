/*
 * Writes an export to a randomly named temporary in the target's folder and swaps it in at the
 * end. open creates the temporary and resets the state, append and reserve fill one 64 KiB buffer
 * that flush empties into the descriptor, and finish or discard ends the file. The first failure
 * stays in m_failure, which stops further writes and the swap.
 */
#include "export/replacing_output.h"

#include "export/export_failures.h"
#include "platform/file_replace.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr size_t kBufferSize = 64 * 1024;
constexpr int kNameAttempts = 16;

TemporaryFileOpener& openerOverride() {
    static TemporaryFileOpener opener;
    return opener;
}

// O_EXCL refuses a name already in use with EEXIST, so an existing file is never opened or
// overwritten here.
int openTemporaryFile(const QByteArray& path) {
    if (const TemporaryFileOpener& opener = openerOverride()) return opener(path);
    // A new file's usual permissions (0666 less the umask), as the old file would have had.
    return ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

// A short hidden name, so that a long target name does not make it too long for the folder.
QString temporaryName() {
    // sizeof counts the closing NUL, so the exclusive bound is 63 - 1 = 62 and the NUL is never
    // drawn.
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name = QStringLiteral(".horalis-");
    for (int i = 0; i < 8; ++i)
        name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))]);
    return name + QStringLiteral(".tmp");
}

// write may take fewer bytes than asked, so the loop goes on from where it stopped. On false,
// errno still holds the failed write's reason, which callers must read at once.
bool writeAll(int descriptor, const char* bytes, size_t count) {
    while (count > 0) {
        const ssize_t written = ::write(descriptor, bytes, count);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += written;
        count -= size_t(written);
    }
    return true;
}

} // namespace

void setTemporaryFileOpenerOverride(TemporaryFileOpener opener) {
    openerOverride() = std::move(opener);
}

ReplacingOutput::ReplacingOutput() : m_buffer(new char[kBufferSize]) {}

ReplacingOutput::~ReplacingOutput() {
    discard();
}

int16_t ReplacingOutput::open(const QString& target) {
    discard();
    if (target.isEmpty()) return export_failures::kPathFileAccessError;
    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir()) return export_failures::kPathNotFound;
    if (info.isDir()) return export_failures::kPathFileAccessError;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + temporaryName());
        const int descriptor = openTemporaryFile(path);
        if (descriptor >= 0) {
            m_descriptor = descriptor;
            m_temporaryPath = path;
            // Made absolute now, so a change of working directory before finish cannot redirect
            // the swap.
            m_target = info.absoluteFilePath();
            m_failure = 0;
            m_used = 0;
            return 0;
        }
        // Only a name clash leads to another draw; other errors end the attempt at once.
        if (errno != EEXIST) return export_failures::fromErrno(errno);
    }
    return export_failures::kPathFileAccessError;
}

void ReplacingOutput::append(const char* bytes, size_t count) {
    // With 65000 bytes held, 1000 more would pass 65536, so the 65000 go out first and the 1000
    // start an empty buffer. A piece larger than the whole buffer is written directly, after that
    // flush, which keeps the bytes in order.
    if (m_used + count > kBufferSize) {
        flush();
        if (count > kBufferSize) {
            if (!m_failure && !writeAll(m_descriptor, bytes, count)) m_failure = export_failures::fromErrno(errno);
            return;
        }
    }
    std::memcpy(m_buffer.get() + m_used, bytes, count);
    m_used += count;
}

char* ReplacingOutput::reserve(size_t count) {
    if (m_used + count > kBufferSize) flush();
    return m_buffer.get() + m_used;
}

void ReplacingOutput::flush() {
    // After a failed write the buffer is only emptied: nothing more reaches a file that will not be kept.
    if (m_used > 0 && !m_failure && !writeAll(m_descriptor, m_buffer.get(), m_used))
        m_failure = export_failures::fromErrno(errno);
    m_used = 0;
}

int16_t ReplacingOutput::finish() {
    if (!isOpen()) return export_failures::kBadFileNumber;
    flush();
    // close can report a write error that surfaced late, so its result counts before the swap; an
    // earlier failure keeps its number.
    if (::close(m_descriptor) != 0 && !m_failure) m_failure = export_failures::fromErrno(errno);
    // Marks the output closed, so the destructor's discard does not close the descriptor a second
    // time.
    m_descriptor = -1;
    if (!m_failure && !replaceFile(QFile::decodeName(m_temporaryPath), m_target))
        m_failure = export_failures::fromErrno(errno);
    const int16_t result = m_failure;
    if (result) ::unlink(m_temporaryPath.constData());
    m_temporaryPath.clear();
    return result;
}

void ReplacingOutput::discard() {
    if (!isOpen()) return;
    ::close(m_descriptor);
    ::unlink(m_temporaryPath.constData());
    m_descriptor = -1;
    m_temporaryPath.clear();
    m_used = 0;
}
