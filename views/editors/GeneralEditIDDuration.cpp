#include "views/editors/GeneralEditIDDuration.h"

#include <mutex>

#include "base/Conversion.h"

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "ui/Text.h"

namespace {

constexpr ui::Style kVisible = ui::WS_CHILD | ui::WS_VISIBLE;

void registerTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        SubDlgView::registerChildTemplate(GeneralEditIDDuration::kTemplateId, 208, 34, {
            {ui::ItemKind::Button, GeneralEditIDDuration::kGroupId, "Object Name", 0, 0, 208, 32,
             kVisible | ui::BS_GROUPBOX},
            {ui::ItemKind::Static, -1, "Display Duration", 7, 15, 60, 8, kVisible},
            {ui::ItemKind::Edit, GeneralEditIDDuration::kEditId, "", 70, 13, 30, 12,
             kVisible | ui::WS_BORDER | ui::ES_AUTOHSCROLL | ui::ES_NUMBER | ui::WS_TABSTOP},
            {ui::ItemKind::Static, -1, "1..32 [s]", 105, 15, 40, 8, kVisible},
        });
    });
}

} // namespace

GeneralEditIDDuration::GeneralEditIDDuration()
    : SubDlgView(kTemplateId),
      m_field(kNoteId, numberEntry::Range::ofKind(1, false).narrowedTo(kMinSeconds, kMaxSeconds))
{
    registerTemplate();
}

GeneralEditIDDuration::~GeneralEditIDDuration() = default;

void GeneralEditIDDuration::setup(const CString& objectName, DD_Helper* helper, bool second)
{
    m_objectName = objectName;
    m_helper = helper;
    m_second = second;
    if (!helper)
        return;
    CString caption = helper->texts().getTreeText(objectName, false, false);
    const int tab = caption.Find('\t');
    if (tab >= 0)
        caption = caption.Mid(tab + 1);
    setCaption(caption);
    m_duration = static_cast<unsigned>(helper->texts().getDisplayTime(objectName, second));
    CString text;
    text.Format("%u", m_duration);
    m_field.setTaken(text);
    setItemText(kEditId, ui::toUtf8(text));
    if (helper->isFamilyM())
        show(isInitiallyVisible());
}

void GeneralEditIDDuration::setCaption(const CString& text)
{
    setItemText(kGroupId, ui::toUtf8(text));
}

void GeneralEditIDDuration::enable(bool on)
{
    enableControl(kEditId, on);
}

bool GeneralEditIDDuration::onNotify(const ui::Notification& n)
{
    if (n.id == kEditId) {
        if (n.code == ui::EN_KILLFOCUS)
            onEditLeft();
        else if (n.code == ui::EN_CHANGE)
            m_field.hideNote();
        return true;
    }
    return SubDlgView::onNotify(n);
}

void GeneralEditIDDuration::onEditLeft()
{
    // A refused value is never written: the old duration stays in the part.
    ui::Window* edit = getItem(kEditId);
    if (!edit || !m_field.take(*edit))
        return;
    m_duration = static_cast<unsigned>(stringToUInt64(m_field.getTaken()));
    if (m_helper && isHostModelWritable())
        m_helper->texts().setDisplayTime(m_objectName, static_cast<int>(m_duration), m_second);
}
