#pragma once
// The daily GSM time window: start and end picked in half hours or typed,
// and the duration between them, across midnight.
#include "views/framework/Res2ndGenView.h"

class TimeWindowModel;

class TimeWindowView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 27896;
    static constexpr int kStartId = 26481;
    static constexpr int kEndId = 26483;
    static constexpr int kDurationId = 26482;

    TimeWindowView(TimeWindowModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;
    void notifyValueChanged() override;

    // "hh h mm m" from start to end ("hh:mm"; hours modulo 24, minutes
    // modulo 60, a missing or non-numeric field 0).
    static CString durationText(const CString& start, const CString& end);

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    void readControls() const;
    void writeControls();

    mutable CString m_start;
    mutable CString m_end;
};
