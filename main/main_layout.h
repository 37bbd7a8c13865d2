#pragma once

#include <optional>

// Where the main window's controls go for a window size, in twips (15 to a pixel). The window keeps the
// platform's frame, so its client area is both the "window" and the "inner" size of the rules below.
namespace main_layout {

constexpr int kDesignWidth = 11760;
constexpr int kDesignHeight = 9300;
constexpr int kMinimumWidth = 10485;
constexpr int kMinimumHeight = 6855;

// Fixed places of the design.
constexpr int kTopBandHeight = 960; // caption bar and menu bar; the content starts below
constexpr int kPanelsLeft = 75;
constexpr int kPanelsWidth = 2175;
constexpr int kPanelsTop = 960;
constexpr int kPanelGap = 4;
constexpr int kTallWindowHeight = 9030; // from here on the last panel reaches down to the status bar
constexpr int kShortLastPanelHeight = 1215;
constexpr int kLabelLeft = 2295;
constexpr int kCheckBoxTop = 960;
constexpr int kComboLeft = 2290;
constexpr int kComboTop = 1200;
constexpr int kListLeft = 2280;
constexpr int kListTop = 1680;
constexpr int kPrintButtonSize = 375;
constexpr int kPanelExpandedHeight = 3135; // "Cadastros" and "Lançamentos", four links each
constexpr int kStatusBarHeight = 375;

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
};

struct PanelStack {
    int cadastroTop = 0;
    int lancamentoTop = 0;
    int relatorioTop = 0;
    int relatorioHeight = 0;
    bool operator==(const PanelStack&) const = default;
};

// AjustaPaineis: each panel 4 twips below the one above it (a collapsed one is as high as its header);
// on a window at least 9030 twips high the last one reaches the status bar, else it is 1215 high.
PanelStack stackPanels(int windowHeight, int cadastroHeight, int lancamentoHeight, int statusBarHeight);

struct Input {
    int width = kDesignWidth;
    int height = kDesignHeight;
    bool minimized = false;
    int printButtonWidth = kPrintButtonSize;
    int comboHeight = 330;
    int checkBoxWidth = 2700;
    int checkBoxHeight = 255;
    int cadastroHeight = kPanelExpandedHeight;
    int lancamentoHeight = kPanelExpandedHeight;
    int statusBarHeight = kStatusBarHeight;
};

struct Layout {
    int width = 0; // the window's size after the minimum is applied
    int height = 0;
    Rect cPRINT;
    Rect cbEMPRESA;
    Rect ckOcultaDemitidos;
    Rect lvFUNCS;
    PanelStack panels;
};

// Form_Resize followed by AjustaPaineis; nothing for a minimised window.
std::optional<Layout> layOut(const Input& input);

} // namespace main_layout
