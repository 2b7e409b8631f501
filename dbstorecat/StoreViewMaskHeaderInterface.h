#pragma once
// The stored view masks, restricted to those of one view model.
#include "dbstorecat/StoreHeaderInterface.h"

class StoreViewMaskHeaderInterface
    : public StoreHeaderInterface<PersistentViewMaskHeaderInterface, StoreViewMaskDataInterface, ViewMask, ViewMaskTable> {
public:
    using StoreHeaderInterface::StoreHeaderInterface;

    bool setViewModelFilter(const CString& viewModelName) override;
    // Within the view model when one is set.
    bool existsByName(const CString& name) override;

protected:
    bool listIds(std::vector<int>& ids) override;

private:
    bool m_byModel = false;
    CString m_viewModelName;
};
