/*
 * Narrows and queries the list of device descriptions through the header interface that the
 * constructor obtains from the installed factory. Without a factory there is no header, and every
 * filter and query then answers false. The two mask queries set the view mask filter on that
 * shared header and do not take it back.
 */
#include "dbinterfacecat/DDFilters.h"

#include <memory>

#include "dbinterfacecat/DBObjectMgmt.h"
#include "dbinterfacecat/PersistenceInterfaceFactory.h"

namespace {
PersistentHeaderInterface* makeHeader()
{
    PersistenceInterfaceFactory* factory = getPersistenceFactory();
    return factory != nullptr ? factory->createDeviceDescHeaderInterface() : nullptr;
}
} // namespace

DDFilters::DDFilters() : DBFilters(makeHeader()) {}

PersistentDeviceDescHeaderInterface* DDFilters::getDeviceDescHeaderInterface() const
{
    // The static cast holds because the constructor hands the base class nothing but a device
    // description header or null.
    return static_cast<PersistentDeviceDescHeaderInterface*>(getHeaderInterface());
}

bool DDFilters::setDateFilter(std::int64_t time)
{
    PersistentDeviceDescHeaderInterface* header = getDeviceDescHeaderInterface();
    return header != nullptr && header->setDateFilter(time);
}

bool DDFilters::setFilterOption1(int value)
{
    PersistentDeviceDescHeaderInterface* header = getDeviceDescHeaderInterface();
    return header != nullptr && header->setFilterOption1(value);
}

bool DDFilters::setFilterOption2(int value)
{
    PersistentDeviceDescHeaderInterface* header = getDeviceDescHeaderInterface();
    return header != nullptr && header->setFilterOption2(value);
}

bool DDFilters::isViewMaskUsed(const CString& maskName)
{
    PersistentDeviceDescHeaderInterface* header = getDeviceDescHeaderInterface();
    // The count is read after the filter is accepted, so a refused filter gives false instead of
    // counting the wrong rows.
    return header != nullptr && header->setViewMaskFilter(maskName) && header->getCount() >= 1;
}

bool DDFilters::listDescriptionsUsingMask(std::vector<CString>& names, const CString& maskName)
{
    PersistentDeviceDescHeaderInterface* header = getDeviceDescHeaderInterface();
    if (header == nullptr || !header->setViewMaskFilter(maskName) || header->getCount() <= 0)
        return false;
    for (int row = 0; row < header->getCount(); ++row) {
        DBObjectMgmt* fetched = nullptr;
        // The pointer, not the returned bool, decides: a row that yields no data set is skipped,
        // and the answer is still true.
        header->fetchAtBrowserIndex(&fetched, row, true, false);
        std::unique_ptr<DBObjectMgmt> owned(fetched);
        if (owned)
            names.push_back(owned->getDataSetName());
    }
    return true;
}
