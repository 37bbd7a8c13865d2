#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class Button;
class QLabel;

namespace dao {
class Recordset;
}

// What both registers share of browsing their record set: the four move buttons "<<", "<", ">", ">>"
// with their Enabled states, the position label "Registro" CR LF "n de m" between them, and the beep
// for a move that finds no record. The set is the window's own, read once when it opened: records added
// through it go to its end, changed ones keep their place, deleted ones leave it.
//
// The window keeps its handlers (MF_Click …), which call move() and then show the record themselves.
// Changing and deleting the current record go through here too, so that the position counts only the
// records left: the set's own row numbers keep counting the rows deleted since it was opened.
class RegisterBrowser {
public:
    enum class Move { First, Previous, Next, Last };
    struct Buttons {
        Button* MF = nullptr;
        Button* MP = nullptr;
        Button* MN = nullptr;
        Button* ML = nullptr;
    };

    RegisterBrowser(Buttons buttons, QLabel* positionLabel, QString formName);

    // The window's set, or none (not opened yet, or closed).
    void setRecords(dao::Recordset* records);
    bool isEmpty() const;
    int recordCount() const;
    // The current record's place among the records left, counted from 0; none without a current record
    // (an empty set, past either end, or a record deleted meanwhile).
    std::optional<int> position() const;
    bool hasCurrent() const { return position().has_value(); }

    // "Registro", CR LF, the position plus 1 (0 without a current record), " de " and the record count.
    QString positionText() const;
    void showPosition();

    // One move of a handler, with the move buttons' states afterwards:
    //   First: "<<" and "<" off, ">" and ">>" on.   Last: the other way round.
    //   Previous, Next: all four on; when the move went past the first or last record it comes back to
    //   that record and turns the buttons of that end off.
    // A set without a record gives a beep and changes nothing; any other failure is shown with the standard
    // error text naming the handler. True when the set moved.
    bool move(Move move);
    // View mode turns the buttons on, edit mode off; a set without a record keeps them off.
    void setMovesEnabled(bool on);

    // Opens the current record for change (it is read again first); a record deleted meanwhile leaves the
    // set. Raises the database's error.
    void editCurrent();
    // Deletes the current record through `deleteRow`, the table owner's deletion (companies::deleteCurrent,
    // employees::deleteCurrent), which says what goes with it; the record leaves the set also when another user
    // deleted it first. Raises the database's error other than that.
    void deleteCurrent(void (*deleteRow)(dao::Recordset&));
    // Makes the first record whose Codigo is `code` current; the current record stays when none is.
    bool findCode(int32_t code);

private:
    void setButtons(bool towardsFirst, bool towardsLast);
    void forgetRow(int row);

    Buttons m_buttons;
    QLabel* m_positionLabel;
    QString m_formName;
    dao::Recordset* m_records = nullptr;
    std::vector<int> m_deletedRows; // the set's row numbers deleted since it opened, in order
};
