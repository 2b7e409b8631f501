/*
 * Splits a table text into rows and cells and writes them into a grid model. All rows are split
 * before the model is sized, because its width is that of the longest row. An optional callback is
 * asked along the way and can stop the work.
 */
#include "views/profiles/ProfileGridFill.h"

#include <algorithm>

#include "ui/Text.h"

std::vector<CString> splitProfileText(const CString& text, const CString& separator, bool keepEmpty)
{
    std::vector<CString> pieces;
    if (separator.IsEmpty()) {
        if (keepEmpty || !text.IsEmpty())
            pieces.push_back(text);
        return pieces;
    }
    // With ";" the text "a;;b" gives "a", "", "b", or just "a", "b" when empty pieces are dropped.
    // An empty text gives one empty piece or none.
    int start = 0;
    while (true) {
        const int at = text.Find(separator.GetString(), start);
        const CString piece = at < 0 ? text.Mid(start) : text.Mid(start, at - start);
        if (keepEmpty || !piece.IsEmpty())
            pieces.push_back(piece);
        if (at < 0)
            break;
        start = at + separator.GetLength();
    }
    return pieces;
}

ProfileGridFill fillProfileGrid(ui::GridModel& grid, const CString& table, const CString& rowSeparator,
                                const CString& fieldSeparator, const std::function<bool(int, int)>& step)
{
    ProfileGridFill fill;
    const std::vector<CString> rows = splitProfileText(table, rowSeparator, false);
    std::vector<std::vector<CString>> cells;
    cells.reserve(rows.size());
    for (const CString& r : rows) {
        cells.push_back(splitProfileText(r, fieldSeparator, true));
        fill.columns = std::max(fill.columns, static_cast<int>(cells.back().size()));
    }
    fill.rows = static_cast<int>(cells.size());
    fill.filled = fill.rows;
    if (step && !step(0, fill.rows)) {
        fill.filled = 0;
        return fill;
    }
    // Emptied first, so that the unwritten trailing cells of a short row do not depend on the
    // previous table.
    grid.setSize(0, 0);
    grid.setSize(fill.rows, fill.columns);
    for (int r = 0; r < fill.rows; ++r) {
        // For 2500 rows this asks at 1000 and 2000. On a stop the model keeps its full size with
        // rows 0 to r - 1 written; trimming is left to the caller.
        if (step && r > 0 && r % 1000 == 0 && !step(r, fill.rows)) {
            fill.filled = r;
            return fill;
        }
        const std::vector<CString>& line = cells[static_cast<size_t>(r)];
        for (size_t c = 0; c < line.size(); ++c)
            grid.cell(r, static_cast<int>(c)).text = ui::toUtf8(line[c]);
    }
    return fill;
}
