// The employee list as the user sees it while the window changes size and a heading is clicked: what the grid
// draws, probed on its own picture and on the window's.
#include "tests/main/main_window_fixture.h"
#include "tests/support/fixture_builders.h"
#include "tests/support/render_artifacts.h"

#include "grid/CellGrid_testing.h"
#include "platform/system_colors.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <functional>
#include <stdexcept>

namespace {

constexpr int kSaldo = 4;

class EmployeeListViewTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        const int32_t company = makeCompany(db(), "Empresa Modelo");
        // More employees than the list shows, so the vertical bar is there too; balances that differ.
        for (int n = 1; n <= kEmployees; ++n) {
            const int32_t code = makeEmployee(
                db(), {.Nome = QStringLiteral("Funcionário %1").arg(n, 2, 10, QLatin1Char('0')), .Empresa = company});
            monthRow(db(), {.Matricula = code, .mesano = "01/2024", .SaldoFinal = (n * 37) % 600});
        }
    }

    static QScrollBar& bar(const CellGrid& grid, Qt::Orientation orientation) {
        for (QScrollBar* child : grid.findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
            if (child->orientation() == orientation) return *child;
        throw std::logic_error("a running grid has both bars");
    }
    static const std::vector<GridColumn>& columns(const CellGrid& grid) { return grid_testing::model(grid).Columns(); }
    // Where the line closing the column at display position p is drawn (the columns are in creation order).
    static int rightLineOf(const CellGrid& grid, int p) {
        int x = grid_testing::layoutMetrics(grid).RowNumberWidth;
        for (int c = 0; c <= p; ++c)
            x += columns(grid)[c].WidthPx;
        return x;
    }
    static int headerY(const CellGrid& grid) { return grid_testing::layoutMetrics(grid).HeaderBandHeight / 2; }
    static int firstRowY(const CellGrid& grid) {
        return grid_testing::layoutMetrics(grid).HeaderBandHeight + grid_testing::model(grid).row(0).HeightPx / 2;
    }
    static QColor gridLineColour(const CellGrid& grid) {
        const int32_t bgr = system_colors::TranslateOleColor(grid.GridColor());
        return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    }

    static constexpr int kEmployees = 40;
};

TEST_F(EmployeeListViewTest, ASmallerWindowFitsTheColumnsWithoutAHorizontalBar) {
    struct Case {
        const char* name;
        std::function<void(FrmMain&)> grow;
        std::function<void(FrmMain&)> shrink;
    };
    const Case cases[] = {
        {"an edge dragged inward", [](FrmMain& w) { w.resize(1200, 760); }, [](FrmMain& w) { w.resize(784, 620); }},
        {"restored from maximised",
         [](FrmMain& w) {
             w.showMaximized();
             QApplication::processEvents(); // the platform gives the maximised size with an event
         },
         [](FrmMain& w) {
             w.showNormal();
             QApplication::processEvents();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrmMain window;
        window.resize(784, 620);
        window.show();
        c.grow(window);
        const CellGrid& list = *window.lvFUNCS;
        const int wideWidth = list.width();
        c.shrink(window);
        ASSERT_LT(list.width(), wideWidth);

        const QScrollBar& horizontal = bar(list, Qt::Horizontal);
        const QScrollBar& vertical = bar(list, Qt::Vertical);
        EXPECT_TRUE(horizontal.isHidden());
        ASSERT_FALSE(vertical.isHidden());
        // Nothing takes the rows' room at the bottom: the grid draws down to its lower edge.
        const QImage surface = grid_testing::SurfaceImage(list);
        EXPECT_EQ(surface.height(), list.height());
        // The line closing "Saldo" is drawn inside the area left of the vertical bar.
        const int saldoRight = rightLineOf(list, kSaldo);
        ASSERT_LT(saldoRight, vertical.x());
        const QImage shown = window.lvFUNCS->grab().toImage();
        SaveRenderArtifact(window.grab().toImage(),
                           QStringLiteral("main_window_smaller_%1").arg(QString::fromLatin1(c.name).replace(' ', '_')));
        EXPECT_EQ(shown.pixelColor(saldoRight, firstRowY(list)), gridLineColour(list));
        EXPECT_EQ(shown.pixelColor(saldoRight, list.height() - 4), surface.pixelColor(saldoRight, list.height() - 4))
            << "a bar is drawn over the bottom rows";
    }
}

TEST_F(EmployeeListViewTest, ClickingAHeadingSortsWithoutScrollingSideways) {
    FrmMain window;
    window.show();
    QApplication::setActiveWindow(&window);
    CellGrid& list = *window.lvFUNCS;
    // The user widens "Nome" by dragging its border: the columns no longer fit and the horizontal bar comes,
    // "Saldo" partly out of view.
    const QPoint border(rightLineOf(list, 1), headerY(list));
    QTest::mouseMove(&list, border);
    QTest::mousePress(&list, Qt::LeftButton, Qt::NoModifier, border);
    QTest::mouseMove(&list, border + QPoint(30, 0));
    QTest::mouseRelease(&list, Qt::LeftButton, Qt::NoModifier, border + QPoint(30, 0));
    const QScrollBar& horizontal = bar(list, Qt::Horizontal);
    ASSERT_FALSE(horizontal.isHidden());
    ASSERT_EQ(horizontal.value(), 0);
    list.setRow(30);
    const int32_t selected = list.RowData(30);

    const QPoint saldoHeading(rightLineOf(list, kSaldo - 1) + 10, headerY(list));
    ASSERT_LT(saldoHeading.x(), bar(list, Qt::Vertical).x());
    QTest::mouseMove(&list, saldoHeading);
    QTest::mouseClick(&list, Qt::LeftButton, Qt::NoModifier, saldoHeading);

    QStringList balances = column(list, kSaldo);
    ASSERT_EQ(balances.size(), kEmployees);
    EXPECT_TRUE(std::is_sorted(balances.begin(), balances.end())) << balances.join(' ');
    EXPECT_EQ(horizontal.value(), 0);
    // The columns are drawn from "Matrícula" on: the line closing "Nome" is where it was.
    const QImage surface = grid_testing::SurfaceImage(list);
    SaveRenderArtifact(window.grab().toImage(), QStringLiteral("main_window_sorted_by_saldo"));
    EXPECT_EQ(surface.pixelColor(rightLineOf(list, 1), firstRowY(list)), gridLineColour(list));
    // The selected employee is still selected, and in view.
    EXPECT_EQ(list.RowData(list.Row()), selected);
    EXPECT_GE(list.Row(), list.RowFirstVisible());
    EXPECT_LE(list.Row(), list.RowLastVisible());
}

} // namespace
