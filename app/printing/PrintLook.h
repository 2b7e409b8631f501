#pragma once
// The fonts and field texts of one print run, read once when its pages are
// built.
#include "app/printing/PrintSettings.h"

namespace printing {

struct PrintLook {
    CString fontName = "Arial Narrow";
    int fontSize = 9;
    CString displayFontName = "MeltaLCD";
    FieldSources sources;

    static PrintLook fromSettings(const FieldSources& sources);
    // The run's look (the defaults before any run).
    static const PrintLook& current();
    static void setCurrent(const PrintLook& look);
};

} // namespace printing
