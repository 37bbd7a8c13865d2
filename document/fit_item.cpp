/*
 * Lets the fitting read any flowing item through one interface. The constructor finds the item's
 * class once, and the other methods branch on the pointer it set, asking a text block's template
 * where that decides. The getters only forward to the item or template, so measure has to run
 * before heights and lines are read. setRowHeightOf works on the item itself and needs no FitItem.
 */
#include "document/fit_item.h"

#include "document/image_bank.h"
#include "document/page_values.h"
#include "document/qcFormatBlock.h"
#include "document/qcImage.h"
#include "document/qcTextBlock.h"
#include "document/qcolDocItems.h"
#include "platform/vb_error.h"

// Only raw pointers are kept, so a FitItem must not outlive the collections' hold on the item and
// its template.
FitItem::FitItem(const qcolDocItems& items, int32_t position, const qcolDocItems& templates)
    : m_item(items.Item(position).get()) {
    qcItem* item = m_item;
    // Each cast assigns and tests at once and the first success ends the search, so exactly one of
    // the three class pointers is set after construction.
    if ((m_text = dynamic_cast<qcTextBlock*>(item))) {
        // The collection keeps the template; only the few templates, which stay in the cache, are counted.
        m_template = asFormatBlock(templates.Item(m_text->Template())).get();
    } else if (!(m_format = dynamic_cast<qcFormatBlock*>(item)) && !(m_picture = dynamic_cast<qcImage*>(item))) {
        throw VbError(vb_errors::kTypeMismatch, QStringLiteral("Type mismatch"));
    }
}

int32_t FitItem::newPage() const {
    return m_item->NewPage();
}

bool FitItem::ownKeep() const {
    return m_item->KeepWithNext();
}

bool FitItem::keep() const {
    if (m_text && m_text->UseTemplateKeepNext()) return m_template->KeepWithNext();
    return m_item->KeepWithNext();
}

bool FitItem::beside() const {
    return m_item->VAlignNextItem();
}

int32_t FitItem::blockSpan() const {
    return m_text ? m_template->BlockSpan() : m_item->BlockSpan();
}

RepeatMarks FitItem::marks() const {
    if (m_text) {
        // The three marks come from one source together, template or block, and are not mixed.
        if (m_text->UseTemplateHeaderRepeat())
            return {m_template->PageHeaderRepeatStart(), m_template->PageHeaderRepeatEnd(),
                    m_template->PageHeaderStop()};
        return {m_text->PageHeaderRepeatStart(), m_text->PageHeaderRepeatEnd(), m_text->PageHeaderStop()};
    }
    if (m_format)
        return {m_format->PageHeaderRepeatStart(), m_format->PageHeaderRepeatEnd(), m_format->PageHeaderStop()};
    return {};
}

void FitItem::measure(bool forceFormat, const ImageBank& bank) const {
    // The flag is only read here; resetting it is left to others, so further items still see the
    // change.
    const bool printerChanged = pageValues().PrinterDirty;
    if (m_text) {
        // A block records the template revision it was measured with; a differing number means its
        // line table belongs to an earlier state of the template.
        if (printerChanged || m_text->ItemChanged() || m_text->TemplateRevision() != m_template->TemplateRevision())
            SizeTextBlock(*m_text, *m_template);
    } else if (m_format) {
        m_format->GetSize(0, forceFormat);
    } else if (m_picture->UseImageBank() && (printerChanged || m_picture->ItemChanged())) {
        // Pictures that do not use the bank have nothing to refresh and are left alone.
        m_picture->BankImage(bank.Item(m_picture->ImageBankKey())->picture());
    }
}

float FitItem::height() const {
    if (m_text) return m_text->HeightTwip();
    if (m_format) return m_format->HeightTwip();
    // Top space 200 and picture height 1000 give 1200; for blocks HeightTwip is taken as it
    // stands.
    return m_picture->TopTwip() + m_picture->HeightTwip();
}

float FitItem::rowHeight() const {
    if (m_text) return m_text->RowHeight();
    if (m_format) return m_format->RowHeight();
    return m_picture->RowHeight();
}

float FitItem::top() const {
    if (m_text) return m_text->TopTwip();
    if (m_format) return m_format->TopTwip();
    return m_picture->TopTwip();
}

int32_t FitItem::lineCount() const {
    if (m_text) return m_text->LineCount();
    if (m_format) return m_format->LineCount();
    // A picture has no lines, and with 0 here a loop from 1 to lineCount never reaches lineHeight
    // or lineStart, which would use a null m_format.
    return 0;
}

float FitItem::lineHeight(int32_t line) const {
    return m_text ? m_text->LineHeight(line) : m_format->LineHeight(line);
}

int32_t FitItem::lineStart(int32_t line) const {
    return m_text ? m_text->LineStart(line) : m_format->LineStart(line);
}

void setRowHeightOf(qcItem& item, float rowHeight) {
    // An item of none of these classes is passed over without an error, unlike in the constructor.
    if (auto* text = dynamic_cast<qcTextBlock*>(&item))
        text->setRowHeight(rowHeight);
    else if (auto* format = dynamic_cast<qcFormatBlock*>(&item))
        format->setRowHeight(rowHeight);
    else if (auto* picture = dynamic_cast<qcImage*>(&item))
        picture->setRowHeight(rowHeight);
}
