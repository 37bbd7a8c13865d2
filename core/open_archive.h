#pragma once

#include <QDateTime>
#include <QString>
#include <cerrno>
#include <optional>

// A back-up archive as a restore finds it: opened once, under its name, and held open from then on, so that what the
// restore reads is the file its question named, whatever another account that may write the drive puts under the name
// meanwhile. A symbolic link there is not followed, and a FIFO, a folder or a device is not read: the data that replace
// the office's are a file under the archive's own name.
class OpenArchive {
public:
    // Opens the archive at `path` without following a link or waiting on a FIFO (openRegularFile,
    // platform/plain_file.h) and reads what the question names of it from the file opened.
    static OpenArchive at(const QString& path);
    ~OpenArchive();
    OpenArchive(OpenArchive&& other) noexcept;
    OpenArchive& operator=(OpenArchive&&) = delete;

    // The name it was looked for under.
    const QString& path() const { return m_path; }
    // What it is held by; -1 when it could not be opened.
    int descriptor() const { return m_descriptor; }
    bool isOpen() const { return m_descriptor >= 0; }
    // Why it could not be opened (an errno value), 0 when it is open.
    int openError() const { return m_openError; }
    // What lies under the name instead of an archive, as the user reads it after "é" ("um link simbólico", "uma
    // pasta", "um FIFO (pipe nomeado)", …); empty where an archive, or nothing, is there.
    const QString& foundInstead() const { return m_foundInstead; }
    // No archive under the name: nothing at all, or something else (foundInstead).
    bool isMissing() const { return !isOpen() && (m_openError == ENOENT || !m_foundInstead.isEmpty()); }

    // When the archive was written: the file's modification time (its gzip header carries no time). None when it
    // could not be opened.
    const std::optional<QDateTime>& writtenAt() const { return m_writtenAt; }
    // The account that owns it, where that is another than this user's and other accounts may write the drive's root
    // (as anyone may write /tmp): anyone may have put it there. Empty otherwise.
    const QString& otherAccount() const { return m_otherAccount; }

private:
    explicit OpenArchive(QString path) : m_path(std::move(path)) {}

    QString m_path;
    int m_descriptor = -1;
    int m_openError = 0;
    QString m_foundInstead;
    std::optional<QDateTime> m_writtenAt;
    QString m_otherAccount;
};
