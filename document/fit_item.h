#pragma once

#include <cstdint>

class ImageBank;
class qcFormatBlock;
class qcImage;
class qcItem;
class qcTextBlock;
class qcolDocItems;

// The marks of the rows repeated at the top of pages an item carries.
struct RepeatMarks {
    bool start = false;
    bool end = false;
    bool stop = false;
};

// A flowing item as the fitting reads it, whatever its class: a text block answers through its template where
// the template decides (keep-with-next when it uses the template's, spans, repeat marks) and carries the line
// table its template measured for it; a picture's height counts its top space.
class FitItem {
public:
    // The item at `position` of `items`; a text block's template is looked up in `templates` (a key that names
    // none raises the collection's ObjectError 29101). An item of no known class raises VbError 13.
    FitItem(const qcolDocItems& items, int32_t position, const qcolDocItems& templates);

    bool isPicture() const { return m_picture != nullptr; }
    qcFormatBlock* format() const { return m_format; } // null unless a format block

    int32_t newPage() const;
    bool ownKeep() const;
    bool keep() const; // a text block that uses its template's takes the template's
    bool beside() const;
    int32_t blockSpan() const; // a text block's comes from its template
    RepeatMarks marks() const;

    // Measures the item when it is out of date: it changed, its template changed since it was measured (text
    // blocks), or the printer changed. A format block is measured when changed, or always with `forceFormat`;
    // a picture from the bank is handed the bank's picture again.
    void measure(bool forceFormat, const ImageBank& bank) const;
    float height() const; // twips; a picture's top space included
    float rowHeight() const;

    // The line table of a block, for cutting it: its top space and its lines from 1.
    float top() const;
    int32_t lineCount() const;
    float lineHeight(int32_t line) const;
    int32_t lineStart(int32_t line) const;

private:
    // Held by the collections, which the fitting never changes: a long document's items are only read.
    qcItem* m_item;
    qcTextBlock* m_text = nullptr;
    qcFormatBlock* m_format = nullptr;
    qcImage* m_picture = nullptr;
    qcFormatBlock* m_template = nullptr; // a text block's
};

// Gives a row's height to one of its items, whatever its class.
void setRowHeightOf(qcItem& item, float rowHeight);
