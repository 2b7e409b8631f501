#include "views/editors/EditDescription.h"

#include <mutex>

#include "base/NumberEntry.h"
#include "ui/Controls.h"
#include "ui/Text.h"
#include "views/controls/FieldNote.h"

namespace {

constexpr ui::Style kVisible = ui::WS_CHILD | ui::WS_VISIBLE;

void registerTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        ui::DialogTemplate t;
        t.id = EditDescription::kTemplateId;
        t.cx = 186;
        t.cy = 62;
        t.caption = "Edit Description";
        t.style = ui::WS_POPUP | ui::WS_CAPTION | ui::WS_SYSMENU | ui::DS_MODALFRAME;
        t.items = {
            {ui::ItemKind::Static, -1, "Enter a control signal name with \nmax. 8 characters.", 7, 7, 172, 18, kVisible},
            {ui::ItemKind::Edit, EditDescription::kEditId, "", 7, 26, 100, 12,
             kVisible | ui::WS_BORDER | ui::ES_AUTOHSCROLL | ui::WS_TABSTOP},
            {ui::ItemKind::Button, ui::IDOK, "OK", 75, 43, 50, 14, kVisible | ui::WS_TABSTOP | ui::BS_DEFPUSHBUTTON},
            {ui::ItemKind::Button, ui::IDCANCEL, "Cancel", 129, 43, 50, 14, kVisible | ui::WS_TABSTOP},
        };
        ui::registerDialogTemplate(t);
    });
}

} // namespace

EditDescription::EditDescription(ui::Window* parent) : ui::Dialog(kTemplateId, parent)
{
    registerTemplate();
}

EditDescription::~EditDescription() = default;

bool EditDescription::onInitDialog()
{
    ui::Dialog::onInitDialog();
    // A longer name is refused at OK, never cut as it is typed or pasted.
    if (auto* edit = getItemAs<ui::Edit>(kEditId))
        edit->setLimitText(0);
    setItemText(kEditId, ui::toUtf8(description));
    return true;
}

void EditDescription::onOK()
{
    const std::string typed = getItemText(kEditId);
    const CString text = ui::toCp1252(typed);
    const CString refusal = numberEntry::textRefusal(typed, kMaxChars);
    ui::Window* edit = getItem(kEditId);
    if (!refusal.IsEmpty() && edit) {
        if (!m_note)
            m_note = std::make_unique<FieldNote>(kNoteId);
        m_note->showFor(*edit, ui::toUtf8(refusal));
        edit->setFocus();
        return;
    }
    description = text;
    endDialog(ui::IDOK);
}

bool EditDescription::onNotify(const ui::Notification& n)
{
    // Typing again takes the refusal's note away.
    if (n.id == kEditId && n.code == ui::EN_CHANGE && m_note)
        m_note->hideFor(kEditId);
    return ui::Dialog::onNotify(n);
}
