#pragma once
// The print preview window: the pages of a print-out as the printer would
// take them, drawn again whenever the preview needs them.
#include <functional>
#include <string>

#include "ui/PageCanvas.h"

namespace ui {

class PrintPreview {
public:
    using Render = std::function<void(PageCanvas&)>;

    // Opens the window (not modal) and draws the pages into it.
    static PrintPreview* open(const std::string& titleUtf8, Render render);
    // The preview open now (the last one opened), or null.
    static PrintPreview* current();

    virtual ~PrintPreview() = default;
    virtual int pageCount() const = 0;
    virtual std::string title() const = 0;
    // Page index drawn at 100 dpi, for reading back.
    virtual Image pageImage(int index) const = 0;
    virtual void close() = 0;
};

} // namespace ui
