#pragma once
// One control-input alert: the input signal that raises it, chosen among
// the signals no other alert uses, and on meters with extended alarms the
// texts sent when the event occurs and when it ceases, with the event
// numbers they are assigned to. A text longer than the meter's 16
// characters is refused beside its field when the field is left.
#include <memory>

#include "views/controls/StatusComboBox.h"
#include "views/framework/Res2ndGenView.h"

class ControlInputAlertModel;
class TextFieldLimit;

class ControlInputAlertView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 27912;
    static constexpr int kSourceId = 26566;
    static constexpr int kSourceLabelId = 26619;
    static constexpr int kOccursLabelId = 26620;
    static constexpr int kOccursId = 26621;
    static constexpr int kCeasesId = 26622;
    static constexpr int kCeasesLabelId = 26624;
    static constexpr int kOccursNoteId = 26623;
    static constexpr int kCeasesNoteId = 26625;
    static constexpr int kMaxTextLength = 16;
    // The notes beside a text refused.
    static constexpr int kOccursRefusalId = 30366;
    static constexpr int kCeasesRefusalId = 30367;

    ControlInputAlertView(ControlInputAlertModel* model, ui::Window* parent);
    ~ControlInputAlertView() override;
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void afterRefresh() override;
    void enableControls(bool enable) override;
    void afterValuesApplied() override;

    RefComboBox& getSource() { return m_source; }
    // The offered sources, joined by ",".
    const CString& getOfferedSources() const { return m_offered; }

    // The note beside the text field; null until a text was refused.
    FieldNote* note(int fieldId) const;

protected:
    // The texts and the source reach the model with the next composed
    // value text; a text refused as its field is left is not among them.
    bool onContentNotify(const ui::Notification& n) override;

private:
    ControlInputAlertModel* alertModel() const;
    void fillSources();
    // The limit of the text field; null for another control.
    TextFieldLimit* limitOf(int fieldId) const;
    // The text the model holds for the field.
    CString heldText(int fieldId) const;
    // The field's text, or the one held while it is refused.
    CString takenText(int fieldId) const;

    mutable RefComboBox m_source;
    CString m_offered;
    std::unique_ptr<TextFieldLimit> m_occursLimit;
    std::unique_ptr<TextFieldLimit> m_ceasesLimit;
};
