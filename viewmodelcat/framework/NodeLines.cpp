/*
 * Walks a tree of nodes to write one text line per node or to give each node a short label as its
 * help text. Both walks go depth first, a node before its children, and skip null nodes. The label
 * walk shares one counter and one set of settings, which are read when the counter is 0. A label
 * joins the node key and the short-name address that getShortNameText finds through the node's
 * bound parts.
 */
#include "viewmodelcat/framework/NodeLines.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "base/CAppRegistry.h"
#include "base/Conversion.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaMember.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"
#include "viewmodelcat/framework/LORNEMap.h"
#include "viewmodelcat/framework/NodeModel.h"
#include "viewmodelcat/framework/ViewMaskElement.h"

namespace {

// Kept from the first node of a labelling run to the next run.
struct LabelSettings {
    bool showAllShortNames = false;
    DWORD showHelpId = 0;
    DWORD showShortName = 1;
} g_labelSettings;

CString className(const NodeModel& node)
{
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status);
    CString text = status == 0 && name ? CString(name) : CString(typeid(node).name());
    // The demangler allocates its result with malloc, so it is released with free; on failure the
    // pointer is null, which free accepts.
    std::free(name);
    return text;
}

CString quoted(const CString& text)
{
    return " \"" + text + "\"";
}

} // namespace

void writeNodeLines(std::ostream& out, const LORNEMap& lorneMap, DeviceDescription* description, NodeModel* node,
                    int depth)
{
    if (!node)
        return;
    // Two blanks for each level of depth.
    CString line(' ', 2 * depth);
    line += className(*node) + " " + uint64ToString(node->getNodeKey()) + " ";
    ModelInfo bindings(description);
    node->collectParts(bindings);
    if (bindings.allInDescription())
        line += bindings.getReferenceString() + " ";
    else
        line += "Not_in_this_ DD";
    line += " " + node->quotedTitle();
    line += quoted(node->getLinkSpec()) + quoted(node->getLorneLink()) +
            quoted(uint64ToString(lorneMap.findNumber(node))) + " ";
    line += " // ";
    // Four brackets per mask: own write access, effective write access, own visibility, effective
    // visibility. Blanks mean unrestricted, so a mask that leaves the node writable itself but
    // read-only in effect, and visible, gives "M(0)[  ][rt][  ][  ]".
    for (int i = 0; i < node->getMaskElementCount(); ++i) {
        const ViewMaskElement* e = node->getMaskElement(i);
        line += "M(" + uint64ToString(static_cast<std::uint64_t>(i)) + ")";
        line += CString("[") + (e->isReadWrite() ? "  " : "r ") + "]";
        line += CString("[") + (e->isEffectivelyReadWrite() ? "  " : "rt") + "]";
        line += CString("[") + (e->isVisible() ? "  " : "h ") + "]";
        line += CString("[") + (e->isEffectivelyVisible() ? "  " : "ht") + "]";
    }
    out << line.GetString() << "\r\n";
    out.flush();
    for (int i = 0; i < node->childCount(); ++i)
        writeNodeLines(out, lorneMap, description, node->child(i), depth + 1);
}

CString getShortNameText(NodeModel* node)
{
    ModelInfo bindings;
    node->collectParts(bindings);
    // A node that binds nothing itself, such as a folder, borrows the address from the parts below
    // it.
    if (bindings.getObjectCount() == 0 && bindings.getAttributeCount() == 0 && bindings.getPartCount() == 0)
        node->collectPartsOfSubtree(bindings);
    // Later finds overwrite earlier ones: the member of the first part wins over the first object,
    // and that over the first attribute.
    WORD address = 0;
    if (const MorivaAttribute* attribute = bindings.getAttribute(0))
        address = attribute->getShortName();
    if (const MorivaObject* object = bindings.getObject(0))
        address = object->getShortName();
    if (const MorivaPart* part = bindings.getPart(0); part && part->getMember())
        address = part->getMember()->getShortName();
    // Addresses up to 900 are shown only when all short names are wanted, and 0 is not shown at
    // all. 901 gives "0x0385"; 900 gives an empty text unless the flag is set.
    if (address > 900 || (address != 0 && g_labelSettings.showAllShortNames)) {
        CString text;
        text.Format("0x%04X", static_cast<unsigned>(address));
        return text;
    }
    return CString();
}

void labelTreeNodes(NodeModel* node, int& counter, bool noShortNames, bool showAllShortNames)
{
    if (!node)
        return;
    // The settings are read once per walk, at its first node. A walk started with another counter
    // value would run on the settings of the walk before.
    if (counter == 0) {
        g_labelSettings.showAllShortNames = showAllShortNames;
        CAppRegistry registry;
        g_labelSettings.showHelpId = registry.readNumber("ViewModelCat", "ShowHelpID", 0);
        g_labelSettings.showShortName = registry.readNumber("ViewModelCat", "ShowShortName", 1);
    }
    CString prefix;
    if (g_labelSettings.showHelpId == 1)
        prefix = uint64ToString(node->getNodeKey());
    if (!prefix.IsEmpty())
        prefix += " : ";
    if (!noShortNames && g_labelSettings.showShortName == 1) {
        // The first node of the walk gets no short name when it already carries a key prefix.
        if (counter > 0 || prefix.IsEmpty()) {
            const CString shortName = getShortNameText(node);
            if (!shortName.IsEmpty())
                prefix += shortName + " : ";
        } else {
            prefix += " : ";
        }
    }
    // Counted before the children are visited, so that none of them is taken for the first node.
    ++counter;
    node->setHelpText(prefix);
    for (int i = 0; i < node->childCount(); ++i)
        labelTreeNodes(node->child(i), counter, noShortNames, showAllShortNames);
}
