#pragma once
// The form of one numeric value chosen from a drop-down list: display
// texts whose position is the value (ENUMVALUES), the values themselves
// (ENUM), or (COUNTRYCODE) countries whose codes are the values.
#include "views/framework/Res2ndGenView.h"

class ValueEnumModel;

class ValueEnumView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 102;
    static constexpr int kListId = 25457;

    ValueEnumView(ValueEnumModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;

    ui::ComboBox* getList() const;

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    bool m_indexMode = false;
    bool m_handleEnable = false;
    bool m_countryCode = false;
};
