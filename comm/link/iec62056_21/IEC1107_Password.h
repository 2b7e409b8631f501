#pragma once
// The password command: type 1 SOH "P1" STX "(" password ")" ETX BCC; type 2
// the digit-wise calculated password and type 3 the enciphered operand, both
// as "P2"; type 0 encodes to nothing. Received: the meter's P0 request with
// the operand (whose last character is the algorithm character), or P1/P2.
#include <cstdint>

#include "comm/link/iec62056_21/IEC1107_Message.h"

class IEC1107_Password : public IEC1107_Message {
public:
    // Exactly this many octets are recognised (eight data characters).
    static constexpr int kReceivedLength = 16;
    static constexpr int kDigitCount = 7;
    // The constant from which the second half of the enciphered block is
    // derived: the cipher's own round constant.
    static constexpr std::uint32_t kOperandComplement = 0x9E3779B9u;

    IEC1107_Password(const CString& staticPassword, const CString& passwordDigits, int passwordType,
                     const CString& key);
    explicit IEC1107_Password(const ByteArray* received, Tracer* tracer = nullptr);
    ~IEC1107_Password() override;

    ByteArray& encode() override;

    int getPasswordType() const { return m_passwordType; }
    char getAlgorithmChar() const { return m_algorithmChar; }
    void setAlgorithmChar(char algorithmChar) { m_algorithmChar = algorithmChar; }
    CString getOperand() const { return m_operand; }
    void setOperand(const CString& operand) { m_operand = operand; }
    // Received P1 / P2: the data of the message.
    CString getStaticPassword() const { return m_staticPassword; }
    CString getPasswordDigits() const { return m_passwordDigits; }

    // Type 2: 7 characters and the algorithm character; empty without digits.
    // Missing positions of a shorter password or operand count as 0.
    CString calculatePassword() const;
    // Type 3: 8 upper-case hex digits; empty unless the operand has exactly
    // 8 and the key exactly 32 characters.
    CString encipherOperand() const;

    // 32 cycles of the published 64-bit block cipher with a 128-bit key.
    static void encipherBlock(std::uint32_t& v0, std::uint32_t& v1, const std::uint32_t key[4]);

private:
    int m_passwordType = 0;
    CString m_staticPassword;
    CString m_passwordDigits;
    char m_algorithmChar = 0;
    CString m_commandLetter = "P";
    CString m_operand;
    int m_digitCount = kDigitCount;
    CString m_key;
};
