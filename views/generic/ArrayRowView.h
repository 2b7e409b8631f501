#pragma once
// A row of simple values among the rows of its array (a profile's entry, a
// capture object) in the array's pane: one framed box titled by the row, a
// line for each of its values with the value's name beside it, as the row's
// own nodes show them, without the user opening the row. The box shows what
// the meter recorded and takes no typing: the row's own pane edits its
// values.
#include <vector>

#include "views/framework/GroupView.h"

class NodeModel;

class ArrayRowView : public GroupView {
public:
    static constexpr int kFirstNameId = 100;
    static constexpr int kFirstValueId = 1100;
    static constexpr int kLineHeight = 23;
    static constexpr int kLineGap = 4;
    static constexpr int kNameWidth = 300;

    ArrayRowView(NodeModel* model, ui::Window* parent);
    ~ArrayRowView() override;

    CString getValueString() const override { return CString(); }
    void setValueString(const CString&) override {}
    bool isModified() const override { return false; }
    void setAllReadOnly() override {}
    int getHeight() const override;

    int valueCount() const { return static_cast<int>(m_values.size()); }
    ui::Static* nameOf(int i) const;
    ui::Edit* valueOf(int i) const;

    void subjectGone(AdvSubject* subject) override;

protected:
    // The title and the values as the row's nodes give them now.
    void refresh() override;

private:
    struct Line {
        NodeModel* cell = nullptr;
        ui::Static* name = nullptr;
        ui::Edit* value = nullptr;
    };
    std::vector<Line> m_values;
};
