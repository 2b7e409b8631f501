#pragma once
// Runs a batch by short name: consecutive reads travel in one ReadRequest
// and consecutive writes in one WriteRequest, up to an entry limit and the
// negotiated PDU size, where the meter grants multiple references. A
// selective read, a method call and a clock write whose value asks for the
// PC's time each travel alone; the clock value is replaced by the current
// time just before it is sent. Reads of several that the meter answers
// badly are sent again one a request. A value too long for a request of
// its own is written in blocks where the association grants it; a command
// that no request can carry is left out, and the batch goes on.
#include "dlms/client/DLMS_CommandHandler.h"

class DLMS_Data;
class DLMS_OctetString;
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
    // The results of the last entries, from the answer to the request of
    // their kind (reads, else writes).
    void storeResults(DLMS_Response* answer, int entries, bool reads);
    // The LLC header in front of each request, where the layer writes one.
    int requestOverhead() const;
    // The octets the command's request takes when it travels alone.
    std::size_t aloneSize(const DLMS_Command& command) const;
    // The command at the index, which no request of several took: in
    // blocks, or left out, when not even a request of its own carries it.
    void sendTooLarge(int index);
    // The write's value in WRITE requests of one block each, until the
    // meter answers the last; needed: the size of the request of its own.
    void writeInBlocks(const DLMS_Command& command, std::size_t needed);
    // Puts as many octets from `from` on into raw as keep the request
    // within the PDU; answers how many.
    std::size_t fillWriteBlock(DLMS_PDU& pdu, DLMS_OctetString& raw, const ByteArray& octets,
                               std::size_t from) const;

    unsigned maxEntries = kDefaultMaxEntries;
    int nextIndex = 0;
    unsigned defaultMaxEntries = kDefaultMaxEntries;
};
