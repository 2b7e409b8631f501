#pragma once
// "Select Window", behind the Window menu's "More Windows...": every
// document window of the main frame, one a line, the active one selected;
// OK or a double click on a line names the window chosen.
#include <string>
#include <vector>

#include "ui/Dialog.h"

class CWindowListDlg : public ui::Dialog {
public:
    static constexpr int kTemplateId = 29998;
    static constexpr int kListId = 29999;

    // The windows' captions in the menu's order; selected is the active one.
    CWindowListDlg(ui::Window* parent, std::vector<std::string> captions, int selected);

    // The line chosen with OK, -1 before (or for Cancel).
    int getChosen() const { return m_chosen; }

    bool onInitDialog() override;
    void onOK() override;
    bool onNotify(const ui::Notification& n) override;

private:
    std::vector<std::string> m_captions;
    int m_selected;
    int m_chosen = -1;
};
