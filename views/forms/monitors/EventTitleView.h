#pragma once
// The heading row above the event rows: one turned title a column. The
// model's HIDE text names the columns that are not shown, by digit. The
// row has no value.
#include <array>

#include "views/controls/RotatedLabel.h"
#include "views/framework/Res2ndGenView.h"

class EventTitleModel;

class EventTitleView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 27816;
    // In column order; kHideDigits names each column's digit.
    static constexpr std::array<int, 8> kTitleIds = {26002, 26003, 26017, 26005, 26007, 26014, 26015, 26016};
    static constexpr const char* kHideDigits = "12346789";

    EventTitleView(EventTitleModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override { return CString(); }
    void refreshFromModel(const CString& /*text*/) override {}
    void afterRefresh() override {}
    void enableControls(bool /*enable*/) override {}

    RotatedLabel& getTitle(size_t column) { return m_titles[column]; }

protected:
    bool onContentNotify(const ui::Notification& /*n*/) override { return true; }

private:
    std::array<RotatedLabel, 8> m_titles;
};
