#pragma once
// The parameter tree as print elements: one or a few per node by its print
// layout kind, poured into pages; and the pages onto a canvas.
#include "app/printing/PrintNode.h"
#include "app/printing/PrintPageHandler.h"

namespace ui {
class PageCanvas;
}

namespace printing {

// Without a printer to measure: 50.
int computeLinesPerPage();

void buildPages(PrintPageHandler& handler, PrintNode* root, bool fullyExpanded);
void addSubtree(PrintPageHandler& handler, PrintNode* node, int level);
void addVisibleNodes(PrintPageHandler& handler, PrintNode* first);
// The second pass prints the node's value line in place of its tree label.
void addNodeElements(PrintPageHandler& handler, PrintNode* node, int level, bool withHeading, bool secondPass);

// Every page of the handler on a page of its own; false when the canvas
// failed.
bool printPages(const PrintPageHandler& handler, ui::PageCanvas& canvas);

} // namespace printing
