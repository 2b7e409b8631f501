#include "dbinterfacecat/ViewMaskFilters.h"

#include "dbinterfacecat/PersistenceInterfaceFactory.h"

namespace {
PersistentHeaderInterface* makeHeader()
{
    PersistenceInterfaceFactory* factory = getPersistenceFactory();
    return factory != nullptr ? factory->createViewMaskHeaderInterface() : nullptr;
}
} // namespace

ViewMaskFilters::ViewMaskFilters() : DBFilters(makeHeader()) {}

PersistentViewMaskHeaderInterface* ViewMaskFilters::getViewMaskHeaderInterface() const
{
    return static_cast<PersistentViewMaskHeaderInterface*>(getHeaderInterface());
}

void ViewMaskFilters::setViewModelFilter(const CString& viewModelName)
{
    if (PersistentViewMaskHeaderInterface* header = getViewMaskHeaderInterface())
        header->setViewModelFilter(viewModelName);
}
