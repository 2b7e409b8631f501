#pragma once
// The element views of the linked enumeration: its current entry travels
// as the entry's index. The entries follow the value the model depends on,
// so each refresh brings the list or the button texts up to date.
#include "views/framework/GroupView.h"

class LinkEnumView : public GroupView {
public:
    static constexpr int kListId = 3;

    LinkEnumView(NodeModel* model, ui::Window* parent);
    ~LinkEnumView() override;

    CString getValueString() const override;
    void setValueString(const CString& text) override;
    bool onNotify(const ui::Notification& n) override;

    ui::ComboBox* list() const { return m_list; }

protected:
    void refresh() override;

private:
    ui::ComboBox* m_list = nullptr;
    CString m_outOfRange;
};

class LinkedRadioButtonView : public GroupView {
public:
    static constexpr int kFirstButtonId = 2;
    static constexpr int kLastButtonId = 7;

    LinkedRadioButtonView(NodeModel* model, ui::Window* parent);
    ~LinkedRadioButtonView() override;

    CString getValueString() const override;
    void setValueString(const CString& text) override;
    bool onNotify(const ui::Notification& n) override;
    int getExtraHeight() const override { return 5; }

    ui::Button* button(int i) const { return dynamic_cast<ui::Button*>(getChild(i)); }
    int buttonCount() const { return getChildCount(); }

protected:
    void refresh() override;
};
