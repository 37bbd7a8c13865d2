#pragma once

#include "document/draw_target.h"
#include "platform/printer_catalog.h"

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class PagePainter;

// The program's printer: one of the catalog's printers (platform/printer_catalog.h), chosen by name. Every printer
// lays out alike: at 600 dpi, on the whole sheet of its paper in its orientation as sheetTwips() sizes it, with
// (0, 0) at the sheet's corner and no driver margins, so a document breaks its lines and pages the same on every
// printer. A job is drawn into a temporary PDF of that sheet (the first drawing opens it, NewPage starts another
// sheet) and only a finished job leaves it: EndDoc renames it over the chosen file when the printer is "PDF", or
// hands it to the print queue; KillDoc deletes it. A failed hand-over says so and leaves no half-written file.
class SheetPrinter : public PrinterDevice {
public:
    // On the catalog's default printer, taken when the printer is first used.
    explicit SheetPrinter(std::shared_ptr<const TextMetrics> metrics);
    ~SheetPrinter() override;
    SheetPrinter(const SheetPrinter&) = delete;
    SheetPrinter& operator=(const SheetPrinter&) = delete;

    // The catalog's printers, in its order; empty when it cannot list them.
    QStringList printerNames() const;
    std::vector<OfferedPrinter> printerList() const;
    // Makes `name` the printer: its port and paper, portrait. A job under way still goes where it was begun.
    void selectPrinter(const QString& name);

    QString deviceName() const override { return choice().name; }
    // The port the printer had in the catalog when it was chosen.
    QString port() const { return choice().port; }
    int32_t paperSize() const override { return choice().paperCode; }
    void setPaperSize(int32_t code) override;
    int32_t orientation() const override { return choice().orientation; }
    void setOrientation(int32_t value) override;
    float scaleWidth() const override;
    float scaleHeight() const override;
    // The sheet in `value`'s orientation, asked without turning the printer.
    QSizeF sheetIn(int32_t value) const;
    float twipsPerPixelX() const override { return static_cast<float>(kTwipsPerLayoutPixel); }
    float twipsPerPixelY() const override { return static_cast<float>(kTwipsPerLayoutPixel); }

    void paintPicture(const Picture& picture, float x, float y, float width, float height) override;

    // The job. Its title names it in the queue; the file is where "PDF" writes it. Both are forgotten when the
    // job ends, so a second job never overwrites the first one's file unasked.
    void setJobTitle(const QString& title) { m_title = title; }
    void setOutputFile(const QString& path) { m_outputFile = path; }
    bool jobOpen() const { return m_job != nullptr; }
    int32_t jobPages() const;
    // The job's steps are virtual so a test can watch a print run take them.
    virtual void NewPage();
    // Finishes the job and hands it over. False, after the box "Não foi possível imprimir em <impressora>:
    // <motivo>", when it could not be; the temporary file is gone either way. Without a job, nothing and true.
    virtual bool EndDoc();
    // Abandons the job: nothing of it is printed or saved.
    virtual void KillDoc();

protected:
    void drawText(float x, float y, const QString& text) override;
    void drawLine(float x1, float y1, float x2, float y2, int32_t color) override;
    void drawFilledBox(float x1, float y1, float x2, float y2, int32_t color) override;

private:
    struct Job;
    PagePainter& page(); // opens the job at its first drawing
    void openJob();
    std::optional<QString> handOver(Job& job);
    void endJob();

    // The printer, its port and the sheet jobs start on. The catalog's default is chosen when first asked for, not
    // when the program starts: asking the print system for its default loads its library, which a start that
    // prints nothing need not pay for.
    struct Choice {
        QString name;
        QString port;
        int32_t paperCode = 0;
        int32_t orientation = orientation::kPortrait;
    };
    Choice& choice() const;
    static Choice choiceOf(const QString& name);
    mutable std::optional<Choice> m_choice;
    QString m_title;
    QString m_outputFile;
    std::unique_ptr<Job> m_job;
};

// The installed printer when it is the program's own (not a test's paper printer); null otherwise.
SheetPrinter* installedSheetPrinter();
