/*
 * Holds both ends of one exchange: ChildProcessLegacySource starts the program again with the
 * switch, and serveLegacyReadIfAsked answers in that child. The child turns the table, or the
 * reason for a refusal, into a byte stream on standard output; the parent waits for a normal exit
 * before decoding it. The argument order and the stream's layout are agreed between the two
 * halves, so a change to one needs the same change in the other.
 */
#include "platform/legacy_reader_process.h"

#include "platform/mdb_legacy_source.h"

#include <QDataStream>
#include <QFile>
#include <QProcess>
#include <cstdio>

namespace {

// The answer's layout: a mark, then 1 and the rows (a count, then each row's values), or 0 and the reason.
constexpr quint32 kAnswerMark = 0x484c5231; // "HLR1"
// Pinned so that writer and reader encode QVariant alike, whichever Qt default is in force.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_4;
constexpr quint8 kRows = 1;
constexpr quint8 kRefused = 0;

const QString kDamaged = QStringLiteral("o arquivo escolhido está danificado e não pôde ser lido");
const QString kNotStarted = QStringLiteral("não foi possível iniciar a leitura do arquivo escolhido");

// Values follow one another with no mark between rows: two rows of three fields are the count 2
// and then six values. The reader must therefore know the number of fields.
QByteArray answerRows(const std::vector<LegacyRow>& rows) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << kAnswerMark << kRows << static_cast<quint32>(rows.size());
    for (const LegacyRow& row : rows)
        for (const QVariant& value : row)
            out << value;
    return bytes;
}

QByteArray answerRefusal(const QString& reason) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << kAnswerMark << kRefused << reason;
    return bytes;
}

// The rows of a child's answer; a refusal is raised with the child's reason, anything unreadable as damage.
std::vector<LegacyRow> rowsOfAnswer(const QByteArray& answer, qsizetype fieldCount) {
    QDataStream in(answer);
    in.setVersion(kStreamVersion);
    quint32 mark = 0;
    quint8 kind = 0;
    in >> mark >> kind;
    if (in.status() != QDataStream::Ok || mark != kAnswerMark) throw LegacyReadError(kDamaged);
    if (kind == kRefused) {
        QString reason;
        in >> reason;
        // A reason that is cut short or empty would leave the user's message unfinished, so the
        // general one takes its place.
        throw LegacyReadError(in.status() == QDataStream::Ok && !reason.isEmpty() ? reason : kDamaged);
    }
    quint32 count = 0;
    in >> count;
    std::vector<LegacyRow> rows;
    // The count is not trusted for the reservation: the stream runs out first if it lies.
    rows.reserve(std::min<quint32>(count, 1u << 16));
    // A stream that ends inside a row still adds that row, half filled; the check after the loop
    // then discards the whole result.
    for (quint32 r = 0; r < count && in.status() == QDataStream::Ok; ++r) {
        LegacyRow row(static_cast<size_t>(fieldCount));
        for (QVariant& value : row)
            in >> value;
        rows.push_back(std::move(row));
    }
    // Bytes left over are refused too, since they mean that the count or the number of fields does
    // not match what was written.
    if (kind != kRows || in.status() != QDataStream::Ok || !in.atEnd()) throw LegacyReadError(kDamaged);
    return rows;
}

// A short write or a failed flush counts as failure, which the child reports through its exit
// code.
bool writeToStandardOutput(const QByteArray& bytes) {
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly)) return false;
    return out.write(bytes) == bytes.size() && out.flush();
}

} // namespace

ChildProcessLegacySource::ChildProcessLegacySource(QString program, QString file, int timeoutMs)
    : m_program(std::move(program)), m_file(std::move(file)), m_timeoutMs(timeoutMs) {}

std::vector<LegacyRow> ChildProcessLegacySource::readTable(const QString& table, const QStringList& fields) {
    QProcess child;
    // The reader's complaints about damaged pages are not the user's business; the answer says enough.
    child.setStandardErrorFile(QProcess::nullDevice());
    // Passed as a list, so names with spaces need no quoting. The child finds the file at argv[2],
    // the table at argv[3] and the fields from argv[4] on.
    child.start(m_program, QStringList{QString::fromLatin1(kLegacyReadSwitch), m_file, table} + fields,
                QIODevice::ReadOnly);
    if (!child.waitForStarted(m_timeoutMs)) throw LegacyReadError(kNotStarted);
    // The time-out applies to the start and to the run separately, so a call can last about twice
    // m_timeoutMs.
    if (!child.waitForFinished(m_timeoutMs)) {
        child.kill();
        // Gives the killed child time to end before the QProcess is destroyed.
        child.waitForFinished();
        throw LegacyReadError(kDamaged);
    }
    // A refusal also exits with 0, because its reason travels in the answer. Codes 1 and 2 mean
    // there is no complete answer to decode.
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) throw LegacyReadError(kDamaged);
    return rowsOfAnswer(child.readAllStandardOutput(), fields.size());
}

std::optional<int> serveLegacyReadIfAsked(int argc, char** argv) {
    if (argc < 2 || qstrcmp(argv[1], kLegacyReadSwitch) != 0) return std::nullopt;
    // Program, switch, file and table are required; an empty list of fields is accepted.
    if (argc < 4) return 2;
    const QString file = QFile::decodeName(argv[2]);
    const QString table = QString::fromLocal8Bit(argv[3]);
    QStringList fields;
    for (int i = 4; i < argc; ++i)
        fields << QString::fromLocal8Bit(argv[i]);
    QByteArray answer;
    try {
        MdbLegacySource source(file);
        answer = answerRows(source.readTable(table, fields));
    } catch (const LegacyReadError& error) {
        // Only the reader's own refusals become an answer. A crash sends none, and the parent
        // takes the abnormal exit as damage.
        answer = answerRefusal(error.reason());
    }
    return writeToStandardOutput(answer) ? 0 : 1;
}
