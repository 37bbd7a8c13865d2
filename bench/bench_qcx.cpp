// The document's qCx compressor against zlib on the same bytes: a 4 MB document text and a 6 MB flat-colour
// bitmap, the two kinds of part a saved document holds. Targets on each input: compressing takes no longer than
// zlib at level 6, expanding no longer than twice zlib's uncompress. Each against zlib in pairs run one right after
// the other (bench/paired_timing.h), whose ratios' median, lowest and highest are printed with the machine's load;
// `--pairs=N` sets the number of pairs.
#include "bench/paired_timing.h"
#include "document/qcx_codec.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <random>
#include <zlib.h>

namespace {

constexpr qsizetype kTextBytes = 4 * 1024 * 1024;
constexpr int kPairs = 11;
constexpr int kRunsPerSide = 3;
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

// The compressor against zlib's on one input, in pairs run one right after the other (bench/paired_timing.h), each
// side three runs long so that one preemption does not make a pair's ratio.
template <class Ours, class Anchor>
PairedTimings inPairs(int pairs, const Input& input, const char* what, Ours ours, Anchor anchor, const char* goal) {
    const auto oursThrice = paired_timing::repeated(kRunsPerSide, ours);
    const auto anchorThrice = paired_timing::repeated(kRunsPerSide, anchor);
    paired_timing::warmUp([&] { oursThrice(), anchorThrice(); });
    const PairedTimings timings = timeInPairs(pairs, oursThrice, anchorThrice);
    const QByteArray title =
        QStringLiteral("%1, %2").arg(QString::fromLatin1(input.name), QString::fromLatin1(what)).toUtf8();
    printPairedRatio(title.constData(), "qCx", "zlib", timings, goal);
    return timings;
}

// Megabytes of uncompressed data a second, from the median of the pairs' times.
double megabytesPerSecond(const Input& input, double seconds) {
    return static_cast<double>(input.data.size()) * kRunsPerSide / 1e6 / seconds;
}

void timeInput(const Input& input, int pairs) {
    const PairedTimings compress = inPairs(
        pairs, input, "compress", [&] { benchmark::DoNotOptimize(qcx::compress(input.data)); },
        [&] { benchmark::DoNotOptimize(zlibCompress(input.data)); }, "goal <= 1");
    const PairedTimings expand = inPairs(
        pairs, input, "expand", [&] { benchmark::DoNotOptimize(qcx::expand(input.qcx)); },
        [&] { benchmark::DoNotOptimize(zlibUncompress(input.zlib, input.data.size())); }, "goal <= 2");
    const auto size = static_cast<double>(input.data.size());
    std::printf("%s: %lld bytes; qCx %lld (%.2f : 1), zlib %lld (%.2f : 1); compress %.1f against %.1f MB/s, expand "
                "%.1f against %.1f MB/s\n\n",
                input.name, static_cast<long long>(input.data.size()), static_cast<long long>(input.qcx.size()),
                size / static_cast<double>(input.qcx.size()), static_cast<long long>(input.zlib.size()),
                size / static_cast<double>(input.zlib.size()), megabytesPerSecond(input, compress.oursMedianSeconds()),
                megabytesPerSecond(input, compress.anchorMedianSeconds()),
                megabytesPerSecond(input, expand.oursMedianSeconds()),
                megabytesPerSecond(input, expand.anchorMedianSeconds()));
}

} // namespace

int main(int argc, char** argv) {
    const int pairs = paired_timing::pairsOption(argc, argv, kPairs);
    for (const Input& input : inputs())
        timeInput(input, pairs);
    printLoadAverage();
    return 0;
}
