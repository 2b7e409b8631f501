#pragma once
// The base of the monitor forms whose threshold is a percentage of a
// nominal value, shown also as an absolute value: the nominal text, the
// percentage box, the absolute threshold, the delay, and a real the model
// hands through unchanged. The value text is "nominal|real|percent|delay".
#include "views/controls/StatusComboBox.h"
#include "views/controls/StatusEdit.h"
#include "views/framework/Res2ndGenView.h"

class MissingBaseModel;

class PercentThresholdView : public Res2ndGenView {
public:
    struct Ids {
        int nominal;
        int percent;
        int absolute;
        int delay;
    };

    PercentThresholdView(MissingBaseModel* model, ui::Window* parent, bool withNotice, const Ids& ids);

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void afterRefresh() override;

    PrecentComboBox& getPercentBox() { return m_percent; }
    StatusEdit& getDelayEdit() { return m_delay; }
    double getAbsolute() const { return m_absolute; }

protected:
    bool onContentNotify(const ui::Notification& n) override;
    // What 100 % stands for, from the nominal field.
    virtual int baseOf(const CString& nominal) const = 0;
    // The delay sent: the typed text unless a range rejects it.
    virtual CString delayText() const;
    // The absolute threshold once the box holds the refreshed percentage.
    virtual double absoluteThreshold();
    MissingBaseModel* getMissingModel() const;
    // Empties the box and offers the percentages of the list.
    void fillPercentBox(const char* list, const RangeSpec* range);
    void showAbsolute(double value);

    Ids m_ids;
    mutable PrecentComboBox m_percent;
    mutable StatusEdit m_delay{false};
    CString m_nominal;
    int m_base = 1;
    double m_passed = 0;
    double m_absolute = 0;
};
