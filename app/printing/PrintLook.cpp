/*
 * Keeps the one look that the whole program shares: setCurrent copies into it, and a reference
 * from current() sees the change.
 */
#include "app/printing/PrintLook.h"

namespace printing {
namespace {

PrintLook& slot()
{
    static PrintLook look;
    return look;
}

} // namespace

PrintLook PrintLook::fromSettings(const FieldSources& sources)
{
    PrintLook look;
    look.fontName = readPrintFontName();
    look.fontSize = readPrintFontSize();
    // A size outside 1 to 72 becomes 9, since cell indents scale with it too.
    if (look.fontSize <= 0 || look.fontSize > 72)
        look.fontSize = 9;
    look.displayFontName = readDisplayFontName();
    look.sources = sources;
    return look;
}

const PrintLook& PrintLook::current() { return slot(); }
void PrintLook::setCurrent(const PrintLook& look) { slot() = look; }

} // namespace printing
