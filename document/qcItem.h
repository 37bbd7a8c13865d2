#pragma once

#include <QString>
#include <cstdint>

// Kinds of document item, as ItemType gives them and the document file stores them.
namespace item_type {
constexpr int32_t kTextBlock = 0;
constexpr int32_t kFormatBlock = 1;
constexpr int32_t kTemplate = 2;
constexpr int32_t kPicture = 3;
} // namespace item_type

// Border sides of an item (BorderStyle) as bits.
namespace border_side {
constexpr int32_t kTop = 1;
constexpr int32_t kBottom = 2;
constexpr int32_t kLeft = 4;
constexpr int32_t kRight = 8;
constexpr int32_t kAll = 15;
} // namespace border_side

// What pagination, drawing and the collections read of an item without knowing its class: text blocks,
// format blocks and templates, and pictures all derive from it. Members a class has no use for answer
// neutrally (no template, revision 0, nothing to measure), so callers may ask any item. Page-break bits
// of NewPage: 1 break before the item (ignored as the first item of a page), 2 break after it.
class qcItem {
public:
    virtual ~qcItem() = default;

    virtual int32_t ItemType() const = 0;
    virtual QString Key() const = 0;
    virtual int32_t NewPage() const = 0;
    virtual bool KeepWithNext() const = 0;
    virtual bool VAlignNextItem() const = 0; // the next item stands beside this one, in the same row
    virtual bool ItemChanged() const = 0;    // the item must be measured (or handed its picture) again
    virtual int32_t AbsPage() const = 0;     // page of an absolute item; 0 = every page
    virtual int32_t BlockSpan() const = 0;   // following items whose height this one spans; 0 none
    virtual int32_t ColumnSpan() const = 0;  // table columns the item spans

    // The key of the template a text block is measured and drawn through; empty for other items.
    virtual QString Template() const { return QString(); }
    // A template's change counter, and the revision a text block was last measured with.
    virtual int32_t TemplateRevision() const { return 0; }
    // Measures the item when forced or marked changed; `scaleMode` is accepted and unused, as callers pass it.
    virtual void GetSize(int32_t /*scaleMode*/ = 0, bool /*forceSize*/ = false) {}
};
