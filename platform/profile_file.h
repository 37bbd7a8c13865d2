#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// A small file of [sections] and key=value lines (the private-profile format of Config.cfg).
// Sections and keys are found without regard to case, the first match wins, and every other line
// is kept as it was when a value is written. Not QSettings: that escapes values and splits on commas.
// The file is shared by everyone who may write its folder (FileSharing::WithFolder), and is only ever written as
// a plain file of that name (platform/plain_file.h): a link, a FIFO, a hard link or a folder under the name is
// neither read nor written.
class ProfileFile {
public:
    explicit ProfileFile(QString path) : m_path(std::move(path)) {}

    // The value as written (blanks around it and one pair of enclosing quotes removed); none when
    // the file, the section or the key is missing, or the file is no plain file.
    std::optional<QString> value(const QString& section, const QString& key) const;

    // Replaces the whole file at once, so a failure leaves the old one. Refuses values that would
    // break the format (line breaks, NUL), and anything but a plain file under the file's name, and returns false on
    // any failure.
    bool setValue(const QString& section, const QString& key, const QString& value) const;

private:
    // The file's lines; empty when there is no file, none when it is there but cannot be read.
    std::optional<QStringList> readLines(bool* crlf = nullptr) const;

    QString m_path;
};
