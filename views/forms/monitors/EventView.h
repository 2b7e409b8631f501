#pragma once
// One status bit of the meter as one row: its title, four check boxes and
// a choice of four. The digits 1 to 8 of the model's HIDE and READONLY texts
// name the row's controls in that order; those stay hidden or disabled
// whatever the row is given. The row has no caption and no margins.
#include "views/framework/Res2ndGenView.h"

class EventModel;

class EventView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25629;
    static constexpr int kTitleId = 26068;
    static constexpr int kControlIds[8] = {25999, 25588, 25589, 25590, 26008, 25092, 25093, 25094};

    EventView(EventModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void afterRefresh() override {}
    void enableControls(bool enable) override;
    void setCaption(const CString& text) override;
    int getRowHeight() const override { return 0; }
    int getExtraHeight() const override { return 0; }

    bool isReadOnlyControl(int id) const;

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    int radioIndex() const;
};
