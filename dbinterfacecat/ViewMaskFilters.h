#pragma once
// The list of the view masks stored in the database.
#include "dbinterfacecat/DBFilters.h"

class PersistentViewMaskHeaderInterface;

class ViewMaskFilters : public DBFilters {
public:
    // The header interface from the installed factory.
    ViewMaskFilters();

    PersistentViewMaskHeaderInterface* getViewMaskHeaderInterface() const;
    // The masks of that view model (the file title of its file).
    void setViewModelFilter(const CString& viewModelName);
};
