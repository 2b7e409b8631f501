/*
 * Splits a delimited text into cells and draws them side by side as one printed row. The
 * constructor settles the cells, their widths as fractions of the page and their code letters;
 * draw() then walks the cells from left to right and moves the caller's y below the row. The
 * number of label columns comes from the node's print shape, so the same text can be laid out
 * differently for another node.
 */
#include "app/printing/TableRowElement.h"

#include <cstdlib>

#include "app/printing/CPage.h"
#include "app/printing/NodeCell.h"
#include "app/printing/PrintLook.h"
#include "app/printing/PrintNode.h"
#include "viewmodelcat/framework/NodeModel.h"

namespace printing {
namespace {

// With keepEmpty a blank between two separators stays a cell, so later cells keep their columns:
// "a||b" gives three fields, and an empty text gives one empty field. Without it blanks are
// dropped.
std::vector<CString> splitFields(const std::string& s, char sep, bool keepEmpty)
{
    std::vector<CString> out;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = s.find(sep, from);
        const std::string field = s.substr(from, at == std::string::npos ? std::string::npos : at - from);
        if (keepEmpty || !field.empty())
            out.emplace_back(field);
        if (at == std::string::npos)
            break;
        from = at + 1;
    }
    return out;
}

} // namespace

TableRowElement::TableRowElement(PrintNode* node, const CString& cellText, const CString& widthSpec, int level,
                                 bool heading, int angle_, int lines, bool rules, bool noIndent_,
                                 const CString& codes, char separator)
    : NVElement(node, level), lineCount(lines > 0 ? lines : 1), verticalRules(rules), headingStyle(heading),
      noIndent(noIndent_), cellCodes(codes)
{
    angle = angle_;
    cells = splitFields(cellText.str(), separator, true);
    NodeModel* model = node ? node->getModel() : nullptr;
    labelColumns = model ? model->getPrintShape().labelColumnCount : 0;
    if (widthSpec.IsEmpty()) {
        // Labels share the first column, so only the remaining cells divide the page evenly: 4
        // cells with 1 label column give three widths of 1/3. The lower bound of 1 prevents a
        // division by zero when labels use up the cells.
        const int n = std::max(1, static_cast<int>(cells.size()) - labelColumns);
        columnWidths.assign(static_cast<std::size_t>(n), 1.0 / n);
    } else {
        for (const CString& part : splitFields(widthSpec.str(), '|', false))
            columnWidths.push_back(std::atof(part.str().c_str()));
    }
    if (cellCodes.IsEmpty())
        cellCodes = CString('N', static_cast<int>(cells.size()));
}

void TableRowElement::draw(CPage& page, double& y, double lineHeight)
{
    std::uint32_t s = style();
    if (headingStyle)
        s = printing::headingStyle(s);
    const auto widthAt = [&](int j) { return j >= 0 && j < static_cast<int>(columnWidths.size()) ? columnWidths[static_cast<std::size_t>(j)] : 0.0; };
    const auto codeAt = [&](int j) { return j >= 0 && j < cellCodes.GetLength() ? cellCodes.str()[static_cast<std::size_t>(j)] : 'N'; };
    const double first = columnWidths.size() <= 1 ? 1.0 : columnWidths[0];
    double x = 0.0;
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        // Label cells share one right edge, the first column's width. Even an empty one moves x
        // there, so value cells start at the same place whichever label is filled.
        if (labelColumns != 0 && i <= labelColumns) {
            if (!cells[static_cast<std::size_t>(i)].IsEmpty())
                drawCell(page, cells[static_cast<std::size_t>(i)], y, s, lineHeight, level, angle,
                         {static_cast<double>(i), first, lineCount, noIndent, codeAt(i) == 'L'});
            x = first;
            continue;
        }
        // Width 0 went to the labels; with one label column, cell 2 takes width 1.
        const int j = i - labelColumns;
        const double end = codeAt(j) == 'W' ? 1.0 : x + widthAt(j);
        drawCell(page, cells[static_cast<std::size_t>(i)], y, s, lineHeight, level, angle,
                 {x, end, lineCount, noIndent, codeAt(j) == 'L'});
        x += widthAt(j);
    }
    if (verticalRules) {
        const double w = page.pageWidthInches();
        // The rules share only the width right of the indent. Without an indent, widths 0.5 and
        // 0.25 on an 8 inch page put them at 4 and 6 inches, less half a cell gap.
        const double indent = noIndent ? 0.0 : 0.015 * PrintLook::current().fontSize * level;
        double sum = 0.0;
        for (int k = 1; k < static_cast<int>(cells.size()); ++k) {
            sum += widthAt(k - 1);
            const double at = indent + (w - indent) * sum - kCellGap / 2;
            page.drawLine(y + lineHeight, at, y, at, 1, 0);
        }
    }
    y += lineCount * lineHeight;
}

} // namespace printing
