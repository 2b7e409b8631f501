#pragma once
// The sign-on request: "/?" address "!" CR LF.
#include "comm/link/iec62056_21/IEC1107_Message.h"

class IEC1107_OpenRequest : public IEC1107_Message {
public:
    IEC1107_OpenRequest(const CString& deviceAddress, Tracer* tracer = nullptr);
    explicit IEC1107_OpenRequest(const ByteArray* received, Tracer* tracer = nullptr);
    ~IEC1107_OpenRequest() override;

    ByteArray& encode() override;

    CString getDeviceAddress() const { return m_deviceAddress; }

private:
    CString m_deviceAddress;
};
