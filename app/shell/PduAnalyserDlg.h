#pragma once
// The DLMS PDU analyser: a modeless, resizable tool window that turns a PDU
// given as hex text into its readable dump. One instance per process.
#include "app/shell/ToolWindowPlacement.h"
#include "base/Singleton.h"
#include "platform/CString.h"
#include "views/dialogs/DialogBase.h"

class CDLMSPduAnalyserDlg : public DialogBase, public SingletonBase {
public:
    static constexpr UINT kTemplateId = 140;
    enum : int { IDC_OUTPUT = 1000, IDC_INPUT = 20028, IDC_ANALYSE = 20027 };

    // An existing instance takes the text and analyses it at once; else one
    // is made when create is true (null otherwise).
    static CDLMSPduAnalyserDlg* getInstance(bool create, const CString& text, ui::Window* parent);
    // The instance, untouched; null when none.
    static CDLMSPduAnalyserDlg* peekInstance();
    void deleteInstance() override;

    void show(bool visible);
    void OnAnalyse();
    void OnClose();
    const CString& getInput() const { return m_input; }
    const CString& getOutput() const { return m_output; }
    const ToolWindowPlacement& placement() const { return m_placement; }

    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;
    void onOK() override { OnClose(); }
    void onCancel() override { OnClose(); }

private:
    CDLMSPduAnalyserDlg(const CString& text, ui::Window* parent);
    ~CDLMSPduAnalyserDlg() override;
    void readControls();
    void showControls();
    void onChangeInput();

    CString m_input;
    CString m_output;
    ToolWindowPlacement m_placement;
    bool m_writingInput = false;
    bool m_ready = false;
};
