#include "dbinterfacecat/DBFilters.h"

#include "dbinterfacecat/DBInterfaceMgmt.h"
#include "dbinterfacecat/DBObjectMgmt.h"
#include "dbinterfacecat/PersistenceInterface.h"

namespace {
int flag(bool value)
{
    return value ? 1 : 0;
}
} // namespace

DBFilters::DBFilters(PersistentHeaderInterface* headerInterface)
    : ErrorHandlerInterface(DBInterfaceMgmt::kCategory), m_headerInterface(headerInterface)
{
    setDelegate(DBInterfaceMgmt::getInstance());
}

DBFilters::~DBFilters() = default;

void DBFilters::trace(const CString& text) const
{
    DBInterfaceMgmt::getInstance()->getTracer()->traceInfo(text, kTraceSource, 1);
}

template <class T>
T DBFilters::checked(T result)
{
    DBInterfaceMgmt* manager = DBInterfaceMgmt::getInstance();
    setDelegate(manager);
    manager->checkInterfaceError(m_headerInterface.get());
    return result;
}

bool DBFilters::existsById(int id)
{
    CString text;
    text.Format("[DBFilters] Verify existence of data set %i", id);
    trace(text);
    return m_headerInterface && checked(m_headerInterface->existsById(id));
}

bool DBFilters::existsByName(const CString& name)
{
    CString text;
    text.Format("[DBFilters] Verify existence of data set '%s'", name.GetString());
    trace(text);
    return m_headerInterface && checked(m_headerInterface->existsByName(name));
}

bool DBFilters::openAtBrowserIndex(int row, DBObjectMgmt** target, bool onlyHeader)
{
    if (target == nullptr || *target != nullptr)
        return false;
    CString text;
    text.Format("[DBFilters] Open data set at browser index %i (flag 'OnlyHeader'=%i)", row, flag(onlyHeader));
    trace(text);
    return m_headerInterface && checked(m_headerInterface->fetchAtBrowserIndex(target, row, onlyHeader, true));
}

bool DBFilters::getAtBrowserIndex(int row, DBObjectMgmt** target, bool onlyHeader)
{
    if (target == nullptr || (*target != nullptr && !onlyHeader))
        return false;
    return m_headerInterface && checked(m_headerInterface->fetchAtBrowserIndex(target, row, onlyHeader, false));
}

bool DBFilters::openByName(const CString& name, DBObjectMgmt** target, bool onlyHeader)
{
    if (target == nullptr || *target != nullptr)
        return false;
    CString text;
    text.Format("[DBFilters] Open data set '%s' (flag 'OnlyHeader'=%i)", name.GetString(), flag(onlyHeader));
    trace(text);
    return m_headerInterface && checked(m_headerInterface->fetchByName(target, name, onlyHeader, true));
}

bool DBFilters::openById(int id, DBObjectMgmt** target, bool onlyHeader)
{
    if (target == nullptr || *target != nullptr)
        return false;
    CString text;
    text.Format("[DBFilters] Open data set %i (flag 'OnlyHeader'=%i)", id, flag(onlyHeader));
    trace(text);
    return m_headerInterface && checked(m_headerInterface->fetchById(target, id, onlyHeader, true));
}

bool DBFilters::getByName(const CString& name, DBObjectMgmt** target, bool onlyHeader)
{
    if (target == nullptr)
        return false;
    CString text;
    text.Format("[DBFilters] Get data set '%s' (flag 'OnlyHeader'=%i)", name.GetString(), flag(onlyHeader));
    trace(text);
    return m_headerInterface && checked(m_headerInterface->fetchByName(target, name, onlyHeader, false));
}

bool DBFilters::getById(int id, DBObjectMgmt** target, bool onlyHeader)
{
    if (target == nullptr || *target != nullptr)
        return false;
    CString text;
    text.Format("[DBFilters] Get data set %i (flag 'OnlyHeader'=%i)", id, flag(onlyHeader));
    trace(text);
    return m_headerInterface && checked(m_headerInterface->fetchById(target, id, onlyHeader, false));
}

int DBFilters::getCount()
{
    const int count = m_headerInterface ? checked(m_headerInterface->getCount()) : 0;
    CString text;
    text.Format("[DBFilters] Get data set count=%i", count);
    trace(text);
    return count;
}

bool DBFilters::lockAtBrowserIndex(int row, BYTE level)
{
    CString text;
    text.Format("[DBFilters] Lock data set at browser index %i with level %i", row, static_cast<int>(level));
    trace(text);
    return m_headerInterface && checked(m_headerInterface->lockAtBrowserIndex(row, level));
}

bool DBFilters::unlockAtBrowserPosition(int row)
{
    CString text;
    text.Format("[DBFilters] Unlock data set at browser position %i", row);
    trace(text);
    return m_headerInterface && checked(m_headerInterface->unlockAtBrowserPosition(row));
}

bool DBFilters::storeDataSet(DBObjectMgmt* dataSet)
{
    CString text;
    text.Format("[DBFilters] Store data set '%s'", dataSet ? dataSet->getDataSetName().GetString() : "");
    trace(text);
    return m_headerInterface && checked(m_headerInterface->storeDataSet(dataSet));
}

bool DBFilters::closeDataSet(DBObjectMgmt* dataSet)
{
    CString text;
    text.Format("[DBFilters] Close data set '%s'", dataSet ? dataSet->getDataSetName().GetString() : "");
    trace(text);
    return m_headerInterface && checked(m_headerInterface->closeDataSet(dataSet));
}

bool DBFilters::removeAtBrowserIndex(int row)
{
    CString text;
    text.Format("[DBFilters] Remove data set at browser index %i", row);
    trace(text);
    return m_headerInterface && checked(m_headerInterface->removeAtBrowserIndex(row));
}

bool DBFilters::lockById(int id, BYTE level)
{
    CString text;
    text.Format("[DBFilters] Lock data set %i with level %i", id, static_cast<int>(level));
    trace(text);
    return m_headerInterface && checked(m_headerInterface->lockById(id, level));
}

bool DBFilters::unlockById(int id)
{
    CString text;
    text.Format("[DBFilters] Unlock data set %i", id);
    trace(text);
    return m_headerInterface && checked(m_headerInterface->unlockById(id));
}
