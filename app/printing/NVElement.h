#pragma once
// A node's line: its tree label (or a given text) split at tabs, the first
// field on the left half, the others sharing the right half.
#include "app/printing/PrintElement.h"
#include "platform/CString.h"

namespace printing {

class PrintNode;

class NVElement : public PrintElement {
public:
    NVElement(PrintNode* node, int level, const CString& text = CString())
        : PrintElement(level), nodeView(node), text(text)
    {
    }
    void draw(CPage& page, double& y, double lineHeight) override;

    PrintNode* nodeView;
    CString text;

protected:
    CString shownText() const;
    std::uint32_t style() const;
};

} // namespace printing
