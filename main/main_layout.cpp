/*
 * Works out where the main window's controls go by plain arithmetic in twips, without touching a
 * widget. layOut raises the size to the minimum first and passes that raised height on to
 * stackPanels, so the panels and the list are fitted to the same window.
 */
#include "main/main_layout.h"

#include <algorithm>

namespace main_layout {

PanelStack stackPanels(int windowHeight, int cadastroHeight, int lancamentoHeight, int statusBarHeight) {
    PanelStack stack;
    stack.cadastroTop = kPanelsTop;
    stack.lancamentoTop = stack.cadastroTop + cadastroHeight + kPanelGap;
    stack.relatorioTop = stack.lancamentoTop + lancamentoHeight + kPanelGap;
    // With the default heights the last panel starts at 960 + 3135 + 4 + 3135 + 4 = 7238, so a
    // window 9300 high leaves it 9300 - 7238 - 375 = 1687.
    stack.relatorioHeight =
        windowHeight >= kTallWindowHeight ? windowHeight - stack.relatorioTop - statusBarHeight : kShortLastPanelHeight;
    return stack;
}

std::optional<Layout> layOut(const Input& input) {
    if (input.minimized) return std::nullopt;
    Layout layout;
    layout.width = std::max(input.width, kMinimumWidth);
    layout.height = std::max(input.height, kMinimumHeight);

    layout.cPRINT = {layout.width - input.printButtonWidth - 150, kComboTop, input.printButtonWidth, kPrintButtonSize};
    // The width follows the print button: at 11760 the combo ends at 2290 + 8905 = 11195, 40 twips
    // before the button's left edge at 11235.
    layout.cbEMPRESA = {kComboLeft, kComboTop, layout.width - (kListLeft + 200) - input.printButtonWidth,
                        input.comboHeight};
    layout.ckOcultaDemitidos = {layout.cbEMPRESA.left + layout.cbEMPRESA.width - input.checkBoxWidth, kCheckBoxTop,
                                input.checkBoxWidth, input.checkBoxHeight};
    layout.lvFUNCS = {kListLeft, kListTop, layout.width - 150 - kListLeft, layout.height - 2160};
    layout.panels = stackPanels(layout.height, input.cadastroHeight, input.lancamentoHeight, input.statusBarHeight);
    return layout;
}

} // namespace main_layout
