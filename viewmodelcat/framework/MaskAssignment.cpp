/*
 * Hangs the elements of a view mask onto the nodes of a loaded tree, either by reusing the
 * elements the mask has or by creating new ones. The root takes the mask first, then a walk from
 * parent to children gives each node an element at the same index. That shared index is what ties
 * a node's element to its mask, so both steps must use the same value.
 */
#include "viewmodelcat/framework/MaskAssignment.h"

#include "base/SaveStatusBar.h"
#include "viewmodelcat/framework/ResourceText.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/framework/ViewMask.h"
#include "viewmodelcat/framework/ViewMaskElement.h"

namespace {

constexpr UINT kAssignText = 14504;
constexpr UINT kCreateEmptyText = 14505;

} // namespace

void addMaskElementsToSubtree(NodeModel* node, ViewMask* mask, int index)
{
    // The element is looked up by the effective key, so nodes that inherit a key from an ancestor
    // ask the mask with the same key as that ancestor.
    ViewMaskElement* element = mask->findOrCreateElement(node->getNodeKey());
    node->insertMaskElement(element, index);
    element->setOwner(mask);
    for (int i = 0; i < node->childCount(); ++i)
        if (NodeModel* c = node->child(i))
            addMaskElementsToSubtree(c, mask, index);
}

void addNewMaskElementsToSubtree(NodeModel* node, ViewMask* mask, int index)
{
    node->insertMaskElement(mask->createElement(node->getNodeKey()), index);
    for (int i = 0; i < node->childCount(); ++i)
        if (NodeModel* c = node->child(i))
            addNewMaskElementsToSubtree(c, mask, index);
}

void assignViewMaskToTree(RootViewModel* root, ViewMask* mask, int index)
{
    CString text;
    resourceText::format(text, kAssignText, {mask->getName()});
    // The status text stays up until the function returns, and so covers the whole walk.
    SaveStatusBar status(text);
    root->insertViewMask(mask, index);
    addMaskElementsToSubtree(root, mask, index);
}

void createEmptyViewMaskForTree(RootViewModel* root, ViewMask* mask, int index)
{
    SaveStatusBar status(resourceText::load(kCreateEmptyText));
    root->insertViewMask(mask, index);
    mask->setViewModelName(root->getFilePath());
    mask->setName(CString());
    addNewMaskElementsToSubtree(root, mask, index);
}
