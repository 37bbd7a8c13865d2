#include "document/qcx_codec.h"

#include "document/byte_numbers.h"
#include "platform/vb_error.h"

#include <array>
#include <cstring>
#include <limits>
#include <vector>

namespace qcx {
namespace {

constexpr char kMagic[] = {'q', 'C', 'x'};
constexpr uint8_t kVersion = 1;
constexpr qsizetype kHeaderBytes = 11;
constexpr qsizetype kEntryBytes = 3;
constexpr int kShortestRun = 4;
constexpr int kLongestTriple = 255;
// A payload byte that is a code can give two bytes of escape triples, so three triples of 255 take
// 4.5 payload bytes at best: no payload expands to more than 170 times its size.
constexpr int64_t kMostExpansion = 170;

using Bytes = std::vector<uint8_t>;

const uint8_t* bytesOf(QByteArrayView view) {
    return reinterpret_cast<const uint8_t*>(view.data());
}

struct Run {
    qsizetype start;
    qsizetype length;
};

// What one pass over the data finds: the byte values present and the runs of four or more equal bytes,
// in order and maximal.
struct DataSurvey {
    std::array<bool, 256> present{};
    std::vector<Run> runs;

    std::vector<uint8_t> freeValues() const {
        std::vector<uint8_t> values;
        for (int v = 0; v < 256; ++v)
            if (!present[v]) values.push_back(static_cast<uint8_t>(v));
        return values;
    }
};

DataSurvey survey(const uint8_t* data, qsizetype size) {
    DataSurvey found;
    for (qsizetype i = 0; i < size;) {
        qsizetype end = i + 1;
        while (end < size && data[end] == data[i])
            ++end;
        found.present[data[i]] = true;
        if (end - i >= kShortestRun) found.runs.push_back({i, end - i});
        i = end;
    }
    return found;
}

// Every run but the last becomes triples of at most 255; the last stays plain, so the coded data never
// ends in a triple and a file with one run holds no triple at all.
Bytes codeRuns(const uint8_t* data, qsizetype size, const std::vector<Run>& runs, uint8_t escape) {
    Bytes coded;
    coded.reserve(static_cast<size_t>(size));
    qsizetype copied = 0;
    for (size_t r = 0; r + 1 < runs.size(); ++r) {
        coded.insert(coded.end(), data + copied, data + runs[r].start);
        const uint8_t value = data[runs[r].start];
        for (qsizetype left = runs[r].length; left > 0; left -= kLongestTriple)
            coded.insert(coded.end(), {escape, static_cast<uint8_t>(std::min<qsizetype>(left, kLongestTriple)), value});
        copied = runs[r].start + runs[r].length;
    }
    coded.insert(coded.end(), data + copied, data + size);
    return coded;
}

// Counts of adjacent pairs outside triples, overlapping ones included, except the pair ending on the
// last byte. Indexed first byte × 256 + second byte.
std::vector<uint32_t> countPairs(const uint8_t* data, qsizetype size, int escape) {
    std::vector<uint32_t> counts(65536, 0);
    const qsizetype last = size - 1;
    if (escape < 0) {
        for (qsizetype j = 1; j < last; ++j)
            ++counts[(data[j - 1] << 8) | data[j]];
        return counts;
    }
    int previous = data[0];
    for (qsizetype j = 1; j < last; ++j) {
        if (previous == escape) {
            j += 2; // past the triple's count and value
            if (j > last) break;
        } else if (data[j] != escape) {
            ++counts[(previous << 8) | data[j]];
        }
        previous = data[j];
    }
    return counts;
}

struct PairEntry {
    uint8_t first;
    uint8_t second;
    uint32_t count;
};

// The `capacity` most frequent pairs counted at least three times, most frequent first, ties in visiting
// order. The list is seeded with (0, 0) at count 2, which stays last, and gets a code, when fewer qualify.
std::vector<PairEntry> choosePairs(const std::vector<uint32_t>& counts, size_t capacity) {
    std::vector<PairEntry> list{{0, 0, 2}};
    list.reserve(capacity + 1);
    for (int pair = 0; pair < 65536; ++pair) {
        const uint32_t count = counts[pair];
        if (count <= list.back().count) continue;
        const PairEntry entry{static_cast<uint8_t>(pair >> 8), static_cast<uint8_t>(pair & 0xFF), count};
        if (list.size() < capacity)
            list.push_back(entry);
        else
            list.back() = entry;
        for (size_t i = list.size() - 1; i > 0 && list[i - 1].count < count; --i)
            std::swap(list[i - 1], list[i]);
    }
    return list;
}

// Greedy from the left: a triple is copied whole, a pair with a code becomes the code, any other byte stays.
// Never longer than the data, so it is written straight into a buffer of that size.
QByteArray codePairs(const uint8_t* data, qsizetype size, int escape, const std::vector<int16_t>& codeOf) {
    QByteArray payload(size, Qt::Uninitialized);
    auto* out = reinterpret_cast<uint8_t*>(payload.data());
    qsizetype written = 0;
    for (qsizetype i = 0; i < size;) {
        const uint8_t byte = data[i];
        const int code = i + 1 < size ? codeOf[(byte << 8) | data[i + 1]] : -1;
        if (byte == escape) {
            std::memcpy(out + written, data + i, kEntryBytes);
            written += kEntryBytes;
            i += kEntryBytes;
        } else if (code >= 0) {
            out[written++] = static_cast<uint8_t>(code);
            i += 2;
        } else {
            out[written++] = byte;
            ++i;
        }
    }
    payload.resize(written);
    return payload;
}

void append(QByteArray& out, uint8_t byte) {
    out.append(static_cast<char>(byte));
}

} // namespace

std::optional<QByteArray> compress(QByteArrayView data) {
    const qsizetype size = data.size();
    if (size == 0 || size - 1 > std::numeric_limits<int32_t>::max()) return std::nullopt;
    const DataSurvey found = survey(bytesOf(data), size);
    const std::vector<uint8_t> free = found.freeValues();
    const bool runsFound = !found.runs.empty();
    // The escape takes the lowest free value; the codes follow it.
    const size_t firstCode = runsFound ? 1 : 0;
    if (free.size() <= firstCode) return std::nullopt;
    const int escape = runsFound ? free[0] : -1;

    Bytes runCoded;
    const uint8_t* coded = bytesOf(data);
    qsizetype codedSize = size;
    if (runsFound) {
        runCoded = codeRuns(bytesOf(data), size, found.runs, free[0]);
        coded = runCoded.data();
        codedSize = static_cast<qsizetype>(runCoded.size());
    }

    const std::vector<PairEntry> pairs = choosePairs(countPairs(coded, codedSize, escape), free.size() - firstCode);
    std::vector<int16_t> codeOf(65536, -1);
    for (size_t o = 0; o < pairs.size(); ++o)
        codeOf[(pairs[o].first << 8) | pairs[o].second] = free[firstCode + o];

    QByteArray out;
    out.reserve(kHeaderBytes + kEntryBytes * static_cast<qsizetype>(pairs.size()) + codedSize);
    out.append(kMagic, sizeof kMagic);
    append(out, kVersion);
    append(out, runsFound ? 1 : 0);
    append(out, runsFound ? static_cast<uint8_t>(escape) : 0);
    append(out, static_cast<uint8_t>(pairs.size()));
    out.append(modMain::LongToBytes(static_cast<int32_t>(size - 1)));
    for (size_t o = 0; o < pairs.size(); ++o) {
        append(out, free[firstCode + o]);
        append(out, pairs[o].first);
        append(out, pairs[o].second);
    }
    out.append(codePairs(coded, codedSize, escape, codeOf));
    return out;
}

VbError damagedError() {
    return VbError(vb_errors::kBadFileFormat, QStringLiteral("Arquivo compactado danificado"));
}

bool isCompressed(QByteArrayView bytes) {
    return bytes.size() > 3 && std::memcmp(bytes.data(), kMagic, sizeof kMagic) == 0;
}

namespace {

[[noreturn]] void damaged() {
    throw damagedError();
}

// The two passes of the format in one: pass 1 turns codes into their pairs and copies triples whole,
// pass 2 turns the triples it then meets into runs. Fed by pass 1, so a triple that a damaged file builds
// out of code bytes expands as the format says, and every write is checked against the recorded length.
class RunExpander {
public:
    RunExpander(uint8_t* out, int64_t length, int escape) : m_out(out), m_length(length), m_escape(escape) {}

    bool idle() const { return m_state == State::Plain; }
    bool full() const { return m_written == m_length; }

    void put(uint8_t byte) {
        if (m_written == m_length) damaged();
        m_out[m_written++] = byte;
    }

    void putRun(uint8_t count, uint8_t value) {
        if (m_length - m_written < count) damaged();
        std::memset(m_out + m_written, value, count);
        m_written += count;
    }

    void feed(uint8_t byte) {
        switch (m_state) {
        case State::Plain:
            if (byte == m_escape)
                m_state = State::NeedCount;
            else
                put(byte);
            break;
        case State::NeedCount:
            m_count = byte;
            m_state = State::NeedValue;
            break;
        case State::NeedValue:
            putRun(m_count, byte);
            m_state = State::Plain;
            break;
        }
    }

private:
    enum class State { Plain, NeedCount, NeedValue };
    uint8_t* m_out;
    int64_t m_length;
    int64_t m_written = 0;
    int m_escape;
    State m_state = State::Plain;
    uint8_t m_count = 0;
};

// A code whose pair holds the escape can only come from a damaged file; it goes the slow way, through the
// triple reader, while a plain code writes its two bytes at once.
enum class ByteKind : uint8_t { Literal, PlainCode, Code, Escape };

struct CodeTable {
    std::array<ByteKind, 256> kind{};
    std::array<uint8_t, 256> first{};
    std::array<uint8_t, 256> second{};
};

} // namespace

QByteArray expand(QByteArrayView bytes) {
    if (!isCompressed(bytes)) return bytes.toByteArray();
    const uint8_t* in = bytesOf(bytes);
    const qsizetype size = bytes.size();
    if (size < kHeaderBytes) damaged();
    const bool runsFlag = in[4] == 1;
    const int escape = runsFlag ? in[5] : -1;
    const qsizetype entries = in[6];
    const qsizetype payloadStart = kHeaderBytes + kEntryBytes * entries;
    if (size < payloadStart) damaged();
    if (in[7] >= 128) damaged(); // the recorded length would overflow 31 bits
    const int64_t length = int64_t{modMain::BytesToLong(bytes.sliced(7, 4))} + 1;
    const qsizetype payloadSize = size - payloadStart;
    if (length > kMaxExpandedBytes || length > kMostExpansion * payloadSize) damaged();

    CodeTable table;
    for (qsizetype e = 0; e < entries; ++e) {
        const uint8_t* entry = in + kHeaderBytes + kEntryBytes * e;
        table.kind[entry[0]] = ByteKind::Code;
        table.first[entry[0]] = entry[1];
        table.second[entry[0]] = entry[2];
    }
    for (int code = 0; code < 256; ++code)
        if (table.kind[code] == ByteKind::Code && table.first[code] != escape && table.second[code] != escape)
            table.kind[code] = ByteKind::PlainCode;
    if (escape >= 0) table.kind[escape] = ByteKind::Escape; // pass 1 looks for the escape before the codes

    QByteArray result(static_cast<qsizetype>(length), Qt::Uninitialized);
    RunExpander out(reinterpret_cast<uint8_t*>(result.data()), length, escape);
    const uint8_t* payload = in + payloadStart;
    for (qsizetype i = 0; i < payloadSize;) {
        const uint8_t byte = payload[i];
        switch (table.kind[byte]) {
        case ByteKind::Escape:
            if (payloadSize - i < kEntryBytes) damaged();
            if (out.idle()) {
                out.putRun(payload[i + 1], payload[i + 2]);
            } else {
                for (int k = 0; k < kEntryBytes; ++k)
                    out.feed(payload[i + k]);
            }
            i += kEntryBytes;
            break;
        case ByteKind::PlainCode:
            if (out.idle()) {
                out.put(table.first[byte]);
                out.put(table.second[byte]);
                ++i;
                break;
            }
            [[fallthrough]];
        case ByteKind::Code:
            out.feed(table.first[byte]);
            out.feed(table.second[byte]);
            ++i;
            break;
        case ByteKind::Literal: // never the escape, so an idle reader just writes it
            if (out.idle())
                out.put(byte);
            else
                out.feed(byte);
            ++i;
            break;
        }
    }
    if (!out.idle() || !out.full()) damaged();
    return result;
}

} // namespace qcx
