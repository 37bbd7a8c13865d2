#pragma once

#include <QString>
#include <QVariant>

namespace dao {
class Field;
}

namespace modGENERAL {

// Every window reads a field through this before showing or comparing it: null gives the empty
// text, numbers and dates come in the Brazilian form. Never fails.
QString SemNulo(const QVariant& value);
QString SemNulo(const dao::Field& field); // a currency field gives its amount, "12,5"

} // namespace modGENERAL
