#pragma once
// How long the meter shows one entry of a display list, 1 to 32 seconds;
// a typed duration beyond them is refused beside the field.
#include "views/controls/NumberField.h"
#include "views/framework/SubDlgView.h"

class GeneralEditIDDuration : public SubDlgView {
public:
    static constexpr int kTemplateId = 27863;
    static constexpr int kGroupId = 26301;
    static constexpr int kEditId = 26290;
    // The note beside a refused duration.
    static constexpr int kNoteId = 30350;
    static constexpr unsigned kMinSeconds = 1;
    static constexpr unsigned kMaxSeconds = 32;

    GeneralEditIDDuration();
    ~GeneralEditIDDuration() override;

    // second: the object's ".Num.0.3" part, else ".Num.0.2".
    void setup(const CString& objectName, DD_Helper* helper, bool second);
    void setCaption(const CString& text);
    unsigned getDuration() const { return m_duration; }

    void enable(bool on) override;
    bool onNotify(const ui::Notification& n) override;
    void onOK() override {}

private:
    void onEditLeft();

    NumberField m_field;
    unsigned m_duration = 0;
    CString m_objectName;
    DD_Helper* m_helper = nullptr;
    bool m_second = false;
};
