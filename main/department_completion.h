#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The completion of the employee register's department box from the departments in its list.
namespace department_completion {

struct Typed {
    QString text;
    int selStart = 0; // the caret, or the start of the selection
    int selLength = 0;
};

// What the box shows after the user typed into it: the text with the completed part, which stands selected
// from the caret to the end, so that the next typed character replaces it.
//
// The part before the caret is compared, without regard to case, with the start of each department in list
// order; the first that begins with it and is not the whole text already becomes the suggestion. The typed
// characters keep their case, the completed ones take the department's. None when no department fits or
// nothing is typed. The typed text is compared as it stands, never read as a pattern.
std::optional<Typed> complete(const QStringList& departments, const Typed& typed);

} // namespace department_completion
