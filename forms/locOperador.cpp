#include "forms/locOperador.h"

#include "controls/button.h"
#include "controls/caption_bar.h"
#include "controls/text_box.h"
#include "core/app_state.h"
#include "core/database_connection.h"
#include "core/employees.h"
#include "core/record_helpers.h"
#include "core/unreadable_values.h"
#include "forms/employee_grid.h"
#include "forms/window_look.h"
#include "grid/CellGrid.h"
#include "grid/grid_search.h"
#include "platform/error_report.h"
#include "platform/modal_window.h"
#include "platform/ui_host.h"
#include "platform/vb_error.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("Localizar funcionário por nome.");
const QString kNoEmployees = QStringLiteral("Não há Funcionários cadastrados.");
const QString kOtherCompany = QStringLiteral("O funcionário escolhido não pertence à empresa atual.");

constexpr int kWindowWidth = 9870; // twips
constexpr int kWindowHeight = 7155;
constexpr int32_t kNameColumn = 1;

const employee_grid::Design kListDesign{.fontSize = 9,
                                        .BackColorSel = 12937777,
                                        .ForeColorSel = 16777215,
                                        .GridColor = 16367254,
                                        .FocusRectColor = 9895934,
                                        .ColumnSort = false};

} // namespace

locOperador::locOperador(QWidget* parent)
    : QDialog(parent), OsenXPForm1(new CaptionBar(kCaption)),
      Label1(new QLabel(QStringLiteral("Digite abaixo o nome ou parte do nome do funcionário a ser localizado:"))),
      Text1(new TextBox), ListView1(new CellGrid), lvButtons_H1(new Button(QStringLiteral("&Abrir"))),
      lvButtons_H2(new Button(QStringLiteral("&Fechar"))) {
    setObjectName(QStringLiteral("locOperador"));
    setWindowTitle(kCaption);
    employee_grid::load(*ListView1, kListDesign);
    // Enter in the box filters again, as any key does; it does not choose.
    for (Button* button : {lvButtons_H1, lvButtons_H2})
        button->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(lvButtons_H1);
    buttons->addWidget(lvButtons_H2);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 8, 8, 8);
    body->addWidget(Label1);
    body->addWidget(Text1);
    body->addWidget(ListView1, 1);
    body->addLayout(buttons);
    window_look::frameWindow(*this, OsenXPForm1, body, kWindowWidth, kWindowHeight);

    connect(Text1, &TextBox::textChanged, this, &locOperador::Text1_Change);
    connect(ListView1, &CellGrid::DblClick, this, &locOperador::ListView1_DblClick);
    connect(lvButtons_H1, &Button::clicked, this, &locOperador::lvButtons_H1_Click);
    connect(lvButtons_H2, &Button::clicked, this, &locOperador::lvButtons_H2_Click);
}

locOperador::~locOperador() {
    // The grid lets pending events run while it ends; it goes while the window around it is whole.
    delete ListView1;
    ListView1 = nullptr;
}

void locOperador::LocalizaFunc(QComboBox& Combo1, const std::function<bool(int32_t code)>& widenList) {
    if (Combo1.count() == 0) {
        msgBox(kNoEmployees, vb::vbOKOnly | vb::vbInformation);
        return;
    }
    const QString kept = appState().FuncLocalizado;
    appState().FuncLocalizado.clear();
    showModal<locOperador>(Combo1.window());
    const int32_t code = appState().FuncLocalizado.toInt();
    if (code < 1) return; // nothing chosen: FuncLocalizado stays empty
    int16_t index = modGENERAL::IndiceItemData(Combo1, code);
    if (Combo1.itemData(index).toInt() != code && widenList && widenList(code))
        index = modGENERAL::IndiceItemData(Combo1, code);
    // IndiceItemData answers the first item also when no item has the code; selecting it would load an
    // employee the user did not choose, and he would get the hours meant for the other.
    if (Combo1.itemData(index).toInt() == code)
        Combo1.setCurrentIndex(index);
    else
        msgBox(kOtherCompany, vb::vbOKOnly | vb::vbInformation);
    appState().FuncLocalizado = kept;
}

bool locOperador::Form_Load() {
    OsenXPForm1->setTheme(1);
    OsenXPForm1->InitForm();

    ListView1->setRedraw(false);
    ListView1->AddColumn(QStringLiteral("Matricula"), 500, 5, 1);
    ListView1->AddColumn(QStringLiteral("Nome"), 2000, 4, 0);
    ListView1->AddColumn(QStringLiteral("Cargo"), 1000, 4, 0);
    ListView1->setThemeColor(2);
    // The theme brings its own selection and line colours; the list keeps the picker's.
    employee_grid::setOwnColors(*ListView1, kListDesign);

    const std::unique_ptr<dao::Database> database = modGENERAL::OpendDB(); // reports its own failure
    unreadable_values::LeftOutEmployees leftOut;
    try {
        dao::Recordset rs = employees::pickerList(requireDatabase(database));
        const int codigo = rs.FieldIndex("CODIGO");
        const int matricula = rs.FieldIndex("Matricula");
        const int nome = rs.FieldIndex("NOME");
        const int cargo = rs.FieldIndex("CARGO");
        for (; !rs.Eof(); rs.MoveNext()) {
            const std::optional<int32_t> code = leftOut.codeOf(rs.Fields(codigo).Value(), rs.Fields(nome).Value());
            if (!code) continue;
            ListView1->AddItem(employee_grid::rowText({modGENERAL::SemNulo(rs.Fields(matricula).Value()),
                                                       modGENERAL::SemNulo(rs.Fields(nome).Value()),
                                                       modGENERAL::SemNulo(rs.Fields(cargo).Value())}),
                               -1, false, false, false, true, *code);
        }
    } catch (const VbError& error) {
        if (database) showPlainError(error, {QStringLiteral("Form_Load"), error_area::form(objectName())});
        ListView1->Clear();
    }
    leftOut.tell();
    if (ListView1->Rows() == 0) {
        appState().FuncLocalizado.clear();
        return false;
    }
    ListView1->ColForceFit();
    makeFirstShownRowCurrent();
    ListView1->setRedraw(true);
    return true;
}

void locOperador::Text1_Change() {
    // Every row is shown first and the whole text filtered again, so that a replaced or pasted text, or one
    // made shorter, never keeps rows hidden by an earlier filter. The text is compared as it is, never as a
    // pattern.
    ListView1->setRedraw(false);
    ListView1->FilterOff(0);
    const QString text = Text1->text();
    if (!text.isEmpty()) ListView1->FilterOn(text, kNameColumn, grid_search::kModeContains, false);
    makeFirstShownRowCurrent();
    ListView1->setRedraw(true);
}

void locOperador::makeFirstShownRowCurrent() {
    for (int32_t row = 0; row < ListView1->Rows(); ++row) {
        if (ListView1->RowVisible(row)) {
            ListView1->setRow(row);
            return;
        }
    }
}

void locOperador::chooseCurrentRow() {
    const int32_t row = ListView1->Row();
    if (row < 0 || !ListView1->RowVisible(row)) {
        uiHost().beep();
        return;
    }
    appState().FuncLocalizado = QString::number(ListView1->RowData(row));
    accept();
}

void locOperador::lvButtons_H1_Click() {
    chooseCurrentRow();
}

void locOperador::ListView1_DblClick() {
    chooseCurrentRow();
}

void locOperador::lvButtons_H2_Click() {
    appState().FuncLocalizado.clear();
    reject();
}
