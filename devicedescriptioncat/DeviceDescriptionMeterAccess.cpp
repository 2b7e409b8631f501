// The description's traffic with a meter: the association, the identity
// reads, the queue of commands that reads or writes many members in one run,
// and the access rights a parametrisation needs.
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "base/Conversion.h"
#include "base/ResourceMgmt.h"
#include "base/StringList.h"
#include "devicedescriptioncat/DDError.h"
#include "devicedescriptioncat/DD_HelperTables.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "dlms/client/DLMS_Interface.h"
#include "dlms/client/DLMS_ResponseElement.h"
#include "dlms/types/DLMS_Data.h"
#include "dlms/types/DLMS_OctetString.h"
#include "meterinterfacecat/morivacat/MorivaAny.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaBitString.h"
#include "meterinterfacecat/morivacat/MorivaByRefList.h"
#include "meterinterfacecat/morivacat/MorivaFactory.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaWrongType.h"
#include "meterinterfacecat/morivacat/MorivaSecrets.h"
#include "meterinterfacecat/morivacat/MorivaService.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "meterinterfacecat/morivacat/SuppressModifyFlag.h"
#include "platform/DataProtection.h"

namespace {

// These class ids are compared with MorivaObject::getKeyClassId() and pick special handling. Class
// 20 turns a write of the active calendar into one of the passive set, 10100 spreads a "reset"
// call over a list of values, and 64 and 10030 mask the value in write traces.
constexpr WORD kActivityCalendarClass = 20;
constexpr WORD kResetClass = 10100;
constexpr WORD kSecuritySetupClass = 64;
constexpr WORD kAccessLevelClass = 10030;
constexpr UINT kLevelText = 3040;
constexpr UINT kShortNameText = 2517;
constexpr UINT kLeftOutText = 30522; // "%s: not sent, its request would take %d octets, ..."
constexpr UINT kNoValueText = 30524;           // "%s: not written, the tree holds no value for it"
constexpr UINT kTakenText = 30525;             // "%s: not sent, %s was sent to it in its place"
constexpr UINT kActivatedInsteadText = 30526;  // "%s: written with the time that activates the passive ..."
constexpr UINT kNotActivatedText = 30527;      // "%s: written to the passive calendar, which the meter did not ..."
constexpr UINT kUnansweredWriteText = 30528;   // "%s: no result of its own came back, so whether it was written ..."
constexpr UINT kUnansweredReadText = 30529;    // "%s: not read, no result of its own came back: %s"
// Matched by name in two places: the queue holds this member back from its normal turn, and
// afterwards looks it up in the calendar object to append the activation command.
constexpr const char* kActivationMember = "activate_passive_calendar_time";
// The DLMS data-access-result for read-write-denied. It gets a trace line of its own and is then
// handled like other refusals.
constexpr BYTE kReadWriteDenied = 3;
// The marks one exchange leaves on a member. They are cleared before a new outcome is set, so that
// an error or success of an earlier run cannot be taken for the present one. P_FLAG is not among
// them, because a successful exchange leaves it standing.
constexpr DWORD kResultMarks = MorivaPartFlags::P_ERROR | MorivaPartFlags::P_READ_DONE | MorivaPartFlags::P_WRITE_DONE;
// Stored by evaluateResponse() as the value of a LogicalName attribute whose read the meter
// refused.
const ByteArray kDisabledLogicalName{0x00, 0x00, 0x7F, 0x00, 0x00, 0x00};

CString hex4(WORD value) { return formatHexNumber(value, 2, false); }

// A string's answer counts at least this long: before the first read its
// length is not known, and meters keep their strings short.
constexpr std::size_t kStringAnswerOctets = 32;

// The octets of Data the meter's answer to a read of the part takes, as its
// type tells; 0 where the answer may need blocks (an array, a value of any
// kind, a structure holding one), which a list must not carry.
std::size_t expectedAnswerOctets(const MorivaPart* part)
{
    // The null test also serves the recursion below: a child that is no MorivaPart arrives here as
    // null, gives 0 and so makes its whole structure unfit for a list.
    if (part == nullptr || dynamic_cast<const MorivaAny*>(part) || dynamic_cast<const MorivaArray*>(part))
        return 0;
    if (const auto* structure = dynamic_cast<const MorivaStructure*>(part)) {
        std::size_t octets = 2; // tag and count
        // Sums the elements recursively. Two elements of 3 and 32 octets give 2 + 3 + 32 = 37, and
        // an empty structure gives 2. One element with the answer 0 ends the sum, since a partial
        // total would pass for a known size.
        for (int i = 0; i < structure->getChildCount(); ++i) {
            const std::size_t element = expectedAnswerOctets(dynamic_cast<const MorivaPart*>(structure->getChild(i)));
            if (element == 0)
                return 0;
            octets += element;
        }
        return octets;
    }
    // The size is taken from the value the part holds at present, encoded as a temporary object
    // that is freed on return. A part that yields no data has no known size and is therefore asked
    // alone.
    const std::unique_ptr<DLMS_Data> data(part->toDlmsData());
    if (!data)
        return 0;
    const auto octets = static_cast<std::size_t>(data->getSize());
    const bool string = dynamic_cast<const MorivaOctetString*>(part) || dynamic_cast<const MorivaVisibleString*>(part) ||
                        dynamic_cast<const MorivaBitString*>(part);
    // A string that holds 10 octets now counts as 32, one of 40 counts as 40. The result for
    // strings is thus an estimate, while other types count with their encoded size.
    return string ? std::max(octets, kStringAnswerOctets) : octets;
}

// What a write trace shows of the value: nothing of a security object or of
// a member that holds a secret.
CString tracedValue(const MorivaObject* object, const MorivaMember* member)
{
    // The whole object is masked by class id or, whatever its class, by the name "SecurityAccess"
    // in upper or lower case. Members of other objects go through morivaSecrets::shownValue(),
    // which also handles a member without an object.
    if (object != nullptr) {
        const WORD classId = object->getKeyClassId();
        if (classId == kSecuritySetupClass || classId == kAccessLevelClass ||
            object->getName().CompareNoCase("SecurityAccess") == 0)
            return platform::MASKED_SECRET_TEXT;
    }
    return morivaSecrets::shownValue(member->getValuePart());
}

// Picks the layout of the access words from a letter in the firmware version. The tests run in
// table order and the first letter found anywhere in the text decides: a version holding both "Q"
// and "I" gives mode 4, not 2. Without a match the mode is 1, for which mapWord() leaves words
// unchanged.
int firmwareMode(const CString& version)
{
    const struct {
        const char* letter;
        int mode;
    } tests[] = {{"P", 4}, {"Q", 4}, {"I", 2}, {"G", 3}, {"T", 5}};
    for (const auto& test : tests)
        if (version.Find(test.letter) >= 0)
            return test.mode;
    return 1;
}

// A VAA word in the common layout of the rights.
WORD mapWord(int mode, WORD word)
{
    // Moves one bit of the meter's word, counted from 0 at the low end, to its place in the common
    // layout.
    struct Move {
        int from;
        int to;
    };
    // Bits 5, 6 and 7 move to 6, 7 and 15 here, so the word 0x00E0 becomes 0x80C0. The full word
    // 0x00FF becomes 0x80DF, the starting value that evaluateSecurityObject() uses for mode 2;
    // modes 4 and 5 match their starting values 0xC41F and 0xC137 in the same way. A change to a
    // table needs the same change there.
    static const std::vector<Move> mode2{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 6}, {6, 7}, {7, 15}};
    static const std::vector<Move> mode4{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 10}, {6, 14}, {7, 15}};
    static const std::vector<Move> mode5{{0, 0}, {1, 1}, {2, 2}, {3, 4}, {4, 5}, {5, 8}, {6, 14}, {7, 15}};
    const std::vector<Move>* moves = mode == 2 ? &mode2 : mode == 4 ? &mode4 : mode == 5 ? &mode5 : nullptr;
    // Modes without a table, such as 1 and 3, pass the word through unchanged.
    if (moves == nullptr)
        return word;
    WORD mapped = 0;
    // Source bits above 7 have no entry in the tables and are dropped. The result is built from 0,
    // so a moved bit cannot collide with an old bit at its target place.
    for (const Move& move : *moves)
        if ((word & (1u << move.from)) != 0)
            mapped = static_cast<WORD>(mapped | (1u << move.to));
    return mapped;
}

// The highest run of set bits among bits 15..12.
WORD highestRun(WORD mask)
{
    // The run must begin at bit 15 and have no gap. 0xE800 gives 0xE000, 0xB000 gives 0x8000
    // because bit 14 is missing, and 0x7000 gives 0. The longest run is tested first, since a
    // shorter test would match it too.
    if ((mask & 0xF000) == 0xF000)
        return 0xF000;
    if ((mask & 0xE000) == 0xE000)
        return 0xE000;
    if ((mask & 0xC000) == 0xC000)
        return 0xC000;
    return static_cast<WORD>(mask & 0x8000);
}

// Returns null both for an index past the end and for an element that is not numeric, so callers
// need one check. The index is tested against the upper end alone and must not be negative.
MorivaNumValue* numericElement(MorivaStructure* structure, int index)
{
    MorivaPart* part = index < structure->getChildCount() ? structure->getElement(index) : nullptr;
    return dynamic_cast<MorivaNumValue*>(part);
}

} // namespace

// Needs a non-null interface. A failed connect is not reported here: the callers look at the
// interface's error state afterwards.
void DeviceDescription::connectIfNeeded(DLMS_Interface* interface)
{
    if (!interface->isInitiated()) {
        m_tracer.trace("Initialise dlms connection");
        interface->connect();
    }
}

// Copies a pending error of the interface into the description, with the interface's own error
// attached as the cause. A null interface counts as having no error. The error stays set in the
// interface, so later steps that test hasError() on it still stop.
bool DeviceDescription::takeInterfaceError(DLMS_Interface* interface, const CString& text)
{
    if (interface == nullptr || !interface->hasError())
        return false;
    setError(DDError::kLowerLayer, SEVERITY_ERROR, text, interface->getError());
    return true;
}

// Translates the DLMS data-access-result of one item into the description's error number. Numbers
// without a case, 0 included, end at the general access error, so a text can be found for them as
// well.
DWORD DeviceDescription::accessErrorCode(BYTE result)
{
    switch (result) {
    case 1: return DDError::kHardwareFault;
    case 2: return DDError::kTemporaryFailure;
    case 3: return DDError::kNoAccessOnSecurityLevel;
    case 4: return DDError::kUndefinedObject;
    case 9: return DDError::kInconsistentObject;
    case 11: return DDError::kUnavailableObject;
    case 12: return DDError::kUnmatchedType;
    case 13: return DDError::kScopeOfAccessViolated;
    default: return DDError::kCommunicationAccessError;
    }
}

// The string table holds the error texts at kTextBase plus the error number, so the error numbers
// and the table have to be kept in step.
CString DeviceDescription::accessErrorText(BYTE result)
{
    return dd_tables::stringTableText(static_cast<int>(DDError::kTextBase + accessErrorCode(result)));
}

void DeviceDescription::setAccessError(BYTE result, const CString& text)
{
    setError(accessErrorCode(result), SEVERITY_ERROR, text);
}

// Gives the value sendCommandQueue() writes to make a meter switch to its passive calendar. The
// variant chooses between two fixed values; 1 takes the first and other numbers the second. Both
// strings have 24 hex digits and so give 12 octets, the length of a DLMS date-time.
ByteArray DeviceDescription::getCalendarActivationTime() const
{
    ByteArray octets;
    hexStringToByteArray(m_calendarActivationVariant == 1 ? "07C60101FF000000FF8000FF" : "05620A0BFF000000FF8000FF",
                         octets);
    return octets;
}

// Reads object by object, through one command queue per object with logical names and through the
// object's own queued read with short names. With selective set, the queue path takes just the
// attributes whose mark fits markMode. An interface error ends the loop, while an error of a
// single object does not.
void DeviceDescription::readFromMeter(DLMS_Interface* interface, bool selective, bool markMode,
                                      const ReadProgress& progress)
{
    resetError();
    m_tracer.trace("Begin device description reading");
    if (!hasError() && interface != nullptr) {
        connectIfNeeded(interface);
        if (!interface->hasError()) {
            if (interface->isReadSupported()) {
                // Logical names: each object's attributes go in one queue,
                // which resets the description's error; the first failure
                // is kept here.
                ErrorHandlerInterface failed(DDError::kCategory);
                const bool logicalNames = interface->isLogicalNameReferencing();
                for (int i = 0; i < getObjectCount() && !interface->hasError(); ++i) {
                    MorivaObject* object = getObject(i);
                    // The callback is asked before the object is read, with its index and the
                    // object count. A false answer ends the loop without setting an error, and
                    // objects read so far keep their values.
                    if (progress && !progress(i, getObjectCount(), *object)) {
                        m_tracer.trace("Reading ended before object " + int64ToString(i));
                        break;
                    }
                    // An odd short name excludes the object from the read, under logical names as
                    // well. The attributes are filtered by the same test in
                    // readObjectByLogicalName().
                    if ((object->getShortName() & 1) != 0)
                        continue;
                    if (logicalNames) {
                        readObjectByLogicalName(interface, *object, selective, markMode);
                        // This has to be looked at after each object, because sendCommandQueue()
                        // begins with resetError() and the next object would wipe the failure.
                        if (hasError() && !failed.hasError())
                            failed.setError(DDError::kReadFailed, SEVERITY_ERROR,
                                            int64ToString(i) + " " + object->getName(), getError());
                        continue;
                    }
                    object->readFromMeterQueued(*interface, selective, &m_tracer, markMode);
                    if (object->hasError())
                        setError(DDError::kReadFailed, SEVERITY_ERROR, int64ToString(i) + " " + object->getName(),
                                 object->getError());
                }
                // Puts the kept first failure back as the description's error. If nothing failed,
                // this clears the state, which agrees with the empty record.
                if (logicalNames)
                    static_cast<ErrorHandlerInterface&>(*this) = failed;
            } else {
                setError(DDError::kServiceNotSupported);
            }
        }
        // Comes last, so that a failure of the connection itself is reported after the results of
        // single objects were settled.
        takeInterfaceError(interface);
    }
    m_tracer.trace("End device description reading");
}

void DeviceDescription::readObjectByLogicalName(DLMS_Interface* interface, MorivaObject& object, bool selective,
                                                bool markMode)
{
    // The object's attributes in one queue: the client asks them as the
    // meter granted, and what the meter refuses is told per attribute. Those
    // whose answers are known to fit come first, so that they share lists;
    // the others are asked alone after them.
    MorivaByRefList members;
    // An attribute passes the filter in exactly one of the two rounds, as its size test equals
    // either true or false. If the sizes were 12, 0 and 32, the order in the queue would be first,
    // third, second.
    for (const bool listed : {true, false})
        for (int k = 0; k < object.getAttributeCount(); ++k) {
            MorivaAttribute* attribute = object.getAttribute(k);
            if (attribute != nullptr && (attribute->getShortName() & 1) == 0 &&
                (!selective || attribute->isMarked(markMode)) &&
                (expectedAnswerOctets(attribute->getValuePart()) != 0) == listed)
                members.getList().add(attribute);
        }
    // An object without a matching attribute causes no exchange at all.
    if (members.getList().getCount() > 0)
        sendCommandQueue(interface, &members, true);
}

// Sends the members that carry the chosen flag in a single queue: P_FLAG if flaggedOnly is set,
// P_ASWDEFINED otherwise. Unlike readFromMeter(), this method opens no connection itself, and it
// does nothing if the interface already has an error.
void DeviceDescription::writeToMeter(DLMS_Interface* interface, int, bool flaggedOnly)
{
    resetError();
    m_tracer.trace("Begin device description writing");
    if (interface != nullptr && !interface->hasError()) {
        std::unique_ptr<MorivaByRefList> members(
            collectMembers(kAllMembers, flaggedOnly ? MorivaPartFlags::P_FLAG : MorivaPartFlags::P_ASWDEFINED, 0));
        if (members)
            sendCommandQueue(interface, members.get(), false);
        takeInterfaceError(interface);
    }
    m_tracer.trace("End device descripton writing");
}

void DeviceDescription::readMarkedMembers(DLMS_Interface* interface)
{
    if (interface == nullptr)
        return;
    // Models other than "Z45" get the marked members in one queue. Group 0 in collectMembers()
    // means that the group is not looked at.
    if (m_physicalModelName != "Z45") {
        std::unique_ptr<MorivaByRefList> members(collectMembers(kAllMembers, MorivaPartFlags::P_READ, 0));
        sendCommandQueue(interface, members.get(), true);
        return;
    }
    // For this model the read is split into one queue per group, in ascending order. Members with
    // a group outside 1 to 10 are not asked. An interface error in one group keeps the later
    // groups from being sent, while the loop still takes over that error.
    for (BYTE group = 1; group <= 10; ++group) {
        if (!interface->hasError()) {
            std::unique_ptr<MorivaByRefList> members(collectMembers(kAllMembers, MorivaPartFlags::P_READ, group));
            sendCommandQueue(interface, members.get(), true);
        }
        takeInterfaceError(interface);
    }
}

// Writes those P_WRITE members that belong to the given pass, so a caller can send them in steps
// by calling with 1, 2 and so on. A call whose pass has no members leaves the description without
// an error and sends nothing.
void DeviceDescription::writeMarkedObjects(DLMS_Interface* interface, int pass)
{
    resetError();
    if (interface == nullptr || interface->hasError())
        return;
    std::unique_ptr<MorivaByRefList> marked(collectMembers(kAllMembers, MorivaPartFlags::P_WRITE, 0));
    MorivaByRefList members;
    for (int k = 0; k < marked->getList().getCount(); ++k) {
        auto* member = dynamic_cast<MorivaMember*>(marked->getList().getAt(k));
        const int phase = member != nullptr ? member->getPhase() : 0;
        // Phase 0 means no phase was given and counts as pass 1. With phases 0, 1 and 2 in the
        // tree, pass 1 sends the first two members and pass 2 the third.
        if (member != nullptr && (phase == pass || (phase == 0 && pass == 1)))
            members.getList().add(member);
    }
    if (members.getList().getCount() == 0)
        return;
    m_tracer.trace("Begin write pass " + int64ToString(pass));
    sendCommandQueue(interface, &members, false);
    takeInterfaceError(interface);
}

// Sends the P_WRITE members in one queue without regard to their phase, in contrast to
// writeMarkedObjects().
void DeviceDescription::writeDescription(DLMS_Interface* interface)
{
    resetError();
    if (interface == nullptr || interface->hasError())
        return;
    std::unique_ptr<MorivaByRefList> members(collectMembers(kAllMembers, MorivaPartFlags::P_WRITE, 0));
    if (members->getList().getCount() > 0)
        sendCommandQueue(interface, members.get(), false);
    takeInterfaceError(interface);
}

// Checks, without talking to the meter, whether the levels in levelMask may write what is marked
// for writing. On return, first is the first object refused, or null, and needed holds the levels
// that may write all the checked members. If nothing was checked, needed stays 0xFFFF and the
// result is true.
bool DeviceDescription::checkWriteAccess(MorivaObject*& first, WORD& needed, DLMS_Interface* /*interface*/,
                                         WORD levelMask)
{
    first = nullptr;
    needed = 0xFFFF;
    for (int i = 0; i < getObjectCount(); ++i) {
        MorivaObject* object = getObject(i);
        for (int m = 0; m < object->getMemberCount(); ++m) {
            const MorivaMember* member = object->getMember(m);
            if (member == nullptr || member->getAccessListNumber() == MorivaMember::kNoAccessList ||
                !member->hasFlagsDeep(MorivaPartFlags::P_WRITE))
                continue;
            // The intersection runs on after a refusal, so needed covers the whole description.
            // Members with the rights 0xC000 and 0x8000 leave 0x8000, the one level that can write
            // both.
            needed = static_cast<WORD>(needed & member->getWriteAccess());
            // One common bit is enough. With levelMask 0x4000, a member whose rights are 0x8000 is
            // refused, and one with 0xC000 is not.
            if (first == nullptr && (member->getWriteAccess() & levelMask) == 0)
                first = object;
        }
    }
    if (first == nullptr)
        return true;
    m_tracer.trace("Write access refused on " + first->getName() + " (levels 0x" + hex4(needed) + ")");
    return false;
}

// Gathers members in object order, then member order, which becomes the order of the commands. The
// caller owns the returned list and has to delete it; the callers here hold it in a unique_ptr.
// The result is an empty list, not null, if nothing matches.
MorivaByRefList* DeviceDescription::collectMembers(DWORD selection, DWORD mask, BYTE group)
{
    auto* list = new MorivaByRefList;
    const bool allMembers = (selection & kAllMembers) != 0;
    for (int i = 0; i < getObjectCount(); ++i) {
        MorivaObject* object = getObject(i);
        for (int m = 0; m < object->getMemberCount(); ++m) {
            MorivaMember* member = object->getMember(m);
            // Without kAllMembers in the selection, members that are not attributes, such as
            // services, are passed over.
            if (member == nullptr || (!allMembers && dynamic_cast<MorivaAttribute*>(member) == nullptr))
                continue;
            // The flag is looked for in the parts below the member too, so a change to one element
            // of a structure brings in the whole member.
            if (member->hasFlagsDeep(mask) && (group == 0 || member->getGroup() == group))
                list->getList().add(member);
        }
    }
    return list;
}

namespace {

// One command of the queue, as built from a member, for the evaluation.
struct QueuedCommand {
    // The defaults remain for a member without an object: it can be addressed by its short name,
    // but has no class, logical name or index.
    WORD address = 0;
    ByteArray logicalName;
    WORD classId = 0xFFFF;
    BYTE index = 255;
};

// Gathers both ways of addressing a member, whichever one the connection uses. The logical name
// stays empty if the object has no "LogicalName" attribute or if that holds no octet string.
QueuedCommand commandOf(const MorivaMember* member)
{
    QueuedCommand command;
    command.address = member->getShortName();
    if (const MorivaObject* object = member->getObject()) {
        command.classId = object->getKeyClassId();
        if (const MorivaAttribute* name = object->findAttribute("LogicalName"))
            if (const auto* octets = dynamic_cast<const MorivaOctetString*>(name->getValuePart()))
                command.logicalName = octets->getValue();
        const bool isService = dynamic_cast<const MorivaService*>(member) != nullptr;
        // Attributes and services are numbered separately, so the second argument must fit the
        // kind of member. A number of 0 or less means there is none, and 255 is sent in its place.
        const int number = object->getMemberNumber(member, isService ? 1 : 0);
        command.index = number > 0 ? static_cast<BYTE>(number) : 255;
    }
    return command;
}

// Where the meter refused: the level when the layer knows it, and the
// attribute by its name where logical names address it (the short name is
// the meter's own address otherwise).
CString refusedWhere(DLMS_Interface& interface, const MorivaMember& member, WORD address)
{
    CString text;
    // A negative index means that the access level is not known; the line about it is then left
    // out.
    if (const int level = interface.getAccessLevelIndex(); level >= 0)
        text = dd_tables::stringTableText(kLevelText) + " " + int64ToString(level) + "\n";
    if (!interface.isLogicalNameReferencing())
        return text + dd_tables::stringTableText(kShortNameText) + " 0x" + hex4(address);
    const MorivaObject* object = member.getObject();
    return text + (object != nullptr ? object->getName() + "." : CString()) + member.getName();
}

CString memberPath(const MorivaMember* member)
{
    const MorivaObject* object = member->getObject();
    return (object != nullptr ? object->getName() : CString()) + "." + member->getName() + ".0";
}

CString formatted(UINT id, std::initializer_list<textFormat::Arg> args)
{
    CString text;
    ResourceMgmt::formatString(text, id, args);
    return text;
}

// The calendar member's name with its last "_"-separated field, "active",
// made "passive"; empty for a member of no active set.
CString passiveCounterpart(const CString& name)
{
    // The name is split to make sure that "active" is a whole field: "calendar_name_active"
    // matches, while a name ending in "_inactive" does not.
    StringList fields(name, "_", false);
    if (fields.getAt(fields.getCount() - 1) != "active")
        return CString();
    // Cuts the 6 letters of "active" and keeps the underscore: "calendar_name_active" has 20
    // characters, the first 14 are "calendar_name_", and the result is "calendar_name_passive".
    return name.Left(name.GetLength() - 6) + "passive";
}

// What a queue does with an activity calendar whose active set it writes:
// the passive set carries the active one's values and is activated at once.
// The passive members and the activation time that the list holds too are
// not written as the tree holds them: each attribute goes in once.
struct CalendarWrite {
    // The active members written, and by the passive member's name the
    // active one written in its place.
    std::vector<MorivaMember*> actives;
    std::map<CString, CString> takenBy;
    // The activation time, where the list holds it: it takes the time that
    // activates at once.
    MorivaMember* activation = nullptr;
};

} // namespace

// Builds one queue from the list, runs it and hands each result to its member. The stages depend
// on each other: calendars are scanned first, then commands are added, then the activations, then
// the repeated resets, and the answers are matched by position alone. The interface must not have
// an error beforehand, or nothing is queued. The list stays the caller's property.
void DeviceDescription::sendCommandQueue(DLMS_Interface* interface, MorivaByRefList* members, bool read)
{
    resetError();
    const ByteArray activationTime = getCalendarActivationTime();
    if (interface == nullptr || members == nullptr)
        return;
    const int n = members->getList().getCount();
    int expected = n;
    int commandCount = n;
    CString addresses;
    if (!interface->hasError()) {
        m_tracer.trace("Begin dlms command sending (" + int64ToString(n) + " commands)");
        m_tracer.trace("Clear dlms command queue");
        interface->clearCommands();
        // This split leaves out empty fields and serves for counting the values. The places below
        // that need the position of a field split the text again and keep the empty ones.
        StringList resetValues(m_resetValueList, "|", true);
        // The queued commands in queue order: the member each answer
        // belongs to (null for the activation and the repeated resets) and
        // how many results it gives (a logical-name method call answers its
        // returned data or result, then the result).
        struct Answered {
            MorivaMember* member;
            // Also the step by which the reading position in the result list moves on. A wrong
            // count here would give later members the answers of others.
            int results;
            // The address actually sent, which for a redirected calendar member differs from the
            // member's own short name. Error texts and traces use it.
            WORD address;
        };
        // Grows by one entry with each addCommand(), so an entry's index is the place of its
        // command in the queue.
        std::vector<Answered> answered;
        // Remembers which objects were described to the interface, so that an object with several
        // members in the list is described once.
        std::set<const MorivaObject*> described;
        std::map<MorivaObject*, CalendarWrite> calendars;
        // The activation entry of each calendar, by its place in the queue.
        std::map<std::size_t, MorivaObject*> activations;
        bool resetRemembered = false;
        QueuedCommand resetCommand;
        // A separate run over the list before anything is queued, because a passive member may
        // stand ahead of its active one. In a single run it would already have been sent with its
        // own value by the time the active one came up.
        if (!read)
            for (int k = 0; k < n; ++k) {
                auto* member = dynamic_cast<MorivaMember*>(members->getList().getAt(k));
                MorivaObject* object = member != nullptr ? member->getObject() : nullptr;
                if (object == nullptr || object->getKeyClassId() != kActivityCalendarClass ||
                    dynamic_cast<MorivaService*>(member) != nullptr)
                    continue;
                const CString passive = passiveCounterpart(member->getName());
                // Only an active member with a value is sent in its passive's place.
                const std::unique_ptr<DLMS_Data> value(member->toDlmsData());
                // An active member without a value does not displace anything: the passive member
                // in the list is then still written with what the tree holds.
                if (passive.IsEmpty() || !value)
                    continue;
                CalendarWrite& calendar = calendars[object];
                calendar.actives.push_back(member);
                calendar.takenBy[passive] = member->getName();
            }
        // A member that this queue does not send: what became of it, at once.
        auto notSent = [&](MorivaMember* member, const CString& words) {
            // The old marks go first, since kResultMarks contains P_ERROR, which is set again at
            // the end. Left-out sizes and exchange result are reset too, so the outcome text is
            // not shown beside numbers of an earlier exchange.
            member->clearFlagsDeep(kResultMarks | MorivaPartFlags::P_FLAG, true);
            member->setLeftOut(0, 0);
            member->setExchangeResult(0);
            member->setOutcomeText(words);
            member->setFlagsDeep(MorivaPartFlags::P_ERROR, true);
            m_tracer.trace("dlms command not sent: " + words);
        };

        // The one place where commands are added, which keeps the interface's queue and the
        // answered list equally long and in the same order. The data pointer is passed on to the
        // interface, so callers give up a unique_ptr with release().
        auto queue = [&](const QueuedCommand& command, DLMS_Object* data, bool isRead, bool isService,
                         MorivaMember* member) {
            interface->addCommand(command.address, 64, 1, command.logicalName, command.classId, command.index, 1,
                                  data, isRead, isService);
            // Concerns the command just added, so it has to follow addCommand() directly. Writes,
            // method calls and commands without a member get no bound.
            if (isRead && !isService && member != nullptr)
                interface->boundLastAnswer(expectedAnswerOctets(member->getValuePart()));
            addresses += (addresses.IsEmpty() ? "0x" : ", 0x") + hex4(command.address);
            // With logical names a service counts for two results and an attribute for one. With
            // short names both count for one.
            answered.push_back({member, isService && interface->isLogicalNameReferencing() ? 2 : 1, command.address});
        };

        for (int k = 0; k < n; ++k) {
            auto* member = dynamic_cast<MorivaMember*>(members->getList().getAt(k));
            if (member == nullptr)
                continue;
            QueuedCommand command = commandOf(member);
            // An odd short name is no usable address here, so the member is passed over and keeps
            // the marks it had. With logical names the short name does not matter.
            if ((command.address & 1) != 0 && !interface->isLogicalNameReferencing())
                continue;
            MorivaObject* object = member->getObject();
            // insert() reports true for an object not met before. The description has to reach the
            // interface before the queue is executed, as its traces depend on it.
            if (object != nullptr && described.insert(object).second)
                object->describeTo(*interface);
            const bool isService = dynamic_cast<MorivaService*>(member) != nullptr;
            CString memberName = member->getName();
            const auto calendar = calendars.find(object);
            if (calendar != calendars.end() && !isService) {
                const auto taken = calendar->second.takenBy.find(memberName);
                // The passive attribute will be written with the active member's value. Sending
                // this member as well would put the same attribute into the queue twice with
                // different values.
                if (taken != calendar->second.takenBy.end()) {
                    notSent(member, formatted(kTakenText, {memberName, taken->second}));
                    continue;
                }
                // Held back until the calendar's other attributes are queued. It is then sent with
                // the fixed time in place of the value from the tree, and remembered so that it
                // still gets its result.
                if (memberName == kActivationMember) {
                    calendar->second.activation = member;
                    continue;
                }
            }
            std::unique_ptr<DLMS_Data> data;
            if (!read)
                data.reset(member->toDlmsData());
            // A "DetailedAccess" part takes the place of the data, for a read as well, where the
            // command would otherwise carry none.
            if (MorivaPart* detailed = member->getSubPart("DetailedAccess"))
                data.reset(detailed->toDlmsData());
            // A value the tree does not hold (the meter sent null-data, or
            // nothing was read) is not written in its place.
            if (!read && !isService && !data) {
                notSent(member, formatted(kNoValueText, {memberName}));
                continue;
            }

            if (calendar != calendars.end() && !isService) {
                const CString passive = passiveCounterpart(memberName);
                if (!passive.IsEmpty()) {
                    // The passive attributes of class 20 follow the active ones four places later:
                    // calendar_name_active is attribute 2 and calendar_name_passive is attribute
                    // 6. Short names advance by 8 per attribute, so 4 places make 32. The member
                    // stays the active one, and its result is recorded there.
                    command.address = static_cast<WORD>(command.address + 32);
                    command.index = static_cast<BYTE>(command.index + 4);
                    memberName = passive;
                }
            }
            const CString name = (object != nullptr ? object->getName() : CString()) + "." + memberName + ".0";
            if (isService)
                m_tracer.trace("dlms call service 0x" + hex4(command.address) + ":  " + name);
            else if (!read && m_tracer.isHeard())
                m_tracer.trace("dlms write 0x" + hex4(command.address) + ":  " + name + " = " + tracedValue(object, member));

            const bool isReset = resetValues.getCount() > 0 && isService && object != nullptr &&
                                 object->getKeyClassId() == kResetClass && member->getName() == "reset";
            if (isReset) {
                // The values are checked as the list was set: an empty first
                // field never reaches the split list.
                StringList raw(m_resetValueList, "|", false);
                const CString first = raw.getAt(0);
                // With the list "1|2|3" the value 1 is queued here under the member, and 2 and 3
                // follow at the end of the queue. With "|2" nothing is queued here: the empty
                // first field means that the reset is sent at the end alone. With "1" there is no
                // repetition.
                if (resetValues.getCount() > 1 || first.IsEmpty()) {
                    resetRemembered = true;
                    resetCommand = command;
                }
                if (!first.IsEmpty())
                    queue(command, createEnumeratedData(stringToUInt8(first)), read, true, member);
                continue;
            }
            // release() ends this function's ownership, as the command now carries the data. For a
            // plain read it passes null.
            queue(command, data.release(), read, isService, member);
        }

        // The activation must follow the passive attributes in the queue, since it makes the meter
        // take over what the passive set holds at that moment.
        for (auto& [object, calendar] : calendars)
            if (MorivaMember* activation = object->findMember(kActivationMember)) {
                QueuedCommand command = commandOf(activation);
                // Taken before queue() adds its entry, so the size equals the index the activation
                // is about to get. Reading it afterwards would point one place too far.
                activations[answered.size()] = object;
                queue(command, createOctetStringData(DLMS_OctetString(activationTime)), false, false,
                      calendar.activation);
            }
        if (resetRemembered) {
            StringList raw(m_resetValueList, "|", false);
            // Starts at 1, because field 0 was dealt with at the member's own place in the queue.
            // These commands have no member, so their results are counted but not recorded in the
            // tree.
            for (int v = 1; v < raw.getCount(); ++v)
                if (!raw.getAt(v).IsEmpty())
                    queue(resetCommand, createEnumeratedData(stringToUInt8(raw.getAt(v))), false, true, nullptr);
        }
        commandCount = static_cast<int>(answered.size());
        // Results and commands are counted separately. With logical names, two attributes and one
        // method call are 3 commands but 1 + 1 + 2 = 4 results.
        expected = 0;
        for (const Answered& entry : answered)
            expected += entry.results;

        // Secrets that only the descriptions know of were told to the layer
        // with their objects: its traces hide them where they lie.
        if (!interface->hasError()) {
            m_tracer.trace("Execute dlms command queue");
            interface->executeCommands();
            // A cancel that came after the last answer still ends the queue
            // before the description takes any value of it.
            interface->endIfCancelled();
            if (!interface->hasError()) {
                const int received = interface->getResultCount();
                // Answers carry no name of their member and are matched by position. If the number
                // is off, the position of a gap is unknown, so no member is touched rather than
                // some being given the wrong values.
                if (received != expected) {
                    setError(DDError::kIncompleteResponse);
                    m_tracer.traceError(("Read dlms response: the number of returned values (" +
                                         int64ToString(received) + ") does not match the number of commands (" +
                                         int64ToString(expected) + ")!")
                                            .GetString());
                } else {
                    int result = 0;
                    for (std::size_t e = 0; e < answered.size(); ++e) {
                        const Answered& entry = answered[e];
                        if (entry.member != nullptr)
                            evaluateResponse(interface, entry.member, result, entry.address, read);
                        // Has to run after evaluateResponse() for the same entry, because it looks
                        // at the P_WRITE_DONE mark set there. The active members come earlier in
                        // the queue and have their marks by now too.
                        if (const auto activation = activations.find(e); activation != activations.end())
                            tellActivation(interface->getResult(result), calendars[activation->second].actives,
                                           calendars[activation->second].activation, activationTime);
                        // Moves on for entries without a member as well, or the following entries
                        // would read the wrong results.
                        result += entry.results;
                    }
                    // What the meter took is its value now; a calendar's
                    // active set only once the meter activated it.
                    for (const Answered& entry : answered)
                        if (!read && entry.member != nullptr &&
                            entry.member->hasFlagsDeep(MorivaPartFlags::P_WRITE_DONE))
                            entry.member->markAsMeterValue();
                }
            }
        }
    }
    m_tracer.trace("End dlms command sending (" + int64ToString(commandCount) + " commands)");
    // The text of a connection error lists the short names that were queued, as the error may not
    // belong to a single one of them.
    takeInterfaceError(interface, addresses);
}

// Turns result k into marks, texts and, if data came, a value of the member. The tests go from
// "nothing known" over "not sent" and "refused" to "accepted", and each of the first three
// returns, so a success mark is set for accepted commands alone. The caller must have checked the
// number of results.
void DeviceDescription::evaluateResponse(DLMS_Interface* interface, MorivaMember* member, int k, WORD address,
                                         bool read)
{
    member->clearFlagsDeep(kResultMarks, true);
    member->setLeftOut(0, 0);
    member->setOutcomeText(CString());
    DLMS_ResponseElement* element = interface->getResult(k);
    // Without an element the member is left with its old marks cleared and no new ones.
    if (element == nullptr)
        return;
    MorivaObject* object = member->getObject();
    const CString objectName = object != nullptr ? object->getName() : CString();
    // Tested before the result code is looked at, since there is no answer of the meter for a code
    // to describe. The exchange result is therefore set to 0 and the reason is given as text.
    if (element->hadNoValue() || element->isUnanswered()) {
        // Not sent, or nothing came back that tells what the meter did.
        member->clearFlagsDeep(MorivaPartFlags::P_FLAG, true);
        member->setExchangeResult(0);
        member->setFlagsDeep(MorivaPartFlags::P_ERROR, true);
        const CString words = element->hadNoValue() ? formatted(kNoValueText, {member->getName()})
                              : read ? formatted(kUnansweredReadText, {member->getName(), element->getUnansweredWhy()})
                                     : formatted(kUnansweredWriteText, {member->getName(), element->getUnansweredWhy()});
        member->setOutcomeText(words);
        setError(read ? DDError::kReadFailed : DDError::kWriteFailed, SEVERITY_ERROR, words);
        m_tracer.traceError(("dlms command without a result: " + member->getName() + " at 0x" + hex4(address))
                                .GetString());
        return;
    }
    // Keeps the octets needed and the limit in the member, and no access error is set, because
    // that would blame the meter for a request it did not receive.
    if (element->isLeftOut()) {
        // Not sent: the meter has no part in it.
        member->clearFlagsDeep(MorivaPartFlags::P_FLAG, true);
        member->setExchangeResult(0);
        member->setLeftOut(element->getLeftOutNeeded(), element->getLeftOutLimit());
        member->setFlagsDeep(MorivaPartFlags::P_ERROR, true);
        CString words;
        ResourceMgmt::formatString(words, kLeftOutText,
                                   {refusedWhere(*interface, *member, address),
                                    static_cast<long long>(element->getLeftOutNeeded()),
                                    static_cast<long long>(element->getLeftOutLimit())});
        setError(read ? DDError::kReadFailed : DDError::kWriteFailed, SEVERITY_ERROR, words);
        m_tracer.traceError(("dlms command left out: " + member->getName() + " at 0x" + hex4(address) +
                             ", its request is longer than the meter's PDU")
                                .GetString());
        return;
    }
    const BYTE code = element->getResultCode();
    if (code != 0) {
        if (code == kReadWriteDenied)
            m_tracer.trace("read-write-denied on 0x" + hex4(address));
        member->clearFlagsDeep(MorivaPartFlags::P_FLAG, true);
        // Null if the value is no octet string; the special case for the logical name then does
        // not apply and the refusal is recorded as an error.
        auto* octets = dynamic_cast<MorivaOctetString*>(member->getValuePart());
        // A logical name the meter will not give marks the object disabled;
        // a refused write leaves the name the object has.
        if (read && member->getName() == "LogicalName" && octets != nullptr) {
            octets->setValue(kDisabledLogicalName);
            // Counts as a successful read: the method returns before an error is set, so one
            // object that does not exist in the meter does not make the whole read fail.
            member->setFlagsDeep(MorivaPartFlags::P_READ_DONE, true);
            const CString shown =
                !objectName.IsEmpty() ? objectName : int64ToString(object != nullptr ? object->getObjectNumber() : 0);
            m_tracer.trace("Read dlms response failed: access error on LN of object  " + shown +
                           "  (error ignored and LN set disabled - 00007F000000)!");
            return;
        }
        member->setExchangeResult(code);
        setAccessError(code, refusedWhere(*interface, *member, address));
        member->setFlagsDeep(MorivaPartFlags::P_ERROR, true);
        const CString remark = "\nReadAccess Error  at = 0x" + hex4(address) + " " + member->getName();
        member->setStatusText(remark);
        m_tracer.traceError(("Read dlms response failed:  " + member->getName() + "  access denied at address 0x" +
                             hex4(address) + " !")
                                .GetString());
        m_tracer.traceError(remark.GetString());
        return;
    }

    member->setExchangeResult(0);
    // Set even if no data came back, as is usual for a write. sendCommandQueue() relies on this
    // mark to decide which values are now the meter's.
    if (!read)
        member->setFlagsDeep(MorivaPartFlags::P_WRITE_DONE, true);
    const DLMS_Data* data = element->asData();
    // Data for a member that is not an attribute, such as a service, is not stored as its value.
    if (data != nullptr && dynamic_cast<MorivaAttribute*>(member) != nullptr) {
        CString idName = member->getName();
        idName.TrimLeft();
        const bool idString = idName == "IdString";
        auto* idOctets = dynamic_cast<MorivaOctetString*>(member->getValuePart());
        if (idString && idOctets != nullptr && data->asVisibleString() != nullptr) {
            // The identification string comes as text and is kept as octets.
            const DLMS_VisibleString* text = data->asVisibleString();
            idOctets->setValue(text->getBytes());
        } else {
            member->setFromDlmsData(data);
        }
        member->clearStatusText();
        if (read)
            member->setFlagsDeep(MorivaPartFlags::P_READ_DONE, true);
        MorivaPart* value = member->getValuePart();
        // The value is examined after it was set: an L_UNDEFINED flag anywhere below it shows that
        // the data did not fit the type. "IdString" is exempt from this test, though not from the
        // one that follows.
        const bool invalid = value != nullptr && value->hasFlagsDeep(MorivaPartFlags::L_UNDEFINED) && !idString;
        const CString unheld = invalid ? CString() : describeUnheldType(*member, data);
        // A value of the wrong type is reported, but not marked as the meter's value. The two
        // cases differ in the text: describeWrongType() for data that did not fit, and the text of
        // describeUnheldType() otherwise.
        if (invalid || !unheld.IsEmpty()) {
            member->clearFlagsDeep(MorivaPartFlags::P_FLAG, true);
            const CString wrongType = invalid ? describeWrongType(*member, data) : unheld;
            setError(DDError::kInvalidDataType, SEVERITY_ERROR, wrongType.IsEmpty() ? member->getName() : wrongType);
            member->setStatusText("\nWrong Data Type Error  at = 0x" + hex4(address) + " " + member->getName());
            m_tracer.traceError("Read dlms response failed: returned value has a wrong type!");
        } else if (read) {
            // Done here for reads alone. After a write it has to wait until the activation of a
            // calendar is known, so sendCommandQueue() does it in a second loop.
            member->markAsMeterValue();
        }
        // The text of a long buffer (every row's dates and numbers) only
        // when the line reaches someone, as for a write.
        if (read)
            m_tracer.traceMade([&] {
                return "dlms read 0x" + hex4(address) + ":  " + memberPath(member) + " = " +
                       morivaSecrets::shownValue(value);
            });
    } else if (read) {
        member->setFlagsDeep(MorivaPartFlags::P_READ_DONE, true);
    }
}

// Settles the outcome of a calendar write by the result of its activation command. A success
// leaves the active members as they are; a failure takes back their success, although the meter
// accepted the passive attributes, because its active calendar has not changed. activationMember
// is null if the list did not hold that member.
void DeviceDescription::tellActivation(const DLMS_ResponseElement* activation,
                                       const std::vector<MorivaMember*>& actives, MorivaMember* activationMember,
                                       const ByteArray& activationTime)
{
    CString why;
    if (activation == nullptr)
        return;
    // The member was answered for the fixed time, not for the value the tree held, so the tree is
    // brought in line with what was sent.
    if (activationMember != nullptr && activationMember->hasFlagsDeep(MorivaPartFlags::P_WRITE_DONE)) {
        // The tree shows the time the meter now holds, and says why; what
        // the meter holds is no change of the user's.
        const SuppressModifyFlag unchanged;
        const std::unique_ptr<DLMS_Data> written(createOctetStringData(DLMS_OctetString(activationTime)));
        activationMember->setFromDlmsData(written.get());
        activationMember->setOutcomeText(formatted(kActivatedInsteadText, {activationMember->getName()}));
    }
    // The reason given by the layer is preferred where no answer came. For the other failures the
    // text is made from the result code, and an empty text afterwards stands for success.
    if (activation->isUnanswered())
        why = activation->getUnansweredWhy();
    else if (activation->isLeftOut() || activation->hadNoValue() || activation->getResultCode() != 0)
        why = accessErrorText(activation->getResultCode());
    if (why.IsEmpty())
        return;
    m_tracer.traceError(("dlms calendar not activated: " + why).GetString());
    for (MorivaMember* active : actives) {
        // A member whose own write failed keeps its own error and text, which say more than the
        // failed activation.
        if (!active->hasFlagsDeep(MorivaPartFlags::P_WRITE_DONE))
            continue;
        // Without this mark, the loop that follows in sendCommandQueue() does not treat the
        // member's value as the meter's.
        active->clearFlagsDeep(MorivaPartFlags::P_WRITE_DONE, true);
        active->setFlagsDeep(MorivaPartFlags::P_ERROR, true);
        active->setOutcomeText(formatted(kNotActivatedText, {active->getName(), why}));
    }
    setError(DDError::kWriteFailed, SEVERITY_ERROR, why);
}

// Asks the meter only if the interface does not know the version yet. With a null interface the
// version stored earlier is returned. The stored text also decides the layout of the access words
// in getMinimalAccessRights(), if the objects did not settle it.
CString DeviceDescription::readFirmwareVersion(DLMS_Interface* interface)
{
    if (interface != nullptr) {
        resetError();
        CString version = interface->getSoftwareVersion();
        if (version.IsEmpty()) {
            m_tracer.trace("Execute dlms read firmware version");
            version = interface->loadSoftwareVersion();
        }
        m_firmwareVersion = version;
        m_tracer.trace("Get dlms firmware version: " + version);
        takeInterfaceError(interface);
    }
    return m_firmwareVersion;
}

// Works like readFirmwareVersion(): the interface's known name comes first, then a read from the
// meter, and a null interface gives the stored id.
CString DeviceDescription::readDeviceId(DLMS_Interface* interface)
{
    if (interface != nullptr) {
        resetError();
        CString id = interface->getLogicalDeviceName();
        if (id.IsEmpty()) {
            m_tracer.trace("Execute dlms command: read Dlms Device ID");
            id = interface->loadLogicalDeviceName(0);
        }
        m_deviceId = id;
        m_tracer.trace("Get Dlms Device ID = " + id);
        takeInterfaceError(interface);
    }
    return m_deviceId;
}

bool DeviceDescription::checkVaaAccessLists()
{
    m_tracer.trace("check Attribute VAA Access List for " + m_physicalModelName);
    bool passed = true;
    // The check stands on the left of &&, so it runs for each object even after one has failed.
    // Swapped, the first failure would end the tracing of further ones.
    for (int i = 0; i < getObjectCount(); ++i)
        passed = getObject(i)->checkAccessListTable(&m_tracer, m_physicalModelName) && passed;
    return passed;
}

namespace {

// The read and write words of access list n: element 0 and 1 of attribute
// first + n of the security object. False (error 7 traced) when missing.
bool accessWords(MorivaObject* security, int first, int n, Tracer& tracer, WORD& read, WORD& write)
{
    // Without an attribute, or with one that holds no structure, the list counts as missing. On a
    // false result read and write are left as the caller set them.
    MorivaAttribute* attribute = security->getAttribute(first + n);
    auto* structure = attribute != nullptr ? dynamic_cast<MorivaStructure*>(attribute->getValuePart()) : nullptr;
    const CString list = "SecurityAccess.ReadWriteList[" + int64ToString(n) + "]";
    if (structure == nullptr) {
        tracer.traceError(("Get VAA access list failed:  " + list + "  has a wrong type!").GetString());
        return false;
    }
    const MorivaNumValue* readPart = numericElement(structure, 0);
    const MorivaNumValue* writePart = numericElement(structure, 1);
    if (readPart == nullptr) {
        tracer.traceError(("Get VAA read access list failed (" + list + ".0)!").GetString());
        return false;
    }
    if (writePart == nullptr) {
        tracer.traceError(("Get VAA write access list failed (" + list + ".1)!").GetString());
        return false;
    }
    read = static_cast<WORD>(readPart->getValue64());
    write = static_cast<WORD>(writePart->getValue64());
    return true;
}

} // namespace

// Finds the rights that remain if the access lists used by the objects are applied together, by
// intersecting their words. The rights come back in the common layout, and the return value tells
// whether a level in levelMask may still write. Mode 3 derives the words from the list numbers
// alone; other modes go to evaluateSecurityObject().
bool DeviceDescription::getMinimalAccessRights(WORD& readRights, WORD& writeRights, DLMS_Interface* interface,
                                               WORD levelMask)
{
    readRights = 0xFFFF;
    writeRights = 0xFFFF;
    m_tracer.trace("Begin minimal dlms access right getting");
    resetError();
    if (interface != nullptr) {
        // The connection must stand before the next checks, since whether reading is supported is
        // asked of the connected interface.
        connectIfNeeded(interface);
        if (takeInterfaceError(interface)) {
            m_tracer.traceError("Initialise dlms connection failed!");
        } else if (!interface->isReadSupported()) {
            setError(DDError::kServiceNotSupported);
            m_tracer.traceError("Check dlms connection conformance failed!");
        }
    }

    if (!hasError()) {
        MorivaAccessCheckList lists;
        bool securityUsed = false;
        int mode = 0;
        for (int i = 0; i < getObjectCount(); ++i) {
            MorivaObject* object = getObject(i);
            object->collectAccessLists(lists, securityUsed, mode, interface, &m_tracer);
            if (object->hasError())
                setError(DDError::kAccessListDataInvalid, SEVERITY_ERROR, object->getName(), object->getError());
        }
        // 0 means that no object settled the mode while the lists were collected; the firmware
        // version decides then.
        if (mode == 0)
            mode = firmwareMode(m_firmwareVersion);
        // The list numbers in ascending order: the result must not depend
        // on the order of the map's buckets.
        std::map<int, BYTE> entries;
        TMapIterator<KeyUINT32, unsigned char>* iterator = lists.createIterator();
        // The collection keeps each list number as its own value.
        while (iterator->hasMore()) {
            const unsigned char* number = iterator->next();
            entries[*number] = *number;
        }
        delete iterator;

        // In mode 3 the number of a list is itself the set of rights: the low four bits stand for
        // reading, the high four for writing. 0x9B gives read 0x8009 and write 0x8001, and 0x2A
        // gives read 0x8008 and write 0x0008. Both together leave read 0x8008 and write 0x0000.
        if (mode == 3) {
            for (const auto& entry : entries) {
                const BYTE flags = entry.second;
                WORD read = 0;
                WORD write = 0;
                if (flags & 0x08) read |= 0x8000;
                if (flags & 0x02) read |= 0x0008;
                if (flags & 0x01) read |= 0x0001;
                if (flags & 0x80) write |= 0x8000;
                if (flags & 0x20) write |= 0x0008;
                if (flags & 0x10) write |= 0x0001;
                readRights &= read;
                writeRights &= write;
            }
        } else {
            std::vector<int> numbers;
            for (const auto& entry : entries)
                numbers.push_back(entry.first);
            evaluateSecurityObject(mode, numbers, securityUsed, readRights, writeRights, interface);
        }
    }
    m_tracer.trace("End minimal dlms access right getting (VAA read access=0x" + hex4(readRights) +
                   ", VAA write access=0x" + hex4(writeRights) + ")");
    return (levelMask & writeRights) != 0;
}

// Fetches the words of the used lists from the meter, intersects them into the rights and hands
// the result per list to the objects. Without an interface the words held in the tree are used. An
// error on the way sets both rights to 0 and leaves the objects unchanged.
void DeviceDescription::evaluateSecurityObject(int mode, const std::vector<int>& lists, bool securityUsed,
                                               WORD& readRights, WORD& writeRights, DLMS_Interface* interface)
{
    const int securityIndex = parseObjectIndex("SecurityAccess");
    MorivaObject* security = securityIndex >= 0 ? getObject(securityIndex) : nullptr;
    int first = -1;
    if (security == nullptr) {
        setError(DDError::kSecurityAccessNotFound);
    } else {
        // List n is found at attribute first + n, so this search for the first "ReadWriteList["
        // name fixes the base for the later accesses.
        for (int j = 0; j < security->getAttributeCount() && first < 0; ++j)
            if (security->getAttributeName(j).Find("ReadWriteList[") >= 0)
                first = j;
        if (security->getShortName() == 0) {
            m_tracer.traceError("Get device security object failed!");
            setError(DDError::kSecurityAccessAddressNotFound);
        }
    }
    if (first < 0)
        first = 0;

    std::unique_ptr<MorivaObject> temporary;
    MorivaObject* source = security;
    if (security != nullptr && interface != nullptr && !hasError()) {
        // The starting values are the image of a full eight-bit word under mapWord(), so bits that
        // the mode cannot produce are gone even if there are no lists. Other modes keep the values
        // passed in.
        if (mode == 2)
            readRights = writeRights = 0x80DF;
        else if (mode == 4)
            readRights = writeRights = 0xC41F;
        else if (mode == 5)
            readRights = writeRights = 0xC137;
        // The lists are read into a separate object of the same kind, so that words which the user
        // has changed in the tree, but not yet sent, are not overwritten by those of the meter.
        temporary.reset(MorivaFactory::createObjectAt(security->getShortName(), security->getKeyClassId(),
                                                      security->getSubType(), security->getVersion(),
                                                      security->isVostel(), security->getOwnClassVersion()));
        // The touched mark is what the selective read goes by, which is why it has to be set
        // before the read.
        for (const int n : lists)
            if (MorivaAttribute* attribute = temporary->getAttribute(first + n))
                attribute->setTouched(true);
        // Only the touched lists are read: a meter holds up to 128 of them.
        temporary->readFromMeter(*interface, true, &m_tracer, false);
        if (temporary->hasError())
            setError(DDError::kLowerLayer, SEVERITY_ERROR, CString(), temporary->getError());
        source = temporary.get();
    }

    // Rights per access list number; a list whose words were not readable
    // gets none.
    std::vector<WORD> readMasks(256, 0xFFFF);
    // Lists that were not asked for keep 0xFFFF in both tables, which takes no right away.
    std::vector<WORD> writeMasks(256, 0xFFFF);
    if (source != nullptr && !hasError()) {
        for (const int n : lists) {
            WORD read = 0;
            WORD write = 0;
            if (!accessWords(source, first, n, m_tracer, read, write)) {
                setError(DDError::kAccessListDataInvalid);
                // The loop goes on, so the trace names further unreadable lists too. The error set
                // here leads to both rights being 0 further down.
                continue;
            }
            m_tracer.trace("Evaluate VAA access list:  SecurityAccess.ReadWriteList[" + int64ToString(n) + "] = (0x" +
                           hex4(read) + ", 0x" + hex4(write) + ")");
            const WORD mappedRead = mapWord(mode, read);
            const WORD mappedWrite = mapWord(mode, write);
            if (n >= 0 && n < 256) {
                readMasks[static_cast<std::size_t>(n)] = mappedRead;
                writeMasks[static_cast<std::size_t>(n)] = mappedWrite;
            }
            // In mode 4, the write words 0xFF and 0xC1 map to 0xC41F and 0xC003 less bit 1, that
            // is 0xC001; their intersection is 0xC001.
            readRights &= mappedRead;
            writeRights &= mappedWrite;
        }
    }
    // Keeps bits 11 to 15 alone. In mode 4 the starting value 0xC41F becomes 0xC000, in mode 2 the
    // value 0x80DF becomes 0x8000.
    if (securityUsed) {
        m_tracer.trace("Modify minimal VAA access right for write the VAA access list itself");
        writeRights &= 0xF800;
    }
    // source may point to this object and must not be used from here on; the code below works with
    // the tree's own security object.
    temporary.reset();
    takeInterfaceError(interface);
    // Covers errors of the interface as well, taken over one line above. Rights of 0 make the
    // caller's test against its levels fail.
    if (hasError()) {
        readRights = 0;
        writeRights = 0;
        return;
    }
    for (int i = 0; i < getObjectCount(); ++i)
        getObject(i)->applyAccessRights(readMasks, writeMasks);

    // Writing the access lists themselves needs what the new lists allow.
    if (security != nullptr && security->isTouched()) {
        // Starts with the bits for which the new lists can still be restrictive. If it comes out
        // unchanged, no touched word took a level away and the write rights stay as they are.
        WORD mask = 0xF800;
        int n = 0;
        for (int j = first; j < security->getAttributeCount(); ++j) {
            MorivaAttribute* attribute = security->getAttribute(j);
            auto* structure = attribute != nullptr ? dynamic_cast<MorivaStructure*>(attribute->getValuePart()) : nullptr;
            if (structure == nullptr || !attribute->isTouched())
                continue;
            for (int e = 0; e < 2; ++e) {
                // Looks at the read and the write word of a touched list, but just at those for
                // which the tree holds a defined value.
                MorivaPart* element = e < structure->getChildCount() ? structure->getElement(e) : nullptr;
                if (element == nullptr || !element->hasFlagsDeep(MorivaPartFlags::P_ASWDEFINED))
                    continue;
                const auto* number = dynamic_cast<const MorivaNumValue*>(element);
                if (number == nullptr) {
                    setError(DDError::kAccessListDataInvalid);
                    m_tracer.traceError(("Get VAA " + CString(e == 0 ? "read" : "write") +
                                         " access list failed (SecurityAccess.ReadWriteList[" + int64ToString(n) +
                                         "]." + int64ToString(e) + ")!")
                                            .GetString());
                    continue;
                }
                mask &= mapWord(mode, static_cast<WORD>(number->getValue64()));
            }
            ++n;
        }
        // In mode 4 a new word 0xC1 maps to 0xC001, which leaves 0xC000 of the mask; the run is
        // 0xC000, and write rights of 0xC41F shrink to 0xC000. If bit 15 is missing from the mask,
        // the run is 0 and no write right remains.
        if (mask != 0xF800)
            writeRights &= highestRun(mask);
    }
}
