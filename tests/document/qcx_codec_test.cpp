/*
 * Checks the qCx compression of byte arrays and the conversion of 32-bit numbers to four bytes and
 * back. A table of examples gives the exact compressed form for compress and is used again, cut
 * short or with flipped bits, as damaged input for expand. Random inputs have to survive the way
 * through both functions, and hand-made damage has to be refused with error 321. Most damage tests
 * expand through a helper whose storage ends exactly where the input does.
 */
#include "document/byte_numbers.h"
#include "document/qcx_codec.h"
#include "platform/vb_error.h"
#include "tests/support/database_fixture.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <random>
#include <set>
#include <vector>

namespace {

QByteArray bytes(std::initializer_list<int> values) {
    QByteArray result;
    for (int v : values)
        result.append(static_cast<char>(v));
    return result;
}

QByteArray repeated(int count, char value) {
    return QByteArray(count, value);
}

// Codes and the escape are taken from byte values that do not occur in the data, so this count
// decides whether compress can work at all. The set holds uint8_t because a plain char may be
// signed.
int freeValueCount(const QByteArray& data) {
    std::set<uint8_t> present(data.begin(), data.end());
    return 256 - static_cast<int>(present.size());
}

// Expands from storage of exactly the input's size, so a read past the end is a read outside the buffer.
QByteArray expandExact(const QByteArray& input) {
    const std::vector<char> exact(input.begin(), input.end());
    return qcx::expand(QByteArrayView(exact.data(), static_cast<qsizetype>(exact.size())));
}

// The name appears in failure messages; data and compressed are the two sides that compress and
// expand must turn into each other.
struct Example {
    const char* name;
    QByteArray data;
    QByteArray compressed;
};

// The format's examples and cases worked out by hand from its steps.
std::vector<Example> examples() {
    // The mark is followed by a run flag, the escape value, the number of table entries, the
    // expanded length less one in four bytes, three bytes for each entry (code, then its pair) and
    // the payload. "ABABABAB" gives 0, 0, 3, then 0, 0, 0, 7 for eight bytes, three entries and a
    // payload of four codes. With the flag set, escape, count and value stand for a run, and a
    // count holds at most 255, so 300 is written as 255 and 45.
    const QByteArray header = QByteArrayLiteral("qCx\x01");
    return {
        {"one byte: the (0,0) starter coded by 0", bytes({0x41}), header + bytes({0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0x41})},
        {"alternating pair: one code byte per pair", QByteArray("ABABABAB"),
         header + bytes({0, 0, 3, 0, 0, 0, 7, 0, 'A', 'B', 1, 'B', 'A', 2, 0, 0, 0, 0, 0, 0})},
        {"a pair seen twice gets no code", QByteArray("ABABAB"),
         header + bytes({0, 0, 1, 0, 0, 0, 5, 0, 0, 0, 'A', 'B', 'A', 'B', 'A', 'B'})},
        {"two runs: only the earlier becomes a triple", QByteArray("bbbbXYZcccc"),
         header + bytes({1, 0, 1, 0, 0, 0, 10, 1, 0, 0, 0, 4, 'b', 'X', 'Y', 'Z', 'c', 'c', 'c', 'c'})},
        {"one run of 300: escape reserved, no triple", QByteArray("x") + repeated(300, 'a') + QByteArray("y"),
         header + bytes({1, 0, 2, 0, 0, 1, 0x2D, 1, 'a', 'a', 2, 0, 0, 'x'}) + repeated(150, 1) + QByteArray("y")},
        {"a run of 300 before another: 255 and 45", repeated(300, 'a') + QByteArray("xbbbb"),
         header + bytes({1, 0, 1, 0, 0, 1, 0x30, 1, 0, 0, 0, 255, 'a', 0, 45, 'a', 'x', 'b', 'b', 'b', 'b'})},
        {"runs of 256 and 510, a count equal to a code",
         repeated(256, 'a') + QByteArray("x") + repeated(510, 'b') + QByteArray("ycccc"),
         header + bytes({1, 0,   1,   0, 0,   3,   3, 1,   0,   0,   0,   255, 'a', 0,
                         1, 'a', 'x', 0, 255, 'b', 0, 255, 'b', 'y', 'c', 'c', 'c', 'c'})},
        {"the pair (0,0) with two codes: the later one codes", bytes({0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1}),
         header + bytes({0, 0, 4, 0, 0, 0, 11, 2, 0, 0, 3, 0, 1, 4, 1, 0, 5, 0, 0, 5, 4, 3, 5, 4, 3})},
        {"a short text grows", QByteArray("Horalis"),
         header + bytes({0, 0, 1, 0, 0, 0, 6, 0, 0, 0}) + QByteArray("Horalis")},
    };
}

TEST(QcxCompress, WritesTheExamplesByteForByte) {
    for (const Example& example : examples()) {
        const std::optional<QByteArray> compressed = qcx::compress(example.data);
        // ASSERT stops here when compress gave nothing, since the lines below dereference the
        // optional.
        ASSERT_TRUE(compressed) << example.name;
        // Compared as hex text, so a failure shows the bytes readably.
        EXPECT_EQ(compressed->toHex(' '), example.compressed.toHex(' ')) << example.name;
        EXPECT_EQ(qcx::expand(*compressed), example.data) << example.name;
    }
}

TEST(QcxCompress, GivesNothingWhenNoValueIsLeftForCodes) {
    QByteArray everyValue;
    for (int v = 0; v < 256; ++v)
        everyValue.append(static_cast<char>(v));
    // Values 1 to 255 all occur and 0 alone is free. The run of four needs that value as its
    // escape, which leaves none for a code, so compress gives nothing.
    QByteArray oneFreeWithARun;
    for (int v = 1; v < 256; ++v)
        oneFreeWithARun.append(static_cast<char>(v));
    oneFreeWithARun += repeated(4, 'a');
    EXPECT_FALSE(qcx::compress(QByteArray()));
    EXPECT_FALSE(qcx::compress(everyValue));
    EXPECT_FALSE(qcx::compress(oneFreeWithARun));

    // One free value without runs is still a code.
    oneFreeWithARun.chop(4);
    EXPECT_TRUE(qcx::compress(oneFreeWithARun));
}

TEST(QcxExpand, CopiesWhatIsNotCompressed) {
    // Without the full mark the input counts as plain data. That covers a mark cut after three
    // bytes, one with a letter in another case, and empty input, which expands to nothing without
    // an error.
    for (const QByteArray& plain : {QByteArray("qCx"), QByteArray("qCX and more"), QByteArray("plain"), QByteArray()})
        EXPECT_EQ(qcx::expand(plain), plain);
}

TEST(QcxRoundTrip, TenThousandInputsComeBackWhole) {
    // The fixed seed gives the same inputs in every run, so the number in a failure message leads
    // back to the same data.
    std::mt19937 random(22);
    for (int n = 0; n < 10000; ++n) {
        // A small alphabet gives many repeated pairs and free values; one near 256 can leave no
        // free value, which reaches the branch where compress gives nothing.
        const int alphabet = 1 + static_cast<int>(random() % 256);
        const int length = random() % 10 == 0 ? static_cast<int>(random() % 4000) : static_cast<int>(random() % 200);
        QByteArray data;
        while (data.size() < length) {
            // The last run may go beyond length, so an input can be several hundred bytes longer
            // than the drawn length.
            const char value = static_cast<char>(random() % alphabet);
            // Runs of every length from 1, so triples, remainders and 255 splits all occur.
            const int run = random() % 8 == 0 ? 1 + static_cast<int>(random() % 600) : 1;
            data.append(QByteArray(run, value));
        }
        const std::optional<QByteArray> compressed = qcx::compress(data);
        if (!compressed) {
            // Nothing may come back for empty data, for data using all 256 values, or with one
            // free value, which a run can use up. With two or more free values compress has to
            // succeed.
            EXPECT_TRUE(data.isEmpty() || freeValueCount(data) <= 1) << "input " << n;
            continue;
        }
        ASSERT_EQ(expandExact(*compressed), data) << "input " << n;
    }
}

// A damaged file expands to something or is refused as damaged; it never reads outside the input, which
// a build with the address sanitizer checks through expandExact.
void expectResultOrDamaged(const QByteArray& input, const std::string& what) {
    try {
        const QByteArray result = expandExact(input);
        // The limit holds for input that expands without an error as well, so a damaged length
        // cannot lead to a larger result.
        EXPECT_LE(result.size(), qcx::kMaxExpandedBytes) << what;
    } catch (const VbError& error) {
        EXPECT_EQ(error.number(), 321) << what;
        EXPECT_EQ(error.description(), QStringLiteral("Arquivo compactado danificado"));
    }
}

TEST(QcxExpand, EveryTruncationGivesAResultOrDamage) {
    for (const Example& example : examples())
        for (qsizetype size = 0; size < example.compressed.size(); ++size)
            expectResultOrDamaged(example.compressed.left(size),
                                  std::string(example.name) + " cut to " + std::to_string(size));
}

TEST(QcxExpand, BitFlipsGiveAResultOrDamage) {
    std::mt19937 random(2202);
    for (const Example& example : examples()) {
        for (int n = 0; n < 5000; ++n) {
            QByteArray damaged = example.compressed;
            const auto at = static_cast<qsizetype>(random() % damaged.size());
            // The XOR yields an int and has to be cast back to char. A flip can also hit the mark:
            // changing bit 5 of the third byte turns "x" into "X", and the input is then copied.
            damaged[at] = static_cast<char>(damaged[at] ^ (1 << (random() % 8)));
            if (random() % 2) { // a second flip now and then reaches combinations one cannot
                const auto other = static_cast<qsizetype>(random() % damaged.size());
                // This may hit the same bit and undo the first flip; the input is then the whole
                // example and simply expands.
                damaged[other] = static_cast<char>(damaged[other] ^ (1 << (random() % 8)));
            }
            expectResultOrDamaged(damaged, std::string(example.name) + " flipped at " + std::to_string(at));
        }
    }
}

struct DamageCase {
    const char* what;
    QByteArray input;
};

TEST(QcxExpand, RefusesDamageBeforeWritingPastTheLength) {
    const QByteArray header = QByteArrayLiteral("qCx\x01");
    // The length field holds the length less one: 170 asks for 171 bytes from a payload of one,
    // just over the limit of 170 times. The value 0x10000000 asks for 256 MiB and one byte, and
    // its payload of 2,000,000 bytes would allow 340,000,000, so the size limit has to refuse it,
    // not the ratio.
    const DamageCase cases[] = {
        {"header cut short", header + bytes({0, 0, 0, 0, 0})},
        {"table cut short", header + bytes({0, 0, 2, 0, 0, 0, 0, 1, 0, 0, 2, 0})},
        {"length beyond 31 bits", header + bytes({0, 0, 0, 0x80, 0, 0, 0, 'a'})},
        {"length above 256 MiB", header + bytes({0, 0, 0, 0x10, 0, 0, 0}) + repeated(2000000, 'a')},
        {"length more than 170 times the payload", header + bytes({0, 0, 0, 0, 0, 0, 170, 'a'})},
        {"result longer than the length", header + bytes({0, 0, 0, 0, 0, 0, 0, 'a', 'b'})},
        {"result shorter than the length", header + bytes({0, 0, 0, 0, 0, 0, 2, 'a', 'b'})},
        {"a run past the length", header + bytes({1, 0, 0, 0, 0, 0, 3, 0, 9, 'a'})},
        {"a triple cut by the end", header + bytes({1, 0, 0, 0, 0, 0, 3, 'a', 'b', 0, 2})},
        {"a triple made of codes cut by the end", header + bytes({1, 0, 1, 0, 0, 0, 2, 1, 'a', 0, 1})},
        {"no payload", header + bytes({0, 0, 0, 0, 0, 0, 0})},
    };
    for (const DamageCase& c : cases)
        EXPECT_EQ(vbErrorOf([&] { expandExact(c.input); }), 321) << c.what;
}

TEST(QcxExpand, ReadsATripleThatCodesBuild) {
    // Pass 1 turns the codes into "escape, 3" and "'z', 'k'"; pass 2 then sees the triple (escape, 3, 'z').
    const QByteArray input = QByteArrayLiteral("qCx\x01") + bytes({1, 0, 2, 0, 0, 0, 3, 1, 0, 3, 2, 'z', 'k', 1, 2});
    EXPECT_EQ(qcx::expand(input), QByteArray("zzzk"));
}

struct LongCase {
    int32_t number;
    QByteArray bytes;
};

TEST(LongToBytes, WritesMostSignificantFirstAndBack) {
    const LongCase cases[] = {
        {0, bytes({0, 0, 0, 0})},
        {1, bytes({0, 0, 0, 1})},
        {0x01020304, bytes({1, 2, 3, 4})},
        {0x00FF00FF, bytes({0, 255, 0, 255})},
        {2147483647, bytes({0x7F, 255, 255, 255})},
    };
    for (const LongCase& c : cases) {
        EXPECT_EQ(modMain::LongToBytes(c.number), c.bytes) << c.number;
        // BytesToLong reads the first four bytes and ignores what follows, so it can be given a
        // buffer that goes on after the number.
        EXPECT_EQ(modMain::BytesToLong(c.bytes + QByteArray("tail")), c.number) << c.number;
    }
}

// Numbers are carried without a sign: -1 is refused with error 5 on the way out, and 0x80000000,
// one above the largest 32-bit value, overflows with error 6 on the way back. Fewer than four
// bytes give error 5.
TEST(LongToBytes, RefusesWhatFourBytesCannotCarry) {
    EXPECT_EQ(vbErrorOf([] { modMain::LongToBytes(-1); }), 5);
    EXPECT_EQ(vbErrorOf([] { modMain::BytesToLong(bytes({0x80, 0, 0, 0})); }), 6);
    EXPECT_EQ(vbErrorOf([] { modMain::BytesToLong(bytes({1, 2, 3})); }), 5);
}

} // namespace
