#pragma once
// "SysTreeView32": a tree of items with an image, a state image (drawn by the
// layer before the item's image; 0 = none) and a number of the program's.
// TVN_SELCHANGED when the selection changes, NM_DBLCLK, NM_RCLICK,
// TVN_ITEMEXPANDED (row = 1 expanded, 0 collapsed; param = the item) and
// TVN_STATEIMAGECLICK (row = the item's state image index) reach the parent.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Window.h"

namespace ui {

// Items are handles; null is "no item" and the root's parent.
struct TreeItemTag;
using TreeItem = TreeItemTag*;

class Tree : public Window {
public:
    bool create(Window* parent, int id, const Rect& rect, Style style = WS_CHILD | WS_VISIBLE | WS_BORDER);

    // The pictures by index; index 0 of the state images is never drawn.
    void setImageList(const std::vector<Image>& images);
    void setStateImageList(const std::vector<Image>& images);

    // After is null: appended as the last child; after is the parent
    // itself: inserted as the first child.
    TreeItem insertItem(TreeItem parent, std::string_view utf8, int image = -1, TreeItem after = nullptr);
    // Many items at once: made apart, each given what it shows while no view
    // hears of it, then placed together (after as above). An item made and
    // never placed is the maker's to delete.
    TreeItem makeItem(std::string_view utf8, int image = -1);
    void insertItems(TreeItem parent, const std::vector<TreeItem>& items, TreeItem after = nullptr);
    void deleteItem(TreeItem item);
    // The item's children go together.
    void deleteChildItems(TreeItem item);
    void deleteAllItems();

    std::string getItemText(TreeItem item) const;
    void setItemText(TreeItem item, std::string_view utf8);
    int getItemImage(TreeItem item) const;
    void setItemImage(TreeItem item, int image);
    int getStateImage(TreeItem item) const;
    void setStateImage(TreeItem item, int stateImage);
    std::intptr_t getItemData(TreeItem item) const;
    void setItemData(TreeItem item, std::intptr_t data);
    void setItemBold(TreeItem item, bool bold);
    bool isItemBold(TreeItem item) const;
    // Overlay n (1 to 15) draws image `image` over an item's image.
    void setOverlayImage(int overlay, int image);
    // 0: no overlay.
    void setItemOverlay(TreeItem item, int overlay);
    int getItemOverlay(TreeItem item) const;
    // The highlight (TVIS_SELECTED): an item is drawn selected while it has
    // it. Selecting an item moves the highlight from the old one to it.
    void setItemHighlight(TreeItem item, bool on);
    bool isItemHighlighted(TreeItem item) const;
    // The items that have the highlight, found without a walk of the tree.
    std::vector<TreeItem> highlightedItems() const;
    void setItemColor(TreeItem item, Color color);
    // An item without child items yet shows the expand button all the same;
    // fillChildren gives it its children when it opens or they are asked
    // for (getChild, getChildCount, getCount).
    void setItemHasChildren(TreeItem item, bool children);
    virtual void fillChildren(TreeItem item);

    TreeItem getRoot() const; // the first top-level item
    TreeItem getParentItem(TreeItem item) const;
    TreeItem getChild(TreeItem item) const; // first child; null: first top-level
    TreeItem getNextSibling(TreeItem item) const;
    TreeItem getPrevSibling(TreeItem item) const;
    int getChildCount(TreeItem item) const;
    // Every item, those still to be filled in included.
    int getCount() const;

    TreeItem getSelected() const;
    void select(TreeItem item);
    void expand(TreeItem item, bool expand = true);
    bool isExpanded(TreeItem item) const;
    void ensureVisible(TreeItem item);
    // The item's row rectangle in client coordinates (empty when hidden).
    Rect getItemRect(TreeItem item) const;
    // The item under a client point, null when none.
    TreeItem hitTest(Point p) const;
};

} // namespace ui
