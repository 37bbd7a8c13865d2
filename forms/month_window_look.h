#pragma once

#include <QString>
#include <cstdint>

class CTooltip;
class QLabel;
class QWidget;

// What the windows that show an employee's month share in their look: the month windows and the statement
// windows, with their band over the window's ground and their three coloured totals.
namespace month_window_look {

constexpr int32_t kWindowColor = 0xD8E9EC;
constexpr int32_t kHeaderBandColor = 0x82C0AF;
constexpr int32_t kToWorkTotalColor = 0x0000C0;
constexpr int32_t kWorkedTotalColor = 0xC00000;
constexpr int32_t kFinalBalanceColor = 0x008000;

// The widget's ground in an OLE colour.
void paintBackground(QWidget& widget, int32_t oleColor);
// A bold white label, as the band's captions.
QLabel* whiteLabel(QWidget* parent = nullptr);
// A total's value: bold, right-aligned, in its colour.
QLabel* totalLabel(const QString& text, int32_t oleColor);

// The two balloon tips of these windows, on the previous-balance box ("Pré-saldo") and on the day grid
// ("Lançamentos"). Neither shows while its control is hidden or out of sight.
void createDayTips(CTooltip& balanceTip, QWidget* balanceBox, CTooltip& gridTip, QWidget* grid);

} // namespace month_window_look
