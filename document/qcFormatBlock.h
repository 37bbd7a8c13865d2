#pragma once

#include "document/markup_state.h"
#include "document/text_item.h"

#include <QString>
#include <cstdint>
#include <vector>

class DrawTarget;

// A block of marked-up text with a base font, an alignment, left and right indents, an optional border with a
// background, and the paging flags pagination reads. One class serves four roles, fixed by whoever creates
// the block: a flowing block (ItemType 1), an absolute block (Absolute, drawn at Top on page AbsPage), a
// template (IsTemplate; text blocks and table cells are measured and drawn through it, their text put in for
// the occasion) and a header or footer block (UseFieldText; its fields are replaced for every page).
//
// The block measures itself (GetSize) and keeps the line table the pagination and the renderer read. Setters
// of what measuring reads mark the block changed (measure again), set LayoutDirty (paginate again) and raise
// the template revision (text blocks measured through this template measure again); the others only store.
//
// Public lengths are in the document's unit of the moment (DocScaleMode) and stored as twips; the members
// named ...Twip and those listed for the document, the other items and the printer object give twips.
class qcFormatBlock : public TextItem {
public:
    // The inner margin starts at one printer pixel, as wide as the printer in force makes it.
    qcFormatBlock();

    // What pagination and the collections read of any item.
    int32_t ItemType() const override { return m_itemType; }
    int32_t AbsPage() const override { return m_absPage; }
    int32_t BlockSpan() const override { return m_blockSpan; }
    int32_t ColumnSpan() const override { return m_columnSpan; }
    // Counted on every block, reported by templates only (of either ItemType: the table's and the file's
    // templates are ItemType 1).
    int32_t TemplateRevision() const override;
    // Measures the block when forced or marked changed; `ScaleMode` is accepted and not used.
    void GetSize(int32_t ScaleMode = 0, bool ForceSize = false) override;

    // Public members.
    void setBlockSpan(int32_t value);   // 0 or below is ignored
    void setColumnSpan(int32_t value);  // 0 or below is ignored
    void setVAlignNextItem(bool value); // an absolute block stays False
    float MaxHeight() const;            // row height of an absolute block when above 0
    void setMaxHeight(float value);
    float LineSpacing() const; // extra space under every line
    void setLineSpacing(float value);
    int16_t Underline() const { return m_underline; }       // pen width of a rule under the block; 0 none
    void setUnderline(int32_t value);                       // 16 bits; beyond raises VbError 6
    int16_t UnderlineAll() const { return m_underlineAll; } // pen width of a rule under every line
    void setUnderlineAll(int32_t value);
    float PositionStart() const;
    float PositionEnd() const;
    int16_t StartPage() const { return m_startPage; }
    int16_t EndPage() const { return m_endPage; }
    void setNewPage(int32_t value);
    bool ShowBorder() const { return m_showBorder; }
    void setShowBorder(bool value);
    void setBorderStyle(int32_t value); // sides: 1 top, 2 bottom, 4 left, 8 right
    // Every border setting at once, and the border shown. A margin of -1 is one printer pixel; any other
    // value is a length in the document unit.
    void BorderSet(int32_t BorderStyle = border_side::kAll, int32_t BorderWidth = 1, int32_t BorderColor = 0,
                   int32_t BackgroundColor = -1, float BorderMargin = -1);
    float BorderMargin() const; // space between the border and the text, on every side
    void setBorderMargin(float value);
    int16_t BorderLine() const { return m_borderLine; }       // printer pixels
    void setBorderLine(int32_t value);                        // 16 bits; beyond raises VbError 6
    int32_t BorderShading() const { return m_borderShading; } // -1 no background
    void setBorderShading(int32_t value) { m_borderShading = value; }
    int32_t BorderColor() const { return m_borderColor; }
    void setBorderColor(int32_t value) { m_borderColor = value; }
    void setAbsPage(int32_t value); // 16 bits; beyond raises VbError 6
    bool Absolute() const { return m_absolute; }
    float Top() const; // flowing: the space above the block; absolute: its place on the page
    void setTop(float value);
    // The text column; setting it moves IndentRight so that IndentLeft + Width + IndentRight is the
    // printable width, or takes all the room right of IndentLeft when it is wider. 0 or below is ignored.
    float Width() const;
    void setWidth(float value);
    // Shrinks the base font until the widest line (split at CR LF, tags counted as text) fits the printable
    // width less the indents; never below 1 point, and nothing without room.
    void LineJustifyAdjustFontSize();
    // A heading cell: when a line of its text, with a blank's width to spare, is wider than the cell's text area,
    // the text is laid out and drawn in the size at which every line fits so (found from the widths, then a tenth
    // of a point at a time, never below 1 point); FontSize stays as set. Not kept in document files.
    bool ShrinkToFit() const { return m_shrinkToFit; }
    void setShrinkToFit(bool value);
    // The program's error report box, as the measuring reports a failure. `ToFile` is accepted and not used.
    void MessageErr(int32_t codigo, const QString& Texto, const QString& Lugar, const QString& Area,
                    bool ToFile = false);
    int32_t Alignment() const { return m_alignment; } // 0 left, 1 centre, 2 right, 3 justify
    void setAlignment(int32_t value) { m_alignment = value; }
    float IndentLeft() const;
    void setIndentLeft(float value); // Width follows
    float IndentRight() const;
    void setIndentRight(float value); // Width follows
    QString FontName() const { return m_fontName; }
    void setFontName(const QString& value);
    float FontSize() const { return m_fontSize; } // points
    void setFontSize(float value);
    int32_t FontColor() const { return m_fontColor; }
    void setFontColor(int32_t value) { m_fontColor = value; }
    bool FontBold() const { return m_fontBold; }
    void setFontBold(bool value);
    bool FontItalic() const { return m_fontItalic; }
    void setFontItalic(bool value);
    bool FontUnderline() const { return m_fontUnderline; }
    void setFontUnderline(bool value);
    // On a template, the text being drawn through it (TemplateText); setting it there changes only that.
    QString Text() const { return m_isTemplate ? m_templateText : m_text; }
    void setText(const QString& value);

    // For the document, the other items and the printer object; twips.
    void setItemType(int32_t value) { m_itemType = value; }
    bool IsTemplate() const { return m_isTemplate; }
    void setIsTemplate(bool value); // True empties the block's own text and marks it changed
    // Measures `text` through this template with the given border sides (99: its own), leaving the measure
    // in the template for the caller to copy; the template's text, sides, revision and LayoutDirty stay.
    void SizeTemplateText(const QString& text, int32_t borderStyle);
    float TopAdjust() const { return m_topAdjust; }
    void setTopAdjust(float value) { m_topAdjust = value; }
    float OriginalHeight() const { return m_originalHeight; }
    void setOriginalHeight(float value) { m_originalHeight = value; }
    float MaxHeightTwip() const { return m_maxHeight; }
    float LineSpacingTwip() const { return m_lineSpacing; }
    float LineIndentLeft() const { return m_lineIndentLeft; }
    void setLineIndentLeft(float value) { m_lineIndentLeft = value; }
    float LineIndentRight() const { return m_lineIndentRight; }
    void setLineIndentRight(float value) { m_lineIndentRight = value; }
    float CurIndentLeft() const { return m_current.indentLeft; }
    void setCurIndentLeft(float value) { m_current.indentLeft = value; }
    float CurIndentRight() const { return m_current.indentRight; }
    void setCurIndentRight(float value) { m_current.indentRight = value; }
    int32_t CurAlignment() const { return m_current.alignment; }
    void setCurAlignment(int32_t value) { m_current.alignment = value; }
    float PositionStartTwip() const { return m_positionStartTwip; }
    void setPositionStartTwip(float value) { m_positionStartTwip = value; }
    float PositionEndTwip() const { return m_positionEndTwip; }
    void setPositionEndTwip(float value) { m_positionEndTwip = value; }
    bool UseFieldText() const { return m_useFieldText; }
    void setUseFieldText(bool value) { m_useFieldText = value; }
    // Substitutes the page number, page total, dates, times and application name into FieldText for a
    // page, and marks the block changed.
    void SetFields(int32_t pageNumber, int32_t pageTotal, const QString& appName);
    QString FieldText() const { return m_fieldText; }
    void setStartPage(int32_t value); // 16 bits; beyond raises VbError 6
    void setEndPage(int32_t value);
    int32_t EffectiveBorderStyle() const { return m_isTemplate ? m_borderStyleOverride : m_borderStyle; }
    void setBorderStyleOverride(int32_t value); // 99: the template's own sides of this moment
    float BorderMarginTwip() const { return m_borderMargin; }
    void setAbsolute(bool value); // sets LayoutDirty and marks the block changed
    void setHeightTwip(float value) { m_heightTwip = value; }
    float WidthTwip() const { return m_width; }
    // Indents (and the font, when `scaleFonts`) times `ratio` for a new page width; Width follows.
    void ScaleHorizontal(float ratio, bool scaleFonts);
    float IndentLeftTwip() const { return m_indentLeft; }
    float IndentRightTwip() const { return m_indentRight; }
    // Element n of the line starts; 0 outside them or before the first measuring.
    int32_t LineStart(int32_t n) const;
    QString TemplateText() const { return m_templateText; }
    void setTemplateText(const QString& value) { m_templateText = value; }

    // The size the text is laid out and drawn in: FontSize, or the smaller one the last fitFontToWidth found.
    float LaidOutFontSize() const { return m_fittedFontSize > 0 ? m_fittedFontSize : m_fontSize; }
    // How far the text of a smaller size stands lower (twips), so its baseline is where FontSize puts it; the
    // first line is taller by as much.
    float FittedTextDrop() const { return m_fittedTextDrop; }
    // How much lower the first line of a block framed on `sides` stands (twips), so the accents of its capitals keep
    // clear of the rule above, for the font `printer` has in force: the block's base font at the size it is laid out
    // in. Measuring and drawing take it alike; the first line is taller by as much.
    float accentRoom(const DrawTarget& printer, int32_t sides) const;
    // Fits the font of a ShrinkToFit block to `text` in a text area `areaWidth` twips wide, measured on the
    // printer. Measuring and drawing call it alike, so both lay the text out in one size.
    void fitFontToWidth(const QString& text, float areaWidth);

    // What the markup reads and writes while the block is laid out and drawn.
    const QString& laidOutText() const; // FieldText of a header or footer block, else Text
    BaseStyle baseStyle() const;
    MarkupState& currentMarkup() { return m_current; }
    // Whether an unusable tag value of this block has been reported: it is shown once.
    bool& tagProblemShown() { return m_tagProblemShown; }

private:
    enum Mark { kChanged = 1, kLayout = 2, kRevision = 4, kAllMarks = 7 };
    void mark(int marks);
    void widthFromIndents();
    const QString& measuredText() const { return m_useFieldText ? m_fieldText : m_text; }
    struct Measure;
    void measure(Measure& result);
    float blockWidth() const;
    void recordNoRoom();
    void addBordersAndMargin(Measure& result) const;
    void keepMeasure(const Measure& result);

    QString m_fontName;
    float m_fontSize = 0;
    float m_fittedFontSize = 0; // 0: FontSize
    float m_fittedTextDrop = 0;
    bool m_shrinkToFit = false;
    bool m_fontBold = false;
    bool m_fontItalic = false;
    bool m_fontUnderline = false;
    int32_t m_fontColor = 0;
    float m_indentRight = 0;
    float m_indentLeft = 0;
    int32_t m_alignment = 0;
    bool m_absolute = false;
    float m_width = 0;
    bool m_showBorder = false;
    int16_t m_borderLine = 0;
    int32_t m_borderColor = 0;
    int32_t m_borderShading = -1;
    int16_t m_absPage = 0;
    int16_t m_startPage = 0;
    int16_t m_endPage = 0;
    bool m_useFieldText = false;
    QString m_fieldText;
    float m_positionStartTwip = 0;
    float m_positionEndTwip = 0;
    MarkupState m_current; // CurAlignment, CurIndentLeft, CurIndentRight
    int16_t m_underline = 0;
    int16_t m_underlineAll = 0;
    float m_lineIndentLeft = 0;
    float m_lineIndentRight = 0;
    float m_lineSpacing = 0;
    float m_maxHeight = 0;
    float m_originalHeight = 0;
    float m_topAdjust = 0;
    bool m_isTemplate = false;
    QString m_templateText;
    int32_t m_itemType = item_type::kFormatBlock;
    float m_borderMargin = 0;
    int32_t m_borderStyleOverride = 0;
    int32_t m_columnSpan = 1;
    int32_t m_blockSpan = 0;
    bool m_tagProblemShown = false;
};
