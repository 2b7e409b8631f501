#include "app/documents/BlockParaTreeVisitor.h"

#include <algorithm>
#include <sstream>
#include <memory>

#include "app/documents/ApplicationObject.h"
#include "app/documents/BlockParaDocument.h"
#include "app/documents/ControlBlockParam.h"
#include "app/documents/DeviceDocError.h"
#include "app/documents/DocumentSettings.h"
#include "app/sessions/ParamSession.h"
#include "base/FileString.h"
#include "base/ResourceMgmt.h"
#include "base/RunProgress.h"
#include "base/StringList.h"
#include "comm/link/hdlc/HDLC_Interface.h"
#include "comm/link/iec62056_21/IEC1107_Interface.h"
#include "comm/physical/NetworkInterface.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "dlms/client/DLMS_Interface.h"
#include "dlms/client/UserLog.h"
#include "lpmconvertercat/framework/DDConverter.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaMember.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "meterinterfacecat/morivacat/SetOldStyleStore.h"
#include "platform/AtomicFile.h"
#include "platform/FileMode.h"
#include "platform/Sync.h"
#include "ui/GuiThread.h"
#include "ui/Text.h"

namespace {

using Flags = MorivaPartFlags;
constexpr int kToLogical = DDConverterBase::SIDE_LOGICAL;
constexpr int kToPhysical = DDConverterBase::SIDE_PHYSICAL;

// The HDLC and IEC layers' "Device does not respond".
constexpr DWORD kNoResponse = 4;
constexpr int kWritePasses = 10;
constexpr DWORD kUserLogInformation = 3;
constexpr int kLevelBits = 16;

// The identification values of the all-parameters step, in field order.
const char* const kIdentificationReferences =
    "IDN01.VisibleValue.0!IDN02.VisibleValue.0!IDN03.VisibleValue.0!IDN04.VisibleValue.0!"
    "IDN05.VisibleValue.0!IDN06.VisibleValue.0!IDN09.VisibleValue.0!IDN14.VisibleValue.0!"
    "IDN18.VisibleValue.0!IHU01.IhuAddress.0";
constexpr int kIdentificationFields = 10;

int lowestBit(WORD levels)
{
    for (int bit = 0; bit < kLevelBits; ++bit)
        if ((levels & (1u << bit)) != 0)
            return bit;
    return 0;
}

CString stepFilePath(const CString& name)
{
    return FileString(name, DocumentSettings::kSection, "DDLogPhys", CString(), "log", CString(), false,
                      DefaultFolderKind::ProgramFolder);
}

// The steps that only read groups for their dialog.
struct GroupLoad {
    int step;
    const char* groups;
    const char* physLabel;
    const char* logLabel;
};
const GroupLoad kGroupLoads[] = {
    {2, "GA2|GA3", "LoadIDNumbersPhys", "LoadIDNumbersLog"},
    {3, "DB", "BPLoadTOUPhys", "BPLoadTOULog"},
    {4, "GB3", "GBLoadSecurityItemsPhys", "GBLoadSecurityItemsLog"},
    {11, "GA2", "LoadIDNumbersPhys", "LoadIDNumbersLog"},
    {12, "GB3", "GBLoadSecurityItemsPhys", "GBLoadSecurityItemsLog"},
    {19, "GC1", "loadInitStrings", "loadInitStrings"},
};

bool lowerLayerSaysNoResponse(const ErrorHandlerInterface* layer)
{
    return layer != nullptr && layer->hasError() && layer->getErrorCode() == kNoResponse;
}

} // namespace

BlockParaTreeVisitor::BlockParaTreeVisitor(DLMS_Interface* layer, BlockParaDocument* document,
                                           const CString& /*profileName*/)
    : MeterFieldParamVisitor(layer, document), m_blockDocument(document),
      m_controlBlock(document->getControlBlockParam())
{
    if (layer == nullptr)
        useSessionInterface();
}

CString BlockParaTreeVisitor::treeReportPath(const CString& name)
{
    return stepFilePath(name);
}

// --- the run

void BlockParaTreeVisitor::runSteps()
{
    setSessionId(m_blockDocument->getSessionIndex());
    resetError();
    const int step = m_controlBlock.getStep();
    DLMS_Interface* layer = getRunInterface();
    if (layer != nullptr && !layer->hasError() && !layer->isInitiated() && step != 24)
        connectForStep(step);
    doStep(step);
}

void BlockParaTreeVisitor::connectForStep(int step)
{
    for (;;) {
        DLMS_Interface* layer = getRunInterface();
        if (layer == nullptr)
            return;
        pause(100);
        associate(layer);
        if (RunProgress* dialog = getStatusDialog())
            dialog->stepIt();
        if (!layer->hasError() || step != 22 || m_controlBlock.isDisconnectRequested())
            return;
        ParamSession* session = m_blockDocument->getSession();
        if (session == nullptr)
            return;
        if (!lowerLayerSaysNoResponse(session->getIECInterface()) &&
            !lowerLayerSaysNoResponse(session->getHDLCInterface()))
            return;
        ui::MessageBoxRequest box;
        box.text = ui::toUtf8(DocumentSettings::text(kCannotConnectText));
        box.type = ui::MB_OK | ui::MB_ICONEXCLAMATION;
        box.helpId = kLevelInsufficientText;
        askUser(box);
        bool reconnected = false;
        BlockParaDocument* document = m_blockDocument;
        // The failed connect's error goes with the reconnect, or the next
        // round would not call again.
        const auto reconnect = [&] {
            reconnected = document->runSessionConnector(-1, true) == 1;
            if (reconnected)
                session->reset();
        };
        if (isCancelled() || !ui::GuiThread::runInGuiThread(reconnect, getRunStopEvent()) || !reconnected)
            return;
    }
}

void BlockParaTreeVisitor::endRun(bool disconnect)
{
    m_controlBlock.setStep(0);
    if (disconnect)
        m_controlBlock.setDisconnectRequested(true);
}

void BlockParaTreeVisitor::doStep(int step)
{
    for (const GroupLoad& load : kGroupLoads) {
        if (load.step == step) {
            // What the step's dialog shows is read; the step stays.
            if (prepareStep())
                loadGroups(load.groups, load.physLabel, load.logLabel);
            return;
        }
    }
    switch (step) {
    case 1:
        identifyForBlock();
        if (!hasError() && prepareStep())
            loadGroups("*", "BPLoadAlwaysPhys", "BPLoadAlwaysLog");
        return;
    case 5:
    case 6:
    case 10:
    case 13:
        return;
    case 7:
        if (prepareStep()) {
            readBeforeWrite();
            markAllForWrite();
        }
        m_controlBlock.setStep(8);
        return;
    case 9:
        if (prepareStep())
            writeCaptureObjects();
        m_controlBlock.setDisconnectRequested(true);
        return;
    case 14:
        if (prepareStep())
            writeAll();
        endRun();
        return;
    case 15:
        if (prepareStep())
            writeTariffsOrSecurity("DB", true);
        endRun();
        return;
    case 16:
    case 17:
    case 18: {
        const bool prepared = prepareStep();
        if (prepared && step == 16)
            writeTariffsOrSecurity("GB1|GB3", false);
        if (prepared)
            copyPasswords();
        if (!m_continueSecurity) {
            endRun();
            return;
        }
        // Some password is still to be written: the dialog asks again.
        resetError();
        if (step == 16)
            m_controlBlock.setStep(17);
        return;
    }
    case 20:
        if (prepareStep())
            writeAll();
        m_controlBlock.setStep(24);
        if (ParamSession* session = m_blockDocument->getSession())
            session->disconnectMeter();
        return;
    case 21:
        writeAfterActivation();
        endRun();
        return;
    case 22:
        if (getSoftwareId().IsEmpty() || getConfigurationId().IsEmpty())
            identifyForBlock();
        if (prepareStep())
            executeServices();
        endRun();
        return;
    case 23:
        writeInitStrings();
        m_controlBlock.setConfirmed(false);
        endRun();
        return;
    case 24:
        waitForActivation();
        m_controlBlock.setDisconnectRequested(false);
        m_controlBlock.setStep(21);
        return;
    default:
        // Step 8 and anything unknown end the run without meter traffic.
        endRun();
        return;
    }
}

// --- preparation

bool BlockParaTreeVisitor::prepareStep()
{
    ApplicationObject* application = getApplication();
    if (application == nullptr)
        return false;
    prepareCheckFiles();
    loadBlockConverter(getSoftwareId(), CString());
    if (hasError())
        return false;
    showStatus(kConvertingParameters);
    m_workingCopy = application->getWorkingCopy();
    m_deviceDescription = application->getDeviceDescription();
    if (m_physical == nullptr || m_workingCopy == nullptr) {
        setErrorById(kConvertersFailedText);
        return false;
    }
    return true;
}

void BlockParaTreeVisitor::loadBlockConverter(const CString& softwareId, const CString& suffix)
{
    if (hasError())
        return;
    enableCancel(false);
    showStatus(kLoadingConverters);
    ApplicationObject* application = getApplication();
    if (!isSoftwareIdForFileName(softwareId)) {
        // It names the converter file.
        setError(DeviceDocError::UnsafeFileName, SEVERITY_ERROR, softwareId);
        return;
    }
    DDConverter* converter = application->getWorkingCopyConverter(softwareId, suffix, getStatusDialog());
    if (converter == nullptr) {
        DeviceDescription* description = application->getDeviceDescription();
        const CString modelId = description != nullptr ? description->getLogicalModelId() : CString();
        const CString path = FileString(modelId + "_" + softwareId, DocumentSettings::kSection, "LPMConverter",
                                        "y:\\MeterDatasCat\\", "lpc", CString(), false,
                                        DefaultFolderKind::ProgramFolder);
        setError(DeviceDocError::ConverterFileNotFound, SEVERITY_ERROR, path);
        return;
    }
    m_blockConverter = converter;
    m_physical = converter->getPhysicalDescription();
    useConverter(converter);
    if (!converter->hasError())
        return;
    const DWORD code = converter->getErrorCode();
    if (converter->getSeverity() == SEVERITY_WARNING && (code == DDConverterBase::ERR_PHYSICAL_UPDATE ||
                                                         code == DDConverterBase::ERR_LOGICAL_UPDATE))
        converter->resetError();
    else
        setError(DeviceDocError::LowerLayer, converter->getSeverity(), CString(), converter->getError());
}

void BlockParaTreeVisitor::identifyForBlock()
{
    DLMS_Interface* layer = getRunInterface();
    ApplicationObject* application = getApplication();
    DeviceDescription* copy = application != nullptr ? application->getWorkingCopy() : nullptr;
    if (layer == nullptr) {
        addError(DeviceDocError::SessionError);
        return;
    }
    CString softwareId;
    CString deviceId;
    if (!hasError()) {
        showStatus(kLoadingSoftwareId);
        softwareId = copy != nullptr ? copy->readFirmwareVersion(layer) : layer->loadSoftwareVersion();
        if (layer->hasError())
            addError(DeviceDocError::LowerLayer, SEVERITY_ERROR, layer->getError());
        else if (softwareId.IsEmpty())
            addError(DeviceDocError::SoftwareIdNotFound);
        setSoftwareId(softwareId);
    }
    if (!hasError()) {
        showStatus(kLoadingDeviceId);
        deviceId = copy != nullptr ? copy->readDeviceId(layer) : layer->loadLogicalDeviceName(0);
        if (layer->hasError())
            addError(DeviceDocError::LowerLayer, SEVERITY_ERROR, layer->getError());
    }
    readConfigurationId();
    if (hasError() || copy == nullptr)
        return;
    if (!copy->setNameFromMeter(deviceId)) {
        // The name would become the file name of the description.
        addError(DeviceDocError::UnsafeFileName, SEVERITY_ERROR, copy->getError());
        return;
    }
    copy->setFirmwareVersion(softwareId);
    const CString configurationId = getConfigurationId();
    if (softwareId.IsEmpty() || configurationId.IsEmpty())
        return;
    CString target = "CFG01.MeterConfiguration.0";
    if (softwareId[0] == 'D') {
        // A communication unit.
        target = "CFG02.ConfigurationId.0";
        m_controlBlock.setStep(10);
    }
    ModelInfo info(copy);
    if (!info.setReferences(target, false, false) || info.getPartCount() < 1)
        return;
    if (auto* part = dynamic_cast<MorivaVisibleString*>(info.getPart(0))) {
        part->setValue(configurationId);
        copy->getHelper()->classifyFamily(true);
    }
}

// --- reading

void BlockParaTreeVisitor::loadGroups(const CString& groups, const char* physLabel, const char* logLabel)
{
    clearMarks();
    markGroups(groups);
    loadMarkedGroups();
    dump(physLabel, logLabel);
}

void BlockParaTreeVisitor::loadMarkedGroups()
{
    showStatus(kLoadingData);
    readMarkedObjects();
    showStatus(kConvertingParameters);
    m_blockConverter->updateWithSummary(kToLogical, 0, 0, MorivaPartFlags::P_READ | MorivaPartFlags::P_READ_DONE, CString());
    m_blockConverter->clearFlags(kToLogical, MorivaPartFlags::L_STATE_FIELD, MorivaPartFlags::P_READ | MorivaPartFlags::P_READ_DONE, CString(), false);
    m_blockConverter->setFlags(kToLogical, MorivaPartFlags::L_STATE_FAILED, MorivaPartFlags::P_READ | MorivaPartFlags::P_ERROR, CString());
    m_blockConverter->setFlags(kToLogical, MorivaPartFlags::L_STATE_CONFIRMED, MorivaPartFlags::P_READ | MorivaPartFlags::P_READ_DONE, CString());
    if (m_physical->hasError())
        addError(DeviceDocError::ModelNotSupported, SEVERITY_ERROR, m_physical->getError());
    else if (m_blockConverter->hasError())
        addError(DeviceDocError::ModelNotSupported, SEVERITY_ERROR, m_blockConverter->getError());
}

void BlockParaTreeVisitor::readMarkedObjects()
{
    DLMS_Interface* layer = getRunInterface();
    if (layer == nullptr || m_physical == nullptr)
        return;
    m_physical->readMarkedMembers(layer);
}

bool BlockParaTreeVisitor::takeReadErrors(bool physicalToo)
{
    DLMS_Interface* layer = getRunInterface();
    if (layer != nullptr && layer->hasError()) {
        addError(DeviceDocError::ModelNotSupported, SEVERITY_ERROR, layer->getError());
        return false;
    }
    if (physicalToo && m_physical->hasError()) {
        addError(DeviceDocError::ModelNotSupported, SEVERITY_ERROR, m_physical->getError());
        return false;
    }
    return true;
}

bool BlockParaTreeVisitor::synchronise(bool physicalErrorsToo, bool endCancel, const CString& doneLabel)
{
    if (hasError())
        return false;
    showStatus(kSynchronizing);
    readMarkedObjects();
    if (!takeReadErrors(physicalErrorsToo))
        return false;
    if (endCancel)
        enableCancel(false);
    dump(doneLabel, CString());
    return true;
}

void BlockParaTreeVisitor::convertAndWrite(const CString& groups, const CString& dumpSuffix)
{
    convertForWrite(groups);
    dump("BPAsynchPhysDDMarkedForWrite" + dumpSuffix, "BPAsynchLogDDMarkedForWrite" + dumpSuffix);
    writeMarkedChecked();
}

void BlockParaTreeVisitor::readBeforeWrite()
{
    m_workingCopy->assignValues(m_deviceDescription);
    writeIdentificationNumbers();
    clearMarks();
    markGroups(CString());
    markCaptureObjects(true, m_workingCopy, false);
    dump("BPAsynchPhysDDReadBeforeWrite", "BPAsynchLogDDReadBeforeWrite");
    synchronise(false, true, "BPAsynchPhysDDReadDoneBeforeWrite");
}

void BlockParaTreeVisitor::writeIdentificationNumbers()
{
    const StringList fields(m_controlBlock.getIdValues(), "|", false);
    ModelInfo info(m_workingCopy);
    if (!info.setReferences(kIdentificationReferences, false, false))
        return;
    for (int i = 0; i < kIdentificationFields && i < info.getPartCount(); ++i) {
        auto* part = dynamic_cast<MorivaVisibleString*>(info.getPart(i));
        if (part != nullptr)
            part->setValue(i < fields.getCount() ? fields.getAt(i) : CString());
    }
}

// --- writing

void BlockParaTreeVisitor::markAllForWrite()
{
    if (hasError())
        return;
    m_workingCopy->clearFlagsOnAllObjects(Flags::P_ALL, false);
    convertForWrite(expand("AA|BA|DB|GA" + m_controlBlock.getWriteGroups()) + "|AZ|*");
    convertForWrite(expand("AB"), 512);
    dump("BPAsynchPhysDDMarkedForWrite", "BPAsynchLogDDMarkedForWrite");
    m_workingCopy->clearFlagsOnAllObjects(MorivaPartFlags::STEP_CHANGED, false);
    m_blockConverter->setFlags(kToLogical, MorivaPartFlags::STEP_CHANGED, MorivaPartFlags::P_ASWDEFINED, CString());
    dump("BPPhysDDASWdef", "BPLogDDASWdef");
    convertForWrite(expand("SM"));
    dump("BPPhysDDASWdefWrite", "BPLogDDASWdefForWrite");
}

bool BlockParaTreeVisitor::checkWriteAccess(WORD& neededLevels)
{
    MorivaObject* first = nullptr;
    neededLevels = 0;
    const bool allowed = m_physical->checkWriteAccess(first, neededLevels, getRunInterface(), getAccessLevelMask());
    if (m_physical->hasError()) {
        addError(DeviceDocError::ModelNotSupported, SEVERITY_ERROR, m_physical->getError());
        return false;
    }
    return allowed;
}

void BlockParaTreeVisitor::writeMarkedChecked()
{
    while (!hasError()) {
        WORD needed = 0;
        if (checkWriteAccess(needed)) {
            writeMarkedPasses();
            return;
        }
        if (hasError())
            return;
        if (!askForSecurityLevel(needed)) {
            // Nothing was written: the run must not look successful.
            addError(DeviceDocError::SecurityLevel);
            return;
        }
    }
}

bool BlockParaTreeVisitor::askForSecurityLevel(WORD levels)
{
    const int level = lowestBit(levels);
    CString text = DocumentSettings::text(kLevelInsufficientText);
    text += "0123456789ABCDEF"[level];
    if (m_controlBlock.isCompatibilityNote() && level == 15 && m_deviceDescription != nullptr &&
        m_deviceDescription->getHelper()->getSoftwareVersion() == "B40")
        text += "\n\n" + DocumentSettings::text(kCompatibilityNoteText);
    ui::MessageBoxRequest box;
    box.text = ui::toUtf8(text);
    box.type = ui::MB_OK | ui::MB_ICONEXCLAMATION;
    box.helpId = kLevelInsufficientText;
    askUser(box);
    if (isCancelled())
        return false;
    bool reconnected = false;
    BlockParaDocument* document = m_blockDocument;
    const bool ran =
        ui::GuiThread::runInGuiThread([&] { reconnected = document->runSessionConnector(level, false) == 1; }, getRunStopEvent());
    // At the level chosen the meter takes the writes only in a new
    // association, which is this worker's.
    return ran && reconnected && renewAssociation(getRunInterface());
}

void BlockParaTreeVisitor::writeMarkedPasses()
{
    showStatus(kWritingData);
    DLMS_Interface* layer = getRunInterface();
    if (UserLogWriter* log = getUserLogWriter()) {
        CString entry;
        entry.Format("%s\t%s", DocumentSettings::text(kReparameterisationText).GetString(),
                     layer != nullptr ? layer->getAccessLevelText().GetString() : "");
        log->log(entry, static_cast<int>(kUserLogInformation));
    }
    for (int pass = 1; pass <= kWritePasses; ++pass) {
        layer = getRunInterface();
        if (layer != nullptr && !layer->hasError())
            m_physical->writeMarkedObjects(layer, pass);
        checkObjectError(m_physical, layer, true);
    }
    enableCancel(false);
    m_blockConverter->setFlags(kToLogical, MorivaPartFlags::L_STATE_FAILED, MorivaPartFlags::P_ERROR, CString());
    m_blockConverter->clearFlags(kToLogical, MorivaPartFlags::L_MODIFIED | MorivaPartFlags::L_STATE_UNCONFIRMED, MorivaPartFlags::P_WRITE, CString(), false);
    m_blockConverter->clearFlags(kToLogical, MorivaPartFlags::L_MODIFIED | MorivaPartFlags::L_STATE_UNCONFIRMED, MorivaPartFlags::P_READ_DONE, CString(), false);
    m_blockConverter->setFlags(kToLogical, MorivaPartFlags::L_STATE_CONFIRMED, MorivaPartFlags::P_WRITE, CString());
    m_blockConverter->setFlags(kToLogical, MorivaPartFlags::L_STATE_CONFIRMED, MorivaPartFlags::P_READ_DONE, CString());
    dump("BPAsynchPhysDDWriteDone", "BPAsynchLogDDWriteDone");
}

void BlockParaTreeVisitor::writeCaptureObjects()
{
    if (hasError())
        return;
    clearCaptureTouched(true, m_workingCopy, false);
    bool firstRound = true;
    do {
        WORD needed = 0;
        if (!checkWriteAccess(needed)) {
            if (hasError())
                return;
            if (askForSecurityLevel(needed))
                continue;
            m_controlBlock.setStep(0);
            addError(DeviceDocError::SecurityLevel);
            return;
        }
        writeMarkedPasses();
        if (!firstRound)
            return;
        firstRound = false;
        m_blockConverter->clearFlags(kToPhysical, 0, MorivaPartFlags::P_ALL, CString(), false);
        const CString captures = expand("AB1");
        m_blockConverter->setFlags(kToPhysical, MorivaPartFlags::STEP_CAPTURE, MorivaPartFlags::P_READ, captures);
        showStatus(kLoadingData);
        readMarkedObjects();
        if (m_physical->hasError() && m_physical->getError()->getInner() != nullptr) {
            addError(DeviceDocError::ModelNotSupported, SEVERITY_ERROR, m_physical->getError());
            return;
        }
        showStatus(kConvertingParameters);
        dump("BPAsynchPhysDDReadCaptureObjects", "BPAsynchLogDDReadCaptureObjects");
        convertForWrite(captures, 512);
        dump("BPAsynchPhysDDWriteCaptureObjects", "BPAsynchLogDDWriteCaptureObjects");
    } while (!hasError() && m_physical->isTouched());
}

void BlockParaTreeVisitor::writeAll()
{
    if (m_workingCopy == nullptr || m_deviceDescription == nullptr)
        return;
    m_workingCopy->assignValues(m_deviceDescription);
    clearMarks();
    markGroups(CString());
    dump("BPAsynchPhysDDReadBeforeWrite", "BPAsynchLogDDReadBeforeWrite");
    if (!synchronise(true, false, "BPAsynchPhysDDReadDoneBeforeWrite"))
        return;
    m_workingCopy->clearFlagsOnAllObjects(Flags::P_ALL, false);
    convertAndWrite(expand(m_controlBlock.getWriteGroups() + "|AA|BA") + "|AZ|*", CString());
}

void BlockParaTreeVisitor::writeTariffsOrSecurity(const CString& selection, bool tariffs)
{
    m_workingCopy->assignValues(m_deviceDescription);
    const CString groups = expand(selection);
    clearMarks();
    markGroups(groups);
    if (!synchronise(false, true, "BPAsynchPhysDDReadDoneBeforeWrite"))
        return;
    if (tariffs) {
        // The tariff conversion follows the calendar kind of the tree.
        m_physical->setCalendarActivationVariant(m_workingCopy->getHelper()->designation().isCalendarBaseG() ? 1 : 0);
        m_workingCopy->clearFlagsOnAllObjects(Flags::P_ALL, false);
    } else {
        clearMarks();
    }
    convertAndWrite(groups, CString());
}

void BlockParaTreeVisitor::copyPasswords()
{
    dump("BPPasswordBeforeCopyPhys", "BPPasswordBeforeCopyLog");
    writeTreeReport("PasswordBeforeCopyLogTree");
    if (m_workingCopy == nullptr || m_deviceDescription == nullptr)
        return;
    m_workingCopy->assignValues(m_deviceDescription);
    const CString groups = expand("GB2");
    if (hasError())
        return;
    clearMarks();
    convertForWrite(groups);
    dump("BPPasswordAfterCopyPhys", "BPPasswordAfterCopyLog");
    writeTreeReport("PasswordAfterCopyLogTree");
    writeMarkedPasses();
    m_continueSecurity = m_workingCopy->hasFlagsOnAnyObject(MorivaPartFlags::L_STATE_FAILED);
}

void BlockParaTreeVisitor::writeTreeReport(const CString& name)
{
    if (m_deviceDescription == nullptr)
        return;
    std::ostringstream out;
    {
        // Written every time, so never with a secret in it.
        const SetOldStyleStore newStyle(false, false);
        const MorivaMember::SecretsBlanked blanked;
        m_deviceDescription->writeToStream(out);
    }
    platform::writeFileAtomically(treeReportPath(name).str(), out.str(), platform::kOwnerOnlyFileMode);
}

void BlockParaTreeVisitor::executeServices()
{
    const CString groups = expand("CA");
    m_physical->setResetValueList(m_controlBlock.getResetCodes());
    if (!hasError()) {
        m_physical->clearFlagsOnAllObjects(Flags::P_ALL, false);
        m_blockConverter->updateWithSummary(kToPhysical, MorivaPartFlags::L_MODIFIED, 0, MorivaPartFlags::P_WRITE, groups);
        dump("wexecuteServicesPhys", "executeServicesLog");
        writeMarkedChecked();
    }
    m_physical->setResetValueList(CString());
}

void BlockParaTreeVisitor::writeInitStrings()
{
    if (!prepareStep())
        return;
    dump("writeInitStringsPhys", "writeInitStringsLog");
    const CString groups = expand("GC1");
    if (hasError())
        return;
    clearMarks();
    convertForWrite(groups);
    dump("writeInitStringsAfterCopyPhys", "writeInitStringsAfterCopyLog");
    writeMarkedChecked();
}

void BlockParaTreeVisitor::writeAfterActivation()
{
    DLMS_Interface* layer = getRunInterface();
    if (layer == nullptr) {
        addError(DeviceDocError::SessionError);
        return;
    }
    if (layer->hasError()) {
        addError(DeviceDocError::ModelNotSupported, SEVERITY_ERROR, layer->getError());
        return;
    }
    if (!prepareStep() || m_deviceDescription == nullptr)
        return;
    m_workingCopy->assignValues(m_deviceDescription);
    const CString groups = expand(m_controlBlock.getIpWriteGroups());
    clearMarks();
    markGroups(groups);
    dump("BPAsynchPhysDDReadBeforeWriteIP", "BPAsynchLogDDReadBeforeWriteIP");
    if (!synchronise(true, true, "BPAsynchPhysDDReadDoneBeforeWriteIP"))
        return;
    m_workingCopy->clearFlagsOnAllObjects(Flags::P_ALL, false);
    convertAndWrite(groups + "|AZ|*", "IP");
}

void BlockParaTreeVisitor::waitForActivation()
{
    const DWORD configured =
        DocumentSettings::readNumber(DocumentSettings::kSection, "ActivateNewParaDuration_ms", kDefaultActivationMs);
    int tries = 5;
    DWORD sessionWait = 0;
    ParamSession* session = m_blockDocument->getSession();
    if (session != nullptr) {
        if (session->hasNetworkInterface())
            sessionWait = static_cast<DWORD>(std::max(0, session->getNetworkInterface()->getServerClosingTime()));
        else if (session->isModemSession())
            tries = 7;
    }
    const DWORD wait = std::max(configured, sessionWait);
    pause(100);
    for (int round = 1; round <= tries && !isCancelled(); ++round) {
        showStatus(kActivatingText);
        pause(wait);
        session = m_blockDocument->getSession();
        if (session == nullptr)
            continue;
        if (session->isModemSession() && session->isModemError()) {
            waitForModemRestart();
            return;
        }
        session->reset();
        if (DLMS_Interface* layer = session->getDLMSInterface())
            associateWaiting(*layer, [session] { session->connectMeter(); });
        else
            session->connectMeter();
        const bool connected = session->isConnected();
        if (session->isModemSession() && session->isModemError()) {
            waitForModemRestart();
            return;
        }
        if (connected || round == tries) {
            setDLMSInterface(session->getDLMSInterface());
            showStatus(kSynchronizing);
            if (RunProgress* dialog = getStatusDialog())
                dialog->stepIt();
            if (connected)
                return;
        } else {
            session->reset();
        }
    }
}

void BlockParaTreeVisitor::waitForModemRestart()
{
    showStatus(kActivatingText);
    if (RunProgress* dialog = getStatusDialog())
        dialog->addStatusLine(kRestartingModemText);
    pause(kModemRestartMs);
    if (RunProgress* dialog = getStatusDialog())
        dialog->addStatusLine(CString());
}

// --- flags, groups and dumps

void BlockParaTreeVisitor::clearMarks()
{
    m_workingCopy->clearFlagsOnAllObjects(Flags::L_ALL, false);
    m_physical->clearFlagsOnAllObjects(Flags::P_ALL, false);
}

void BlockParaTreeVisitor::markGroups(const CString& groups)
{
    m_blockConverter->setFlags(kToPhysical, 0, MorivaPartFlags::P_READ, groups);
}

void BlockParaTreeVisitor::convertForWrite(const CString& groups, DWORD physicalMask)
{
    m_blockConverter->updateWithSummary(kToPhysical, 0, physicalMask, MorivaPartFlags::P_WRITE, groups);
}

CString BlockParaTreeVisitor::expand(const CString& selection)
{
    return m_blockConverter != nullptr ? m_blockConverter->getFieldParamGroupText(selection) : CString();
}

void BlockParaTreeVisitor::dump(const CString& physLabel, const CString& logLabel)
{
    dumpDescriptions(logLabel, physLabel, true);
}

void BlockParaTreeVisitor::pause(DWORD ms)
{
    WaitForSingleObject(getRunStopEvent(), ms);
}
