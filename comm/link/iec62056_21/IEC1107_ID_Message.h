#pragma once
// The identification: "/" XXX Z identification CR LF.
#include "comm/link/iec62056_21/IEC1107_Message.h"

class IEC1107_ID_Message : public IEC1107_Message {
public:
    static constexpr int kMinLength = 7;
    static constexpr int kMaxLength = 39;

    IEC1107_ID_Message(const CString& manufacturer, const CString& identification, char baudChar);
    explicit IEC1107_ID_Message(const ByteArray* received, Tracer* tracer = nullptr);
    ~IEC1107_ID_Message() override;

    ByteArray& encode() override;

    CString getManufacturer() const { return m_manufacturer; }
    char getBaudChar() const { return m_baudChar; }
    int getBaudRate() const { return m_baudRate; }
    CString getIdentification() const { return m_identification; }
    // The whole received text less its last two octets (CR LF).
    CString getIdentificationLine() const { return m_identificationLine; }

private:
    CString m_manufacturer;
    char m_baudChar = '0';
    int m_baudRate = 300;
    CString m_identification;
    CString m_identificationLine;
};
