#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace grid {

// The one-line description that a host's designer shows for a property of the whole control, word for word
// as the control has always carried it (English, like the control's other texts); empty for a name without one.
QString PropertyHelpText(QStringView property);

// The properties that carry a description, in member order.
QStringList PropertiesWithHelpText();

} // namespace grid
