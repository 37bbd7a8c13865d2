#pragma once

#include "document/markup.h"
#include "document/markup_state.h"

#include <QString>
#include <cstdint>
#include <optional>

class DrawTarget;
class qcFormatBlock;

// What one applied tag asks of the line scanner. Offsets are 0-based.
struct TagEffect {
    qsizetype close = 0;      // offset of the tag's ">": the scan goes on after it
    bool endsSegment = false; // a forced segment break
    bool isTab = false;       // the segment after it begins at a tab stop
};

// Applies the tags of one text: each change of font or colour is made on the printer first, which all
// measuring uses, and then copied from the printer to the drawing target (the printer itself, or the
// preview picture, which thus shows the printer's sizes); alignment and indents go to the markup state.
//
// A value that cannot be used (a colour, size, indent or tab position that is no number, a colour beyond
// 32 bits, a device that refuses it) keeps the setting as it was; the tag still counts, is not printed, and
// a tab or indent tag still ends its segment. The first such value shows the print engine's error box,
// naming FormatText of qcPrinter; `problemShown` remembers it for the block, so a template drawn for every
// cell of a table shows it once.
class TagApplier {
public:
    TagApplier(QStringView text, BaseStyle base, MarkupState& state, DrawTarget& printer, DrawTarget& target,
               bool& problemShown);

    // The tag whose "<" is at `open`, applied; none (and nothing changed) when the "<" is ordinary text.
    std::optional<TagEffect> applyAt(qsizetype open);

private:
    void apply(const markup::Tag& tag);
    void setColor(int32_t color);
    template <class Copy> void copyToTarget(Copy copy);
    void reportUnusable(int32_t number, const QString& description);

    QStringView m_text;
    BaseStyle m_base;
    MarkupState& m_state;
    DrawTarget& m_printer;
    DrawTarget& m_target;
    bool& m_problemShown;
    markup::CloseFinder m_closes;
};

// The tags of a block as drawing applies them: on printer() and `target`, into the block's CurAlignment and
// CurIndent values, over its laid-out text. The print engine's layout pass scans a block with it.
TagApplier drawingTags(qcFormatBlock& block, DrawTarget& target);

// The flags FormatText hands back to its caller: it only ever sets ForceLineBreak (the caller clears it)
// and sets or clears IsTab on every call.
struct FormatTextFlags {
    bool ForceLineBreak = false;
    bool IsTab = false;
};

// Recognises and applies the tag at the 1-based position `start` of the block's laid-out text (its
// field-substituted text for a header or footer block, else its Text, which on a template is the text
// being drawn through it): the printer's and the target's fonts and colour, the block's CurAlignment and
// CurIndent values. Returns the position of the tag's ">", or 0 when the "<" is ordinary text. The printer
// is printer(); `target` may be that printer.
int32_t FormatText(qcFormatBlock& block, DrawTarget& target, int32_t start, FormatTextFlags& flags);
