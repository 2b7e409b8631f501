#pragma once
// Joining a view mask to a loaded tree: the root takes the mask into its
// list at the index (-1 appends) and every node gets the mask's element
// for its effective key at the same index.
class NodeModel;
class RootViewModel;
class ViewMask;

void assignViewMaskToTree(RootViewModel* root, ViewMask* mask, int index);
// A new mask whose elements are all fresh.
void createEmptyViewMaskForTree(RootViewModel* root, ViewMask* mask, int index);
void addMaskElementsToSubtree(NodeModel* node, ViewMask* mask, int index);
void addNewMaskElementsToSubtree(NodeModel* node, ViewMask* mask, int index);
