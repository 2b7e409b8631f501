#pragma once
// The base of every options page: its registry-bound controls are loaded
// when the page opens and saved when the sheet is confirmed, a read-only
// page disables every control, and the page can write its values as the
// registry-export text of an options file. Controls a page hides are
// neither loaded nor saved, so their stored values stay as they are. A
// field the page refuses is told in words beside it.
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"
#include "ui/Dialog.h"

class CQorOptions;
class CRegButton;
class CRegCheckableGroupBox;
class CRegComboBox;
class CRegEdit;
class CRegWnd;
class ConnectionSettings;
class FieldNote;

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

// The whole numbers a number field takes, from the settings of the layer it
// feeds, and the refusal that names them (a text with the two bounds).
struct NumberRange {
    long long low;
    long long high;
    UINT textId;
};

namespace numberRange {
// The stack waits in signed 32-bit milliseconds; 0x7FFFFFFF is no limit.
inline constexpr NumberRange kMilliseconds{0, 0x7FFFFFFF, 30301};
// The retry counters of the link layers are 8-bit.
inline constexpr NumberRange kRetries{0, 255, 30300};
// A 32-bit counter, as far as the box's number reaches.
inline constexpr NumberRange kCount{0, 0x7FFFFFFF, 30300};
// An HDLC information field whose frame length fits the 11 bits of the
// frame format with the longest addresses, by either edition's rule.
inline constexpr NumberRange kFrameSize{1, 2030, 30302};
// A client address: HDLC keeps 14 bits of it.
inline constexpr NumberRange kClientAddress{0, 0x3FFF, 30300};
} // namespace numberRange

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
    // The base checks the number fields the user changed.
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

    // The note that says why a field is refused; made in the page at the
    // first refusal.
    static constexpr int kNoteId = 30349;
    // Says why next to the field and gives it the focus (in a message box
    // of that help topic while the page has no window); false.
    bool refuseField(int id, const CString& reason, UINT helpId = 0);
    // The same with the text of the id, which is the box's topic.
    bool refuseField(int id, UINT textId);
    // The refused field takes the focus again (once its page is shown).
    void focusRefusedField();
    // Whether the user changed the field's text since the sheet was shown
    // (true for a field the page did not note).
    bool changedByUser(int id) const;

    bool onInitDialog() override;
    // The sheet was confirmed: stores the page's values.
    void onOK() override;
    void onCancel() override {}
    // A number field is checked when it loses the focus; the note of a
    // field goes when its text changes.
    bool onNotify(const ui::Notification& n) override;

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
    // A number field of a range: a text that is no whole number of it is
    // refused (checked once the user changed it, see validate).
    void limitNumber(int id, const NumberRange& range) { m_ranges[id] = range; }
    // Says why next to the field, without the focus; the note goes when
    // the field is noted as right.
    void noteField(int id, const CString& reason);
    void clearNote(int id);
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
    // True for a field whose text is a whole number of its range or that
    // the user did not change; otherwise noted (refused: with the focus).
    bool checkNumber(int id, bool refuse);

    CString m_pageName;
    CQorOptions* m_sheet = nullptr;
    CQorOptions* m_reportSheet = nullptr;
    int m_group = NoGroup;
    bool m_readOnly = false;
    std::set<int> m_hidden;
    std::set<int> m_ruled;
    std::set<std::string> m_shownLines;
    std::map<int, std::string> m_shownTexts;
    std::map<int, NumberRange> m_ranges;
    std::unique_ptr<FieldNote> m_note;
};
