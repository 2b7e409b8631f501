#pragma once
#include "app/printing/CHeaderFooterPage.h"

namespace printing {

class CHeaderPage : public CHeaderFooterPage {
public:
    explicit CHeaderPage(CPageInfo* info);

protected:
    void loadDefaults() override;
    void storeLines() override;
    void loadLines() override;
};

} // namespace printing
