#pragma once

#include "entries/day_dialog.h"
#include "entries/punch_rules.h"

#include <QTime>
#include <array>
#include <memory>

class CTooltip;
class QEvent;
class TextBox;

// The punch variant of the one-day dialog, opened by a double click on a day of the punch month window (lAcalc):
// up to three shifts of entry and exit punches in six boxes. Each box is put right as it is left (730 becomes
// 07:30); "&Inserir" checks that the punches pair up, takes the worked time as the sum of the pairs and saves the
// day with its punches, then shows the next day with the same values, as the typed-hours dialog does.
class FrmLancar2 : public DayDialog {
    Q_OBJECT
public:
    explicit FrmLancar2(QWidget* parent = nullptr);
    ~FrmLancar2() override;

    // Loads a new dialog, presets it as the month window asks and shows it modally over `owner`.
    static void showModal(QWidget& owner, const DayPreset& preset);

    // The caption bar, the balloon on B1, the banner's place, the texts, the entry types.
    void Form_Load();
    void Traduz();
    // "&Inserir": checks the punches and writes the day with them.
    void brINSERE_Click();
    // Leaving a punch box: the normaliser (shows "Hora inválida!" or leaves the text for correction and takes
    // the focus back to the box when the text is no punch).
    void B_LostFocus(TextBox& box);

    // The six boxes' texts, B1 first.
    punch_rules::Punches punches() const;
    TextBox* box(int index) const { return m_boxes[static_cast<size_t>(index)]; }

    TextBox* B1;
    TextBox* B2;
    TextBox* B3;
    TextBox* B4;
    TextBox* B5;
    TextBox* B6;
    MemoBox* Text1;
    Button* brINSERE;
    QLabel* Label2; // "Ponto do dia"
    QLabel* Label8; // "1º Expediente"
    QLabel* Label9; // "2º Expediente"
    QLabel* Label7; // "3º Expediente"

protected:
    void applyDayValues(const DayPreset& preset) override;
    QWidget* focusAfterAdvance() const override;
    void dayShown() override;
    // Enter and the arrow keys in the boxes, the arrows in the remark, the pickers and the entry type.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What a save would write, to tell whether anything changed since the day was shown.
    struct DayOnScreen {
        QDate day;
        QTime toWork;
        int entryType = 0;
        punch_rules::Punches punches;
        QString remark;
        bool operator==(const DayOnScreen&) const = default;
    };

    void buildContent();
    void prepareBox(TextBox& box);
    punch_rules::PunchOutcome normaliseBox(TextBox& box);
    void enterInBox(TextBox& box);
    TextBox* focusedBox() const;
    // The punch box that `control` is, if it is one.
    TextBox* punchBox(const QObject* control) const;
    DayOnScreen dayOnScreen() const;

    std::array<TextBox*, day_rows::kPunchSlots> m_boxes;
    std::unique_ptr<CTooltip> m_balloon;
    DayOnScreen m_shown;
    // The box entered last, until leaving it for another control puts it right. One left for the cancel button
    // (a way out: the user is closing) or for another window stays as typed; a save puts it right first.
    TextBox* m_unnormalisedBox = nullptr;
    // The box refused as the focus went to the save button: that click saves nothing.
    bool m_refusedForSave = false;
};

// Asked when Enter in an empty entry box of the 2nd or 3rd shift would close the dialog over changes.
inline const QString kLeaveWithoutSaving = QString::fromUtf8("Sair sem gravar as marcações deste dia?");
inline const QString kUnpairedPunches =
    QString::fromUtf8("As marcações do funcionário devem formar pares Entrada+Saída");
inline const QString kAbsenceQuestion = QString::fromUtf8("Este dia é uma falta?");
