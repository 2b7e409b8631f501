/*
 * Narrows the list of device descriptions by date and by view mask. Both conditions gather in
 * m_filter, so setting one keeps the other, and each change lists the ids anew at once; the two
 * numbered options accept any value and change nothing.
 */
#include "dbstorecat/StoreDeviceDescHeaderInterface.h"

bool StoreDeviceDescHeaderInterface::setDateFilter(std::int64_t time)
{
    m_error.clear();
    m_filter.byDate = true;
    m_filter.modifiedAtOrBefore = time;
    takeSnapshot();
    return m_error.getCode() <= 0;
}

bool StoreDeviceDescHeaderInterface::setFilterOption1(int)
{
    m_error.clear();
    return true;
}

bool StoreDeviceDescHeaderInterface::setFilterOption2(int)
{
    m_error.clear();
    return true;
}

bool StoreDeviceDescHeaderInterface::setViewMaskFilter(const CString& viewMaskName)
{
    m_error.clear();
    m_filter.byMask = true;
    m_filter.maskName = viewMaskName;
    takeSnapshot();
    return m_error.getCode() <= 0;
}

bool StoreDeviceDescHeaderInterface::listIds(std::vector<int>& ids)
{
    return DeviceDescTable::listIds(*m_store, m_filter, ids, m_error);
}
