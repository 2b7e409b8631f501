#include "views/dialogs/ListDialog.h"

#include <mutex>

#include "base/CAppRegistry.h"
#include "base/ResourceMgmt.h"
#include "ui/Text.h"
#include "views/dialogs/WindowTitle.h"

namespace {

constexpr ui::Style kChild = ui::WS_CHILD | ui::WS_VISIBLE;
constexpr int kListBottomMargin = 15;

CString stringOf(UINT id)
{
    CString text;
    ResourceMgmt::loadString(text, id);
    return text;
}

} // namespace

void CListDialog::registerTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        ui::DialogTemplate t;
        t.id = kTemplateId;
        t.cx = 232;
        t.cy = 186;
        t.style = ui::WS_POPUP | ui::WS_CAPTION | ui::WS_SYSMENU | ui::DS_MODALFRAME;
        t.items = {
            {ui::ItemKind::Static, kHeaderId, "", 7, 7, 160, 11, kChild | ui::SS_SUNKEN},
            {ui::ItemKind::ListBox, kListId, "", 7, 18, 160, 146,
             kChild | ui::WS_BORDER | ui::WS_VSCROLL | ui::WS_TABSTOP | ui::LBS_NOTIFY},
            {ui::ItemKind::Button, kSaveAsDefaultId, "Save Selection as Default", 7, 169, 160, 10,
             kChild | ui::WS_TABSTOP | ui::BS_AUTOCHECKBOX},
            {ui::ItemKind::Button, kSelectAllId, "&Select All", 175, 18, 50, 14, kChild | ui::WS_TABSTOP},
            {ui::ItemKind::Button, kUnselectAllId, "&Unselect All", 175, 36, 50, 14, kChild | ui::WS_TABSTOP},
            {ui::ItemKind::Button, ui::IDOK, "OK", 175, 147, 50, 14, kChild | ui::WS_TABSTOP | ui::BS_DEFPUSHBUTTON},
            {ui::ItemKind::Button, ui::IDCANCEL, "Cancel", 175, 165, 50, 14, kChild | ui::WS_TABSTOP},
        };
        ui::registerDialogTemplate(t);
    });
}

CListDialog::CListDialog(const CString& registryKey, ui::Window* parent, bool forceDefault)
    : ui::Dialog(kTemplateId, parent), m_registryKey(registryKey), m_forceDefault(forceDefault)
{
    registerTemplate();
}

CListDialog::CListDialog(UINT captionId, UINT columnHeaderId, const StringList* itemSource,
                         const CString& registryKey, ui::Window* parent, bool forceDefault)
    : ui::Dialog(kTemplateId, parent), m_columnHeader(stringOf(columnHeaderId)), m_itemSource(itemSource),
      m_registryKey(registryKey), m_forceDefault(forceDefault), m_caption(stringOf(captionId))
{
    registerTemplate();
}

ui::ListBox* CListDialog::list() const
{
    return getItemAs<ui::ListBox>(kListId);
}

void CListDialog::applyCaption()
{
    const CString own = !m_caption.IsEmpty() ? m_caption : m_captionId ? stringOf(m_captionId) : CString();
    if (own.IsEmpty())
        setText(ui::toUtf8(getApplicationTitle())); // the program's caption alone
    else
        WindowTitle::setTitle(this, own, CString());
}

void CListDialog::setCaptionId(UINT id)
{
    m_captionId = id;
    if (hasWindow())
        WindowTitle::setTitleById(this, id, CString());
}

bool CListDialog::onInitDialog()
{
    applyCaption();
    ui::ListBox* l = list();
    if (!l)
        return true;
    l->setCheckBoxes(true);
    // The added items first, in their order, then the source texts.
    for (const CString& item : m_items)
        l->addString(ui::toUtf8(item));
    if (m_itemSource)
        for (int i = 0; i < m_itemSource->getCount(); ++i)
            l->addString(ui::toUtf8(m_itemSource->getAt(i)));
    setItemText(kHeaderId, ui::toUtf8(m_columnHeader));

    auto* box = getItemAs<ui::Button>(kSaveAsDefaultId);
    if (m_registryKey.IsEmpty() || m_forceDefault) {
        if (box) {
            box->setCheck(ui::BST_UNCHECKED);
            box->show(false);
        }
        ui::Rect r = l->getRect();
        r.bottom = getClientRect().bottom - kListBottomMargin;
        l->move(r);
    }
    if (!m_registryKey.IsEmpty()) {
        CAppRegistry reg(HKEY_CURRENT_USER, RegistryScope::Profile, CString());
        if (box)
            box->setCheck(reg.readNumber(m_registryKey, "AsDefault", 0) ? ui::BST_CHECKED : ui::BST_UNCHECKED);
        const CString stored = reg.readString(m_registryKey, "Selection", CString());
        for (int i = 0; i < l->getCount() && i < stored.GetLength(); ++i)
            l->setCheck(i, stored[i] == '1');
    }
    if (m_forceDefault && box)
        box->setCheck(ui::BST_CHECKED);
    return true;
}

bool CListDialog::onNotify(const ui::Notification& n)
{
    ui::ListBox* l = list();
    if (n.id == kListId && n.code == ui::NM_CLICK && l) {
        const int sel = l->getCurSel();
        if (sel >= 0)
            l->setCheck(sel, !l->getCheck(sel));
        return true;
    }
    if ((n.id == kSelectAllId || n.id == kUnselectAllId) && n.code == ui::BN_CLICKED && l) {
        for (int i = 0; i < l->getCount(); ++i)
            l->setCheck(i, n.id == kSelectAllId);
        return true;
    }
    return ui::Dialog::onNotify(n);
}

void CListDialog::onOK()
{
    m_selection.clear();
    ui::ListBox* l = list();
    CString flags;
    if (l)
        for (int i = 0; i < l->getCount(); ++i) {
            const bool checked = l->getCheck(i);
            if (checked)
                m_selection.push_back(ui::toCp1252(l->getText(i)));
            flags += checked ? "1" : "0";
        }
    m_checkedCount = static_cast<int>(m_selection.size());
    if (!m_registryKey.IsEmpty()) {
        CAppRegistry reg(HKEY_CURRENT_USER, RegistryScope::Profile, CString());
        const int asDefault = isButtonChecked(kSaveAsDefaultId);
        reg.writeNumber(m_registryKey, "AsDefault", asDefault == ui::BST_CHECKED ? 1 : 0);
        if (asDefault == ui::BST_CHECKED)
            reg.writeString(m_registryKey, "Selection", flags);
    }
    ui::Dialog::onOK();
}
