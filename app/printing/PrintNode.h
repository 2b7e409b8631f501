#pragma once
// What the print-out needs of a node of the tree view: its model, its
// children, the label the tree shows and its place in the display order.
#include "platform/CString.h"

class NodeModel;

namespace printing {

class PrintNode {
public:
    virtual ~PrintNode() = default;
    virtual NodeModel* getModel() const = 0;
    virtual int childCount() const = 0;
    virtual PrintNode* childAt(int index) const = 0;
    virtual CString printLabel() const = 0;
    // The next node shown in the tree (an expanded node's first child).
    virtual PrintNode* nextVisible() const = 0;
    virtual int depth() const = 0;
};

} // namespace printing
