#pragma once
// The "Access Levels" page: client address, kind of password and password
// of every access entry, the W5/R5 password and "Save Passwords". A static
// password is typed in the form beside it: the maker's 8 hex digits, or a
// standard meter's secret as text or as hex octets; W5 and the coded
// levels take hex digits alone. No field drops or cuts what is typed or
// pasted: a secret longer than it takes, or with a character it does not
// take, is refused beside it.
// Passwords are masked, never traced, and leave the page only sealed, and
// not at all while passwords are not saved.
#include <map>
#include <string>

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
        // How the static password of a level is typed (secretEntry::Form).
        ID_LEVEL1_FORM = 30510,
        ID_LEVEL5_FORM = 30511,
        ID_LEVEL6_FORM = 30512,
        ID_LEVEL7_FORM = 30513,
        ID_LEVEL10_FORM = 30514,
        ID_USER_FORM = 30515,
    };
    static constexpr int kBlockedUserAddress = 104;

    CAccessLevelPropertyPage(CQorOptions* sheet, int unused);

    // The lengths and forms and the refused user combination; the first
    // fault is told next to its edit, which gets the focus.
    bool checkValues();
    // One entry as export text; the password sealed, and left out while
    // passwords are not saved. form: that of a level that has one, else -1.
    void exportEntry(CString& out, const CString& section, const CString& password, int address, int kind,
                     int form = -1) const;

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
    // The kind of a level's password as its controls say (1 static,
    // 2 coded).
    int kindOf(int editId) const;
    // The form a static password is typed in; the maker's digits for any
    // other kind.
    int formOf(int editId) const;
    // The password field takes what its form and kind take; a form chosen
    // anew shows the password typed in it where it can.
    void applyFormRule(int editId);
    // Why the field's text is not taken, in its form; empty when it is.
    CString formRefusal(int editId) const;
    // The most characters the field's secret has in its kind and form; -1:
    // any (no password).
    int longestSecret(int editId) const;
    // Why the field's text is not taken: its form's words, else a text its
    // field does not take, in words that never show it; empty when taken.
    CString refusal(int editId) const;
    // The field's text as typed (UTF-8), also while the page has no window.
    std::string fieldText(int editId) const;
    void writePasswordLine(CString& out, const char* name, const CString& password) const;

    bool m_forSession = false;
    // The form each password field shows its text in.
    std::map<int, int> m_shownForms;
    CString m_codedPassword;
    CString m_key;
};
