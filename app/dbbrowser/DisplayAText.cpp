#include "app/dbbrowser/DisplayAText.h"

#include <mutex>

#include "ui/Text.h"

namespace {

void registerTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        ui::DialogTemplate t;
        t.id = DisplayAText::kTemplateId;
        t.cx = 236;
        t.cy = 39;
        t.style = ui::WS_POPUP | ui::WS_BORDER | ui::DS_CENTER;
        t.items = {
            {ui::ItemKind::Static, DisplayAText::kTextId, "NoText", 7, 15, 222, 8,
             ui::WS_CHILD | ui::WS_VISIBLE | ui::SS_CENTER},
        };
        ui::registerDialogTemplate(t);
    });
}

} // namespace

DisplayAText::DisplayAText() : DialogBase(kTemplateId, nullptr)
{
    registerTemplate();
}

bool DisplayAText::onInitDialog()
{
    DialogBase::onInitDialog();
    if (!m_text.IsEmpty())
        setItemText(kTextId, ui::toUtf8(m_text));
    activate();
    return true;
}

void DisplayAText::setText(const CString& text)
{
    m_text = text;
    if (!hasWindow())
        return;
    setItemText(kTextId, ui::toUtf8(text));
    updateNow();
}
