#include "document/page_values.h"

#include "document/units.h"

namespace {

PageValues& storage() {
    static PageValues values;
    return values;
}

} // namespace

PageValues& pageValues() {
    return storage();
}

void resetPageValues() {
    storage() = PageValues();
}

float docToTwips(float length) {
    return modDeclare::ToTwips(storage().DocScaleMode, length);
}

float twipsToDoc(float twips) {
    return modDeclare::FromTwips(storage().DocScaleMode, twips);
}
