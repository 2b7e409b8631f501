// Which access lists of the meter's security configuration protect the
// members an object is going to change, and a consistency check of the
// object's access-list table ("AttrVaaAccList": one list number per member).
#include <memory>
#include <utility>
#include <vector>

#include "base/Conversion.h"
#include "comm/layer/DLMS_RequestExchange.h"
#include "dlms/types/DLMS_ReadRequest.h"
#include "dlms/types/DLMS_ReadResponse.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaClassDescr.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"

namespace {
constexpr const char* kTableName = "AttrVaaAccList";
constexpr WORD kActivityCalendar = 20;
constexpr WORD kSecuritySetupA = 10021;
constexpr WORD kSecuritySetupB = 10166;
constexpr WORD kSecuritySetupC = 10172;
constexpr WORD kTableFreeClass = 20100;

CString dec(long long value)
{
    return int64ToString(value);
}

CString hex(WORD value)
{
    return formatHexNumber(value, 0, false);
}

CString hex4(WORD value)
{
    return formatHexNumber(value, 2, false);
}

int familyOf(const CString& version)
{
    const std::pair<const char*, int> tests[] = {{"P", 4}, {"Q", 4}, {"I", 2}, {"G", 3}, {"T", 5}};
    for (const auto& test : tests) {
        if (version.Find(test.first) >= 0)
            return test.second;
    }
    return 1;
}

// The firmware version the layer read last, or read now.
CString softwareVersionOf(DLMS_RequestExchange& interface, Tracer* tracer)
{
    CString version = interface.getSoftwareVersion();
    if (version.IsEmpty()) {
        MorivaObject::trace(tracer, "Execute dlms command: read Firmware Version");
        version = interface.loadSoftwareVersion();
    }
    return version;
}

struct FamilyLimits {
    int highest;
    std::vector<std::pair<int, int>> reserved; // closed ranges
};

const FamilyLimits* limitsFor(char first)
{
    static const FamilyLimits kB{127, {{49, 49}, {90, 114}}};
    static const FamilyLimits kP{127, {{17, 17}, {95, 114}}};
    static const FamilyLimits kT{63, {{5, 6}, {12, 12}, {21, 21}, {41, 48}}};
    switch (first) {
    case 'B': case 'D': case 'H': return &kB;
    case 'P': case 'Q': case 'R': return &kP;
    case 'T': return &kT;
    default: return nullptr;
    }
}
} // namespace

void MorivaObject::collectAccessLists(MorivaAccessCheckList& checkList, bool& readWriteListFlag, int& firmwareFamily,
                                      DLMS_RequestExchange* interface, Tracer* tracer)
{
    resetError();
    if (interface != nullptr && firmwareFamily == 0) {
        const CString version = softwareVersionOf(*interface, tracer);
        trace(tracer, "Get dlms Firmware Version: " + version);
        firmwareFamily = familyOf(version);
    }

    const WORD classId = getKeyClassId();
    const bool securitySetup = classId == kSecuritySetupA || classId == kSecuritySetupB;
    bool ownReadWriteList = false;
    std::vector<int> positions;
    for (int i = 0; i < getMemberCount(); ++i) {
        MorivaMember* member = getMember(i);
        if (member == nullptr || !member->isTouched())
            continue;
        // Members 1 to 4 of the calendar are checked through their passive
        // counterparts.
        positions.push_back(classId == kActivityCalendar && i >= 1 && i <= 4 ? i + 4 : i);
        if ((securitySetup && member->getName().Find("ReadWriteList") >= 0) ||
            (classId == kSecuritySetupC && i >= 3)) {
            readWriteListFlag = true;
            ownReadWriteList = true;
        }
    }

    int listStart = 3;
    if (securitySetup) {
        for (int j = 0; j < getAttributeCount(); ++j) {
            if (getAttributeName(j).Find("ReadWriteList[") >= 0) {
                listStart = j;
                if (j != 0)
                    break;
            }
        }
    }
    if (positions.empty())
        return;

    ByteArray table;
    if (interface != nullptr) {
        MorivaMember* tableMember = findMember(kTableName);
        if (tableMember == nullptr) {
            setError(MorivaError::kAttributeNotFound, SEVERITY_ERROR, getName());
        } else {
            const WORD s = tableMember->getShortName();
            describeTo(*interface);
            DLMS_ReadRequest request;
            request.appendVariableAccess(static_cast<std::int16_t>(s));
            std::unique_ptr<DLMS_Response> response(interface->sendReceive(request));
            const auto* readResponse = dynamic_cast<const DLMS_ReadResponse*>(response.get());
            MorivaOctetString received;
            if (interface->hasError() || response == nullptr) {
                clearFlagged();
                setError(MorivaError::kDataIncorrect, SEVERITY_ERROR, hex(s), interface->getError());
                trace(tracer, "Execute dlms read command failed!");
            } else if (readResponse == nullptr || readResponse->getData(0) == nullptr) {
                setError(MorivaError::kAccessError, SEVERITY_ERROR, getName());
                trace(tracer, "Execute dlms command failed: access not allowed to read  " + getName() +
                                  ".AttrVaaAccList.0  at 0x" + hex4(s) + " !");
            } else {
                received.setFromDlmsData(readResponse->getData(0));
                if (received.hasFlagsDeep(L_UNDEFINED)) {
                    setError(MorivaError::kInvalidDataType, SEVERITY_ERROR, getName());
                    trace(tracer, "Execute dlms command failed: read  " + getName() + ".AttrVaaAccList.0  at 0x" +
                                      hex4(s) + " return a wrong data type!");
                }
            }
            trace(tracer, "dlms read 0x" + hex4(s) + ":  " + getName() + ".AttrVaaAccList.0 = " +
                              received.getTextValue(0));
            table = received.getValue();
        }
    } else {
        const MorivaMember* tableMember = findMember(kTableName);
        const auto* octets =
            tableMember != nullptr ? dynamic_cast<const MorivaOctetString*>(tableMember->getValuePart()) : nullptr;
        if (tableMember == nullptr)
            setError(MorivaError::kAttributeNotFound, SEVERITY_ERROR, getName());
        else if (octets == nullptr)
            setError(MorivaError::kAccessListWrongType, SEVERITY_ERROR, getName());
        else
            table = octets->getValue();
    }

    const int length = static_cast<int>(table.size());
    for (const int p : positions) {
        // A position the table does not cover has no member either when it
        // came from the calendar's shift; never index past either.
        MorivaMember* member = getMember(p);
        BYTE number = 0;
        if (p >= length && !ownReadWriteList) {
            setError(MorivaError::kAccessListTooShort, SEVERITY_ERROR, getName());
            trace(tracer, "Check dlms access right failed: AttrVaaAccList index " + dec(p) + " out of range (max. " +
                              dec(length) +
                              ") or the actual object is the Security Configuration object!");
            continue;
        }
        if (ownReadWriteList && p >= listStart) {
            number = static_cast<BYTE>(p - listStart);
            if (member != nullptr)
                member->setAccessListNumber(number);
        } else if (p < length) {
            number = table[static_cast<std::size_t>(p)];
            if (member != nullptr)
                member->setAccessListNumber(number);
            const bool over63 = number > 63 && (firmwareFamily == 2 || firmwareFamily == 5);
            const bool over127 = number > 127 && (firmwareFamily == 4 || firmwareFamily == 1);
            if (over63 || over127) {
                setError(MorivaError::kAccessListNotFound, SEVERITY_ERROR, getName());
                trace(tracer, over63 ? "Check dlms access right failed: access list number > 63 out of range!"
                                     : "Check dlms access right failed: access list number > 127 out of range!");
                number = 1;
            }
        } else {
            // Below the list start yet outside the table: nothing to take.
            setError(MorivaError::kAccessListTooShort, SEVERITY_ERROR, getName());
            continue;
        }
        const CString memberName = member != nullptr ? member->getName() : CString();
        trace(tracer, "Get dlms access right:  " + getName() + "." + memberName + ".0  (access list " + dec(number) +
                          ")");
        unsigned char* existing = nullptr;
        if (!checkList.lookup(KeyUINT32(number), existing)) {
            checkList.setAt(KeyUINT32(number), new unsigned char(number));
            trace(tracer, "Add dlms access list number " + dec(number) + " to the access check list");
        }
    }
}

bool MorivaObject::checkAccessListTable(Tracer* tracer, const CString& firmwareText)
{
    ByteArray table;
    if (const MorivaAttribute* attribute = findAttribute(kTableName)) {
        if (const auto* octets = dynamic_cast<const MorivaOctetString*>(attribute->getValuePart()))
            table = octets->getValue();
    }
    const int length = static_cast<int>(table.size());
    const WORD classId = getClassId();
    const bool lengthFree = classId == kSecuritySetupA || classId == kSecuritySetupB ||
                            classId == kSecuritySetupC || classId == kTableFreeClass;
    if (length != getMemberCount() && !lengthFree) {
        setError(MorivaError::kFileCorrupted, SEVERITY_ERROR, "Access list length diffrent");
        trace(tracer, "Error Check VaaAccList Object  " + getName() + " Access list length diffrent: " +
                          "Attribute Count=" + dec(getMemberCount()) + ", " + "Access List Count=" + dec(length));
    }
    if (firmwareText.IsEmpty())
        return true;
    const FamilyLimits* limits = limitsFor(firmwareText.GetAt(0));
    if (limits == nullptr)
        return true;
    for (int i = 0; i < length; ++i) {
        const int value = table[static_cast<std::size_t>(i)];
        bool bad = value > limits->highest;
        for (const auto& range : limits->reserved)
            bad = bad || (value >= range.first && value <= range.second);
        if (bad)
            trace(tracer, "Error Check VaaAccList Object :" + getName() + " Access list Value=" + dec(value) +
                              ", Index=" + dec(i));
    }
    return true;
}
