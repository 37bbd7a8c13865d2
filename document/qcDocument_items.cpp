// The document as a holder of items: the add operations, measuring a text block through its template, the
// horizontal rescaling of a built document, and the fitting members over its collections.
#include "document/image_bank.h"
#include "document/page_values.h"
#include "document/qcDocument.h"
#include "document/qcFormatBlock.h"
#include "document/qcImage.h"
#include "document/qcImageBank.h"
#include "document/qcTextBlock.h"
#include "platform/vb_error.h"

namespace {

constexpr int32_t kTemplateSides = 99; // a text block draws its template's border sides
constexpr int32_t kDivisionByZero = 11;

// One length times the rescaling ratio, in single precision as every stored length.
float ScaleValue(float value, float ratio) {
    return value * ratio;
}

// Items count from 1. Types other than format blocks and pictures are passed over; text blocks
// take their measures from templates, which AdjustHorizontal scales separately.
void scaleHorizontally(const qcolDocItems& items, float ratio, bool scaleFonts) {
    for (int32_t i = 1; i <= items.Count(); ++i) {
        const std::shared_ptr<qcItem> item = items.Item(i);
        if (item->ItemType() == item_type::kFormatBlock) {
            asFormatBlock(item)->ScaleHorizontal(ratio, scaleFonts);
        } else if (item->ItemType() == item_type::kPicture) {
            const std::shared_ptr<qcImage> picture = asPicture(item);
            // At a ratio of 0.8, a left edge of 1000 moves to 800 and a width of 5000 shrinks to
            // 4000.
            picture->setLeft(ScaleValue(picture->Left(), ratio));
            picture->setWidth(ScaleValue(picture->Width(), ratio)); // keeps the proportions with AspectRatio
        }
    }
}

} // namespace

// Adds a text that has no font or indents of its own here, only the key of the template that
// supplies them. The template is looked up only when its alignment flag or the size is wanted;
// otherwise TemplateKey is stored without a check.
void qcDocument::AddTextBlock(const QString& Text, const QString& TemplateKey, bool KeepWithNext,
                              bool bUseTemplateKeepNext, bool bVAlignNextItem, const QString& sKey,
                              std::optional<ItemPlace> BeforeObject, std::optional<ItemPlace> AfterObject,
                              bool CalculateSize, bool bUseTemplateVAlign) {
    // Checked before anything is built, so a refused key leaves the document as it was.
    DocumentItems().CheckKeyFree(sKey);
    std::shared_ptr<qcFormatBlock> itsTemplate;
    if (bUseTemplateVAlign || CalculateSize) itsTemplate = asFormatBlock(Templates().Item(TemplateKey));

    auto block = m_blocks.make<qcTextBlock>();
    block->setKey(sKey);
    block->setText(Text);
    block->setKeepWithNext(KeepWithNext);
    block->setUseTemplateKeepNext(bUseTemplateKeepNext);
    // The template's flag is copied at this moment, so changing it later does not reach this
    // block. Keep-with-next differs: the block stores both its own value and the choice to use the
    // template's.
    block->setVAlignNextItem(bUseTemplateVAlign ? itsTemplate->VAlignNextItem() : bVAlignNextItem);
    block->setTemplate(TemplateKey);
    block->setBorderStyle(kTemplateSides);
    // Sizing needs the text and the template, so it comes after the setters and uses the template
    // fetched above.
    if (CalculateSize) SizeTextBlock(*block, *itsTemplate);
    DocumentItems().Add(block, sKey, BeforeObject, AfterObject);
}

// A picture passed in wins over a file name. With neither, the entry is still added under its key,
// with no picture set here.
void qcDocument::AddBankImage(const QString& sKey, const Picture* PictureFromObject, const QString& LoadFileName) {
    auto entry = std::make_shared<qcImageBank>();
    entry->setKey(sKey);
    if (PictureFromObject)
        entry->setPicture(*PictureFromObject);
    else if (!LoadFileName.isEmpty())
        entry->LoadImage(LoadFileName);
    ImageBank().Add(entry, sKey);
}

// Takes the picture from the first source given: the object, then the file, then the bank. A bank
// key passed along with either of the others is ignored and not stored on the image.
void qcDocument::AddImage(bool bAbsolute, const Picture* PictureFromObject, const QString& LoadFileName,
                          const QString& ImageBankKey, bool bVAlignNextItem, const QString& sKey,
                          std::optional<ItemPlace> BeforeObject, std::optional<ItemPlace> AfterObject) {
    qcolDocItems& target = bAbsolute ? AbsoluteItems() : DocumentItems();
    target.CheckKeyFree(sKey);
    auto image = std::make_shared<qcImage>();
    image->setKey(sKey);
    image->setAbsolute(bAbsolute);
    if (PictureFromObject) {
        image->setPicture(*PictureFromObject);
    } else if (!LoadFileName.isEmpty()) {
        image->LoadImage(LoadFileName);
    } else if (!ImageBankKey.isEmpty()) {
        // The entry is fetched before the key is stored on the image. Keeping the key lets
        // PlaceAbsoluteItems fetch the picture from the bank again when the item has changed.
        const ImageBank::EntryRef entry = ImageBank().Item(ImageBankKey);
        image->setImageBankKey(ImageBankKey);
        image->BankImage(entry->picture());
    }
    image->setVAlignNextItem(bVAlignNextItem);
    // BeforeObject and AfterObject are ignored for absolute items, which PlaceAbsoluteItems
    // assigns to pages by their own page number rather than by their order.
    if (bAbsolute)
        target.Add(image, sKey);
    else
        target.Add(image, sKey, BeforeObject, AfterObject);
    pageValues().LayoutDirty = true;
}

// The order of the setters matters: each indent makes the width from the printable width, and an explicit width
// (above 0; the block takes no other) then moves the right indent.
void qcDocument::styleBlock(qcFormatBlock& block, const QString& FontName, float FontSize, bool FontBold,
                            bool FontItalic, bool FontUnderline, int32_t FontColor, int32_t Align, float IndentLeft,
                            float IndentRight, float Width) {
    block.setFontName(FontName);
    block.setFontSize(FontSize);
    block.setFontBold(FontBold);
    block.setFontItalic(FontItalic);
    block.setFontUnderline(FontUnderline);
    block.setFontColor(FontColor);
    block.setAlignment(Align);
    block.setIndentLeft(IndentLeft);
    block.setIndentRight(IndentRight);
    block.setWidth(Width);
}

// Unlike a text block, this one carries its own font, indents and width. It joins either the
// flowing items or the absolute ones, and the key is checked only against the collection it joins.
void qcDocument::AddFormatBlock(const QString& Text, const QString& FontName, float FontSize, bool FontBold,
                                bool FontItalic, bool FontUnderline, int32_t FontColor, int32_t Align, float IndentLeft,
                                float IndentRight, float Width, bool bVAlignNextItem, bool bAbsolute, bool KeepWithNext,
                                const QString& sKey, std::optional<ItemPlace> BeforeObject,
                                std::optional<ItemPlace> AfterObject, bool CalculateSize) {
    qcolDocItems& target = bAbsolute ? AbsoluteItems() : DocumentItems();
    target.CheckKeyFree(sKey);
    auto block = m_blocks.make<qcFormatBlock>();
    block->setText(Text);
    styleBlock(*block, FontName, FontSize, FontBold, FontItalic, FontUnderline, FontColor, Align, IndentLeft,
               IndentRight, Width);
    block->setKeepWithNext(KeepWithNext);
    block->setKey(sKey);
    block->setAbsolute(bAbsolute);
    block->setVAlignNextItem(bVAlignNextItem);
    // Measured only now, because the size depends on the text, font and width set above.
    if (CalculateSize) block->GetSize();
    if (bAbsolute)
        target.Add(block, sKey);
    else
        target.Add(block, sKey, BeforeObject, AfterObject);
    pageValues().LayoutDirty = true;
}

// Builds a style for text blocks to refer to by sKey. It goes into the templates alone, not among
// the document's items, so it takes no place on a page itself, and it is given no text.
void qcDocument::AddTemplateBlock(const QString& FontName, float FontSize, const QString& sKey, bool FontBold,
                                  bool FontItalic, bool FontUnderline, int32_t FontColor, int32_t Align,
                                  float IndentLeft, float IndentRight, float Width, bool bVAlignNextItem,
                                  bool KeepWithNext) {
    Templates().CheckKeyFree(sKey);
    auto block = m_blocks.make<qcFormatBlock>();
    block->setIsTemplate(true);
    block->setItemType(item_type::kTemplate);
    styleBlock(*block, FontName, FontSize, FontBold, FontItalic, FontUnderline, FontColor, Align, IndentLeft,
               IndentRight, Width);
    block->setVAlignNextItem(bVAlignNextItem);
    block->setKeepWithNext(KeepWithNext);
    block->setKey(sKey);
    Templates().Add(block, sKey);
    // Text blocks already in the document may use a template, so the layout counts as out of date
    // here too.
    pageValues().LayoutDirty = true;
}

// The leading colons in the call are essential: without them the name would find this member again
// and it would call itself without end.
void qcDocument::SizeTextBlock(qcTextBlock& block, qcFormatBlock& itsTemplate) {
    ::SizeTextBlock(block, itsTemplate);
}

// Fits a document built for one printable width to the present one. OriginalWidth must be in
// twips: built for 9000 and now given 7200, everything is scaled by 0.8. Each call multiplies the
// values already there, so repeating it with the same original width scales them again.
void qcDocument::AdjustHorizontal(float OriginalWidth, bool ScaleFonts) {
    // Floating-point division by zero raises no error by itself; it would give infinity, which
    // passes the test for a ratio above 0 and would spoil the lengths.
    if (OriginalWidth == 0) throw VbError(kDivisionByZero, QStringLiteral("Division by zero"));
    // The test below is written as a negation so that a ratio that is not a number also ends the
    // call, since comparing one with 0 is false.
    const float ratio = pageValues().AvailWidthTwip / OriginalWidth;
    // No printable width (or a nonsense original one) gives nothing sound to scale to.
    if (!(ratio > 0) || ratio == 1) return;
    scaleHorizontally(AbsoluteItems(), ratio, ScaleFonts);
    // Templates need no type test, and scaling them is what carries the new width to the text
    // blocks that the other two passes skip.
    for (int32_t i = 1; i <= Templates().Count(); ++i)
        asFormatBlock(Templates().Item(i))->ScaleHorizontal(ratio, ScaleFonts);
    scaleHorizontally(DocumentItems(), ratio, ScaleFonts);
    pageValues().LayoutDirty = true;
}

// Passes the call to a fitter over the document's collections. PageFit goes in and comes out: the
// layout hands the same one from call to call, since its last item and split line say where to go
// on. The result is the height used, which the layout takes off the room left.
float qcDocument::FitPage(int32_t StartItem, float Room, float BodyHeight, PageFit& fit, bool RecordPositions,
                          bool NothingPlaced) {
    // The local keeps the items the fitter works on in hand until the call returns.
    const KeptItems kept = keptItems();
    return kept.fitter().FitPage(StartItem, Room, BodyHeight, fit, RecordPositions, NothingPlaced);
}

// Makes a fitter for this one call, from the collections as they stand now.
float qcDocument::Row_Height(int32_t item) {
    const KeptItems kept = keptItems();
    return kept.fitter().Row_Height(item);
}

float qcDocument::SpanBlockHeight(int32_t item, float prior) {
    const KeptItems kept = keptItems();
    return kept.fitter().SpanBlockHeight(item, prior);
}

// Both ends are item numbers. The layout asks its own fitter for the same height, only when both
// are above 0, and takes it off the room at the top of each page that repeats the rows.
float qcDocument::RepeatHeaderHeight(int32_t first, int32_t last) {
    const KeptItems kept = keptItems();
    return kept.fitter().RepeatHeaderHeight(first, last);
}
