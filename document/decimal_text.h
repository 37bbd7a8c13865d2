#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// Numbers as the document writes them into its file and its tags, the same on every machine whatever the
// user's locale: "." as the decimal point, no group separators.

// The shortest text that reads back as the same single ("567", "2.4", "62.7", "1e-05"). A value that is not
// finite has no such text; callers refuse it before they write.
QString shortestDecimal(float value);

// A number in the form written above or any longer one: ASCII blanks around it, an optional sign, digits with an
// optional "." fraction (".5" and "5." too) and an optional exponent. None for anything else, and for a value
// beyond a double's range.
std::optional<double> parseDecimal(QStringView text);
