#include "meterinterfacecat/morivacat/MorivaMember.h"
#include "meterinterfacecat/morivacat/MorivaTypeDescr.h"

#include <memory>
#include <ostream>

#include "base/Conversion.h"
#include "base/StreamReader.h"
#include "base/StringList.h"
#include "comm/layer/DLMS_RequestExchange.h"
#include "dlms/types/DLMS_Data.h"
#include "dlms/types/DLMS_PDU.h"
#include "dlms/types/DLMS_WriteRequest.h"
#include "dlms/types/DLMS_WriteResponse.h"
#include "meterinterfacecat/morivacat/MorivaLoopVisitor.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"
#include "meterinterfacecat/morivacat/MorivaSecrets.h"

namespace {
// The PDU size of an association that negotiated none: anything goes.
constexpr WORD kNoNegotiatedPduSize = 0xFFFF;

void put(std::ostream& out, const CString& text)
{
    out.write(text.GetString(), text.GetLength());
}
} // namespace

MorivaMember::~MorivaMember()
{
    delete m_selector;
    delete m_detailedAccess;
}

bool MorivaMember::isTouched() const
{
    return hasFlagsDeep(P_ASWDEFINED);
}

CString MorivaMember::getTypeName() const
{
    return getClassName();
}

DLMS_Data* MorivaMember::toDlmsData() const
{
    const MorivaPart* value = getValuePart();
    return value != nullptr ? value->toDlmsData() : nullptr;
}

bool MorivaMember::fitsPdu(DLMS_RequestExchange& interface, DLMS_Object& request, std::size_t& needed)
{
    DLMS_PDU pdu(&request);
    needed = static_cast<std::size_t>(pdu.getSize()) + interface.getRequestOverhead();
    pdu.releaseValue();
    const WORD most = interface.getNegotiatedPduSize();
    return most == kNoNegotiatedPduSize || needed <= most;
}

MorivaMember::WriteOutcome MorivaMember::writeToMeter(DLMS_RequestExchange& interface, BYTE* accessError)
{
    const WORD s = getShortName();
    const CString shortNameText = formatHexNumber(s, 0, false);
    const CString listNumber = uint32ToString(getAccessListNumber());
    auto failed = [this](WriteOutcome outcome, const CString& status) {
        clearFlagged();
        setFlagsDeep(P_ERROR, true);
        setStatusText(status);
        return outcome;
    };

    if (m_object != nullptr)
        m_object->describeTo(interface);
    setLeftOut(0, 0);
    DLMS_WriteRequest request;
    bool built = request.appendVariableAccess(static_cast<std::int16_t>(s));
    DLMS_Data* data = toDlmsData();
    if (built && data != nullptr && request.addData(data))
        data = nullptr;
    else
        built = false;
    delete data; // refused values stay ours
    std::size_t needed = 0;
    if (built && !fitsPdu(interface, request, needed)) {
        setLeftOut(needed, interface.getNegotiatedPduSize());
        built = false;
    }
    if (!built)
        return failed(WriteOutcome::NotBuilt, "\nWriteRequest Error  at = " + shortNameText);

    std::unique_ptr<DLMS_Response> response(interface.sendReceive(request));
    const auto* writeResponse = dynamic_cast<const DLMS_WriteResponse*>(response.get());
    if (response == nullptr)
        return failed(WriteOutcome::NoResponse, "Error MorivaObject::StoreToMeter pObject == NULL " + shortNameText);
    if (writeResponse == nullptr)
        return failed(WriteOutcome::NotAWriteResponse, "WriteAccessError Confirmed at 0x" + shortNameText + " " +
                                                           getName() + "\t\t AccListNr:" + listNumber + " ");
    if (writeResponse->hasAccessError(0)) {
        if (accessError)
            *accessError = writeResponse->getAccessErrorCode(0);
        return failed(WriteOutcome::AccessError, "Write access error at 0x" + shortNameText + " " + getName() +
                                                     "\t\t AccListNr:" + listNumber + " ");
    }
    // No confirmation for the value (an empty answer or a block number).
    if (writeResponse->getSuccess(0) == nullptr)
        return failed(WriteOutcome::NotConfirmed, "\nWrite not confirmed at 0x" + shortNameText);
    clearStatusText();
    setFlagsDeep(P_WRITE_DONE, true);
    markAsMeterValue();
    return WriteOutcome::Written;
}

void MorivaMember::setFromDlmsData(const DLMS_Data* data)
{
    if (MorivaPart* value = getValuePart())
        value->setFromDlmsData(data);
    AdvSubject::notify();
}

void MorivaMember::loadValue(StreamReader& reader, bool onlyDefined)
{
    bool defined = false;
    for (;;) {
        const CString token = reader.getToken();
        if (token == "object")
            break;
        if (token.IsEmpty() && reader.isEof())
            return;
        if (token == "ASW_Defined")
            defined = true;
    }
    reader.getToken(); // name
    reader.getToken(); // the short name
    MorivaPart* value = getValuePart();
    if (value != nullptr && (defined || !onlyDefined))
        value->setTextValueDeep(reader);
}

CString MorivaMember::getTreeText(int indent) const
{
    CString text = makeIndent(indent) + getName() + "\r\n" + makeIndent(indent);
    // A text to be read: a secret shows masked.
    text += morivaSecrets::shownValue(getValuePart(), indent + 1);
    return text + "\r\n";
}

bool MorivaMember::accept(MorivaLoopVisitor* visitor, int index)
{
    const bool result = visitor->visitMember(this, index);
    MorivaPart* value = getValuePart();
    if (visitor->wantsParts() && value != nullptr)
        return value->accept(visitor);
    return result;
}

void MorivaMember::updateWithHint(AdvSubject* source, const Hint* hint)
{
    AdvSubject::notify(source, hint);
}

MorivaPart* MorivaMember::getValuePart() const
{
    return getChildCount() > 0 ? dynamic_cast<MorivaPart*>(getChild(0)) : nullptr;
}

void MorivaMember::setStatusText(const CString& text)
{
    m_statusText = text;
    m_statusText.Replace('\n', ' ');
}

CString MorivaMember::placeInFile(const StreamReader& reader) const
{
    return "attribute " + getName() + ", line " + int32ToString(reader.getLineNumber());
}

MorivaPart* MorivaMember::getSubPart(const CString& path) const
{
    const StringList fields(path, ".", true);
    if (fields.getCount() == 0)
        return getValuePart();
    const CString selector = fields.getAt(0);
    if (selector == "0") {
        MorivaPart* value = getValuePart();
        if (value == nullptr || fields.getCount() == 1)
            return value;
        CString rest = fields.getAt(1);
        for (int i = 2; i < fields.getCount(); ++i)
            rest += "." + fields.getAt(i);
        return value->findByPath(rest);
    }
    if (selector == "DetailedAccess")
        return m_detailedAccess;
    if (selector == "Selector")
        return m_selector;
    return nullptr;
}

bool MorivaMember::setSubPart(MorivaPart* part, const CString& name)
{
    if (name == "DetailedAccess") {
        if (m_detailedAccess != part)
            delete m_detailedAccess;
        m_detailedAccess = part;
        return true;
    }
    if (name == "Selector") {
        if (m_selector != part)
            delete m_selector;
        m_selector = part;
        return true;
    }
    if (!name.IsEmpty())
        return false;
    if (MorivaPart* old = getValuePart()) {
        old->detach(static_cast<AdvObserver*>(this));
        removeChild(0);
    }
    if (part != nullptr) {
        insertChild(part, 0);
        attachTo(part);
    }
    return true;
}

bool MorivaMember::resetValue()
{
    MorivaPart* value = getValuePart();
    return value != nullptr ? value->resetValue() : true;
}

bool MorivaMember::matchesPhase(BYTE phase, bool apply)
{
    const bool matches = isTouched() && m_phase == phase;
    if (apply)
        setFlagged(matches);
    return matches;
}

void MorivaMember::adoptValuePart(MorivaPart* part, bool observe)
{
    if (part == nullptr)
        return;
    insertChild(part, 0);
    if (observe)
        attachTo(part);
}

bool MorivaMember::readBlockBody(StreamReader& reader, bool flagLines)
{
    MorivaPart::Marks stated;
    if (flagLines)
        stated = readFlagLines(reader);
    stated.touched = readBeginLine(reader);
    return readValueBlock(reader, stated);
}

MorivaPart::Marks MorivaMember::readFlagLines(StreamReader& reader)
{
    MorivaPart::Marks stated;
    stated.flagged = stringToInt(reader.getToken()) != 0;
    if (!stated.flagged)
        setFlagged(false);
    reader.getToken(); // FieldParam
    stated.fieldParam = stringToInt(reader.getToken()) != 0;
    if (!stated.fieldParam)
        setFieldParam(false);
    reader.getToken(); // begin
    return stated;
}

bool MorivaMember::readBeginLine(StreamReader& reader)
{
    reader.getToken(); // class
    reader.getToken(); // the class name
    if (reader.getToken() != "ASW_Defined")
        return false;
    reader.getToken(); // object
    return true;
}

bool MorivaMember::readValueBlock(StreamReader& reader, const MorivaPart::Marks& stated)
{
    reader.getToken(); // name
    reader.getToken(); // the short name
    MorivaPart* value = getValuePart();
    const std::uint64_t wordsBefore = MorivaPart::flagWordsRead();
    if (value != nullptr)
        value->setTextValue(reader);
    // Lines with their flag words carry every mark of their parts, and
    // every line carries "ASW_Defined"; a mark of the member that none
    // brought is the value part's own (an array marked before a read filled
    // it). Lines without flag words (the old-style store) carry no other
    // mark: there the member's word goes over the whole value.
    const bool flagWords = MorivaPart::flagWordsRead() != wordsBefore;
    const auto take = [value](bool said, DWORD mask, bool exact) {
        if (said && exact && value != nullptr && !value->hasFlagsDeep(mask))
            value->setOwnFlags(mask, true);
        return said && !(exact && value != nullptr);
    };
    if (take(stated.flagged, MorivaPartFlags::P_FLAG, flagWords))
        setFlagged(true);
    if (take(stated.fieldParam, MorivaPartFlags::L_MARKED, flagWords))
        setFieldParam(true);
    if (take(stated.touched, MorivaPartFlags::P_ASWDEFINED, true))
        setTouched(true);
    const bool closed = reader.checkToken("end");
    reader.getToken(); // class
    reader.getToken(); // the class name
    return closed;
}

namespace {
thread_local int g_secretsBlanked = 0;
}

MorivaMember::SecretsBlanked::SecretsBlanked() { ++g_secretsBlanked; }
MorivaMember::SecretsBlanked::~SecretsBlanked() { --g_secretsBlanked; }
bool MorivaMember::SecretsBlanked::active() { return g_secretsBlanked > 0; }

void MorivaMember::writeBlockBody(std::ostream& out)
{
    put(out, CString("\tFlag ") + (isFlagged() ? "1" : "0") + " \n");
    put(out, CString("\tFieldParam ") + (isFieldParam() ? "1" : "0") + " \n");
    CString begin = "\tbegin " + getClassName() + " ";
    if (isTouched())
        begin += "ASW_Defined ";
    begin.AppendFormat("\n\t\tobject name 0x%04X \n", static_cast<unsigned>(getShortName()));
    put(out, begin);
    const MorivaPart* value = getValuePart();
    if (value != nullptr && !(SecretsBlanked::active() && morivaSecrets::holdsSecret(*this)))
        value->writeToStream(out, 2);
    put(out, "\tend " + getClassName() + " \n");
}
