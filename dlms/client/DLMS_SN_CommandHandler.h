#pragma once
// Runs a batch by short name: consecutive reads travel in one ReadRequest
// and consecutive writes in one WriteRequest, up to an entry limit and the
// negotiated PDU size, where the meter grants multiple references. A
// selective read, a method call and a clock write whose value asks for the
// PC's time each travel alone; the clock value is replaced by the current
// time just before it is sent. Reads of several that the meter answers
// badly are sent again one a request.
#include "dlms/client/DLMS_CommandHandler.h"

class DLMS_Data;
class DLMS_PDU;
class DLMS_Response;

class DLMS_SN_CommandHandler : public DLMS_CommandHandler {
public:
    static constexpr unsigned kDefaultMaxEntries = 45;

    DLMS_SN_CommandHandler(DLMS_Interface* dlmsLayer, Tracer* tracer);
    ~DLMS_SN_CommandHandler() override;

    void execute() override;
    void addCommand(WORD shortName, BYTE invokeId, int priority, const ByteArray& logicalName, WORD classId,
                    BYTE attributeId, BYTE selector, DLMS_Object* data, bool isRead, bool isService) override;
    bool hasNextCommand() const override;

    // The next ReadRequest or, when that yields none, the next WriteRequest;
    // null when neither. Caller owns.
    virtual DLMS_PDU* buildNextRequestPDU();
    virtual DLMS_PDU* buildReadRequest();
    virtual bool isEntryLimitReached(unsigned count) const;
    virtual DLMS_PDU* buildWriteRequest();

    // Whether the command at the index is a clock write asking for the PC's
    // time. With apply, the time is written into target (the value about to
    // be sent) and true returned; without, only the answer is given.
    bool feedTime(int index, bool apply, DLMS_Data* target);

    unsigned getMaxEntries() const { return maxEntries; }

private:
    void storeResults(DLMS_Response* answer, int entries);
    // Error 23 when not even the first entry of a request fits the PDU.
    void entryTooLarge();

    unsigned maxEntries = kDefaultMaxEntries;
    int nextIndex = 0;
    unsigned defaultMaxEntries = kDefaultMaxEntries;
};
