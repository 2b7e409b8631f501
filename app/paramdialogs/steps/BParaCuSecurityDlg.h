#pragma once
// The communication unit's passwords: entered and written (step 12), or
// shown read-only with the ones the unit refused (step 18). A password its
// row does not take is refused beside its field, never cut, and the step
// neither goes on nor goes back while one is.
#include "app/paramdialogs/steps/BParaBaseDialog.h"
#include "app/paramdialogs/steps/ColorControls.h"
#include "views/controls/FieldNote.h"

class BParaCuSecurityDlg : public BParaBaseDialog {
public:
    static constexpr int kTemplateId = 15805;
    static constexpr int kBackId = 16017;
    static constexpr int kAlgorithmListId = 16150;
    static constexpr int kRowCount = 3;
    static constexpr int kCheckIds[kRowCount] = {16018, 16019, 16147};
    static constexpr int kEditIds[kRowCount] = {16015, 16016, 16148};
    static constexpr int kWarningIds[kRowCount] = {16069, 16070, 16149};
    // The note beside a refused password.
    static constexpr int kNoteId = 30373;

    BParaCuSecurityDlg(ControlBlockParam& run, DeviceDescription* tree, DeviceDescription* device,
                       WORD accessLevelMask);

    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;
    void onOK() override;

private:
    int lengthOf(int row) const;
    // Why the row's password is not taken, in words that never show it;
    // empty when it is, or the row is not shown.
    CString refusal(int row) const;
    bool takePasswords();
    void store();

    bool m_resultMode;
    int m_algorithm = 0;
    CColorStatic m_warnings[kRowCount];
    FieldNote m_note {kNoteId};
};
