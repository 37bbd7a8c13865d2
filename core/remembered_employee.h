#pragma once

class QComboBox;

// The employee last shown in a month window or a statement window, shared by those windows: whichever
// closed last wins. The earlier version kept only the list position, which after an employee is added, or
// another company chosen, points at someone else; the code is kept beside it and wins when there is one.

// Selects the remembered employee in the list (item data = FUNCS.Codigo): the stored code when one is
// stored (not listed: nothing selected), else the stored position (outside the list: nothing selected).
// Changes the selection only through setCurrentIndex, so the list raises its own change.
void selectRememberedEmployee(QComboBox& list);

// Stores the list's chosen employee: his position (-1 when none) and his code (empty when none).
void storeRememberedEmployee(const QComboBox& list);
