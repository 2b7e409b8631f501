#pragma once
// Small controls of the communication dialogs: a combo box that shows
// whether its text is valid, a combo box that offers one group of its items
// with a value behind each, and the text input box that asks for a name.
// The two boxes predate the views' status and group combo boxes and still
// carry the dialogs' own rules (focus-loss notice, "~" groups); they move
// onto those classes when the dialogs are next reworked.
#include <string>
#include <vector>

#include "platform/CString.h"
#include "ui/Controls.h"
#include "ui/Dialog.h"

// A combo box with a valid or invalid frame; the dialogs validate it when
// it is left (CBN_KILLFOCUS, told by the layer), once the user typed in it
// or picked one of its entries.
class SessionStatusBox : public ui::ComboBox {
public:
    static constexpr ui::Color kInvalidBackground{255, 205, 205, 255};

    // Shows the state when asked (an unmarked valid state is shown too).
    void setValid(bool valid, bool mark = true);
    bool isValid() const { return m_valid; }
    CString getTextCp() const;
    // The program's text: what the user entered before is gone.
    void setTextCp(const CString& text);
    // Empties the box and adds each "\n"-separated entry once.
    void fillFromList(const CString& list);
    // The user typed in the box or picked an entry since the program last
    // filled it.
    void noteUserEntry() { m_userEntry = true; }
    bool hasUserEntry() const { return m_userEntry; }

private:
    bool m_valid = true;
    bool m_userEntry = false;
};

// A drop list over fixed items (texts and, by "~", their values) of which
// one group is offered: a group is a "|"-list of item indices, the groups
// are separated by "~"; without groups every item is offered.
class SessionGroupBox : public ui::ComboBox {
public:
    void setItemTexts(const std::vector<CString>& texts);
    void setItemValues(const CString& values);
    void setGroups(const CString& groups);
    // Refills the box with the group's items; the selection stays on the
    // same value when the group has it.
    void selectGroup(int group);
    int getGroup() const { return m_group; }
    // The value text of the selected item; empty without a selection.
    CString getValue() const;
    // False (and the selection unchanged) when the group lacks the value.
    bool selectValue(const CString& value);
    // The item index behind a position of the box; -1 outside.
    int itemAt(int position) const;

private:
    std::vector<CString> m_texts;
    std::vector<CString> m_values;
    std::vector<std::vector<int>> m_groups;
    std::vector<int> m_shown;
    int m_group = -1;
};

// Asks for one line of text: caption, prompt and a starting text.
class TextInputDialog : public ui::Dialog {
public:
    static constexpr int kTemplateId = 18744;
    static constexpr int kPromptId = 18745;
    static constexpr int kEditId = 18746;

    TextInputDialog(const CString& caption, const CString& prompt, const CString& text, ui::Window* parent);
    CString getText() const { return m_text; }

    bool onInitDialog() override;
    void onOK() override;

private:
    CString m_caption;
    CString m_prompt;
    CString m_text;
};

// The text of a string-table id (empty when there is none).
CString dialogText(unsigned id);
