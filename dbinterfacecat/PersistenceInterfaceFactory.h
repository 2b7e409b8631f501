#pragma once
// The process-wide source of persistence interfaces. Whoever installs the
// factory chooses the database back end of the whole program; start-up
// installs the placeholder back end, in which every data-set and list
// operation fails or finds nothing. GUI thread only.
#include "dbinterfacecat/DatabaseInterface.h"
#include "dbinterfacecat/PersistenceInterface.h"

class DBObjectMgmt;

class PersistenceInterfaceFactory {
public:
    PersistenceInterfaceFactory() = default;
    PersistenceInterfaceFactory(const PersistenceInterfaceFactory&) = delete;
    PersistenceInterfaceFactory& operator=(const PersistenceInterfaceFactory&) = delete;
    virtual ~PersistenceInterfaceFactory() = default;

    // Every result belongs to the caller.
    virtual PersistentDeviceDescHeaderInterface* createDeviceDescHeaderInterface() = 0;
    virtual PersistentViewMaskHeaderInterface* createViewMaskHeaderInterface() = 0;
    virtual PersistentDeviceDescDataInterface* createDeviceDescDataInterface(DBObjectMgmt* owner) = 0;
    virtual PersistentViewMaskDataInterface* createViewMaskDataInterface(DBObjectMgmt* owner) = 0;
    // Creates and installs the one database interface; false, creating
    // nothing, when one is installed.
    virtual bool createDatabaseInterface() = 0;
};

class DummyPersistenceInterfaceFactory : public PersistenceInterfaceFactory {
public:
    PersistentDeviceDescHeaderInterface* createDeviceDescHeaderInterface() override;
    PersistentViewMaskHeaderInterface* createViewMaskHeaderInterface() override;
    PersistentDeviceDescDataInterface* createDeviceDescDataInterface(DBObjectMgmt* owner) override;
    PersistentViewMaskDataInterface* createViewMaskDataInterface(DBObjectMgmt* owner) override;
    bool createDatabaseInterface() override;
};

// A connection that is always there and read-only, with nothing in it.
class DummyDatabaseInterface : public DatabaseInterface {
public:
    int getLastErrorCode() override { return -1; }
    CString getLastErrorInfo() override { return CString(); }
    CString getLastErrorText() override { return CString(); }
    bool textRequest(const CString&) override { return false; }
    int getConnectionState() override { return -1; }
    CString getDatabaseName() override { return CString(); }
    bool createTables() override { return false; }
    CString getDatabaseInfo() override { return CString(); }
    bool isReadOnly() override { return true; }
    CString getSupportInfo() override { return CString(); }
    void setDeviceDescriptionPosition(int) override {}
    int getDeviceDescriptionPosition() override { return -1; }
    void setViewMaskPosition(int) override {}
    int getViewMaskPosition() override { return -1; }
};

// Every operation fails with error code -1 and empty texts.
template <class Interface>
class DummyDataInterface : public Interface {
public:
    int getLastErrorCode() override { return -1; }
    CString getLastErrorInfo() override { return CString(); }
    CString getLastErrorText() override { return CString(); }
    bool storeDataSet(bool, bool) override { return false; }
    bool deleteDataSet(int) override { return false; }
    bool close() override { return false; }
    bool loadDataSet(bool, bool) override { return false; }
    bool setLockLevel(BYTE) override { return false; }
    bool unlock() override { return false; }
};

class DummyDeviceDescDataInterface : public DummyDataInterface<PersistentDeviceDescDataInterface> {
public:
    virtual int getDeviceDescriptionData() { return 0; }
};

class DummyViewMaskDataInterface : public DummyDataInterface<PersistentViewMaskDataInterface> {
public:
    virtual int getViewMaskData() { return 0; }
};

// An empty list: no rows, every other operation fails.
template <class Interface>
class DummyHeaderInterface : public Interface {
public:
    int getLastErrorCode() override { return -1; }
    CString getLastErrorInfo() override { return CString(); }
    CString getLastErrorText() override { return CString(); }
    int getCount() override { return 0; }
    bool fetchAtBrowserIndex(DBObjectMgmt**, int, bool, bool) override { return false; }
    bool fetchByName(DBObjectMgmt**, const CString&, bool, bool) override { return false; }
    bool fetchById(DBObjectMgmt**, int, bool, bool) override { return false; }
    bool existsById(int) override { return false; }
    bool existsByName(const CString&) override { return false; }
    bool lockAtBrowserIndex(int, BYTE) override { return false; }
    bool unlockAtBrowserPosition(int) override { return false; }
    bool storeDataSet(DBObjectMgmt*) override { return false; }
    bool closeDataSet(DBObjectMgmt*) override { return false; }
    bool removeAtBrowserIndex(int) override { return false; }
    bool lockById(int, BYTE) override { return false; }
    bool unlockById(int) override { return false; }
};

class DummyDeviceDescHeaderInterface : public DummyHeaderInterface<PersistentDeviceDescHeaderInterface> {
public:
    bool setDateFilter(std::int64_t) override { return false; }
    bool setFilterOption1(int) override { return false; }
    bool setFilterOption2(int) override { return false; }
    bool setViewMaskFilter(const CString&) override { return false; }
};

class DummyViewMaskHeaderInterface : public DummyHeaderInterface<PersistentViewMaskHeaderInterface> {
public:
    bool setViewModelFilter(const CString&) override { return false; }
};

// Installs the placeholder factory (and through it the database interface).
void createPersistenceFactory();
// Takes the factory over and calls its createDatabaseInterface.
void installPersistenceFactory(PersistenceInterfaceFactory* factory);
// Null before start-up and after releasePersistence.
PersistenceInterfaceFactory* getPersistenceFactory();
// Deletes the database interface installed before.
void installDatabaseInterface(DatabaseInterface* databaseInterface);
DatabaseInterface* getDatabaseInterface();
// At exit: deletes the database interface, the factory and the database
// manager; nothing of the database is used afterwards.
void releasePersistence();
