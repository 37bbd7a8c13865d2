#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// A database file as a power cut, a disk error or a copy onto a full disk leaves it, in place: the same file (device
// and inode), other bytes. SQLite cannot open any of them as a sound database.
enum class Damage {
    TornSchema,    // the schema table on page 1 overwritten past the file's header
    Emptied,       // no byte left
    CutShort,      // its second half gone, cut at no page's end
    Zeros,         // as long as it was, every byte zero
    SchemaFormat,  // a header field SQLite does not read: the schema's format past 4
    WriteVersion,  // a header field SQLite does not read: the write version past 2, which leaves it read-only
    ForeignHeader, // its header overwritten by another program's: no SQLite database any more
};

struct DamageCase {
    const char* name;
    Damage damage;
};

// What SQLite refuses of a database of its own.
inline const DamageCase kDamages[] = {
    {"its schema table torn", Damage::TornSchema},
    {"emptied", Damage::Emptied},
    {"cut short", Damage::CutShort},
    {"of zeros", Damage::Zeros},
    {"a schema format past SQLite's", Damage::SchemaFormat},
    {"a write version past SQLite's", Damage::WriteVersion},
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
    case Damage::SchemaFormat:
        bytes[47] = 5;
        break;
    case Damage::WriteVersion:
        bytes[18] = 3;
        break;
    case Damage::ForeignHeader:
        bytes.replace(0, 16, QByteArray("%PDF-1.7\n%\xe2\xe3\xcf\xd3\n\n", 16));
        break;
    }
    file.resize(0);
    file.seek(0);
    file.write(bytes);
    return bytes;
}
