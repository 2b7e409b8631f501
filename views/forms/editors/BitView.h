#pragma once
// The form of a set of meter flags: one check box per flag, one below the
// other in the view's frame, and for the three phase-failure flags of an
// alert set a read-only box with the flag's delay beside it.
#include <vector>

#include "views/framework/GroupView.h"

class BitModel;

class BitView : public GroupView {
public:
    BitView(BitModel* model, ui::Window* parent);
    ~BitView() override;

    CString getValueString() const override;
    void setValueString(const CString& text) override;
    void setCaption(const CString& text) override;
    void applyVisibilityMask() override;
    void applyAccessMask() override;
    bool onNotify(const ui::Notification& n) override;

    // The check box of the flag; null when the flag has none.
    ui::Button* boxOf(int flag) const;
    const std::vector<ui::Edit*>& getDelayBoxes() const { return m_delays; }

private:
    BitModel* bitModel() const;
    CString delayText(int kind) const;
    void showDelays();

    // Flag number of each check box, in child order.
    std::vector<std::pair<int, ui::Button*>> m_boxes;
    std::vector<ui::Edit*> m_delays;
};
