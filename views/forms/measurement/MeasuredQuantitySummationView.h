#pragma once
// A measured quantity that sums two others into one channel, with the
// identification texts of the registers holding the sum. The summands
// offered are the meter's available quantities; an external one only when
// it measures power.
#include <array>

#include "views/controls/StatusComboBox.h"
#include "views/editors/GeneralEditID.h"
#include "views/framework/Res2ndGenView.h"

class DD_Helper;
class MeasuredQuantitySummationModel;

class MeasuredQuantitySummationView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 27903;
    static constexpr int kFirstId = 26548;
    static constexpr int kSecondId = 26550;
    static constexpr int kChannelId = 26552;
    static constexpr int kFrameId = 25233;
    static constexpr int kEnergyTextId = 25232;
    static constexpr int kCurrentDemandTextId = 25231;
    static constexpr int kLastDemandTextId = 25234;

    MeasuredQuantitySummationView(MeasuredQuantitySummationModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;

    // The item indices the summand lists offer, "0|01|02|09|19" and the
    // like: the empty entry and the numbers of the available quantities.
    static CString offeredSummands(const DD_Helper& helper);

    GroupComboBox& getFirst() { return m_first; }
    GroupComboBox& getSecond() { return m_second; }
    GroupComboBox& getChannel() { return m_channel; }
    GeneralEditID& getIdEditor(size_t i) { return m_idEditors[i]; }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    mutable GroupComboBox m_first {false, false};
    mutable GroupComboBox m_second {false, false};
    mutable GroupComboBox m_channel {false, false};
    std::array<GeneralEditID, 3> m_idEditors;
};
