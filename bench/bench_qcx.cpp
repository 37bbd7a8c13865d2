// The document's qCx compressor against zlib on the same bytes: a 4 MB document text and a 6 MB flat-colour
// bitmap, the two kinds of part a saved document holds. Targets on each input: compressing takes no longer than
// zlib at level 6, expanding no longer than twice zlib's uncompress.
#include "document/qcx_codec.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <zlib.h>

namespace {

constexpr qsizetype kTextBytes = 4 * 1024 * 1024;
constexpr int kBitmapSide = 1416; // 1416 × 1416 × 3 bytes: 6 MB of pixels

// Block records as a timesheet report writes them: marked-up lines of names, dates, punches and balances.
QByteArray documentText() {
    static const char* const names[] = {"Ana Beatriz Souza",    "João Carlos Pereira", "Maria das Graças Lima",
                                        "Pedro Henrique Alves", "Luíza Fernandes",     "José Antônio Ribeiro"};
    static const char* const days[] = {"seg", "ter", "qua", "qui", "sex", "sáb", "dom"};
    std::mt19937 random(6103);
    QByteArray text;
    text.reserve(kTextBytes + 512);
    for (int record = 0; text.size() < kTextBytes; ++record) {
        text += "1\r\n<KEY=linha" + QByteArray::number(record) + ">\r\n<FONTNAME=Arial>\r\n<FONTSIZE=8>\r\n";
        text += QStringLiteral("<TEXT=<B>%1</B><TAB=60>Matrícula: %2<FORCE><ALIGN=RIGHT>%3/03/2024 %4")
                    .arg(QString::fromUtf8(names[random() % 6]))
                    .arg(1000 + random() % 9000, 5, 10, QLatin1Char('0'))
                    .arg(1 + random() % 28, 2, 10, QLatin1Char('0'))
                    .arg(QString::fromUtf8(days[random() % 7]))
                    .toLatin1();
        const int late = static_cast<int>(random() % 20);
        text += QStringLiteral("<TAB=110>08:%1 12:00 13:00 17:%2<TAB=160>+00:%3>\r\n")
                    .arg(late, 2, 10, QLatin1Char('0'))
                    .arg(static_cast<int>(random() % 60), 2, 10, QLatin1Char('0'))
                    .arg(late, 2, 10, QLatin1Char('0'))
                    .toLatin1();
        text += "<BORDERSTYLE=15>\r\n<SHOWBORDER=0>\r\n<KEEPWITHNEXT=-1>\r\n";
    }
    return text;
}

// A report logo as pictures are pasted into documents: flat colours over a white page, saved as a 24-bit BMP.
QByteArray flatColourBitmap() {
    QImage image(kBitmapSide, kBitmapSide, QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(80, 80, 1256, 300, QColor(0x1F, 0x4E, 0x79));
    painter.fillRect(80, 420, 600, 900, QColor(0xF2, 0x8C, 0x28));
    painter.fillRect(720, 420, 616, 440, QColor(0x70, 0xAD, 0x47));
    for (int bar = 0; bar < 12; ++bar)
        painter.fillRect(740, 900 + bar * 36, 300 + bar * 20, 18, Qt::black);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

struct Input {
    const char* name;
    QByteArray data;
    QByteArray qcx;
    QByteArray zlib;
};

QByteArray zlibCompress(const QByteArray& data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    QByteArray out(static_cast<qsizetype>(size), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.constData()),
              static_cast<uLong>(data.size()), 6);
    out.resize(static_cast<qsizetype>(size));
    return out;
}

QByteArray zlibUncompress(const QByteArray& compressed, qsizetype size) {
    QByteArray out(size, Qt::Uninitialized);
    uLongf outSize = static_cast<uLongf>(size);
    uncompress(reinterpret_cast<Bytef*>(out.data()), &outSize, reinterpret_cast<const Bytef*>(compressed.constData()),
               static_cast<uLong>(compressed.size()));
    return out;
}

std::vector<Input>& inputs() {
    static std::vector<Input> all = [] {
        std::vector<Input> made{{"text", documentText(), {}, {}}, {"bitmap", flatColourBitmap(), {}, {}}};
        for (Input& input : made) {
            input.qcx = qcx::compress(input.data).value_or(QByteArray());
            input.zlib = zlibCompress(input.data);
            if (qcx::expand(input.qcx) != input.data || zlibUncompress(input.zlib, input.data.size()) != input.data)
                std::fprintf(stderr, "%s does not come back whole\n", input.name);
        }
        return made;
    }();
    return all;
}

std::map<std::string, double> g_seconds; // mean wall time per run, by "input/work"

template <typename Work> void timed(benchmark::State& state, const Input& input, const char* work, Work run) {
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(run());
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    g_seconds[std::string(input.name) + "/" + work] = total / static_cast<double>(state.iterations());
    state.SetBytesProcessed(state.iterations() * input.data.size());
    state.SetLabel(input.name);
}

void BM_QcxCompress(benchmark::State& state) {
    const Input& input = inputs()[static_cast<size_t>(state.range(0))];
    timed(state, input, "qcx compress", [&] { return qcx::compress(input.data); });
}

void BM_ZlibCompress(benchmark::State& state) {
    const Input& input = inputs()[static_cast<size_t>(state.range(0))];
    timed(state, input, "zlib compress", [&] { return zlibCompress(input.data); });
}

void BM_QcxExpand(benchmark::State& state) {
    const Input& input = inputs()[static_cast<size_t>(state.range(0))];
    timed(state, input, "qcx expand", [&] { return qcx::expand(input.qcx); });
}

void BM_ZlibUncompress(benchmark::State& state) {
    const Input& input = inputs()[static_cast<size_t>(state.range(0))];
    timed(state, input, "zlib uncompress", [&] { return zlibUncompress(input.zlib, input.data.size()); });
}

BENCHMARK(BM_QcxCompress)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibCompress)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QcxExpand)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibUncompress)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

double megabytesPerSecond(const Input& input, const std::string& work) {
    const auto found = g_seconds.find(std::string(input.name) + "/" + work);
    return found == g_seconds.end() ? 0 : static_cast<double>(input.data.size()) / 1e6 / found->second;
}

double timeRatio(const Input& input, const char* ours, const char* theirs) {
    const std::string name(input.name);
    if (!g_seconds.count(name + "/" + ours) || !g_seconds.count(name + "/" + theirs)) return 0;
    return g_seconds[name + "/" + ours] / g_seconds[name + "/" + theirs];
}

void printSummary() {
    std::printf("\nSizes in bytes; compress (c) and expand (x) in MB/s of uncompressed data.\n");
    std::printf("%-7s %10s %10s %7s %10s %7s %9s %9s %9s %9s\n", "input", "bytes", "qCx", "ratio", "zlib", "ratio",
                "qCx c", "zlib c", "qCx x", "zlib x");
    for (const Input& input : inputs()) {
        const auto size = static_cast<double>(input.data.size());
        std::printf("%-7s %10lld %10lld %7.2f %10lld %7.2f %9.1f %9.1f %9.1f %9.1f\n", input.name,
                    static_cast<long long>(input.data.size()), static_cast<long long>(input.qcx.size()),
                    size / static_cast<double>(input.qcx.size()), static_cast<long long>(input.zlib.size()),
                    size / static_cast<double>(input.zlib.size()), megabytesPerSecond(input, "qcx compress"),
                    megabytesPerSecond(input, "zlib compress"), megabytesPerSecond(input, "qcx expand"),
                    megabytesPerSecond(input, "zlib uncompress"));
    }
    for (const Input& input : inputs()) {
        std::printf("%-7s compress %.2f x zlib (target <= 1), expand %.2f x uncompress (target <= 2)\n", input.name,
                    timeRatio(input, "qcx compress", "zlib compress"),
                    timeRatio(input, "qcx expand", "zlib uncompress"));
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSummary();
    return 0;
}
