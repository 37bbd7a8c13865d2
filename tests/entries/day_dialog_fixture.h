#pragma once

#include "tests/entries/month_window_fixture.h"

#include "entries/day_preset.h"

#include <QApplication>
#include <QDialog>

// Ana's February 2009 with an empty month row, and the preset a double click on one of its days hands a dialog.
class DayDialogTest : public MonthWindowTest {
protected:
    void SetUp() override {
        MonthWindowTest::SetUp();
        emptyMonth(ana, kFebruary);
    }
    DayPreset presetOf(int day, int32_t toWork = 480, int32_t worked = 0, const QString& remark = QString(),
                       day_rows::Layout layout = day_rows::Layout::TypedHours, const QString& punches = QString()) {
        return *dayPreset(layout, ana, QDate(2009, 2, day),
                          {.toWork = toWork, .worked = worked, .remark = remark, .punches = punches}, 480);
    }
    // Shows the dialog as its own active window, so that the focus moves as the user sees it.
    static void showActive(QDialog& dialog) {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
    }
    QVariant day(int day, const char* prefix) {
        return stored(ana, kFebruary, QStringLiteral("%1_%2").arg(QLatin1String(prefix)).arg(day).toUtf8().constData());
    }

    const QString kFebruary = QStringLiteral("02/2009");
};
