#pragma once
// A visible-string part: one character a byte, letter case counting.
#include "meterinterfacecat/morivacat/MorivaPart.h"

class MorivaTypeDescr;

class MorivaVisibleString : public MorivaPart {
public:
    static MorivaPart* create(const MorivaTypeDescr* descr = nullptr);

    void setFromDlmsData(const DLMS_Data* data) override;
    DLMS_Data* toDlmsData() const override;
    bool isEqual(const MorivaPart* other) const override;
    void setTextValue(StreamReader& reader) override;
    bool resetValue() override;
    CString getTextValue(int indent) const override;

    virtual void setValue(const CString& text);
    virtual CString getValue() const { return m_text; }

private:
    CString m_text;
};
