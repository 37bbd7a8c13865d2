/*
 * Checks that both day dialogs keep their controls in place when the day box changes from its
 * editing text to the longer one with the weekday, and that the longer text fits. The visible
 * controls are recorded while the day box has the focus, and that record is the reference for the
 * later comparisons, once the box is left and for seven days in turn. Pending layout requests must
 * be carried out before each measurement, or outdated positions would be compared.
 */
#include "tests/entries/day_dialog_fixture.h"

#include "controls/date_picker.h"
#include "entries/FrmLancar1.h"
#include "entries/FrmLancar2.h"
#include "tests/support/render_artifacts.h"

#include <QCoreApplication>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <map>
#include <memory>

namespace {

// Where every control of the dialog stands, by its place in the dialog's tree of children.
std::map<QString, QRect> placesOf(QWidget& dialog) {
    std::map<QString, QRect> places;
    int position = 0;
    for (QWidget* control : dialog.findChildren<QWidget*>()) {
        if (!control->isVisible()) continue;
        // The number counts visible controls only, so hiding one renumbers those after it, and
        // they can show up as "gone" too. It also keeps unnamed controls of the same class apart.
        const QString name = QStringLiteral("%1 %2 %3")
                                 .arg(++position)
                                 .arg(QString::fromLatin1(control->metaObject()->className()), control->objectName());
        // Mapped to the dialog because a control's own position is relative to its parent and
        // would not show that the parent had moved.
        places[name] = QRect(control->mapTo(&dialog, QPoint(0, 0)), control->size());
    }
    return places;
}

QString placeText(const QRect& place) {
    return QStringLiteral("%1,%2 %3x%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height());
}

// The controls whose place differs, each with its place before and after; empty when none moved.
QString movedControls(const std::map<QString, QRect>& before, const std::map<QString, QRect>& after) {
    QStringList moved;
    for (const auto& [control, place] : before) {
        const auto now = after.find(control);
        const QString nowText = now == after.end() ? QStringLiteral("gone") : placeText(now->second);
        if (nowText != placeText(place)) moved << control + u' ' + placeText(place) + QStringLiteral(" -> ") + nowText;
    }
    return moved.join(u'\n');
}

// The room a line edit has for its text: its contents as the style lays them out (see QLineEdit's own style
// option), less its text margins, the calendar button at its right and the two pixels it keeps on either side.
int textRoom(const QLineEdit& box) {
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.rect = box.contentsRect();
    option.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    option.state |= QStyle::State_Sunken;
    QRect room = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
    room = room.marginsRemoved(box.textMargins());
    // A button in the right half cuts the room short: with its left edge at x = 100, the last
    // pixel left for text is 99. Buttons in the left half are ignored.
    for (const QToolButton* button : box.findChildren<QToolButton*>())
        if (button->isVisible() && button->x() > box.width() / 2)
            room.setRight(std::min(room.right(), button->x() - 1));
    constexpr int kLineEditMargin = 2;
    return room.width() - 2 * kLineEditMargin;
}

void layOutPending() {
    // A null receiver covers the requests of every object, handled now instead of at the next turn
    // of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

class DayDialogLayout : public DayDialogTest {};

TEST_F(DayDialogLayout, LeavingTheDayMovesNoControlAndEveryWeekdayFitsTheDayBox) {
    struct Case {
        const char* name;
        day_rows::Layout layout;
        std::function<std::unique_ptr<DayDialog>()> make;
        // Each case casts back to the class its own `make` builds, so the two must be changed
        // together: a mismatched static_cast would be undefined behaviour.
        std::function<void(DayDialog&)> load;
    };
    const Case cases[] = {
        {"FrmLancar2", day_rows::Layout::Punches, [] { return std::make_unique<FrmLancar2>(); },
         [](DayDialog& dialog) { static_cast<FrmLancar2&>(dialog).Form_Load(); }},
        {"FrmLancar1", day_rows::Layout::TypedHours, [] { return std::make_unique<FrmLancar1>(); },
         [](DayDialog& dialog) { static_cast<FrmLancar1&>(dialog).Form_Load(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<DayDialog> dialog = c.make();
        c.load(*dialog);
        dialog->applyPreset(presetOf(18, 480, 0, QString(), c.layout));
        showActive(*dialog);
        dialog->dtDia->setFocus();
        layOutPending();
        // Without the focus the box would not be in its editing state, and the reference places
        // would be taken from the wrong one.
        ASSERT_TRUE(dialog->dtDia->hasFocus());
        const std::map<QString, QRect> editing = placesOf(*dialog);
        SaveRenderArtifact(dialog->grab().toImage(), QStringLiteral("%1_day_focused").arg(c.name));

        QTest::keyClick(dialog->dtDia, Qt::Key_Tab);
        layOutPending();
        ASSERT_FALSE(dialog->dtDia->hasFocus());
        EXPECT_EQ(dialog->dtDia->Text(), QString::fromUtf8("18/02/2009 - qua"));
        SaveRenderArtifact(dialog->grab().toImage(), QStringLiteral("%1_day_left").arg(c.name));
        EXPECT_EQ(movedControls(editing, placesOf(*dialog)), "") << "moved as the day box was left";

        const QFontMetrics metrics = dialog->dtDia->fontMetrics();
        // 15 to 21 February 2009 runs from Sunday to Saturday, so each weekday's abbreviation is
        // measured once; their widths can differ in a proportional font.
        for (int day = 15; day <= 21; ++day) {
            dialog->dtDia->setValue(QDate(2009, 2, day));
            layOutPending();
            EXPECT_LE(metrics.horizontalAdvance(dialog->dtDia->Text()), textRoom(*dialog->dtDia))
                << dialog->dtDia->Text();
            EXPECT_EQ(movedControls(editing, placesOf(*dialog)), "") << dialog->dtDia->Text();
        }
    }
}

} // namespace
