// The object's meter exchange: one short-name request per attribute or
// member, failures recorded and the walk carried on.
#include <algorithm>
#include <memory>
#include <vector>

#include "base/Conversion.h"
#include "comm/layer/DLMS_RequestExchange.h"
#include "dlms/types/DLMS_Data.h"
#include "dlms/types/DLMS_ReadRequest.h"
#include "dlms/types/DLMS_ReadResponse.h"
#include "dlms/types/DLMS_WriteRequest.h"
#include "dlms/types/DLMS_WriteResponse.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaClassDescr.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"
#include "meterinterfacecat/morivacat/MorivaSecrets.h"
#include "meterinterfacecat/morivacat/MorivaService.h"
#include "meterinterfacecat/morivacat/MorivaWrongType.h"

namespace {

constexpr DWORD kResultMarks = MorivaPartFlags::P_ERROR | MorivaPartFlags::P_READ_DONE | MorivaPartFlags::P_WRITE_DONE;

CString hex(WORD value)
{
    return formatHexNumber(value, 0, false);
}

CString hex4(WORD value)
{
    return formatHexNumber(value, 2, false);
}

std::int16_t asShortName(WORD value)
{
    return static_cast<std::int16_t>(value);
}
} // namespace

CString MorivaObject::makeHeaderText(const char* word, bool useHex4) const
{
    CString text = word;
    text += getName();
    text += "  (Object=0x";
    text += useHex4 ? hex4(m_shortNameBase) : hex(m_shortNameBase);
    text += ", Class=" + uint16ToString(m_classId);
    text += ", SubType=" + uint16ToString(m_subType);
    text += ", Version=" + uint16ToString(m_version);
    text += ", Vostel=" + boolToString(m_vostel);
    text += ", OwnClassVersion=" + uint16ToString(m_ownClassVersion);
    text += ")";
    return text;
}

void MorivaObject::describeTo(DLMS_RequestExchange& interface) const
{
    std::vector<WORD> secretNames;
    std::vector<BYTE> secretAttributes;
    std::vector<BYTE> secretMethods;
    for (int i = 0; i < getMemberCount(); ++i) {
        const MorivaMember* member = getMember(i);
        if (member == nullptr || !morivaSecrets::holdsSecret(*member))
            continue;
        secretNames.push_back(member->getShortName());
        const bool method = dynamic_cast<const MorivaService*>(member) != nullptr;
        const int number = getMemberNumber(member, method ? 1 : 0);
        if (number > 0)
            (method ? secretMethods : secretAttributes).push_back(static_cast<BYTE>(number));
    }
    interface.describeObject(m_shortNameBase, getKeyClassId(), static_cast<BYTE>(getVersion()), secretNames);
    const MorivaAttribute* name = findAttribute("LogicalName");
    const auto* octets = name != nullptr ? dynamic_cast<const MorivaOctetString*>(name->getValuePart()) : nullptr;
    if (octets != nullptr && octets->getValue().size() == 6 && (!secretAttributes.empty() || !secretMethods.empty()))
        interface.describeSecretMembers(getKeyClassId(), octets->getValue(), secretAttributes, secretMethods);
}

bool MorivaObject::isReadSelected(int index) const
{
    const MorivaAttribute* attribute = getAttribute(index);
    if (attribute == nullptr || (attribute->getShortName() & 1) != 0)
        return false;
    return !m_selective || attribute->isMarked(m_markMode);
}

void MorivaObject::readFromMeter(DLMS_RequestExchange& interface, bool selective, Tracer* tracer, bool markMode)
{
    readAttributes(interface, selective, tracer, markMode, false);
}

void MorivaObject::readFromMeterQueued(DLMS_RequestExchange& interface, bool selective, Tracer* tracer,
                                       bool markMode)
{
    readAttributes(interface, selective, tracer, markMode, true);
}

void MorivaObject::readAttributes(DLMS_RequestExchange& interface, bool selective, Tracer* tracer, bool markMode,
                                  bool queued)
{
    m_selective = selective;
    m_markMode = markMode;
    resetError();
    trace(tracer, makeHeaderText("Read object  ", true));
    describeTo(interface);

    CString shortNameText = hex4(m_shortNameBase);
    const int count = getAttributeCount();
    int k = 0;
    while (k < count) {
        DLMS_ReadRequest request;
        const int first = k;
        int commands = 0;
        bool refused = false;
        while (k < count && commands < 1) {
            if (isReadSelected(k)) {
                MorivaAttribute* attribute = getAttribute(k);
                // What this read tells of the attribute, and nothing older.
                attribute->clearFlagsDeep(kResultMarks, true);
                attribute->setLeftOut(0, 0);
                const WORD s = attribute->getShortName();
                bool taken = false;
                MorivaPart* detailed = queued ? attribute->getSubPart("DetailedAccess") : nullptr;
                if (detailed != nullptr) {
                    taken = request.appendParametrizedAccess(asShortName(s), 1, detailed->toDlmsData());
                } else {
                    if (!queued)
                        trace(tracer, "dlms read 0x" + hex4(s) + ":  " + getName() + "." + getAttributeName(k) +
                                          ".0");
                    taken = request.appendVariableAccess(asShortName(s));
                }
                refused = !taken;
                commands = 1;
            }
            ++k;
        }
        if (commands == 0)
            break;

        // A READ has no form in blocks: parameters too long for the meter's
        // PDU leave the attribute out, and the walk goes on.
        std::size_t needed = 0;
        refused = refused || !MorivaMember::fitsPdu(interface, request, needed);
        if (refused) {
            MorivaAttribute* attribute = getAttribute(k - 1);
            attribute->clearFlagged();
            attribute->setLeftOut(needed, interface.getNegotiatedPduSize());
            attribute->setFlagsDeep(P_ERROR, true);
            setError(MorivaError::kDataIncorrect, SEVERITY_ERROR, hex(attribute->getShortName()));
            trace(tracer, "Execute dlms read command failed: the request exceeds the PDU size!");
            if (queued)
                attribute->setStatusText("\nRead request too long at 0x" + hex(attribute->getShortName()));
            continue;
        }

        if (queued)
            trace(tracer, "Execute dlms read command queue");
        std::unique_ptr<DLMS_Response> response(interface.sendReceive(request));
        if (interface.hasError() || response == nullptr) {
            clearFlagged();
            setError(MorivaError::kDataIncorrect, SEVERITY_ERROR, shortNameText, interface.getError());
            trace(tracer, "Execute dlms read command queue failed!");
            continue;
        }

        const auto* readResponse = dynamic_cast<const DLMS_ReadResponse*>(response.get());
        const int results = readResponse != nullptr ? readResponse->getElementCount() : 0;
        if (results != commands) {
            setError(MorivaError::kWrongResponse, SEVERITY_ERROR, shortNameText);
            trace(tracer, "Read dlms response: the number of returned values (" + int32ToString(results) +
                              ") does not match the number of commands (" + int32ToString(commands) + ")!");
        }

        const int matched = std::min(results, commands);
        int r = 0;
        for (int j = first; j < k && r < matched; ++j) {
            if (!isReadSelected(j))
                continue;
            MorivaAttribute* attribute = getAttribute(j);
            const WORD s = attribute->getShortName();
            if (queued && attribute->hasDetailedAccess())
                attribute->setSubPart(nullptr, "DetailedAccess"); // a selective read is made once
            shortNameText = hex(s);
            const CString attributeName = getAttributeName(j);
            const CString y = " " + attributeName;
            trace(tracer, "dlms read 0x" + shortNameText + ":  " + getName() + "." + y + ".0");

            const DLMS_Data* data = readResponse->getData(r);
            const BYTE result = readResponse->getAccessErrorCode(r);
            ++r;
            if (data == nullptr || result != 0) {
                attribute->clearFlagged();
                attribute->setExchangeResult(result);
                attribute->setFlagsDeep(P_ERROR, true);
                setAccessError(result, "Short name 0x" + shortNameText);
                trace(tracer, "Read dlms response failed: read access not allowed!");
                if (queued)
                    attribute->setStatusText("\nRead access error at 0x" + shortNameText + y);
                continue;
            }

            attribute->setFromDlmsData(data);
            attribute->setExchangeResult(0);
            attribute->setFlagsDeep(P_READ_DONE, true);
            if (queued)
                attribute->clearStatusText();
            const MorivaPart* value = attribute->getValuePart();
            const CString unheld = describeUnheldType(*attribute, data);
            if (unheld.IsEmpty() && (value == nullptr || !value->hasFlagsDeep(L_UNDEFINED))) {
                attribute->markAsMeterValue();
                continue;
            }
            if (unheld.IsEmpty() && attributeName == "IdString") {
                // Some meters send their identification as visible string.
                auto* octets = dynamic_cast<MorivaOctetString*>(attribute->getValuePart());
                if (octets != nullptr && data->hasValue() && data->getTag() == DLMS_DataTag::kVisibleString)
                    octets->setValue(data->asVisibleString()->getBytes());
                attribute->markAsMeterValue();
                continue;
            }
            attribute->clearFlagged();
            const CString wrongType = unheld.IsEmpty() ? describeWrongType(*attribute, data) : unheld;
            setError(MorivaError::kInvalidDataType, SEVERITY_ERROR,
                     wrongType.IsEmpty() ? shortNameText : shortNameText + "\n" + wrongType, interface.getError());
            trace(tracer, "Read dlms response failed: wrong data type!");
            if (queued)
                attribute->setStatusText("\nWrong Data Type Error  at = " + shortNameText + y);
        }
    }
}

void MorivaObject::storeToMeter(DLMS_RequestExchange& interface, Tracer* tracer, bool, bool markMode)
{
    trace(tracer, makeHeaderText("Write object  ", false));
    for (int i = 0; i < getMemberCount(); ++i) {
        MorivaMember* member = getMember(i);
        if (member == nullptr)
            continue;
        const WORD s = member->getShortName();
        if ((s & 1) != 0 || !member->isMarked(markMode) || member->getSubPart(CString()) == nullptr)
            continue;
        const CString shortNameText = hex(s);
        const CString listNumber = uint32ToString(member->getAccessListNumber());

        trace(tracer, "Add dlms command: write  " + getName() + "." + member->getName() + ".0  at 0x" + hex4(s));
        BYTE accessError = 0;
        const CString deniedTrace = "Execute dlms write command failed: write access not allowed at 0x" +
                                    shortNameText + "(access list " + listNumber + ")!";
        switch (member->writeToMeter(interface, &accessError)) {
        case MorivaMember::WriteOutcome::NotBuilt:
            setError(MorivaError::kWriteRequestNotCreated, SEVERITY_ERROR, shortNameText);
            trace(tracer, "Create dlms write command queue failed!");
            continue;
        case MorivaMember::WriteOutcome::NoResponse:
            setError(MorivaError::kDataNotValid, SEVERITY_ERROR, shortNameText);
            trace(tracer, "Read dlms response failed: no response!");
            break;
        case MorivaMember::WriteOutcome::NotAWriteResponse:
            setError(MorivaError::kNoWriteAccess, SEVERITY_ERROR, shortNameText);
            trace(tracer, deniedTrace);
            break;
        case MorivaMember::WriteOutcome::AccessError:
            setAccessError(accessError, "Short name 0x" + shortNameText);
            trace(tracer, deniedTrace);
            break;
        case MorivaMember::WriteOutcome::NotConfirmed:
            setError(MorivaError::kWrongResponse, SEVERITY_ERROR, shortNameText);
            trace(tracer, "Read dlms response failed: the write was not confirmed!");
            break;
        case MorivaMember::WriteOutcome::Written:
            break;
        }

        if (interface.hasError()) {
            member->clearFlagged();
            member->setFlagsDeep(P_ERROR, true);
            setError(MorivaError::kWriteError, SEVERITY_ERROR, shortNameText);
            trace(tracer, "Execute dlms write command failed!");
            member->setStatusText("\nWrite Error  at = " + shortNameText + " MorivaObject::storeToMeter");
        }
    }
}
