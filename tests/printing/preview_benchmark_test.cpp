// The preview benchmark times the program's page against plain QPainter drawing its texts and lines; a ratio
// against a page drawn otherwise would compare other work. So a page the plain code does not draw to the pixel ends
// the benchmark before any figure, with status 1, and a page it does draw so gives the figures.
#include "document/picture.h"
#include "document/qcDocument.h"
#include "tests/document/document_object_test.h"

#include <QImage>
#include <QProcess>

namespace {

class PreviewBenchmark : public DocumentObjectTest {
protected:
    struct Run {
        int status = -1;
        QString output;
    };
    // bench_preview on the saved document, without Google Benchmark's own timings.
    Run benchmarkOn(const QString& file) {
        QProcess bench;
        bench.setProcessChannelMode(QProcess::MergedChannels);
        bench.start(QStringLiteral(HORALIS_BENCH_PREVIEW),
                    {QStringLiteral("--document=") + file, QStringLiteral("--benchmark_filter=^$")});
        EXPECT_TRUE(bench.waitForFinished(300000));
        return {bench.exitStatus() == QProcess::NormalExit ? bench.exitCode() : -1,
                QString::fromLocal8Bit(bench.readAll())};
    }
    QString saved(const QString& name) {
        const QString file = pathInProgramFolder(name);
        EXPECT_TRUE(doc->Save(file));
        return file;
    }
};

TEST_F(PreviewBenchmark, APageThePlainCodeCannotDrawGivesNoFigure) {
    doc->AddFormatBlock(QStringLiteral("Folha de registro"));
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    const Picture picture(logo);
    doc->AddImage(false, &picture);
    const Run run = benchmarkOn(saved(QStringLiteral("com_figura.qdoc")));
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_TRUE(run.output.contains(QStringLiteral("The plain page differs"))) << run.output;
    EXPECT_FALSE(run.output.contains(QStringLiteral("median"))) << run.output;
}

TEST_F(PreviewBenchmark, APageOfTextsAndLinesGivesTheRatios) {
    doc->AddFormatBlock(QStringLiteral("Folha de registro"));
    const Run run = benchmarkOn(saved(QStringLiteral("so_texto.qdoc")));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.output.contains(QStringLiteral("Page 1 twenty times: PreviewPage"))) << run.output;
}

} // namespace
