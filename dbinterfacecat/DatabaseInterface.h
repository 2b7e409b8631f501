#pragma once
// The database connection as a whole. The operations with a default here
// write an information line to the database tracer and report failure; a
// back end overrides what it supports.
#include "dbinterfacecat/PersistenceInterface.h"
#include "dbinterfacecat/RecordsetInterface.h"
#include "platform/CString.h"
#include "platform/Types.h"

class TableRequest;

class DatabaseInterface : public PersistenceInterface {
public:
    static constexpr const char* kTraceSource = "databaseinterface";

    virtual bool connect(const CString& name, const CString& user, const CString& group, bool openReadOnly,
                         bool skipTablesMaintenance);
    virtual bool disconnect();
    virtual bool textRequest(const CString& text) = 0;
    virtual int getSystemDatabaseList();
    // 0 not connected; any other value connected.
    virtual int getConnectionState() = 0;
    virtual CString getDatabaseName() = 0;
    virtual bool createTables();
    virtual CString getDatabaseInfo() = 0;
    virtual bool isReadOnly() = 0;
    // Lines separated by "\n".
    virtual CString getSupportInfo() = 0;
    virtual bool resynchronize(BYTE selection, BYTE mode);
    virtual bool selectAll(RecordsetInterface** recordset, const TableRequest& request);
    virtual bool updateDataFrom40To41();
    virtual bool checkMissingTables();
    virtual bool checkTablesExtension();
    virtual bool extendTables();
    virtual bool identifyOracleConnection();
    // Sets a damaged database aside and starts an empty one; false where
    // the back end cannot.
    virtual bool moveDamagedDatabaseAside() { return false; }
    // The lock levels the back end keeps: level 0 (unlocked) alone here.
    virtual bool offersLockLevel(BYTE level) { return level == 0; }
    virtual void setDeviceDescriptionPosition(int position) = 0;
    virtual int getDeviceDescriptionPosition() = 0;
    virtual void setViewMaskPosition(int position) = 0;
    virtual int getViewMaskPosition() = 0;
    virtual void traceError(const CString& text);

protected:
    static void traceDefault(const CString& text, int line);
};
