#pragma once

#include "document/line_table.h"
#include "document/qcItem.h"

#include <QString>
#include <cstdint>
#include <vector>

// What a text block and a format block both keep: the key, the text, the line table a measure leaves (line
// heights and starts, the line count, the height, the top space and row height, the widths of the text on one
// line and of its widest word), the paging flags pagination reads (new page, keep with next, beside the next
// item, the page-header flags), the border sides and the template revision. Each block decides what a change of
// the text, the sides or the page breaks marks: a text block is measured through its template, a format block
// measures itself, so those setters are the blocks' own. Lengths are twips unless a member says otherwise.
class TextItem : public qcItem {
public:
    QString Key() const override { return m_key; }
    void setKey(const QString& value) { m_key = value; }
    int32_t NewPage() const override { return m_newPage; }
    bool KeepWithNext() const override { return m_keepWithNext; }
    void setKeepWithNext(bool value) { m_keepWithNext = value; }
    bool VAlignNextItem() const override { return m_vAlignNextItem; }
    bool ItemChanged() const override { return m_itemChanged; }

    bool PageHeaderRepeatStart() const { return m_pageHeaderRepeatStart; }
    void setPageHeaderRepeatStart(bool value) { m_pageHeaderRepeatStart = value; }
    bool PageHeaderRepeatEnd() const { return m_pageHeaderRepeatEnd; }
    void setPageHeaderRepeatEnd(bool value) { m_pageHeaderRepeatEnd = value; }
    bool PageHeaderStop() const { return m_pageHeaderStop; }
    void setPageHeaderStop(bool value) { m_pageHeaderStop = value; }
    int32_t BorderStyle() const { return m_borderStyle; }

    float Height() const; // in the document unit
    float HeightTwip() const { return m_heightTwip; }
    float TopTwip() const { return m_topTwip; }
    float RowHeight() const { return m_rowHeight; }
    void setRowHeight(float value) { m_rowHeight = value; }
    int32_t MaxTextWidth() const { return m_maxTextWidth; } // the text on one line
    float MinTextWidth() const { return m_minTextWidth; }   // its widest unbreakable word

    int32_t LineCount() const { return m_lineCount; }
    void setLineCount(int32_t value) { m_lineCount = value; }
    // Element n of the line heights (line n is element n; element 0 stays 0); n outside them, or no measure yet,
    // raises VbError 9.
    float LineHeight(int32_t n) const;
    const std::vector<float>& GetLineHeights() const;
    void SetLineHeights(const std::vector<float>& heights);
    const std::vector<int32_t>& GetLineStarts() const;
    void SetLineStarts(const std::vector<int32_t>& starts);
    // The line table as a whole, which blocks measured alike share (a cell takes its template's).
    const SharedLineTable& lineTable() const { return m_lines; }
    void shareLineTable(SharedLineTable table) { m_lines = std::move(table); }

protected:
    explicit TextItem(int32_t borderStyle) : m_borderStyle(borderStyle) {}
    // Keeps `heights` and `starts` as the line table, going on sharing the table kept when they are the same.
    void keepLineTable(std::span<const float> heights, std::span<const int32_t> starts) {
        m_lines = lineTableOf(m_lines, heights, starts);
    }

    QString m_key;
    QString m_text;
    SharedLineTable m_lines; // none before the first measure
    int32_t m_lineCount = 0;
    float m_heightTwip = 0;
    float m_topTwip = 0;
    float m_rowHeight = 0;
    int32_t m_maxTextWidth = 0;
    float m_minTextWidth = 0;
    int32_t m_newPage = 0;
    bool m_itemChanged = false;
    bool m_keepWithNext = false;
    bool m_vAlignNextItem = false;
    bool m_pageHeaderRepeatStart = false;
    bool m_pageHeaderRepeatEnd = false;
    bool m_pageHeaderStop = false;
    int32_t m_borderStyle;
    int32_t m_templateRevision = 0;
};
