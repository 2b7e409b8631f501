#pragma once
// The exchange marks of a tree of parts as one text, for comparing what was
// written with what was read back.
#include <string>

#include "meterinterfacecat/morivacat/DescriptionComponent.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"

// Every part below the node, depth-first: touched, field-param and flagged
// as each part answers them.
inline std::string marksOf(const DescriptionComponent& node)
{
    std::string out;
    if (const auto* part = dynamic_cast<const MorivaPart*>(&node))
        out += std::string(part->isTouched() ? "T" : "-") + (part->isFieldParam() ? "P" : "-") +
               (part->isFlagged() ? "F" : "-") + " ";
    for (int i = 0; i < node.getChildCount(); ++i)
        out += marksOf(*node.getChild(i));
    return out;
}
