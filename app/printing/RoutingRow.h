#pragma once
// The cells of one row of a routing diagram: the node's name, an arrow for
// its direction and one cell per position of its value ("0" none, "1" in,
// "2" out).
#include "platform/CString.h"

namespace printing {

struct RoutingRow {
    CString cells;      // separated by "|"
    CString widthSpec;  // "|"-separated fractions of the page width
};

// direction: the first "|"-field of the model's second extra text. An empty
// value gives the name cell alone.
RoutingRow makeRoutingRow(const CString& treeText, const CString& valueText, int direction);

} // namespace printing
