#pragma once
// The form of one reference parameter: a drop-down list of the objects of
// this meter type that the reference may name, each shown by its text.
#include "views/controls/StatusComboBox.h"
#include "views/framework/Res2ndGenView.h"

class RefEnumModel;

class RefEnumView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25455;
    static constexpr int kListId = 25457;

    RefEnumView(RefEnumModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;
    bool isModified() const override { return GroupView::isModified(); }

    RefComboBox& getList() { return m_list; }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    // Its value query marks the box, so it is asked from const code too.
    mutable RefComboBox m_list;
};
