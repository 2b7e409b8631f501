#pragma once
// One queued DLMS command: a read, a write or a method invocation of a COSEM
// attribute or method, by logical or by short name.
//
// The command owns its data (the value to write, the method's parameters or
// the access-selection parameter of a selective read). Requests built from
// the command take copies, so a queue can be executed more than once and
// nothing refers to data a request has freed.
#include <cstddef>

#include "base/Conversion.h"
#include "platform/Types.h"

class DLMS_Data;
class DLMS_Object;

class DLMS_Command {
public:
    // Takes over data (may be null).
    DLMS_Command(WORD shortName, BYTE invokeId, int priority, const ByteArray& logicalName, WORD classId,
                 BYTE attributeId, BYTE selector, DLMS_Object* data, bool isRead, bool isService);
    virtual ~DLMS_Command();
    DLMS_Command(const DLMS_Command&) = delete;
    DLMS_Command& operator=(const DLMS_Command&) = delete;

    // The fixed values of a short-name command: class 0, attribute 0, invoke
    // id 0x40, priority 1, no logical name.
    static DLMS_Command* shortNameCommand(WORD shortName, BYTE selector, DLMS_Object* data, bool isRead,
                                          bool isService);

    DLMS_Object* getData() const { return m_data; }
    // The data when it is a Data value; null otherwise.
    DLMS_Data* getDataValue() const;
    // A new Data equal to the command's (caller owns); null without data or
    // when the data is no Data value.
    DLMS_Data* copyData() const;

    WORD getShortName() const { return m_shortName; }
    BYTE getSelector() const { return m_selector; }
    bool isRead() const { return m_isRead; }
    WORD getClassId() const { return m_classId; }
    BYTE getAttributeId() const { return m_attributeId; }
    BYTE getInvokeId() const { return m_invokeId; }
    int getPriority() const { return m_priority; }
    const ByteArray& getLogicalName() const { return m_logicalName; }
    bool isService() const { return m_isService; }

    // A read's expected answer: the octets of its Data, which the caller
    // knows from the attribute's type; 0 (the default) where the answer may
    // need blocks or is not known. Only reads of a known answer share a
    // request with others, so that no list is answered in blocks.
    void setAnswerBound(std::size_t octets) { m_answerBound = octets; }
    std::size_t getAnswerBound() const { return m_answerBound; }

private:
    DLMS_Object* m_data;
    WORD m_shortName;
    BYTE m_selector;
    bool m_isRead;
    WORD m_classId;
    BYTE m_attributeId;
    BYTE m_invokeId;
    int m_priority;
    ByteArray m_logicalName;
    bool m_isService;
    std::size_t m_answerBound = 0;
};

// A copy of a Data value through its encoding (caller owns); null for null.
DLMS_Data* copyDlmsData(const DLMS_Data* data);
