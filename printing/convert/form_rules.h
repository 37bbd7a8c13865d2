#pragma once

#include "platform/reported_step.h"
#include "platform/vb_error.h"

#include <QSet>
#include <QString>
#include <cstdint>
#include <optional>

class FormControl;
class QWidget;

// The rules both form conversions read a window by: which controls print and with what text, the list of
// controls left out, where a control stands inside the part of the window printed, and how the window is
// fitted to the page's printable width.

// Identifiers not to print, each written after a "*" ("*txtNome*fraEndereco"). An identifier is listed only
// when it is one of them whole, so leaving out Text10 keeps Text1.
class ExclusionList {
public:
    explicit ExclusionList(const QString& text = QString());
    bool lists(const QString& identifier) const; // an empty identifier is never listed
    void append(const QString& identifier);
    const QString& text() const { return m_text; }

private:
    QString m_text;
    QSet<QString> m_identifiers;
};

// How the window's twips become the page's: positions and widths times `scale` and moved right by `offset`;
// vertical positions times `verticalScale`.
struct FormFit {
    float scale = 1;
    float verticalScale = 1;
    float offset = 0;
};

// FormAlign 0 left, 1 centred, 2 right-aligned, 3 scaled to the printable width (`ScaleVertical`: heights
// too). A window wider than the printable width is always scaled down to it; a reference width of 0 or less
// leaves the window as it is, at the left.
FormFit fitFormToPage(float referenceWidth, int32_t FormAlign, bool ScaleVertical);

// Where a control stands inside the part of the window printed, in twips: its own position plus those of the
// containers between it and that part.
struct PlaceInParent {
    float left = 0;
    float top = 0;
};

// The part of a window a conversion prints: the whole window, or only what lies inside `parentContain`.
class FormScope {
public:
    FormScope(const QWidget& form, const QWidget* parentContain, bool printInvisible);

    const QWidget& form() const { return m_form; }
    const QWidget& parent() const { return m_parent; }
    bool printInvisible() const { return m_printInvisible; }
    // The parent's inner width, which the window is fitted to the page by.
    float referenceWidth() const;

    // Where the control stands inside the parent, or none when it is left out: listed, in a listed or hidden
    // container, or outside the parent. A control left out by its container is appended to `excluded`, so
    // that later refreshes skip it too. The parent itself stands at 0, 0.
    std::optional<PlaceInParent> placeWithin(const FormControl& control, ExclusionList& excluded) const;

private:
    const QWidget& m_form;
    const QWidget& m_parent;
    bool m_printInvisible;
};

// The text of a control's item, as marked-up text: the control's text is data and is escaped; a check box's
// mark is drawn as a ticked (value 1) or empty box before its caption. Empty for kinds without text.
QString controlItemText(const FormControl& control);
// A check box's mark and caption.
QString checkMarkText(const FormControl& control);
// The alignment of a control's block: a text box's or label's own (right 2, centred 1), every other kind left.
int32_t blockAlignment(const FormControl& control);
// The key a conversion gives the window's items: the one asked for, else the window's name.
QString formKeyOf(const QString& key, const QWidget& form);

// The box of a failure in a form conversion, in the words of the conversions' own box: "An unexpected Error
// Occured: " and the failure's description; the conversion then goes on.
void showUnexpectedError(const VbError& error);
// Runs one step of a conversion; a failure shows the unexpected-error box. True when it failed.
template <class Step> bool unexpectedErrorShown(Step step) {
    return !runStep(std::move(step), showUnexpectedError);
}

// The document's unit set to twips while a conversion works, and given back however it ends.
class WorkingInTwips {
public:
    WorkingInTwips();
    ~WorkingInTwips();
    WorkingInTwips(const WorkingInTwips&) = delete;
    WorkingInTwips& operator=(const WorkingInTwips&) = delete;
    int32_t callersUnit() const { return m_unit; }

private:
    int32_t m_unit;
};
