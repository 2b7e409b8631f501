#pragma once
// The seals of the meter: a security label, and resin or mechanical
// sealing, which exclude each other.
#include "views/framework/Res2ndGenView.h"

class SealingForLifeModel;

class SealingForLifeView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 27935;
    static constexpr int kLabelId = 26757;
    static constexpr int kResinId = 25588;
    static constexpr int kMechanicalId = 26758;

    SealingForLifeView(SealingForLifeModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;

protected:
    bool onContentNotify(const ui::Notification& n) override;
};
