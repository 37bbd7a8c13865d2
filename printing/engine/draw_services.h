#pragma once

#include <QString>
#include <cstdint>

class DrawTarget;
class qcImage;

// A drawing target's font and text colour, saved so a line can be drawn from the state it began in.
struct FontState {
    QString Name;
    double Size = 0; // points
    int32_t ForeColor = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
};

// The box of a block or picture: shading under border lines on the sides Style names (bit 1 top, 2 bottom,
// 4 left, 8 right). Lengths in twips; LineWidth in pixels of the target, no lines below 1; Shading -1 for none.
struct BorderBox {
    float Top = 0;
    float Left = 0;
    float Width = 0;
    float Height = 0;
    int32_t LineWidth = 0;
    int32_t Color = 0;
    int32_t Shading = -1;
    int32_t Style = 0;
};

// The pixel of the screen, which a preview picture takes its pixel sizes from.
constexpr float kScreenTwipsPerPixel = 15;

// Saves the target's font and text colour into `state` (`save` true) or applies `state` to the target. A value
// the target refuses keeps its old one, after the error box.
void Font_Default(DrawTarget& target, FontState& state, bool save);

// Draws the box: the shading from one pixel below its top (the top pixel row stays unfilled, as it always has)
// to its bottom, then the sides. The current x and the pen width are kept; the current y ends LineWidth pixels
// below where it was (printer pixels on the printer, the screen's on a picture).
void Border_Print(DrawTarget& target, const BorderBox& box);

// Draws a picture item whose box begins at `top` (page twips): placed by its alignment (left, centred in the
// printable width right of its Left, right at the margin, or stretched to the printable width), with its border,
// the picture scaled into its place. An item without a picture draws only its border.
void PrintImage(const qcImage& image, DrawTarget& target, float top);
