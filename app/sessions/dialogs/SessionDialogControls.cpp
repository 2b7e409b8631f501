/*
 * Converts between the program's code page 1252 strings and the UTF-8 text of the ui controls for
 * a status combo box, a grouped drop list and a one-line input dialog. In the grouped list a box
 * position leads through m_shown to an item index, which leads to both text and value. Texts have
 * to be set before groups, and selectGroup() then refills the box.
 */
#include "app/sessions/dialogs/SessionDialogControls.h"

#include <mutex>

#include "base/ResourceMgmt.h"
#include "base/StringList.h"
#include "ui/Text.h"

CString dialogText(unsigned id)
{
    CString text;
    ResourceMgmt::loadString(text, id);
    return text;
}

// SessionStatusBox

void SessionStatusBox::setValid(bool valid, bool mark)
{
    m_valid = valid;
    // Invalid without mark changes only m_valid and leaves the old background, so isValid() can be
    // false while nothing is shown.
    if (mark || valid)
        setBackground(valid ? ui::Color{0, 0, 0, 0} : kInvalidBackground);
}

CString SessionStatusBox::getTextCp() const
{
    return ui::toCp1252(getText());
}

void SessionStatusBox::setTextCp(const CString& text)
{
    m_userEntry = false;
    setText(ui::toUtf8(text));
}

void SessionStatusBox::fillFromList(const CString& list)
{
    // Read before resetContent() so that the text can be put back after the refill. It goes back
    // through setTextCp(), which also clears the user-entry flag.
    const CString shown = getTextCp();
    resetContent();
    const StringList entries(list, "\n", true);
    for (int i = 0; i < entries.getCount(); ++i) {
        const std::string entry = ui::toUtf8(entries.getAt(i));
        if (findStringExact(-1, entry) < 0)
            addString(entry);
    }
    setTextCp(shown);
}

// SessionGroupBox

void SessionGroupBox::setItemTexts(const std::vector<CString>& texts)
{
    m_texts = texts;
}

void SessionGroupBox::setItemValues(const CString& values)
{
    m_values.clear();
    const StringList parts(values, "~", false);
    for (int i = 0; i < parts.getCount(); ++i)
        m_values.push_back(parts.getAt(i));
}

void SessionGroupBox::setGroups(const CString& groups)
{
    m_groups.clear();
    const StringList parts(groups, "~", false);
    for (int i = 0; i < parts.getCount(); ++i) {
        std::vector<int> items;
        const StringList indices(parts.getAt(i), "|", true);
        for (int k = 0; k < indices.getCount(); ++k) {
            const int index = atoi(indices.getAt(k).GetString());
            // Out-of-range indices are dropped here because selectGroup() indexes m_texts without
            // a check. With no texts set yet, every index would be dropped.
            if (index >= 0 && index < static_cast<int>(m_texts.size()))
                items.push_back(index);
        }
        // A group left without items is still stored, so that later groups keep their numbers.
        m_groups.push_back(items);
    }
}

void SessionGroupBox::selectGroup(int group)
{
    // Must come before m_shown changes: getValue() maps the current position through the old
    // group.
    const CString value = getValue();
    m_group = group;
    m_shown.clear();
    if (m_groups.empty()) {
        for (int i = 0; i < static_cast<int>(m_texts.size()); ++i)
            m_shown.push_back(i);
    } else if (group >= 0 && group < static_cast<int>(m_groups.size())) {
        m_shown = m_groups[group];
    }
    resetContent();
    for (int index : m_shown)
        addString(ui::toUtf8(m_texts[index]));
    if (!value.IsEmpty())
        selectValue(value);
}

int SessionGroupBox::itemAt(int position) const
{
    return position >= 0 && position < static_cast<int>(m_shown.size()) ? m_shown[position] : -1;
}

CString SessionGroupBox::getValue() const
{
    const int item = itemAt(getCurSel());
    // Items may outnumber values; one without a value reads as empty, like no selection.
    return item >= 0 && item < static_cast<int>(m_values.size()) ? m_values[item] : CString();
}

bool SessionGroupBox::selectValue(const CString& value)
{
    // Searches the offered items only. With values "a~b~c" and group "2|0", the value "a" is item
    // 0 at position 1, so position 1 is selected.
    for (int position = 0; position < static_cast<int>(m_shown.size()); ++position) {
        const int item = m_shown[position];
        if (item < static_cast<int>(m_values.size()) && m_values[item] == value) {
            setCurSel(position);
            return true;
        }
    }
    return false;
}

// TextInputDialog

namespace {

void registerTextInputTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        constexpr ui::Style child = ui::WS_CHILD | ui::WS_VISIBLE;
        ui::DialogTemplate t;
        t.id = TextInputDialog::kTemplateId;
        t.cx = 240;
        t.cy = 62;
        t.items = {
            {ui::ItemKind::Static, TextInputDialog::kPromptId, "", 7, 7, 226, 10, child},
            {ui::ItemKind::Edit, TextInputDialog::kEditId, "", 7, 20, 226, 13,
             child | ui::WS_BORDER | ui::WS_TABSTOP | ui::ES_AUTOHSCROLL},
            {ui::ItemKind::Button, ui::IDOK, "OK", 129, 41, 50, 14, child | ui::WS_TABSTOP | ui::BS_DEFPUSHBUTTON},
            {ui::ItemKind::Button, ui::IDCANCEL, "Cancel", 183, 41, 50, 14, child | ui::WS_TABSTOP},
        };
        ui::registerDialogTemplate(t);
    });
}

} // namespace

TextInputDialog::TextInputDialog(const CString& caption, const CString& prompt, const CString& text,
                                 ui::Window* parent)
    : ui::Dialog(kTemplateId, parent), m_caption(caption), m_prompt(prompt), m_text(text)
{
    registerTextInputTemplate();
}

bool TextInputDialog::onInitDialog()
{
    setText(ui::toUtf8(m_caption));
    setItemText(kPromptId, ui::toUtf8(m_prompt));
    setItemText(kEditId, ui::toUtf8(m_text));
    gotoItem(kEditId);
    return false;
}

void TextInputDialog::onOK()
{
    // The only place m_text changes after construction, so getText() still gives the starting text
    // when the dialog is left without OK.
    m_text = ui::toCp1252(getItemText(kEditId));
    endDialog(ui::IDOK);
}
