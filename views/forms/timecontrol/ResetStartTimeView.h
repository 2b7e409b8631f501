#pragma once
// The time of day (hour and minute) at which a reset starts; the note on
// the delayed modem reset shows only on meters whose communication unit
// delays it.
#include "views/framework/Res2ndGenView.h"

class ResetStartTimeModel;

class ResetStartTimeView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 27860;
    static constexpr int kHourId = 26569;
    static constexpr int kMinuteId = 26568;
    static constexpr int kStartLabelId = 26567;
    static constexpr int kNoteId = 26717;

    ResetStartTimeView(ResetStartTimeModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    CString selectedText(int id) const;
    // The entry of the number, whatever digits the text has.
    void selectNumber(int id, const CString& text);
};
