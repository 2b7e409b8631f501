#pragma once
// The printer engine of a page: turns the drawing state into text, lines,
// boxes and pictures on the device.
#include "app/printing/PrintState.h"

namespace printing {

class CPrinter {
public:
    virtual ~CPrinter() = default;

    // Fills lastRight, lastHeight and lastRect; nothing drawn.
    virtual int measureText(PrintState& state, double spacing);
    // An empty text draws nothing and answers twice the point size.
    virtual int printText(PrintState& state, double spacing);
    virtual void drawLine(PrintState& state, int penWidth);
    virtual void drawBox(PrintState& state, int penWidth);
    // The bitmap file named by the state's text; 0 when it does not load.
    virtual int printBitmap(PrintState& state);

    // Tenths of a degree for the next printText, which resets it.
    int escapement = 0;

private:
    int layout(PrintState& state, bool draw);
};

ui::Color shadingColour(std::uint32_t fillFlags, bool& hollow);

} // namespace printing
