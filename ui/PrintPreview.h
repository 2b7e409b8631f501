#pragma once
// The print preview window: the pages of a print-out as the printer would
// take them, drawn again whenever the preview needs them. Its own bar
// prints, turns the pages, shows one or two side by side, zooms and
// closes; Escape closes it too.
#include <functional>
#include <string>

#include "ui/PageCanvas.h"

namespace ui {

class PrintPreview {
public:
    using Render = std::function<void(PageCanvas&)>;
    using Print = std::function<void()>;

    // Opens the window (not modal) and draws the pages into it. The bar's
    // Print closes the preview and then calls print; without one it is
    // greyed.
    static PrintPreview* open(const std::string& titleUtf8, Render render, Print print = {});
    // The preview open now (the last one opened), or null.
    static PrintPreview* current();

    virtual ~PrintPreview() = default;
    virtual int pageCount() const = 0;
    virtual std::string title() const = 0;
    // Page index drawn at 100 dpi, for reading back.
    virtual Image pageImage(int index) const = 0;
    // The first page shown (from 1), how many are shown side by side, and
    // the zoom (1: the page's own size on the screen).
    virtual int currentPage() const = 0;
    virtual int pagesSideBySide() const = 0;
    virtual double zoomFactor() const = 0;
    virtual void close() = 0;
};

} // namespace ui
