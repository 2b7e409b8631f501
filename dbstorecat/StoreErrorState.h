#pragma once
// The last failure of one persistence interface: a code of DBError and the
// text that goes with it.
#include "platform/CString.h"

class StoreErrorState {
public:
    void clear()
    {
        m_code = 0;
        m_text.Empty();
    }
    // Always false, so a failing operation can answer with it.
    bool fail(int code, const CString& text)
    {
        m_code = code;
        m_text = text;
        return false;
    }
    int getCode() const { return m_code; }
    const CString& getText() const { return m_text; }

private:
    int m_code = 0;
    CString m_text;
};
