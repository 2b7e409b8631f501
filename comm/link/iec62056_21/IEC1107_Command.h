#pragma once
// The frame shared by the programming-mode commands:
// SOH C D STX address "(" value ")" ETX-or-EOT BCC.
#include "comm/link/iec62056_21/IEC1107_Message.h"

class IEC1107_Command : public IEC1107_Message {
public:
    ~IEC1107_Command() override;

    ByteArray& encode() override;

    CString getCommandText() const { return m_commandText; }
    const ByteArray& getAddress() const { return m_address; }
    const ByteArray& getValue() const { return m_value; }

    // One leading "(" and then one trailing ")" removed, when present.
    static ByteArray stripParentheses(const ByteArray& value);

protected:
    IEC1107_Command(const char* commandText, const ByteArray& address, const ByteArray& value, Tracer* tracer);
    // Parsing: valid only for SOH, the command text, 4 or 5 tokens at SOH,
    // STX, ETX, "(" and ")", the first equal to the command text; address and
    // value are the second and third token.
    IEC1107_Command(const char* commandText, const ByteArray* received, Tracer* tracer);

    // The value as sent between the parentheses.
    virtual ByteArray prepareValue() const;
    virtual BYTE endCharacter() const { return ControlChar::ETX; }

    Tracer* getTracer() const { return m_tracer; }

    CString m_commandText;
    ByteArray m_address;
    ByteArray m_value;

private:
    Tracer* m_tracer = nullptr;
};
