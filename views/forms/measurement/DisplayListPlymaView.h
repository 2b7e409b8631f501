#pragma once
// Which entries the meter's display list shows: time and date, and the
// manufacturer serial numbers of up to four M-Bus devices. Each box names
// its entry's identification; a device the meter lacks cannot be chosen.
#include "views/framework/Res2ndGenView.h"

class DisplayListPlymaModel;

class DisplayListPlymaView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 27900;
    static constexpr int kTimeDateId = 26495;
    static constexpr int kDeviceIds[4] = {25588, 26496, 26497, 26498};

    DisplayListPlymaView(DisplayListPlymaModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;

    virtual CString loadText(unsigned id) const;

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    // Identification texts of the five entries, then the presence letters.
    std::vector<CString> m_texts = std::vector<CString>(6);
};
