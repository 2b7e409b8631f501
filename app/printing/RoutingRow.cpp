/*
 * Builds two parallel lists for a routing row, cell texts and cell widths, which must keep the
 * same number of fields. The arrow depends on the direction and the value's last character.
 */
#include "app/printing/RoutingRow.h"

#include <cstdio>
#include <string>

namespace printing {
namespace {

std::string widthField(double value)
{
    // Cut to seven characters, bar included: 0.5 / 3 gives "|0.1666".
    char buf[32];
    std::snprintf(buf, sizeof buf, "|%f", value);
    return std::string(buf).substr(0, 7);
}

} // namespace

RoutingRow makeRoutingRow(const CString& treeText, const CString& valueText, int direction)
{
    const std::string& w = valueText.str();
    const std::string name = treeText.str().substr(0, treeText.str().find('\t'));
    RoutingRow row;
    if (w.empty()) {
        row.cells = CString(name);
        row.widthSpec = "0.5";
        return row;
    }
    const bool in = w.back() == '1';
    const char* glyph = direction == 0 ? "| |  " : direction == 1 ? (in ? "|--|->" : "|-/|->")
                                                                  : (in ? "|<-|--" : "|<-|\\-");
    std::string cells = name + glyph;
    const std::size_t e = w.size();
    const std::string a = widthField(0.5 / static_cast<double>(e + 1));
    std::string spec = "0.5" + a + widthField(1.0 / static_cast<double>(e));
    // The last two positions get no cell here; writing i + 2 < e avoids unsigned wrap for a single
    // character. Value "0121" with direction 1 adds "|--|->|-|1" to the name, with widths
    // "0.5|0.1000|0.2500|0.1000|0.1000".
    for (std::size_t i = 0; i + 2 < e; ++i) {
        cells += w[i] == '0' ? "|-" : w[i] == '1' ? "|1" : w[i] == '2' ? "|0" : "|";
        spec += a;
    }
    row.cells = CString(cells);
    row.widthSpec = CString(spec);
    return row;
}

} // namespace printing
