#pragma once
// One cell of a node's row on the page, and the text style of a node.
#include <cstdint>

#include "platform/CString.h"

class NodeModel;

namespace printing {

class CPage;

struct CellSpan {
    double xStart = 0.0; // 1 or more: indent steps
    double xEnd = 1.0;
    int lines = 1;
    bool noIndent = false;
    bool displayFont = false;
};

void drawCell(CPage& page, const CString& text, double y, std::uint32_t style, double lineHeight, int level,
              int angle, const CellSpan& span);

// A forced state decides alone (italic when its value is set); else
// strike-out for a node hidden by its masks, italic for a read-only one;
// bold with children.
std::uint32_t nodeTextStyle(const NodeModel* model);
std::uint32_t headingStyle(std::uint32_t style);

// The gap kept at a cell's right end.
constexpr double kCellGap = 0.05;

} // namespace printing
