/*
 * Moves through a record set owned by the window and keeps the four buttons in step with it. The
 * set's row numbers still count deleted rows, so a sorted list of those rows is kept beside it,
 * and position() uses that list to give the place among the records left. Editing and deleting
 * first ask for a current record through position() and add to the list when a row turns out to be
 * gone. Moving and finding do not refresh the label; showPosition does that when called.
 */
#include "main/register_browser.h"

#include "controls/button.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/recordset.h"
#include "platform/error_report.h"
#include "platform/ui_host.h"

#include <QLabel>
#include <algorithm>

namespace {

const char* handlerOf(RegisterBrowser::Move move) {
    switch (move) {
    case RegisterBrowser::Move::First:
        return "MF_Click";
    case RegisterBrowser::Move::Previous:
        return "MP_Click";
    case RegisterBrowser::Move::Next:
        return "MN_Click";
    case RegisterBrowser::Move::Last:
        break;
    }
    return "ML_Click";
}

dao::DaoError noCurrentRecord() {
    return {dao::errors::kNoCurrentRecord, QStringLiteral("Nenhum registro atual.")};
}

} // namespace

RegisterBrowser::RegisterBrowser(Buttons buttons, QLabel* positionLabel, QString formName)
    : m_buttons(buttons), m_positionLabel(positionLabel), m_formName(std::move(formName)) {}

void RegisterBrowser::setRecords(dao::Recordset* records) {
    m_records = records;
    // The row numbers belong to the previous set and would hide or miscount rows of the new one.
    m_deletedRows.clear();
}

bool RegisterBrowser::isEmpty() const {
    return recordCount() == 0;
}

int RegisterBrowser::recordCount() const {
    return m_records ? m_records->RecordCount() : 0;
}

std::optional<int> RegisterBrowser::position() const {
    if (!m_records) return std::nullopt;
    const int row = m_records->AbsolutePosition();
    if (row < 0 || std::binary_search(m_deletedRows.begin(), m_deletedRows.end(), row)) return std::nullopt;
    // The number of deleted rows before this one is its index in the sorted list: with rows 1 and
    // 3 deleted, row 4 gives 4 - 2 = 2, shown as 3.
    const auto deletedBefore =
        std::lower_bound(m_deletedRows.begin(), m_deletedRows.end(), row) - m_deletedRows.begin();
    return row - static_cast<int>(deletedBefore);
}

QString RegisterBrowser::positionText() const {
    const std::optional<int> current = position();
    return QStringLiteral("Registro\r\n%1 de %2").arg(current ? *current + 1 : 0).arg(recordCount());
}

void RegisterBrowser::showPosition() {
    m_positionLabel->setText(positionText());
}

void RegisterBrowser::setButtons(bool towardsFirst, bool towardsLast) {
    m_buttons.MF->setEnabled(towardsFirst);
    m_buttons.MP->setEnabled(towardsFirst);
    m_buttons.MN->setEnabled(towardsLast);
    m_buttons.ML->setEnabled(towardsLast);
}

bool RegisterBrowser::move(Move move) {
    try {
        // A missing set takes the same path as an empty one: the catch below turns this error into
        // a beep.
        if (!m_records) throw noCurrentRecord();
        switch (move) {
        case Move::First:
            m_records->MoveFirst();
            setButtons(false, true);
            break;
        case Move::Previous:
            m_records->MovePrevious();
            // Landing on the first record leaves all four buttons on; only a further step, which
            // passes the start and comes back, turns the two backward ones off. The buttons change
            // after the moves have succeeded, so a failure leaves them as they were.
            if (m_records->Bof()) {
                m_records->MoveFirst();
                setButtons(false, true);
            } else {
                setButtons(true, true);
            }
            break;
        case Move::Next:
            m_records->MoveNext();
            if (m_records->Eof()) {
                m_records->MoveLast();
                setButtons(true, false);
            } else {
                setButtons(true, true);
            }
            break;
        case Move::Last:
            m_records->MoveLast();
            setButtons(true, false);
            break;
        }
        return true;
    } catch (const VbError& error) {
        if (error.number() == dao::errors::kNoCurrentRecord)
            uiHost().beep();
        else
            showPlainError(error, {QString::fromLatin1(handlerOf(move)), error_area::form(m_formName)});
        return false;
    }
}

void RegisterBrowser::setMovesEnabled(bool on) {
    // All four get the same state whatever the position; the next move sets the ends again.
    const bool enabled = on && !isEmpty();
    setButtons(enabled, enabled);
}

void RegisterBrowser::forgetRow(int row) {
    // Inserting at the lower bound keeps the list sorted, which the binary searches in position()
    // need. No row enters twice, since both callers first check hasCurrent(), which refuses a
    // listed row.
    m_deletedRows.insert(std::lower_bound(m_deletedRows.begin(), m_deletedRows.end(), row), row);
}

void RegisterBrowser::editCurrent() {
    if (!hasCurrent()) throw noCurrentRecord();
    const int row = m_records->AbsolutePosition();
    try {
        m_records->Edit();
    } catch (const dao::DaoError& error) {
        // The row is dropped from the count, but the error still goes to the caller, as there is
        // nothing left to edit.
        if (error.number() == dao::errors::kRecordDeleted) forgetRow(row);
        throw;
    }
}

void RegisterBrowser::deleteCurrent(void (*deleteRow)(dao::Recordset&)) {
    if (!hasCurrent()) throw noCurrentRecord();
    // Noted before the call, so that the right row is forgotten wherever the deletion leaves the
    // set.
    const int row = m_records->AbsolutePosition();
    try {
        deleteRow(*m_records);
    } catch (const dao::DaoError& error) {
        if (error.number() != dao::errors::kRecordDeleted) throw;
        // Someone else deleted it first: what the user asked for is done all the same.
    }
    forgetRow(row);
}

bool RegisterBrowser::findCode(int32_t code) {
    return m_records && m_records->FindFirst(QStringLiteral("Codigo"), code);
}
