#pragma once

#include "document/picture.h"
#include "document/qcItem.h"

#include <QString>
#include <cstdint>

// The picture item of a document. In the flow Top is the space above it and Alignment places it across the
// page (0 left, 1 centred, 2 right, 3 stretched to the printable width right of Left); as an absolute item it
// stands at Top on page AbsPage, outside the flow. Its picture is its own, or one of the document's bank that
// ImageBankKey names (the document hands it over through BankImage). The item keeps its lengths in twips and
// works out its box (picture, inner margin, border lines) whenever a size or border setting changes.
//
// Public lengths are in the document unit of the moment (DocScaleMode); the members for the document, the
// pagination and the renderer (below the public ones) give twips. The picture property is picture() and
// setPicture(), as the class Picture takes the plain name.
class qcImage : public qcItem {
public:
    // The inner margin starts at one printer pixel, as wide as the printer in force makes it.
    qcImage();

    int32_t ItemType() const override { return item_type::kPicture; }
    QString Key() const override { return m_key; }
    int32_t NewPage() const override { return m_newPage; }
    bool KeepWithNext() const override { return m_keepWithNext; }
    bool VAlignNextItem() const override { return m_vAlignNextItem; }
    bool ItemChanged() const override { return m_itemChanged; } // the bank picture must be handed over again
    int32_t AbsPage() const override { return m_absPage; }
    int32_t BlockSpan() const override { return m_blockSpan; }
    int32_t ColumnSpan() const override { return m_columnSpan; }

    void setBlockSpan(int32_t lBlocks);     // values below 1 are ignored
    void setColumnSpan(int32_t sColumns);   // values below 1 are ignored
    void setVAlignNextItem(bool bNewAlign); // an absolute item stays false
    void setKeepWithNext(bool bKeepNext) { m_keepWithNext = bKeepNext; }
    void setNewPage(int32_t bValue); // ignored on an absolute item; sets LayoutDirty
    void setAbsPage(int32_t lValue); // 16 bits; beyond raises VbError 6

    bool UseImageBank() const { return m_useImageBank; }
    QString ImageBankKey() const { return m_imageBankKey; }
    // Names a bank picture: marks the item changed so the document hands it over, and sets LayoutDirty.
    void setImageBankKey(const QString& sBankKey);

    // The picture at its own size again, and the box after it.
    void ResetSize();
    // Loads the picture from a file at its own size and remembers the file. A file that cannot be loaded
    // raises VbError 53 or 481 and leaves the item as it was.
    void LoadImage(const QString& Path);
    const Picture& picture() const { return m_picture; } // empty when none
    // Takes the picture at its own size; the item no longer uses the bank.
    void setPicture(const Picture& spPicture);

    int32_t Alignment() const { return m_alignment; }
    void setAlignment(int32_t eAlign) { m_alignment = eAlign; }
    float Left() const;
    void setLeft(float sLeft);
    float Top() const;
    void setTop(float sTopValue);
    bool AspectRatio() const { return m_aspectRatio; }
    void setAspectRatio(bool bKeepAspect) { m_aspectRatio = bKeepAspect; }
    // With AspectRatio and a picture with content, setting one side sets the other in the picture's
    // proportions. Neither marks the layout dirty.
    float Height() const;
    void setHeight(float sHeight);
    float Width() const;
    void setWidth(float sWidth);

    bool ShowBorder() const { return m_showBorder; }
    void setShowBorder(bool bValue);
    int32_t BorderStyle() const { return m_borderStyle; }     // sides: 1 top, 2 bottom, 4 left, 8 right
    void setBorderStyle(int32_t eStyle);                      // sets LayoutDirty
    float BorderMargin() const;                               // inner margin on every side
    void setBorderMargin(float sValue);                       // sets LayoutDirty
    int16_t BorderLine() const { return m_borderLine; }       // printer pixels
    void setBorderLine(int32_t lValue);                       // 16 bits; beyond raises VbError 6
    int32_t BorderShading() const { return m_borderShading; } // -1 none
    void setBorderShading(int32_t lValue) { m_borderShading = lValue; }
    int32_t BorderColor() const { return m_borderColor; }
    void setBorderColor(int32_t lValue) { m_borderColor = lValue; }
    // Every border setting at once, and the border shown. A margin of -1 is one printer pixel; any other
    // value is a length in the document unit.
    void BorderSet(int32_t borderStyle, int32_t borderWidth, int32_t borderColor, int32_t backgroundColor,
                   float borderMargin);
    float HeightTwip() const { return m_heightTwip; } // the box height, the top space left out

    // For the document, the pagination and the renderer; twips.
    float RowHeight() const { return m_rowHeight; } // the row's tallest box once paginated
    void setRowHeight(float value) { m_rowHeight = value; }
    void setUseImageBank(bool value) { m_useImageBank = value; }
    // Takes a bank picture, shared with the bank: a width or height already set stays, a zero one becomes the
    // picture's. Clears the changed mark.
    void BankImage(const Picture& bankPicture);
    bool Absolute() const { return m_absolute; }
    void setAbsolute(bool value) { m_absolute = value; }
    void setKey(const QString& key) { m_key = key; }
    QString SourceFile() const { return m_sourceFile; } // the file LoadImage read
    // The picture of a saved document, drawn at the width and height the document recorded. A failed load
    // raises and leaves the item as it was.
    void ReloadImage(const QString& path);
    void ReloadImage(const Picture& picture);       // the same with the picture in hand
    float TopAdjust() const { return m_topAdjust; } // extra downward shift added by the form conversion
    void setTopAdjust(float twips) { m_topAdjust = twips; }
    float OriginalWidth() const { return m_originalWidth; }
    float OriginalHeight() const { return m_originalHeight; }
    float TotalWidthTwip() const { return m_totalWidthTwip; } // picture, inner margins, left and right lines
    float PictureWidthTwip() const { return m_width; }
    float PictureHeightTwip() const { return m_height; }
    float InsetLeft() const { return m_insetLeft; } // the picture's offset inside its box
    float InsetTop() const { return m_insetTop; }
    float LeftTwip() const { return m_left; }
    float TopTwip() const { return m_top; }
    float BorderMarginTwip() const { return m_borderMargin; }

private:
    void takePictureAtItsSize(const Picture& picture);
    void CalcSize();

    Picture m_picture;
    int32_t m_alignment = 0;
    float m_totalWidthTwip = 0;
    float m_heightTwip = 0;
    bool m_aspectRatio = false;
    float m_top = 0;
    float m_left = 0;
    float m_originalWidth = 0;
    float m_originalHeight = 0;
    int16_t m_absPage = 0;
    float m_topAdjust = 0;
    QString m_key;
    bool m_absolute = false;
    int32_t m_newPage = 0;
    bool m_keepWithNext = false;
    bool m_vAlignNextItem = false;
    QString m_imageBankKey;
    bool m_useImageBank = false;
    bool m_itemChanged = false;
    QString m_sourceFile;
    bool m_showBorder = false;
    int16_t m_borderLine = 0;
    int32_t m_borderColor = 0;
    int32_t m_borderShading = -1;
    int32_t m_borderStyle = 15;
    float m_borderMargin = 0;
    float m_height = 0;
    float m_width = 0;
    float m_insetTop = 0;
    float m_insetLeft = 0;
    float m_rowHeight = 0;
    int32_t m_columnSpan = 1;
    int32_t m_blockSpan = 0;
};
