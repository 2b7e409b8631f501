#pragma once
#include "app/printing/CHeaderFooterPage.h"

namespace printing {

// Its centre section is always the classification text.
class CFooterPage : public CHeaderFooterPage {
public:
    explicit CFooterPage(CPageInfo* info);

    bool onInitDialog() override;

protected:
    void showLine() override;
    void loadDefaults() override;
    void insertFieldCentre(const CString&) override {}
    void storeLines() override;
    void loadLines() override;
};

} // namespace printing
