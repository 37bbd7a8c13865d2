#pragma once

#include <QList>
#include <QString>
#include <cstdint>

// Which company the main window selects when it fills its company list: the active company while it is
// still listed (a refill after the company register keeps the user's choice), else the company whose
// code was stored when the window last closed, else the stored position (companies added since may
// have moved it), else the first. A stored value that is not a whole number, or names no company or
// position of the list, is passed over. -1 for an empty list.
int rememberedCompanyIndex(const QList<int32_t>& codes, int16_t activeCompany, const QString& storedCode,
                           const QString& storedPosition);
