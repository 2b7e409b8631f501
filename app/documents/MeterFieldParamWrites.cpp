// The write steps of the meter-field visitor: mark, convert, read what the
// write needs first, check the session's level, write in ten passes (or in
// one go), and mark the tree as written. A refused level ends the write with
// an error unless the user reconnects at a level that will do.
#include "app/documents/MeterFieldParamVisitor.h"

#include "app/documents/ApplicationObject.h"
#include "app/documents/DeviceDocError.h"
#include "base/ResourceMgmt.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "dlms/client/DLMS_Interface.h"
#include "dlms/client/UserLog.h"
#include "lpmconvertercat/framework/DDConverter.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "ui/Text.h"

namespace {

constexpr int kWritePasses = 10;
constexpr UINT kReparameterisationText = 18759;

// "a|SM|b" without the group "SM".
CString withoutGroup(CString groups, const CString& name)
{
    CString result;
    int start = 0;
    for (;;) {
        const CString token = groups.Tokenize("|", start);
        if (start < 0)
            break;
        if (token == name)
            continue;
        if (!result.IsEmpty())
            result += "|";
        result += token;
    }
    return result;
}

// A physical error whose cause has a cause of its own: the meter refused
// something, rather than a part being unconvertible.
bool hasNestedCause(const ErrorHandlerInterface* holder)
{
    const RealError* error = holder != nullptr ? holder->getError() : nullptr;
    return error != nullptr && error->getInner() != nullptr;
}

} // namespace

void MeterFieldParamVisitor::reportRefusedLevel(WORD neededLevels)
{
    // No level of the meter can write this: another error than a level
    // that would do.
    if (neededLevels == 0)
        addError(DeviceDocError::NoWriteAccess);
    else
        setError(DeviceDocError::SecurityLevel, SEVERITY_ERROR, CString("0123456789ABCDEF"[lowestLevel(neededLevels)], 1));
}

void MeterFieldParamVisitor::writePasses()
{
    DLMS_Interface* layer = getRunInterface();
    for (int pass = 1; pass <= kWritePasses; ++pass) {
        if (layer != nullptr && !layer->hasError())
            m_physicalDescription->writeMarkedObjects(layer, pass);
        checkObjectError(m_physicalDescription, layer, true);
    }
}

MeterFieldParamVisitor::WriteOutcome MeterFieldParamVisitor::checkAccessAndWrite(bool inPasses, bool ask,
                                                                                bool markRefusal)
{
    MorivaObject* first = nullptr;
    WORD needed = 0;
    const bool allowed =
        m_physicalDescription->checkWriteAccess(first, needed, getRunInterface(), getAccessLevelMask());
    if (m_physicalDescription->hasError()) {
        addError(DeviceDocError::ModelNotSupported, SEVERITY_ERROR, m_physicalDescription->getError());
        return WriteOutcome::Failed;
    }
    if (!allowed) {
        if (ask) {
            if (needed != 0 && askForAccessLevel(needed))
                return WriteOutcome::Reconnected;
        } else {
            ui::MessageBoxRequest box;
            box.text = ui::toUtf8(accessLevelMessage(needed));
            box.type = ui::MB_OK | ui::MB_ICONEXCLAMATION;
            box.helpId = kLevelInsufficientText;
            askUser(box);
        }
        if (markRefusal)
            m_accessLevelRefused = true;
        reportRefusedLevel(needed);
        return WriteOutcome::Refused;
    }
    showStatus(kWritingData);
    if (inPasses) {
        writePasses();
    } else {
        DLMS_Interface* layer = getRunInterface();
        if (layer != nullptr && !layer->hasError())
            m_physicalDescription->writeDescription(layer);
        checkObjectError(m_physicalDescription, layer, true);
    }
    return WriteOutcome::Written;
}

void MeterFieldParamVisitor::markWritten(const CString& groups, DWORD clearedStates)
{
    enableCancel(false);
    m_converter->setFlags(DDConverterBase::SIDE_LOGICAL, MorivaPartFlags::L_STATE_FAILED, MorivaPartFlags::P_ERROR, groups);
    m_converter->clearFlags(DDConverterBase::SIDE_LOGICAL, clearedStates, MorivaPartFlags::P_WRITE_DONE, groups, true);
    m_converter->setFlags(DDConverterBase::SIDE_LOGICAL, MorivaPartFlags::L_STATE_CONFIRMED, MorivaPartFlags::P_WRITE_DONE, groups);
    dumpDescriptions("LogDDWriteDone", "PhysDDWriteDone");
}

bool MeterFieldParamVisitor::readBeforeWrite(const CString& physicalDoneLabel)
{
    showStatus(kSynchronizing);
    DLMS_Interface* layer = getRunInterface();
    m_physicalDescription->readMarkedMembers(layer);
    if (layer != nullptr && layer->hasError()) {
        addError(DeviceDocError::ModelNotSupported, SEVERITY_ERROR, layer->getError());
    } else {
        enableCancel(false);
        dumpDescriptions(CString(), physicalDoneLabel);
    }
    return !hasError();
}

void MeterFieldParamVisitor::writeMarked()
{
    if (hasError() || !prepareConverter(stepSuffix(false)))
        return;
    DDConverter& converter = *m_converter;
    m_physicalDescription->clearFlagsOnAllObjects(MorivaPartFlags::P_ALL, true);
    CString groups = converter.getFieldParamGroupText(converter.getGroupNames(false));
    converter.setFlags(DDConverterBase::SIDE_PHYSICAL, MorivaPartFlags::P_FLAG, MorivaPartFlags::P_WRITE, groups);
    if (!groups.IsEmpty())
        converter.setFlags(DDConverterBase::SIDE_PHYSICAL, MorivaPartFlags::P_FLAG, MorivaPartFlags::P_READ, groups + "|*");
    dumpDescriptions("LogDDMarkedForRead", "PhysDDMarkedForRead");
    if (!readBeforeWrite("PhysDDReadDone"))
        return;

    m_physicalDescription->clearFlagsOnAllObjects(MorivaPartFlags::P_ALL, true);
    groups = converter.getFieldParamGroupText(converter.getGroupNames(false));
    converter.setFlags(DDConverterBase::SIDE_PHYSICAL, MorivaPartFlags::P_FLAG, MorivaPartFlags::P_WRITE, groups);
    if (groups.IsEmpty())
        return; // nothing changed: nothing to write
    groups += "|*";
    converter.updateWithSummary(DDConverterBase::SIDE_PHYSICAL, MorivaPartFlags::P_FLAG, 0, MorivaPartFlags::P_WRITE, groups);
    if (converter.hasError())
        addError(DeviceDocError::DownloadFailed, SEVERITY_ERROR, converter.getError());
    dumpDescriptions("LogDDMarkedForWrite", "PhysDDMarkedForWrite");

    if (checkAccessAndWrite(true, false, true) != WriteOutcome::Written)
        return;
    markWritten(groups, MorivaPartFlags::L_MODIFIED | MorivaPartFlags::L_STATE_UNCONFIRMED);
}

void MeterFieldParamVisitor::writeMarkedWithASW()
{
    if (hasError() || !prepareConverter(stepSuffix(false)))
        return;
    DDConverter& converter = *m_converter;
    m_physicalDescription->clearFlagsOnAllObjects(MorivaPartFlags::P_ALL, true);
    CString groups = converter.getFieldParamGroupText(converter.getGroupNames(true));
    if (!groups.IsEmpty())
        converter.setFlags(DDConverterBase::SIDE_PHYSICAL, 0, MorivaPartFlags::P_READ, groups + "|*");
    dumpDescriptions("LogDDMarkedForRead", "PhysDDMarkedForRead");
    if (!readBeforeWrite("PhysDDReadDone"))
        return;

    m_physicalDescription->clearFlagsOnAllObjects(MorivaPartFlags::P_ALL, true);
    groups = converter.getFieldParamGroupText(converter.getGroupNames(true));
    if (groups.IsEmpty())
        return;
    groups = withoutGroup(groups + "|*", "SM");
    converter.updateWithSummary(DDConverterBase::SIDE_PHYSICAL, 0, 0, MorivaPartFlags::P_WRITE, groups);
    if (converter.hasError())
        addError(DeviceDocError::DownloadFailed, SEVERITY_ERROR, converter.getError());
    dumpDescriptions("LogDDMarkedForWrite", "PhysDDMarkedForWrite");

    DeviceDescription* logical = converter.getLogicalDescription();
    logical->clearFlagsOnAllObjects(MorivaPartFlags::STEP_CHANGED, false);
    converter.setFlags(DDConverterBase::SIDE_LOGICAL, MorivaPartFlags::STEP_CHANGED, MorivaPartFlags::P_ASWDEFINED, CString());
    dumpDescriptions("LogDDASWdef", "PhysDDASWdef");
    converter.updateWithSummary(DDConverterBase::SIDE_PHYSICAL, 0, 0, MorivaPartFlags::P_WRITE, "SM");
    dumpDescriptions("LogDDASWdefForWrite", "PhysDDASWdefWrite");

    if (checkAccessAndWrite(true, false, false) != WriteOutcome::Written)
        return;
    markWritten(groups, MorivaPartFlags::L_MODIFIED | MorivaPartFlags::L_STATE_UNCONFIRMED);
}

void MeterFieldParamVisitor::writeOnly()
{
    if (hasError() || !prepareConverter(stepSuffix(false)))
        return;
    DDConverter& converter = *m_converter;
    converter.unmarkPhysicalDD();
    m_physicalDescription->clearFlagsOnAllObjects(MorivaPartFlags::P_ALL, true);
    if (hasError())
        return;
    converter.updateWithSummary(DDConverterBase::SIDE_PHYSICAL, MorivaPartFlags::L_MODIFIED | MorivaPartFlags::P_FLAG, 0, MorivaPartFlags::P_WRITE | MorivaPartFlags::P_ASWDEFINED, CString());
    if (converter.hasError())
        addError(DeviceDocError::DownloadFailed, SEVERITY_ERROR, converter.getError());
    dumpDescriptions("LogDDMarkedForWrite", "PhysDDMarkedForWrite");

    for (;;) {
        const WriteOutcome outcome = checkAccessAndWrite(false, true, false);
        if (outcome == WriteOutcome::Reconnected && !isCancelled())
            continue;
        if (outcome != WriteOutcome::Written)
            return;
        markWritten(CString(), MorivaPartFlags::L_MODIFIED | MorivaPartFlags::L_STATE_UNCONFIRMED | MorivaPartFlags::P_FLAG);
        m_physicalDescription->clearFlagsOnAllObjects(MorivaPartFlags::P_ALL, false);
        return;
    }
}

void MeterFieldParamVisitor::logReparameterisation()
{
    UserLogWriter* log = getUserLogWriter();
    DLMS_Interface* layer = getRunInterface();
    if (log == nullptr || layer == nullptr)
        return;
    CString text;
    ResourceMgmt::loadString(text, kReparameterisationText);
    log->log(text + "\t" + layer->getAccessLevelText(), 0);
}

void MeterFieldParamVisitor::writeAsynch()
{
    if (hasError() || getApplication() == nullptr)
        return;
    loadConverter(m_softwareId, stepSuffix(true));
    if (hasError() || m_converter == nullptr || m_converter->getLogicalDescription() == nullptr ||
        m_physicalDescription == nullptr) {
        setErrorById(kConvertersFailedText);
        return;
    }
    showStatus(kConvertingParameters);
    DDConverter& converter = *m_converter;
    DeviceDescription* logical = converter.getLogicalDescription();
    DLMS_Interface* layer = getRunInterface();

    // Read before write.
    m_physicalDescription->clearFlagsOnAllObjects(MorivaPartFlags::P_ALL, false);
    converter.setFlags(DDConverterBase::SIDE_PHYSICAL, MorivaPartFlags::L_STATE_UNCONFIRMED, MorivaPartFlags::P_READ, CString());
    converter.setFlags(DDConverterBase::SIDE_PHYSICAL, 0, MorivaPartFlags::P_READ, converter.getFieldParamGroupText("AA") + "|*");
    markCaptureObjects(true, logical, true);
    dumpDescriptions("AsynchLogDDReadBeforeWrite", "AsynchPhysDDReadBeforeWrite");
    if (!readBeforeWrite("AsynchPhysDDReadDoneBeforeWrite"))
        return;

    // Mark for writing.
    logical->clearFlagsOnAllObjects(MorivaPartFlags::P_ALL, false);
    converter.updateWithSummary(DDConverterBase::SIDE_PHYSICAL, MorivaPartFlags::L_STATE_UNCONFIRMED, 0, MorivaPartFlags::P_WRITE, CString());
    CString groups = converter.getFieldParamGroupText("AA") + "|AZ|*";
    groups = withoutGroup(groups, "AA2");
    converter.updateWithSummary(DDConverterBase::SIDE_PHYSICAL, 0, 0, MorivaPartFlags::P_WRITE, groups);
    converter.updateWithSummary(DDConverterBase::SIDE_PHYSICAL, 0, MorivaPartFlags::P_CAPTURE, MorivaPartFlags::P_WRITE, "AA2");
    dumpDescriptions("AsynchLogDDMarkedForWrite", "AsynchPhysDDMarkedForWrite");

    logical->clearFlagsOnAllObjects(MorivaPartFlags::STEP_CHANGED, false);
    converter.setFlags(DDConverterBase::SIDE_LOGICAL, MorivaPartFlags::STEP_CHANGED, MorivaPartFlags::P_ASWDEFINED, CString());
    dumpDescriptions("LogDDASWdef", "PhysDDASWdef");
    converter.updateWithSummary(DDConverterBase::SIDE_PHYSICAL, 0, 0, MorivaPartFlags::P_WRITE, "SM");
    dumpDescriptions("LogDDASWdefForWrite", "PhysDDASWdefWrite");

    bool capturePassPending = true;
    for (;;) {
        const WriteOutcome outcome = checkAccessAndWrite(true, true, false);
        if (outcome == WriteOutcome::Reconnected && !isCancelled()) {
            layer = getRunInterface();
            continue;
        }
        if (outcome != WriteOutcome::Written)
            return;
        logReparameterisation();

        // Read back.
        const CString readBack = converter.getFieldParamGroupText("DB");
        converter.clearFlags(DDConverterBase::SIDE_PHYSICAL, 0, MorivaPartFlags::P_READ, CString(), true);
        converter.setFlags(DDConverterBase::SIDE_PHYSICAL, 0, MorivaPartFlags::P_READ, readBack);
        showStatus(kLoadingData);
        m_physicalDescription->readMarkedMembers(layer);
        if (hasNestedCause(m_physicalDescription))
            break;
        showStatus(kConvertingParameters);
        converter.updateWithSummary(DDConverterBase::SIDE_LOGICAL, 0, 0, MorivaPartFlags::P_READ | MorivaPartFlags::P_READ_DONE, readBack);
        enableCancel(false);
        converter.setFlags(DDConverterBase::SIDE_LOGICAL, MorivaPartFlags::L_STATE_FAILED, MorivaPartFlags::P_ERROR, CString());
        converter.clearFlags(DDConverterBase::SIDE_LOGICAL, MorivaPartFlags::L_MODIFIED | MorivaPartFlags::L_STATE_UNCONFIRMED, MorivaPartFlags::P_WRITE, CString(), true);
        converter.clearFlags(DDConverterBase::SIDE_LOGICAL, MorivaPartFlags::L_MODIFIED | MorivaPartFlags::L_STATE_UNCONFIRMED, MorivaPartFlags::P_READ_DONE, CString(), true);
        converter.setFlags(DDConverterBase::SIDE_LOGICAL, MorivaPartFlags::L_STATE_CONFIRMED, MorivaPartFlags::P_WRITE, CString());
        converter.setFlags(DDConverterBase::SIDE_LOGICAL, MorivaPartFlags::L_STATE_CONFIRMED, MorivaPartFlags::P_READ_DONE, CString());
        dumpDescriptions("AsynchLogDDWriteDone", "AsynchPhysDDWriteDone");
        if (!capturePassPending)
            return;
        capturePassPending = false;

        // The capture objects, once.
        const CString capture = converter.getFieldParamGroupText("AA2");
        converter.clearFlags(DDConverterBase::SIDE_PHYSICAL, 0, MorivaPartFlags::P_ALL, CString(), true);
        converter.setFlags(DDConverterBase::SIDE_PHYSICAL, MorivaPartFlags::STEP_CAPTURE, MorivaPartFlags::P_READ, capture);
        showStatus(kLoadingData);
        m_physicalDescription->readMarkedMembers(layer);
        if (hasNestedCause(m_physicalDescription))
            break;
        showStatus(kConvertingParameters);
        dumpDescriptions("AsynchLogDDReadCaptureObjects", "AsynchPhysDDReadCaptureObjects");
        converter.updateWithSummary(DDConverterBase::SIDE_PHYSICAL, 0, MorivaPartFlags::P_CAPTURE, MorivaPartFlags::P_WRITE, capture);
        dumpDescriptions("AsynchLogDDWriteCaptureObjects", "AsynchPhysDDWriteCaptureObjects");
        if (!m_physicalDescription->isTouched())
            return;
    }
    if (m_physicalDescription->hasError())
        addError(DeviceDocError::ModelNotSupported, SEVERITY_ERROR, m_physicalDescription->getError());
}
