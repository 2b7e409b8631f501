#pragma once
// The program's handle on the one database connection: each operation goes
// to the database interface installed at the time of the call (an earlier
// one may be gone) and its error to the shared error state. It keeps the
// recordsets and selections of the browser's two lists, and its subject
// carries the notifications of data sets changed in the database. A
// process-wide singleton; GUI thread only.
#include <memory>

#include "base/AdvSubject.h"
#include "base/ErrorHandlerInterface.h"
#include "base/Singleton.h"
#include "dbinterfacecat/RecordsetInterface.h"
#include "dbinterfacecat/TableRequest.h"
#include "platform/CString.h"
#include "platform/Types.h"

class DatabaseInterface;

class DBConnectionMgmt : public SingletonBase, public ErrorHandlerInterface, public AdvSubject {
public:
    static DBConnectionMgmt* getInstance();
    // Null when none was made.
    static DBConnectionMgmt* peekInstance();
    void deleteInstance() override;

    virtual bool connect(const CString& name, const CString& user, const CString& group, bool openReadOnly,
                         bool skipTablesMaintenance);
    virtual bool disconnect();
    virtual bool textRequest(const CString& text);
    virtual int getSystemDatabaseList();
    virtual bool resynchronize(BYTE selection, BYTE mode);
    // 0 without a database interface.
    virtual int getConnectionState();
    virtual CString getDatabaseName();
    virtual bool createTables();
    virtual CString getDatabaseInfo();
    virtual bool isReadOnly();
    virtual CString getSupportInfo();
    virtual bool checkMissingTables();
    virtual bool checkTablesExtension();
    virtual bool extendTables();
    virtual bool identifyOracleConnection();
    virtual bool moveDamagedDatabaseAside();
    // The lock levels the installed back end keeps; none without one.
    virtual bool offersLockLevel(BYTE level);
    virtual void setDeviceDescriptionPosition(int value);
    virtual int getDeviceDescriptionPosition();
    virtual void setViewMaskPosition(int value);
    virtual int getViewMaskPosition();

    // Fill the list's recordset from its selection.
    bool selectAllDeviceDescriptions();
    bool selectAllViewMasks();
    bool updateDataFrom40To41();

    // Null until a selection filled it; the manager keeps it.
    RecordsetInterface* getDeviceDescriptionRecordset() const { return m_deviceDescriptionRecordset.get(); }
    RecordsetInterface* getViewMaskRecordset() const { return m_viewMaskRecordset.get(); }
    DeviceDescRequest& getDeviceDescriptionRequest() { return m_deviceDescriptionRequest; }
    ViewMaskRequest& getViewMaskRequest() { return m_viewMaskRequest; }

private:
    friend class SingletonSlot<DBConnectionMgmt>;
    DBConnectionMgmt();
    ~DBConnectionMgmt() override;

    // The interface's answer after its error went to the shared state.
    template <class T>
    T checked(DatabaseInterface* database, T result);
    bool selectInto(std::unique_ptr<RecordsetInterface>& target, const TableRequest& request);

    std::unique_ptr<RecordsetInterface> m_deviceDescriptionRecordset;
    std::unique_ptr<RecordsetInterface> m_viewMaskRecordset;
    DeviceDescRequest m_deviceDescriptionRequest;
    ViewMaskRequest m_viewMaskRequest;

    static SingletonSlot<DBConnectionMgmt> s_slot;
};
