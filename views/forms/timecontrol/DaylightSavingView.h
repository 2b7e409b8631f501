#pragma once
// The form of daylight saving: the European rule, a rule of its own, three
// dated periods or, on a Jalali meter, a Persian rule, each in its editor.
#include "views/editors/DST_Dates.h"
#include "views/editors/DST_Pers.h"
#include "views/editors/DST_STD.h"
#include "views/framework/Res2ndGenView.h"

class DaylightSavingModel;

class DaylightSavingView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25450;
    static constexpr int kEuropeanId = 25461;
    static constexpr int kRuleId = 25462;
    static constexpr int kDatesId = 26122;
    static constexpr int kPersianId = 26259;
    static constexpr int kPlaceholderId = 26123;

    DaylightSavingView(DaylightSavingModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;

    // 0 European, 1 own rule, 2 dates, 3 Persian.
    int getMode() const;
    DST_STD& ruleEditor() { return m_rule; }
    DST_Dates& datesEditor() { return m_dates; }
    DST_Pers& persianEditor() { return m_persian; }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    void updateLayout();
    void setMode(int mode);
    SubDlgView& editorFor(int mode);
    CString textOf(int mode) const;

    DaylightSavingModel* m_dst = nullptr;
    DST_STD m_rule;
    DST_Pers m_persian;
    DST_Dates m_dates;
    bool m_enabled = true;
    int m_mode = 1;
};
