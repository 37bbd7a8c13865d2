#pragma once

#include <QCheckBox>
#include <QRadioButton>
#include <cstdint>

// The themed check box: a caption, a value (1 checked, 0 not) and the Click event, raised whenever the
// value changes, by the user or by the window setting it.
class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(const QString& caption = QString(), QWidget* parent = nullptr);

    int16_t Value() const { return isChecked() ? 1 : 0; }
    void setValue(int16_t value) { setChecked(value != 0); }

signals:
    void Click();
};

// The themed option button: as the check box, and Click is raised when it becomes the selected one.
class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    explicit OptionButton(const QString& caption = QString(), QWidget* parent = nullptr);

    int16_t Value() const { return isChecked() ? 1 : 0; }
    void setValue(int16_t value) { setChecked(value != 0); }

signals:
    void Click();
};
