#pragma once
// A text of the meter's communication that is only shown; one longer than
// its field shows its end until the field has the focus.
#include "views/controls/EditInfo.h"
#include "views/framework/ResourceView.h"

class RStringModel;

class RStringView : public ResourceView {
public:
    static constexpr int kTemplateId = 25127;
    static constexpr int kTextId = 25120;

    RStringView(RStringModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override { return m_text; }
    void setValueString(const CString& text) override;
    bool isModified() const override { return false; }

protected:
    bool onContentNotify(const ui::Notification&) override { return true; }

private:
    CString m_text;
    CEditInfo m_edit;
};
