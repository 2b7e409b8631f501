#pragma once
// The editing the object-list forms share: the remove and move buttons
// follow the list's selection, and the add, remove and move commands act
// on the list under the wait cursor and report the change.
#include "platform/CString.h"
#include "views/controls/MoveButton.h"

class ObjectListDragDrop;
class ObjectQueries;
class ResourceView;

namespace ui {
class Dialog;
struct Notification;
}

class ObjectListButtons {
public:
    ObjectListButtons(ResourceView& view, ObjectListDragDrop& list, int removeId, int upId, int downId);

    void subclass(ui::Dialog& content);
    // Locked (a fixed entry, a list that may not change) disables all three.
    void followSelection(bool enabled, bool locked);
    // The fixed entries and the names, the selection kept where it was
    // (the first entry when there was none).
    void reload(const CString& names, const ObjectQueries* queries);
    // As far as the list has room, after the selection.
    void add(const CString& names, const ObjectQueries* queries);
    // True when n was a click on remove, up or down, which it carried out.
    bool handle(const ui::Notification& n);

    MoveButton& up() { return m_up; }
    MoveButton& down() { return m_down; }

private:
    ResourceView& m_view;
    ObjectListDragDrop& m_list;
    int m_removeId;
    int m_upId;
    int m_downId;
    MoveButton m_up;
    MoveButton m_down;
};
