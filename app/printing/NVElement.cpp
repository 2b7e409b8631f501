/*
 * Draws one node line as a row of cells. The text is split at tabs, the style comes from the
 * node's model, and drawCell places each field; y then moves down one line, which the caller
 * relies on to place what follows.
 */
#include "app/printing/NVElement.h"

#include <vector>

#include "app/printing/NodeCell.h"
#include "app/printing/PrintNode.h"

namespace printing {
namespace {

std::vector<CString> splitTabs(const CString& text)
{
    // The result holds at least one field, even for empty text, so draw may read fields[0]
    // unchecked.
    std::vector<CString> fields;
    const std::string& s = text.str();
    std::size_t from = 0;
    while (true) {
        const std::size_t tab = s.find('\t', from);
        fields.emplace_back(s.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
        if (tab == std::string::npos)
            break;
        from = tab + 1;
    }
    return fields;
}

} // namespace

CString NVElement::shownText() const
{
    // A given text wins over the node's label; with neither, the line is drawn empty.
    if (!text.IsEmpty() || !nodeView)
        return text;
    return nodeView->printLabel();
}

std::uint32_t NVElement::style() const { return nodeTextStyle(nodeView ? nodeView->getModel() : nullptr); }

void NVElement::draw(CPage& page, double& y, double lineHeight)
{
    const std::vector<CString> fields = splitTabs(shownText());
    const std::uint32_t s = style();
    const std::size_t n = fields.size();
    if (n == 1) {
        drawCell(page, fields[0], y, s, lineHeight, level, angle, {0.0, 1.0, 1, false, false});
    } else {
        drawCell(page, fields[0], y, s, lineHeight, level, angle, {0.0, 0.5, 1, false, false});
        for (std::size_t i = 1; i < n; ++i) {
            // With three fields, the second spans 0.5 to 0.75 and the third 0.75 to 1.0.
            const double a = 0.5 + (i - 1) * 0.5 / (n - 1);
            const double b = 0.5 + i * 0.5 / (n - 1);
            drawCell(page, fields[i], y, s, lineHeight, level, angle, {a, b, 1, true, false});
        }
    }
    y += lineHeight;
}

} // namespace printing
