#pragma once
// One whole number of 1 to 36 hours (0 too while the model is not valid).
// A number out of range, or no number, is refused when the field is left:
// the field shows the value again, a note beside it says the range and the
// model keeps its value.
#include "views/controls/NumberField.h"
#include "views/framework/Res2ndGenView.h"

class SimpleValueModel;

class SimpleValueView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 27856;
    static constexpr int kEditId = 26252;
    static constexpr int kRangeLabelId = 26253;
    static constexpr int kUnitId = 26254;
    static constexpr int kUpperBound = 36;
    static constexpr int kNoteId = 30346;

    SimpleValueView(SimpleValueModel* model, ui::Window* parent);
    ~SimpleValueView() override;
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;

    int getLowerBound() const { return isModelValid() ? 1 : 0; }
    // The note beside the field; null until a number was refused.
    FieldNote* note() const { return m_field.note(); }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    // Takes the field's number when it is in range, else refuses it.
    bool takeField();
    void showValue(int value);

    NumberField m_field;
    int m_value = 0;
};
