#pragma once
// A form of two radio buttons whose value text is the index of the checked
// one: "0" for the first, "1" for the second. A click reports the change.
#include "views/framework/Res2ndGenView.h"

class RadioPairView : public Res2ndGenView {
public:
    RadioPairView(Res2ndGenModel* model, ui::Window* parent, int firstId, int secondId);

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    int m_firstId;
    int m_secondId;
};
