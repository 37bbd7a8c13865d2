#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

// The worksheet's file as it is written: a temporary file beside the target, filled through a buffer and put
// in the target's place only when it is finished, so an export that stops half-way leaves the old file as it
// was. Failures are the numbers the program reports for files: 76 the folder is not there, 70 refused,
// 75 any other, 61 the disk is full, 57 the device failed.
class ReplacingOutput {
public:
    ReplacingOutput();
    ~ReplacingOutput(); // an unfinished file's temporary goes with it
    ReplacingOutput(const ReplacingOutput&) = delete;
    ReplacingOutput& operator=(const ReplacingOutput&) = delete;

    // Starts a new file for `target` (an unfinished one is dropped first). 0, or the failure's number.
    int16_t open(const QString& target);
    bool isOpen() const { return m_descriptor >= 0; }

    // Appends bytes; they reach the temporary file when the buffer is full. A failing write is kept: every
    // later `failure` and `finish` report it, and the file is never put in place.
    void append(const char* bytes, size_t count);
    void append(const std::string& bytes) { append(bytes.data(), bytes.size()); }
    // Room for a record of at most `count` bytes (no more than kRecordRoom) in the buffer, to be filled and then
    // kept with `commit` of the bytes actually used.
    static constexpr size_t kRecordRoom = 4096;
    char* reserve(size_t count);
    void commit(size_t count) { m_used += count; }
    int16_t failure() const { return m_failure; }

    // Writes what is buffered, closes the file and puts it in the target's place. 0, or the failure's number;
    // after a failure the temporary file is gone and the target untouched. The output is closed either way.
    int16_t finish();
    // Closes and removes the temporary file, leaving the target as it was.
    void discard();

private:
    void flush();

    int m_descriptor = -1;
    QByteArray m_temporaryPath;
    QString m_target;
    int16_t m_failure = 0;
    std::unique_ptr<char[]> m_buffer;
    size_t m_used = 0;
};

// How a temporary file is opened: the new file's descriptor, or -1 with errno saying why. Tests put their
// own opener in place to make the opening fail (they run as root, so a folder's permissions refuse nothing);
// an empty function restores the real one.
using TemporaryFileOpener = std::function<int(const QByteArray& path)>;
void setTemporaryFileOpenerOverride(TemporaryFileOpener opener);
