#pragma once

#include "document/draw_target.h"

#include <QFont>
#include <QImage>
#include <memory>
#include <unordered_map>

// Real font metrics at the layout resolution of 600 dots per inch, the same on every machine that has the
// program's fonts: no hinting and no kerning, so a text's width is the sum of its graphemes' widths, and
// the earlier program's fonts are measured with the stand-ins the windows draw them in (platform/stand_in_fonts.h:
// Liberation Sans, Serif and Mono for Arial, Times New Roman and Courier New, DejaVu Sans for Verdana and DejaVu
// Sans Condensed for Tahoma). Widths are kept
// per font and grapheme, as a document measures the same few characters over and over.
class FontMetrics600 : public TextMetrics {
public:
    FontMetrics600();
    ~FontMetrics600() override;

    // The family a document font name is measured and drawn with: its stand-in.
    static QString familyFor(const QString& name);
    // The font measured for `spec`, as a painter draws it to advance as measured: its stand-in family, the whole
    // pixels its size takes at the layout resolution, hinting and kerning off. A font takes whole pixels on every
    // device, rounded afresh at each resolution (8 points are 67 pixels at 600 dpi but 11 at 96, 3% wider), so a
    // device of another resolution draws it in layout pixels scaled to its own (PagePainter).
    static QFont layoutFont(const FontSpec& spec);

    float sizeTaken(const FontSpec& font) const override;
    float textWidth(const FontSpec& font, const QString& text) const override;
    float textHeight(const FontSpec& font, const QString& text) const override; // lineSpacing() per line
    float ascent(const FontSpec& font) const override;
    float accentTop(const FontSpec& font) const override; // the top of the ink of the accented capitals
    float graphemeWidth(const FontSpec& font, QStringView grapheme) const override;
    float graphemeHeight(const FontSpec& font, QStringView grapheme) const override;

private:
    struct MeasuredFont;
    MeasuredFont& measured(const FontSpec& font) const;

    QImage m_device; // only its resolution is used
    mutable std::unordered_map<QString, std::unique_ptr<MeasuredFont>> m_fonts;
    mutable FontSpec m_lastSpec;
    mutable MeasuredFont* m_last = nullptr;
};
