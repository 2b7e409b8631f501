#pragma once
// The meter's security system: the passwords by access level, the access
// rights and the level-A security attributes, entered and written (step
// 4), or shown read-only with the passwords the meter refused (step 17).
// A password its row does not take is refused beside its field, never cut,
// and the step neither goes on nor goes back while one is.
#include <vector>

#include "app/paramdialogs/steps/BParaBaseDialog.h"
#include "app/paramdialogs/steps/ColorControls.h"
#include "platform/CString.h"
#include "views/controls/FieldNote.h"

class BParaSecurity : public BParaBaseDialog {
public:
    static constexpr int kTemplateId = 15802;
    static constexpr int kAccessRightsId = 15980;
    static constexpr int kPasswordsId = 15981;
    static constexpr int kLevelAId = 16078;
    static constexpr int kSettingsId = 16079;
    static constexpr int kLevelAHintId = 16080;
    static constexpr int kAlgorithmId = 16077;
    static constexpr int kBackId = 15979;
    static constexpr int kRowCount = 11;
    // Rows: 1, 2, 5, 6, 7, C, D, E, W5, A, AMR.
    static constexpr int kCheckIds[kRowCount] = {15982, 15983, 15984, 15985, 15986, 15987,
                                                 15988, 15989, 15990, 16074, 16141};
    static constexpr int kEditIds[kRowCount] = {15993, 15994, 15995, 15996, 15997, 15998,
                                                15999, 16000, 16001, 16075, 16142};
    static constexpr int kWarningIds[kRowCount] = {16059, 16060, 16061, 16062, 16063, 16064,
                                                   16065, 16066, 16067, 16076, 16143};
    static constexpr int kRowA = 9;
    static constexpr int kRow7 = 4;
    // The note beside a refused password.
    static constexpr int kNoteId = 30372;

    BParaSecurity(ControlBlockParam& run, DeviceDescription* tree, DeviceDescription* device, WORD accessLevelMask);

    bool isRowEnabled(int row) const { return m_enabled[row]; }

    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;
    void onOK() override;

private:
    void complete(int row);
    void applyAlgorithm(int index);
    // Why the row's password is not taken, in words that never show it;
    // empty when it is, or the row takes none now.
    CString refusal(int row) const;
    bool takePasswords();
    void store();
    bool isPqr() const;

    bool m_resultMode;
    bool m_firstEntry = true;
    bool m_enabled[kRowCount] = {};
    int m_maxLength[kRowCount] = {8, 7, 8, 8, 8, 7, 7, 7, 8, 8, 32};
    int m_minLength[kRowCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    CColorStatic m_warnings[kRowCount];
    FieldNote m_note {kNoteId};
};

// The four seal and interface switches of the level-A security attributes.
class BParaSecurityLevelA : public ui::Dialog {
public:
    static constexpr int kTemplateId = 15809;
    static constexpr int kFirstComboId = 16081;

    BParaSecurityLevelA(DeviceDescription* tree, ui::Window* parent);

    bool onInitDialog() override;
    void onOK() override;

private:
    DeviceDescription* m_tree;
    bool m_resolved = false;
};
