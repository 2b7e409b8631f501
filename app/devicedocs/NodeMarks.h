#pragma once
// While a run of one tree node lives, the exchange marks of the tree are
// those of the node's subtree; the marks the user had come back afterwards.
// The run may replace parts (an any-typed value that changes its kind, an
// array that changes its length) or the whole tree: the user's marks are
// kept by their place in the tree, not by pointer, and put back on what
// stands there after the run.
#include <vector>

#include "base/SubjectWatch.h"
#include "platform/Types.h"

class DescriptionComponent;
class DeviceDescription;
class NodeModel;

class NodeMarks {
public:
    NodeMarks(DeviceDescription* description, NodeModel* node);
    NodeMarks(const NodeMarks&) = delete;
    NodeMarks& operator=(const NodeMarks&) = delete;

    // The node, null once its model went during the run.
    NodeModel* getNode() const { return m_node.get(); }

    // Puts the user's marks back on the tree as it stands now; a tree that
    // is not the one marked keeps what it has. Once.
    void restore(DeviceDescription* current);

private:
    // The marks of one part (or of a whole subtree that carries the same
    // marks throughout), by the child indices from the description.
    struct Mark {
        std::vector<int> path;
        DWORD flags;
        bool deep;
    };
    struct Subtree {
        bool uniform = true;
        bool hasParts = false;
        DWORD flags = 0;
    };
    Subtree record(const DescriptionComponent& node, std::vector<int>& path);

    DeviceDescription* m_description = nullptr;
    SubjectWatch<NodeModel> m_node;
    std::vector<Mark> m_marks;
};
