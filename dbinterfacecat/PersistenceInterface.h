#pragma once
// The abstract database access of data sets and of their lists. Callers
// hold them through base pointers and delete them through the destructor;
// every bool answer is true on success, and a failure's reason is read
// afterwards from the error operations.
#include <cstdint>

#include "platform/CString.h"
#include "platform/Types.h"

class DBObjectMgmt;

class PersistenceInterface {
public:
    PersistenceInterface() = default;
    PersistenceInterface(const PersistenceInterface&) = delete;
    PersistenceInterface& operator=(const PersistenceInterface&) = delete;

    // 0 or below: no error.
    virtual int getLastErrorCode() = 0;
    virtual CString getLastErrorInfo() = 0;
    virtual CString getLastErrorText() = 0;
    virtual ~PersistenceInterface() = default;
};

// The storage of one data set; created with the data set and deleted by it.
class PersistentDataInterface : public PersistenceInterface {
public:
    // Device descriptions pass flag false, view masks true.
    virtual bool storeDataSet(bool onlyHeader, bool flag) = 0;
    virtual bool deleteDataSet(int value) = 0;
    virtual bool close() = 0;
    // open true opens the data set for editing, false reads it for viewing.
    virtual bool loadDataSet(bool onlyHeader, bool open) = 0;
    virtual bool setLockLevel(BYTE level) = 0;
    virtual bool unlock() = 0;
};

class PersistentDeviceDescDataInterface : public PersistentDataInterface {};

class PersistentViewMaskDataInterface : public PersistentDataInterface {};

// All data sets of one kind in the browser's order; rows from 0.
class PersistentHeaderInterface : public PersistenceInterface {
public:
    virtual int getCount() = 0;
    // Creates the data set of the row (owned by the caller) into target.
    virtual bool fetchAtBrowserIndex(DBObjectMgmt** target, int row, bool onlyHeader, bool open) = 0;
    virtual bool fetchByName(DBObjectMgmt** target, const CString& name, bool onlyHeader, bool open) = 0;
    virtual bool fetchById(DBObjectMgmt** target, int persistenceId, bool onlyHeader, bool open) = 0;
    virtual bool existsById(int persistenceId) = 0;
    virtual bool existsByName(const CString& name) = 0;
    virtual bool lockAtBrowserIndex(int row, BYTE level) = 0;
    virtual bool unlockAtBrowserPosition(int row) = 0;
    virtual bool storeDataSet(DBObjectMgmt* dataSet) = 0;
    virtual bool closeDataSet(DBObjectMgmt* dataSet) = 0;
    virtual bool removeAtBrowserIndex(int row) = 0;
    virtual bool lockById(int persistenceId, BYTE level) = 0;
    virtual bool unlockById(int persistenceId) = 0;
};

class PersistentDeviceDescHeaderInterface : public PersistentHeaderInterface {
public:
    // The descriptions valid at that time (seconds since 1970).
    virtual bool setDateFilter(std::int64_t time) = 0;
    virtual bool setFilterOption1(int value) = 0;
    virtual bool setFilterOption2(int value) = 0;
    virtual bool setViewMaskFilter(const CString& viewMaskName) = 0;
};

class PersistentViewMaskHeaderInterface : public PersistentHeaderInterface {
public:
    // The file title of the view-model file.
    virtual bool setViewModelFilter(const CString& viewModelName) = 0;
};
