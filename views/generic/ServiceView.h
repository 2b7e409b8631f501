#pragma once
// The element view of a service action: a button that executes it and, by
// the node's specification, an edit field or a list that supplies the
// value written on execution.
#include <vector>

#include "views/framework/GroupView.h"

class ServiceView : public GroupView {
public:
    static constexpr int kButtonId = 2;
    static constexpr int kValueId = 3;
    static constexpr unsigned kResetTextId = 27706;

    ServiceView(NodeModel* model, ui::Window* parent);
    ~ServiceView() override;

    CString getValueString() const override;
    void setValueString(const CString& text) override;
    bool isModified() const override { return false; }
    bool onNotify(const ui::Notification& n) override;

    ui::Button* button() const { return m_button; }
    ui::Edit* edit() const { return m_edit; }
    ui::ComboBox* list() const { return m_list; }
    const std::vector<CString>& listValues() const { return m_values; }

private:
    ui::Button* m_button = nullptr;
    ui::Edit* m_edit = nullptr;
    ui::ComboBox* m_list = nullptr;
    std::vector<CString> m_values;
    int m_plain = 0;
};
