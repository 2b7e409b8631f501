#pragma once
// The base of every options page: its registry-bound controls are loaded
// when the page opens and saved when the sheet is confirmed, a read-only
// page disables every control, and the page can write its values as the
// registry-export text of an options file. Controls a page hides are
// neither loaded nor saved, so their stored values stay as they are.
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/CString.h"
#include "ui/Dialog.h"

class CQorOptions;
class CRegButton;
class CRegCheckableGroupBox;
class CRegComboBox;
class CRegEdit;
class CRegWnd;
class ConnectionSettings;

namespace pageStyle {
constexpr ui::Style kChild = ui::WS_CHILD | ui::WS_VISIBLE;
constexpr ui::Style kTab = kChild | ui::WS_TABSTOP;
constexpr ui::Style kCheck = kTab | ui::BS_AUTOCHECKBOX;
constexpr ui::Style kGroupBox = kChild | ui::BS_GROUPBOX;
constexpr ui::Style kDropList = kTab | ui::CBS_DROPDOWNLIST | ui::WS_VSCROLL;
constexpr ui::Style kEdit = kTab | ui::ES_AUTOHSCROLL;
} // namespace pageStyle

// The page templates: the item list in dialog units, registered once.
void registerPageTemplate(int id, int cx, int cy, const char* caption, std::vector<ui::DialogItem> items);

class PersistentPropertyPage : public ui::PropertyPage {
public:
    enum Group : int { NoGroup = 0, CommunicationGroup = 1, GeneralGroup = 2, TracerGroup = 3 };

    PersistentPropertyPage(int templateId, const CString& pageName, CQorOptions* sheet, int group);
    // Only for the two text helpers.
    PersistentPropertyPage();
    ~PersistentPropertyPage() override;

    CString getPageName() const { return m_pageName; }
    CQorOptions* getSheet() const { return m_sheet; }
    int getGroup() const { return m_group; }

    static void writeSectionLine(CString& out, const CString& section, bool currentUser);
    static void writeValueLine(CString& out, const CString& valueName, bool dword, const CString& text);

    // Whether the sheet gives the page a tab (an empty name: the page's own).
    virtual bool isAvailable(const CString& name);
    virtual void exportRegistryText(CString& out);
    // True when the values may be kept; asked before anything is stored.
    virtual bool validate();
    // Top of A minus top of B; 0 when either is missing.
    int verticalOffset(int idA, int idB) const;
    void moveDlgItemBy(int id, int dy);
    static void moveWindowBy(ui::Window* window, int dy);
    virtual void beforeSave();
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // Makes the page end 10 pixels below the window, or below its lowest
    // visible child.
    void fitHeight(ui::Window* below = nullptr);
    // Notes what the page shows once it is filled, so that confirming it
    // hands a session only what the user changed (the page's rules may set
    // controls the user never touched).
    void keepShownValues();

    // The sheet the page reports a failed save to (also one it was not
    // built for).
    void setReportSheet(CQorOptions* sheet) { m_reportSheet = sheet; }

    bool onInitDialog() override;
    // The sheet was confirmed: stores the page's values.
    void onOK() override;
    void onCancel() override {}

protected:
    template <class Control>
    void bindControl(int id, Control& control, std::vector<std::string> items = {})
    {
        m_bound.push_back({id, &control, &control, std::move(items)});
    }
    // Bound controls the page owns, for the rows that need nothing else.
    CRegEdit& ownEdit(int id, const CString& section, const CString& valueName, bool number, const CString& defaultText,
                      int inputMode = 0);
    CRegButton& ownCheck(int id, const CString& section, const CString& valueName, int defaultNumber);
    CRegCheckableGroupBox& ownGroupCheck(int id, const CString& section, const CString& valueName, int defaultNumber);
    // Stores the selected index, or the item's text as a number.
    CRegComboBox& ownCombo(int id, const CString& section, const CString& valueName, int defaultNumber, bool textMode,
                           std::vector<std::string> items);
    CRegWnd* boundAt(int id) const;
    // The control's value as the export writes it.
    CString boundText(int id) const;
    void writeBound(CString& out, int id, bool dword) const;
    // Hidden when the page opens; never loaded nor saved.
    void setHiddenControls(std::initializer_list<int> ids) { m_hidden.insert(ids.begin(), ids.end()); }
    // Hidden as well, but loaded and saved: the page's rules set them.
    void setRuledControls(std::initializer_list<int> ids) { m_ruled.insert(ids.begin(), ids.end()); }
    bool isHiddenControl(int id) const { return m_hidden.count(id) != 0; }
    // Whether the generic save writes the bound control now.
    virtual bool savesControl(int) const { return true; }
    // Loading and saving the bound controls applies (no sheet, or one that
    // persists its pages).
    bool persists() const;
    // The session's settings the page edits instead of the registry; null
    // in registry mode.
    ConnectionSettings* session() const;
    // Hands the session's settings what the user changed on the page: the
    // lines of its session text that differ from those it opened with.
    void applyToSession();
    // The text the session takes; the export text unless a page holds more
    // for a session than for a file.
    virtual void exportSessionText(CString& out) { exportRegistryText(out); }
    // Every bound control reads the store while it has no window only
    // when the sheet persists its pages.
    void setReadThroughAll(bool readThrough);
    void noteSaveFailure();
    // Enables the control unless the page is read-only.
    void enableUnlessReadOnly(int id, bool enable);
    static CString numberText(int value);

    struct Bound {
        int id;
        ui::Window* window;
        CRegWnd* reg;
        std::vector<std::string> items;
    };
    std::vector<Bound> m_bound;
    std::vector<std::unique_ptr<ui::Window>> m_owned;

private:
    CString m_pageName;
    CQorOptions* m_sheet = nullptr;
    CQorOptions* m_reportSheet = nullptr;
    int m_group = NoGroup;
    bool m_readOnly = false;
    std::set<int> m_hidden;
    std::set<int> m_ruled;
    std::set<std::string> m_shownLines;
};
