#pragma once
// How the meter forms an identification number: empty, the standard of its
// kind, or a schema of format, start value and increment (a second set for
// owner marks) with a check-digit algorithm. The TYPE keyword decides the
// layout and the limits; fields that do not fit each other are framed red,
// and so is the whole group while any of them is.
#include "views/controls/StatusComboBox.h"
#include "views/controls/StatusEdit.h"
#include "views/framework/Res2ndGenView.h"

class IDFormatModel;

class IDFormatView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25587;
    static constexpr int kEmptyId = 25743;
    static constexpr int kStandardId = 25744;
    static constexpr int kSchemaId = 25745;
    static constexpr int kFormatId = 25742;
    static constexpr int kStartId = 25593;
    static constexpr int kIncrementId = 25594;
    static constexpr int kFormat2Id = 25746;
    static constexpr int kStart2Id = 25595;
    static constexpr int kIncrement2Id = 25596;
    static constexpr int kAlgorithmId = 25457;
    static constexpr int kAlgorithmLabelId = 26231;
    static constexpr int kFormatLabelId = 25766;
    static constexpr int kStartLabelId = 25767;
    static constexpr int kIncrementLabelId = 25768;
    static constexpr int kFormat2LabelId = 25763;
    static constexpr int kStart2LabelId = 25764;
    static constexpr int kIncrement2LabelId = 25765;
    static constexpr int kFormatHintId = 26236;
    static constexpr int kStartHintId = 26237;
    static constexpr int kIncrementHintId = 26238;

    // Radio order of the form; the value text swaps standard and schema.
    enum Mode : int { Empty = 0, Standard = 1, Schema = 2 };

    IDFormatView(IDFormatModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void afterRefresh() override;
    void enableControls(bool enable) override;
    void notifyValueChanged() override;

    Mode getMode() const;
    StatusEdit& edit(int id);

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    CString kind() const;
    bool isHdlc() const;
    bool isFamilyM() const;
    void layoutByKind();
    void layoutModeRadios();
    void setMode(Mode mode);
    void onModeClicked(Mode mode);
    void validate();
    void checkIncrementRange();
    CString fieldText(int id) const;
    void setFieldText(int id, const CString& text);
    void move(std::initializer_list<int> ids, int dy);

    mutable StatusEdit m_edits[6] = {StatusEdit {false}, StatusEdit {false}, StatusEdit {false},
                                     StatusEdit {false}, StatusEdit {false}, StatusEdit {false}};
    mutable StatusComboBox m_algorithm;
    bool m_editable = true;
};
