#pragma once

// Calls of the grid's drawing members, counted so tests can check that an operation repaints or refreshes once.
struct GridDrawCalls {
    int DrawGrid = 0;
    int Paints = 0; // DrawGrid calls that painted
    int RequestRefresh = 0;
    int Refresh = 0;
    int ComputeMetrics = 0;
    int SetScrollBars = 0;
    int EnsureCellVisible = 0;
    int RowAutoHeight = 0;
    int DrawCaption = 0;
    int DrawHeaders = 0;
    int ApplyThemeColor = 0;
};
