#pragma once

#include "document/picture.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

class QColor;
class QFont;
class QWidget;

// The kinds of control the form conversions print, numbered as the flowing conversion records them.
enum class ControlKind : int32_t {
    Other = 0, // printed by neither conversion
    TextBox = 1,
    Label = 2,
    ComboBox = 3,
    ListBox = 4,
    CheckBox = 5,
    OptionButton = 6,
    PictureBox = 7,
    Image = 8,
};

// A window's widget read as the form conversions read a form's controls and containers. Every conversion reads
// windows through this one class:
//  - kinds: TextBox is a QLineEdit (our TextBox among them), a QPlainTextEdit or a QTextEdit; Label a QLabel
//    without a picture; ComboBox a QComboBox; ListBox a QListWidget; CheckBox a QCheckBox; OptionButton a
//    QRadioButton; PictureBox our PictureBox; Image any other QLabel that shows a picture. Other widgets are
//    containers (frames, group boxes, plain widgets) or are not printed;
//  - Name is the objectName, Index the widget property "Index" when it is set (a member of a control array),
//    Container the parent widget, Visible that the widget was not hidden by the window;
//  - lengths are twips, 15 to a pixel: Left, Top, Width and Height from the geometry, ScaleWidth the inner
//    width (inside the frame);
//  - the font and ForeColor are the widget's own, BackColor the colour of its background role, BorderStyle 1
//    for a widget drawn with a frame and 0 otherwise. Colours are 0x00BBGGRR.
class FormControl {
public:
    explicit FormControl(const QWidget& widget);

    const QWidget& widget() const { return *m_widget; }
    ControlKind kind() const { return m_kind; }
    bool isPictureKind() const { return m_kind == ControlKind::PictureBox || m_kind == ControlKind::Image; }
    // Controls the user types into or chooses from, which the placed conversion can frame.
    bool isInput() const;

    QString Name() const;
    std::optional<int32_t> Index() const;
    // Name, or Name "/" Index for a member of a control array.
    QString identifier() const;
    const QWidget* Container() const;
    bool Visible() const;

    float Left() const;
    float Top() const;
    float Width() const;
    float Height() const;
    float ScaleWidth() const;

    // TextBox and ComboBox: the text as the box shows it (a password box shows its mask, never the password);
    // lines are separated by CR LF.
    QString Text() const;
    // Label, CheckBox and OptionButton: the caption without its access-key marks.
    QString Caption() const;
    // ListBox: its entries in order.
    QStringList List() const;
    // CheckBox: 0 clear, 1 ticked, 2 partly; OptionButton: 1 when chosen, else 0.
    int32_t Value() const;
    // TextBox and Label: 0 left, 1 right, 2 centred; 0 for every other kind.
    int32_t Alignment() const;
    // PictureBox and Image: the picture shown, empty when none.
    Picture picture() const;
    // Image: the picture is stretched to the control.
    bool Stretch() const;

    QString FontName() const;
    float FontSize() const; // points
    bool FontBold() const;
    bool FontItalic() const;
    bool FontUnderline() const;
    int32_t ForeColor() const;
    int32_t BackColor() const;
    int32_t BorderStyle() const;

private:
    const QWidget* m_widget;
    ControlKind m_kind;
};

// The controls of a window in the order of its control collection: every widget inside it, each followed by
// the widgets inside it (creation order), without looking into the parts Qt builds its compound inputs from
// (the edit line of a combo box, the viewport of a list) nor into other windows.
std::vector<const QWidget*> formControls(const QWidget& form);

// A font's size in points, also when it was given in pixels (96 to the inch).
float pointSizeOf(const QFont& font);
// A colour as the document takes it: 0x00BBGGRR.
int32_t documentColor(const QColor& color);
