#include "app/documents/ServiceTreeFieldParamVisitor.h"

#include "app/documents/ApplicationObject.h"
#include "app/documents/DeviceDocError.h"
#include "app/documents/DocumentSettings.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "dlms/client/DLMS_Interface.h"
#include "lpmconvertercat/framework/DDConverter.h"
#include "meterinterfacecat/morivacat/SuppressModifyFlag.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/RootViewModel.h"

namespace {

constexpr int kTreeWritePasses = 10;

bool dumpSwitch(const char* name)
{
    return DocumentSettings::readNumber(DocumentSettings::kSection, name, 0) != 0;
}

} // namespace

ServiceTreeFieldParamVisitor::ServiceTreeFieldParamVisitor(DLMS_Interface* layer, bool readMode,
                                                           const CString& expectedSoftware)
    : MeterFieldParamVisitor(layer), m_readMode(readMode), m_expectedSoftware(expectedSoftware)
{
}

bool ServiceTreeFieldParamVisitor::startRun()
{
    if (getApplication() == nullptr)
        return false;
    readSoftwareIdentification();
    if (hasError())
        return false;
    if (getSoftwareId().IsEmpty() || getSoftwareId() != m_expectedSoftware) {
        setErrorById(kSoftwareMismatchText);
        return false;
    }
    loadConverter(getSoftwareId(), CString());
    if (hasError()) {
        resetError();
        setErrorById(kConvertersFailedText);
        return false;
    }
    if (getPhysicalDescription() == nullptr) {
        setErrorById(kConverterNotFoundText);
        return false;
    }
    return true;
}

void ServiceTreeFieldParamVisitor::runSteps()
{
    if (!startRun())
        return;
    DeviceDescription* physical = getPhysicalDescription();
    const CString deviceId = physical->readDeviceId(getRunInterface());
    physical->setName(getSoftwareId());
    if (m_readMode)
        readMarkedGroups();
    else
        writeMarkedGroups();
    if (hasError())
        return;
    ApplicationObject* application = getApplication();
    if (DeviceDescription* description = application->getDeviceDescription()) {
        description->setName(deviceId);
        description->setFirmwareVersion(getSoftwareId());
    }
    if (RootViewModel* root = application->getRootViewModel()) {
        const CString title = getSoftwareId().IsEmpty() ? deviceId : deviceId + " [" + getSoftwareId() + "]";
        // The tree and its views are the GUI thread's.
        deferToGui([root, title] {
            root->setTitle(title);
            root->notify();
        });
    }
}

CString ServiceTreeFieldParamVisitor::markedGroups()
{
    DDConverter* converter = getConverter();
    return converter != nullptr ? converter->getFieldParamGroupText(converter->getGroupNames(true)) : CString();
}

void ServiceTreeFieldParamVisitor::dumpTree(const CString& logicalLabel, const CString& physicalLabel)
{
    dumpDescriptions(logicalLabel, physicalLabel);
}

void ServiceTreeFieldParamVisitor::labelledDump(const char* logicalLabel, const char* physicalLabel)
{
    dumpTree(logicalLabel != nullptr && dumpSwitch("DDLogCheck") ? CString(logicalLabel) : CString(),
             physicalLabel != nullptr && dumpSwitch("DDPhysCheck") ? CString(physicalLabel) : CString());
}

void ServiceTreeFieldParamVisitor::markAndReadGroups()
{
    DeviceDescription* physical = getPhysicalDescription();
    DDConverter* converter = getConverter();
    physical->clearFlagsOnAllObjects(MorivaPartFlags::P_ALL, true);
    const CString groups = markedGroups();
    if (!groups.IsEmpty())
        converter->setFlags(DDConverterBase::SIDE_PHYSICAL, 0, MorivaPartFlags::P_READ, groups + "|*");
    if (hasError() || groups.IsEmpty())
        return;
    labelledDump("LogDDMarkedForRead", "PhysDDMarkedForRead");
    showStatus(kLoadingData);
    DLMS_Interface* layer = getRunInterface();
    physical->readMarkedMembers(layer);
    if (layer != nullptr && layer->hasError()) {
        addError(DeviceDocError::ModelNotSupported, SEVERITY_ERROR, layer->getError());
        return;
    }
    enableCancel(false);
    labelledDump(nullptr, "PhysDDReadDone");
}

void ServiceTreeFieldParamVisitor::readMarkedGroups()
{
    const SuppressModifyFlag unchanged;
    markAndReadGroups();
    const CString groups = markedGroups();
    if (hasError() || groups.IsEmpty())
        return;
    showStatus(kConvertingParameters);
    DDConverter* converter = getConverter();
    const CString all = groups + "|*";
    converter->updateWithSummary(DDConverterBase::SIDE_LOGICAL, 0, 0, MorivaPartFlags::P_READ | MorivaPartFlags::P_READ_DONE, all);
    converter->clearFlags(DDConverterBase::SIDE_LOGICAL, MorivaPartFlags::L_STATE_FIELD, 0, all, true);
    converter->setFlags(DDConverterBase::SIDE_LOGICAL, MorivaPartFlags::L_STATE_CONFIRMED, MorivaPartFlags::P_READ | MorivaPartFlags::P_READ_DONE, all);
    converter->setFlags(DDConverterBase::SIDE_LOGICAL, MorivaPartFlags::L_STATE_FAILED, MorivaPartFlags::P_READ | MorivaPartFlags::P_ERROR, all);
    labelledDump("LogDDReadDone", nullptr);
}

void ServiceTreeFieldParamVisitor::writeMarkedGroups()
{
    const SuppressModifyFlag unchanged;
    markAndReadGroups();
    if (hasError())
        return;
    DeviceDescription* physical = getPhysicalDescription();
    DDConverter* converter = getConverter();
    physical->clearFlagsOnAllObjects(MorivaPartFlags::P_ALL, true);
    const CString groups = markedGroups();
    if (groups.IsEmpty())
        return;
    const CString all = groups + "|*";
    converter->updateWithSummary(DDConverterBase::SIDE_PHYSICAL, 0, 0, MorivaPartFlags::P_WRITE, all);
    labelledDump("LogDDMarkedForWrite", "PhysDDMarkedForWrite");
    DLMS_Interface* layer = getRunInterface();
    MorivaObject* first = nullptr;
    WORD sufficient = 0;
    const bool allowed = physical->checkWriteAccess(first, sufficient, layer, getAccessLevelMask());
    if (physical->hasError()) {
        addError(DeviceDocError::AssociationViewFailed, SEVERITY_ERROR, physical->getError());
        return;
    }
    if (!allowed) {
        CString text;
        if (sufficient != 0) {
            text = DocumentSettings::text(kLevelInsufficientText);
            text.AppendFormat("%d", lowestLevel(sufficient));
        } else {
            text = DocumentSettings::text(kNoWriteAccessText);
        }
        ui::MessageBoxRequest box;
        box.text = ui::toUtf8(text);
        box.type = ui::MB_OK | ui::MB_ICONEXCLAMATION;
        askUser(box);
        // Nothing was written: a failure of the run, never an empty success.
        addError(sufficient != 0 ? DeviceDocError::SecurityLevel : DeviceDocError::NoWriteAccess);
        return;
    }
    showStatus(kWritingData);
    for (int pass = 1; pass <= kTreeWritePasses; ++pass) {
        layer = getRunInterface();
        if (layer != nullptr && !layer->hasError())
            physical->writeMarkedObjects(layer, pass);
        checkObjectError(physical, layer, true);
    }
    enableCancel(false);
    converter->setFlags(DDConverterBase::SIDE_LOGICAL, MorivaPartFlags::L_STATE_FAILED, MorivaPartFlags::P_ERROR, all);
    converter->clearFlags(DDConverterBase::SIDE_LOGICAL, MorivaPartFlags::L_MODIFIED | MorivaPartFlags::L_STATE_UNCONFIRMED, MorivaPartFlags::P_WRITE_DONE, all, true);
    converter->setFlags(DDConverterBase::SIDE_LOGICAL, MorivaPartFlags::L_STATE_CONFIRMED, MorivaPartFlags::P_WRITE_DONE, all);
    labelledDump("LogDDWriteDone", "PhysDDWriteDone");
}
