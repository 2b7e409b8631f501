#pragma once
// The "Access Levels" page: client address, kind of password and password
// of every access entry, the W5/R5 password and "Save Passwords".
// Passwords are masked, never traced, and leave the page only sealed, and
// not at all while passwords are not saved.
#include "app/options/PersistentPropertyPage.h"

class CAccessLevelPropertyPage : public PersistentPropertyPage {
public:
    enum : int {
        kTemplateId = 4524,
        kWrongLengthText = 4735,
        kRefusedUserText = 4736,
        ID_LEVEL1 = 4617,
        ID_LEVEL2 = 4630,
        ID_LEVEL2_KIND = 5052,
        ID_LEVEL5 = 4633,
        ID_LEVEL6 = 4636,
        ID_LEVEL7 = 4638,
        ID_LEVEL7_KIND = 5037,
        ID_LEVEL10 = 5035,
        ID_LEVEL10_KIND = 5036,
        ID_LEVEL12 = 4952,
        ID_LEVEL13 = 4955,
        ID_LEVEL14 = 4956,
        ID_USER_ADDRESS = 4963,
        ID_USER = 4964,
        ID_USER_KIND = 4965,
        ID_W5 = 4968,
        ID_SAVE_PASSWORDS = 5029,
    };
    static constexpr int kBlockedUserAddress = 104;

    CAccessLevelPropertyPage(CQorOptions* sheet, int unused);

    // The lengths and the refused user combination; the first fault is
    // told next to its edit, which gets the focus.
    bool checkValues();
    // One entry as export text; the password sealed, and left out while
    // passwords are not saved.
    void exportEntry(CString& out, const CString& section, const CString& password, int address, int kind) const;

    bool onInitDialog() override;
    bool onKillActive() override;
    bool validate() override;
    void onOK() override;
    void exportRegistryText(CString& out) override;
    // A session takes the typed passwords whether they are saved or not;
    // its own "SavePasswords" keeps them out of its files.
    void exportSessionText(CString& out) override;
    bool onNotify(const ui::Notification& n) override;

protected:
    bool savesControl(int id) const override;

private:
    // The session's values into the controls (also while the page has no
    // window, where the controls keep them).
    void showSession(ConnectionSettings& settings);
    bool savePasswords() const;
    void applyKindRule(int comboId, int editId);
    void writePasswordLine(CString& out, const char* name, const CString& password) const;

    bool m_forSession = false;
    CString m_codedPassword;
    CString m_key;
};
