#pragma once

#include "document/qcDocument.h"
#include "document/qcFormatBlock.h"
#include "printing/engine/block_drawing.h"
#include "tests/document/document_object_test.h"

#include <QString>
#include <ostream>
#include <vector>

// Drawing tests: a document on the A4 paper printer with fixed metrics, which records what it is asked to draw
// (Arial 10: every character 100 twips wide, every line 200 high; bold 120 wide).
class PrintingTest : public DocumentObjectTest {
protected:
    // A text drawn, where it was drawn.
    struct Drawn {
        QString text;
        float x;
        float y;
        bool operator==(const Drawn&) const = default;
        friend void PrintTo(const Drawn& drawn, std::ostream* out) {
            *out << '"' << drawn.text << "\" at (" << drawn.x << ", " << drawn.y << ")";
        }
    };

    std::vector<Drawn> textsDrawn() const {
        std::vector<Drawn> texts;
        for (const DrawCall& call : paper.calls())
            if (call.kind == DrawCall::Kind::Text) texts.push_back(Drawn{call.text, call.x1, call.y1});
        return texts;
    }
    std::vector<DrawCall> callsOf(DrawCall::Kind kind) const {
        std::vector<DrawCall> found;
        for (const DrawCall& call : paper.calls())
            if (call.kind == kind) found.push_back(call);
        return found;
    }
    // The texts drawn on each line (by their top), joined, top to bottom.
    static std::vector<QString> lineTexts(const std::vector<Drawn>& texts) {
        std::vector<std::pair<float, QString>> lines;
        for (const Drawn& drawn : texts) {
            if (lines.empty() || lines.back().first != drawn.y)
                lines.emplace_back(drawn.y, drawn.text);
            else
                lines.back().second += drawn.text;
        }
        std::vector<QString> joined;
        for (const auto& line : lines)
            joined.push_back(line.second);
        return joined;
    }

    // A flowing block in Arial 10 without inner margin, measured.
    static std::shared_ptr<qcFormatBlock> standaloneBlock(const QString& text, int32_t alignment = 0) {
        auto block = std::make_shared<qcFormatBlock>();
        block->setFontName(QStringLiteral("Arial"));
        block->setFontSize(10);
        block->setAlignment(alignment);
        block->setBorderMargin(0);
        block->setText(text);
        block->GetSize(0, true);
        return block;
    }
};
