#pragma once
// A node's bits as check boxes after its label; bits its masks hide leave a
// gap of their column's width.
#include "app/printing/NVElement.h"

namespace printing {

class UINT16BitViewElement : public NVElement {
public:
    UINT16BitViewElement(PrintNode* node, int level, const CString& label) : NVElement(node, level), label(label) {}
    void draw(CPage& page, double& y, double lineHeight) override;

    CString label;
};

} // namespace printing
