// Saving and loading a timesheet mirror of 1,000 employees (about 1,000 pages of A4: per employee a title, a
// heading row and 31 rows of 6 cells) with a bank logo drawn on every page, against fwrite and fread of the same
// file's bytes. Save is timed whole (the document text, compressing it and the logo, writing the file in one
// step and syncing it); Load into a new document, whose release is left out of the time. Targets: Save at most
// 1 s, Load at most 1.5 s.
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
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kEmployees = 1000;

std::map<std::string, double> g_seconds; // mean wall time of one timed call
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

template <class Work> void timed(benchmark::State& state, const char* name, Work work) {
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    g_seconds[name] = total / static_cast<double>(state.iterations());
}

void BM_Save(benchmark::State& state) {
    SavedMirror& saved = mirror();
    timed(state, "Save", [&saved] { saved.document().Save(saved.path()); });
}

void BM_Load(benchmark::State& state) {
    SavedMirror& saved = mirror();
    double total = 0;
    for (auto _ : state) {
        auto loaded = std::make_unique<qcDocument>();
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(loaded->Load(saved.path()));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
        state.PauseTiming();
        loaded.reset();
        state.ResumeTiming();
    }
    g_seconds["Load"] = total / static_cast<double>(state.iterations());
}

void BM_Fwrite(benchmark::State& state) {
    SavedMirror& saved = mirror();
    const QByteArray name = QFile::encodeName(saved.path() + QStringLiteral(".raw"));
    timed(state, "fwrite", [&] {
        FILE* file = std::fopen(name.constData(), "wb");
        std::fwrite(saved.bytes().constData(), 1, static_cast<size_t>(saved.bytes().size()), file);
        std::fclose(file);
    });
}

void BM_Fread(benchmark::State& state) {
    SavedMirror& saved = mirror();
    const QByteArray name = QFile::encodeName(saved.path());
    QByteArray buffer(saved.bytes().size(), Qt::Uninitialized);
    timed(state, "fread", [&] {
        FILE* file = std::fopen(name.constData(), "rb");
        benchmark::DoNotOptimize(std::fread(buffer.data(), 1, static_cast<size_t>(buffer.size()), file));
        std::fclose(file);
    });
}

BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_Fwrite)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();
BENCHMARK(BM_Fread)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();

void printSummary() {
    std::printf("\nTimesheet mirror of %d employees: %d pages, a file of %.1f MB\n", kEmployees, g_pages,
                static_cast<double>(g_fileBytes) / (1024 * 1024));
    const auto line = [](const char* name, const char* baseline, double target) {
        const double seconds = g_seconds[name];
        std::printf("  %-5s %8.3f s   %-6s %8.4f s   ratio %7.1f   target <= %.1f s\n", name, seconds, baseline,
                    g_seconds[baseline], seconds / g_seconds[baseline], target);
    };
    line("Save", "fwrite", 1.0);
    line("Load", "fread", 1.5);
}

} // namespace

int main(int argc, char** argv) {
    const int result = runQtBenchmarks(argc, argv);
    printSummary();
    return result;
}
