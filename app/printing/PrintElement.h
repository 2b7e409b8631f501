#pragma once
// One piece of a print-out: a number of text lines that a page takes whole,
// or that splits where it may. Positions are in inches on the page.
#include <memory>

namespace printing {

class CPage;

class PrintElement {
public:
    PrintElement() = default;
    explicit PrintElement(int level) : level(level) {}
    virtual ~PrintElement() = default;

    virtual int getLineCount() const { return 1; }
    virtual void draw(CPage& /*page*/, double& /*y*/, double /*lineHeight*/) {}
    // A front part of at most free lines, or none; what it takes leaves this.
    virtual std::unique_ptr<PrintElement> split(int /*freeLines*/) { return nullptr; }

    int level = 0;
    int angle = 0;
    bool keepTogether = true;
};

} // namespace printing
