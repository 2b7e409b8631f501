#pragma once
// The element views of an enumeration model: a drop-down list for more
// than five entries, radio buttons for five or fewer (the model decides by
// its view type code). The current entry travels as its text.
#include <memory>

#include "views/framework/GroupView.h"

class ENUM_NodeModel;
class NodeModel;

class DropDownView : public GroupView {
public:
    static constexpr int kListId = 3;

    DropDownView(NodeModel* model, ui::Window* parent);
    ~DropDownView() override;

    CString getValueString() const override;
    void setValueString(const CString& text) override;
    bool onNotify(const ui::Notification& n) override;

    ui::ComboBox* list() const { return m_list; }
    // The list width for the widest entry: a quarter, half or the whole of
    // the row.
    static int listWidthFor(int widestText, int viewWidth, int gap, int marginX);

private:
    ui::ComboBox* m_list = nullptr;
};

class RadioButtonView : public GroupView {
public:
    static constexpr int kFirstButtonId = 2;

    RadioButtonView(NodeModel* model, ui::Window* parent);
    ~RadioButtonView() override;

    CString getValueString() const override;
    void setValueString(const CString& text) override;

    // A click takes the choice over at once, as the linked buttons do.
    bool onNotify(const ui::Notification& n) override;

    ui::Button* button(int i) const;
    int buttonCount() const { return getChildCount(); }
};
