/*
 * Keeps the commands and the results of one batch and supplies what both ways of addressing need:
 * associating before a run, measuring a request against the negotiated PDU size, and storing an
 * answer or a mark for a command that has none. The base execute sends nothing but the
 * association; the requests themselves are left to the derived class. Errors are not kept here but
 * in the DLMS layer, so hasError and the recovery in askSingly work on the layer's state.
 */
#include "dlms/client/DLMS_CommandHandler.h"

#include <optional>

#include "base/RealError.h"
#include "base/ResourceMgmt.h"
#include "base/Tracer.h"
#include "dlms/client/DLMS_Interface.h"
#include "dlms/types/AXDR_Message.h"
#include "dlms/types/DLMS_PDU.h"

DLMS_CommandHandler::DLMS_CommandHandler(DLMS_Interface* layer, Tracer* tracerToUse)
    : tracer(tracerToUse), dlmsLayer(layer)
{
}

DLMS_CommandHandler::~DLMS_CommandHandler()
{
    removeResults();
    removeCommands();
}

void DLMS_CommandHandler::removeCommands() { commands.removeAll(); }

void DLMS_CommandHandler::execute()
{
    removeResults();
    // An error still held by the layer stops the run before any connect; the caller has to reset
    // the layer first. Nothing is returned, so a failed connect shows only through hasError.
    if (hasError())
        return;
    if (dlmsLayer->isInitiated())
        return;
    dlmsLayer->connect();
}

bool DLMS_CommandHandler::hasError() { return dlmsLayer->hasError(); }

bool DLMS_CommandHandler::isCommandIndex(int index) const { return index >= 0 && index < commands.getCount(); }

void DLMS_CommandHandler::removeResults() { results.removeAll(); }

void DLMS_CommandHandler::clearCommands()
{
    traceLine("Clear Command List(s)");
    removeResults();
    removeCommands();
}

WORD DLMS_CommandHandler::getMaxPduSize() const { return dlmsLayer->getNegotiatedPduSize(); }

void DLMS_CommandHandler::addShortNameCommand(WORD shortName, BYTE selector, DLMS_Object* data, bool isRead,
                                              bool isService)
{
    CString line;
    line.Format("AddCmd  ObjName=0x%04X  Read=%s  Service=%s", static_cast<unsigned>(shortName),
                isRead ? "true" : "false", isService ? "true" : "false");
    traceLine(line);
    commands.add(DLMS_Command::shortNameCommand(shortName, selector, data, isRead, isService));
}

void DLMS_CommandHandler::addCommand(WORD shortName, BYTE invokeId, int priority, const ByteArray& logicalName,
                                     WORD classId, BYTE attributeId, BYTE selector, DLMS_Object* data, bool isRead,
                                     bool isService)
{
    commands.add(new DLMS_Command(shortName, invokeId, priority, logicalName, classId, attributeId, selector, data,
                                  isRead, isService));
}

void DLMS_CommandHandler::boundLastAnswer(std::size_t octets)
{
    // With an empty list the index is -1, getCommand gives null and nothing is changed.
    if (DLMS_Command* last = getCommand(commands.getCount() - 1))
        last->setAnswerBound(octets);
}

void DLMS_CommandHandler::setTracer(Tracer* tracerToUse)
{
    if (tracerToUse)
        tracer = tracerToUse;
}

DLMS_Command* DLMS_CommandHandler::getCommand(int index) const
{
    return isCommandIndex(index) ? commands.getAt(index) : nullptr;
}

DLMS_ResponseElement* DLMS_CommandHandler::getResult(int index) const
{
    return index >= 0 && index < results.getCount() ? results.getAt(index) : nullptr;
}

void DLMS_CommandHandler::storeResult(DLMS_Object* object) { results.add(new DLMS_ResponseElement(object)); }

void DLMS_CommandHandler::traceLine(const CString& text) const
{
    if (tracer && tracer->isEnabled())
        tracer->traceUpToLevel(text.GetString(), 1);
}

bool DLMS_CommandHandler::askSingly(const CString& why)
{
    dlmsLayer->traceLine(1, "Request of several answered badly (" + why + "): asked one by one");
    // Noted before the cancel is looked at, so the layer asks singly from now on even when the
    // present batch ends here.
    dlmsLayer->refuseSeveral();
    if (dlmsLayer->wasCancelled())
        return false;
    if (!hasError() && dlmsLayer->isInitiated())
        return true;
    // A meter that closed the line there is told of where it did, should
    // it not take the next call.
    std::optional<RealError> closed;
    // Copied by value, because the reset below drops the layer's error and the pointer to it would
    // tell nothing afterwards.
    if (dlmsLayer->getErrorCode() == DLMS_Interface::ERR_CLOSED_BY_METER && dlmsLayer->getError())
        closed.emplace(*dlmsLayer->getError());
    // A warning leaves the association standing; after an error the line
    // is opened and the association made again.
    dlmsLayer->reset();
    if (!dlmsLayer->isInitiated()) {
        dlmsLayer->traceLine(1, "Associate again");
        dlmsLayer->connect();
    }
    const bool again = !hasError() && dlmsLayer->isInitiated();
    // When the second association fails too, the meter's close is reported as the error and the
    // new failure becomes its cause. The new error has to be copied before resetError takes it
    // away.
    if (!again && closed && dlmsLayer->getError()) {
        const RealError failed(*dlmsLayer->getError());
        dlmsLayer->resetError();
        dlmsLayer->setError(closed->getCode(), SEVERITY_ERROR, closed->getDetailText(), &failed);
    }
    return again;
}

void DLMS_CommandHandler::answerFault(UINT detailTextId)
{
    const CString detail = textOf(detailTextId);
    dlmsLayer->traceLine(1, "R<- no result: " + detail);
    // With no error on the link, setError records this one and closes the line, so no command
    // after it can be sent on the same association.
    dlmsLayer->setError(DLMS_Interface::ERR_UNEXPECTED_ANSWER, detail);
}

std::size_t DLMS_CommandHandler::requestLineSize(DLMS_Object& request) const
{
    DLMS_PDU pdu(&request);
    const std::size_t octets = lineSize(pdu);
    // The PDU only wraps the caller's request for encoding. Without releaseValue it would still
    // hold the request when it goes out of scope.
    pdu.releaseValue();
    return octets;
}

std::size_t DLMS_CommandHandler::lineSize(const DLMS_PDU& pdu) const
{
    AXDR_Message message;
    dlmsLayer->addLLCHeader(message);
    pdu.appendAXDRMessage(message);
    return message.getLength();
}

bool DLMS_CommandHandler::fitsPdu(std::size_t octets) const
{
    const WORD most = getMaxPduSize();
    // The limit itself still fits: with 128 negotiated, 128 octets pass and 129 do not. Before a
    // size is negotiated every length passes.
    return most == DLMS_Interface::kNoNegotiatedPduSize || octets <= most;
}

void DLMS_CommandHandler::leaveOut(const DLMS_Command& command, std::size_t needed, int count)
{
    CString line;
    const char* what = command.isService() ? "Service" : command.isRead() ? "Read" : "Write";
    if (command.getLogicalName().empty())
        line.Format("%s Obj=0x%04X not sent: its request takes %u octets, the meter takes %u", what,
                    static_cast<unsigned>(command.getShortName()), static_cast<unsigned>(needed),
                    static_cast<unsigned>(getMaxPduSize()));
    else
        line.Format("%s LN=%s Class=%i Attr=%i not sent: its request takes %u octets, the meter takes %u", what,
                    byteArrayToHexString(command.getLogicalName()).GetString(), static_cast<int>(command.getClassId()),
                    static_cast<int>(command.getAttributeId()), static_cast<unsigned>(needed),
                    static_cast<unsigned>(getMaxPduSize()));
    dlmsLayer->traceLine(1, line);
    // One mark for each result the command would have had keeps the later results at their places:
    // a method call with count 2 left out as the first command still leaves the next command's
    // result at index 2.
    for (int i = 0; i < count; ++i)
        results.add(DLMS_ResponseElement::leftOut(needed, getMaxPduSize()));
}

void DLMS_CommandHandler::storeWithoutValue(const DLMS_Command& command)
{
    CString line;
    line.Format("Write Obj=0x%04X LN=%s Attr=%i not sent: no value", static_cast<unsigned>(command.getShortName()),
                byteArrayToHexString(command.getLogicalName()).GetString(), static_cast<int>(command.getAttributeId()));
    dlmsLayer->traceLine(1, line);
    // The mark takes the place of the meter's answer, so results and commands stay in step.
    results.add(DLMS_ResponseElement::withoutValue());
}

void DLMS_CommandHandler::storeUnanswered(const DLMS_Command& command, const CString& why, int count)
{
    CString line;
    const char* what = command.isService() ? "Service" : command.isRead() ? "Read" : "Write";
    line.Format("%s Obj=0x%04X LN=%s Attr=%i no result: %s", what, static_cast<unsigned>(command.getShortName()),
                byteArrayToHexString(command.getLogicalName()).GetString(), static_cast<int>(command.getAttributeId()),
                why.GetString());
    dlmsLayer->traceLine(1, line);
    // The same reason is stored count times, for the same cause as in leaveOut: readers find
    // results by position.
    for (int i = 0; i < count; ++i)
        results.add(DLMS_ResponseElement::unanswered(why));
}

CString DLMS_CommandHandler::textOf(UINT id)
{
    CString text;
    ResourceMgmt::loadString(text, id);
    return text;
}

CString DLMS_CommandHandler::resultCountText(int results, int asked)
{
    CString text;
    ResourceMgmt::formatString(text, kResultCountText, {static_cast<long long>(results), static_cast<long long>(asked)});
    return text;
}
