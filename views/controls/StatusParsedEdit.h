#pragma once
// A status edit whose typed characters pass the input filter of a parsed
// edit's mode (30: digits, control keys and one point).
#include "views/controls/StatusEdit.h"

class StatusParsedEdit : public StatusEdit {
public:
    explicit StatusParsedEdit(bool normalize) : StatusEdit(normalize) {}

    void setInputMode(int mode) { m_mode = mode; }
    int getInputMode() const { return m_mode; }

    bool onKey(const ui::KeyEvent& e) override;

private:
    int m_mode = 0;
};
