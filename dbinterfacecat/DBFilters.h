#pragma once
// One list of the database (device descriptions or view masks) through its
// header interface: every operation is traced before the call and its error
// checked after it. The error part acts on the shared error state.
#include <memory>

#include "base/ErrorHandlerInterface.h"
#include "platform/CString.h"
#include "platform/Types.h"

class DBObjectMgmt;
class PersistentHeaderInterface;

class DBFilters : public ErrorHandlerInterface {
public:
    static constexpr const char* kTraceSource = "dbfilters";

    // Takes the interface over; null when no factory is installed.
    explicit DBFilters(PersistentHeaderInterface* headerInterface);
    ~DBFilters() override;

    virtual bool existsById(int id);
    virtual bool existsByName(const CString& name);
    // The open and get operations below refuse a target that holds an
    // object (getAtBrowserIndex only when onlyHeader is false: it refills).
    virtual bool openAtBrowserIndex(int row, DBObjectMgmt** target, bool onlyHeader);
    virtual bool getAtBrowserIndex(int row, DBObjectMgmt** target, bool onlyHeader);
    virtual bool openByName(const CString& name, DBObjectMgmt** target, bool onlyHeader);
    virtual bool openById(int id, DBObjectMgmt** target, bool onlyHeader);
    virtual bool getByName(const CString& name, DBObjectMgmt** target, bool onlyHeader);
    virtual bool getById(int id, DBObjectMgmt** target, bool onlyHeader);
    virtual int getCount();
    virtual bool lockAtBrowserIndex(int row, BYTE level);
    virtual bool unlockAtBrowserPosition(int row);
    virtual bool storeDataSet(DBObjectMgmt* dataSet);
    virtual bool closeDataSet(DBObjectMgmt* dataSet);
    virtual bool removeAtBrowserIndex(int row);
    virtual bool lockById(int id, BYTE level);
    virtual bool unlockById(int id);

    PersistentHeaderInterface* getHeaderInterface() const { return m_headerInterface.get(); }

protected:
    void trace(const CString& text) const;
    // The answer, after the interface's error went to the shared state.
    template <class T>
    T checked(T result);

private:
    std::unique_ptr<PersistentHeaderInterface> m_headerInterface;
};
