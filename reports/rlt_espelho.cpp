#include "reports/rlt_espelho.h"

#include "controls/CTooltip.h"
#include "controls/button.h"
#include "controls/caption_bar.h"
#include "controls/date_picker.h"
#include "controls/design_font.h"
#include "controls/placed_layout.h"
#include "core/app_state.h"
#include "core/config_file.h"
#include "core/employees.h"
#include "core/string_table.h"
#include "core/unreadable_values.h"
#include "forms/day_rows.h"
#include "forms/employee_grid.h"
#include "forms/locOperador.h"
#include "forms/month_window_look.h"
#include "forms/window_look.h"
#include "grid/CellGrid.h"
#include "platform/dao/database.h"
#include "platform/error_report.h"
#include "reports/mirror_lists.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <algorithm>
#include <array>

namespace {

const QString kFormName = QStringLiteral("rlt_espelho");
const QString kAllDepartments = QStringLiteral("Todos os departamentos");
const QString kAllEmployees = QStringLiteral("Todos");
constexpr float kAmountColumnWidth = 700; // twips, before the columns are fitted to the table
constexpr int kWindowWidth = 7245;        // twips
constexpr int kWindowHeight = 3180;

// String numbers of the texts the window loads besides the panel's.
constexpr int16_t kMirrorButton = 174;
constexpr int16_t kCloseButton = 120;

ErrorPlace placeOf(const QString& procedure) {
    return {procedure, error_area::form(kFormName)};
}

// Refills `list` with `first` and `items` without raising its click for each item, then chooses the first
// item, which raises the click once; an empty `items` leaves the list empty.
template <class Items, class Add> void refill(QComboBox& list, const QString& first, const Items& items, Add add) {
    {
        const QSignalBlocker quiet(list);
        list.clear();
        if (!items.empty()) {
            list.addItem(first, 0);
            for (const auto& item : items)
                add(list, item);
        }
        list.setCurrentIndex(-1);
    }
    if (list.count() > 0) list.setCurrentIndex(0);
}

} // namespace

rlt_espelho::rlt_espelho(QWidget* parent)
    : QDialog(parent), EmployeeMonthPanel(*this, {.pickerFormat = QStringLiteral("MM/yyyy"),
                                                  .grid = employee_grid::Design{.BackColorSel = 0x70A093,
                                                                                .ForeColorSel = 0xFFFFFF,
                                                                                .FocusRectColor = 0x96FFFE},
                                                  .band = Band::TimesheetMirror}),
      OsenXPForm1(new CaptionBar(QStringLiteral("Espelho de ponto."))), Label7(month_window_look::whiteLabel()),
      Combo2(new QComboBox), Command1(new Button(QStringLiteral("&Relatório"))),
      Command3(new Button(QStringLiteral("&Imprimir"))), Command2(new Button(QStringLiteral("&Fechar"))) {
    setObjectName(kFormName);
    placeControls();
    connectHandlers();
}

// The buttons stand where the design puts them from the window's top, on the surface that begins 540 twips down.
// The day table and the totals stand outside the visible area: the mirror reads them, the user never sees them.
void rlt_espelho::placeControls() {
    QWidget& surface = window_look::framePlacedWindow(*this, OsenXPForm1, kWindowWidth, kWindowHeight);
    // The department list leads the band, so it comes first in the tab order.
    Label7->setText(QStringLiteral("Departamento"));
    for (QWidget* control : std::initializer_list<QWidget*>{Label7, Combo2})
        control->setFont(tahoma(9, QFont::Bold));
    placed::sizedToContents(*Picture1, *Label7, 120, 120);
    placed::at(*Picture1, *Combo2, {120, 360, 5295, 330});
    placeBand(surface, kWindowWidth);
    const std::pair<Button*, int> buttons[] = {{Command1, 120}, {Command3, 1320}, {Command2, 6000}};
    for (const auto& [button, left] : buttons) {
        button->setFont(tahoma(8.25, QFont::Bold));
        placed::at(surface, *button, {left, 1500, 1095, 975});
    }
    placed::at(*this, *ListView1, {2520, 3840, 8055, 2295});
    placeTotals(*this, 3360, 7440);
}

void rlt_espelho::connectHandlers() {
    connectPanel({Command1, Command2, Command3}, *Command2);
    connect(Combo2, &QComboBox::currentIndexChanged, this, &rlt_espelho::Combo2_Click);
    connect(Command1, &Button::clicked, this, &rlt_espelho::Command1_Click);
    connect(Command3, &Button::clicked, this, &rlt_espelho::Command3_Click);
}

rlt_espelho::~rlt_espelho() {
    // The grid lets pending events run while it ends; it goes while the window around it is whole.
    delete ListView1;
    ListView1 = nullptr;
}

void rlt_espelho::Form_Load() {
    OsenXPForm1->setTheme(1);
    OsenXPForm1->InitForm();
    loadPanel([this](CellGrid&) { addDayColumns(); });
    // Too late for the tips just made, as the window always set it: they keep their own delay.
    m_textTip->setDelayTime(5000);
    m_gridTip->setDelayTime(5000);
    PopDepto();
    Carregando = false;
}

void rlt_espelho::addDayColumns() {
    // The punch month window's columns, whose three amount columns this window makes a little wider.
    constexpr auto layout = day_rows::Layout::Punches;
    const std::array<int32_t, 3> amounts = {day_rows::toWorkColumn(layout), day_rows::workedColumn(layout),
                                            day_rows::balanceColumn(layout)};
    const std::vector<day_rows::Column>& columns = day_rows::columnsOf(layout);
    for (int32_t position = 0; position < static_cast<int32_t>(columns.size()); ++position) {
        const day_rows::Column& column = columns[position];
        const bool amount = std::find(amounts.begin(), amounts.end(), position) != amounts.end();
        ListView1->AddColumn(column.heading, amount ? kAmountColumnWidth : column.width, column.alignment,
                             column.dataType, column.format, QString(), column.imageAlignment);
    }
}

void rlt_espelho::Traduz() {
    translatePanel();
    translateMonthCaptions();
    Command1->setText(modGENERAL::TextoRes(kMirrorButton));
    Command2->setText(modGENERAL::TextoRes(kCloseButton));
    setWindowTitle(QStringLiteral("Espelho de Ponto"));
}

void rlt_espelho::PopDepto() {
    QStringList departments;
    try {
        if (m_database) departments = mirror_lists::departmentsOf(*m_database, appState().EmpresaAtiva);
    } catch (const VbError& error) {
        showPlainError(error, placeOf(QStringLiteral("PopDepto")));
        departments.clear();
    }
    refill(*Combo2, kAllDepartments, departments,
           [](QComboBox& list, const QString& department) { list.addItem(department); });
    if (Combo2->count() == 0) PopFuncs();
}

void rlt_espelho::PopFuncs() {
    std::vector<mirror_lists::Employee> employees;
    const int department = Combo2->currentIndex();
    unreadable_values::LeftOutEmployees leftOut;
    try {
        // No department chosen: the company has no employees, or its departments could not be read.
        if (m_database && department >= 0)
            employees = mirror_lists::employeesOf(
                *m_database, appState().EmpresaAtiva,
                department == 0 ? std::nullopt : std::optional<QString>(Combo2->currentText()), leftOut);
    } catch (const VbError& error) {
        showPlainError(error, placeOf(QStringLiteral("PopFuncs")));
        employees.clear();
    }
    refill(*Combo1, kAllEmployees, employees,
           [](QComboBox& list, const mirror_lists::Employee& employee) { list.addItem(employee.name, employee.code); });
    leftOut.tellOnce(m_leftOutTold);
}

void rlt_espelho::ShowC() {
    Command1->setEnabled(true);
    Command3->setEnabled(true);
}

void rlt_espelho::Calcula(const mirror_months::EmployeeMonth& month) {
    ListView1->setRedraw(false);
    ListView1->Clear();
    for (int day = 1; day <= month_rows::kDaysInRow; ++day) {
        if (const std::optional<day_rows::DayRow> row =
                day_rows::readingRow(day_rows::Layout::Punches, day, month.month, month.days[day - 1]))
            day_rows::addRow(*ListView1, *row);
    }
    ListView1->ColForceFit();
    ListView1->setRedraw(true);
    showTotals(month.totals);
}

std::vector<rlt_espelho::ListedEmployee> rlt_espelho::chosenEmployees() const {
    const int chosen = Combo1->currentIndex();
    if (chosen < 0) return {};
    if (chosen > 0) return {{chosen, Combo1->itemData(chosen).toInt()}};
    std::vector<ListedEmployee> listed;
    for (int position = 1; position < Combo1->count(); ++position)
        listed.push_back({position, Combo1->itemData(position).toInt()});
    return listed;
}

void rlt_espelho::Combo2_Click() {
    PopFuncs();
}

void rlt_espelho::Command4_Click() {
    locOperador::LocalizaFunc(*Combo1, [this](int32_t code) { return listUnderAllDepartments(code); });
}

bool rlt_espelho::listUnderAllDepartments(int32_t code) {
    if (Combo2->currentIndex() <= 0 || !m_database) return false;
    try {
        if (employees::companyOf(*m_database, code) != appState().EmpresaAtiva) return false;
    } catch (const VbError& error) {
        showPlainError(error, placeOf(QStringLiteral("Command4_Click")));
        return false;
    }
    Combo2->setCurrentIndex(0); // its click lists every employee of the company
    return true;
}

void rlt_espelho::Command1_Click() {
    buildMirror(report_output::Destination::Preview);
}

void rlt_espelho::Command3_Click() {
    buildMirror(report_output::Destination::Printer);
}

void rlt_espelho::Form_Unload() {
    writeMesCorrente(DTPicker1->Value());
}
