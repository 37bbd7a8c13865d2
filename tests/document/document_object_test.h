#pragma once

#include "document/qcDocument.h"
#include "document/qcFormatBlock.h"
#include "document/qcImage.h"
#include "document/qcTextBlock.h"
#include "tests/document/document_test.h"

#include <QStringList>
#include <memory>

// Tests of the document object: a new document on the A4 paper printer with fixed metrics (printable area
// 10765.2 × 15706.8 twips with the starting margins of 567), the layout flags lowered as the print engine
// leaves them when it makes its document. In Arial 10 every character is 100 twips wide and every line 200
// high; a format block's inner margin of one printer pixel adds 2.4 twips above and below its text.
class DocumentObjectTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        doc = std::make_unique<qcDocument>();
        lowerFlags();
    }
    void TearDown() override {
        doc.reset();
        DocumentTest::TearDown();
    }

    static void lowerFlags() {
        pageValues().LayoutDirty = false;
        pageValues().PrinterDirty = false;
    }

    // "x" lines joined by CR LF: three characters a line, so line k starts at 1 + 3 (k - 1).
    static QString linesOfText(int lines) {
        QStringList parts;
        for (int line = 0; line < lines; ++line)
            parts << QStringLiteral("x");
        return parts.join(QStringLiteral("\r\n"));
    }

    // A flowing format block in Arial `size` whose lines are exactly 20 × size twips: no inner margin.
    std::shared_ptr<qcFormatBlock> addBareBlock(int lines, float size = 10) {
        doc->AddFormatBlock(linesOfText(lines), QStringLiteral("Arial"), size);
        std::shared_ptr<qcFormatBlock> block = doc->DocumentItems().RecentFormatBlock();
        block->setBorderMargin(0);
        return block;
    }

    // A flowing picture box of `height` twips (no inner margin, no border), with no picture.
    std::shared_ptr<qcImage> addPictureBox(float height) {
        doc->AddImage(false);
        std::shared_ptr<qcImage> picture = doc->DocumentItems().RecentPicture();
        picture->setBorderMargin(0);
        picture->setHeight(height);
        return picture;
    }

    std::shared_ptr<qcItem> item(int32_t position) { return doc->DocumentItems().Item(position); }
    std::shared_ptr<qcFormatBlock> blockAt(int32_t position) { return asFormatBlock(item(position)); }

    std::unique_ptr<qcDocument> doc;
};
