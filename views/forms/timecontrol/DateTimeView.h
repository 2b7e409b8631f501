#pragma once
// The meter clock: set it to the PC's time (the marker) or to a date and
// time entered by hand; the PC's date and time tick once a second, and
// "Set now" writes the clock group to the connected meter at once. A model
// time within a minute of the PC's counts as the PC's time.
#include "base/UTCConvert.h"
#include "views/editors/DtsDateTimeManualSubDlg.h"
#include "views/framework/Res2ndGenView.h"

class DateTimeModel;

class DateTimeView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25588;
    static constexpr int kCurrentTimeId = 25769;
    static constexpr int kManualId = 25770;
    static constexpr int kDateLabelId = 25771;
    static constexpr int kTimeLabelId = 25772;
    static constexpr int kPlaceholderId = 25777;
    static constexpr int kSetNowId = 25775;
    static constexpr int kClockTimerId = 123456;
    static constexpr int kClockTolerance = 60;
    static constexpr const char* kCurrentTimeMarker = "FF00FFFFFFFFFFFFFF8000FF";

    DateTimeView(DateTimeModel* model, ui::Window* parent);
    ~DateTimeView() override;
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;

    // 0 the PC's time, 1 manual.
    int getMode() const;
    DtsDateTimeManualSubDlg& getEditor() { return m_editor; }
    void refreshClockLabels();

    void onTimer(int id) override;

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    // The text is a time the meter can take as the PC's.
    bool isCurrentTime(const CString& text);
    void setMode(int mode);
    void onSetNow();

    UTCConvert m_working {true};
    bool m_enabled = true;
    DtsDateTimeManualSubDlg m_editor;
};
