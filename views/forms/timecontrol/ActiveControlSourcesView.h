#pragma once
// The form of the sources that may drive the meter's control signals: one
// check box per source, shown by the meter's family and features and
// stacked without gaps; control inputs and time of use lock each other out
// on meters of tariff letter X.
#include <vector>

#include "views/framework/Res2ndGenView.h"

class ActiveControlSourcesModel;

class ActiveControlSourcesView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25565;
    static constexpr int kControlInputsId = 25577;
    static constexpr int kTimeOfUseId = 25578;
    static constexpr int kVoltagePowerFactorId = 25580;
    static constexpr int kDemandId = 25579;
    static constexpr int kCurrentId = 25581;
    static constexpr int kVoltageId = 25735;
    static constexpr int kFrequencyId = 25588;
    static constexpr int kPowerId = 25589;
    static constexpr int kStatusId = 25583;
    static constexpr int kInternalId = 25582;
    static constexpr int kCommunicationId = 25983;

    ActiveControlSourcesView(ActiveControlSourcesModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;

    ui::Button* box(int id) const;

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    // The boxes in the order of the family's value text.
    const std::vector<int>& fieldOrder() const;
    bool isTicked(int id) const;
    void stack();

    int m_family = 0;
    bool m_enabled = true;
};
