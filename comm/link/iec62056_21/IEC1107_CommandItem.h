#pragma once
// One queued programming-mode command with the meter's answers.
#include "base/Conversion.h"
#include "base/ErrorHandlerInterface.h"
#include "platform/CString.h"

class IEC1107_CommandItem : public ErrorHandlerInterface {
public:
    enum Kind : int {
        R1 = 0,
        W1 = 1,
        R2 = 2,
        W2 = 3,
        R5 = 4,
        W5 = 5,
        R6 = 6,
        DATA_READOUT = 7,
        BREAK = 8,
        NONE = 9,
        E2 = 10,
        W4 = 11,
        SIGN_ON_ONLY = 12,
    };

    IEC1107_CommandItem(int kind, const ByteArray& address, const ByteArray& data, bool moreBlocks);
    // The texts are taken character by character as octets.
    IEC1107_CommandItem(int kind, const CString& address, const CString& data, bool moreBlocks);
    ~IEC1107_CommandItem() override;

    int getKind() const { return m_kind; }
    // The command's two letters ("W5"); empty for a kind that sends none.
    static CString commandText(int kind);
    // Whether the data are a secret by the protocol (never traced in clear).
    bool carriesSecret() const;
    const ByteArray& getAddress() const { return m_address; }
    const ByteArray& getData() const { return m_data; }
    void setAddress(const ByteArray& address) { m_address = address; }
    void setData(const ByteArray& data) { m_data = data; }
    // W4 only: more blocks follow, so no block of this item is the last.
    bool hasMoreBlocks() const { return m_moreBlocks; }
    void setMoreBlocks(bool more) { m_moreBlocks = more; }
    CString getResult() const { return m_result; }
    void appendResult(const ByteArray& octets);
    void setResult(const ByteArray& octets);

private:
    int m_kind;
    ByteArray m_address;
    ByteArray m_data;
    CString m_result;
    bool m_moreBlocks;
};
