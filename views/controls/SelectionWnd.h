#pragma once
// Assigns the value 1 or 0 to named items offered in a two-level tree: the
// tree on the left, three buttons in the middle, the assigned items on the
// right, each with its value as a picture. The assignment travels as
// "item#value" entries joined by "|".
#include <memory>

#include "platform/CString.h"
#include "ui/Controls.h"
#include "ui/Tree.h"

class NodeModel;

class CSelectionWnd : public ui::Panel {
public:
    static constexpr int kWindowId = 999;
    static constexpr int kAssignOneId = 25003;
    static constexpr int kAssignZeroId = 25004;
    static constexpr int kRemoveId = 25006;
    static constexpr int kTreeId = 25008;
    static constexpr int kListId = 25011;
    static constexpr int kImagesId = 25001;
    static constexpr UINT kNothingSelectedId = 25002; // "Nothing selected !"
    // Pictures of the items.
    static constexpr int kImageGroup = 0;
    static constexpr int kImageZero = 1;
    static constexpr int kImageOne = 2;
    static constexpr int kImageUnassigned = 3;

    CSelectionWnd();
    ~CSelectionWnd() override;

    // Before the window is created.
    void setOnlyOneButton(bool on) { m_oneButtonOnly = on; }
    // At the view's left margin, 420 by 220 pixels.
    bool create(ui::Window* parent, ui::Point at);

    virtual void fillTree(const NodeModel& model);
    virtual void afterFill() {}
    // The selection text: field 1 the root, further fields "group!leaf!...".
    void fillFromText(const CString& selectionText);

    CString getValueText() const;
    bool assignByText(const CString& itemText, int value);

    ui::Tree& tree() { return m_tree; }
    // The assigned items, sorted by text.
    ui::Tree& list() { return m_list; }
    ui::Button* button(int id);

    bool onNotify(const ui::Notification& n) override;

    // The four pictures of bitmap 25001.
    static std::vector<ui::Image> images();

private:
    void assign(int value);
    void assignLeaf(ui::TreeItem leaf, int value);
    void remove();
    void collectLeaves(ui::TreeItem item, std::vector<ui::TreeItem>& leaves) const;
    ui::TreeItem findByText(ui::TreeItem from, const std::string& text) const;
    ui::TreeItem listEntry(const std::string& text) const;

    ui::Button m_assignOne;
    ui::Button m_assignZero;
    ui::Button m_remove;
    ui::Tree m_tree;
    ui::Tree m_list;
    bool m_oneButtonOnly = false;
};
