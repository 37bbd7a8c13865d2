#pragma once

#include "grid/grid_fwd.h"

#include <QCursor>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

class CellEditor;
class CellGridPrivate;
class QDragEnterEvent;
class QDropEvent;
class QLabel;
class QMimeData;
class QMouseEvent;

// The program's self-drawn table control. Every tabular list of the program is one of these: the host
// adds columns and tab-separated rows, sets cell and row properties and reacts to the double click.
//
// Rows are addressed by display row and columns by column index (display positions only where a
// member says so). The data lives in a GridModel with no widget; this class adds painting, layout,
// input and events. Each concern has its own section below and its own .cpp file; Booleans are bool,
// colours OLE colours in an int32_t, Long int32_t, Integer int16_t, Single float.
//
// Painting: every member that changes what is shown ends with a repaint (DrawGrid with PaintEnabled)
// or a refresh (RequestRefresh). While painting is off (Redraw False, or suspended inside an operation
// by SuspendRedraw) these only mark the work as pending; switching Redraw on performs it.
class CellGrid : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int32_t Rows READ Rows)
    Q_PROPERTY(int32_t ItemCount READ ItemCount)
    Q_PROPERTY(int32_t Cols READ Cols)
    Q_PROPERTY(int32_t Row READ Row WRITE setRow)
    Q_PROPERTY(bool Redraw READ Redraw WRITE setRedraw)
    Q_PROPERTY(int32_t CacheIncrement READ CacheIncrement WRITE setCacheIncrement)
    // The rest of the control's properties, for designers and scripts that set them by name.
    Q_PROPERTY(bool AllowColumnDrag READ AllowColumnDrag WRITE setAllowColumnDrag)
    Q_PROPERTY(bool AllowColumnHover READ AllowColumnHover WRITE setAllowColumnHover)
    Q_PROPERTY(bool AllowColumnResizing READ AllowColumnResizing WRITE setAllowColumnResizing)
    Q_PROPERTY(bool AllowColumnSort READ AllowColumnSort WRITE setAllowColumnSort)
    Q_PROPERTY(bool AllowColumnSwap READ AllowColumnSwap WRITE setAllowColumnSwap)
    Q_PROPERTY(bool AllowDelete READ AllowDelete WRITE setAllowDelete)
    Q_PROPERTY(bool AllowEdit READ AllowEdit WRITE setAllowEdit)
    Q_PROPERTY(bool AllowInsert READ AllowInsert WRITE setAllowInsert)
    Q_PROPERTY(bool AllowRowResizing READ AllowRowResizing WRITE setAllowRowResizing)
    Q_PROPERTY(bool AllowWordWrap READ AllowWordWrap WRITE setAllowWordWrap)
    Q_PROPERTY(bool AlphaBlendSelection READ AlphaBlendSelection WRITE setAlphaBlendSelection)
    Q_PROPERTY(int32_t Appearance READ Appearance WRITE setAppearance)
    Q_PROPERTY(bool ApplySelectionToImages READ ApplySelectionToImages WRITE setApplySelectionToImages)
    Q_PROPERTY(bool AutoToolTips READ AutoToolTips WRITE setAutoToolTips)
    Q_PROPERTY(int32_t BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(int32_t BackColorBkg READ BackColorBkg WRITE setBackColorBkg)
    Q_PROPERTY(int32_t BackColorEdit READ BackColorEdit WRITE setBackColorEdit)
    Q_PROPERTY(int32_t BackColorEvenRows READ BackColorEvenRows WRITE setBackColorEvenRows)
    Q_PROPERTY(bool BackColorEvenRowsEnabled READ BackColorEvenRowsEnabled WRITE setBackColorEvenRowsEnabled)
    Q_PROPERTY(int32_t BackColorSel READ BackColorSel WRITE setBackColorSel)
    Q_PROPERTY(int32_t BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(int32_t CaptionAlignment READ CaptionAlignment WRITE setCaptionAlignment)
    Q_PROPERTY(int32_t CellProgressBarColor READ CellProgressBarColor WRITE setCellProgressBarColor)
    Q_PROPERTY(bool CenterRowImage READ CenterRowImage WRITE setCenterRowImage)
    Q_PROPERTY(int32_t Col READ Col WRITE setCol)
    Q_PROPERTY(int16_t ColumnHeaderLines READ ColumnHeaderLines WRITE setColumnHeaderLines)
    Q_PROPERTY(bool ColumnHeaders READ ColumnHeaders WRITE setColumnHeaders)
    Q_PROPERTY(bool ColumnHeaderSmall READ ColumnHeaderSmall WRITE setColumnHeaderSmall)
    Q_PROPERTY(bool DisplayEllipsis READ DisplayEllipsis WRITE setDisplayEllipsis)
    Q_PROPERTY(int32_t EditMove READ EditMove WRITE setEditMove)
    Q_PROPERTY(int32_t EditTrigger READ EditTrigger WRITE setEditTrigger)
    Q_PROPERTY(bool EditPending READ EditPending)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(QVariant ExpandRowImage READ ExpandRowImage WRITE setExpandRowImage)
    Q_PROPERTY(int32_t FocusRectColor READ FocusRectColor WRITE setFocusRectColor)
    Q_PROPERTY(bool FocusRectHide READ FocusRectHide WRITE setFocusRectHide)
    Q_PROPERTY(int32_t FocusRectMode READ FocusRectMode WRITE setFocusRectMode)
    Q_PROPERTY(int32_t FocusRectStyle READ FocusRectStyle WRITE setFocusRectStyle)
    Q_PROPERTY(bool FocusRowHighlight READ FocusRowHighlight WRITE setFocusRowHighlight)
    Q_PROPERTY(bool FocusRowHighlightKeepTextForecolor READ FocusRowHighlightKeepTextForecolor WRITE
                   setFocusRowHighlightKeepTextForecolor)
    Q_PROPERTY(int32_t FocusRowHighlightStyle READ FocusRowHighlightStyle WRITE setFocusRowHighlightStyle)
    Q_PROPERTY(GridFontRef FontHeader READ FontHeader WRITE setFontHeader)
    Q_PROPERTY(GridFontRef Font READ Font WRITE setFont)
    Q_PROPERTY(int32_t ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(int32_t ForeColorEdit READ ForeColorEdit WRITE setForeColorEdit)
    Q_PROPERTY(int32_t ForeColorHdr READ ForeColorHdr WRITE setForeColorHdr)
    Q_PROPERTY(int32_t ForeColorSel READ ForeColorSel WRITE setForeColorSel)
    Q_PROPERTY(int32_t FreezeAtCol READ FreezeAtCol WRITE setFreezeAtCol)
    Q_PROPERTY(int32_t GridColor READ GridColor WRITE setGridColor)
    Q_PROPERTY(int32_t GridLines READ GridLines WRITE setGridLines)
    Q_PROPERTY(int32_t GridLineWidth READ GridLineWidth WRITE setGridLineWidth)
    Q_PROPERTY(GridImageListRef ImageList READ ImageList WRITE setImageList)
    Q_PROPERTY(int32_t MaxLineCount READ MaxLineCount WRITE setMaxLineCount)
    Q_PROPERTY(int32_t MinRowHeight READ MinRowHeight WRITE setMinRowHeight)
    Q_PROPERTY(int32_t MinVerticalOffset READ MinVerticalOffset WRITE setMinVerticalOffset)
    Q_PROPERTY(int32_t MouseCol READ MouseCol)
    Q_PROPERTY(int32_t MouseRow READ MouseRow)
    Q_PROPERTY(int32_t MultiSelect READ MultiSelect WRITE setMultiSelect)
    Q_PROPERTY(bool RowCheckBoxes READ RowCheckBoxes WRITE setRowCheckBoxes)
    Q_PROPERTY(int32_t RowFirstVisible READ RowFirstVisible)
    Q_PROPERTY(int32_t RowLastVisible READ RowLastVisible)
    Q_PROPERTY(int32_t ScaleUnits READ ScaleUnits WRITE setScaleUnits)
    Q_PROPERTY(int32_t ScrollBars READ ScrollBars WRITE setScrollBars)
    Q_PROPERTY(int32_t ScrollBarStyle READ ScrollBarStyle WRITE setScrollBarStyle)
    Q_PROPERTY(bool ScrollTrack READ ScrollTrack WRITE setScrollTrack)
    Q_PROPERTY(int32_t SearchColumn READ SearchColumn WRITE setSearchColumn)
    Q_PROPERTY(bool ShowRowNumbers READ ShowRowNumbers WRITE setShowRowNumbers)
    Q_PROPERTY(bool ShowRowNumbersVary READ ShowRowNumbersVary WRITE setShowRowNumbersVary)
    Q_PROPERTY(int32_t ThemeColor READ ThemeColor WRITE setThemeColor)
    Q_PROPERTY(int32_t ThemeCustomColorFrom READ ThemeCustomColorFrom WRITE setThemeCustomColorFrom)
    Q_PROPERTY(int32_t ThemeCustomColorTo READ ThemeCustomColorTo WRITE setThemeCustomColorTo)
    Q_PROPERTY(int32_t ThemeStyle READ ThemeStyle WRITE setThemeStyle)
    Q_PROPERTY(bool TotalsLineShow READ TotalsLineShow WRITE setTotalsLineShow)

public:
    explicit CellGrid(QWidget* parent = nullptr);
    ~CellGrid() override;

private:
    // The private class holds the control's working members too and raises its events (as Qt's d-pointer classes).
    friend class CellGridPrivate;
    // Everything the control keeps: its data, settings and layout, and the collaborators that own the current
    // cell, the input, the edit and the painting (grid/CellGrid_p.h). Tests read it through grid/CellGrid_testing.h.
    std::unique_ptr<CellGridPrivate> d;

public:
    // ------------------------------------------------------------------------------------------------
    // --- Data model and view state (grid-model: CellGrid.cpp) ---
public:
    int32_t Rows() const;
    int32_t ItemCount() const { return Rows(); }
    bool CellsChanged() const;
    int32_t RowFirstVisible() const;
    int32_t RowLastVisible() const;
    int32_t CacheIncrement() const;
    void setCacheIncrement(int32_t rows);

    // The grid's reading of a number in a cell text (see grid::rVal).
    double rVal(const QString& vString) const;

    // ------------------------------------------------------------------------------------------------
    // --- Painting switch: Redraw, Refresh and suspending painting (grid-model: CellGrid.cpp) ---
public:
    bool Redraw() const;
    void setRedraw(bool on);
    // Layout metrics, scroll bars, then a repaint.
    void Refresh();

    // ------------------------------------------------------------------------------------------------
    // --- Adding and removing rows and columns (grid-model: CellGrid_rows.cpp) ---
public:
    int32_t AddColumn(const QString& Caption, float Width = 500, int32_t Alignment = 4, int32_t DataType = 0,
                      const QString& Format = QString(), const QString& InputFilter = QString(),
                      int32_t ImageAlignment = 4, bool WordWrap = false, int32_t Index = 0, bool bVisible = true,
                      bool bLocked = false);
    int32_t AddRow(const QString& vstrItem = QString(), int32_t vRow = -1, bool vbRowChecked = false,
                   bool vbMarkAsNew = false, bool vbRowLocked = false, bool vbRowVisible = true, int32_t vRowData = 0);
    int32_t AddItem(const QString& vstrItem = QString(), int32_t vRow = -1, bool vbRowChecked = false,
                    bool vbMarkAsNew = false, bool vbRowLocked = false, bool vbRowVisible = true, int32_t vRowData = 0);
    void RemoveRow(int32_t vRow = -1);
    void RemoveItem(int32_t vRow = -1) { RemoveRow(vRow); }
    void DeleteSelected();
    void Clear();
    void ClearAll();

    // ------------------------------------------------------------------------------------------------
    // --- Cells and the shared format table (grid-model: CellGrid_cells.cpp) ---
public:
    // Checked members: -1 is the current row or column; on an empty grid or for a column past the last a
    // let does nothing and a get answers its empty value.
    QString CellText(int32_t vRow = -1, int32_t vCol = -1) const;
    void setCellText(int32_t vRow, int32_t vCol, const QString& vNewValue);
    // Boolean columns: False for an empty text, else the text as a Boolean (invalid when it is none);
    // other columns: rVal of the text.
    QVariant CellValue(int32_t vRow = -1, int32_t vCol = -1) const;
    void setCellValue(int32_t vRow, int32_t vCol, const QVariant& vNewValue);
    bool CellChecked(int32_t vRow = -1, int32_t vCol = -1) const;
    void setCellChecked(int32_t vRow, int32_t vCol, bool vNewValue);
    QString CellTag(int32_t vRow = -1, int32_t vCol = -1) const;
    void setCellTag(int32_t vRow, int32_t vCol, const QString& vNewValue);

    // Unchecked gets: the indexes must name a cell (GridError 9 otherwise). The lets are checked.
    bool CellChanged(int32_t vRow, int32_t vCol) const;
    int32_t CellAlignment(int32_t vRow, int32_t vCol) const;
    void setCellAlignment(int32_t vRow, int32_t vCol, int32_t vNewValue);
    int32_t CellBackColor(int32_t vRow, int32_t vCol) const;
    void setCellBackColor(int32_t vRow, int32_t vCol, int32_t vNewValue);
    int32_t CellForeColor(int32_t vRow, int32_t vCol) const;
    void setCellForeColor(int32_t vRow, int32_t vCol, int32_t vNewValue);
    QString CellFontName(int32_t vRow, int32_t vCol) const;
    void setCellFontName(int32_t vRow, int32_t vCol, const QString& vNewValue);
    bool CellHandPointer(int32_t vRow, int32_t vCol) const;
    void setCellHandPointer(int32_t vRow, int32_t vCol, bool vNewValue);
    // The image number; the let also takes an image-list key.
    QVariant CellImage(int32_t vRow, int32_t vCol) const;
    void setCellImage(int32_t vRow, int32_t vCol, const QVariant& vNewValue);
    bool CellFontBold(int32_t vRow, int32_t vCol) const;
    void setCellFontBold(int32_t vRow, int32_t vCol, bool vNewValue);
    bool CellFontItalic(int32_t vRow, int32_t vCol) const;
    void setCellFontItalic(int32_t vRow, int32_t vCol, bool vNewValue);
    bool CellFontUnderline(int32_t vRow, int32_t vCol) const;
    void setCellFontUnderline(int32_t vRow, int32_t vCol, bool vNewValue);
    bool CellWordWrap(int32_t vRow, int32_t vCol) const;
    void setCellWordWrap(int32_t vRow, int32_t vCol, bool vNewValue);
    // Progress 0..100 of a cell in a progress-bar column; 0 elsewhere.
    int16_t CellProgressValue(int32_t vRow, int32_t vCol) const;
    void setCellProgressValue(int32_t vRow, int32_t vCol, int32_t vNewValue);
    void CellPicture(const GridPicture& vNewValue, int32_t vRow = -1, int32_t vCol = -1);
    GridPicture CellPictureGet(int32_t vRow = -1, int32_t vCol = -1) const;

    // One attribute over a block of cells (display rows, column indexes; -1 the last). Mode is one
    // attribute code; the value is text as the host's designer gives it.
    void FormatCells(int32_t RowFrom = 0, int32_t RowTo = -1, int32_t ColFrom = 0, int32_t ColTo = -1, int32_t Mode = 8,
                     const QString& vNewValue = QString(), int32_t vNewAlign = 4);
    void FormatCellsAlignment(int32_t RowFrom = 0, int32_t RowTo = -1, int32_t ColFrom = 0, int32_t ColTo = -1,
                              int32_t vAlignment = 4);

    // The image number of the mark that expands or shrinks a row; the let also takes a key.
    QVariant ExpandRowImage() const;
    void setExpandRowImage(const QVariant& vNewValue);

    GridImageListRef ImageList() const;
    void setImageList(GridImageListRef imageList);

    // ------------------------------------------------------------------------------------------------
    // --- Rows, current cell and selection (grid-model: CellGrid_selection.cpp) ---
public:
    int32_t Row() const;
    void setRow(int32_t vRow) { RowColSet(vRow, -1); }
    // Makes a row, and with a column display position also that column, current; the row becomes the
    // only selected one.
    void RowColSet(int32_t lNewRow = -1, int32_t lNewCol = -1);
    bool RowLocked(int32_t vRow = -1) const;
    void setRowLocked(int32_t vRow, bool vNewValue);

    // Row members: -1 is the current row, a row past the end the last one; on an empty grid a let does
    // nothing and a get answers its empty value.
    int32_t RowData(int32_t vRow = -1) const;
    void setRowData(int32_t vRow, int32_t vNewValue);
    QString RowTag(int32_t vRow = -1) const;
    void setRowTag(int32_t vRow, const QString& vNewValue);
    bool RowChecked(int32_t vRow = -1) const;
    void setRowChecked(int32_t vRow, bool vNewValue);
    bool RowSelected(int32_t vRow = -1) const;
    void setRowSelected(int32_t vRow, bool vNewValue);
    bool RowVisible(int32_t vRow = -1) const;
    void setRowVisible(int32_t vRow, bool vNewValue);
    bool RowGroupHeader(int32_t vRow = -1) const;
    void setRowGroupHeader(int32_t vRow, bool vNewValue);
    // Pixels; the let -1 re-measures the row from its word-wrapped cells.
    float RowHeight(int32_t vRow = -1) const;
    void setRowHeight(int32_t vRow, float vNewValue);
    // The image number, or the key when the image was given by key.
    QVariant RowImage(int32_t vRow = -1) const;
    void setRowImage(int32_t vRow, const QVariant& vNewValue);
    void setRowBackColor(int32_t vRow, int32_t vNewValue);
    void setRowForeColor(int32_t vRow, int32_t vNewValue);
    void setRowFontBold(int32_t vRow, bool vNewValue);
    // Unchecked: the row must exist (GridError 9 otherwise).
    bool RowAdded(int32_t vRow) const;
    bool RowChanged(int32_t vRow) const;

    int32_t CheckedCount() const;
    int32_t SelectedCount() const;
    void SelectedClearAll();
    int32_t MouseRow() const;
    int32_t MouseCol() const;

    // Starts editing a cell even when AllowEdit is off; by default the current cell.
    void ForceCellEdit(int32_t lNewRow = -1, int32_t lNewCol = -1, bool bBlankCell = false);

    // ------------------------------------------------------------------------------------------------
    // --- Columns and column layout (grid-model: CellGrid_columns.cpp) ---
public:
    int32_t Cols() const;

    // The column index shown at the current position; -1 when no column is current. The let takes a
    // column index.
    int32_t Col() const;
    void setCol(int32_t vNewValue);

    // Column members take a column index, unchecked: an index outside the columns is GridError 9.
    int32_t ColAlignment(int32_t vCol) const;
    void setColAlignment(int32_t vCol, int32_t vNewValue);
    QString ColFormat(int32_t vCol) const;
    void setColFormat(int32_t vCol, const QString& vNewValue);
    QString ColHeading(int32_t vCol) const;
    void setColHeading(int32_t vCol, const QString& vNewValue);
    int32_t ColImageAlignment(int32_t vCol) const;
    void setColImageAlignment(int32_t vCol, int32_t vNewValue);
    QString ColInputFilter(int32_t vCol) const;
    void setColInputFilter(int32_t vCol, const QString& vNewValue);
    bool ColLocked(int32_t vCol) const; // True for -1
    void setColLocked(int32_t vCol, bool vNewValue);
    QString ColTag(int32_t vCol) const;
    void setColTag(int32_t vCol, const QString& vNewValue);
    int32_t ColType(int32_t vCol) const;
    void setColType(int32_t vCol, int32_t vNewValue);
    bool ColVisible(int32_t vCol) const;
    void setColVisible(int32_t vCol, bool vNewValue);
    float ColWidth(int32_t vCol) const; // ScaleUnits
    void setColWidth(int32_t vCol, float vNewValue);
    bool ColWordWrap(int32_t vCol) const;
    void setColWordWrap(int32_t vCol, bool vNewValue);

    // Stretches or shrinks every column so the visible ones fill the visible width.
    void ColForceFit();
    // Sizes a column (-1: every column) to its widest cell text.
    void ColWidthAutoSize(int32_t vCol = -1);

    // Column order and widths in the per-user settings, under a name the host chooses.
    void ColOrderSave(const QString& UniqueGridName);
    void ColOrderLoad(const QString& UniqueGridName);
    void ColOrderRestore(const QString& UniqueGridName = QString());
    void ColWidthsSave(const QString& UniqueGridName);
    void ColWidthsLoad(const QString& UniqueGridName);

    // ------------------------------------------------------------------------------------------------
    // --- Sorting (grid-sort: CellGrid_sort.cpp) ---
public:
    // Orders the rows by column vCol1 and, inside runs of equal vCol1 texts, by vCol2; only RowOrder changes.
    // A column of -1 keeps the last sort column, read as a display position (the header click stores one);
    // a state of -1 steps the column's own GridSortState (unsorted, ascending, descending). State 0 shows the
    // rows in the order in which they were added. The current record stays current. GridError 9 for a
    // column that is none, 6 for a state beyond 16 bits.
    void Sort(int32_t vCol1 = -1, int32_t vCol1SortType = -1, int32_t vCol2 = -1, int32_t vCol2SortType = -1);
    // The sort the rows are shown in, and the same sort again: a host that rewrites the sorted cells, or fills
    // its rows afresh (which drops the sort), gives the rows back the order the user chose. An order that names
    // no column leaves the rows as they are.
    GridSortOrder sortOrder() const;
    void sortBy(const GridSortOrder& order);

    // The CustomSort event: the host's comparison in a column of type 5 (ColTypeCustom), raised once for each
    // comparison of a sort by such a column, some two million times for 100,000 rows. So it is the one event the
    // grid raises through a handler it calls itself rather than a signal, whose dispatch would cost more than many a
    // comparison. Ascending tells the direction and Col the column; Value1 is the text of the row being placed and
    // Value2 the pivot's, read where they are kept: a handler that assigns them changes neither the cells nor what
    // later comparisons read. Swap = true puts Value1's row before the pivot; a Col naming another column makes
    // the rest of the range compare that column. Without a handler only the pivots move.
    using CustomSortHandler =
        std::function<void(bool& Ascending, int32_t& Col, QString& Value1, QString& Value2, bool& Swap)>;
    void onCustomSort(CustomSortHandler handler);

    // ------------------------------------------------------------------------------------------------
    // --- Search, filter and totals line (grid-sort: CellGrid_filter.cpp) ---
public:
    // The first display row from StartingRow on whose cell in column SearchColumn (-1: the SearchColumn
    // property) matches SearchText by SearchMode (grid_search), or -1. Hidden rows count; no wrapping.
    int32_t FindItem(const QString& SearchText, int32_t SearchColumn = -1, int32_t SearchMode = 0,
                     bool MatchCase = false, int32_t StartingRow = 0) const;
    // Hides the rows from StartingRow on whose cell does not match; a row hidden before stays hidden.
    void FilterOn(const QString& FilterText, int32_t SearchColumn, int32_t SearchMode = 0, bool MatchCase = false,
                  int32_t StartingRow = 0);
    // Shows every row from StartingRow on again.
    void FilterOff(int32_t StartingRow = 0);
    // The column's running total; 0 for a column that is none.
    double TotalsCol(int32_t vCol) const;
    QString TotalsLineCaption(int32_t Index) const;
    void setTotalsLineCaption(int32_t Index, const QString& Caption);
    bool TotalsLineColAvg(int32_t Index) const;
    void setTotalsLineColAvg(int32_t Index, bool Average);

    // ------------------------------------------------------------------------------------------------
    // --- CSV export (grid-sort: CellGrid_csv.cpp) ---
public:
    // Writes caption, headings, rows and totals line as <strGridName>.csv on the user's desktop and offers
    // to open it. Messages in English, as the control's own.
    void ExportGrid(const QString& strGridName, bool vbVisibleColsOnly = true, bool vbVisibleRowsOnly = false,
                    bool vbBooleanAsText = true);
    // An item of the user's locale by its GetLocaleInfo code.
    QString GetInfo(int32_t lInfo) const;

    // ------------------------------------------------------------------------------------------------
    // --- Whole-control properties (grid-props: CellGrid_properties.cpp) ---
    // Every setter stores the value, tells the host which key of the stored property set changed
    // (PropertyChanged) and then repaints, refreshes or recomputes the layout as the property needs.
    // The values live in m_settings under the interface's names; other parts read them through the
    // getters, and the colour presets write m_settings directly (a preset is not a change of the host's).
public:
    bool AllowColumnDrag() const;
    void setAllowColumnDrag(bool on);
    bool AllowColumnHover() const;
    void setAllowColumnHover(bool on);
    bool AllowColumnResizing() const;
    void setAllowColumnResizing(bool on);
    bool AllowColumnSort() const;
    void setAllowColumnSort(bool on);
    bool AllowColumnSwap() const;
    void setAllowColumnSwap(bool on);
    bool AllowDelete() const;
    void setAllowDelete(bool on);
    bool AllowEdit() const;
    void setAllowEdit(bool on);
    bool AllowInsert() const;
    void setAllowInsert(bool on);
    bool AllowRowResizing() const;
    void setAllowRowResizing(bool on);
    bool AllowWordWrap() const;
    void setAllowWordWrap(bool on);
    bool AlphaBlendSelection() const;
    void setAlphaBlendSelection(bool on);
    // 0 flat, 1 three-dimensional: the window's own look.
    int32_t Appearance() const;
    void setAppearance(int32_t value);
    bool ApplySelectionToImages() const;
    void setApplySelectionToImages(bool on);
    bool AutoToolTips() const;
    void setAutoToolTips(bool on);
    int32_t BackColor() const;
    void setBackColor(int32_t color);
    // Also the window's background colour.
    int32_t BackColorBkg() const;
    void setBackColorBkg(int32_t color);
    int32_t BackColorEdit() const;
    void setBackColorEdit(int32_t color);
    int32_t BackColorEvenRows() const;
    void setBackColorEvenRows(int32_t color);
    bool BackColorEvenRowsEnabled() const;
    void setBackColorEvenRowsEnabled(bool on);
    int32_t BackColorSel() const;
    void setBackColorSel(int32_t color);
    // 0 none, 1 single line.
    int32_t BorderStyle() const;
    void setBorderStyle(int32_t value);
    QString Caption() const;
    void setCaption(const QString& text);
    int32_t CaptionAlignment() const;
    void setCaptionAlignment(int32_t alignment);
    int32_t CellProgressBarColor() const;
    void setCellProgressBarColor(int32_t color);
    bool CenterRowImage() const;
    void setCenterRowImage(bool on);
    int16_t ColumnHeaderLines() const;
    void setColumnHeaderLines(int16_t lines);
    bool ColumnHeaders() const;
    void setColumnHeaders(bool on);
    bool ColumnHeaderSmall() const;
    void setColumnHeaderSmall(bool on);
    bool DisplayEllipsis() const;
    void setDisplayEllipsis(bool on);
    int32_t EditMove() const;
    void setEditMove(int32_t move);
    int32_t EditTrigger() const;
    void setEditTrigger(int32_t triggers);
    // The window's enabled state; typed characters are ignored while it is off.
    bool Enabled() const { return isEnabled(); }
    void setEnabled(bool on);
    int32_t FocusRectColor() const;
    void setFocusRectColor(int32_t color);
    bool FocusRectHide() const;
    void setFocusRectHide(bool on);
    int32_t FocusRectMode() const;
    void setFocusRectMode(int32_t mode);
    int32_t FocusRectStyle() const;
    void setFocusRectStyle(int32_t style);
    bool FocusRowHighlight() const;
    void setFocusRowHighlight(bool on);
    bool FocusRowHighlightKeepTextForecolor() const;
    void setFocusRowHighlightKeepTextForecolor(bool on);
    int32_t FocusRowHighlightStyle() const;
    void setFocusRowHighlightStyle(int32_t style);
    // The font objects themselves, not copies: a host that changes the object changes the grid's font.
    // A missing object leaves the font as it was.
    const GridFontRef& Font() const;
    void setFont(const GridFontRef& font);
    const GridFontRef& FontHeader() const;
    void setFontHeader(const GridFontRef& font);
    int32_t ForeColor() const;
    void setForeColor(int32_t color);
    int32_t ForeColorEdit() const;
    void setForeColorEdit(int32_t color);
    int32_t ForeColorHdr() const;
    void setForeColorHdr(int32_t color);
    int32_t ForeColorSel() const;
    void setForeColorSel(int32_t color);
    int32_t FreezeAtCol() const;
    void setFreezeAtCol(int32_t col);
    int32_t GridColor() const;
    void setGridColor(int32_t color);
    // 0 none, 1 both, 2 vertical only, 3 horizontal only.
    int32_t GridLines() const;
    void setGridLines(int32_t lines);
    int32_t GridLineWidth() const;
    void setGridLineWidth(int32_t pixels);
    int32_t MaxLineCount() const;
    void setMaxLineCount(int32_t lines);
    int32_t MinRowHeight() const;
    void setMinRowHeight(int32_t height);
    int32_t MinVerticalOffset() const;
    void setMinVerticalOffset(int32_t pixels);
    int32_t MultiSelect() const;
    void setMultiSelect(int32_t mode);
    bool RowCheckBoxes() const;
    void setRowCheckBoxes(bool on);
    int32_t ScaleUnits() const;
    void setScaleUnits(int32_t units);
    int32_t ScrollBars() const;
    void setScrollBars(int32_t bars);
    int32_t ScrollBarStyle() const;
    void setScrollBarStyle(int32_t style);
    bool ScrollTrack() const;
    void setScrollTrack(bool on);
    int32_t SearchColumn() const;
    void setSearchColumn(int32_t col);
    // Both are ignored while a cell is being edited.
    bool ShowRowNumbers() const;
    void setShowRowNumbers(bool on);
    bool ShowRowNumbersVary() const;
    void setShowRowNumbersVary(bool on);
    bool TotalsLineShow() const;
    void setTotalsLineShow(bool on);
    // The grid's window, for what hosts attach to it (a balloon tip).
    QWidget* hWnd() { return this; }
    // Theme values, stored with the rest; their setters belong to the themes.
    int32_t ThemeColor() const;
    int32_t ThemeCustomColorFrom() const;
    int32_t ThemeCustomColorTo() const;
    int32_t ThemeStyle() const;

signals:
    // The stored property set changed under `key` (or "Redraw", which is not stored).
    void PropertyChanged(const QString& key);

    // ------------------------------------------------------------------------------------------------
    // --- Persisted property set and lifecycle (grid-props: CellGrid_lifecycle.cpp) ---
    // The host drives the grid's life: creation (the constructor), then either a new control or a load
    // of its stored property set, resizes, saves while it is designed, and the end.
public:
    void UserControl_InitProperties();
    // Load: every key with its read default. A grid loaded for a running host (not one being designed)
    // also sets up its scroll bars and hand cursor. An unreadable set raises a VbError.
    void UserControl_ReadProperties(const PropertyBag& bag, bool hostUserMode = true);
    void UserControl_WriteProperties(PropertyBag& bag) const;
    void UserControl_Resize();
    void UserControl_Terminate();

public:
    // The editor laid over a cell and the window that shows a truncated cell's text.
    CellEditor* txtEdit = nullptr;
    QLabel* picToolTip = nullptr;
    // The window's font after the load, which the cell tooltip and the editor return to.
    bool BaseFontBold = false;
    bool BaseFontItalic = false;
    QString BaseFontName;
    // The system's hand pointer, shown over cells that ask for it.
    QCursor MouseIcon;

protected:
    void resizeEvent(QResizeEvent* event) override;

    // ------------------------------------------------------------------------------------------------
    // --- Layout and hit testing (grid-draw: CellGrid_layout.cpp) ---
public:
    // Width of the area the columns are drawn in, and height of the client area, in twips.
    int32_t VisibleWidth();
    int32_t VisibleHeight();

    // ------------------------------------------------------------------------------------------------
    // --- Painting (grid-paint: CellGrid_paint.cpp; the rows and cells in GridPainter) ---
protected:
    void paintEvent(QPaintEvent* event) override;

    // ------------------------------------------------------------------------------------------------
    // --- Themes (grid-paint: CellGrid_theme.cpp) ---
public:
    void setThemeColor(int32_t preset);
    void setThemeCustomColorFrom(int32_t color);
    void setThemeCustomColorTo(int32_t color);
    void setThemeStyle(int32_t style);

    // ------------------------------------------------------------------------------------------------
    // --- Scroll bars and scrolling into view (grid-paint: CellGrid_scroll.cpp) ---
public:
    // The page of a bar (0 horizontal, 1 vertical); a new page keeps the last reachable position.
    int32_t SBLargeChange(int32_t eBar) const;
    void setSBLargeChange(int32_t eBar, int32_t iLargeChange);
    // Makes a cell current and/or scrolls it into view; row is a display row, col a display position,
    // -1 none. False when it refused or there was nothing to do.
    bool EnsureCellVisible(int32_t row, int32_t col, bool scroll, bool makeCurrent);
    // Shows display row `row` first below the headers, as far as the rows below it allow (RowFirstVisible reads
    // it back); the current row and the selection stay. Rows kept after a Clear are gone, not the scroll
    // position: a host that fills the grid with other rows shows them from the first with setTopRow(0).
    void setTopRow(int32_t row);

    // ------------------------------------------------------------------------------------------------
    // --- Keyboard (grid-input: CellGrid_keyboard.cpp) ---
public:
    // The control's three key handlers. Qt's key events arrive here, and so do the keys of the built-in
    // editor before the editor sees them; a key-down whose code comes back 0 was consumed.
    void UserControl_KeyDown(int16_t& KeyCode, int16_t& Shift);
    void UserControl_KeyPress(int16_t& KeyAscii);
    void UserControl_KeyUp(int16_t& KeyCode, int16_t& Shift);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

    // ------------------------------------------------------------------------------------------------
    // --- In-cell editing (grid-input: CellGrid_edit.cpp) ---
public:
    // Makes a host widget the editor of column index vCol; MoveControl says which of its height (1),
    // width (2), left (4) and top (8) the grid sets when it places it over a cell.
    void BindControl(int32_t vCol, QWidget* Ctrl, int32_t MoveControl = 15);
    // Commits the open edit. False when the host's AfterEdit cancelled (the edit stays open).
    bool UpdateCell(bool bAllowMove = false);
    bool EditPending() const;

    // ------------------------------------------------------------------------------------------------
    // --- Window messages (grid-input: CellGrid_messages.cpp) ---
public:
    // Scroll actions of a bar (0 horizontal, 1 vertical) with the desktop's codes.
    enum ScrollCode : int32_t {
        kScrollLineUp = 0,
        kScrollLineDown = 1,
        kScrollPageUp = 2,
        kScrollPageDown = 3,
        kScrollThumbPosition = 4,
        kScrollThumbTrack = 5,
        kScrollTop = 6,
        kScrollBottom = 7,
        kScrollEnd = 8,
    };
    // What the grid does when its window gains or loses the focus, is scrolled by a bar or the wheel
    // (one wheel step per call), is entered or left by the mouse, or sees the desktop theme change.
    // trackPosition is where the user holds the thumb of a bar being dragged (code kScrollThumbTrack).
    void HandleSetFocus();
    void HandleKillFocus();
    void HandleScroll(int32_t bar, int32_t code, bool wheel, int32_t trackPosition = 0);
    void HandleMouseInside();
    void HandleMouseLeave();
    void HandleThemeChange();
    // Listens to the user actions of the scroll bars once they are attached.
    void InstallMessageHandling();

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

    // ------------------------------------------------------------------------------------------------
    // --- Mouse (grid-mouse: CellGrid_mouse.cpp) ---
    // Qt's button events reach the handlers below in the order Down, Up, Click, DblClick, Up (see
    // grid_mouse::MouseStepOrder); tests call the handlers directly. Buttons: 1 left, 2 right, 4 middle;
    // shift bits: 1 Shift, 2 Ctrl, 4 Alt. X and Y are pixels of the client area.
public:
    void UserControl_MouseDown(int16_t& Button, int16_t& Shift, float& X, float& Y);
    void UserControl_MouseMove(int16_t& Button, int16_t& Shift, float& X, float& Y);
    void UserControl_MouseUp(int16_t& Button, int16_t& Shift, float& X, float& Y);
    void UserControl_Click();
    void UserControl_DblClick();
    // Files dropped on the grid: the first file name goes into the cell under the point.
    void UserControl_OLEDragDrop(const QMimeData& Data, float X, float Y);
    // One pass of the automatic scroll of a drag selection held above or below the grid.
    void tmrAutoScroll_Timer();
    static constexpr int kAutoScrollStepMs = 25;

    // The pointer the grid shows: 0 default, 7 vertical resize, 9 horizontal resize, 99 the hand.
    int16_t MousePointer() const;
    bool IsHandPointer() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    // ------------------------------------------------------------------------------------------------
    // --- Cell tooltip (grid-mouse: CellGrid_tooltip.cpp) ---
    // When the mouse rests on a cell whose text does not fit, picToolTip shows the whole text over the
    // cell. The mouse starts a wait when it enters a cell; the wait ends on the timer, and shows the
    // tooltip of the cell under the mouse by then.
public:
    static constexpr int kToolTipWaitMs = 1500;
    // The end of the wait (the timer's handler): shows the tooltip once the wait has lasted its time by
    // the program's clock, else waits for the rest.
    void tmrToolTip_Timer();

    // ------------------------------------------------------------------------------------------------
    // --- Events (raised synchronously; by-reference arguments are read back after the handlers) ---
signals:
    void Click();
    void DblClick();
    void KeyDown(int16_t& KeyCode, int16_t& Shift);
    void KeyPress(int16_t& KeyAscii);
    void KeyUp(int16_t& KeyCode, int16_t& Shift);
    void MouseDown(int16_t& Button, int16_t& Shift, float& X, float& Y);
    void MouseMove(int16_t& Button, int16_t& Shift, float& X, float& Y);
    void MouseUp(int16_t& Button, int16_t& Shift, float& X, float& Y);
    void CellButtonClick(int32_t Row, int32_t Col);
    void CellImageClick(int32_t Row, int32_t Col);
    void CellHandClick(int32_t Row, int32_t Col, int16_t& Shift);
    void CellClick(int32_t Row, int32_t Col, int16_t& Shift);
    void ColumnClick(int32_t Col);
    void ColumnSizeChanged(int32_t Col, int32_t MoveControl);
    void ColumnOrderChanged(int32_t ToCol, int32_t FromCol);
    void RowCheckToggled(int32_t Row);
    void RowCountChanged();
    void MouseEnter();
    void MouseLeave();
    void RowColChanged();
    void Scroll();
    void SelectionChanged();
    void SortComplete();
    void ThemeChanged();
    void EditKeyPress(int32_t Col, int16_t& KeyAscii);
    void BeforeEdit(int32_t Row, int32_t Col, bool& Cancel);
    void AfterEdit(int32_t Row, int32_t Col, QString& vNewValue, bool& Cancel);
    void BeforeDelete(int32_t Row, bool& Cancel);
    void AfterDelete();
    void BeforeInsert(int32_t Row, bool& Cancel);
    void AfterInsert(int32_t Row);
    void RequestRowData(int32_t Row);
};
