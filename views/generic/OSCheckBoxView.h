#pragma once
// The named bits of an octet string as labelled check boxes stacked from
// top to bottom. The labels are the node's entries "number=label", in
// descending bit number; bits without a label get no box and are written 0.
#include <vector>

#include "views/framework/GroupView.h"

class OSCheckBoxView : public GroupView {
public:
    static constexpr int kFirstBoxId = 2;

    OSCheckBoxView(NodeModel* model, ui::Window* parent);
    ~OSCheckBoxView() override;

    CString getValueString() const override;
    void setValueString(const CString& text) override;

    ui::Button* box(int j) const { return dynamic_cast<ui::Button*>(getChild(j)); }
    // The position in the value text of each box.
    const std::vector<int>& positions() const { return m_positions; }

private:
    // The box at position t of a text of n characters, -1 when none.
    int boxAt(int t) const;

    std::vector<int> m_positions;
};
