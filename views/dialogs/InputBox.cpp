#include "views/dialogs/InputBox.h"

#include <mutex>

#include "base/ResourceMgmt.h"
#include "ui/Controls.h"
#include "ui/Text.h"
#include "views/dialogs/WindowTitle.h"

namespace {

constexpr ui::Style kVisible = ui::WS_CHILD | ui::WS_VISIBLE;

std::array<CString, InputDlg::kHistorySize>& answers()
{
    static std::array<CString, InputDlg::kHistorySize> list;
    return list;
}

void registerInputTemplates()
{
    static std::once_flag once;
    std::call_once(once, [] {
        ui::DialogTemplate input;
        input.id = InputDlg::kTemplateId;
        input.cx = 220;
        input.cy = 64;
        input.caption = "Input Box";
        input.items = {
            {ui::ItemKind::Static, InputDlg::kPromptId, "Static", 7, 7, 206, 10, kVisible},
            {ui::ItemKind::ComboBox, InputDlg::kHistoryId, "", 7, 20, 206, 70,
             kVisible | ui::CBS_DROPDOWN | ui::WS_VSCROLL | ui::WS_TABSTOP},
            {ui::ItemKind::Edit, InputDlg::kEditId, "", 7, 20, 206, 12,
             kVisible | ui::WS_BORDER | ui::ES_AUTOHSCROLL | ui::WS_TABSTOP},
            {ui::ItemKind::Button, ui::IDOK, "OK", 109, 43, 50, 14, kVisible | ui::WS_TABSTOP | ui::BS_DEFPUSHBUTTON},
            {ui::ItemKind::Button, ui::IDCANCEL, "Cancel", 163, 43, 50, 14, kVisible | ui::WS_TABSTOP},
        };
        ui::registerDialogTemplate(input);

        ui::DialogTemplate mask;
        mask.id = SaveReloadCancel::kTemplateId;
        mask.cx = 200;
        mask.cy = 58;
        mask.caption = "View Mask modified";
        mask.items = {
            {ui::ItemKind::Static, SaveReloadCancel::kMessageId, "A View Mask has Changed!", 7, 10, 186, 16,
             kVisible | ui::SS_CENTER},
            {ui::ItemKind::Button, SaveReloadCancel::kSaveId, "Save...", 7, 37, 56, 14,
             kVisible | ui::WS_TABSTOP | ui::BS_DEFPUSHBUTTON},
            {ui::ItemKind::Button, SaveReloadCancel::kReloadId, "Reload", 72, 37, 56, 14, kVisible | ui::WS_TABSTOP},
            {ui::ItemKind::Button, ui::IDCANCEL, "Cancel", 137, 37, 56, 14, kVisible | ui::WS_TABSTOP},
        };
        ui::registerDialogTemplate(mask);
    });
}

} // namespace

// --- InputDlg

InputDlg::InputDlg(ui::Window* parent) : InputDlg(false, parent) {}

InputDlg::InputDlg(bool editMode, ui::Window* parent) : ui::Dialog(kTemplateId, parent), m_editMode(editMode)
{
    registerInputTemplates();
}

const std::array<CString, InputDlg::kHistorySize>& InputDlg::history()
{
    return answers();
}

void InputDlg::clearHistoryForTesting()
{
    answers().fill(CString());
}

bool InputDlg::onInitDialog()
{
    ui::Dialog::onInitDialog();
    setItemText(kPromptId, ui::toUtf8(m_prompt));
    auto* box = getItemAs<ui::ComboBox>(kHistoryId);
    if (m_editMode) {
        if (ui::Window* edit = getItem(kEditId); edit && box)
            edit->move(box->getRect());
        showItem(kHistoryId, false);
        setItemText(kEditId, ui::toUtf8(m_value));
    } else {
        showItem(kEditId, false);
        if (box) {
            box->resetContent();
            for (const CString& answer : answers())
                box->addString(ui::toUtf8(answer));
            box->setText(ui::toUtf8(m_value));
        }
    }
    if (!m_caption.IsEmpty())
        setText(ui::toUtf8(m_caption));
    if (!m_okText.IsEmpty())
        setItemText(ui::IDOK, ui::toUtf8(m_okText));
    gotoItem(m_editMode ? kEditId : kHistoryId);
    WindowTitle::setTitle(this, CString(), CString());
    return false;
}

void InputDlg::onOK()
{
    if (m_editMode) {
        m_value = ui::toCp1252(getItemText(kEditId));
    } else {
        m_value = ui::toCp1252(getItemText(kHistoryId));
        // The newest answer goes first; the oldest drops out.
        auto& list = answers();
        for (int i = kHistorySize - 1; i > 0; --i)
            list[static_cast<size_t>(i)] = list[static_cast<size_t>(i - 1)];
        list[0] = m_value;
    }
    endDialog(ui::IDOK);
}

// --- InputBox

int InputBox::show(const CString& prompt, CString& value, const CString& caption, const CString& okText, UINT helpId,
                   bool editMode, ui::Window* parent)
{
    InputDlg dialog(editMode, parent);
    dialog.setValue(value);
    dialog.setPrompt(prompt);
    dialog.setCaption(caption);
    dialog.setOkText(okText);
    dialog.setHelpId(helpId);
    const int result = dialog.doModal();
    if (result == ui::IDOK)
        value = dialog.getValue();
    return result;
}

// --- SaveReloadCancel

SaveReloadCancel::SaveReloadCancel(ui::Window* parent) : ui::Dialog(kTemplateId, parent)
{
    registerInputTemplates();
}

bool SaveReloadCancel::onInitDialog()
{
    ui::Dialog::onInitDialog();
    if (!m_message.IsEmpty())
        setItemText(kMessageId, ui::toUtf8(m_message));
    if (m_remove) {
        CString remove;
        if (!ResourceMgmt::loadString(remove, 15777) || remove.IsEmpty())
            remove = "Remove";
        setItemText(kReloadId, ui::toUtf8(remove));
    }
    return true;
}

bool SaveReloadCancel::onNotify(const ui::Notification& n)
{
    if (n.code == ui::BN_CLICKED && n.id == kSaveId) {
        endDialog(Save);
        return true;
    }
    if (n.code == ui::BN_CLICKED && n.id == kReloadId) {
        endDialog(Reload);
        return true;
    }
    return ui::Dialog::onNotify(n);
}
