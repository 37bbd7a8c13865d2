#pragma once

#include "document/qcDocument.h"
#include "printing/dialogs/qcPrinter.h"
#include "tests/document/document_test.h"
#include "tests/support/document_outline.h"

#include <QStringList>
#include <memory>
#include <vector>

// Report tests: a printer object on the A4 paper printer whose fonts measure by fixed widths (every grapheme 10
// twips wide per point, 12 in bold; a line 20 twips high per point), so every length and page break is the same
// on every machine. The fake clock stands at 15/01/2026 09:00:00.
class ReportTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        printer = std::make_unique<qcPrinter>();
    }
    void TearDown() override {
        printer.reset();
        DocumentTest::TearDown();
    }

    qcDocument& doc() { return printer->Document(); }

    // The texts drawn on `page`, in the order drawn.
    std::vector<DrawCall> textsOnPage(int32_t page) {
        doc().Pages();
        paper.clearCalls();
        printer->PrintText(paper, page, page, drawn);
        drawn = false;
        std::vector<DrawCall> texts;
        for (const DrawCall& call : paper.calls())
            if (call.kind == DrawCall::Kind::Text) texts.push_back(call);
        return texts;
    }

    // The outline lines that start with `start`.
    QStringList outlineLinesStarting(const QString& start) {
        QStringList lines;
        for (const QString& line : documentOutline(doc()))
            if (line.startsWith(start)) lines << line;
        return lines;
    }

    std::unique_ptr<qcPrinter> printer;

private:
    bool drawn = false;
};
