// Saving and loading a timesheet mirror of 1,000 employees (about 1,000 pages of A4: per employee a title, a
// heading row and 31 rows of 6 cells) with a bank logo drawn on every page, against fwrite and fread of the same
// file's bytes. Save is timed whole (the document text, compressing it and the logo, writing the file in one
// step and syncing it); Load into a new document, whose release is left out of the time. Each against its anchor in
// pairs run one right after the other (bench/paired_timing.h), whose ratios' median, lowest and highest are printed
// with the machine's load. Targets: Save at most 1 s, Load at most 1.5 s.
#include "bench/paired_timing.h"
#include "bench/qt_benchmark_main.h"
#include "document/fixed_metrics.h"
#include "document/page_values.h"
#include "document/paper_printer.h"
#include "document/picture.h"
#include "document/qcDocument.h"
#include "document/qcImage.h"
#include "tests/support/mirror_document.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {

constexpr int kEmployees = 1000;

int g_pages = 0;
qint64 g_fileBytes = 0;

// A company logo as reports paste it: flat colours and a few bars, 600 × 200 pixels.
Picture companyLogo() {
    QImage image(600, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(10, 10, 180, 180, QColor(0x1F, 0x4E, 0x79));
    painter.fillRect(200, 40, 380, 50, QColor(0xF2, 0x8C, 0x28));
    for (int bar = 0; bar < 6; ++bar)
        painter.fillRect(200, 110 + bar * 14, 120 + bar * 40, 8, Qt::black);
    painter.end();
    return Picture(image);
}

// The mirror and its saved file, made once for every benchmark.
class SavedMirror {
public:
    SavedMirror() : m_printer(std::make_shared<FixedMetrics>()) {
        setPrinter(&m_printer);
        resetPageValues();
        m_document = std::make_unique<qcDocument>();
        buildMirrorDocument(*m_document, kEmployees);
        const Picture logo = companyLogo();
        m_document->AddBankImage(QStringLiteral("Logo"), &logo);
        m_document->AddImage(true, nullptr, {}, QStringLiteral("Logo"));
        const std::shared_ptr<qcImage> onEveryPage = m_document->AbsoluteItems().RecentPicture();
        onEveryPage->setWidth(30);
        onEveryPage->setLeft(150);
        g_pages = m_document->Pages();
        m_document->Save(path());
        QFile file(path());
        file.open(QIODevice::ReadOnly);
        m_bytes = file.readAll();
        g_fileBytes = m_bytes.size();
    }
    ~SavedMirror() {
        m_document.reset();
        setPrinter(nullptr);
    }
    qcDocument& document() const { return *m_document; }
    QString path() const { return m_folder.filePath(QStringLiteral("espelho.qdoc")); }
    const QByteArray& bytes() const { return m_bytes; }

private:
    QTemporaryDir m_folder;
    PaperPrinter m_printer;
    std::unique_ptr<qcDocument> m_document;
    QByteArray m_bytes;
};

SavedMirror& mirror() {
    static SavedMirror saved;
    return saved;
}

void save(SavedMirror& saved) {
    saved.document().Save(saved.path());
}

// Into a new document, released outside the time.
Timing load(SavedMirror& saved) {
    auto loaded = std::make_unique<qcDocument>();
    return paired_timing::timed([&] { benchmark::DoNotOptimize(loaded->Load(saved.path())); });
}

class RawFile {
public:
    explicit RawFile(const SavedMirror& saved)
        : m_saved(saved), m_written(QFile::encodeName(saved.path() + QStringLiteral(".raw"))),
          m_read(QFile::encodeName(saved.path())), m_buffer(saved.bytes().size(), Qt::Uninitialized) {}

    void write() const {
        FILE* file = std::fopen(m_written.constData(), "wb");
        std::fwrite(m_saved.bytes().constData(), 1, static_cast<size_t>(m_saved.bytes().size()), file);
        std::fclose(file);
    }
    void read() {
        FILE* file = std::fopen(m_read.constData(), "rb");
        benchmark::DoNotOptimize(std::fread(m_buffer.data(), 1, static_cast<size_t>(m_buffer.size()), file));
        std::fclose(file);
    }

private:
    const SavedMirror& m_saved;
    QByteArray m_written;
    QByteArray m_read;
    QByteArray m_buffer;
};

// Google Benchmark's own timings of each, for a profile of one of them (--benchmark_filter); the ratios come from
// the pairs below.
void BM_Save(benchmark::State& state) {
    SavedMirror& saved = mirror();
    for (auto _ : state)
        save(saved);
}

void BM_Load(benchmark::State& state) {
    SavedMirror& saved = mirror();
    for (auto _ : state)
        state.SetIterationTime(load(saved).wallSeconds);
}

void BM_Fwrite(benchmark::State& state) {
    const RawFile raw(mirror());
    for (auto _ : state)
        raw.write();
}

void BM_Fread(benchmark::State& state) {
    RawFile raw(mirror());
    for (auto _ : state)
        raw.read();
}

BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_Fwrite)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Fread)->Unit(benchmark::kMillisecond)->Iterations(10);

constexpr int kPairs = 11;

void printRatios() {
    SavedMirror& saved = mirror();
    RawFile raw(saved);
    const auto saveMirror = [&] { save(saved); };
    const auto loadMirror = [&] { return load(saved); };
    const auto write = [&] { raw.write(); };
    const auto read = [&] { raw.read(); };
    paired_timing::warmUp(saveMirror);
    paired_timing::warmUp(write);
    paired_timing::warmUp(loadMirror);
    paired_timing::warmUp(read);
    std::printf("\nTimesheet mirror of %d employees: %d pages, a file of %.1f MB\n", kEmployees, g_pages,
                static_cast<double>(g_fileBytes) / (1024 * 1024));
    printPairedRatio("Save", "Save", "fwrite", timeInPairs(kPairs, saveMirror, write), "target: Save <= 1 s");
    printPairedRatio("Load", "Load", "fread", timeInPairs(kPairs, loadMirror, read), "target: Load <= 1.5 s");
}

} // namespace

int main(int argc, char** argv) {
    return runQtBenchmarks(argc, argv, [] {
        printRatios();
        printLoadAverage();
    });
}
