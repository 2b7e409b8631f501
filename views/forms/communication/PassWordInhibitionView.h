#pragma once
// How many wrong passwords the meter takes before it locks access, and
// after how many hours it lets the user in again. The value text carries
// the two shown entries as they read.
#include "views/controls/StatusComboBox.h"
#include "views/framework/Res2ndGenView.h"

class PassWordInhibitionModel;

class PassWordInhibitionView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 27854;
    static constexpr int kAttemptsId = 26243;
    static constexpr int kHoursId = 26244;

    PassWordInhibitionView(PassWordInhibitionModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;

    GroupComboBox& getAttempts() { return m_attempts; }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    // The first entry that begins with the text; a text that begins none
    // keeps the selection.
    static void selectByPrefix(ui::ComboBox& box, const CString& text);
    static CString selectedText(const ui::ComboBox* box);

    mutable GroupComboBox m_attempts{true, false};
};
