#pragma once

#include "document/qcItem.h"

#include <QString>
#include <cstdint>
#include <vector>

class qcFormatBlock;
class qcolDocItems;

// A flowing item of marked-up text without font, indents or border of its own: it names a template (a format
// block in the document's Templates) and is measured and drawn through it. Table cells are text blocks, so a
// change of one template reaches every cell. The block keeps a copy of the measure its template made of its
// text together with the template's revision of that moment, so pagination measures it again only when its
// own text, template, border sides or page breaks changed, the printer changed, or the template did.
//
// Setting Text, Template, BorderStyle or NewPage marks the block changed and sets LayoutDirty; the other
// setters only store. Lengths of the public members are in the document unit; the others are twips.
class qcTextBlock : public qcItem {
public:
    int32_t ItemType() const override { return item_type::kTextBlock; }
    QString Key() const override { return m_key; }
    int32_t NewPage() const override { return m_newPage; }
    bool KeepWithNext() const override { return m_keepWithNext; }
    bool VAlignNextItem() const override { return m_vAlignNextItem; }
    bool ItemChanged() const override { return m_itemChanged; }
    int32_t AbsPage() const override { return 0; }   // always in the flow
    int32_t BlockSpan() const override { return 0; } // spans belong to templates
    int32_t ColumnSpan() const override { return 1; }
    QString Template() const override { return m_template; }
    // The template's revision when the block was last measured.
    int32_t TemplateRevision() const override { return m_templateRevision; }

    // Public members.
    bool UseTemplateHeaderRepeat() const { return m_useTemplateHeaderRepeat; } // True: the template's flags
    void setUseTemplateHeaderRepeat(bool value) { m_useTemplateHeaderRepeat = value; }
    bool PageHeaderRepeatStart() const { return m_pageHeaderRepeatStart; }
    void setPageHeaderRepeatStart(bool value) { m_pageHeaderRepeatStart = value; }
    bool PageHeaderRepeatEnd() const { return m_pageHeaderRepeatEnd; }
    void setPageHeaderRepeatEnd(bool value) { m_pageHeaderRepeatEnd = value; }
    bool PageHeaderStop() const { return m_pageHeaderStop; }
    void setPageHeaderStop(bool value) { m_pageHeaderStop = value; }
    int32_t BorderStyle() const { return m_borderStyle; } // 99: the template's own sides
    void setBorderStyle(int32_t value);
    void setVAlignNextItem(bool value) { m_vAlignNextItem = value; }
    bool UseTemplateKeepNext() const { return m_useTemplateKeepNext; } // True: the template's KeepWithNext
    void setUseTemplateKeepNext(bool value) { m_useTemplateKeepNext = value; }
    void setKeepWithNext(bool value) { m_keepWithNext = value; }
    void setNewPage(int32_t value);
    // A changed text or template is measured at the next pagination, which the change itself asks for.
    void setTemplate(const QString& value);
    QString Text() const { return m_text; }
    void setText(const QString& value);
    float Height() const;
    float HeightTwip() const { return m_heightTwip; }

    // For the document and the printer object; twips.
    void setTemplateRevision(int32_t value) { m_templateRevision = value; }
    int32_t MaxTextWidth() const { return m_maxTextWidth; }
    void setMaxTextWidth(int32_t value) { m_maxTextWidth = value; }
    float MinTextWidth() const { return m_minTextWidth; }
    void setMinTextWidth(float value) { m_minTextWidth = value; }
    float RowHeight() const { return m_rowHeight; }
    void setRowHeight(float value) { m_rowHeight = value; }
    float TopTwip() const { return m_topTwip; }
    void setTopTwip(float value) { m_topTwip = value; }
    void setKey(const QString& value) { m_key = value; }
    // Takes a measured height: the row height follows (less the top space) and the block is measured.
    void setHeightTwip(float value);
    int32_t LineCount() const { return m_lineCount; }
    void setLineCount(int32_t value) { m_lineCount = value; }
    // Elements of the copied line table; n outside it, or before the first measuring, raises VbError 9.
    float LineHeight(int32_t n) const;
    int32_t LineStart(int32_t n) const;
    const std::vector<float>& GetLineHeights() const { return m_lineHeights; }
    void SetLineHeights(const std::vector<float>& heights) { m_lineHeights = heights; }
    const std::vector<int32_t>& GetLineStarts() const { return m_lineStarts; }
    void SetLineStarts(const std::vector<int32_t>& starts) { m_lineStarts = starts; }

private:
    void markChanged();

    QString m_text;
    float m_heightTwip = 0;
    std::vector<float> m_lineHeights;
    std::vector<int32_t> m_lineStarts;
    int32_t m_lineCount = 0;
    int32_t m_newPage = 0;
    bool m_itemChanged = false;
    QString m_template;
    QString m_key;
    bool m_keepWithNext = false;
    bool m_useTemplateKeepNext = false;
    bool m_vAlignNextItem = false;
    float m_topTwip = 0;
    int32_t m_borderStyle = 0;
    float m_rowHeight = 0;
    int32_t m_maxTextWidth = 0;
    float m_minTextWidth = 0;
    int32_t m_templateRevision = 0;
    bool m_pageHeaderRepeatStart = false;
    bool m_pageHeaderRepeatEnd = false;
    bool m_pageHeaderStop = false;
    bool m_useTemplateHeaderRepeat = true;
};

// Measures the text block through its template (with the block's border sides unless they are 99) and copies
// the template's measure and revision into the block. The document's SizeTextBlock looks the template up.
void SizeTextBlock(qcTextBlock& block, qcFormatBlock& itsTemplate);
// The same with the template found in `templates` by the block's Template key; a key that names no template
// raises the collection's ObjectError 29101.
void SizeTextBlock(qcTextBlock& block, const qcolDocItems& templates);

// Puts the text block into its template before the template draws it: the text as TemplateText, the border
// sides as BorderStyleOverride, the line heights, line count, height and row height.
void InstallInTemplate(const qcTextBlock& block, qcFormatBlock& itsTemplate);
