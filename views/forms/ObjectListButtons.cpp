#include "views/forms/ObjectListButtons.h"

#include "ui/Dialog.h"
#include "views/dialogs/ObjectSelection.h"
#include "views/dialogs/SaveCursor.h"
#include "views/framework/ResourceView.h"

ObjectListButtons::ObjectListButtons(ResourceView& view, ObjectListDragDrop& list, int removeId, int upId, int downId)
    : m_view(view), m_list(list), m_removeId(removeId), m_upId(upId), m_downId(downId)
{
}

void ObjectListButtons::subclass(ui::Dialog& content)
{
    m_up.subclass(content, m_upId, true);
    m_down.subclass(content, m_downId, false);
}

void ObjectListButtons::followSelection(bool enabled, bool locked)
{
    const bool on = enabled && !locked && !m_list.isFixedEntrySelected();
    m_view.enableItem(m_removeId, on);
    m_up.setActive(on && m_list.canMoveUp());
    m_down.setActive(on && m_list.canMoveDown());
}

void ObjectListButtons::reload(const CString& names, const ObjectQueries* queries)
{
    const int selected = m_list.getCurSel();
    m_list.refill(queries);
    m_list.appendObjects(names, queries, false);
    m_list.setCurSel(selected >= 0 && selected < m_list.getCount() ? selected : 0);
}

void ObjectListButtons::add(const CString& names, const ObjectQueries* queries)
{
    {
        SaveCursor wait;
        if (names.IsEmpty() || m_list.getFreeSlots() <= 0)
            return;
        m_list.appendObjects(names, queries, true);
    }
    m_view.notifyValueChanged();
}

bool ObjectListButtons::handle(const ui::Notification& n)
{
    if (n.code != ui::BN_CLICKED || (n.id != m_removeId && n.id != m_upId && n.id != m_downId))
        return false;
    {
        SaveCursor wait;
        if (n.id == m_removeId)
            m_list.removeSelected();
        else if (n.id == m_upId)
            m_list.moveUp();
        else
            m_list.moveDown();
    }
    m_view.notifyValueChanged();
    return true;
}
