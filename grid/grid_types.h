#pragma once

#include "grid/grid_fwd.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

// Records, enumerations and flag bits of the grid control. Columns are addressed by column index and
// shown through the column order; rows are addressed by display row and stored through the row order.

enum GridColType : int16_t {
    ColTypeText = 0,
    ColTypeNumber = 1,
    ColTypeDate = 2,
    ColTypeBoolean = 3,
    ColTypeProgressBar = 4,
    ColTypeCustom = 5,
    ColTypeButton = 6,
};

// The alignment flags of a text-drawing call, added together: horizontal 0 left, 1 centre, 2 right,
// plus vertical 0 top, 4 centre, 8 bottom.
namespace GridAlignment {
constexpr int32_t kLeft = 0;
constexpr int32_t kCenter = 1;
constexpr int32_t kRight = 2;
constexpr int32_t kTop = 0;
constexpr int32_t kVCenter = 4;
constexpr int32_t kBottom = 8;
constexpr int32_t kLeftCenter = 4; // the default everywhere
constexpr int32_t kCenterCenter = 5;
constexpr int32_t kRightCenter = 6;
} // namespace GridAlignment

enum GridSortState : int32_t {
    SortNone = 0,
    SortDescending = 1,
    SortAscending = 2,
};

// The order the rows are shown in: the columns of the last sort (column indexes, -1 none) with their states.
struct GridSortOrder {
    int32_t col1 = -1;
    int32_t state1 = SortNone;
    int32_t col2 = -1;
    int32_t state2 = SortNone;

    bool sorted() const { return col1 != -1; }
};

enum GridMultiSelect : int32_t {
    MultiSelectSingle = 0,
    MultiSelectExtended = 1,
    MultiSelectToggle = 2,
};

// Flag bits of rows, cells and columns. Single bits go through SetFlag; whole words are written
// only when a row or cell is created and for the progress value.
namespace GridFlag {
constexpr int16_t kRowChecked = 2;
constexpr int16_t kRowSelected = 4;
constexpr int16_t kRowChanged = 8;
constexpr int16_t kRowNew = 256;
constexpr int16_t kRowLocked = 512;

constexpr int16_t kCellChecked = 2;
constexpr int16_t kCellChanged = 8;
constexpr int16_t kCellBold = 16;
constexpr int16_t kCellItalic = 32;
constexpr int16_t kCellUnderline = 64;
constexpr int16_t kCellWordWrap = 128;

constexpr int16_t kColWordWrap = 128;
} // namespace GridFlag

inline void SetFlag(int16_t& word, int32_t mask, bool on) {
    word = on ? static_cast<int16_t>(word | mask) : static_cast<int16_t>(word & ~mask);
}
inline bool BitIsSet(int32_t word, int32_t mask) {
    return (word & mask) != 0;
}
inline bool IsValidCell(int32_t row, int32_t col) {
    return row >= 0 && col >= 0;
}
// The low 16 bits of `value` as the signed word the flag and size fields keep.
inline int16_t WordToInteger(int32_t value) {
    return static_cast<int16_t>(static_cast<uint16_t>(value));
}

struct GridColumn {
    QPointer<QObject> EditControl; // editor bound by BindControl; none: the built-in text editor
    float Width = 0;               // in ScaleUnits
    int32_t WidthPx = 0;
    int32_t LeftPx = 0; // written by the header layout
    int32_t Alignment = GridAlignment::kLeftCenter;
    int32_t ImageAlignment = GridAlignment::kLeftCenter;
    int32_t SortState = SortNone;
    int16_t DataType = ColTypeText;
    int16_t Flags = 0;
    int16_t MoveControl = 0; // bits 1 height, 2 width, 4 left, 8 top of a bound editor
    bool Visible = true;
    bool Locked = false;
    QString Heading;
    QString Format;
    QString InputFilter;
    QString Tag;
};

// One cell. Tags and pictures are rare, so they live in a box allocated on first use: a grid of a
// million cells then costs little more than its texts.
struct GridCell {
    int16_t Alignment = GridAlignment::kLeftCenter;
    int16_t FormatIndex = -1; // entry in the format table; -1 none yet
    int16_t Flags = 0;        // in a progress-bar column the whole word is the progress value 0..100
    QString Text;

    GridCell() = default;
    GridCell(const GridCell& other);
    GridCell& operator=(const GridCell& other);
    GridCell(GridCell&&) noexcept = default;
    GridCell& operator=(GridCell&&) noexcept = default;

    QString Tag() const { return m_extra ? m_extra->tag : QString(); }
    void setTag(const QString& tag);
    GridPicture Picture() const { return m_extra ? m_extra->picture : GridPicture(); }
    void setPicture(GridPicture picture);

private:
    struct Extra {
        QString tag;
        GridPicture picture;
    };
    std::unique_ptr<Extra> m_extra;
};

struct GridRow {
    int32_t HeightPx = 0;
    int32_t Image = 0; // >= 0 the image number as given; < 0 minus the index of an image given by key
    int32_t RowData = 0;
    int16_t Flags = 0;
    bool GroupHeader = false;
    bool Visible = true;
    QString Tag;
    std::vector<GridCell> Cells; // one per column index
};

// The look a cell shares with others through the format table.
struct GridCellFormat {
    int32_t BackColor = 0;
    int32_t ForeColor = 0;
    QString FontName;
    bool HandPointer = false;
    int32_t RefCount = 0; // cells pointing at the entry; 0 = free for reuse
    int16_t ImageIndex = 0;
};

struct GridTotalsSetting {
    bool Average = false;
    QString Caption;
};
