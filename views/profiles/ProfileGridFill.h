#pragma once
// The grid model of a profile table text: rows at the row separator (empty
// rows dropped), cells at the field separator (empty cells kept), as many
// columns as the longest row has.
#include <functional>
#include <vector>

#include "platform/CString.h"
#include "ui/Grid.h"

// Split at a separator of one or more characters.
std::vector<CString> splitProfileText(const CString& text, const CString& separator, bool keepEmpty);

struct ProfileGridFill {
    int rows = 0;    // rows of the table
    int filled = 0;  // rows written into the model
    int columns = 0;
};

// Sizes the model and writes the texts without telling its change handler
// for each cell. step(row, rows) is asked before row 0 and every 1000 rows;
// when it answers false the fill stops there and leaves the model alone.
ProfileGridFill fillProfileGrid(ui::GridModel& grid, const CString& table, const CString& rowSeparator,
                                const CString& fieldSeparator, const std::function<bool(int, int)>& step = {});
