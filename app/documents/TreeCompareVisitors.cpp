#include "app/documents/TreeCompareVisitors.h"

#include "app/documents/ApplicationObject.h"
#include "app/documents/DeviceDocError.h"
#include "base/FileString.h"
#include "base/RunProgress.h"
#include "devicedescriptioncat/DDObjectInfo.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "dlms/client/DLMS_Interface.h"
#include "lpmconvertercat/framework/DDConverter.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "platform/Sync.h"

namespace {

constexpr int kLogical = DDConverterBase::SIDE_LOGICAL;
constexpr int kPhysical = DDConverterBase::SIDE_PHYSICAL;

// What both compare runs do first: the expected id, the association, the
// meter's software id checked against it and its converter loaded. False
// ends the run (the reason is the run's error).
bool startCompareRun(MeterFieldParamVisitor& run, CString& expected)
{
    ApplicationObject* application = run.getApplication();
    if (application == nullptr)
        return false;
    DeviceDescription* description = application->getDeviceDescription();
    if (description != nullptr && expected.IsEmpty()) {
        CString version;
        if (description->getFileInfo().getValue("FirmwareVersion", version))
            expected = version;
    }
    DLMS_Interface* layer = run.getRunInterface();
    if (layer == nullptr) {
        run.addError(DeviceDocError::SessionError);
        return false;
    }
    if (!layer->hasError() && !layer->isInitiated()) {
        Sleep(100);
        run.associate(layer);
        if (RunProgress* dialog = run.getStatusDialog())
            dialog->stepIt();
    }
    // The identification keeps the meter's firmware in the tree: a meter of
    // another leaves the tree its own.
    const CString treeFirmware = description != nullptr ? description->getFirmwareVersion() : CString();
    run.readSoftwareIdentification();
    const CString softwareId = run.getSoftwareId();
    if (softwareId.IsEmpty() || softwareId != expected) {
        if (description != nullptr)
            description->setFirmwareVersion(treeFirmware);
        run.setErrorById(treeCompare::kSoftwareMismatchText, softwareId);
        return false;
    }
    run.loadConverter(softwareId, CString());
    DDConverter* converter = run.getConverter();
    if (run.hasError() || converter == nullptr || converter->getLogicalDescription() == nullptr ||
        run.getPhysicalDescription() == nullptr) {
        run.setErrorById(treeCompare::kConvertersFailedText);
        if (!layer->hasError())
            layer->close(false);
        return false;
    }
    run.getPhysicalDescription()->setName(softwareId);
    run.showStatus(MeterFieldParamVisitor::kLoadingData);
    return true;
}

void readCompared(MeterFieldParamVisitor& run)
{
    DeviceDescription* physical = run.getPhysicalDescription();
    physical->readMarkedMembers(run.getRunInterface());
    if (physical->hasError())
        run.addError(DeviceDocError::ModelNotSupported, SEVERITY_ERROR, physical->getError());
}

// The reference service tree's values merged with the meter's: the tree
// keeps its values and its state flags tell where the three agree.
void mergeReferenceTree(MeterFieldParamVisitor& run)
{
    DeviceDescription* own = run.getApplication()->getDeviceDescription();
    DDConverter& converter = *run.getConverter();
    DeviceDescription* logical = converter.getLogicalDescription();
    DeviceDescription reference;
    // A file that cannot be read leaves the reference empty: no values
    // are taken from it then.
    DDObjectInfo request(false, treeCompare::referenceFilePath(), 1, true, false);
    request.setInitAfterLoad(false);
    (void)reference.readFromFile(request);
    reference.assignValues(own);
    run.showStatus(MeterFieldParamVisitor::kConvertingParameters);
    converter.updateWithSummary(kLogical, 0, 0, MorivaPartFlags::P_READ | MorivaPartFlags::P_READ_DONE, CString());
    converter.setFlags(kPhysical, MorivaPartFlags::P_MODIFIED, MorivaPartFlags::P_MODIFIED, CString());
    logical->clearFlagsOnAllObjects(MorivaPartFlags::L_ALL, true);
    if (own != nullptr)
        own->assignValues(&reference);
    logical->clearFlagsOnAllObjects(MorivaPartFlags::L_ALL, true);
    logical->setFlagsOnAllObjects(MorivaPartFlags::L_STATE_CONFIRMED);
    converter.clearFlags(kLogical, MorivaPartFlags::L_STATE_CONFIRMED, MorivaPartFlags::P_MODIFIED, CString(), true);
    converter.setFlags(kLogical, MorivaPartFlags::L_STATE_UNCONFIRMED, MorivaPartFlags::P_MODIFIED, CString());
    converter.setFlags(kLogical, MorivaPartFlags::L_STATE_FAILED, MorivaPartFlags::P_READ | MorivaPartFlags::P_ERROR, CString());
}

void finishCompare(MeterFieldParamVisitor& run)
{
    readCompared(run);
    if (run.hasError())
        return;
    mergeReferenceTree(run);
    run.dumpDescriptions("LogDDAfterCompare", "PhysDDCompareReadDone");
}

} // namespace

CString treeCompare::referenceFilePath()
{
    const FileString path("ServiceTree", "ZuraViv", "ServiceTreeDD", CString(), "ddx", "B", false,
                          DefaultFolderKind::ProgramFolder);
    return path.getNormalizedPath();
}

ServiceTreeCompareVistor::ServiceTreeCompareVistor(DLMS_Interface* borrowed, const CString& expectedSoftwareId)
    : MeterFieldParamVisitor(borrowed), m_expectedSoftwareId(expectedSoftwareId)
{
}

void ServiceTreeCompareVistor::runSteps()
{
    if (!startCompareRun(*this, m_expectedSoftwareId))
        return;
    DDConverter& converter = *getConverter();
    converter.getLogicalDescription()->clearFlagsOnAllObjects(MorivaPartFlags::L_ALL | MorivaPartFlags::P_ALL, true);
    getPhysicalDescription()->clearFlagsOnAllObjects(MorivaPartFlags::P_ALL, true);
    converter.setFlags(kPhysical, 0, MorivaPartFlags::P_READ, CString());
    dumpDescriptions("LogDDBeforeCompare", "PhysDDBeforeCompare");
    finishCompare(*this);
}

ParamTreeCompareVisitor::ParamTreeCompareVisitor(DLMS_Interface* borrowed, const CString& expectedSoftwareId)
    : MeterFieldParamVisitor(borrowed), m_expectedSoftwareId(expectedSoftwareId)
{
}

CString ParamTreeCompareVisitor::captureHolderName(const CString& logicalName, bool familyT)
{
    if (logicalName == "STV01")
        return "Mpa_IntermediateValue";
    if (logicalName == "LDP01")
        return "Mpa_LoadProfile1";
    if (logicalName == "EVL01")
        return "Mpa_EventLog1";
    return getPhysicalObjectName(logicalName, familyT);
}

void ParamTreeCompareVisitor::runSteps()
{
    if (!startCompareRun(*this, m_expectedSoftwareId))
        return;
    DDConverter& converter = *getConverter();
    DeviceDescription* logical = converter.getLogicalDescription();
    DeviceDescription* physical = getPhysicalDescription();

    logical->clearFlagsOnAllObjects(MorivaPartFlags::L_ALL | MorivaPartFlags::P_ALL, true);
    logical->setFlagsOnAllObjects(MorivaPartFlags::L_STATE_UNCONFIRMED);
    physical->clearFlagsOnAllObjects(MorivaPartFlags::P_ALL, true);
    const CString groups = converter.getFieldParamGroupText("BA") + "|*";
    converter.setFlags(kPhysical, MorivaPartFlags::L_STATE_UNCONFIRMED, MorivaPartFlags::P_READ, groups);
    showStatus(kLoadingData);
    physical->readMarkedMembers(getRunInterface());
    if (physical->hasError() && physical->getError()->getInner() != nullptr) {
        addError(DeviceDocError::ModelNotSupported, SEVERITY_ERROR, physical->getError());
        return;
    }

    showStatus(kConvertingParameters);
    converter.updateWithSummary(kLogical, 0, 0, MorivaPartFlags::P_READ | MorivaPartFlags::P_READ_DONE, "*");
    converter.updateWithSummary(kLogical, 0, 0, MorivaPartFlags::P_READ | MorivaPartFlags::P_READ_DONE, groups);
    converter.clearFlags(kLogical, MorivaPartFlags::L_STATE_FIELD, MorivaPartFlags::P_READ | MorivaPartFlags::P_READ_DONE, CString(), true);

    if (DD_Helper* helper = logical->getHelper()) {
        CString captureGroups = "STV,LDP,EVL";
        if (helper->isClassicFamily())
            captureGroups += ",DEL";
        const CString names = helper->objects().expandObjectListForGroups(captureGroups, CString());
        int start = 0;
        for (CString name = names.Tokenize(",", start); start >= 0; name = names.Tokenize(",", start)) {
            const CString holder = captureHolderName(name, helper->isFamilyT());
            if (MorivaObject* object = holder.IsEmpty() ? nullptr : physical->findObjectByName(holder))
                object->setFlagsDeep(MorivaPartFlags::P_READ_DONE, true);
        }
    }

    converter.setFlags(kLogical, MorivaPartFlags::L_STATE_FAILED, MorivaPartFlags::P_READ | MorivaPartFlags::P_ERROR, CString());
    converter.clearFlags(kLogical, MorivaPartFlags::L_STATE_FIELD, MorivaPartFlags::P_READ_DONE, CString(), true);
    converter.setFlags(kLogical, MorivaPartFlags::L_STATE_CONFIRMED, MorivaPartFlags::P_READ_DONE, CString());

    showStatus(kConvertingParameters);
    physical->clearFlagsOnAllObjects(MorivaPartFlags::P_ALL, true);
    converter.setFlags(kPhysical, MorivaPartFlags::L_STATE_UNCONFIRMED, MorivaPartFlags::P_READ, CString());
    converter.setFlags(kPhysical, 0, MorivaPartFlags::P_READ, "GA1|GB1");
    showStatus(kLoadingData);
    dumpDescriptions("LogDDBeforeCompare", "PhysDDBeforeCompare");
    finishCompare(*this);
}
