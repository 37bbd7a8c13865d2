#pragma once

#include <cstdint>
#include <optional>

class CellGrid;

// What the reports read from the main window, which they may not include: the company its list selects, whose
// block heads every employee report, and its employee grid, which the list with balances prints as shown. The
// main window implements it and is reachable here while it is loaded.
class MainWindowSource {
public:
    virtual ~MainWindowSource() = default;

    // The code kept with the entry the company list selects, read from the list itself rather than from the
    // active company; none while nothing is selected.
    virtual std::optional<int32_t> selectedCompanyCode() const = 0;
    // The employees with their balances, in the order and column widths the user left them.
    virtual const CellGrid& employeeGrid() const = 0;

    // The main window while it is loaded: it enters once its controls are built and leaves as it ends. None
    // in a program or test without one.
    static const MainWindowSource* loaded() { return s_loaded; }

protected:
    static void enterLoaded(const MainWindowSource* window) { s_loaded = window; }
    static void leaveLoaded(const MainWindowSource* window) {
        if (s_loaded == window) s_loaded = nullptr;
    }

private:
    inline static const MainWindowSource* s_loaded = nullptr;
};
