#pragma once
// Walks over a tree of node models: the node lines of a view-model file
// (each with a comment that shows how every view mask treats the node), and
// the short labels (node key, short-name address) of the tree view.
#include <ostream>

#include "platform/CString.h"

class DeviceDescription;
class LORNEMap;
class NodeModel;

// The node's line, then, depth first, those of its children one level
// deeper.
void writeNodeLines(std::ostream& out, const LORNEMap& lorneMap, DeviceDescription* description, NodeModel* node,
                    int depth);
// Sets the help text of the node and of every node below it to its label.
// counter starts at 0 and is shared by the whole walk.
void labelTreeNodes(NodeModel* node, int& counter, bool noShortNames, bool showAllShortNames);
// "0x" and four hex digits, or empty.
CString getShortNameText(NodeModel* node);
