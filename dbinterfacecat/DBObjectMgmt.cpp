#include "dbinterfacecat/DBObjectMgmt.h"

#include "dbinterfacecat/DBInterfaceMgmt.h"
#include "dbinterfacecat/PersistenceInterface.h"
#include "meterinterfacecat/morivacat/ObjectInfo.h"

namespace {
const char* checkOutText(BYTE state)
{
    switch (state) {
    case 0: return "unchecked";
    case 1: return "checked out by an other user";
    default: return "checked out by me";
    }
}

const char* openText(BYTE state)
{
    switch (state) {
    case 0: return "unassigned";
    case 1: return "open read-only";
    default: return "open read-write";
    }
}

// The interface's answer, after its error went to the database manager.
bool checked(PersistentDataInterface* dataInterface, bool result)
{
    DBInterfaceMgmt::getInstance()->checkInterfaceError(dataInterface);
    return result;
}
} // namespace

void DBObjectMgmt::installRequestHandlers()
{
    ObjectInfo::DataSetHandlers handlers;
    handlers.destroy = [](DBObjectMgmt* dataSet) { delete dataSet; };
    handlers.getOpenState = [](const DBObjectMgmt* dataSet) { return dataSet->getOpenState(); };
    ObjectInfo::setDataSetHandlers(handlers);
}

DBObjectMgmt::DBObjectMgmt()
{
    installRequestHandlers();
}

DBObjectMgmt::~DBObjectMgmt() = default;

void DBObjectMgmt::traceInfo(const CString& text) const
{
    DBInterfaceMgmt::getInstance()->getTracer()->traceInfo(text, kTraceSource, 1);
}

bool DBObjectMgmt::deleteDataSet(int flag)
{
    CString text;
    text.Format("[DBObjectMgmt] Delete data set '%s'", getDataSetName().GetString());
    traceInfo(text);
    if (m_dataInterface == nullptr)
        return false;
    return checked(m_dataInterface, m_dataInterface->deleteDataSet(flag));
}

bool DBObjectMgmt::store(bool onlyHeader)
{
    CString text;
    text.Format("[DBObjectMgmt] Store data set '%s' (flag 'OnlyHeader'=%i)", getDataSetName().GetString(),
                onlyHeader ? 1 : 0);
    traceInfo(text);
    return false;
}

bool DBObjectMgmt::close()
{
    if (m_dataInterface == nullptr)
        return false;
    return checked(m_dataInterface, m_dataInterface->close());
}

bool DBObjectMgmt::load(bool onlyHeader)
{
    CString text;
    text.Format("[DBObjectMgmt] Load data set '%s' (flag 'OnlyHeader'=%i)", getDataSetName().GetString(),
                onlyHeader ? 1 : 0);
    traceInfo(text);
    return false;
}

bool DBObjectMgmt::writeToFile(ObjectInfo&)
{
    CString text;
    text.Format("[DBObjectMgmt] Write data set '%s' to file", getDataSetName().GetString());
    traceInfo(text);
    return false;
}

bool DBObjectMgmt::readFromFile(ObjectInfo&)
{
    CString text;
    text.Format("[DBObjectMgmt] Read data set '%s' from file", getDataSetName().GetString());
    traceInfo(text);
    return false;
}

bool DBObjectMgmt::open(bool)
{
    CString text;
    text.Format("[DBObjectMgmt] Open data set '%s'", getDataSetName().GetString());
    traceInfo(text);
    return false;
}

bool DBObjectMgmt::setDataSetLockLevel(BYTE level)
{
    CString text;
    text.Format("[DBObjectMgmt] Set lock level of data set '%s' to %i", getDataSetName().GetString(),
                static_cast<int>(level));
    traceInfo(text);
    if (m_dataInterface == nullptr)
        return false;
    return checked(m_dataInterface, m_dataInterface->setLockLevel(level));
}

bool DBObjectMgmt::unlock()
{
    CString text;
    text.Format("[DBObjectMgmt] Unlock data set '%s'", getDataSetName().GetString());
    traceInfo(text);
    if (m_dataInterface == nullptr)
        return false;
    return checked(m_dataInterface, m_dataInterface->unlock());
}

void DBObjectMgmt::setListIndex(int index)
{
    CString text;
    text.Format("[DBObjectMgmt] Set list index of data set '%s' to %i", getDataSetName().GetString(), index);
    traceInfo(text);
    m_listIndex = index;
}

int DBObjectMgmt::getListIndex() const
{
    CString text;
    text.Format("[DBObjectMgmt] Get list index=%i of data set '%s'", m_listIndex, getDataSetName().GetString());
    traceInfo(text);
    return m_listIndex;
}

void DBObjectMgmt::saveLastModifier(const CString& user)
{
    CString text;
    text.Format("[DBObjectMgmt] Save last modifier '%s' of data set '%s'", user.GetString(),
                getDataSetName().GetString());
    traceInfo(text);
    m_lastModifier = user;
}

CString DBObjectMgmt::getLastModifier() const
{
    CString text;
    text.Format("[DBObjectMgmt] Recover last modifier '%s' of data set '%s'", m_lastModifier.GetString(),
                getDataSetName().GetString());
    traceInfo(text);
    return m_lastModifier;
}

void DBObjectMgmt::setCheckOutState(BYTE state)
{
    if (state == m_checkOutState)
        return;
    CString text;
    text.Format("[DBObjectMgmt] Now is the data set '%s' %s", getDataSetName().GetString(), checkOutText(state));
    traceInfo(text);
    m_checkOutState = state;
}

void DBObjectMgmt::setOpenState(BYTE state)
{
    if (state == m_openState)
        return;
    CString text;
    text.Format("[DBObjectMgmt] Now is the data set '%s' %s", getDataSetName().GetString(), openText(state));
    traceInfo(text);
    m_openState = state;
}

const RealError* DBObjectMgmt::takeDatabaseError()
{
    DBInterfaceMgmt* manager = DBInterfaceMgmt::getInstance();
    manager->checkInterfaceError(m_dataInterface);
    return manager->hasError() ? manager->getError() : nullptr;
}

void DBObjectMgmt::clearDatabaseError()
{
    DBInterfaceMgmt::getInstance()->resetError();
}
