#pragma once
// One whole number of 1 to 36 hours (0 too while the model is not valid).
// A number out of range, or no number, is refused when the field is left:
// a prompt says the range, the field gets the focus back and the model
// keeps its value.
#include "views/framework/Res2ndGenView.h"

class SimpleValueModel;

class SimpleValueView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 27856;
    static constexpr int kEditId = 26252;
    static constexpr int kRangeLabelId = 26253;
    static constexpr int kUnitId = 26254;
    static constexpr int kUpperBound = 36;
    static constexpr unsigned kRangePromptId = 27730;

    SimpleValueView(SimpleValueModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;

    int getLowerBound() const { return isModelValid() ? 1 : 0; }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    // Takes the field's number when it is in range, else prompts.
    bool takeField();

    int m_value = 0;
    bool m_prompting = false;
};
