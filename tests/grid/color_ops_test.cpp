/*
 * Checks the colour arithmetic on integers that hold red in the low byte and blue in the third.
 * TranslateOleColor turns system colour numbers into such integers, or gives -1 when it can't.
 * Blending and adjusting accept untranslated input, so the tables include system numbers and -1 as
 * well as plain colours.
 */
#include "grid/draw_primitives.h"
#include "platform/system_colors.h"

#include <gtest/gtest.h>

using namespace grid;

namespace {

// With the top bit set, the number selects a system colour: 0x8000001E still resolves, while
// 0x8000001F gives -1. A plain colour passes unchanged, but 0x01000003, with a stray bit above the
// three colour bytes, also gives -1.
TEST(TranslateOleColor, PlainColoursPassAndSystemColoursComeFromTheFixedTable) {
    struct Case {
        uint32_t ole;
        int32_t rgb;
    };
    const Case cases[] = {
        {0x00000000, 0x000000}, {0x00C0E0FF, 0xC0E0FF}, {0x80000005, 0xFFFFFF}, {0x80000008, 0x000000},
        {0x8000000D, 0xC56A31}, {0x8000000F, 0xD8E9EC}, {0x80000015, 0x646F71}, {0x80000016, 0xE2EFF1},
        {0x8000001E, 0xD8E9EC}, {0x8000001F, -1},       {0x80FFFFFF, -1},       {0x01000003, -1},
        {0xFFFFFFFF, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(system_colors::TranslateOleColor(static_cast<int32_t>(c.ole)), c.rgb) << std::hex << c.ole;
}

// In a blend the amount is the weight of the first colour out of 255: white over black at 150
// gives 150, or 0x96, in each channel. Adjust and Add shift each channel by the amount and clamp
// it to 0..255, so 0xE0 + 50 = 274 becomes 0xFF without carrying into its neighbour.
TEST(ColorOperations, BlendAdjustAndAdd) {
    enum Op { Blend, Adjust, Add };
    struct Case {
        Op op;
        int32_t colour;
        int32_t other; // blend: colour B
        int32_t amount;
        int32_t expected;
    };
    const Case cases[] = {
        {Blend, 0xFFFFFF, 0x000000, 150, 0x969696},
        {Blend, 0xFFFFFF, 0x000000, 255, 0xFFFFFF},
        {Blend, 0xFFFFFF, 0x000000, 0, 0x000000},
        {Blend, 0xFFFFFF, 0x000000, 128, 0x808080},
        {Blend, 0x0000FF, 0xFF0000, 128, 0x7F0080},
        {Blend, -1, 0x000000, 255, 0xFFFFFF}, // an untranslated colour blends as white
        {Adjust, 0xFF8040, 0, -50, 0xCD4E0E},
        {Adjust, 0x123456, 0, 300, 0xFFFFFF},
        {Adjust, 0x123456, 0, -300, 0x000000},
        {Adjust, static_cast<int32_t>(0x8000000F), 0, -20, 0xC4D5D8}, // translated first
        {Adjust, static_cast<int32_t>(0x8000001F), 0, -55, 0xC8C8C8}, // untranslatable: works on -1
        {Add, 0xC0E0FF, 0, 50, 0xF2FFFF},
        {Add, 0xC0E0FF, 0, 0, 0xC0E0FF},
        {Add, 0x102030, 0, -0x20, 0x000010},
        {Add, 0xFFFFFF, 0, 1000, 0xFFFFFF},
    };
    for (const auto& c : cases) {
        int32_t result = 0;
        switch (c.op) {
        case Blend:
            result = BlendColor(c.colour, c.other, c.amount);
            break;
        case Adjust:
            result = ColorAdjust(c.colour, static_cast<int16_t>(c.amount));
            break;
        case Add:
            result = AddToRGB(c.colour, c.amount);
            break;
        }
        EXPECT_EQ(result, c.expected) << "op " << c.op << " colour " << std::hex << c.colour << std::dec << " amount "
                                      << c.amount;
    }
}

TEST(ColorOperations, QtColourReadsRedFromTheLowByte) {
    EXPECT_EQ(system_colors::toQColor(0x0080FF), QColor(255, 128, 0));
    EXPECT_EQ(system_colors::toQColor(-1), QColor(255, 255, 255));
}

} // namespace
