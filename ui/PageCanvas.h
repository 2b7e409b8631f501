#pragma once
// A page canvas for printing: pages of a given size in logical units
// (tenths of a millimetre), drawn with a Painter. Tests write PDF files;
// the program prints through the printer dialog.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ui/Painter.h"

namespace ui {

class Window;

class PageCanvas {
public:
    virtual ~PageCanvas() = default;
    // Starts the next page (the first with the first call); the painter is
    // valid until the next call or end().
    virtual Painter* beginPage() = 0;
    // Finishes the document; false when it could not be written.
    virtual bool end() = 0;
    virtual int pageCount() const = 0;
    // The size of the part of the page that is printed on, in logical units
    // (0.1 mm; pixels of a raster canvas): a printer's paper less the
    // margins it cannot reach. The painter's origin is that part's corner.
    virtual Size pageSize() const = 0;
    // Logical units per inch: 254, or the raster canvas's dpi.
    virtual int unitsPerInch() const { return 254; }
    // A page drawn so far, as a picture (raster canvas only; else empty).
    virtual Image pageImage(int /*index*/) const { return Image(); }

    // A PDF file of pages of that size (A4 portrait: 2100 x 2970; a width
    // above the height is a landscape page), the owner's alone: what is
    // printed is the description's data. Null when the file cannot be made.
    static std::unique_ptr<PageCanvas> pdf(const std::string& utf8Path, Size pageSize = {2100, 2970});
    // Pages of white pixels at that resolution, kept as pictures (tests).
    static std::unique_ptr<PageCanvas> raster(Size pixels, int dpi);
    // The printer the user picks in the print dialog; null when cancelled.
    // With a sink set the sink answers the dialog. A print to a file is
    // written as pdf() writes, on the printer's paper within its margins.
    static std::unique_ptr<PageCanvas> printer(std::string_view documentNameUtf8);

};

// The one printer the program keeps: its name and paper, and the
// orientation, reach the print dialog, the preview and PDF pages.
struct PrinterChoice {
    std::string printerName; // UTF-8; empty: the system's default printer
    std::string paper;       // the toolkit's key of a paper size ("A4", "Letter"); empty or unknown: A4
    bool landscape = false;
};
void setPrinterChoice(const PrinterChoice& choice);
PrinterChoice printerChoice();
// The printer set-up dialog over the kept printer; true on OK, and the
// choice is then what the user picked.
bool runPrinterSetup(Window* parent);
// Answers the printer set-up dialog: it gets the choice shown and changes
// it; false for Cancel. Returns the sink it replaces.
using PrinterSetupSink = std::function<bool(PrinterChoice&)>;
PrinterSetupSink setPrinterSetupSink(PrinterSetupSink sink);

struct PrintDialogRequest {
    std::string documentName; // UTF-8
};
// Answers the print dialog: the PDF file the pages go to (on the kept
// printer's paper, within its margins, as a print to a file from the
// dialog), or empty for Cancel. Returns the sink it replaces.
using PrintDialogSink = std::function<std::string(const PrintDialogRequest&)>;
PrintDialogSink setPrintDialogSink(PrintDialogSink sink);

} // namespace ui
