// Damaged copies of a saved document, loaded by the thousand against the document library built with
// AddressSanitizer and UndefinedBehaviorSanitizer: every one loads whole, raises VbError 321 or, when it no
// longer starts as a document file or document, is turned away as the file says; none crashes, hangs or
// reads outside the file.
#include "document/fixed_metrics.h"
#include "document/page_values.h"
#include "document/paper_printer.h"
#include "document/qcDocument.h"
#include "document/qcx_codec.h"
#include "platform/scripted_ui_host.h"
#include "tests/document/every_item_document.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>

namespace {

constexpr int kMutations = 5000;
constexpr uint32_t kSeed = 20240125;
constexpr qsizetype kPartsAt = 15; // the container's picture lengths, then its CR

// Puts the most significant byte first, the order numberAt reads: 0x7FFFFFFF becomes 7F FF FF FF.
QByteArray bigEndian(uint32_t number) {
    QByteArray bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += static_cast<char>((number >> shift) & 0xFF);
    return bytes;
}

// Four bytes must lie at the given position; the caller sees to that by reading the intact sample.
// The cast to uint8_t keeps a byte such as FF from being sign-extended and setting all the higher
// bits.
uint32_t numberAt(const QByteArray& bytes, qsizetype at) {
    uint32_t number = 0;
    for (qsizetype i = at; i < at + 4; ++i)
        number = number << 8 | static_cast<uint8_t>(bytes[i]);
    return number;
}

// Where the sample holds lengths: the container's count and part lengths, and the recorded length inside
// every compressed part.
std::vector<qsizetype> lengthFields(const QByteArray& file) {
    const uint32_t pictures = numberAt(file, 7);
    std::vector<qsizetype> fields{7, 11};
    // The first part begins after the picture lengths and the CR: with two pictures the lengths
    // stand at 15 and 19, the CR at 23 and the part at 24.
    qsizetype part = kPartsAt + 4 * pictures + 1;
    std::vector<uint32_t> partLengths{numberAt(file, 11)};
    for (uint32_t i = 0; i < pictures; ++i) {
        fields.push_back(kPartsAt + 4 * i);
        partLengths.push_back(numberAt(file, kPartsAt + 4 * i));
    }
    // The parts follow one another in the order of their lengths, so a running sum finds each
    // start. A part that is not compressed adds no field of its own.
    for (const uint32_t length : partLengths) {
        if (qcx::isCompressed(QByteArrayView(file).sliced(part, length))) fields.push_back(part + 7);
        part += length;
    }
    return fields;
}

class DocumentFileFuzz : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        setUiHost(&host);
        setPrinter(&paper);
        resetPageValues();
        doc = std::make_unique<qcDocument>();
    }
    void TearDown() override {
        // The document goes while the host and printer are still set. Both belong to the fixture,
        // which is destroyed after the test, so the global pointers to them must be cleared as
        // well.
        doc.reset();
        setPrinter(nullptr);
        setUiHost(nullptr);
        resetPageValues();
    }

    QByteArray savedSample() {
        buildEveryItemDocument(*doc);
        const QString path = folder.filePath("amostra.qdoc");
        doc->Save(path);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    enum Outcome { kLoaded, kDamaged, kNotADocumentFile, kNotADocument, kOutcomes };

    // Loads `bytes` as a file and says how it went; anything but the four outcomes fails the test.
    Outcome load(const QByteArray& bytes, const std::string& what) {
        const QString path = folder.filePath("danificado.qdoc");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        const bool startsAsAContainer = bytes.startsWith("qPrint2");
        // Only a file without the full seven-byte start may bring up this message. It is announced
        // before Load so that the host can match it; a message that never comes or was not
        // announced fails the checks below.
        if (!startsAsAContainer) host.expectMessage(QStringLiteral("Unrecognised File Format"));
        Outcome outcome = kLoaded;
        try {
            if (!doc->Load(path)) outcome = startsAsAContainer ? kNotADocument : kNotADocumentFile;
        } catch (const VbError& error) {
            // Another error number fails the test but still counts as damaged, so the run goes on
            // to the next copy.
            EXPECT_EQ(error.number(), 321) << what << ": " << error.description();
            outcome = kDamaged;
        }
        EXPECT_TRUE(host.pendingExpectations().isEmpty()) << what;
        EXPECT_TRUE(host.unexpected().isEmpty()) << what;
        // One document serves every load, so a count of 0 also shows that nothing stays behind
        // from an earlier copy that did load.
        if (outcome != kLoaded) {
            EXPECT_EQ(doc->DocumentItems().Count(), 0) << what;
        }
        return outcome;
    }

    QTemporaryDir folder;
    ScriptedUiHost host;
    PaperPrinter paper{std::make_shared<FixedMetrics>()};
    std::unique_ptr<qcDocument> doc;
};

TEST_F(DocumentFileFuzz, EveryTruncationLoadsNothingAndRaises321) {
    const QByteArray sample = savedSample();
    int outcomes[kOutcomes] = {};
    for (qsizetype size = 0; size < sample.size(); ++size)
        ++outcomes[load(sample.left(size), "cut to " + std::to_string(size) + " bytes")];
    // The sizes 0 to 6 cut into the seven-byte start and give the 7 refusals; every longer cut
    // must raise 321. These add up to the sample's size, which leaves no room for the fourth
    // outcome.
    EXPECT_EQ(outcomes[kLoaded], 0);
    EXPECT_EQ(outcomes[kNotADocumentFile], 7);
    EXPECT_EQ(outcomes[kDamaged], sample.size() - 7);
    EXPECT_EQ(load(sample, "whole"), kLoaded);
}

TEST_F(DocumentFileFuzz, MutatedCopiesLoadWholeOrRaise321) {
    const QByteArray sample = savedSample();
    const std::vector<qsizetype> lengths = lengthFields(sample);
    // The fixed seed repeats the same mutations on each run with the same standard library. One
    // more or one fewer draw in the loop changes all the mutations after it.
    std::mt19937 random(kSeed);
    const auto anyOf = [&random](qsizetype count) {
        return static_cast<qsizetype>(std::uniform_int_distribution<qsizetype>(0, count - 1)(random));
    };
    int outcomes[kOutcomes] = {};
    for (int m = 0; m < kMutations; ++m) {
        QByteArray copy = sample;
        const qsizetype at = anyOf(copy.size());
        std::string what;
        switch (anyOf(4)) {
        case 0:
            // A flip always changes the byte, whereas writing 00 or FF may meet that value already
            // there and leave a copy equal to the sample, which then loads.
            copy[at] = static_cast<char>(copy[at] ^ (1 << anyOf(8)));
            what = "bit flipped at " + std::to_string(at);
            break;
        case 1:
            copy[at] = '\0';
            what = "00 at " + std::to_string(at);
            break;
        case 2:
            copy[at] = '\xFF';
            what = "FF at " + std::to_string(at);
            break;
        default: {
            const qsizetype field = lengths[static_cast<size_t>(anyOf(static_cast<qsizetype>(lengths.size())))];
            // Either the largest positive signed 32-bit number, far beyond the file's end, or
            // nothing at all. Four bytes replace four, so the rest of the file stays where it was.
            const uint32_t length = anyOf(2) ? 0x7FFFFFFFu : 0u;
            copy.replace(field, 4, bigEndian(length));
            what = "length at " + std::to_string(field) + " set to " + std::to_string(length);
        }
        }
        ++outcomes[load(copy, what)];
    }
    std::printf("%d mutations: %d loaded, %d damaged (321), %d not a document file, %d not a document\n", kMutations,
                outcomes[kLoaded], outcomes[kDamaged], outcomes[kNotADocumentFile], outcomes[kNotADocument]);
    // load has already judged each copy; these two make sure that the mutations reach both ends,
    // and were not all harmless or all refused.
    EXPECT_GT(outcomes[kLoaded], 0);
    EXPECT_GT(outcomes[kDamaged], 0);
}

} // namespace
