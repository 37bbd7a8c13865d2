/*
 * Draws a print job into a temporary PDF and, once it is finished, puts that file where the chosen
 * printer needs it. The drawing methods go through page(), which opens the job on first use from
 * the current choice, title and output file; NewPage can open one too. EndDoc ends the drawing,
 * hands the file over and then drops the job, while KillDoc drops it without handing over. The
 * choice of printer outlives a job; title and output file do not, so they are set anew before the
 * next job's first drawing.
 */
#include "printing/engine/sheet_printer.h"

#include "document/page_values.h"
#include "document/paper_printer.h"
#include "platform/file_replace.h"
#include "platform/printer_catalog.h"
#include "platform/ui_host.h"
#include "printing/engine/page_painter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>
#include <cerrno>
#include <cstring>
#include <optional>

// Members are destroyed in reverse order, so the painters go before the writer and the writer
// before the file or buffer it writes to. Keep that order when adding a member.
struct SheetPrinter::Job {
    QString printer; // the printer the job was begun on
    QTemporaryFile file;
    std::optional<QString> failure; // the file could not be made: the job is drawn into `discarded`
    QBuffer discarded;
    std::unique_ptr<QPdfWriter> writer;
    std::optional<QPainter> painter;
    std::unique_ptr<PagePainter> pagePainter;
    // Opening the job already begins sheet 1; NewPage adds one, so two calls after a first drawing
    // give 3.
    int32_t pages = 1;

    explicit Job(const QString& templateName) : file(templateName) { file.setAutoRemove(true); }
    // Ends the drawing, which writes the file out; the painter must go before the writer.
    void finishDrawing() {
        // Built on *painter, so it goes first.
        pagePainter.reset();
        if (painter) painter->end();
        painter.reset();
        writer.reset();
    }
};

namespace {

QPageLayout sheetLayout(int32_t paperCode, int32_t orientation) {
    const QPageSize::PageSizeId id = QPageSize::id(paperCode);
    // QPageSize::id() gives Custom for a code it has no size for; such a sheet is laid out as A4.
    return QPageLayout(QPageSize(id == QPageSize::Custom ? QPageSize::A4 : id),
                       orientation == orientation::kLandscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

// Where the job is drawn: beside the file it will replace when that is known (so the rename stays on one file
// system), else in the temporary folder.
QString temporaryTemplate(const QString& outputFile) {
    if (outputFile.isEmpty()) return QDir::temp().filePath(QStringLiteral("horalis-impressao-XXXXXX.pdf"));
    const QFileInfo target(outputFile);
    // QTemporaryFile replaces the X's: "/a/conta.pdf" is drawn in something like
    // "/a/.conta.pdf.kTzQbe".
    return target.absoluteDir().filePath(QStringLiteral(".") + target.fileName() + QStringLiteral(".XXXXXX"));
}

// Reads errno, so call it directly after the failed call, before anything else can overwrite it.
QString systemReason() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Puts the finished file in the place of `target`; across file systems through a copy made beside it first.
std::optional<QString> moveOver(const QString& from, const QString& target) {
    if (replaceFile(from, target)) return std::nullopt;
    // EXDEV means the two paths lie on different file systems, where a rename cannot work; only
    // then is a copy worth trying.
    if (errno != EXDEV) return systemReason();
    QTemporaryFile beside(temporaryTemplate(target));
    if (!beside.open()) return beside.errorString();
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) return source.errorString();
    // A short write or a failed flush stops here, before the target is touched; `beside` then
    // deletes its own partial copy.
    if (beside.write(source.readAll()) != source.size() || !beside.flush()) return beside.errorString();
    beside.close();
    if (!replaceFile(beside.fileName(), target)) return systemReason();
    beside.setAutoRemove(false); // it is the target now
    return std::nullopt;
}

} // namespace

SheetPrinter::SheetPrinter(std::shared_ptr<const TextMetrics> metrics) : PrinterDevice(std::move(metrics)) {}

SheetPrinter::~SheetPrinter() {
    // An unfinished job is abandoned, not printed. The call is qualified because a destructor
    // cannot reach a derived class's override.
    SheetPrinter::KillDoc();
}

QStringList SheetPrinter::printerNames() const {
    return printerCatalog().printers().value_or(QStringList());
}

std::vector<OfferedPrinter> SheetPrinter::printerList() const {
    return printerCatalog().printerList().value_or(std::vector<OfferedPrinter>());
}

SheetPrinter::Choice SheetPrinter::choiceOf(const QString& name) {
    Choice chosen;
    chosen.name = name;
    chosen.port = printerCatalog().portOf(name);
    const int32_t code = printerCatalog().paperCodeOf(name);
    // sheetIn() dereferences sheetTwips() unchecked, so a code without a known size must not get
    // into the choice.
    chosen.paperCode = sheetTwips(code) ? code : paper_code::kA4;
    return chosen;
}

SheetPrinter::Choice& SheetPrinter::choice() const {
    if (!m_choice) m_choice = choiceOf(printerCatalog().defaultPrinter());
    return *m_choice;
}

void SheetPrinter::selectPrinter(const QString& name) {
    // Replaces the whole choice, so paper and orientation set earlier are lost; set them after
    // selecting.
    m_choice = choiceOf(name);
}

void SheetPrinter::setPaperSize(int32_t code) {
    if (!sheetTwips(code)) raiseInvalidPropertyValue();
    choice().paperCode = code;
}

void SheetPrinter::setOrientation(int32_t value) {
    if (value != orientation::kPortrait && value != orientation::kLandscape) raiseInvalidPropertyValue();
    choice().orientation = value;
}

QSizeF SheetPrinter::sheetIn(int32_t value) const {
    const QSizeF portrait = *sheetTwips(choice().paperCode);
    // Sizes are kept upright: 12240 by 15840 twips becomes 15840 by 12240 in landscape.
    return value == orientation::kLandscape ? portrait.transposed() : portrait;
}

float SheetPrinter::scaleWidth() const {
    return static_cast<float>(sheetIn(choice().orientation).width());
}

float SheetPrinter::scaleHeight() const {
    return static_cast<float>(sheetIn(choice().orientation).height());
}

int32_t SheetPrinter::jobPages() const {
    return m_job ? m_job->pages : 0;
}

void SheetPrinter::openJob() {
    const Choice& chosen = choice();
    // The output file matters here only for the PDF printer, and only if it was set before the
    // first drawing.
    auto job = std::make_unique<Job>(temporaryTemplate(chosen.name == pdfPrinterName() ? m_outputFile : QString()));
    job->printer = chosen.name;
    QIODevice* sink = &job->file;
    if (!job->file.open()) {
        // Drawing goes on, into nothing; EndDoc says why nothing was printed.
        job->failure = job->file.errorString();
        job->discarded.open(QIODevice::WriteOnly);
        sink = &job->discarded;
    }
    job->writer = std::make_unique<QPdfWriter>(sink);
    job->writer->setResolution(static_cast<int>(kLayoutDotsPerInch));
    // The layout has to be set before the painter begins, since that starts the first sheet.
    job->writer->setPageLayout(sheetLayout(chosen.paperCode, chosen.orientation));
    job->writer->setTitle(m_title);
    job->writer->setCreator(QStringLiteral("Horalis"));
    job->painter.emplace(job->writer.get());
    job->pagePainter = std::make_unique<PagePainter>(*job->painter, kTwipsPerLayoutPixel);
    // Stored last, so m_job never points to a half-built job.
    m_job = std::move(job);
}

PagePainter& SheetPrinter::page() {
    if (!m_job) openJob();
    return *m_job->pagePainter;
}

void SheetPrinter::NewPage() {
    if (!m_job) openJob();
    ++m_job->pages;
    // Set before newPage() so that it applies to the new sheet: paper or orientation changed
    // during a job shows from the next sheet on.
    m_job->writer->setPageLayout(sheetLayout(choice().paperCode, choice().orientation));
    m_job->writer->newPage();
}

void SheetPrinter::drawText(float x, float y, const QString& text) {
    page().text(x, y, text, font(), ascent(), foreColor());
}

void SheetPrinter::drawLine(float x1, float y1, float x2, float y2, int32_t color) {
    page().line(x1, y1, x2, y2, color, drawWidth());
}

void SheetPrinter::drawFilledBox(float x1, float y1, float x2, float y2, int32_t color) {
    page().box(x1, y1, x2, y2, color);
}

void SheetPrinter::paintPicture(const Picture& picture, float x, float y, float width, float height) {
    page().picture(picture, x, y, width, height);
}

// Returns the reason for a failure, or nullopt on success. The drawing is ended first because the
// PDF is complete only then.
std::optional<QString> SheetPrinter::handOver(Job& job) {
    job.finishDrawing();
    if (job.failure) return job.failure;
    // error() also tells of a write that failed earlier, while drawing, even if this flush
    // succeeds.
    if (!job.file.flush() || job.file.error() != QFileDevice::NoError) return job.file.errorString();
    job.file.close();
    // Goes by the printer the job was begun on, not the current choice. EndDoc drops the job and
    // its file right after this returns.
    if (job.printer != pdfPrinterName()) return printQueue().submit(job.printer, m_title, job.file.fileName());
    if (m_outputFile.isEmpty()) return QStringLiteral("nenhum arquivo foi escolhido");
    const std::optional<QString> failure = moveOver(job.file.fileName(), m_outputFile);
    if (!failure) job.file.setAutoRemove(false); // the file is the chosen one now
    return failure;
}

bool SheetPrinter::EndDoc() {
    if (!m_job) return true;
    // Copied because endJob() destroys the job before the message needs the name.
    const QString printerName = m_job->printer;
    const std::optional<QString> failure = handOver(*m_job);
    // Closed before the box opens, so jobOpen() is already false while the message shows.
    endJob();
    if (!failure) return true;
    msgBox(QStringLiteral("Não foi possível imprimir em %1: %2").arg(printerName, *failure), vb::vbExclamation);
    return false;
}

void SheetPrinter::KillDoc() {
    // Returning here leaves a title and output file set for a job not yet begun in place.
    if (!m_job) return;
    m_job->finishDrawing();
    endJob();
}

// The temporary file goes with the job, unless it became the chosen file.
void SheetPrinter::endJob() {
    m_job.reset();
    m_title.clear();
    m_outputFile.clear();
}

SheetPrinter* installedSheetPrinter() {
    return dynamic_cast<SheetPrinter*>(&printer());
}
