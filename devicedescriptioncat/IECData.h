#pragma once
// IEC 62056-21 commands kept in a description as structures ("IECCommandR1"
// ... "IECCommandReadWrite"): each becomes a command item of the IEC layer,
// and its answer is written back into the structure.
#include "base/TOptionalByValue.h"
#include "comm/link/iec62056_21/IEC1107_CommandItem.h"
#include "platform/CString.h"
#include "platform/Types.h"

class MorivaMember;
class MorivaStructure;

class IECData {
public:
    // No command item is built for this kind; the layer skips it.
    static constexpr int kNoCommand = 14;

    explicit IECData(MorivaMember* member) : m_member(member) {}
    IECData(const IECData&) = delete;
    IECData& operator=(const IECData&) = delete;
    virtual ~IECData() = default;

    // Copies the item's answer into the structure, once, after the run.
    virtual void evaluateAnswer();

    IEC1107_CommandItem* getCommandItem() const { return m_item.get(); }
    MorivaMember* getMember() const { return m_member; }
    // The request's data for traces: masked for a command whose data are a
    // secret by the protocol.
    CString getTraceData() const;

protected:
    void createCommandItem(int kind, const CString& code, const CString& data);
    // The member's value as a structure, or null.
    MorivaStructure* getStructure() const;
    CString codeText() const;

    MorivaMember* m_member;
    TOptionalByValue<IEC1107_CommandItem> m_item;
};

class IECDataR1 : public IECData {
public:
    explicit IECDataR1(MorivaMember* member);
};
class IECDataW1 : public IECData {
public:
    explicit IECDataW1(MorivaMember* member);
};
class IECDataR2 : public IECData {
public:
    explicit IECDataR2(MorivaMember* member);
};
class IECDataW2 : public IECData {
public:
    explicit IECDataW2(MorivaMember* member);
};
class IECDataR5 : public IECData {
public:
    explicit IECDataR5(MorivaMember* member);
};
class IECDataW5 : public IECData {
public:
    explicit IECDataW5(MorivaMember* member);
};
class IECDataE2 : public IECData {
public:
    explicit IECDataE2(MorivaMember* member);
};
class IECDataReadout : public IECData {
public:
    explicit IECDataReadout(MorivaMember* member);
};
class IECDataReadWrite : public IECData {
public:
    explicit IECDataReadWrite(MorivaMember* member);
};
class IECDataR5Profile : public IECData {
public:
    explicit IECDataR5Profile(MorivaMember* member);
    void evaluateAnswer() override;
};
class IECDataR6Profile : public IECData {
public:
    explicit IECDataR6Profile(MorivaMember* member);
    void evaluateAnswer() override;
};
class IECDataW5Profile : public IECData {
public:
    explicit IECDataW5Profile(MorivaMember* member);
};

class IECFactory {
public:
    IECFactory() = delete;
    // Code 0: made; 13: the member's value is no structure; 34: no command
    // matches. The caller owns the result.
    static IECData* createIECData(MorivaMember* member, WORD& code);
};

class IECConvert {
public:
    IECConvert() = delete;
    // A 12-octet COSEM date-time as "ZYYMMDDhhmm"; empty when invalid.
    static CString toIECTime(const ByteArray& octets);
};

// The profile answer parsed into the "Header", "CapturePeriod" and "Answer"
// members of the structure; separators are the characters that end lines.
void parseProfileAnswer(MorivaStructure* structure, const CString& answer, const char* separators);
