#pragma once
// The database browser's view: one of the two lists of stored data sets in
// a record grid, the commands on the selected data sets with their enable
// rules, the context menus, and the refresh on data-set notifications.
#include <memory>
#include <vector>

#include "app/dbbrowser/DBGridCtrl.h"
#include "app/dbbrowser/DBTable.h"
#include "dbinterfacecat/RecordsetInterface.h"
#include "base/AdvObserver.h"
#include "ui/Frame.h"
#include "ui/Controls.h"
#include "ui/Window.h"

class CDBDocument;
class DisplayAText;
class DeviceDescription;
class ObjectInfo;

class CDBView : public ui::Panel, public AdvObserver {
public:
    enum : int { kGridId = 100, kEmptyNoteId = 101 };
    enum Command : int {
        kDelete = 49001,
        kRefresh = 49002,
        kLock = 49004,
        kUnlock = 49005,
        kImport = 49006,
        kExport = 49007,
        kShowViewMasks = 49008,
        kShowDeviceDescriptions = 49009,
        kNew = 49010,
        kOpenEdit = 49011,
        kView = 49012,
        kConvertToArticle = 49013,
        kUpdateDatabaseData = 49015,
        kExportOrder = 49016,
        kGcLock = 49018,
        kHqLock = 49019,
        kDeveloperLock = 49020,
        kImportPrd = 49021,
        kConvertToB21 = 49022,
        kMigrationExport = 49023,
        kMigrationImport = 49024,
        kSupportInfo = 49025,
        kChangeColumnOrder = 49026,
        kSave = 57603,
        kSaveAs = 57604,
        kCopy = 57634,
    };
    enum : int { kDeviceDescriptionMenu = 11015, kViewMaskMenu = 11058 };
    static constexpr UINT kBuildingText = 11101;
    static constexpr UINT kDeleteQuestion = 11037;
    static constexpr UINT kImportFilter = 11107;
    static constexpr UINT kImportComplete = 11067; // "Import complete.\n\n"
    static constexpr UINT kImportFailed = 11068;   // "Import failed!\n"
    static constexpr UINT kOpenDescriptions = 11105;
    static constexpr UINT kDataExchangeText = 11038;
    // What the list's place says while it holds no row: how rows come in.
    static constexpr UINT kEmptyListText = 30552;

    explicit CDBView(CDBDocument& document);
    ~CDBView() override;

    bool create(ui::Window* parent, const ui::Rect& rect);
    // Reads the column settings, shows the description list and fills it.
    void onInitialUpdate();
    void buildColumnInfos();
    void fillGrid();
    bool refreshList(bool afterDelete);
    void updateCommandStates();

    bool onCommand(int id, ui::CommandSource source) override;
    // False for ids that are not the browser's.
    bool updateCommand(int id, ui::CommandState& state);
    bool onNotify(const ui::Notification& n) override;
    void onSize(int type, int cx, int cy) override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    // The context menu of the list shown (its items radio-checked).
    ui::Menu contextMenu() const;
    // The item a double-click runs (49012 when read-only).
    int defaultCommand() const;
    bool findAndSelect(const CString& text);

    CDBGridCtrl& getGrid() { return m_grid; }
    // The note shown above an empty list.
    ui::Static& getEmptyNote() { return m_emptyNote; }
    DBTable& getTable() { return *m_table; }
    CDBDocument& getDocument() { return m_document; }
    int getListKind() const { return m_listKind; }
    bool isReadOnly() const { return m_readOnly; }
    bool isRefreshOnNotify() const { return m_refreshOnNotify; }
    void setRefreshOnNotify(bool refresh) { m_refreshOnNotify = refresh; }
    const std::vector<GridColumnInfo>& getDeviceDescriptionColumns() const { return m_deviceDescriptionColumns; }
    const std::vector<GridColumnInfo>& getViewMaskColumns() const { return m_viewMaskColumns; }
    static CString getViewMaskColumnCaption(int position);

    // The file commands.
    void onImport();
    void onExport();
    void onExportOrder();
    void exportWithFileDialog(ObjectInfo& info);
    void exportToFolder(const std::vector<std::unique_ptr<ObjectInfo>>& infos);
    void exportOrderWithFileDialog(ObjectInfo& info);
    void exportOrdersToFolder(const std::vector<std::unique_ptr<ObjectInfo>>& infos);

    // Production files and the migration files of stored descriptions.
    void onImportPrdFiles();
    void onMigrationExport();
    void onMigrationImport();

private:
    DisplayAText* showBuildingNotice();
    // A damaged database file is told, and what the user can do offered,
    // before the lists would show it empty.
    void askAboutDamagedDatabase();
    std::vector<int> selectedIds() const;
    // Asks the path, exports there and remembers its folder.
    void exportViaDialog(ObjectInfo& info, bool order);
    // The save dialog for one data set; false when cancelled.
    bool askExportPath(ObjectInfo& info, bool order, CString& path);
    // The visitor of the data set's kind; a failure is told.
    void runExport(ObjectInfo& info, const CString& path, bool order);
    // That the export to the path failed, and why.
    void tellExportFailed(const CString& path, const CString& why);
    void exportAllToFolder(const std::vector<std::unique_ptr<ObjectInfo>>& infos, const CString& folder, bool order);
    // Opens a description the import stored, for viewing.
    void openDataSetAndUpdate(const CString& name, const DeviceDescription& stored);
    // The shown list's rows (an empty set when the database gives none).
    RecordsetInterface* currentRecordset();
    void onDelete();
    // Each selected description made an article; the visitor tells its
    // refusals itself.
    void onConvertToArticle();
    // The one selected article of the older family converted; the result
    // opened for viewing, what went wrong shown.
    void onConvertToB21();
    void setLockLevel(BYTE level);
    void openSelected(int id);
    void showList(int kind);
    void changeColumnOrder();
    // After a lock change: the whole grid when it is sorted by state.
    void updateRows();
    // The note above the list while it holds no row, and the grid below.
    void showEmptyNote();
    void layOut(int cx, int cy);

    CDBDocument& m_document;
    CDBGridCtrl m_grid;
    ui::Static m_emptyNote;
    std::unique_ptr<DBTable> m_table;
    std::vector<GridColumnInfo> m_deviceDescriptionColumns;
    std::vector<GridColumnInfo> m_viewMaskColumns;
    bool m_readOnly = false;
    int m_listKind = 0;
    bool m_deleteEnabled = false;
    bool m_lockEnabled = false;
    bool m_unlockEnabled = false;
    bool m_convertToB21Enabled = false;
    bool m_convertToArticleEnabled = false;
    bool m_refreshOnNotify = false;
    bool m_dispatching = false;
    std::unique_ptr<RecordsetInterface> m_empty;
};
