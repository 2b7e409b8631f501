#pragma once
// Runs a batch by logical name: one SET or ACTION request per command, one
// GET per read, or one GET with a list for consecutive reads whose answers
// are known to fit one PDU, where the meter grants multiple references; with
// block transfer for long answers, and for long SET values and long method
// parameters where the association grants it. A command that no request
// the meter takes can carry is left out, and the batch goes on.
// A list the meter answers badly is asked again attribute by attribute. A
// read or a write gives one result, a method call two (its returned data or
// result, then its result), whatever the number of blocks.
#include <memory>
#include <vector>

#include "dlms/client/DLMS_CommandHandler.h"

class DLMS_ActionRequest;
class DLMS_BlockReassembly;
class DLMS_OctetString;
class DLMS_GetRequest;
class DLMS_Response;
class DLMS_SetRequest;

class DLMS_LN_CommandHandler : public DLMS_CommandHandler {
public:
    DLMS_LN_CommandHandler(DLMS_Interface* dlmsLayer, Tracer* tracer);
    ~DLMS_LN_CommandHandler() override;

    void execute() override;
    void addCommand(WORD shortName, BYTE invokeId, int priority, const ByteArray& logicalName, WORD classId,
                    BYTE attributeId, BYTE selector, DLMS_Object* data, bool isRead, bool isService) override;
    bool hasNextCommand() const override;

    virtual void executeNextCommand();
    // Null when there is nothing to send for the command.
    virtual DLMS_SetRequest* buildSetRequest(DLMS_Command* command);
    virtual void executeGet(DLMS_Command* command);
    virtual void executeSet(DLMS_Command* command);
    virtual void executeAction(DLMS_Command* command);
    virtual DLMS_ActionRequest* buildActionRequest(DLMS_Command* command);
    DLMS_GetRequest* buildGetRequest(DLMS_Command* command);

    BYTE getInvokeCounter() const { return invokeCounter; }

    // The consecutive reads from index on that one list may carry: 1 where
    // lists are not used.
    int readsForList(int index) const;
    // Null, count 0 or 1, when fewer than two of the reads fit the PDU;
    // count becomes the number of reads the list carries.
    DLMS_GetRequest* buildGetListRequest(int first, int& count);
    void executeGetList(int first, int count);

private:
    // Sends the request and asks for the next block until the last: the
    // answer that is no accepted block (null when none came, or when blocks
    // holds the whole joined value). An error is held for a block fault.
    DLMS_Response* runGet(std::unique_ptr<DLMS_GetRequest> request, BYTE nextInvokeId, BYTE priority,
                          DLMS_BlockReassembly& blocks);
    // The results of a list answer, or false with the reason.
    bool takeListResults(DLMS_Response* answer, const DLMS_BlockReassembly& blocks, int count,
                         std::vector<std::unique_ptr<DLMS_Object>>& results, CString& why);
    // Stores the value the joined blocks encode; false (error 19 held) when
    // they encode none.
    bool storeJoinedValue(const DLMS_BlockReassembly& blocks);
    // needed: the size of the normal request, which did not fit.
    DLMS_SetRequest* buildSetBlock(DLMS_Command* command, std::size_t needed);
    // Moves the next octets of pendingData into raw, as many as keep the
    // request within the PDU. False when not even one fits: error 23 held
    // within a transfer, none before its first octet.
    bool fillBlock(DLMS_Object& request, DLMS_OctetString* raw);
    // The next parameter block of a method call, numbered; the block state
    // is reset after the last. False as fillBlock.
    bool fillParameterBlock(DLMS_ActionRequest& request, DWORD number);
    // Whether a request of its own carries the command; otherwise it is
    // left out (with that many results) and false returned.
    bool takenAlone(DLMS_Command& command, DLMS_Object& request, int results);
    // False when the transfer must end: a wrong number (error 26) or too
    // many octets (error 23).
    bool checkBlockBounds(std::size_t octets);
    void resetBlockState();

    int nextIndex = 0;
    bool firstBlock = true;
    bool inBlockTransfer = false;
    DWORD blockNumber = 1;
    ByteArray pendingData;
    std::size_t pendingPos = 0;
    BYTE invokeCounter = 0;
};
