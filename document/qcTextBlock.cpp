/*
 * Passes text and its measure between a text block and the template that measures and draws it.
 * SizeTextBlock copies the template's results into the block, and InstallInTemplate puts the
 * block's text and measure back before drawing. The setters here that affect the measure or page
 * breaks set the changed mark, and setHeightTwip clears it.
 */
#include "document/qcTextBlock.h"

#include "document/line_table.h"
#include "document/page_values.h"
#include "document/qcFormatBlock.h"

void qcTextBlock::markChanged() {
    m_itemChanged = true;
    pageValues().LayoutDirty = true;
}

void qcTextBlock::setBorderStyle(int32_t value) {
    m_borderStyle = value;
    markChanged();
}

void qcTextBlock::setNewPage(int32_t value) {
    m_newPage = value;
    markChanged();
}

void qcTextBlock::setTemplate(const QString& value) {
    m_template = value;
    markChanged();
}

void qcTextBlock::setText(const QString& value) {
    m_text = value;
    markChanged();
}

void qcTextBlock::setHeightTwip(float value) {
    m_heightTwip = value;
    // Uses the top space stored at this moment: height 500 with top space 100 gives 400.
    m_rowHeight = value - m_topTwip;
    m_itemChanged = false;
}

int32_t qcTextBlock::LineStart(int32_t n) const {
    return lineTableElement(GetLineStarts(), n);
}

void SizeTextBlock(qcTextBlock& block, qcFormatBlock& itsTemplate) {
    itsTemplate.SizeTemplateText(block.Text(), block.BorderStyle());
    block.shareLineTable(itsTemplate.lineTable());
    block.setLineCount(itsTemplate.LineCount());
    // The top space must precede the height, which subtracts it; setRowHeight then puts the
    // template's own row height in place of the derived one.
    block.setTopTwip(itsTemplate.TopTwip());
    block.setHeightTwip(itsTemplate.HeightTwip());
    block.setRowHeight(itsTemplate.RowHeight());
    block.setMaxTextWidth(itsTemplate.MaxTextWidth());
    block.setMinTextWidth(itsTemplate.MinTextWidth());
    block.setTemplateRevision(itsTemplate.TemplateRevision());
}

void InstallInTemplate(const qcTextBlock& block, qcFormatBlock& itsTemplate) {
    itsTemplate.setTemplateText(block.Text());
    itsTemplate.setBorderStyleOverride(block.BorderStyle());
    itsTemplate.SetLineHeights(block.GetLineHeights());
    itsTemplate.setLineCount(block.LineCount());
    itsTemplate.setHeightTwip(block.HeightTwip());
    itsTemplate.setRowHeight(block.RowHeight());
}
