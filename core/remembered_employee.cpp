/*
 * Keeps one chosen employee between windows in two settings, position and code. Storing writes
 * both; selecting reads the code first and turns to the position only when the code is blank.
 */
#include "core/remembered_employee.h"

#include "core/settings_keys.h"

#include <QComboBox>

namespace {

int rememberedIndex(const QComboBox& list) {
    const QString storedCode = readSetting(settings_keys::kLastsFuncAtivoCodigo).trimmed();
    if (!storedCode.isEmpty()) {
        bool isNumber = false;
        const int code = storedCode.toInt(&isNumber);
        // A stored code that is no number selects nothing; the position is not tried.
        return isNumber ? list.findData(code) : -1;
    }
    bool isNumber = false;
    const int position = readSetting(settings_keys::kLastsFuncAtivo).trimmed().toInt(&isNumber);
    return isNumber && position >= 0 && position < list.count() ? position : -1;
}

} // namespace

void selectRememberedEmployee(QComboBox& list) {
    list.setCurrentIndex(rememberedIndex(list));
}

void storeRememberedEmployee(const QComboBox& list) {
    const int index = list.currentIndex();
    writeSetting(settings_keys::kLastsFuncAtivo, QString::number(index));
    // Written even when empty, or an older code would win over position -1.
    writeSetting(settings_keys::kLastsFuncAtivoCodigo,
                 index < 0 ? QString() : QString::number(list.itemData(index).toInt()));
}
