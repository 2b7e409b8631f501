#pragma once
// A page canvas for printing: pages of a given size in logical units
// (tenths of a millimetre), drawn with a Painter. Tests write PDF files;
// the program prints through the printer dialog.
#include <memory>
#include <string>
#include <string_view>

#include "ui/Painter.h"

namespace ui {

class PageCanvas {
public:
    virtual ~PageCanvas() = default;
    // Starts the next page (the first with the first call); the painter is
    // valid until the next call or end().
    virtual Painter* beginPage() = 0;
    // Finishes the document; false when it could not be written.
    virtual bool end() = 0;
    virtual int pageCount() const = 0;
    // The page size in logical units (0.1 mm).
    virtual Size pageSize() const = 0;

    // A PDF file of pages of that size (A4 portrait: 2100 x 2970).
    static std::unique_ptr<PageCanvas> pdf(const std::string& utf8Path, Size pageSize = {2100, 2970});
    // The printer the user picks in the print dialog; null when cancelled.
    static std::unique_ptr<PageCanvas> printer(std::string_view documentNameUtf8);
};

} // namespace ui
