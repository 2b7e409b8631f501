#pragma once
// The password protection of the meter's formatted commands (none, static
// or keyed) and the AMR password, typed hidden as upper-case hex digits.
#include "views/controls/StatusEdit.h"
#include "views/framework/Res2ndGenView.h"

class FormatedCommandModel;

class FormatedCommandView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 27901;
    static constexpr int kNoneId = 26500;
    static constexpr int kStaticId = 26501;
    static constexpr int kKeyedId = 25092;
    static constexpr int kPasswordId = 26503;
    static constexpr int kPasswordLabelId = 26510;

    FormatedCommandView(FormatedCommandModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;

    // The leading upper-case hex run, cut to the protection's length.
    static CString cleanPassword(const CString& text, int protection);
    StatusEdit& getPassword() { return m_password; }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    int protection() const;
    void checkPassword();

    mutable StatusEdit m_password {false};
    bool m_enabled = true;
    bool m_cleaning = false;
};
