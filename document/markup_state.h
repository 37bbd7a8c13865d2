#pragma once

#include <QString>
#include <cstdint>

// What the markup changes of a block while it is laid out, besides fonts and colour: the alignment and the
// indents in force (twips, measured inward from the block's own edges). Drawing keeps them in the block
// (CurAlignment, CurIndentLeft, CurIndentRight); measuring keeps a working copy of its own.
struct MarkupState {
    int32_t alignment = 0; // 0 left, 1 centre, 2 right, 3 justify
    float indentLeft = 0;
    float indentRight = 0;
};

// The block's own values that the closing tags go back to.
struct BaseStyle {
    QString fontName;
    float fontSize = 0;
    int32_t fontColor = 0;
    int32_t alignment = 0;
};
