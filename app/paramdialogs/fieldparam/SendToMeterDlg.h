#pragma once
// "Send to Meter": the top-level groups of the tree as three-state boxes,
// up to sixteen sub-groups under each (eight under the third) with "more
// ..." for their own sub-groups, "Configuration" and an indicator of the
// last configuration check.
#include "platform/Types.h"
#include "ui/Dialog.h"

class FP_Dlg_Interface;
class FP_Group;
class FP_GroupElement;

class SendToMeterDlg : public ui::Dialog {
public:
    static constexpr int kTemplateId = 5053;
    static constexpr int kFirstGroupId = 5217;
    static constexpr int kGroupCount = 3;
    static constexpr int kFirstSubGroupId = 5080;
    static constexpr int kLastSubGroupId = 5199;
    static constexpr int kConfigurationId = 5069;
    static constexpr int kIndicatorId = 5314;
    static constexpr int kUnchangedBitmap = 5272;
    static constexpr int kUncheckedBitmap = 5273;
    static constexpr int kChangedBitmap = 5275;

    // The boxes each top-level group has room for.
    static int subGroupRoom(int group) { return group < 2 ? 16 : 8; }
    // The box of child j of top-level group i; its "more ..." is the next id.
    static int subGroupBoxId(int group, int child) { return kFirstSubGroupId + 2 * (20 * group + child); }

    SendToMeterDlg(FP_Dlg_Interface* owner, ui::Window* parent);

    void setGroup(FP_Group* group) { m_group = group; }
    // The bitmap the indicator shows now.
    int getIndicatorBitmap() const { return m_indicatorBitmap; }

    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;
    void onOK() override;

    void refresh();

private:
    FP_GroupElement* subGroupOf(int id) const;
    void showIndicator(int bitmapId);
    void clickBox(int id);
    void openMore(int id);

    FP_Dlg_Interface* m_owner;
    FP_Group* m_group = nullptr;
    int m_indicatorBitmap = kUncheckedBitmap;
};
