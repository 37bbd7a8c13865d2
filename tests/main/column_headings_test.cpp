/*
 * Shows the main window and then the picker over a database with one company and one employee, and
 * checks that the column headings of both grids read whole.
 */
#include "tests/main/column_headings.h"
#include "tests/main/main_window_fixture.h"
#include "tests/support/render_artifacts.h"

#include "core/app_state.h"
#include "forms/locOperador.h"

namespace {

using ColumnHeadingsTest = MainWindowTest;

TEST_F(ColumnHeadingsTest, TheEmployeeListAndThePickerShowEveryHeadingWhole) {
    const int32_t company = makeCompany(db(), "Empresa Modelo");
    appState().EmpresaAtiva = static_cast<int16_t>(company);
    makeEmployee(db(), {.Nome = "Ana", .Empresa = company}); // the picker opens only on employees
    FrmMain window;
    window.show();
    // Saved ahead of the check, so the picture is there to look at even when a heading fails.
    SaveRenderArtifact(window.grab().toImage(), QStringLiteral("main_window_headings"));
    ExpectHeadingsReadWhole(*window.lvFUNCS, "FrmMain.lvFUNCS");

    locOperador picker;
    ASSERT_TRUE(picker.Form_Load());
    picker.show();
    ExpectHeadingsReadWhole(*picker.ListView1, "locOperador.ListView1");
}

} // namespace
