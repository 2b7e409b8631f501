#pragma once
// What the tree print-out reads of "PrintSetup", and its header and footer
// lines: three sections with field codes, filled by our own substitution so
// that nothing typed into a line is ever taken as a format.
#include <string>

#include "platform/CString.h"

namespace printing {

CString readPrintFontName();    // "FontName", "Arial Narrow"
int readPrintFontSize();        // "FontSize", 9
CString readDisplayFontName();  // "LCDFontName", "MeltaLCD"
bool readTreeFullyExpanded();   // "Tree fully expanded" is 1

// The texts of the fields that depend on the active document; empty
// without one. Date and time are taken when the print-out starts.
struct FieldSources {
    CString date;        // "%d %B %Y"
    CString time;        // "%H:%M"
    CString title;       // " <name>" of the device description
    CString lastSaved;   // "%d %B %Y"
    CString meterType;

    // Date and time of now, local.
    static FieldSources now();
};

struct HeaderFooterLine {
    CString left, centre, right;
};

// Splits one text at "&": each part after the first starts with its code
// letter (upper case only); "&&" gives "&", unknown letters stand for
// themselves.
CString expandFields(const CString& text, int pageNumber, int pageCount, const FieldSources& sources);

// The sections of a line without fields filled; the font prefix before
// "&L" is dropped.
HeaderFooterLine splitHeaderFooterLine(const CString& line);

// "H1" or "F1" (an empty value: the default line), fields filled; the
// footer's centre is always "internal use only".
HeaderFooterLine readHeaderFooterLine(const CString& name, int pageNumber, int pageCount,
                                      const FieldSources& sources);

} // namespace printing
