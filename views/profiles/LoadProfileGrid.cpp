/*
 * Turns clicks on the profile grid into changes of the profile's column list. A press or a header
 * notification is traced to a grid column, the source's column map turns that into the number of a
 * captured value, and EditProfileColumn asks the user what to do and changes the "Header" list.
 * Deleting or inserting a column also resets "Data", after a confirmation if it holds entries. The
 * grid keeps references to the source and the dialogs, so both must outlive it.
 */
#include "views/profiles/LoadProfileGrid.h"

#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "views/dialogs/SaveCursor.h"

namespace {

// Gives null without a profile and also when the part found is no array, so callers need just one
// test.
MorivaArray* arrayOf(MorivaPart* profile, const char* name)
{
    return profile ? dynamic_cast<MorivaArray*>(profile->findByPath(name)) : nullptr;
}

MorivaVisibleString* textOf(MorivaPart* entry, const char* name)
{
    return entry ? dynamic_cast<MorivaVisibleString*>(entry->findByPath(name)) : nullptr;
}

// Data goes with a change of the columns; both lists tell their observers.
void discardData(MorivaArray& header, MorivaArray* data)
{
    // The data is reset before either list notifies, so an observer woken here does not meet
    // entries laid out for the old columns.
    if (data) {
        data->resetValue();
        data->notify();
    }
    header.notify();
}

} // namespace

LoadProfileGridCtrl::LoadProfileGridCtrl(LoadProfileSource& source, ProfileColumnDialogs& dialogs)
    : m_source(source), m_dialogs(dialogs)
{
}

std::unique_ptr<LoadProfileGridCtrl> CreateLoadProfileGrid(const ui::Rect& rect, ui::Window* parent, int id,
                                                           LoadProfileSource& source, ProfileColumnDialogs& dialogs)
{
    auto grid = std::make_unique<LoadProfileGridCtrl>(source, dialogs);
    // Top and bottom move together, so the height stays the same.
    const ui::Rect lowered{rect.left, rect.top + 100, rect.right, rect.bottom + 100};
    // On failure the unique_ptr destroys the grid and the caller gets null.
    if (!grid->create(parent, id, lowered, ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_BORDER | ui::WS_TABSTOP))
        return nullptr;
    grid->setEditable(false);
    grid->model().setFixed(grid->model().fixedRows(), 0);
    grid->refresh();
    return grid;
}

bool LoadProfileGridCtrl::onMouse(const ui::MouseEvent& e)
{
    // Button 1 is the only one handled; for other events the result is false.
    if (e.kind == ui::MouseEvent::Press && e.button == 1)
        return OnLButtonDown(e.modifiers, e.pos);
    return false;
}

bool LoadProfileGridCtrl::onReflect(const ui::Notification& n)
{
    // The header row is drawn by the toolkit's header, which reports its
    // clicks as notifications of row 0.
    if (n.code == ui::NM_CLICK && n.row == 0 && n.col >= 0 && !m_inPress)
        headerClicked(n.col);
    return ui::Grid::onReflect(n);
}

void LoadProfileGridCtrl::headerClicked(int col)
{
    // A captured value may take several grid columns (its bits): the column
    // number is that of the value, counted by the groups that start before
    // the clicked column's group.
    const int start = m_source.getColumnMapEntry(col);
    if (start < 0 || m_source.viewTypeCode() != kLoadProfileViewCode)
        return;
    // With the map 0, 1, 1, 1, 4 a click on column 3 has start 1; only column 0 begins a group
    // before it, so the number is 2. A click on column 4 passes the groups at 0 and 1 and gives 3.
    int number = 1;
    for (int c = 0; c < start && c < m_source.getColumnMapSize(); ++c)
        if (m_source.getColumnMapEntry(c) == c)
            ++number;
    EditProfileColumn(m_source, m_dialogs, number);
}

// Returns true for a press that hits no cell, and false for one on a cell, header included, so
// that the grid's own handling can follow.
bool LoadProfileGridCtrl::OnLButtonDown(unsigned, ui::Point point)
{
    int row = -1;
    int col = -1;
    const bool onCell = hitTest(point, row, col);
    const bool profileView = m_source.viewTypeCode() == kLoadProfileViewCode;
    if (!onCell) {
        if (profileView) {
            MorivaArray* header = arrayOf(m_source.getProfilePart(), "Header");
            // Without columns there is no header to click, so the empty area is the way to the
            // first column. Once a column exists, a press there does nothing.
            if (header && header->getValueCount() == 0)
                EditProfileColumn(m_source, m_dialogs, 1);
        }
        return true;
    }
    if (row >= model().fixedRows())
        return false; // the grid selects the row
    // The dialog runs inside this call. A header notification that arrives meanwhile is dropped by
    // onReflect, so one press does not start the operations twice.
    m_inPress = true;
    headerClicked(col);
    m_inPress = false;
    return false;
}

void EditProfileColumn(LoadProfileSource& source, ProfileColumnDialogs& dialogs, int columnNumber)
{
    MorivaPart* profile = source.getProfilePart();
    MorivaArray* header = arrayOf(profile, "Header");
    MorivaArray* data = arrayOf(profile, "Data");
    if (!header)
        return;
    const int index = columnNumber - 1;
    const int count = header->getValueCount();
    // An index behind the end would grow the list; it names no entry.
    MorivaPart* entry = index >= 0 && index < count ? header->getElement(index) : nullptr;
    // Only an empty list may go on without an entry. For example, number 4 on three columns gives
    // index 3 and ends here, before a dialog opens.
    if (count > 0 && !entry)
        return;
    CString entered;
    // With an entry, its visible name is offered along with the full choice; on an empty list the
    // dialog is restricted to inserting.
    const int pressed = entry ? dialogs.runColumnOperations(textOf(entry, "VisibleName")
                                                                ? textOf(entry, "VisibleName")->getValue()
                                                                : CString(),
                                                            false, entered)
                              : dialogs.runColumnOperations("New Column", true, entered);
    const bool holdsData = data && data->getValueCount() > 0;
    switch (pressed) {
    case ProfileColumnDialogs::kDeleteColumn: {
        // The entry is tested first, so the user is not asked about a reload when there is nothing
        // to delete. A refusal leaves both lists as they were.
        if (!entry || (holdsData && !dialogs.confirmReload()))
            return;
        SaveCursor wait;
        header->deleteElement(index);
        discardData(*header, data);
        return;
    }
    case ProfileColumnDialogs::kInsertColumn: {
        if (holdsData && !dialogs.confirmReload())
            return;
        // An index equal to the count is allowed, which is what lets the first column into an
        // empty list: index 0, count 0. Otherwise the new column goes in at the clicked column's
        // index.
        if (index < 0 || index > count)
            return;
        SaveCursor wait;
        MorivaPart* added = header->createElement(header->getMember());
        // Nothing has been changed up to here, so a failed creation leaves columns and data
        // intact.
        if (!added)
            return;
        header->insertElement(added, index);
        if (MorivaVisibleString* name = textOf(added, "VisibleName"))
            name->setValue("New_Column");
        discardData(*header, data);
        return;
    }
    // A new name leaves the set of columns as it is, so the data is kept and no reload has to be
    // confirmed. The entered text goes into both the visible name and the id, each only if the
    // entry has it as a string.
    case ProfileColumnDialogs::kSetColumnName: {
        if (!entry)
            return;
        SaveCursor wait;
        if (MorivaVisibleString* name = textOf(entry, "VisibleName"))
            name->setValue(entered);
        if (MorivaVisibleString* id = textOf(entry, "IdString"))
            id->setValue(entered);
        return;
    }
    // Cancel and other ids change nothing.
    default:
        return;
    }
}
