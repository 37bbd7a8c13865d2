#pragma once

#include "export/replacing_output.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <ostream>
#include <vector>

// Byte strings show in hexadecimal when an expectation fails: "09 00 04 00".
inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << '"' << bytes.toHex(' ').toUpper().toStdString() << '"';
}

// Bytes written as the tables write them: "09 00 04 00".
inline QByteArray hexBytes(const char* text) {
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

inline QByteArray word(uint16_t value) {
    return QByteArray(1, char(value & 0xFF)) + QByteArray(1, char(value >> 8));
}

// The beginning of every worksheet, spelled out from the format's tables: BOF, FORMATCOUNT with 23, and the
// 24 default formats, each 1E 00, its body length, its length byte and its text.
inline QByteArray fixedBeginning() {
    static const char* formats[] = {"General",
                                    "0",
                                    "0.00",
                                    "#,##0",
                                    "#,##0.00",
                                    R"(#,##0\ "$";\-#,##0\ "$")",
                                    R"(#,##0\ "$";[Red]\-#,##0\ "$")",
                                    R"(#,##0.00\ "$";\-#,##0.00\ "$")",
                                    R"(#,##0.00\ "$";[Red]\-#,##0.00\ "$")",
                                    "0%",
                                    "0.00%",
                                    "0.00E+00",
                                    "dd/mm/yy",
                                    R"(dd/\ mmm\ yy)",
                                    R"(dd/\ mmm)",
                                    R"(mmm\ yy)",
                                    R"(h:mm\ AM/PM)",
                                    R"(h:mm:ss\ AM/PM)",
                                    "hh:mm",
                                    "hh:mm:ss",
                                    R"(dd/mm/yy\ hh:mm)",
                                    "##0.0E+0",
                                    "mm:ss",
                                    "@"};
    QByteArray bytes = hexBytes("09 00 04 00 02 00 10 00") + hexBytes("1F 00 02 00 17 00");
    for (const char* format : formats) {
        const QByteArray text(format);
        bytes += hexBytes("1E 00") + word(uint16_t(text.size() + 1)) + char(text.size()) + text;
    }
    return bytes;
}

inline const QByteArray kEofRecord = hexBytes("0A 00 00 00");

struct BiffRecord {
    uint16_t opcode;
    QByteArray body;
};

// The records of a file, in order; an empty list when a record runs past the end.
inline std::vector<BiffRecord> biffRecords(const QByteArray& file) {
    std::vector<BiffRecord> records;
    qsizetype at = 0;
    while (at + 4 <= file.size()) {
        const auto opcode = uint16_t(uint8_t(file[at]) | uint8_t(file[at + 1]) << 8);
        const auto length = uint16_t(uint8_t(file[at + 2]) | uint8_t(file[at + 3]) << 8);
        if (at + 4 + length > file.size()) return {};
        records.push_back({opcode, file.mid(at + 4, length)});
        at += 4 + length;
    }
    return at == file.size() ? records : std::vector<BiffRecord>{};
}

// While it lives, opening the writer's temporary file fails with `error` (the tests run as root, whom a
// folder's permissions do not refuse).
class FailingOpen {
public:
    explicit FailingOpen(int error) {
        setTemporaryFileOpenerOverride([error](const QByteArray&) {
            errno = error;
            return -1;
        });
    }
    ~FailingOpen() { setTemporaryFileOpenerOverride({}); }
    FailingOpen(const FailingOpen&) = delete;
    FailingOpen& operator=(const FailingOpen&) = delete;
};

// While it lives, the writer's temporary file is the full device, so its writes fail as on a full disk.
class FullDisk {
public:
    FullDisk() {
        setTemporaryFileOpenerOverride([](const QByteArray&) { return ::open("/dev/full", O_WRONLY | O_CLOEXEC); });
    }
    ~FullDisk() { setTemporaryFileOpenerOverride({}); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
};

// The names in a folder, hidden ones included, so that a temporary file left behind shows.
inline QStringList namesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}
