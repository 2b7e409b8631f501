#include "app/devicedocs/NodeMarks.h"

#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"
#include "viewmodelcat/framework/NodeModel.h"

namespace {

constexpr DWORD kMarks = MorivaPartFlags::L_MARKED | MorivaPartFlags::P_FLAG;

DescriptionComponent* componentAt(DeviceDescription& description, const std::vector<int>& path)
{
    if (path.empty() || path[0] < 0 || path[0] >= description.getObjectCount())
        return nullptr;
    DescriptionComponent* at = description.getObject(path[0]);
    for (size_t k = 1; at != nullptr && k < path.size(); ++k)
        at = path[k] >= 0 && path[k] < at->getChildCount() ? at->getChild(path[k]) : nullptr;
    return at;
}

} // namespace

NodeMarks::NodeMarks(DeviceDescription* description, NodeModel* node) : m_description(description), m_node(node)
{
    if (!description || !node) {
        m_description = nullptr;
        return;
    }
    // Without a marked part anywhere there is nothing to keep or clear: a
    // walk over a long buffer's rows would find nothing.
    if (MorivaPart::markedParts() != 0) {
        std::vector<int> path;
        for (int i = 0; i < description->getObjectCount(); ++i) {
            const MorivaObject* object = description->getObject(i);
            if (!object)
                continue;
            path.assign(1, i);
            const Subtree marks = record(*object, path);
            if (marks.uniform && marks.flags != 0)
                m_marks.push_back({path, marks.flags, true});
        }
        description->clearFlagsOnAllObjects(kMarks, false);
    }
    ModelInfo subtree(description);
    node->collectPartsOfSubtree(subtree);
    // Both kinds: the runs of the trees read one or the other.
    subtree.setMarks(1);
    subtree.setMarks(3);
}

// A subtree whose parts all carry the same marks is one record; of a mixed
// one, each part whose marks differ from its children's.
NodeMarks::Subtree NodeMarks::record(const DescriptionComponent& node, std::vector<int>& path)
{
    Subtree here;
    const auto* part = dynamic_cast<const MorivaPart*>(&node);
    const DWORD own = part ? part->getFlags() & kMarks : 0;
    if (part) {
        here.hasParts = true;
        here.flags = own;
    }
    std::vector<std::pair<int, DWORD>> evenChildren;
    for (int i = 0; i < node.getChildCount(); ++i) {
        const DescriptionComponent* child = node.getChild(i);
        if (!child)
            continue;
        path.push_back(i);
        const Subtree below = record(*child, path);
        path.pop_back();
        if (!below.uniform) {
            here.uniform = false;
            continue;
        }
        if (!below.hasParts)
            continue;
        if (below.flags != 0)
            evenChildren.emplace_back(i, below.flags);
        if (!here.hasParts) {
            here.hasParts = true;
            here.flags = below.flags;
        } else if (here.flags != below.flags) {
            here.uniform = false;
        }
    }
    if (here.uniform)
        return here;
    if (own != 0)
        m_marks.push_back({path, own, false});
    for (const auto& [index, flags] : evenChildren) {
        path.push_back(index);
        m_marks.push_back({path, flags, true});
        path.pop_back();
    }
    return here;
}

void NodeMarks::restore(DeviceDescription* current)
{
    if (!m_description)
        return;
    const bool sameTree = current == m_description;
    m_description = nullptr;
    if (!sameTree)
        return;
    if (MorivaPart::markedParts() != 0)
        current->clearFlagsOnAllObjects(kMarks, false);
    for (const Mark& mark : m_marks) {
        DescriptionComponent* at = componentAt(*current, mark.path);
        if (!at)
            continue;
        if (mark.deep)
            at->setFlagsDeep(mark.flags, false);
        else if (auto* part = dynamic_cast<MorivaPart*>(at))
            part->setOwnFlags(mark.flags, false);
    }
    m_marks.clear();
}
