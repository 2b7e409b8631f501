#pragma once
// What the set-up forms of a meter interface and of a communication-unit
// port share: the column of protocol radios, the three rate boxes and the
// time-out box in rows one under the other, and how the form answers a
// click on a protocol, a new rate and an edit left. Each form keeps its own
// rules for which rows, radios and groups it shows.
#include <initializer_list>
#include <utility>
#include <vector>

#include "ui/Dialog.h"
#include "views/controls/StatusComboBox.h"
#include "views/framework/Res2ndGenView.h"

class GroupSpec;

class CommunicationSetupForm : public Res2ndGenView {
protected:
    enum RateBox : int { StartRateBox, MaxRateBox, PlainRateBox, TimeoutBox, RateBoxCount };

    static constexpr ui::Style kShown = ui::WS_CHILD | ui::WS_VISIBLE;
    static constexpr ui::Style kInput = kShown | ui::WS_TABSTOP;
    static constexpr ui::Style kRadio = kInput | ui::BS_AUTORADIOBUTTON;
    static constexpr ui::Style kCheckBox = kInput | ui::BS_AUTOCHECKBOX;
    static constexpr ui::Style kList = kInput | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST;
    static constexpr ui::Style kNumberEdit = kInput | ui::WS_BORDER | ui::ES_AUTOHSCROLL | ui::ES_NUMBER;
    static constexpr ui::Style kGroupBox = kShown | ui::BS_GROUPBOX;

    // The controls whose reports the shared part answers.
    struct Controls {
        std::vector<int> protocols; // a click re-lays the rows
        std::vector<int> rates;     // the rate boxes, then the time-out box
        std::vector<int> edits;     // leaving one re-reads the rates
    };

    CommunicationSetupForm(Res2ndGenModel* model, ui::Window* parent, Controls controls);

    // The radios down the left edge, the first one starting their group.
    static void addProtocolRadios(std::vector<ui::DialogItem>& items,
                                  std::initializer_list<std::pair<int, const char*>> radios);
    // The label and box of each rate row, right of the radios.
    static void addRateRows(std::vector<ui::DialogItem>& items, const int (&labelIds)[RateBoxCount],
                            const int (&boxIds)[RateBoxCount], int labelWidth, int boxLeft);

    // The rate boxes on the rate texts and the model's first group spec,
    // the time-out box on the second and its first group.
    void setUpRateBoxes(const Res2ndGenModel& model, const char* timeoutTexts, int firstRateGroup);

    // -1 while none of the ids is checked.
    int checkedIndex(const int* ids, int count) const;
    void checkOnly(const int* ids, int count, int index);
    CString checkText(int id) const { return CString(isChecked(id) ? "1" : "0"); }

    // Moves the controls of a row (0: none) to the row's place, and a radio
    // to its row of the column.
    void placeRowAt(const int (&ids)[3], int position);
    void placeRadioAt(int id, int row);

    // The three rate boxes on one group, start and maximum rate taking the
    // plain rate's value; with freshGroup each box leaves its group first.
    void selectOneRateGroup(int group, bool freshGroup = false);
    // Maximum and plain rate on the group, the plain rate taking the
    // maximum's value.
    void rateFollowsMaximum(int group);

    // Before the value change is reported.
    virtual void onProtocolClicked() = 0;
    virtual void onRatesChanged() = 0;
    // A report of any other control.
    virtual void onOtherNotify(const ui::Notification& n) = 0;

    bool onContentNotify(const ui::Notification& n) final;

    mutable GroupComboBox m_rates[RateBoxCount] = {GroupComboBox {false, false}, GroupComboBox {false, false},
                                                   GroupComboBox {false, false}, GroupComboBox {false, false}};
    int m_radioTop = 0;
    int m_radioStep = 0;
    int m_rowTop = 0;
    int m_rowStep = 0;

private:
    Controls m_controls;
};
