#pragma once
// The starting load of the losses measurement, a percentage from 30 to 60,
// shown beside the meter's basic current. Leaving the field with a value
// outside the range puts 45 there and the focus back.
#include "views/framework/Res2ndGenView.h"

class StartingLoadModel;

class StartingLoadView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 27908;
    static constexpr int kLoadId = 26503;
    static constexpr int kRangeLabelId = 26560;
    static constexpr int kBasicCurrentId = 26561;
    static constexpr int kLowest = 30;
    static constexpr int kHighest = 60;
    static constexpr const char* kReplacement = "45";

    StartingLoadView(StartingLoadModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    void onLeave();

    CString m_load;
    // Putting the focus back leaves the next field, not this one again.
    bool m_leaving = false;
};
