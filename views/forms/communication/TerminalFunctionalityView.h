#pragma once
// The form of the communication terminal's function: the choices the
// meter's communication board leaves (none, RS232, RS485, CS, S0, M-Bus).
#include "views/controls/StatusComboBox.h"
#include "views/framework/Res2ndGenView.h"

class TerminalFunctionalityModel;

class TerminalFunctionalityView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25575;
    static constexpr int kFunctionId = 25678;

    TerminalFunctionalityView(TerminalFunctionalityModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;
    GroupComboBox& getFunctionBox() { return m_function; }
    // The group of choices a board code leaves.
    static int groupOfBoard(int board);

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    mutable GroupComboBox m_function{false, true};
};
