// The edit session's editors without a grid: which widget edits, and where a bound editor lives.
#include "grid/grid_edit_session.h"

#include "grid/cell_editor.h"
#include "tests/support/ui_test.h"

#include <QLineEdit>
#include <gtest/gtest.h>

// `session` is declared last and so destroyed first, while the widgets it was given still exist.
class GridEditSessionTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The grid widget owns the built-in editor as its Qt child, so the test never deletes it.
        builtIn = new CellEditor(&grid);
        session.setBuiltInEditor(builtIn);
    }

    QWidget window;
    QWidget* gridHolder = new QWidget(&window);
    QWidget grid;
    CellEditor* builtIn = nullptr;
    GridEditSession session;
};

TEST_F(GridEditSessionTest, TheBoundEditorEditsInsteadOfTheBuiltInOne) {
    // A null bound editor selects the built-in one.
    session.target(2, 1, nullptr);
    EXPECT_EQ(session.editor(), builtIn);
    QLineEdit bound;
    session.target(3, 0, &bound);
    EXPECT_EQ(session.editor(), &bound);
    EXPECT_EQ(session.row(), 3);
    EXPECT_EQ(session.colPos(), 0);
    EXPECT_FALSE(session.isOpen()) << "the edit opens only once its editor is up";
    session.markOpen();
    EXPECT_TRUE(session.isOpen());
}

TEST_F(GridEditSessionTest, ABoundEditorGoesBackToItsOwnParentWhenHidden) {
    QWidget form;
    auto* bound = new QLineEdit(&form);
    session.target(0, 0, bound);
    session.moveBoundEditorInto(gridHolder);
    EXPECT_EQ(bound->parentWidget(), gridHolder) << "it lies beside the grid while it edits";
    bound->show();
    session.hideEditor(grid);
    EXPECT_EQ(bound->parentWidget(), &form);
    // isHidden is asked because `form` is never shown, so isVisible would be false in any case.
    EXPECT_TRUE(bound->isHidden());
}

TEST_F(GridEditSessionTest, ResetClosesTheEditAndForgetsTheBoundEditor) {
    QLineEdit bound;
    session.target(1, 1, &bound);
    session.markOpen();
    // Reset also drops the bound editor, so the next question for an editor gets the built-in one.
    session.reset(grid);
    EXPECT_FALSE(session.isOpen());
    EXPECT_EQ(session.boundEditor(), nullptr);
    EXPECT_EQ(session.editor(), builtIn);
}

TEST_F(GridEditSessionTest, ADeletedBoundEditorLeavesTheBuiltInOne) {
    auto* bound = new QLineEdit;
    session.target(1, 1, bound);
    // Deleted without telling the session, which must notice by itself and not hand out the dead
    // pointer.
    delete bound;
    EXPECT_EQ(session.editor(), builtIn);
}
