#pragma once
// What the meter records from one M-Bus channel: medium, channel, unit with
// scaler, and the logical name of the total register, whose first two
// groups always carry the medium and the channel.
#include <array>

#include "views/controls/StatusComboBox.h"
#include "views/framework/Res2ndGenView.h"

class MBUSQuantityModel;

class MBUSQuantityView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 27877;
    static constexpr int kMediumId = 26367;
    static constexpr int kChannelId = 26371;
    static constexpr int kUnitId = 26369;
    static constexpr int kGroupId = 26372;
    // The logical name's value groups A to F.
    static constexpr std::array<int, 6> kObisIds = {26373, 26374, 26375, 26376, 26377, 26378};

    MBUSQuantityView(MBUSQuantityModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;

    GroupComboBox& box(int id);

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    // False, after the prompt, when an edit holds no value group (0 to 255):
    // that edit shows its old value again.
    bool takeObisEdits();
    void showObis();
    void applyMediumRules();

    mutable GroupComboBox m_medium {false, false};
    mutable GroupComboBox m_channel {false, false};
    mutable GroupComboBox m_unit {false, false};
    std::array<unsigned, 6> m_obis {};
};
