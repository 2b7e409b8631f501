#pragma once
// The data-set side of a stored unit (a device description or a view mask):
// its database operations, its file operations and its bookkeeping, each
// traced on the database tracer. The base versions of the operations that a
// deriving class implements only trace and fail; the database operations
// ask the data interface, which the deriving class creates and deletes.
#include "platform/CString.h"
#include "platform/Types.h"

class ObjectInfo;
class PersistentDataInterface;
class RealError;

class DBObjectMgmt {
public:
    static constexpr const char* kTraceSource = "dbinterfacecat/dbobjectmgmt";

    // Tells the load and store requests below how to delete a data set and
    // read its open state; every data set does it when it is made, the
    // program at start-up.
    static void installRequestHandlers();

    DBObjectMgmt();
    DBObjectMgmt(const DBObjectMgmt&) = delete;
    DBObjectMgmt& operator=(const DBObjectMgmt&) = delete;
    virtual ~DBObjectMgmt();

    virtual bool deleteDataSet(int flag);
    virtual bool store(bool onlyHeader);
    virtual bool close();
    virtual bool load(bool onlyHeader);
    virtual bool writeToFile(ObjectInfo& info);
    virtual bool readFromFile(ObjectInfo& info);
    virtual bool open(bool onlyHeader);
    virtual int getPersistenceId() const = 0;
    virtual bool setDataSetLockLevel(BYTE level);
    virtual bool unlock();
    virtual CString getDataSetName() const = 0;

    void setListIndex(int index);
    int getListIndex() const;
    void saveLastModifier(const CString& user);
    CString getLastModifier() const;
    // 0 unchecked, 1 checked out by another user, else checked out by me.
    void setCheckOutState(BYTE state);
    BYTE getCheckOutState() const { return m_checkOutState; }
    // 0 unassigned, 1 open read-only, else open read-write.
    void setOpenState(BYTE state);
    BYTE getOpenState() const { return m_openState; }
    // The version of the stored row this data set was read from or last
    // written as: a save is refused when the row has moved on since. 0
    // when none was read (a save then overwrites).
    void setRowVersion(int version) { m_rowVersion = version; }
    int getRowVersion() const { return m_rowVersion; }
    CString getInfoText() const { return m_infoText; }
    void setInfoText(const CString& text) { m_infoText = text; }
    PersistentDataInterface* getDataInterface() const { return m_dataInterface; }

    // Takes the interface's error over into the database manager; the
    // manager's error, null when it holds none.
    const RealError* takeDatabaseError();
    void clearDatabaseError();

protected:
    // The deriving class owns the interface.
    void setDataInterface(PersistentDataInterface* dataInterface) { m_dataInterface = dataInterface; }
    void traceInfo(const CString& text) const;

private:
    PersistentDataInterface* m_dataInterface = nullptr;
    CString m_lastModifier = "unknown";
    CString m_infoText = "unknown";
    BYTE m_checkOutState = 0;
    BYTE m_openState = 0;
    int m_listIndex = -1;
    int m_rowVersion = 0;
};
