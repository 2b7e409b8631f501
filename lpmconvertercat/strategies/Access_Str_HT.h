#pragma once
// "ADD_HEAD_&_TAIL": read only; the text of a visible-string part between a
// fixed head and a fixed tail.
#include "lpmconvertercat/strategies/SetGetStrategy.h"

class Access_Str_HT : public SetGetStrategy {
public:
    // Head and tail as written, in double quotes (removed here).
    Access_Str_HT(const CString& head, const CString& tail);

    long double getNumber(bool& ok) override;
    CString getString(bool& ok) override;
    bool isNumeric() override { return false; }
    bool setNumber(double value) override;
    bool setString(const CString& text) override;

private:
    CString m_head;
    CString m_tail;
};
