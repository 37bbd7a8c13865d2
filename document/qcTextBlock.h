#pragma once

#include "document/text_item.h"

#include <QString>
#include <cstdint>

class qcFormatBlock;

// A flowing item of marked-up text without font, indents or border of its own: it names a template (a format
// block in the document's Templates) and is measured and drawn through it. Table cells are text blocks, so a
// change of one template reaches every cell. The block keeps the measure its template made of its text (sharing the
// template's line table, document/line_table.h) together with the template's revision of that moment, so
// pagination measures it again only when its own text, template, border sides or page breaks changed, the printer
// changed, or the template did.
//
// Setting Text, Template, BorderStyle or NewPage marks the block changed and sets LayoutDirty; the other
// setters only store. Lengths of the public members are in the document unit; the others are twips.
class qcTextBlock : public TextItem {
public:
    qcTextBlock() : TextItem(0) {}

    int32_t ItemType() const override { return item_type::kTextBlock; }
    int32_t AbsPage() const override { return 0; }   // always in the flow
    int32_t BlockSpan() const override { return 0; } // spans belong to templates
    int32_t ColumnSpan() const override { return 1; }
    QString Template() const override { return m_template; }
    // The template's revision when the block was last measured.
    int32_t TemplateRevision() const override { return m_templateRevision; }

    // Public members.
    bool UseTemplateHeaderRepeat() const { return m_useTemplateHeaderRepeat; } // True: the template's flags
    void setUseTemplateHeaderRepeat(bool value) { m_useTemplateHeaderRepeat = value; }
    void setBorderStyle(int32_t value); // 99: the template's own sides
    void setVAlignNextItem(bool value) { m_vAlignNextItem = value; }
    bool UseTemplateKeepNext() const { return m_useTemplateKeepNext; } // True: the template's KeepWithNext
    void setUseTemplateKeepNext(bool value) { m_useTemplateKeepNext = value; }
    void setNewPage(int32_t value);
    // A changed text or template is measured at the next pagination, which the change itself asks for.
    void setTemplate(const QString& value);
    QString Text() const { return m_text; }
    void setText(const QString& value);

    // For the document and the printer object; twips.
    void setTemplateRevision(int32_t value) { m_templateRevision = value; }
    void setMaxTextWidth(int32_t value) { m_maxTextWidth = value; }
    void setMinTextWidth(float value) { m_minTextWidth = value; }
    void setTopTwip(float value) { m_topTwip = value; }
    // Takes a measured height: the row height follows (less the top space) and the block is measured.
    void setHeightTwip(float value);
    // Element n of the line starts; n outside them, or before the first measuring, raises VbError 9.
    int32_t LineStart(int32_t n) const;

private:
    void markChanged();

    QString m_template;
    bool m_useTemplateKeepNext = false;
    bool m_useTemplateHeaderRepeat = true;
};

// Measures the text block through its template (with the block's border sides unless they are 99) and gives the
// block the template's measure (its line table shared) and revision. The document's SizeTextBlock looks the template
// up, and document/qcolDocItems.h has it found in a collection of templates.
void SizeTextBlock(qcTextBlock& block, qcFormatBlock& itsTemplate);

// Puts the text block into its template before the template draws it: the text as TemplateText, the border
// sides as BorderStyleOverride, the line heights, line count, height and row height.
void InstallInTemplate(const qcTextBlock& block, qcFormatBlock& itsTemplate);
