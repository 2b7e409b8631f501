/*
 * Keeps one view model name as a filter and passes it to ViewMaskTable with each listing and name
 * lookup.
 */
#include "dbstorecat/StoreViewMaskHeaderInterface.h"

bool StoreViewMaskHeaderInterface::setViewModelFilter(const CString& viewModelName)
{
    m_error.clear();
    m_byModel = true;
    m_viewModelName = viewModelName;
    takeSnapshot();
    return m_error.getCode() <= 0;
}

bool StoreViewMaskHeaderInterface::listIds(std::vector<int>& ids)
{
    return ViewMaskTable::listIds(*m_store, m_byModel, m_viewModelName, ids, m_error);
}

bool StoreViewMaskHeaderInterface::existsByName(const CString& name)
{
    // Both 0 (no such mask) and -1 (a failure) come out as false.
    return ViewMaskTable::findId(*m_store, name, m_byModel, m_viewModelName, m_error) > 0;
}
