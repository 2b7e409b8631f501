#pragma once
// A group box whose caption is a check box: its state enables or disables
// the controls that lie inside the box (the other children of the box's
// parent whose rectangles meet the box's). Code that treats the box as a
// check button (getCheck, setCheck, the click notification with the box's
// id) works unchanged.
#include <vector>

#include "ui/Controls.h"

class CCheckableGroupBox : public ui::Button {
public:
    static constexpr int kCheckBoxId = 0xFFFF;

    CCheckableGroupBox();
    ~CCheckableGroupBox() override;

    // Only for BS_AUTOCHECKBOX (3) and BS_AUTORADIOBUTTON (9): puts the check
    // box with the box's caption over the top of the box. The views call it
    // with 3 right after making or subclassing the box.
    virtual bool createCheckBox(ui::Style style);
    // The check box's state; -1 without one.
    int getCheck() const;
    void setCheck(int state);
    void setInputControlsOnly(bool only) { m_inputControlsOnly = only; }
    bool hasCheckBox() const;
    ui::Button* checkBox() const;

    // Applies the check state to the controls inside (when it changed).
    void updateChildren();
    // The first measuring (at the first paint) applies the state in full,
    // boxes inside first.
    void measure(bool force);
    void showChildren(bool show);
    void onCheckBoxClicked();

    void onPaint(ui::Painter& painter) override;
    void onEnable(bool enabled) override;
    void onShowWindow(bool show) override;
    void onFocus(bool gained) override;

private:
    class CheckBox;
    std::vector<ui::Window*> innerControls() const;

    CheckBox* m_checkBox = nullptr;
    bool m_busy = false;
    bool m_measured = false;
    bool m_inputControlsOnly = false;
    int m_fullHeight = 0;
    int m_lastCheck = -1;
    bool m_lastEnabled = false;
    std::vector<CCheckableGroupBox*> m_nested;
};
