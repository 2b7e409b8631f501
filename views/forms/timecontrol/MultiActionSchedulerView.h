#pragma once
// When a script runs: never, every n minutes, every n hours or daily, each
// with an offset of hours, minutes and seconds (those the rhythm uses).
#include <memory>

#include "viewmodelcat/framework/RangeSpec.h"
#include "views/controls/StatusComboBox.h"
#include "views/controls/StatusEdit.h"
#include "views/framework/Res2ndGenView.h"

class MultiActionSchedulerModel;

class MultiActionSchedulerView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 27881;
    static constexpr int kDescriptionId = 26408;
    static constexpr int kScheduleBoxId = 26414;
    static constexpr int kModeIds[4] = {26417, 26415, 25089, 26416};
    static constexpr int kMinutesListId = 26321;
    static constexpr int kHoursListId = 26322;
    static constexpr int kOffsetBoxId = 26440;
    static constexpr int kHoursId = 26436;
    static constexpr int kMinutesId = 26407;
    static constexpr int kSecondsId = 26437;

    MultiActionSchedulerView(MultiActionSchedulerModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;

    // 0 never, 1 minutes, 2 hours, 3 daily; -1 none.
    int getMode() const;
    StatusEdit& offsetEdit(int part) { return part == 0 ? m_hours : part == 1 ? m_minutes : m_seconds; }
    GroupComboBox& getMinutesList() { return m_minutesList; }
    GroupComboBox& getHoursList() { return m_hoursList; }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    void setMode(int mode);

    CString m_script;
    mutable GroupComboBox m_minutesList {false, true};
    mutable GroupComboBox m_hoursList {false, true};
    mutable StatusEdit m_hours {false};
    mutable StatusEdit m_minutes {false};
    mutable StatusEdit m_seconds {true};
    RangeSpec m_sixty {"INT=0;59"};
    RangeSpec m_day {"INT=0;23"};
    bool m_refreshing = false;
};
