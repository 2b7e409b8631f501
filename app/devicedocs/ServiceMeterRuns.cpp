#include "app/devicedocs/ServiceMeterRuns.h"

#include <memory>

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
#include "devicedescriptioncat/DeviceDescription.h"
#include "dlms/client/DLMS_Interface.h"
#include "meterinterfacecat/morivacat/MorivaAny.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "viewmodelcat/framework/RootViewModel.h"

namespace {

constexpr UINT kConnectingDeviceText = 6025;
constexpr UINT kLoadingMakerViewText = 6004;
constexpr UINT kMeterText = 6006;
constexpr UINT kLoadingAssociationViewText = 6012;
constexpr UINT kLoadingDeviceIdText = 6015;
constexpr UINT kLoadingDataText = 6007;
constexpr UINT kWritingDataText = 6008;
constexpr UINT kObjectOfObjectsText = 29900; // "Object %d of %d: %s"
constexpr UINT kIncompleteTreeText = 29901;  // "%s (incomplete: %d of %d objects read)"
// The standard view holds the standard classes only.
constexpr int kStandardViewMinClassId = 0;
constexpr int kStandardViewMaxClassId = 50;

// The association is made on the worker when the session has none yet;
// false (with the error held) when there is no layer to run on.
bool associate(ParametrisationVisitor& run, DLMS_Interface* layer)
{
    if (layer == nullptr) {
        run.addError(DeviceDocError::SessionError);
        return false;
    }
    if (!layer->hasError() && !layer->isInitiated()) {
        run.showStatus(kConnectingDeviceText);
        layer->connect();
    }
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

// The tree marks items for an exchange with the field-parametrisation mark;
// the description exchanges the attributes that carry the flag mark. Only
// attributes: a mark never starts a method of the meter; nor is an object's
// logical name written, which no meter lets change.
void flagMarkedAttributes(DeviceDescription& description, bool forWrite)
{
    for (int i = 0; i < description.getObjectCount(); ++i) {
        MorivaObject* object = description.getObject(i);
        for (int m = 0; object && m < object->getMemberCount(); ++m) {
            MorivaMember* member = object->getMember(m);
            if (member == nullptr)
                continue;
            const bool written = !forWrite || member->getName() != "LogicalName";
            if (dynamic_cast<MorivaAttribute*>(member) && member->isFieldParam() && written)
                member->setFlagsDeep(MorivaPartFlags::P_FLAG, false);
            else
                member->clearFlagsDeep(MorivaPartFlags::P_FLAG, false);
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

// Flags the attributes a new tree reads: all but the profiles' buffers.
void flagAttributesOfNewTree(DeviceDescription& description)
{
    for (int i = 0; i < description.getObjectCount(); ++i) {
        MorivaObject* object = description.getObject(i);
        for (int k = 0; object && k < object->getAttributeCount(); ++k)
            if (MorivaAttribute* attribute = object->getAttribute(k); attribute && !isProfileBuffer(*object, k))
                attribute->setFlagsDeep(MorivaPartFlags::P_FLAG, false);
    }
}

// The meter's logical device name as the description read it: the value of
// the standard's object for it, empty without one.
CString logicalDeviceNameOf(DeviceDescription& description)
{
    static const ByteArray kLogicalDeviceName{0x00, 0x00, 0x2A, 0x00, 0x00, 0xFF};
    for (int i = 0; i < description.getObjectCount(); ++i) {
        MorivaObject* object = description.getObject(i);
        const MorivaAttribute* name = object ? object->findAttribute("LogicalName") : nullptr;
        const auto* octets = name ? dynamic_cast<const MorivaOctetString*>(name->getValuePart()) : nullptr;
        if (!octets || octets->getValue() != kLogicalDeviceName)
            continue;
        const MorivaAttribute* value = object->findAttribute("Value");
        const MorivaPart* part = value ? value->getValuePart() : nullptr;
        if (const auto* any = dynamic_cast<const MorivaAny*>(part))
            part = any->getValuePart();
        if (const auto* text = dynamic_cast<const MorivaVisibleString*>(part))
            return text->getValue();
        if (const auto* bytes = dynamic_cast<const MorivaOctetString*>(part))
            return byteArrayToText(bytes->getValue());
    }
    return CString();
}

} // namespace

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
    if (!profile.loadFilterNames(maker, CString()))
        return nullptr;
    if (billing)
        return std::unique_ptr<DD_ObjectsFilter>(profile.getBillingFilter());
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
        identity.deviceId = logicalDeviceNameOf(description);
    if (!identity.deviceId.IsEmpty()) {
        if (description.setNameFromMeter(identity.deviceId))
            return identity.firmware.IsEmpty() ? identity.deviceId
                                               : identity.deviceId + " [" + identity.firmware + "]";
        // The name would become the file name of the description; the
        // tree is kept under the general name.
        addError(DeviceDocError::UnsafeFileName, SEVERITY_ERROR, description.getError());
        description.resetError();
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
    if (application == nullptr || !associate(*this, layer))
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
    CString title = nameAfterMeter(*description, identity);
    if (isCancelled()) {
        CString incomplete;
        ResourceMgmt::formatString(incomplete, kIncompleteTreeText, {title, read, known});
        title = incomplete;
    }
    // The tree's view models are the GUI thread's.
    deferToGui([application, held, title] {
        application->setDeviceDescription(held->release(), false);
        application->createMeterTree(false);
        if (RootViewModel* root = application->getRootViewModel())
            root->setTitle(title);
    });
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
    if (!associate(*this, layer))
        return;
    // Scope 2: only the attributes marked in the tree.
    if (m_scope == 2)
        flagMarkedAttributes(*description, !m_read);
    enableCancel(true);
    if (m_read) {
        showStatus(kLoadingDataText);
        description->readFromMeter(layer, m_scope == 2, true);
    } else {
        showStatus(kWritingDataText);
        description->writeToMeter(layer, 0, true);
    }
    enableCancel(false);
    // The flags set here do not outlive the run: what a failed exchange
    // left flagged is not taken by a later one.
    if (m_scope == 2)
        description->clearFlagsOnAllObjects(MorivaPartFlags::P_FLAG, false);
    if (layer->hasError())
        addError(DeviceDocError::LowerLayer, SEVERITY_ERROR, layer->getError());
    else if (description->hasError())
        addError(m_read ? DeviceDocError::LowerLayer : DeviceDocError::DownloadFailed, SEVERITY_ERROR,
                 description->getError());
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
