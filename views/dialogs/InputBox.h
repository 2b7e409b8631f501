#pragma once
// Small questions: one line of text in an edit or in a drop-down box that
// offers the last five answers (InputBox with InputDlg), and what to do
// with a changed view mask (SaveReloadCancel).
#include <array>

#include "platform/CString.h"
#include "platform/Types.h"
#include "ui/Dialog.h"
#include "views/dialogs/MessageBoxA.h"

class InputDlg : public ui::Dialog {
public:
    static constexpr int kTemplateId = 5038;
    static constexpr int kPromptId = 5041;
    static constexpr int kHistoryId = 5046;
    static constexpr int kEditId = 5317;
    static constexpr int kHistorySize = 5;

    explicit InputDlg(ui::Window* parent);
    InputDlg(bool editMode, ui::Window* parent);

    void setPrompt(const CString& prompt) { m_prompt = prompt; }
    void setValue(const CString& value) { m_value = value; }
    CString getValue() const { return m_value; }
    void setCaption(const CString& caption) { m_caption = caption; }
    void setOkText(const CString& text) { m_okText = text; }
    void setHelpId(UINT id) { m_helpId = id; }
    bool isEditMode() const { return m_editMode; }

    // The answers of the program's run so far, most recent first.
    static const std::array<CString, kHistorySize>& history();
    static void clearHistoryForTesting();

    bool onInitDialog() override;
    void onOK() override;

private:
    CString m_okText;
    CString m_caption;
    CString m_prompt;
    CString m_value;
    UINT m_helpId = 0;
    bool m_editMode = false;
};

class InputBox : public ReturnValues {
public:
    // Runs the dialog; on OK the caller's value takes the answer. An empty
    // caption or OK text keeps the template's. The dialog's result.
    static int show(const CString& prompt, CString& value, const CString& caption, const CString& okText,
                    UINT helpId, bool editMode, ui::Window* parent);
};

class SaveReloadCancel : public ui::Dialog {
public:
    static constexpr int kTemplateId = 15726;
    static constexpr int kSaveId = 15511;
    static constexpr int kReloadId = 15512;
    static constexpr int kMessageId = 15715;
    // Results.
    enum : int { Save = 1, Cancel = 2, Reload = 3 };

    explicit SaveReloadCancel(ui::Window* parent);
    void setMessage(const CString& text) { m_message = text; }
    // The second button reads "Remove" (and still answers Reload).
    void setRemove(bool remove) { m_remove = remove; }

    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;

private:
    CString m_message;
    bool m_remove = false;
};
