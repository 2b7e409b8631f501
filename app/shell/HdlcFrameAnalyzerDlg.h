#pragma once
// The HDLC frame analyser: a modeless tool window that decodes one frame
// given as hex text into a list of fields and values, and shows the
// information field of an I frame. One instance per process.
#include "app/shell/ToolWindowPlacement.h"
#include "platform/CString.h"
#include "ui/Dialog.h"
#include "ui/Grid.h"
#include "platform/Types.h"

class CHDLCFrameAnalyzerDlg : public ui::Dialog {
public:
    static constexpr UINT kTemplateId = 141;
    enum : int { IDC_INPUT = 1003, IDC_INPUT_LABEL = 1004, IDC_ANALYSE = 1006, IDC_INFO = 20056,
                 IDC_INFO_LABEL = 20057, IDC_FIELDS = 20059 };

    static CHDLCFrameAnalyzerDlg* getInstance(bool create, const CString& text, ui::Window* parent);
    // The instance, untouched; null when none.
    static CHDLCFrameAnalyzerDlg* peekInstance();
    // Destroys the instance and clears the process-wide pointer.
    static void deleteInstance();

    void show(bool visible);
    void OnAnalyse();
    void OnClose();
    const CString& getInput() const { return m_input; }
    const CString& getInfoField() const { return m_infoField; }
    // The rows of the field list as shown.
    int getFieldCount() const;
    std::string getField(int row, int col) const;
    const ToolWindowPlacement& placement() const { return m_placement; }

    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;
    void onOK() override { OnClose(); }
    void onCancel() override { OnClose(); }

private:
    CHDLCFrameAnalyzerDlg(const CString& text, ui::Window* parent);
    ~CHDLCFrameAnalyzerDlg() override;
    void showControls();
    void clearList();
    ui::Grid* list() const;

    CString m_input;
    CString m_infoField;
    ToolWindowPlacement m_placement;
};
