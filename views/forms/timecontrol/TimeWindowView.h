#pragma once
// The daily GSM time window: start and end picked in half hours or typed,
// and the duration between them, across midnight.
#include <memory>

#include "views/framework/Res2ndGenView.h"

class FieldNote;
class TimeWindowModel;

class TimeWindowView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 27896;
    static constexpr int kStartId = 26481;
    static constexpr int kEndId = 26483;
    static constexpr int kDurationId = 26482;
    // The note beside a time refused.
    static constexpr int kNoteId = 30595;

    TimeWindowView(TimeWindowModel* model, ui::Window* parent);
    ~TimeWindowView() override;
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;
    void notifyValueChanged() override;

    // "hh h mm m" from start to end ("hh:mm"; hours modulo 24, minutes
    // modulo 60, a missing or non-numeric field 0).
    static CString durationText(const CString& start, const CString& end);
    // The note beside a refused time; null until one was refused.
    FieldNote* note() const { return m_note.get(); }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    // A box's text is its time once it is a time of day; else the box
    // stands for the time it held.
    void readControls() const;
    void writeControls();
    // The time typed into the box as the user leaves it: taken, or refused
    // beside the box, which shows the time held again.
    void takeTyped(int id);

    mutable CString m_start;
    mutable CString m_end;
    std::unique_ptr<FieldNote> m_note;
};
