#pragma once
// The form of the integration period: length and subintervals, the events
// that restart it, its time base, demand inhibition, the detent time of the
// period output, the capture period that ends it, its face-plate text and
// the maximum-demand trigger. Its layout follows the meter family.
#include <vector>

#include "views/controls/ChainButton.h"
#include "views/controls/NumberField.h"
#include "views/controls/StatusComboBox.h"
#include "views/controls/StatusEdit.h"
#include "views/framework/Res2ndGenView.h"

class DD_Helper;
class IntegrationPeriodModel;

class IntegrationPeriodView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25566;
    static constexpr int kDetentNoteId = 30342;
    static constexpr int kHasSubintervalsId = 25587;
    static constexpr int kPeriodLabelId = 26456;
    static constexpr int kPeriodId = 25584;
    static constexpr int kSubCountLabelId = 25603;
    static constexpr int kSubCountId = 25585;
    static constexpr int kSubLengthLabelId = 25604;
    static constexpr int kSubLengthId = 25586;
    static constexpr int kSameAsCaptureId = 26156;
    static constexpr int kMaxDemandTriggerId = 26564;
    static constexpr int kRestartGroupId = 26395;
    static constexpr int kPowerFailId = 25590;
    static constexpr int kBillingResetId = 25588;
    static constexpr int kRateSwitchId = 25589;
    static constexpr int kControlGroupId = 26058;
    static constexpr int kInternalLabelId = 26059;
    static constexpr int kExternalLabelId = 26060;
    static constexpr int kSynchronousId = 25600;
    static constexpr int kAsynchronousId = 27773;
    static constexpr int kExternalId = 25602;
    static constexpr int kNoteId = 25607;
    static constexpr int kInhibitionId = 25591;
    static constexpr int kOutputGroupId = 26061;
    static constexpr int kOutputTextId = 26062;
    static constexpr int kDetentLabelId = 26063;
    static constexpr int kDetentUnitId = 26064;
    static constexpr int kDetentId = 25593;
    static constexpr int kDetentDefaultId = 26248;
    static constexpr int kTriggerGroupId = 26389;
    static constexpr int kTriggerLp1Id = 26390;
    static constexpr int kTriggerLp2Id = 26391;
    static constexpr int kFacePlateGroupId = 26392;
    static constexpr int kFacePlateId = 26393;
    static constexpr int kFacePlateDefaultId = 26394;

    IntegrationPeriodView(IntegrationPeriodModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void afterRefresh() override;
    void enableControls(bool enable) override;

    GroupComboBox& getPeriodList() { return m_period; }
    GroupComboBox& getSubintervalList() { return m_subintervals; }
    ui::Window* item(int id) const { return contentControl(id); }
    int getTimeBase() const { return m_timeBase; }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    IntegrationPeriodModel* periodModel() const;
    const DD_Helper* helper() const { return getDeviceDescriptionHelper(); }
    bool isPair() const;
    bool isPqr() const;
    bool isFamilyI() const;
    bool hasDetentDefault() const;
    int getPeriodLengthGroup(bool subintervals) const;
    int getSubintervalGroup(int length);
    int radioIndex(const int* ids, int count) const;
    void showSubintervalControls(bool shown);
    void markNote();
    CString defaultFacePlate() const;
    std::int64_t modelLength() const;
    void layout();
    // The control ids in dialog order.
    static std::vector<int> dialogOrder();
    void hideGroup(int groupId);
    void moveGroupContents(int groupId, int dy);

    void onPeriodLengthChanged();
    void onHasSubintervalsClicked();
    void onExternalClicked();
    void onAsynchronousClicked();
    void onSynchronousClicked();
    void onDetentDefaultClicked();
    void onDetentKillFocus();
    void onFacePlateDefaultClicked();
    void onFacePlateKillFocus();
    void onTriggerClicked();

    mutable GroupComboBox m_period{false, false};
    mutable GroupComboBox m_subintervals{false, false};
    StatusEdit m_note{false};
    StatusEdit m_facePlate{false};
    ChainButton m_detentDefault;
    ChainButton m_facePlateDefault;
    int m_timeBase = 0;
    int m_trigger = 0;
    bool m_controlsEnabled = true;
    // While the form puts values into its lists, their selection reports
    // are no user's picks.
    bool m_loading = false;
    // The detent time, 1 to 60 minutes; taken when its field is left.
    NumberField m_detent{kDetentNoteId, numberEntry::Range::ofKind(2, false).narrowedTo(1, 60)};
};
