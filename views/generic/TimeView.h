#pragma once
// The element view of a time of day kept as one number: seconds since
// midnight, or minutes when the node does not ask for seconds. One time
// field in the row, the node's label in the caption column.
#include "views/generic/HorizView.h"

namespace ui {
class DateField;
}
class VerticalButton;

class TimeView : public HorizView {
public:
    static constexpr int kPickerId = 5;

    TimeView(NodeModel* model, ui::Window* parent);
    ~TimeView() override;

    CString getValueString() const override;
    // A number beyond the day changes nothing, not even the reference; the
    // view stands for it, unchanged, until the user picks a time.
    void setValueString(const CString& text) override;
    bool isModified() const override;
    bool onNotify(const ui::Notification& n) override;

    ui::DateField* picker() const { return m_picker; }
    VerticalButton* label() const { return m_label; }
    bool withSeconds() const { return m_withSeconds; }

private:
    ui::DateField* m_picker = nullptr;
    VerticalButton* m_label = nullptr;
    bool m_withSeconds = true;
    // The number beyond the day the model holds, while the picker shows no
    // time of it.
    CString m_beyondTheDay;
};
