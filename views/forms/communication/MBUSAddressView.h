/*
 * Declares a view whose value is one address as text, read from and written to a single list.
 */
#pragma once
// The M-Bus primary address of one device, 1 to 255.
#include "ui/Controls.h"
#include "views/framework/Res2ndGenView.h"

class MBUSAddressModel;

class MBUSAddressView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 27879;
    // MBUSConfigurationView uses 25457 for its clock format list, so the number identifies this
    // list only within its own dialog.
    static constexpr int kAddressId = 25457;

    MBUSAddressView(MBUSAddressModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    ui::ComboBox* list() const;
};
