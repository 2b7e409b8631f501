#pragma once
// Queues a batch of DLMS commands, runs it against the meter through the
// DLMS layer and keeps the results, read back by index afterwards. A batch:
// clearCommands, add commands, execute, read results. execute empties the
// results first and starts at the first command every time. Each command
// has its results in order (a logical-name method call two, any other
// one): what the meter answered, or the mark of one left out, not sent or
// not answered; only an error of the layer, which ends the batch, leaves
// the commands after it without results.
#include "base/Conversion.h"
#include "base/TByValueList.h"
#include "dlms/client/DLMS_Command.h"
#include "dlms/client/DLMS_ResponseElement.h"
#include "platform/Types.h"

class DLMS_Interface;
class DLMS_Object;
class DLMS_PDU;
class Tracer;

class DLMS_CommandHandler {
public:
    // Details of the answers that give no result.
    static constexpr UINT kNoAnswerText = 29840;
    static constexpr UINT kMismatchText = 29841;
    static constexpr UINT kServiceErrorText = 29842;
    static constexpr UINT kResultCountText = 30530; // "... %d results where the request asked for %d."
    static constexpr UINT kBlockNumberText = 30531;

    // Neither is owned.
    DLMS_CommandHandler(DLMS_Interface* dlmsLayer, Tracer* tracer);
    virtual ~DLMS_CommandHandler();
    DLMS_CommandHandler(const DLMS_CommandHandler&) = delete;
    DLMS_CommandHandler& operator=(const DLMS_CommandHandler&) = delete;

    virtual void removeCommands();
    // Associates first when the layer is not associated yet.
    virtual void execute();
    virtual bool hasError();
    virtual bool isCommandIndex(int index) const;
    virtual void removeResults();
    virtual void clearCommands();
    virtual WORD getMaxPduSize() const;
    // Both take over data (may be null).
    virtual void addShortNameCommand(WORD shortName, BYTE selector, DLMS_Object* data, bool isRead, bool isService);
    virtual void addCommand(WORD shortName, BYTE invokeId, int priority, const ByteArray& logicalName, WORD classId,
                            BYTE attributeId, BYTE selector, DLMS_Object* data, bool isRead, bool isService);
    virtual bool hasNextCommand() const = 0;
    // The answer to the read added last takes at most that many octets of
    // Data (DLMS_Command::setAnswerBound): it may share a list request.
    void boundLastAnswer(std::size_t octets);
    // A null tracer is ignored.
    virtual void setTracer(Tracer* tracer);

    int getCommandCount() const { return commands.getCount(); }
    // Null out of range.
    DLMS_Command* getCommand(int index) const;
    int getResultCount() const { return results.getCount(); }
    // Null out of range; valid until the results are removed.
    DLMS_ResponseElement* getResult(int index) const;
    DLMS_Interface* getDLMSInterface() const { return dlmsLayer; }

protected:
    // Takes over the object (may be null).
    void storeResult(DLMS_Object* object);
    // A line when the tracer is on and its level is at most 1.
    void traceLine(const CString& text) const;
    // After a request of several answered badly (why says how): the layer
    // asks one attribute a request from now on, and associates again where
    // the line or the association was lost. False when the attributes
    // cannot be asked again: a cancel, or an association that failed (its
    // error held).
    bool askSingly(const CString& why);
    // An answer that gives no result: error "unexpected answer" (the line
    // closed) with the text of that id as its detail, traced.
    void answerFault(UINT detailTextId);
    // The octets a request takes on the line, as the layer's size check
    // counts them: its encoding behind the LLC header where one is written.
    std::size_t requestLineSize(DLMS_Object& request) const;
    std::size_t lineSize(const DLMS_PDU& pdu) const;
    // Whether a request of that many octets stays within the meter's PDU.
    bool fitsPdu(std::size_t octets) const;
    // A command that no request the meter takes can carry is left out, not
    // the batch: traced, and each of its results (a logical-name method
    // call has two) stored as left out. The line stays.
    void leaveOut(const DLMS_Command& command, std::size_t needed, int count = 1);
    // A write without a value is not sent: its result says so. The batch
    // goes on.
    void storeWithoutValue(const DLMS_Command& command);
    // The meter answered the command's request with no result of its own
    // for it: each of its results (count) stored as not answered, with why
    // in words, and traced. The line stays and the batch goes on.
    void storeUnanswered(const DLMS_Command& command, const CString& why, int count = 1);
    // The words of a text of the string table, and of a count of results
    // that differs from the count asked.
    static CString textOf(UINT id);
    static CString resultCountText(int results, int asked);

    Tracer* tracer;
    DLMS_Interface* dlmsLayer;
    TByValueList<DLMS_Command> commands;
    TByValueList<DLMS_ResponseElement> results;
};
