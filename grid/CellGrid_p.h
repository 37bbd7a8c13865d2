#pragma once

#include "grid/CellGrid.h"
#include "grid/grid_edit_session.h"
#include "grid/grid_image_list.h"
#include "grid/grid_input_controller.h"
#include "grid/grid_layout.h"
#include "grid/grid_model.h"
#include "grid/grid_painter.h"
#include "grid/grid_property_table.h"
#include "grid/grid_scroll_bars.h"
#include "grid/grid_selection.h"
#include "grid/grid_sort.h"
#include "grid/text_measure.h"

#include <QPointer>
#include <QScrollBar>
#include <QString>
#include <cstdint>
#include <memory>

// The state behind CellGrid's public face, as Qt keeps a view's state in its private class. The data and the
// settings are plain values; the current cell, the input, the in-cell edit and the painting each have one owner
// (GridSelection, GridInputController, GridEditSession, GridPainter), which the CellGrid_*.cpp files drive.
class CellGridPrivate {
public:
    explicit CellGridPrivate(CellGrid& control) : q(&control) {}
    CellGridPrivate(const CellGridPrivate&) = delete;
    CellGridPrivate& operator=(const CellGridPrivate&) = delete;

    // A measurer of text in `font`: the real font, unless a test installed fixed widths.
    std::unique_ptr<grid::TextMeasurer> measurer(const QFont& font) const;

    CellGrid* const q; // the control whose state this is

    GridModel m_model;
    GridSelection m_selection{m_model};
    GridInputController m_input;
    GridEditSession m_edit;
    GridViewState m_view;
    bool m_anyCellChanged = false; // a cell's text was changed since the last Clear
    grid_sort::SortKeys m_sortKeys;
    GridSettings m_settings;
    grid::LayoutMetrics m_metrics;
    std::shared_ptr<const grid::TextMeasureSource> m_textMeasure;
    int16_t m_expandRowImage = 0; // the image of the mark that expands or shrinks a row
    GridImageListRef m_imageList;
    int32_t m_hostScaleMode = 0; // scale mode images are drawn in; never 0 once a list was attached
    GridPainter m_painter{{m_model, m_metrics, m_settings, m_selection, m_input.mouse(), m_view, m_imageList,
                           m_expandRowImage, [this](const QFont& font) { return measurer(font); }}};
    CellGrid::DrawCalls m_drawCalls;
    // Painting suspended by operations under way (CellGrid::SuspendRedraw); they nest.
    int m_redrawSuspensions = 0;

    bool m_englishLocale = false;
    // Scroll bars attached and the hand pointer loaded: the host runs, it is not being designed.
    bool m_running = false;
    bool m_ended = false;
    QString m_themeScheme; // the desktop's colour-scheme name as last read

    grid::GridScrollBars m_bars;
    QScrollBar* m_hBar = nullptr;
    QScrollBar* m_vBar = nullptr;
    bool m_useStandardBars = false;
    int32_t m_flatBarStyle = 0;
    QPointer<QObject> m_wheelForwarder;
    QPointer<QScrollBar> m_listenedBars[2]; // the bars whose actions reach HandleScroll

    // ------------------------------------------------------------------------------------------------
    // The control's working members, defined in the CellGrid_*.cpp file of their concern.

    // --- Data, rows, cells, selection, columns, sorting, search and CSV ---

    // --- Properties, lifecycle, layout, headers, painting, themes and scroll bars ---

    // --- Keyboard, in-cell editing, window messages, mouse, header gestures and tooltip ---
};
