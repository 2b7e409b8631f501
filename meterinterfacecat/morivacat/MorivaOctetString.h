#pragma once
// An octet-string part. The mode, set by the kind of the last DLMS data
// taken, decides whether it gives octet-string or visible-string data.
#include "base/Conversion.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"

class MorivaTypeDescr;

class MorivaOctetString : public MorivaPart {
public:
    static MorivaPart* create(const MorivaTypeDescr* descr = nullptr);

    void setFromDlmsData(const DLMS_Data* data) override;
    DLMS_Data* toDlmsData() const override;
    bool isEqual(const MorivaPart* other) const override;
    void setTextValue(StreamReader& reader) override;
    bool resetValue() override;
    CString getTextValue(int indent) const override;

    const ByteArray& getValue() const { return m_bytes; }
    // Equal bytes change nothing, even on an invalid part.
    void setValue(const ByteArray& bytes);
    bool isVisibleMode() const { return m_visibleMode; }
    // Octet-string data from now on, as the class descriptions give it.
    void takeOctetMode() { m_visibleMode = false; }

private:
    ByteArray m_bytes;
    bool m_visibleMode = false;
};
