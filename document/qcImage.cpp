/*
 * Keeps a picture item's size, border and box in twips while callers work in the document unit.
 * Setters that change a size or a border measure end in CalcSize, which rebuilds the box, the
 * insets and the row height from the current members. Pictures arrive by two kinds of route:
 * setPicture and LoadImage overwrite the drawn width and height, whereas ReloadImage and BankImage
 * respect a size already set. Naming a bank key fetches nothing; the changed mark stays set until
 * a picture is taken.
 */
#include "document/qcImage.h"

#include "document/draw_target.h"
#include "document/integer16.h"
#include "document/page_values.h"

namespace {

constexpr float kOnePrinterPixel = -1; // BorderSet's margin that means one pixel of the printer

// One side of a picture kept in the picture's proportions; worked in double like the unit conversions.
float inProportion(float otherSide, float originalSide, float originalOther) {
    // The callers check that originalOther is above zero before this division.
    return static_cast<float>(static_cast<double>(originalSide) / originalOther * otherSide);
}

} // namespace

qcImage::qcImage() : m_borderMargin(printer().twipsPerPixelX()) {}

void qcImage::setBlockSpan(int32_t lBlocks) {
    if (lBlocks > 0) m_blockSpan = lBlocks;
}

void qcImage::setColumnSpan(int32_t sColumns) {
    if (sColumns > 0) m_columnSpan = sColumns;
}

void qcImage::setVAlignNextItem(bool bNewAlign) {
    // The absolute flag is read only at this moment, so setAbsolute has to come first; it does not
    // clear a value stored earlier.
    m_vAlignNextItem = !m_absolute && bNewAlign;
}

void qcImage::setNewPage(int32_t bValue) {
    if (m_absolute) return;
    m_newPage = bValue;
    pageValues().LayoutDirty = true;
}

void qcImage::setAbsPage(int32_t lValue) {
    m_absPage = toInteger16(lValue);
}

void qcImage::setImageBankKey(const QString& sBankKey) {
    m_imageBankKey = sBankKey;
    m_useImageBank = true;
    m_itemChanged = true;
    pageValues().LayoutDirty = true;
}

void qcImage::ResetSize() {
    // Before a picture has been taken the original size is 0 by 0, and so is the result.
    m_width = m_originalWidth;
    m_height = m_originalHeight;
    CalcSize();
}

void qcImage::LoadImage(const QString& Path) {
    // The load runs before any member is touched, which is what keeps the item unchanged when it
    // raises.
    setPicture(Picture::load(Path));
    m_sourceFile = Path;
}

void qcImage::setPicture(const Picture& spPicture) {
    takePictureAtItsSize(spPicture);
    m_useImageBank = false;
    m_itemChanged = false;
}

// A size set earlier through setWidth or setHeight is lost here.
void qcImage::takePictureAtItsSize(const Picture& picture) {
    m_picture = picture;
    m_originalWidth = m_width = picture.widthTwip();
    m_originalHeight = m_height = picture.heightTwip();
    CalcSize();
}

void qcImage::ReloadImage(const QString& path) {
    ReloadImage(Picture::load(path));
}

void qcImage::ReloadImage(const Picture& picture) {
    m_picture = picture;
    // The drawn width and height are left alone; the new original size serves ResetSize and later
    // proportional changes.
    m_originalWidth = m_picture.widthTwip();
    m_originalHeight = m_picture.heightTwip();
    CalcSize();
    m_useImageBank = false;
    m_itemChanged = false;
}

void qcImage::BankImage(const Picture& bankPicture) {
    m_picture = bankPicture;
    m_originalWidth = bankPicture.widthTwip();
    m_originalHeight = bankPicture.heightTwip();
    // Each side is filled separately: width 3000 and height 0 with a picture of 2000 by 1000 give
    // 3000 by 1000. A filled side counts as set when the next bank picture comes.
    if (m_width == 0) m_width = m_originalWidth;
    if (m_height == 0) m_height = m_originalHeight;
    CalcSize();
    m_itemChanged = false;
}

float qcImage::Left() const {
    return twipsToDoc(m_left);
}

void qcImage::setLeft(float sLeft) {
    m_left = docToTwips(sLeft);
}

float qcImage::Top() const {
    return twipsToDoc(m_top);
}

void qcImage::setTop(float sTopValue) {
    m_top = docToTwips(sTopValue);
}

float qcImage::Height() const {
    return twipsToDoc(m_height);
}

void qcImage::setHeight(float sHeight) {
    m_height = docToTwips(sHeight);
    // The height is already in twips, like the originals: 2000 by 1000 with a new height of 1500
    // gives a width of 3000.
    if (m_aspectRatio && m_picture.hasContent() && m_originalHeight > 0)
        m_width = inProportion(m_height, m_originalWidth, m_originalHeight);
    CalcSize();
}

float qcImage::Width() const {
    return twipsToDoc(m_width);
}

void qcImage::setWidth(float sWidth) {
    m_width = docToTwips(sWidth);
    // With AspectRatio on, the last of setWidth and setHeight decides both sides.
    if (m_aspectRatio && m_picture.hasContent() && m_originalWidth > 0)
        m_height = inProportion(m_width, m_originalHeight, m_originalWidth);
    CalcSize();
}

void qcImage::setShowBorder(bool bValue) {
    m_showBorder = bValue;
    CalcSize();
}

void qcImage::setBorderStyle(int32_t eStyle) {
    m_borderStyle = eStyle;
    CalcSize();
    pageValues().LayoutDirty = true;
}

float qcImage::BorderMargin() const {
    return twipsToDoc(m_borderMargin);
}

void qcImage::setBorderMargin(float sValue) {
    m_borderMargin = docToTwips(sValue);
    CalcSize();
    pageValues().LayoutDirty = true;
}

void qcImage::setBorderLine(int32_t lValue) {
    m_borderLine = toInteger16(lValue);
    CalcSize();
}

void qcImage::BorderSet(int32_t borderStyle, int32_t borderWidth, int32_t borderColor, int32_t backgroundColor,
                        float borderMargin) {
    // Narrowed first, so a width beyond 16 bits raises before any setting has changed.
    m_borderLine = toInteger16(borderWidth);
    setBorderStyle(borderStyle);
    m_borderColor = borderColor;
    m_borderShading = backgroundColor;
    // Tested before conversion, as setBorderMargin would take -1 for a length in the document
    // unit. This branch needs no CalcSize of its own because setShowBorder below runs it.
    if (borderMargin == kOnePrinterPixel) {
        m_borderMargin = printer().twipsPerPixelX();
        pageValues().LayoutDirty = true;
    } else {
        setBorderMargin(borderMargin);
    }
    setShowBorder(true);
}

// The box around the picture: the inner margin on every side whether or not a border shows, and the
// border lines, in printer pixels, on the sides BorderStyle names.
void qcImage::CalcSize() {
    // Example with a margin of 15, a line of 2 pixels at 15 twips each and style 5 (top and left):
    // both extras are 30 + 30 = 60 and both insets 15 + 30 = 45, so a picture of 1000 by 500 gets
    // a box of 1060 by 560.
    m_insetLeft = m_insetTop = m_borderMargin;
    float extraWidth = 2 * m_borderMargin;
    float extraHeight = 2 * m_borderMargin;
    if (m_showBorder && m_borderStyle != 0 && m_borderLine > 0) {
        // A printer's horizontal and vertical resolution may differ, so upright and level lines
        // are converted separately.
        const float lineWidth = m_borderLine * printer().twipsPerPixelX();
        const float lineHeight = m_borderLine * printer().twipsPerPixelY();
        // Left and top lines also push the picture inward; right and bottom ones only enlarge the
        // box.
        if (m_borderStyle & border_side::kLeft) {
            extraWidth += lineWidth;
            m_insetLeft += lineWidth;
        }
        if (m_borderStyle & border_side::kRight) extraWidth += lineWidth;
        if (m_borderStyle & border_side::kTop) {
            extraHeight += lineHeight;
            m_insetTop += lineHeight;
        }
        if (m_borderStyle & border_side::kBottom) extraHeight += lineHeight;
    }
    m_totalWidthTwip = extraWidth + m_width;
    m_heightTwip = extraHeight + m_height;
    // This replaces a row height stored through setRowHeight, so pagination has to store it again
    // after a size change.
    m_rowHeight = m_heightTwip;
}
