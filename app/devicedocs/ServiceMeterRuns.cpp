#include "app/devicedocs/ServiceMeterRuns.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/devicedocs/ServiceDeviceDoc.h"
#include "app/devicedocs/ServiceTreeMode.h"
#include "app/documents/ApplicationObject.h"
#include "app/documents/DeviceDocError.h"
#include "app/documents/DocumentSettings.h"
#include "app/documents/DocumentShell.h"
#include "base/CAppRegistry.h"
#include "base/Conversion.h"
#include "base/ResourceMgmt.h"
#include "base/RunProgress.h"
#include "base/SafeFileName.h"
#include "devicedescriptioncat/DDError.h"
#include "devicedescriptioncat/DD_ServiceTool.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "dlms/client/DLMS_Interface.h"
#include "dlms/types/AXDR_Message.h"
#include "dlms/types/AXDR_MessageReader.h"
#include "dlms/types/DLMS_Data.h"
#include "dlms/types/LogicalNameAnalyser.h"
#include "meterinterfacecat/morivacat/MorivaAny.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaClassDescr.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "meterinterfacecat/morivacat/MorivaSecrets.h"
#include "meterinterfacecat/morivacat/SuppressModifyFlag.h"
#include "viewmodelcat/framework/RootViewModel.h"

namespace {

constexpr UINT kLoadingMakerViewText = 6004;
constexpr UINT kMeterText = 6006;
constexpr UINT kLoadingAssociationViewText = 6012;
constexpr UINT kLoadingDeviceIdText = 6015;
constexpr UINT kLoadingDataText = 6007;
constexpr UINT kWritingDataText = 6008;
constexpr UINT kObjectOfObjectsText = 29900; // "Object %d of %d: %s"
constexpr UINT kIncompleteTreeText = 29901;  // "%s (incomplete: %d of %d objects read)"
constexpr UINT kWrittenText = 29972;         // "%s: written"
constexpr UINT kNotWritableText = 29973;     // "%s: not written, ..."
constexpr UINT kRefusedText = 29974;         // "%s: refused by the meter: %s"
constexpr UINT kNotReadableText = 30001;     // "%s: not read, ..."
constexpr UINT kNothingReadableText = 30002; // "The meter's association view grants ... no read access ..."
constexpr UINT kNothingToReadText = 30003;   // "What was chosen holds no attribute ..."
constexpr UINT kNotWrittenLongText = 30520;  // "%s: not written, its request would take %d octets, ..."
constexpr UINT kNotReadLongText = 30521;     // "%s: not read, its request would take %d octets, ..."
constexpr UINT kReadInPartText = 30523;      // "What was not read keeps the value it had, and its mark:"
constexpr UINT kOtherMeterText = 30640;      // "The tree is of the meter %s; the meter connected is %s."
constexpr UINT kNoDeviceNameText = 30641;    // "(no logical device name)"
constexpr UINT kOtherReferencingText = 30642;
constexpr UINT kShortNamesText = 30643;
constexpr UINT kLogicalNamesText = 30644;
constexpr UINT kOtherShortNameText = 30645;
constexpr UINT kUnlistedShortNameText = 30646;
constexpr UINT kSecretNotTypedText = 30532;  // "%s: not written, the meter never gives this secret ..."
constexpr UINT kNeverReadText = 30740;       // "%s: not written, never read from the meter and not typed"
constexpr UINT kSecretNotRetypedText = 30741; // "%s: not written, a secret is written only as typed, ..."
constexpr UINT kRenamedTreeText = 30765;     // "The meter's logical device name can not become ... named %s."
// The standard view holds the standard classes only.
constexpr int kStandardViewMinClassId = 0;
constexpr int kStandardViewMaxClassId = 50;

// The association is made on the worker when the session has none yet;
// false (with the error held) when there is no layer to run on.
bool associated(ParametrisationVisitor& run, DLMS_Interface* layer)
{
    if (layer == nullptr) {
        run.addError(DeviceDocError::SessionError);
        return false;
    }
    run.associate(layer);
    if (layer->hasError()) {
        run.addError(DeviceDocError::LowerLayer, SEVERITY_ERROR, layer->getError());
        return false;
    }
    return true;
}

CString meterText()
{
    const CString text = DocumentSettings::text(kMeterText);
    return text.IsEmpty() ? CString("Meter") : text;
}

// The value a part holds, through an any-typed one.
const MorivaPart* heldValue(const DescriptionComponent* node)
{
    const auto* part = dynamic_cast<const MorivaPart*>(node);
    if (const auto* any = dynamic_cast<const MorivaAny*>(part))
        return any->getValuePart();
    return part;
}

const MorivaPart* element(const DescriptionComponent* node, const char* name)
{
    // A structure's elements are found by their names in its type.
    auto* part = const_cast<MorivaPart*>(heldValue(node));
    return part ? heldValue(part->findByPath(name)) : nullptr;
}

std::optional<std::int64_t> numberIn(const DescriptionComponent* node, const char* name)
{
    if (const auto* number = dynamic_cast<const MorivaNumValue*>(element(node, name)))
        return number->getValue64();
    return std::nullopt;
}

// What the meter's current association view grants this client for each
// attribute; an attribute that a listed object's rights leave out has no
// access. An object that the view does not list, or a view without access
// rights (short names), leaves the meter to decide. The association's
// version codes the modes: up to version 2 an enumeration; from version 3
// bits, bit 0 granting read and bit 1 write, while the bits above ask
// protection of the requests and responses and grant nothing.
class AssociationAccess {
public:
    explicit AssociationAccess(const DeviceDescription& description)
    {
        static const ByteArray kCurrentAssociation{0x00, 0x00, 0x28, 0x00, 0x00, 0xFF};
        for (int i = 0; i < description.getObjectCount(); ++i) {
            const MorivaObject* object = description.getObject(i);
            if (object && object->getKeyClassId() == kAssociationLnClass &&
                DD_ServiceTool::logicalNameOf(*object) == kCurrentAssociation)
                if (const MorivaAttribute* list = object->findAttribute("ObjectList")) {
                    m_bitMaps = object->getVersion() >= kFirstBitMapVersion;
                    take(heldValue(list->getValuePart()));
                }
        }
    }

    bool mayRead(const MorivaObject& object, int attribute) const
    {
        const std::optional<int> mode = modeOf(object, attribute);
        if (mode && m_bitMaps)
            return (*mode & kReadBit) != 0;
        return !mode || *mode == 1 || *mode == 3 || *mode == 4 || *mode == 6;
    }
    bool mayWrite(const MorivaObject& object, int attribute) const
    {
        const std::optional<int> mode = modeOf(object, attribute);
        if (mode && m_bitMaps)
            return (*mode & kWriteBit) != 0;
        return !mode || *mode == 2 || *mode == 3 || *mode == 5 || *mode == 6;
    }

private:
    static constexpr WORD kAssociationLnClass = 15;
    static constexpr WORD kFirstBitMapVersion = 3;
    static constexpr int kReadBit = 0x01;
    static constexpr int kWriteBit = 0x02;
    static constexpr int kNoAccess = 0;
    using Key = std::pair<WORD, ByteArray>;

    void take(const MorivaPart* list)
    {
        for (int e = 0; list && e < list->getChildCount(); ++e) {
            const DescriptionComponent* entry = list->getChild(e);
            const std::optional<std::int64_t> classId = numberIn(entry, "class_id");
            const auto* name = dynamic_cast<const MorivaOctetString*>(element(entry, "LogicalName"));
            const MorivaPart* attributes = element(element(entry, "access_rights"), "attribute_access");
            if (!classId || !name || !attributes)
                continue;
            std::map<int, int>& modes = m_modes[{static_cast<WORD>(*classId), name->getValue()}];
            for (int a = 0; a < attributes->getChildCount(); ++a) {
                const DescriptionComponent* item = attributes->getChild(a);
                const std::optional<std::int64_t> id = numberIn(item, "attribute_id");
                const std::optional<std::int64_t> mode = numberIn(item, "access_mode");
                if (id && mode)
                    modes[static_cast<int>(*id)] = static_cast<int>(*mode);
            }
        }
    }
    std::optional<int> modeOf(const MorivaObject& object, int attribute) const
    {
        const auto listed = m_modes.find({object.getKeyClassId(), DD_ServiceTool::logicalNameOf(object)});
        if (listed == m_modes.end())
            return std::nullopt;
        const auto mode = listed->second.find(attribute);
        return mode != listed->second.end() ? mode->second : kNoAccess;
    }

    std::map<Key, std::map<int, int>> m_modes;
    bool m_bitMaps = false;
};

// A value the user changed since it was read or written; the state bits are
// hidden from the parts' flag queries, so they are read here.
bool isChanged(const DescriptionComponent& node)
{
    if (const auto* part = dynamic_cast<const MorivaPart*>(&node); part && (part->getFlags() & MorivaPartFlags::L_MODIFIED))
        return true;
    for (int i = 0; i < node.getChildCount(); ++i)
        if (const DescriptionComponent* child = node.getChild(i); child && isChanged(*child))
            return true;
    return false;
}

// The attribute's index as the meter numbers it (1: the logical name).
int attributeIndex(const MorivaObject& object, const MorivaMember& attribute)
{
    return object.getMemberNumber(&attribute, 0);
}

// Why a write leaves the value out, in words; empty when it goes. A value
// goes when it is the meter's (read from it or written to it, also by a
// tree saved and opened again) or the user typed it: any other is what the
// tree was made with, which would replace the meter's. Of a secret only
// what the user typed goes: the meter never gives one, or may give what
// stands in its place.
CString withheldValueWords(const MorivaMember& member)
{
    CString words;
    if (isChanged(member))
        return words;
    if (morivaSecrets::holdsSecret(member))
        ResourceMgmt::formatString(words, member.holdsMeterValue() ? kSecretNotRetypedText : kSecretNotTypedText,
                                   {member.getName()});
    else if (!member.holdsMeterValue())
        ResourceMgmt::formatString(words, kNeverReadText, {member.getName()});
    return words;
}

// A value the meter never gave goes out in the type that the class
// description gives: an octet string is sent as octets, whatever data it
// took last.
void takeDescribedType(DescriptionComponent& node)
{
    if (auto* octets = dynamic_cast<MorivaOctetString*>(&node))
        octets->takeOctetMode();
    for (int i = 0; i < node.getChildCount(); ++i)
        if (DescriptionComponent* child = node.getChild(i))
            takeDescribedType(*child);
}

// The value goes, in its type, or the member is held back with its words.
bool mayWriteValue(MorivaMember& member)
{
    const CString why = withheldValueWords(member);
    member.setOutcomeText(why);
    if (!why.IsEmpty())
        return false;
    if (!member.holdsMeterValue())
        takeDescribedType(member);
    return true;
}

// The tree marks items for an exchange with the field-parametrisation mark;
// the description exchanges the attributes that carry the flag mark. Only
// attributes: a mark never starts a method of the meter; nor is an object's
// logical name written, which no meter lets change. A read asks what the
// association view lets this client read; a write sends what the view lets
// this client write (of a node, only what the user changed) and what
// mayWriteValue lets go. Both answer the marked attributes they hold back;
// a value held back says why itself.
std::vector<MorivaMember*> flagMarkedAttributes(DeviceDescription& description, bool forWrite, bool changedOnly)
{
    const AssociationAccess access(description);
    std::vector<MorivaMember*> heldBack;
    for (int i = 0; i < description.getObjectCount(); ++i) {
        MorivaObject* object = description.getObject(i);
        for (int m = 0; object && m < object->getMemberCount(); ++m) {
            MorivaMember* member = object->getMember(m);
            if (member == nullptr)
                continue;
            bool exchanged = dynamic_cast<MorivaAttribute*>(member) && member->isFieldParam();
            member->setOutcomeText(CString());
            if (exchanged && forWrite) {
                exchanged = member->getName() != "LogicalName" && (!changedOnly || isChanged(*member));
                if (exchanged && (!access.mayWrite(*object, attributeIndex(*object, *member)) ||
                                  !mayWriteValue(*member))) {
                    heldBack.push_back(member);
                    exchanged = false;
                }
            } else if (exchanged && !access.mayRead(*object, attributeIndex(*object, *member))) {
                heldBack.push_back(member);
                exchanged = false;
            }
            if (exchanged)
                member->setFlagsDeep(MorivaPartFlags::P_FLAG, false);
            else
                member->clearFlagsDeep(MorivaPartFlags::P_FLAG, false);
        }
    }
    return heldBack;
}

// A write of what the tree flagged itself (a form's, the service
// observer's): the attributes whose values mayWriteValue holds back lose
// their flags, and are answered.
std::vector<MorivaMember*> unflagWithheldValues(DeviceDescription& description)
{
    std::vector<MorivaMember*> heldBack;
    for (int i = 0; i < description.getObjectCount(); ++i) {
        MorivaObject* object = description.getObject(i);
        for (int k = 0; object && k < object->getAttributeCount(); ++k) {
            MorivaAttribute* attribute = object->getAttribute(k);
            if (attribute == nullptr)
                continue;
            attribute->setOutcomeText(CString());
            if (!attribute->hasFlagsDeep(MorivaPartFlags::P_FLAG) || mayWriteValue(*attribute))
                continue;
            attribute->clearFlagsDeep(MorivaPartFlags::P_FLAG, false);
            heldBack.push_back(attribute);
        }
    }
    return heldBack;
}

// The flagged attributes, before the run clears the flags.
std::vector<MorivaMember*> flaggedAttributes(DeviceDescription& description)
{
    std::vector<MorivaMember*> flagged;
    for (int i = 0; i < description.getObjectCount(); ++i) {
        MorivaObject* object = description.getObject(i);
        for (int m = 0; object && m < object->getMemberCount(); ++m)
            if (MorivaMember* member = object->getMember(m); member && member->hasFlagsDeep(MorivaPartFlags::P_FLAG))
                flagged.push_back(member);
    }
    return flagged;
}

// What became of each attribute of the exchange, in words, in tree order
// with each object's title above its attributes (empty when all of them
// were written or read), and how many of them were and were not. A write
// tells each attribute sent, a read only those it did not read: held
// back, left out or refused.
struct ExchangeOutcome {
    CString report;
    int done = 0;
    int notDone = 0;
    // The heading of the exchange's box, as what happened: all, part or
    // nothing of what was chosen; 0 for a read that read all.
    DWORD heading(bool read) const
    {
        if (done == 0)
            return read ? DeviceDocError::NothingRead : DeviceDocError::NothingWritten;
        if (notDone > 0)
            return read ? DeviceDocError::ReadInPart : DeviceDocError::WrittenInPart;
        return read ? 0 : DeviceDocError::AllWritten;
    }
};

ExchangeOutcome exchangeReport(const DeviceDescription& description, const std::vector<MorivaMember*>& sent,
                               const std::vector<MorivaMember*>& heldBack, bool read)
{
    const auto among = [](const std::vector<MorivaMember*>& list, const MorivaMember* member) {
        return std::find(list.begin(), list.end(), member) != list.end();
    };
    const int doneMark = read ? MorivaPartFlags::P_READ_DONE : MorivaPartFlags::P_WRITE_DONE;
    bool allDone = heldBack.empty();
    ExchangeOutcome outcomes;
    CString& report = outcomes.report;
    for (int i = 0; i < description.getObjectCount(); ++i) {
        MorivaObject* object = description.getObject(i);
        bool titled = false;
        for (int m = 0; object && m < object->getMemberCount(); ++m) {
            const MorivaMember* member = object->getMember(m);
            const bool held = among(heldBack, member);
            if (!held && !among(sent, member))
                continue;
            const bool done = !held && member->hasFlagsDeep(doneMark);
            ++(done ? outcomes.done : outcomes.notDone);
            CString outcome;
            if (held) {
                outcome = member->getOutcomeText();
                if (outcome.IsEmpty())
                    ResourceMgmt::formatString(outcome, read ? kNotReadableText : kNotWritableText,
                                               {member->getName()});
            } else if (!member->getOutcomeText().IsEmpty()) {
                // Not sent, taken by another attribute, not answered, or
                // written otherwise than the tree held it.
                allDone = false;
                outcome = member->getOutcomeText();
            } else if (done) {
                if (read)
                    continue;
                ResourceMgmt::formatString(outcome, kWrittenText, {member->getName()});
            } else if (member->wasLeftOut()) {
                allDone = false;
                ResourceMgmt::formatString(outcome, read ? kNotReadLongText : kNotWrittenLongText,
                                           {member->getName(), static_cast<long long>(member->getLeftOutNeeded()),
                                            static_cast<long long>(member->getLeftOutLimit())});
            } else if (read && !member->hasFlagsDeep(MorivaPartFlags::P_ERROR)) {
                // No answer of its own: the read's error tells.
                continue;
            } else {
                allDone = false;
                ResourceMgmt::formatString(
                    outcome, kRefusedText,
                    {member->getName(), DeviceDescription::accessErrorText(member->getExchangeResult())});
            }
            if (!titled) {
                const MorivaClassDescr* descr = object->getClassDescr();
                report += (descr ? descr->getName() + " / " : CString()) + object->getName() + "\n";
                titled = true;
            }
            report += "  " + outcome + "\n";
        }
    }
    if (allDone)
        report.Empty();
    report.TrimRight();
    return outcomes;
}

// Why a read of the marked items asked the meter nothing, in words.
CString nothingReadReport(const DeviceDescription& description, const std::vector<MorivaMember*>& heldBack)
{
    if (heldBack.empty())
        return ResourceMgmt::loadStringOr(kNothingToReadText, "What was chosen holds no attribute of the meter's objects.");
    return ResourceMgmt::loadStringOr(kNothingReadableText,
                                      "The meter's association view grants this client no read access to what was "
                                      "chosen.") +
           "\n" + exchangeReport(description, {}, heldBack, true).report;
}

// What a finished exchange means for the tree's states: a value read or
// written agrees with the meter and is no longer a change of the user's; a
// refused one failed.
void markExchanged(const std::vector<MorivaMember*>& members, bool read)
{
    using F = MorivaPartFlags::Bits;
    for (MorivaMember* member : members) {
        const bool done = member->hasFlagsDeep(read ? F::P_READ_DONE : F::P_WRITE_DONE);
        if (done) {
            member->clearFlagsDeep(F::L_STATE_FIELD, false);
            member->setFlagsDeep(F::L_STATE_CONFIRMED, false);
        } else if (member->hasFlagsDeep(F::P_ERROR)) {
            member->clearFlagsDeep(F::L_STATES, false);
            member->setFlagsDeep(F::L_STATE_FAILED, false);
        }
    }
}

// A profile's buffer can hold the meter's whole history (a megabyte and
// more, minutes over an optical probe): the tree is read without it, and
// the user reads a buffer when he asks for it.
bool isProfileBuffer(const MorivaObject& object, int attributeIndex)
{
    constexpr WORD kProfileGenericClass = 7;
    constexpr int kBufferIndex = 1; // attribute 2
    return object.getClassId() == kProfileGenericClass && attributeIndex == kBufferIndex;
}

// Flags the attributes a new tree reads: all but the profiles' buffers and
// the object list the tree was made of, which was read already.
void flagAttributesOfNewTree(DeviceDescription& description)
{
    for (int i = 0; i < description.getObjectCount(); ++i) {
        MorivaObject* object = description.getObject(i);
        for (int k = 0; object && k < object->getAttributeCount(); ++k)
            if (MorivaAttribute* attribute = object->getAttribute(k);
                attribute && !isProfileBuffer(*object, k) && !description.isCurrentObjectList(*object, k))
                attribute->setFlagsDeep(MorivaPartFlags::P_FLAG, false);
    }
}

// A meter's name in words; "(no logical device name)" for none.
CString shownMeterText(const CString& text)
{
    if (text.IsEmpty())
        return ResourceMgmt::loadStringOr(kNoDeviceNameText, "(no logical device name)");
    return DD_ServiceTool::shownMeterText(text);
}

CString referencingText(bool shortNames)
{
    return shortNames ? ResourceMgmt::loadStringOr(kShortNamesText, "short names")
                      : ResourceMgmt::loadStringOr(kLogicalNamesText, "logical names");
}

// What tells the two meters apart, naming both.
CString otherMeterWords(const MeterComparison& compared)
{
    const CString tree = shownMeterText(compared.treeName);
    const CString meter = shownMeterText(compared.meterName);
    CString words;
    switch (compared.difference) {
    case MeterComparison::Referencing:
        ResourceMgmt::formatString(words, kOtherReferencingText,
                                   {tree, referencingText(compared.treeByShortNames), meter,
                                    referencingText(compared.meterByShortNames)});
        break;
    case MeterComparison::ShortNames: {
        const CString object = LogicalNameAnalyser(compared.objectName).getObisText();
        if (compared.meterBase != 0)
            ResourceMgmt::formatString(words, kOtherShortNameText,
                                       {tree, meter, object, static_cast<int>(compared.objectClass),
                                        static_cast<unsigned>(compared.treeBase),
                                        static_cast<unsigned>(compared.meterBase)});
        else
            ResourceMgmt::formatString(words, kUnlistedShortNameText,
                                       {tree, meter, object, static_cast<int>(compared.objectClass),
                                        static_cast<unsigned>(compared.treeBase)});
        break;
    }
    default:
        ResourceMgmt::formatString(words, kOtherMeterText, {tree, meter});
        break;
    }
    return words;
}

// A tree reads and writes only the meter it was made from: at the first
// exchange of each association the meter is compared with it, before
// anything of the tree is read or written. False, with the run's error,
// for another meter or a comparison that could not be read.
bool isTheTreesMeter(ParametrisationVisitor& run, DeviceDescription& description, DLMS_Interface& layer)
{
    const std::uint64_t association = layer.getAssociationNumber();
    if (association != 0 && description.getMeterAssociation() == association)
        return true;
    run.showStatus(kLoadingDeviceIdText);
    // By short names the whole object list is read, which takes a while
    // over a modem: Cancel ends it, and nothing of the tree was touched.
    run.enableCancel(true);
    const MeterComparison compared = DD_ServiceTool().compareWithMeter(description, &layer);
    run.enableCancel(false);
    switch (compared.outcome) {
    case MeterComparison::SameMeter:
        description.setMeterAssociation(association);
        return true;
    case MeterComparison::OtherMeter:
        layer.traceLine(1, "The meter is not the one the tree was made from: nothing read or written");
        run.setError(DeviceDocError::TreeOfAnotherMeter, SEVERITY_ERROR, otherMeterWords(compared));
        return false;
    case MeterComparison::NotRead:
        break;
    }
    if (layer.hasError())
        run.addError(DeviceDocError::LowerLayer, SEVERITY_ERROR, layer.getError());
    else
        run.addError(DeviceDocError::LowerLayer, SEVERITY_ERROR, description.getError());
    description.resetError();
    return false;
}

} // namespace

MeterConnectRun::MeterConnectRun(DocumentAccess& document)
{
    useSessionInterface();
    setSessionId(document.getSessionIndex());
}

void MeterConnectRun::runSteps() { associated(*this, getRunInterface()); }

AssociationViewRun::AssociationViewRun(DocumentAccess& document)
{
    useSessionInterface();
    setSessionId(document.getSessionIndex());
}

void AssociationViewRun::setObjectsFilter(std::unique_ptr<DD_ObjectsFilter> filter)
{
    if (filter)
        m_objectsFilter = std::move(filter);
}

bool AssociationViewRun::makerViewChosen()
{
    return CAppRegistry().readNumber("ZuraViv", "ViewCorvellObj", 0) == 1;
}

std::unique_ptr<DD_ObjectsFilter> AssociationViewRun::chooseObjectsFilter(int mode)
{
    const bool billing = mode == serviceTreeMode::Billing;
    if (!billing && CAppRegistry().readNumber("Session", "Filter", 0) != 1)
        return nullptr;
    const bool maker = makerViewChosen();
    DD_ObjectsFilterProfile profile;
    // The billing values are named by a file of their own.
    if (billing)
        return std::unique_ptr<DD_ObjectsFilter>(profile.getBillingFilter());
    if (!profile.loadFilterNames(maker, CString()))
        return nullptr;
    return std::unique_ptr<DD_ObjectsFilter>(
        profile.getSelectedFilter(CString("Filter") + (maker ? "Vostel" : "dlms")));
}

AssociationViewRun::MeterIdentity AssociationViewRun::readIdentity(DeviceDescription& description,
                                                                 DLMS_Interface* layer)
{
    showStatus(kLoadingDeviceIdText);
    MeterIdentity identity;
    identity.deviceId = description.readDeviceId(layer);
    identity.firmware = description.readFirmwareVersion(layer);
    return identity;
}

CString AssociationViewRun::nameAfterMeter(DeviceDescription& description, MeterIdentity identity)
{
    // A standard meter names itself in its list of objects.
    if (identity.deviceId.IsEmpty())
        identity.deviceId = DD_ServiceTool::logicalDeviceNameOf(description);
    if (!identity.deviceId.IsEmpty()) {
        if (!description.setNameFromMeter(identity.deviceId)) {
            // The name becomes the file name of the description: the tree
            // takes one made of it that can be, and the line stands.
            description.resetError();
            CString name = safeFileNameTextFrom(identity.deviceId);
            if (name.IsEmpty())
                name = meterText();
            description.setName(name);
            identity.deviceId = name;
            CString why;
            ResourceMgmt::formatString(why, kRenamedTreeText, {name});
            setError(DeviceDocError::UnsafeFileName, SEVERITY_WARNING, why);
        }
        return identity.firmware.IsEmpty() ? identity.deviceId : identity.deviceId + " [" + identity.firmware + "]";
    }
    description.setName(meterText());
    return "(-- " + description.getName() + " --)";
}

int AssociationViewRun::readObjects(DeviceDescription& description, DLMS_Interface* layer)
{
    const CString loading = DocumentSettings::text(kLoadingDataText);
    RunProgress* progress = getStatusDialog();
    if (progress != nullptr)
        progress->setProgressRange(0, description.getObjectCount(), 1, false);
    int begun = 0;
    enableCancel(true);
    // What the meter holds is no change of the user's.
    const SuppressModifyFlag unchanged;
    flagAttributesOfNewTree(description);
    description.readFromMeter(layer, true, true, [&](int index, int count, const MorivaObject& object) {
        if (isCancelled())
            return false;
        begun = index + 1;
        CString line;
        ResourceMgmt::formatString(line, kObjectOfObjectsText, {index + 1, count, object.getName()});
        showStatusText(loading + "\n" + line);
        if (progress != nullptr)
            progress->setProgressPos(index);
        return true;
    });
    enableCancel(false);
    description.clearFlagsOnAllObjects(MorivaPartFlags::P_FLAG, false);
    if (!isCancelled())
        return description.getObjectCount();
    // The object whose read the cancel cut off is not read.
    const MorivaObject* last = begun > 0 ? description.getObject(begun - 1) : nullptr;
    return last != nullptr && last->hasError() ? begun - 1 : begun;
}

void AssociationViewRun::runSteps()
{
    ApplicationObject* application = getApplication();
    DLMS_Interface* layer = getRunInterface();
    if (application == nullptr || !associated(*this, layer))
        return;
    if (m_makerView) {
        showStatus(kLoadingMakerViewText);
    } else {
        showStatus(kLoadingAssociationViewText);
        m_objectsFilter->setClassIdRange(kStandardViewMinClassId, kStandardViewMaxClassId);
    }
    enableCancel(true);
    // Held for the GUI job, which may not run when the run is abandoned.
    auto held = std::make_shared<std::unique_ptr<DeviceDescription>>(std::make_unique<DeviceDescription>());
    DeviceDescription* description = held->get();
    const bool failed = description->createFromAssociationView(layer, m_objectsFilter.get(), m_makerView);
    enableCancel(false);
    if (layer->hasError()) {
        addError(DeviceDocError::LowerLayer, SEVERITY_ERROR, layer->getError());
        return;
    }
    // Objects the description could not take are left out and said so;
    // the rest still makes the tree.
    if (failed)
        addError(DeviceDocError::ModelNotSupported, SEVERITY_ERROR, description->getError());
    if (description->getObjectCount() == 0) {
        if (!failed)
            addError(DeviceDocError::NoElements);
        return;
    }
    const MeterIdentity identity = readIdentity(*description, layer);
    if (layer->hasError()) {
        addError(DeviceDocError::LowerLayer, SEVERITY_ERROR, layer->getError());
        return;
    }
    // The values first: an any-typed value takes the kind of what the meter
    // holds, and the tree's models are made for that kind. What the meter
    // refuses keeps its place without a value.
    const int known = description->getObjectCount();
    const int read = readObjects(*description, layer);
    if (isCancelled()) {
        // What was read makes the tree, which says that it is incomplete.
        if (read == 0) {
            addError(DeviceDocError::LowerLayer, SEVERITY_ERROR, layer->getError());
            return;
        }
        description->removeObjectsFrom(read);
    } else if (layer->hasError()) {
        addError(DeviceDocError::LowerLayer, SEVERITY_ERROR, layer->getError());
        return;
    }
    description->resetError();
    // Made of this association's meter: its exchanges need no comparison.
    description->setMeterAssociation(layer->getAssociationNumber());
    CString title = nameAfterMeter(*description, identity);
    if (isCancelled()) {
        CString incomplete;
        ResourceMgmt::formatString(incomplete, kIncompleteTreeText, {title, read, known});
        title = incomplete;
    }
    // The tree's view models are the GUI thread's. The new document takes
    // the calendar of the user's setting for its dates.
    deferToGui([application, held, title] {
        application->setDeviceDescription(held->release(), true);
        application->createMeterTree(false);
        if (RootViewModel* root = application->getRootViewModel())
            root->setTitle(title);
    });
}

void ServiceParameterRun::keepLongValues(const std::vector<MorivaMember*>& members)
{
    m_keptValues.clear();
    for (MorivaMember* member : members) {
        if (!dynamic_cast<const MorivaArray*>(heldValue(member->getValuePart())))
            continue;
        const std::unique_ptr<DLMS_Data> value(member->toDlmsData());
        if (!value)
            continue;
        AXDR_Message octets;
        value->appendAXDRMessage(octets);
        m_keptValues.emplace_back(member, octets.getBuffer());
    }
}

void ServiceParameterRun::restoreLongValues()
{
    const SuppressModifyFlag unchanged;
    for (auto& [member, octets] : m_keptValues) {
        AXDR_Message message(octets);
        AXDR_MessageReader reader(message);
        DLMS_Data value;
        const bool fromMeter = member->holdsMeterValue();
        if (value.load(reader) == 0)
            member->setFromDlmsData(&value);
        if (fromMeter)
            member->markAsMeterValue();
    }
    m_keptValues.clear();
}

bool ServiceParameterRun::undoCancelledRead()
{
    if (!m_read)
        return false;
    restoreLongValues();
    return true;
}

ServiceParameterRun::ServiceParameterRun(DocumentAccess& document, int scope, bool read)
    : m_scope(scope), m_read(read)
{
    useSessionInterface();
    setSessionId(document.getSessionIndex());
}

void ServiceParameterRun::runSteps()
{
    ApplicationObject* application = getApplication();
    DeviceDescription* description = application ? application->getDeviceDescription() : nullptr;
    DLMS_Interface* layer = getRunInterface();
    if (description == nullptr) {
        addError(DeviceDocError::NoElements);
        return;
    }
    if (!associated(*this, layer) || !isTheTreesMeter(*this, *description, *layer))
        return;
    // Scope 2: only the attributes marked in the tree.
    std::vector<MorivaMember*> heldBack;
    if (m_scope == 2)
        heldBack = flagMarkedAttributes(*description, !m_read, m_changedValuesOnly);
    else if (!m_read)
        heldBack = unflagWithheldValues(*description);
    const std::vector<MorivaMember*> exchanged = flaggedAttributes(*description);
    enableCancel(true);
    if (m_read && m_scope == 2 && exchanged.empty()) {
        enableCancel(false);
        setError(DeviceDocError::NothingRead, SEVERITY_WARNING, nothingReadReport(*description, heldBack));
    } else if (m_read) {
        // Cancel stays until the tree has taken what was read (the run's
        // end on the GUI thread).
        keepLongValues(exchanged);
        showStatus(kLoadingDataText);
        // A value the meter sends is no change of the user's.
        const SuppressModifyFlag unchanged;
        description->readFromMeter(layer, m_scope == 2, true);
        // A Cancel while the description took the answers: the values go
        // back as they were.
        if (!layer->hasError() && layer->endIfCancelled())
            restoreLongValues();
    } else if (m_scope != 2 || !exchanged.empty()) {
        showStatus(kWritingDataText);
        description->writeToMeter(layer, 0, true);
        enableCancel(false);
    }
    // The flags set here do not outlive the run: what a failed exchange
    // left flagged is not taken by a later one.
    if (m_scope == 2)
        description->clearFlagsOnAllObjects(MorivaPartFlags::P_FLAG, false);
    if (layer->hasError()) {
        addError(DeviceDocError::LowerLayer, SEVERITY_ERROR, layer->getError());
        return;
    }
    markExchanged(exchanged, m_read);
    // An exchange that the meter answered attribute by attribute is told so:
    // a write each attribute, a read those it did not read; a queue it did
    // not answer whole is the description's error.
    const bool answered = !description->hasError() || description->getErrorCode() != DDError::kIncompleteResponse;
    const ExchangeOutcome outcome = (m_scope == 2 || !heldBack.empty()) && answered
                                        ? exchangeReport(*description, exchanged, heldBack, m_read)
                                        : ExchangeOutcome{};
    const CString& report = outcome.report;
    if (const DWORD heading = outcome.heading(m_read); !report.IsEmpty() && !m_read) {
        setError(heading, heading == DeviceDocError::AllWritten ? SEVERITY_INFO : SEVERITY_WARNING, report);
    } else if (!report.IsEmpty()) {
        setError(heading, SEVERITY_WARNING,
                 ResourceMgmt::loadStringOr(kReadInPartText, "What was not read keeps the value it had, and its mark:") +
                     "\n" + report);
        // A value read of a type the tree cannot hold is told beside.
        if (description->getErrorCode() == DDError::kInvalidDataType)
            addError(DeviceDocError::LowerLayer, SEVERITY_ERROR, description->getError());
    } else if (description->hasError()) {
        addError(m_read ? DeviceDocError::LowerLayer : DeviceDocError::DownloadFailed, SEVERITY_ERROR,
                 description->getError());
    }
}

ServiceBlockRunDocument::ServiceBlockRunDocument(ServiceDeviceDoc& document) : m_document(document) {}

DocumentAccess& ServiceBlockRunDocument::access() const
{
    return static_cast<DocumentAccess&>(m_document);
}

ControlBlockParam& ServiceBlockRunDocument::getControlBlockParam()
{
    return m_document.getControlBlockParam();
}

ParamSession* ServiceBlockRunDocument::getSession()
{
    return m_document.getDocumentSession();
}

CString ServiceBlockRunDocument::getPathName() const { return access().getPathName(); }
void ServiceBlockRunDocument::setPathName(const CString& path, bool add) { access().setPathName(path, add); }
CString ServiceBlockRunDocument::getTitle() const { return access().getTitle(); }
int ServiceBlockRunDocument::applyVisitor(AppVisitor* visitor) { return access().applyVisitor(visitor); }
ApplicationObject* ServiceBlockRunDocument::getCompareApplicationObject()
{
    return access().getCompareApplicationObject();
}
void ServiceBlockRunDocument::reportErrors(ErrorHandlerInterface& errors, bool clear)
{
    access().reportErrors(errors, clear);
}
int ServiceBlockRunDocument::getServiceTreeMode() const { return access().getServiceTreeMode(); }
void ServiceBlockRunDocument::setServiceTreeMode(int mode) { access().setServiceTreeMode(mode); }
void ServiceBlockRunDocument::setSoftwareId(const CString& softwareId) { access().setSoftwareId(softwareId); }
int ServiceBlockRunDocument::getSessionIndex() const { return access().getSessionIndex(); }
void ServiceBlockRunDocument::disconnect(int reason, int quiet) { access().disconnect(reason, quiet); }
bool ServiceBlockRunDocument::loadServiceMasks() { return access().loadServiceMasks(); }
bool ServiceBlockRunDocument::loadParametrisationMasks() { return access().loadParametrisationMasks(); }
bool ServiceBlockRunDocument::loadSecondGenerationMasks() { return access().loadSecondGenerationMasks(); }
void ServiceBlockRunDocument::showTreeKind() { access().showTreeKind(); }
int ServiceBlockRunDocument::runSessionConnector(int level, bool reconnect)
{
    return access().runSessionConnector(level, reconnect);
}
