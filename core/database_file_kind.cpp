#include "core/database_file_kind.h"

#include "platform/dao/program_functions.h"
#include "platform/failure_texts.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray kSqliteMagic("SQLite format 3\0", 16);
// An Access file names its engine from its fifth byte on, and the engine's version at 0x14.
constexpr int kAccessNameAt = 4;
const QByteArray kJetName("Standard Jet DB");
const QByteArray kAceName("Standard ACE DB");
constexpr int kJetVersionAt = 0x14;
const QByteArray kGzipMagic("\x1f\x8b");

// The file's first bytes, as many as its header holds; none, with errno, where they cannot be read.
std::optional<QByteArray> firstBytesOf(const QString& path) {
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (descriptor < 0) return std::nullopt;
    QByteArray bytes(100, '\0');
    ssize_t read = -1;
    do
        read = ::pread(descriptor, bytes.data(), size_t(bytes.size()), 0);
    while (read < 0 && errno == EINTR);
    const int error = errno;
    ::close(descriptor);
    errno = error;
    if (read < 0) return std::nullopt;
    bytes.truncate(read);
    return bytes;
}

// What SQLite is to be asked about: an SQLite database, or what a power cut, a disk error or a copy onto a full disk
// leaves of one (emptied, cut short within its header, its first page zeroed).
bool leftOfAnSqliteDatabase(const QByteArray& first) {
    if (first.startsWith(kSqliteMagic)) return true;
    if (first.size() < kSqliteMagic.size() && kSqliteMagic.startsWith(first)) return true;
    return first.size() >= kSqliteMagic.size() && first.left(kSqliteMagic.size()).count('\0') == kSqliteMagic.size();
}

// "Jet 3", "Jet 4", "ACE"; empty for no Access file.
QString accessEngineOf(const QByteArray& first) {
    const QByteArray name = first.mid(kAccessNameAt, kJetName.size());
    if (name == kAceName) return QStringLiteral("ACE");
    if (name != kJetName) return QString();
    return first.size() > kJetVersionAt && first.at(kJetVersionAt) == 0 ? QStringLiteral("Jet 3")
                                                                        : QStringLiteral("Jet 4");
}

DatabaseFound openedBySqlite(const QString& database, const QString& connect) {
    DatabaseFound found;
    try {
        found.connection.emplace(dao::Database::open(database, connect));
        found.kind = DatabaseKind::Sound;
        return found;
    } catch (const dao::DaoError& error) {
        found.why = error.description();
        switch (error.number()) {
        case dao::errors::kUnrecognizedFormat:
            found.kind = dao::objectsCallingProgramFunctions(database).empty() ? DatabaseKind::Damaged
                                                                               : DatabaseKind::CallsProgram;
            break;
        case dao::errors::kDiskError:
            found.kind = DatabaseKind::ReadFailed;
            break;
        case dao::errors::kWrittenByAnotherVersion:
            found.kind = DatabaseKind::OtherVersion;
            break;
        default:
            found.kind = DatabaseKind::NotOpenedNow;
            found.refusal = error;
            break;
        }
    }
    return found;
}

// "'/dev/sdb1', montado em '/media/pen'": the disk a file lies on, as a box names it.
QString diskOf(const QString& path) {
    const QStorageInfo disk(QFileInfo(path).absolutePath());
    if (!disk.isValid()) return QStringLiteral("'%1'").arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
    return QStringLiteral("'%1', montado em '%2'")
        .arg(QString::fromLocal8Bit(disk.device()), QDir::toNativeSeparators(disk.rootPath()));
}

} // namespace

bool DatabaseFound::replaceableWhole() const {
    switch (kind) {
    case DatabaseKind::Damaged:
    case DatabaseKind::CallsProgram:
    case DatabaseKind::Access:
    case DatabaseKind::BackupArchive:
    case DatabaseKind::Foreign:
        return true;
    default:
        return false;
    }
}

DatabaseFound whatLiesAt(const QString& database, const QString& connect) {
    const QString shown = QDir::toNativeSeparators(database);
    struct stat status {};
    if (::lstat(QFile::encodeName(database).constData(), &status) != 0) {
        if (errno == ENOENT) return {};
    } else if (!S_ISREG(status.st_mode)) {
        // No file to read (a folder, a FIFO, a link put there since the start settled the name): the program's open
        // says so, as ever.
        return openedBySqlite(database, connect);
    }
    // What lies there is looked at as SQLite leaves it once it has rolled back the journal a killed write left, such as
    // a replacement stopped halfway over whatever lay there before (an empty file, an Access file).
    dao::rollBackUnfinishedWrite(database);
    const std::optional<QByteArray> first = firstBytesOf(database);
    if (!first)
        return {DatabaseKind::ReadFailed,
                QStringLiteral("Não foi possível ler '%1': %2.").arg(shown, systemFailureText(errno))};
    if (leftOfAnSqliteDatabase(*first)) return openedBySqlite(database, connect);
    if (const QString engine = accessEngineOf(*first); !engine.isEmpty()) return {DatabaseKind::Access, engine};
    if (first->startsWith(kGzipMagic)) return {DatabaseKind::BackupArchive};
    return {DatabaseKind::Foreign};
}

QString describedKind(const DatabaseFound& found, const QString& database) {
    const QString shown = QDir::toNativeSeparators(database);
    switch (found.kind) {
    case DatabaseKind::Damaged:
        return QStringLiteral("O banco de dados '%1' está danificado, e o Horalis não pode abri-lo:\n\n%2")
            .arg(shown, found.why);
    case DatabaseKind::ReadFailed:
        return QStringLiteral("%1\n\nO disco que guarda o banco de dados, %2, falhou ao ser lido: o arquivo pode estar "
                              "inteiro.")
            .arg(found.why, diskOf(database));
    case DatabaseKind::Access:
        return QStringLiteral(
                   "O arquivo '%1' é um banco de dados do Access (%2), como o da versão anterior do Horalis, e não um "
                   "banco de dados desta versão, que não o usa como seu. Dele, esta versão importa os funcionários, "
                   "pelo menu Arquivo, para um banco de dados seu.")
            .arg(shown, found.why);
    case DatabaseKind::BackupArchive:
        return QStringLiteral(
                   "O arquivo '%1' é um arquivo de back-up do Horalis, posto com o nome do banco de dados, e não o "
                   "banco de dados. Para restaurá-lo, copie-o com o nome Horalis.BKP para a raiz de um pen drive ou de "
                   "outra unidade e restaure-o pela janela de restauração de back-up.")
            .arg(shown);
    case DatabaseKind::Foreign:
        return QStringLiteral(
                   "O arquivo '%1' não é um banco de dados do Horalis: não é um banco de dados do SQLite nem do "
                   "Access, nem um arquivo de back-up.")
            .arg(shown);
    case DatabaseKind::OtherVersion:
    case DatabaseKind::CallsProgram:
        return found.why;
    case DatabaseKind::Missing:
    case DatabaseKind::Sound:
    case DatabaseKind::NotOpenedNow:
        break;
    }
    return QString();
}

QString keptCopyMark(DatabaseKind kind) {
    switch (kind) {
    case DatabaseKind::Access:
        return QStringLiteral("access");
    case DatabaseKind::BackupArchive:
        return QStringLiteral("backup");
    case DatabaseKind::Foreign:
        return QStringLiteral("desconhecido");
    case DatabaseKind::CallsProgram:
        return QStringLiteral("substituido");
    default:
        return QStringLiteral("danificado");
    }
}

QString whereReplacedFileIsKept(const QString& keptAt) {
    return QStringLiteral("O arquivo que estava no lugar do banco de dados foi guardado como '%1' antes de ser "
                          "substituído: o que ele ainda continha não se perdeu.")
        .arg(QDir::toNativeSeparators(keptAt));
}
