#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// A database file as a power cut, a disk error or a copy onto a full disk leaves it, in place: the same file (device
// and inode), other bytes. SQLite cannot open any of them as a database.
enum class Damage {
    TornSchema, // the schema table on page 1 overwritten past the file's header
    Emptied,    // no byte left
    CutShort,   // its second half gone, cut at no page's end
    Zeros,      // as long as it was, every byte zero
};

struct DamageCase {
    const char* name;
    Damage damage;
};

inline const DamageCase kDamages[] = {
    {"its schema table torn", Damage::TornSchema},
    {"emptied", Damage::Emptied},
    {"cut short", Damage::CutShort},
    {"of zeros", Damage::Zeros},
};

// Damages the database file at `path` so; returns its bytes afterwards.
inline QByteArray damageFile(const QString& path, Damage damage) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) return {};
    QByteArray bytes = file.readAll();
    switch (damage) {
    case Damage::TornSchema: {
        const int pageSize = bytes.size() > 17 ? (uchar(bytes[16]) << 8 | uchar(bytes[17])) : 0;
        for (int at = 100; at < pageSize && at < bytes.size(); ++at)
            bytes[at] = '\xff';
        break;
    }
    case Damage::Emptied:
        bytes.clear();
        break;
    case Damage::CutShort:
        bytes.truncate(bytes.size() / 2 - 333);
        break;
    case Damage::Zeros:
        bytes.fill('\0');
        break;
    }
    file.resize(0);
    file.seek(0);
    file.write(bytes);
    return bytes;
}
