#pragma once

#include "platform/free_space.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

class QIODevice;

// The back-up archive's compression: one gzip member (RFC 1952), so an archive opens with the
// standard tools as well. Failures throw VbError with a description in Portuguese; a write the disk cuts
// short gives the system's reason ("No space left on device"). Into a file, every byte is written before
// either returns.
namespace gzip_file {

// Called now and then with the bytes read so far and the size of the input, when known (else 0).
using Progress = std::function<void(int64_t done, int64_t total)>;

// Compresses all of `source` into `target` as one gzip member that carries `storedName`.
void compress(QIODevice& source, QIODevice& target, const QString& storedName, const Progress& progress = {});

// How far an expansion may go: never past `maxBytes`, nor so far that the disk of `folder` would keep less than `kept`
// free (requireRoom, platform/free_space.h). The free space is asked again before every chunk is written, since other
// programs write to the same disk meanwhile; a disk that cannot tell is held to the size alone.
struct ExpansionLimits {
    int64_t maxBytes = 0;
    QString folder;
    RoomKept kept{};
};

// How many of a file's first bytes tell whether it is a gzip archive, and whether `head`, those bytes, say so.
constexpr int kMagicBytes = 2;
bool looksCompressed(const QByteArray& head);

// Expands the one gzip member of `source` into `target`. Throws when the stream is damaged, cut short,
// followed by anything, fails its CRC or length check, or would pass its limits.
// Returns the number of bytes written.
int64_t expand(QIODevice& source, QIODevice& target, const ExpansionLimits& limits, const Progress& progress = {});
// The same, held to the size alone.
int64_t expand(QIODevice& source, QIODevice& target, int64_t maxBytes, const Progress& progress = {});

} // namespace gzip_file
