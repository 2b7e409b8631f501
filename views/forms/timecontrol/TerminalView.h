#pragma once
// The form of one terminal: an embedded editor for what the terminal does
// (output, input or ground) and, on Lorne meters, two short user texts: a
// user text longer than the meter's two characters is refused beside its
// field when the field is left.
#include <memory>

#include "views/editors/TRM_GND.h"
#include "views/editors/TRM_INP.h"
#include "views/editors/TRM_OTP.h"
#include "views/framework/Res2ndGenView.h"

class FieldNote;
class TerminalModel;
class TextFieldLimit;

class TerminalView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25452;
    static constexpr int kPlaceholderId = 25452;
    static constexpr int kDesignationId = 25757;
    static constexpr int kDiagramTextId = 25758;
    static constexpr int kDesignationLabelId = 25759;
    static constexpr int kDiagramLabelId = 25760;
    static constexpr int kDisabledNoteId = 25761;
    static constexpr int kUserTextLength = 2;
    // The notes beside a user text refused.
    static constexpr int kDesignationNoteId = 30369;
    static constexpr int kDiagramNoteId = 30370;
    enum EditorType { NoEditor = 0, Output = 1, Input = 2, Ground = 3 };

    TerminalView(TerminalModel* model, ui::Window* parent);
    ~TerminalView() override;
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void afterRefresh() override;
    void enableControls(bool enable) override;
    void applyVisibilityMask() override;
    bool isModified() const override;
    // After the meter's objects changed, the input signals are listed anew.
    void reloadSubDialogLists();
    CString getOutputSignalsText() const override;
    int getHeight() const override;

    int getEditorType() const { return m_type; }
    bool areUserTextsShown() const { return m_userTexts; }
    SubDlgView* editor() const;
    // The note beside a user text's field; null until one was refused.
    FieldNote* userTextNote(int fieldId) const;

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    void showEditorOrNote();
    TextFieldLimit* limitOf(int fieldId) const;
    // The user text the model holds for the field.
    CString heldText(int fieldId) const;
    // The field's text, or the one held while it is refused.
    CString takenText(int fieldId) const;

    TerminalModel* m_terminal = nullptr;
    int m_type = NoEditor;
    bool m_userTexts = false;
    std::unique_ptr<TRM_OTP> m_output;
    std::unique_ptr<TRM_INP> m_input;
    std::unique_ptr<TRM_GND> m_ground;
    std::unique_ptr<TextFieldLimit> m_designationLimit;
    std::unique_ptr<TextFieldLimit> m_diagramLimit;
};
