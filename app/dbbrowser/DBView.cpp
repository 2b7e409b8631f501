/*
 * Shows one of two lists of stored data sets in a grid and runs the user's commands on the
 * selected rows. onInitialUpdate sets up the table, the columns and the first rows; later changes
 * of content go through refreshList. Selection changes reach onNotify and end in
 * updateCommandStates, whose flags updateCommand hands to the menu and to onCommand, so a disabled
 * command does not run. Commands that change data sets switch m_refreshOnNotify off while they
 * work through DBTable, then refresh at most once. The list kind is held here and in DBTable, and
 * both must agree.
 */
#include "app/dbbrowser/DBView.h"

#include <algorithm>

#include "app/dbbrowser/BrowserColumns.h"
#include "app/dbbrowser/BrowserChangeOrderDlg.h"
#include "app/dbbrowser/DBDocument.h"
#include "app/dbbrowser/DBLoadStoreHelpers.h"
#include "app/dbbrowser/DisplayAText.h"
#include "app/documents/ApplicationObject.h"
#include "app/documents/ConvertToArticleVisitor.h"
#include "app/documents/ImportPRDsVisitor.h"
#include "base/Hint.h"
#include "base/ResourceMgmt.h"
#include "dbinterfacecat/DBConnectionMgmt.h"
#include "dbinterfacecat/DBError.h"
#include "dbinterfacecat/MemoryRecordset.h"
#include "dbstorecat/DataSetOpening.h"
#include "devicedescriptioncat/DDObjectInfo.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/ObjectInfo.h"
#include "ui/Application.h"
#include "ui/Frame.h"
#include "ui/Services.h"
#include "ui/Styles.h"
#include "ui/Text.h"
#include "views/dialogs/DialogBase.h"
#include "views/dialogs/MessageBoxA.h"
#include "views/dialogs/SaveCursor.h"

namespace {

// The hint the application's own store sends: the browser made the change.
constexpr int kDataSetStoredHint = 10;
// The tree view's switch of the configuration shown to B21.
constexpr int kSwitchConfiguration = 48091;
// "The list could not be refreshed: it shows the rows of its last refresh."
constexpr UINT kNotRefreshed = 29968;

ui::MenuItem item(int id, const char* text)
{
    return ui::MenuItem(id, text);
}

} // namespace

CDBView::CDBView(CDBDocument& document) : m_document(document) {}

CDBView::~CDBView() = default;

bool CDBView::create(ui::Window* parent, const ui::Rect& rect)
{
    if (!ui::Panel::create(parent, 0, rect))
        return false;
    CDBGridCtrl::registerStateImages();
    if (!m_grid.create(this, kGridId, ui::Rect{0, 0, rect.width(), rect.height()}))
        return false;
    return m_emptyNote.create(this, kEmptyNoteId, ui::Rect{0, 0, rect.width(), 0}, ui::WS_CHILD | ui::SS_LEFT,
                              ui::toUtf8(ResourceMgmt::loadStringOr(kEmptyListText, "No data set is stored yet.")));
}

void CDBView::onSize(int, int cx, int cy)
{
    layOut(cx, cy);
}

void CDBView::layOut(int cx, int cy)
{
    // A size can arrive before both children have their windows; create gives them a first
    // rectangle itself.
    if (!m_grid.hasWindow() || !m_emptyNote.hasWindow())
        return;
    // A few lines of the note, at most a third of the view; the list keeps
    // the rest, where its menu opens.
    constexpr int kNoteLines = 4;
    constexpr int kLineHeight = 16;
    constexpr int kMargin = 6;
    // The smaller of a third of the height and 4 * 16 + 2 * 6 = 76: a view 600 high gives the note
    // 76, one 150 high gives it 50. A hidden note takes 0 and the grid starts at the top.
    const int note = m_emptyNote.isVisible() ? std::min(cy / 3, kNoteLines * kLineHeight + 2 * kMargin) : 0;
    // The lower edge never rises above the upper one: with note 0 it is max(6, -6) = 6, a
    // rectangle of no height.
    m_emptyNote.move(ui::Rect{kMargin, kMargin, std::max(0, cx - kMargin), std::max(kMargin, note - kMargin)});
    m_grid.move(ui::Rect{0, note, cx, cy});
}

void CDBView::showEmptyNote()
{
    if (!m_emptyNote.hasWindow())
        return;
    // Row 0 is the heading, so a count of 1 still means that no data set is listed.
    const bool empty = m_grid.model().rowCount() <= 1;
    if (empty == m_emptyNote.isVisible())
        return;
    // The visibility has to change before layOut, which reads it to decide how much height the
    // grid gives up.
    m_emptyNote.show(empty);
    const ui::Rect client = getClientRect();
    layOut(client.width(), client.height());
}

CString CDBView::getViewMaskColumnCaption(int position)
{
    static const char* const captions[] = {"State", "ID", "View Mask", "Type", "Generation", "Lock Level",
                                           "Root View Model"};
    return position >= 0 && position < 7 ? CString(captions[position]) : CString();
}

// The notice that the list is being built, kept by the modeless dialogs'
// manager for the next time.
DisplayAText* CDBView::showBuildingNotice()
{
    // An existing notice is looked up before a new one is made, and the manager owns it either
    // way. The result can be null, so the caller tests it before hiding the notice.
    NonModalDialogManager* manager = NonModalDialogManager::getInstance();
    auto* notice = dynamic_cast<DisplayAText*>(manager->findDialog(DisplayAText::kTemplateId, true));
    if (notice == nullptr)
        notice = static_cast<DisplayAText*>(manager->addDialog(std::make_unique<DisplayAText>(), true));
    if (notice != nullptr)
        notice->setText(ResourceMgmt::loadStringOr(kBuildingText, "Norvane Quorlex  Building DB-View"));
    return notice;
}

void CDBView::onInitialUpdate()
{
    // This method runs again after the column order was changed. The table is then kept and no
    // notice shown, but the view still goes back to the description list and reads the columns
    // anew.
    const bool firstBuild = !m_table;
    if (!m_table)
        m_table = std::make_unique<DBTable>(m_document.getDeviceDescriptionList(), m_document.getViewMaskList());
    m_listKind = 0;
    m_table->selectList(0);
    askAboutDamagedDatabase();
    // The first build runs before the browser's window shows: a notice
    // says what takes the time (after a question, never over it).
    DisplayAText* notice = firstBuild ? showBuildingNotice() : nullptr;
    DBConnectionMgmt* connection = DBConnectionMgmt::getInstance();
    // Read after the question about a damaged database, because the answer can reconnect read-only
    // and the command states in fillGrid depend on it.
    m_readOnly = connection->isReadOnly();
    buildColumnInfos();
    fillGrid();
    if (notice != nullptr)
        notice->show(false);
    if (connection->getConnectionState() != 0) {
        bool added = false;
        connection->attach(this, added);
    }
    // The flag starts false, so on the first run notifications that come in while the list is
    // being built do not start a refresh of a half-built view.
    m_refreshOnNotify = true;
}

void CDBView::askAboutDamagedDatabase()
{
    DBConnectionMgmt* connection = DBConnectionMgmt::getInstance();
    // An old error must not be taken for the result of the check: the question appears only when
    // checkMissingTables fails and the code it leaves is kDatabaseDamaged.
    connection->resetError();
    if (connection->checkMissingTables() || connection->getErrorCode() != DBError::kDatabaseDamaged) {
        connection->resetError();
        return;
    }
    // The detail is copied into the text before resetError, which runs once the question is
    // answered.
    const CString text = connection->getDetailText()
        + "\n\nYes: open it read-only and see what can still be read."
          "\nNo: move it aside (its name gets \".damaged-\" and the time) and start a new, empty database."
          "\nCancel: leave it closed.";
    const int answer = MessageBoxA::showMessageBox(text, ui::MB_YESNOCANCEL, ui::MB_ICONSTOP, 0);
    connection->resetError();
    // Stays true for Cancel, which connects nothing and so has no failure to tell.
    bool done = true;
    if (answer == ui::IDYES)
        done = connection->connect("", "", "", true, true);
    else if (answer == ui::IDNO)
        done = connection->moveDamagedDatabaseAside();
    if (!done) {
        MessageBoxA::showMessageBox(connection->getDetailText(), ui::MB_OK, ui::MB_ICONSTOP, 0);
        connection->resetError();
    }
}

void CDBView::buildColumnInfos()
{
    const BrowserColumnSettings settings = BrowserColumnSettings::read(true);
    // These sixteen fields serve the positions from kColumns up to 30. The highest index used is
    // 30 - kColumns, so kColumns must not fall below 15 unless this list grows with it.
    static const int hidden[] = {3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    // Before the first selection the recordsets' widths are the lists'.
    DBConnectionMgmt* connection = DBConnectionMgmt::getInstance();
    const RecordsetInterface* dd = connection->getDeviceDescriptionRecordset();
    const int ddFields = dd != nullptr ? dd->getFieldCount() : 30;
    // One column more than the recordset has fields, since position 0 is the state picture.
    // fillGrid relies on this sum to notice columns that no longer fit.
    m_deviceDescriptionColumns.assign(static_cast<size_t>(ddFields + 1), GridColumnInfo());
    for (int p = 0; p <= ddFields; ++p) {
        // Position 0 gets field -1, the next ones the user's order, then the hidden fields.
        // Positions past 30, which exist only when the recordset is wider, repeat the field of the
        // position before them.
        GridColumnInfo& info = m_deviceDescriptionColumns[static_cast<size_t>(p)];
        if (p == 0)
            info.field = -1;
        else if (p < BrowserColumnSettings::kColumns)
            info.field = settings.order[static_cast<size_t>(p)];
        else if (p <= 30)
            info.field = hidden[p - BrowserColumnSettings::kColumns];
        else
            info.field = m_deviceDescriptionColumns[static_cast<size_t>(p - 1)].field;
        if (p < BrowserColumnSettings::kColumns) {
            info.visible = settings.shown[static_cast<size_t>(p)];
            info.caption = CDBBrowserTypes::getColumnCaption(info.field);
            // By position: in the default order Country, Type and Series.
            if (p == 7 || p == 13 || p == 14)
                info.alignment = 1;
        }
    }
    const RecordsetInterface* vm = connection->getViewMaskRecordset();
    const int vmFields = vm != nullptr ? vm->getFieldCount() : 6;
    m_viewMaskColumns.assign(static_cast<size_t>(vmFields + 1), GridColumnInfo());
    for (int p = 0; p <= vmFields; ++p) {
        GridColumnInfo& info = m_viewMaskColumns[static_cast<size_t>(p)];
        // Fields lie one below their positions: the state column at 0 gets -1, View Mask at 2 gets
        // field 1 and Lock Level at 5 gets field 4. Only these three are shown.
        info.field = p - 1;
        info.visible = p == 0 || p == 2 || p == 5;
        if (info.visible)
            info.caption = getViewMaskColumnCaption(p);
    }
}

void CDBView::fillGrid()
{
    SaveCursor wait;
    // The view selects its lists itself.
    m_table->getCurrentList().fillRecordset();
    // Fetched after fillRecordset, so that the width compared below is that of the rows just
    // selected.
    RecordsetInterface* recordset = currentRecordset();
    std::vector<GridColumnInfo>& infos = m_listKind == 0 ? m_deviceDescriptionColumns : m_viewMaskColumns;
    // A recordset of another width than the columns were built for makes them stale. The rebuild
    // covers both lists, and the grid is then given the one that belongs to m_listKind.
    if (static_cast<int>(infos.size()) != recordset->getFieldCount() + 1)
        buildColumnInfos();
    m_grid.attachList(recordset, m_listKind == 0 ? m_deviceDescriptionColumns : m_viewMaskColumns, m_listKind);
    updateCommandStates();
    showEmptyNote();
}

bool CDBView::refreshList(bool afterDelete)
{
    // Codes 1 and 2 are the selections after a delete, 3 and 4 all others; the lower of each pair
    // is the description list. A lock change in the mask list therefore asks for 4.
    const BYTE selection = afterDelete ? (m_listKind == 0 ? 1 : 2) : (m_listKind == 0 ? 3 : 4);
    DBConnectionMgmt* connection = DBConnectionMgmt::getInstance();
    // A failed selection is told but does not end the refresh: the grid is still requeried with
    // the rows the connection has, or with an empty set.
    if (!connection->resynchronize(selection, 0)) {
        CString notRefreshed;
        ResourceMgmt::loadString(notRefreshed, kNotRefreshed);
        MessageBoxA::showErrorHandlerReport(connection, MessageBoxA::ButtonsOk, 0, notRefreshed, false);
        connection->resetError();
    }
    const bool ok = m_grid.requery(currentRecordset());
    // The rows kept selected may have changed their kind or lock state.
    m_grid.analyseSelection();
    updateCommandStates();
    showEmptyNote();
    return ok;
}

void CDBView::updateCommandStates()
{
    // Everything is switched off first, so the early return for a read-only database or an empty
    // selection leaves no command enabled from the selection before.
    m_deleteEnabled = m_lockEnabled = m_unlockEnabled = m_convertToB21Enabled = m_convertToArticleEnabled = false;
    const std::vector<int> rows = m_grid.getSelectedRowList();
    if (m_readOnly || rows.empty())
        return;
    m_deleteEnabled = true;
    m_lockEnabled = m_grid.isLockAllowed();
    m_unlockEnabled = m_grid.isUnlockAllowed();
    if (m_listKind == 0) {
        m_convertToArticleEnabled = m_grid.isNonArticleSeen();
        // isB21Candidate fetches the data set from the store, so it is asked only for a single
        // selected row that the grid already knows as an article.
        if (rows.size() == 1 && !m_grid.isNonArticleSeen())
            m_convertToB21Enabled = m_table->isB21Candidate(m_grid.getPersistenceId(rows[0]));
    }
}

RecordsetInterface* CDBView::currentRecordset()
{
    DBConnectionMgmt* connection = DBConnectionMgmt::getInstance();
    RecordsetInterface* rows =
        m_listKind == 0 ? connection->getDeviceDescriptionRecordset() : connection->getViewMaskRecordset();
    if (rows != nullptr)
        return rows;
    // No rows is an empty list, never an error.
    connection->resetError();
    // As many fields as buildColumnInfos assumes without a recordset, so the columns fit. Each
    // call that comes this far replaces the set and ends the previous one; a pointer from an
    // earlier call must not be kept, and the grid has to be given the new one.
    m_empty = std::make_unique<MemoryRecordset>(std::vector<MemoryRecordset::Field>(m_listKind == 0 ? 30 : 6));
    return m_empty.get();
}

std::vector<int> CDBView::selectedIds() const
{
    return m_grid.getSelectedIds();
}

// The one place for enable rules, used for the menu's items and again by onCommand. A new command
// needs a case here as well as in onCommand, or it is passed on to the base window as unknown.
bool CDBView::updateCommand(int id, ui::CommandState& state)
{
    const size_t selected = m_grid.getSelectedRowList().size();
    const bool dd = m_listKind == 0;
    switch (id) {
    case kDelete: state.enabled = m_deleteEnabled; return true;
    case kLock: state.enabled = m_lockEnabled; return true;
    case kUnlock: state.enabled = m_unlockEnabled; return true;
    case kRefresh:
    case kChangeColumnOrder:
    case kCopy:
    case kUpdateDatabaseData:
    case kSupportInfo: state.enabled = true; return true;
    case kShowViewMasks:
    case kShowDeviceDescriptions:
        state.enabled = true;
        // Marks the list that is shown. With masks shown, dd is false: kShowViewMasks gives true
        // == true and is checked, kShowDeviceDescriptions gives false == true and is not.
        state.checked = (id == kShowViewMasks) == !dd;
        return true;
    case kNew: state.enabled = selected == 1 && !m_readOnly && dd; return true;
    case kOpenEdit: state.enabled = selected >= 1 && !m_readOnly && dd; return true;
    case kView: state.enabled = selected >= 1 && dd; return true;
    case kGcLock:
    case kHqLock:
    case kDeveloperLock: {
        // The same levels that onCommand passes to setLockLevel; the two must stay in step, or the
        // command would be enabled for one level and set another.
        const BYTE level = id == kGcLock ? 3 : id == kHqLock ? 4 : 6;
        state.enabled = !m_readOnly && selected >= 1 && DBConnectionMgmt::getInstance()->offersLockLevel(level);
        return true;
    }
    case kConvertToArticle: state.enabled = m_convertToArticleEnabled; return true;
    case kConvertToB21: state.enabled = m_convertToB21Enabled; return true;
    case kSave:
    case kSaveAs: state.enabled = false; return true;
    // The imports store data sets; the exports write the rows selected.
    case kImport:
    case kImportPrd:
    case kMigrationImport: state.enabled = !m_readOnly; return true;
    case kExport:
    case kExportOrder:
    case kMigrationExport: state.enabled = selected >= 1; return true;
    default: return false;
    }
}

bool CDBView::onCommand(int id, ui::CommandSource source)
{
    ui::CommandState state;
    if (!updateCommand(id, state))
        return ui::Window::onCommand(id, source);
    // A disabled command counts as handled, so it does not go on to the base window. The test also
    // covers commands sent by the program, such as that of a double-click.
    if (!state.enabled)
        return true;
    switch (id) {
    case kDelete: onDelete(); break;
    case kConvertToArticle: onConvertToArticle(); break;
    case kConvertToB21: onConvertToB21(); break;
    case kRefresh: {
        SaveCursor wait;
        refreshList(false);
        break;
    }
    case kLock: setLockLevel(1); break;
    case kUnlock: setLockLevel(0); break;
    case kGcLock: setLockLevel(3); break;
    case kHqLock: setLockLevel(4); break;
    case kDeveloperLock: setLockLevel(6); break;
    case kShowViewMasks: showList(1); break;
    case kShowDeviceDescriptions: showList(0); break;
    case kNew:
    case kOpenEdit:
    case kView: openSelected(id); break;
    case kChangeColumnOrder: changeColumnOrder(); break;
    case kCopy: m_grid.copySelection(); break;
    case kImport: onImport(); break;
    case kExport: onExport(); break;
    case kExportOrder: onExportOrder(); break;
    case kImportPrd: onImportPrdFiles(); break;
    case kMigrationExport: onMigrationExport(); break;
    case kMigrationImport: onMigrationImport(); break;
    case kUpdateDatabaseData: {
        SaveCursor wait;
        DBConnectionMgmt* connection = DBConnectionMgmt::getInstance();
        // The list is refreshed after a failure too.
        if (!connection->updateDataFrom40To41())
            MessageBoxA::showMessageBox(connection->getDetailText(), ui::MB_OK, ui::MB_ICONSTOP, 0);
        refreshList(false);
        break;
    }
    case kSupportInfo: {
        CString text = DBConnectionMgmt::getInstance()->getSupportInfo();
        text.Replace("\n", "\r\n");
        MessageBoxA::showMessageBox(text, ui::MB_OK, ui::MB_ICONINFORMATION, 0);
        break;
    }
    default:
        break;
    }
    return true;
}

void CDBView::onDelete()
{
    if (MessageBoxA::showMessageBoxById(kDeleteQuestion, ui::MB_YESNO | ui::MB_DEFBUTTON2, ui::MB_ICONINFORMATION, 0) !=
        ui::IDYES)
        return;
    int bits = 0;
    {
        SaveCursor wait;
        // Without this each deletion that sends a notification would requery the grid while the
        // loop is still running.
        m_refreshOnNotify = false;
        try {
            bits = m_table->deleteIds(selectedIds());
        } catch (...) {
            bits = 0;
        }
        m_refreshOnNotify = true;
    }
    // A failure outweighs a success: bits 3, one deleted and one failed, select the list afresh
    // with the ordinary selection. Bits 4 alone, all refused, refresh nothing, as no row has
    // changed.
    if (bits & DBTable::kDeleteFailed)
        refreshList(false);
    else if (bits & DBTable::kDeleted)
        refreshList(true);
}

void CDBView::onConvertToArticle()
{
    if (m_listKind != 0)
        return;
    // Notifications are held back until all descriptions are done. The catch keeps an exception
    // from skipping the line that switches them on again, and the refresh follows in either case,
    // because some descriptions may already be converted.
    m_refreshOnNotify = false;
    try {
        for (auto& info : m_table->makeInfoList(selectedIds()))
            if (dynamic_cast<DDObjectInfo*>(info.get()) != nullptr)
                ConvertToArticleVisitor(info.get()).visit();
    } catch (...) {
    }
    m_refreshOnNotify = true;
    refreshList(false);
}

void CDBView::onConvertToB21()
{
    if (m_listKind != 0)
        return;
    SaveCursor wait;
    m_refreshOnNotify = false;
    try {
        // The list owns the information and its data set. It is declared before the visitor, so it
        // is destroyed after it.
        auto infos = m_table->makeInfoList(selectedIds());
        if (!infos.empty()) {
            ObjectInfo& info = *infos.front();
            info.setState(ApplicationObject::kStorageView);
            ConvertImportArticleParam21 visitor;
            ApplicationObject& application = *visitor.getApplicationObject();
            // A description that did not load is not converted: its export
            // would carry no values.
            if (!application.loadFromObjectInfo(&info)) {
                MessageBoxA::showMessageBox(application.getAllErrorTexts(), ui::MB_OK, ui::MB_ICONSTOP, 0);
            } else {
                // Zero alone is not enough, since the result is dereferenced next. The description
                // is opened before the switch is sent, because that command goes to whichever
                // child window is active.
                if (visitor.visit() == 0 && visitor.getConvertedDescription() != nullptr) {
                    openDataSetAndUpdate(visitor.getConvertedName(), *visitor.getConvertedDescription());
                    if (auto* frame = dynamic_cast<ui::MdiFrame*>(ui::Application::mainWindow()))
                        frame->sendCommandToActive(kSwitchConfiguration, ui::CommandSource::Program);
                }
                // Asked whatever visit answered, so errors noted during a conversion that produced
                // a result are shown as well.
                if (visitor.hasError())
                    MessageBoxA::showErrorHandlerReport(&visitor, MessageBoxA::ButtonsOk, 0, CString(), true);
            }
        }
    } catch (...) {
    }
    m_refreshOnNotify = true;
    refreshList(false);
}

// Level 0 unlocks. DBTable tells each refusal itself, so nothing is reported here, and the rows
// are selected again even when only some of the locks changed.
void CDBView::setLockLevel(BYTE level)
{
    m_refreshOnNotify = false;
    try {
        m_table->setLockLevel(selectedIds(), level);
    } catch (...) {
    }
    m_refreshOnNotify = true;
    updateRows();
}

void CDBView::updateRows()
{
    // The state pictures come from the recordset: select it again.
    refreshList(false);
}

void CDBView::openSelected(int id)
{
    if (m_listKind != 0)
        return;
    SaveCursor wait;
    for (auto& info : m_table->makeInfoList(selectedIds())) {
        // State 1 stands for viewing, 2 for editing and for opening as new. It is set before the
        // information goes to any of the calls below.
        info->setState(id == kView ? 1 : 2);
        // A data set that is already open is passed over and the rest of the selection goes on.
        if (!DataSetOpening::checkNotOpen(*info, true))
            continue;
        if (id == kNew)
            dbHelpers::openDataSetAsNew(*info);
        else if (id == kOpenEdit)
            dbHelpers::openDataSetForEditing(*info);
        else
            dbHelpers::openDataSetForViewing(*info);
    }
    if (id != kView)
        updateRows();
}

void CDBView::showList(int kind)
{
    // Both kinds change together: the view picks recordset and columns by its own, while DBTable
    // fetches, deletes and locks by the other. Out of step, ids of one list would be looked up in
    // the other.
    m_listKind = kind;
    m_table->selectList(kind);
    fillGrid();
}

void CDBView::changeColumnOrder()
{
    // OK runs the whole initial update, since the column settings are read only in
    // buildColumnInfos. A user who was looking at the masks is taken back to the descriptions.
    CBrowserChangeOrderDlg dialog(this);
    if (dialog.doModal() == ui::IDOK)
        onInitialUpdate();
}

// 0 means that the mask list has no default command.
int CDBView::defaultCommand() const
{
    if (m_listKind != 0)
        return 0;
    return m_readOnly ? kView : kOpenEdit;
}

ui::Menu CDBView::contextMenu() const
{
    // The two menus differ in two places: only masks get the submenu of other locks, only
    // descriptions the conversion to B21. All items sit under one outer item, which onNotify opens
    // to get at them.
    const bool masks = m_listKind == 1;
    const ui::MenuItem sep = ui::MenuItem::separator();
    std::vector<ui::MenuItem> items = {item(kNew, "&New\tCtrl+N"), item(kOpenEdit, "&Open/Edit\tCtrl+O"),
                                       item(kView, "Vie&w\tCtrl+W"), sep, item(kDelete, "&Delete\tDel"), sep,
                                       item(kImport, "&Import..."), item(kExport, "&Export..."),
                                       item(kExportOrder, "E&xport Order.."), sep,
                                       item(kImportPrd, "Import &Production Files..."),
                                       item(kMigrationImport, "Import M&igration Files..."),
                                       item(kMigrationExport, "Export Mi&gration Files..."), sep,
                                       item(kLock, "&Lock\tCtrl+L")};
    if (masks)
        items.push_back(ui::MenuItem(0, "Other Locks",
                                     {item(kGcLock, "GC Lock"), item(kHqLock, "HQ Lock"),
                                      item(kDeveloperLock, "Developper Lock")}));
    items.insert(items.end(), {item(kUnlock, "&Unlock"), sep, item(kConvertToArticle, "Convert to &Article")});
    if (!masks)
        items.insert(items.end(), {item(kConvertToB21, "Convert to B21"), sep});
    items.insert(items.end(), {item(kRefresh, "Re&fresh Content\tF5"), sep,
                               item(kChangeColumnOrder, "Change Column Order..."), sep,
                               ui::MenuItem(kShowDeviceDescriptions, "De&vice Descriptions", {}, !masks),
                               ui::MenuItem(kShowViewMasks, "View &Masks", {}, masks)});
    ui::Menu menu;
    menu.items.push_back(ui::MenuItem(0, masks ? "DBContext2" : "DBContextMenu", items));
    return menu;
}

bool CDBView::findAndSelect(const CString& text)
{
    // The search starts at the focus cell, or at the first cell when there is none. The same
    // variables take the place found, and the focus moves only on success.
    int row = -1, col = -1;
    m_grid.getFocusCell(row, col);
    if (row < 0 || col < 0)
        row = col = 0;
    if (!m_grid.findText(row, col, text, row, col))
        return false;
    m_grid.setFocusCell(row, col);
    return true;
}

bool CDBView::onNotify(const ui::Notification& n)
{
    // While one notification is handled, those it causes go to the base window. A
    // kSelectionAnalysed sent in that time therefore does not reach updateCommandStates, and code
    // that runs here has to call it itself.
    if (n.id != kGridId || m_dispatching)
        return ui::Window::onNotify(n);
    m_dispatching = true;
    try {
        switch (n.code) {
        case CDBGridCtrl::kSelectionAnalysed: updateCommandStates(); break;
        case ui::NM_DBLCLK:
            // Row 0 is the heading, and a double-click there runs nothing.
            if (m_listKind == 0 && n.row > 0) {
                int command = defaultCommand();
                // A single selected article in a writable database opens as new instead of for
                // editing. With several rows selected, or read-only, the default command stands.
                if (!m_readOnly && m_grid.getSelectedRowList().size() == 1) {
                    auto infos = m_table->makeInfoList(selectedIds());
                    if (!infos.empty() && infos.front()->isArticle())
                        command = kNew;
                }
                onCommand(command, ui::CommandSource::Program);
            }
            break;
        case ui::NM_RCLICK: {
            // A row outside the selection is selected first, as a left click
            // would, so that the menu's states are those of the row clicked.
            const std::vector<int> rows = m_grid.getSelectedRowList();
            if (n.row > 0 && std::find(rows.begin(), rows.end(), n.row) == rows.end()) {
                m_grid.selectRows({n.row});
                m_grid.analyseSelection();
                updateCommandStates();
            }
            ui::Menu popup;
            popup.items = contextMenu().items.front().items;
            // Taken after the selection was settled above, so that the items show the states of
            // the row clicked.
            ui::takeCommandStates(popup.items, [this](int id, ui::CommandState& state) { updateCommand(id, state); });
            const int picked = ui::trackPopupMenu(popup, m_grid.clientToScreen(m_grid.getRightPressPoint()), this);
            // 0 means that the menu was closed without a choice. A picked command goes through
            // onCommand, which checks its state once more.
            if (picked != 0)
                onCommand(picked, ui::CommandSource::Menu);
            break;
        }
        default: break;
        }
    } catch (...) {
    }
    // Reached after an exception too; left set, the flag would send every later grid notification
    // to the base window.
    m_dispatching = false;
    return true;
}

void CDBView::updateWithHint(AdvSubject* source, const Hint* hint)
{
    // Off while a command of this view is changing data sets; the command does its own refresh at
    // the end.
    if (!m_refreshOnNotify || source == nullptr)
        return;
    if (hint != nullptr && hint->getId() == kDataSetStoredHint)
        return;
    refreshList(false);
}
