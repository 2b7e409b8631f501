#pragma once
// The connection to the database of the store. It is connected once the
// store is open: after the first store, or when the browser connects.
#include <memory>

#include "dbinterfacecat/DatabaseInterface.h"
#include "dbstorecat/StoreInterface.h"

class StoreDatabaseInterface : public StoreInterface<DatabaseInterface> {
public:
    explicit StoreDatabaseInterface(std::shared_ptr<SqlStore> store);

    // The name and user go to the store (the local file has neither); the
    // group is not used.
    bool connect(const CString& name, const CString& user, const CString& group, bool openReadOnly,
                 bool skipTablesMaintenance) override;
    bool disconnect() override;
    // Statements from texts are never run.
    bool textRequest(const CString& text) override;
    // 1 while the file is open, else 0.
    int getConnectionState() override;
    CString getDatabaseName() override;
    bool createTables() override;
    CString getDatabaseInfo() override;
    bool isReadOnly() override;
    CString getSupportInfo() override;
    bool resynchronize(BYTE selection, BYTE mode) override;
    bool selectAll(RecordsetInterface** recordset, const TableRequest& request) override;
    bool updateDataFrom40To41() override;
    bool checkMissingTables() override;
    bool checkTablesExtension() override;
    bool extendTables() override;
    bool identifyOracleConnection() override;
    bool moveDamagedDatabaseAside() override;
    bool offersLockLevel(BYTE level) override { return m_store->offersLockLevel(level); }
    void setDeviceDescriptionPosition(int position) override { m_deviceDescriptionPosition = position; }
    int getDeviceDescriptionPosition() override { return m_deviceDescriptionPosition; }
    void setViewMaskPosition(int position) override { m_viewMaskPosition = position; }
    int getViewMaskPosition() override { return m_viewMaskPosition; }

private:
    // Checks of a file that is open, or of none (true: made whole on first use).
    bool checkVersion();

    int m_deviceDescriptionPosition = -1;
    int m_viewMaskPosition = -1;
};
