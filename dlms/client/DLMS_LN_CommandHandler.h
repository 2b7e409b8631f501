#pragma once
// Runs a batch by logical name: one GET, SET or ACTION request per command,
// with block transfer for long answers, long SET values and long ACTION
// answers.
#include "dlms/client/DLMS_CommandHandler.h"

class DLMS_ActionRequest;
class DLMS_BlockReassembly;
class DLMS_GetRequest;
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

private:
    DLMS_SetRequest* buildSetBlock(DLMS_Command* command);
    // False (error 23 held) when not even one octet fits.
    bool fillBlock(DLMS_SetRequest& request);
    // False (the request freed, error 23 held) when it would not fit the PDU.
    bool fitsPdu(int initialSize, int finishedSize);
    // False when the transfer must end: a wrong number (error 26) or too
    // many blocks or octets (error 23).
    bool checkBlockBounds(unsigned blocks, std::size_t octets);
    // After an accepted GET or ACTION block: false when the transfer ended,
    // with the joined value stored or an error held.
    bool takeAcceptedBlock(const DLMS_BlockReassembly& blocks, unsigned blockCount);
    void resetBlockState();

    int nextIndex = 0;
    bool firstBlock = true;
    bool inBlockTransfer = false;
    DWORD blockNumber = 1;
    ByteArray pendingData;
    std::size_t pendingPos = 0;
    BYTE invokeCounter = 0;
};
