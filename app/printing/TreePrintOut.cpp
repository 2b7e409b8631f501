/*
 * Turns a tree of parameter nodes into print elements and sends the finished pages to a canvas.
 * buildPages() empties the handler and walks either the whole subtree or just the visible nodes;
 * both walks go through addWithSecondPass(), which calls addNodeElements() once or twice for a
 * node. There the kind of the node's print shape picks the elements, and the handler receives them
 * in print order. printPages() is a separate later step that draws whatever pages the handler
 * holds.
 */
#include "app/printing/TreePrintOut.h"

#include <algorithm>
#include <cstdlib>

#include "app/printing/CPage.h"
#include "app/printing/CPageInfo.h"
#include "app/printing/NVElement.h"
#include "app/printing/RoutingRow.h"
#include "app/printing/TableElement.h"
#include "app/printing/TableRowElement.h"
#include "app/printing/UINT16BitViewElement.h"
#include "base/CAppRegistry.h"
#include "base/Conversion.h"
#include "base/ToolKind.h"
#include "ui/PageCanvas.h"
#include "viewmodelcat/framework/NodeModel.h"

namespace printing {
namespace {

// Number of the text that takes the place of the value when a node is not available; see
// groupTable().
constexpr unsigned kDisabledText = 15798;

// The choice of the View page to show item ids beside the texts; other tool
// kinds than this program show them unless told not to.
bool showsNodeKeys()
{
    const DWORD byDefault = getToolKind() == ToolKind::ThisProgram ? 0 : 1;
    return CAppRegistry().readNumber("ViewModelCat", "ShowHelpID", byDefault) != 0;
}

// The result starts with a bar, which gives a row an empty first cell above the labels: two values
// A and B become "|A|B". Texts over 17 characters are cut to 17, and the ellipsis comes on top of
// that, making 20.
CString enumHeading(const NodeModel& model, bool ellipsis)
{
    CString cells;
    for (int i = 0; i < model.getEnumValueCount(); ++i) {
        CString t = model.getEnumValueText(i);
        if (t.GetLength() > 17)
            t = ellipsis ? t.Left(17) + "..." : t.Left(17);
        cells += "|" + t;
    }
    return cells;
}

// Without a separator, find() gives npos and the whole text is returned.
CString firstField(const CString& text, char sep)
{
    const std::string& s = text.str();
    return CString(s.substr(0, s.find(sep)));
}

// Builds two heading rows, the node's name up to '=' and the slanted column titles, then one row
// for each non-empty field of the readable text. The titles are the enum texts, or the tail of the
// model's spec when there are none.
std::unique_ptr<TableElement> dayTable(PrintNode* node, NodeModel& model, int level)
{
    auto table = std::make_unique<TableElement>(level);
    table->addHeadingRow(std::make_unique<TableRowElement>(node, firstField(node->printLabel(), '='), "", level, false,
                                                           0, 1, true, false, "", '|'));
    CString titles = enumHeading(model, false);
    if (!titles.IsEmpty())
        titles = titles.Mid(1);
    else
        titles = model.specTail();
    table->addHeadingRow(
        std::make_unique<TableRowElement>(node, titles, "", level + 1, true, 450, 4, false, false, "", '|'));
    const std::string text = model.readablePrintText().str();
    std::size_t from = 0;
    // The comparison includes text.size() so that the field after a final bar is still visited;
    // being empty, it adds no row. An empty text therefore ends after one round with no rows.
    while (from <= text.size()) {
        const std::size_t bar = text.find('|', from);
        const std::string field = text.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
        std::string row;
        std::size_t at = 0;
        // Names and values alternate around "%=", and only the pieces with an odd index are kept:
        // "from%=1%=to%=2" becomes the row "1|2".
        for (int k = 0;; ++k) {
            const std::size_t eq = field.find("%=", at);
            const std::string part = field.substr(at, eq == std::string::npos ? std::string::npos : eq - at);
            if (k % 2 == 1)
                row += (row.empty() ? "" : "|") + part;
            if (eq == std::string::npos)
                break;
            at = eq + 2;
        }
        if (!field.empty())
            table->addRow(std::make_unique<TableRowElement>(node, CString(row), "", level + 1, true, 0, 1, true, false,
                                                            "", '|'));
        if (bar == std::string::npos)
            break;
        from = bar + 1;
    }
    return table;
}

// A given text (the second pass's value line) stands as it is.
std::unique_ptr<TableElement> groupTable(PrintNode* node, NodeModel& model, int level, const CString& given)
{
    const PrintShape& shape = model.getPrintShape();
    CString text = given;
    // Only a text built here gets the unavailable wording and the title or key in front.
    if (text.IsEmpty()) {
        text = model.readablePrintText();
        if (!model.isAvailable())
            text = firstField(text, '\t') + "\t" + printText(kDisabledText);
        // A title in front takes precedence over the key. A node with key 42 and the text "Speed"
        // reads "42 : Speed" when keys are shown.
        if (shape.prefixTitle)
            text = model.title() + text;
        else if (showsNodeKeys())
            text = uint64ToString(model.getNodeKey()) + " : " + text;
    }
    auto table = std::make_unique<TableElement>(level);
    const int labels = shape.labelColumnCount;
    const std::string& s = text.str();
    std::size_t from = 0;
    while (from <= s.size()) {
        const std::size_t nl = s.find('\n', from);
        std::string line = s.substr(from, nl == std::string::npos ? std::string::npos : nl - from);
        // Lines may end in CR LF; the CR would otherwise be printed as part of the last cell.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Empty lines and lines of nothing but tabs add no row.
        if (line.find_first_not_of('\t') != std::string::npos) {
            // Leading tabs select a label column and are not counted as value cells, but no more
            // of them than there are label columns.
            std::size_t tabs = 0;
            while (tabs < line.size() && line[tabs] == '\t' && static_cast<int>(tabs) < labels)
                ++tabs;
            CString spec = shape.getColumnWidths();
            // Without widths of its own the line gets half a page per cell. With one label column,
            // "\tA\tB" has two cells after its leading tab and gets "0.5|0.5". For the excepted
            // view type the spec stays empty, and TableRowElement then divides the page evenly.
            if (spec.IsEmpty() && model.viewTypeCode() != 307) {
                const std::size_t cells = 1 + static_cast<std::size_t>(std::count(line.begin() + static_cast<std::ptrdiff_t>(tabs), line.end(), '\t'));
                for (std::size_t i = 0; i < cells; ++i)
                    spec += i ? "|0.5" : "0.5";
            }
            table->addRow(std::make_unique<TableRowElement>(node, CString(line), spec, level, false, 0, 1, false, true,
                                                            "", '\t'));
        }
        if (nl == std::string::npos)
            break;
        from = nl + 1;
    }
    table->keepTogether = false;
    return table;
}

// Nodes of these texts print their value line a second time.
bool hasSecondPass(const NodeModel& model)
{
    const CString extra = model.specTail();
    return extra.Find("27704") >= 0 || extra.Find("25996") >= 0;
}

void addWithSecondPass(PrintPageHandler& handler, PrintNode* node, int level, bool withHeading)
{
    addNodeElements(handler, node, level, withHeading, false);
    if (hasSecondPass(*node->getModel()))
        addNodeElements(handler, node, level, withHeading, true);
}

} // namespace

int computeLinesPerPage() { return 50; }

// Adds the elements of one node without its children. withHeading matters to kind 3 alone, and a
// kind not listed here adds nothing.
void addNodeElements(PrintPageHandler& handler, PrintNode* node, int level, bool withHeading, bool secondPass)
{
    NodeModel* model = node ? node->getModel() : nullptr;
    if (!model)
        return;
    PrintShape& shape = model->getPrintShape();
    // The second pass must not break the page again, or the value line would be forced away from
    // the line it follows.
    if (shape.startNewPage && !secondPass)
        handler.startNewPage();
    const CString label = secondPass ? model->readableTabbedValueText() : node->printLabel();
    // An empty text draws the tree label, which the second pass replaces.
    const CString lineText = secondPass ? label : CString();
    switch (shape.getKind()) {
    case 1:
        handler.addElement(std::make_unique<NVElement>(node, level, lineText));
        break;
    case 2: {
        CString cells = label;
        cells.str().assign(cells.str());
        // The label separates its cells with tabs, while the row below is split at bars, as its
        // width spec is.
        for (char& c : cells.str())
            if (c == '\t')
                c = '|';
        handler.addElement(std::make_unique<TableRowElement>(node, cells, shape.getColumnWidths(), level, false, 0, 1,
                                                             true, shape.getFlag(), "", '|'));
        break;
    }
    case 3:
        handler.addElement(std::make_unique<NVElement>(node, level, lineText));
        if (withHeading && model->getEnumValueCount() > 0) {
            // The titles stand above the children's columns, so widths and indent flag come from
            // the first child; a node without children uses its own.
            NodeModel* first = model->childCount() > 0 ? model->child(0) : model;
            handler.addElement(std::make_unique<TableRowElement>(node, enumHeading(*model, false),
                                                                 first->getPrintShape().getColumnWidths(), level,
                                                                 false, 450, 3, false, first->getPrintShape().getFlag(),
                                                                 "", '|'));
        }
        break;
    case 4: {
        // The direction is the number in the first field of the range; atoi gives 0 when there is
        // none.
        const RoutingRow row = makeRoutingRow(label, model->getValueString(),
                                              std::atoi(firstField(model->specRange(), '|').str().c_str()));
        handler.addElement(
            std::make_unique<TableRowElement>(node, row.cells, row.widthSpec, level, false, 0, 1, false, true, "", '|'));
        break;
    }
    case 5:
        handler.addElement(dayTable(node, *model, level));
        break;
    case 6:
        // With enum texts the name, the slanted titles and the check boxes become three elements.
        // Otherwise the name and the boxes share one.
        if (model->getEnumValueCount() > 0) {
            handler.addElement(std::make_unique<NVElement>(node, level, firstField(label, '\t')));
            handler.addElement(std::make_unique<TableRowElement>(node, enumHeading(*model, true),
                                                                 shape.getColumnWidths(), level, false, 450, 3, false,
                                                                 shape.getFlag(), "", '|'));
            // The label is a space because an empty one would make UINT16BitViewElement draw the
            // node's name again under the titles.
            handler.addElement(std::make_unique<UINT16BitViewElement>(node, level, " "));
        } else {
            CString name = firstField(label, '\t');
            name.TrimRight();
            handler.addElement(std::make_unique<UINT16BitViewElement>(node, level, name));
        }
        break;
    case 7:
        // On the first pass lineText is empty, which tells groupTable() to build the text itself.
        handler.addElement(groupTable(node, *model, level, lineText));
        break;
    default:
        break;
    }
}

// A node that is not shown in print takes its whole subtree with it. Levels are counted from the
// starting node, not taken from depth().
void addSubtree(PrintPageHandler& handler, PrintNode* node, int level)
{
    NodeModel* model = node ? node->getModel() : nullptr;
    if (!model || !model->isPrintShown())
        return;
    addWithSecondPass(handler, node, level, true);
    for (int i = 0; i < node->childCount(); ++i)
        addSubtree(handler, node->childAt(i), level + 1);
}

// Follows the order of the visible tree lines. Unlike addSubtree(), a node hidden from print is
// skipped alone and the walk goes on with the next visible one, and the first node is printed
// without asking isPrintShown().
void addVisibleNodes(PrintPageHandler& handler, PrintNode* first)
{
    if (!first)
        return;
    PrintNode* next = first->nextVisible();
    if (first->getModel())
        addWithSecondPass(handler, first, first->depth(), next && next->depth() > first->depth());
    for (PrintNode* node = next; node; node = next) {
        // Must come before the checks, as the continue below relies on next being set already.
        next = node->nextVisible();
        NodeModel* model = node->getModel();
        if (!model || !model->isPrintShown())
            continue;
        addWithSecondPass(handler, node, node->depth(), next && next->depth() > node->depth());
    }
}

void buildPages(PrintPageHandler& handler, PrintNode* root, bool fullyExpanded)
{
    // Elements are only ever appended here, so without clearing a second build would follow the
    // first.
    handler.clear();
    if (fullyExpanded)
        addSubtree(handler, root, 0);
    else
        addVisibleNodes(handler, root);
}

bool printPages(const PrintPageHandler& handler, ui::PageCanvas& canvas)
{
    const int count = handler.getPageCount(0);
    // The same resolution serves both directions of the page.
    const int upi = canvas.unitsPerInch();
    for (int i = 0; i < count; ++i) {
        ui::Painter* painter = canvas.beginPage();
        if (!painter)
            return false;
        const ui::Size size = canvas.pageSize();
        CPage page(0, 0, size.cx, size.cy, painter, 8, upi, upi);
        handler.getPage(i)->printPage(page, count);
    }
    return canvas.end();
}

} // namespace printing
