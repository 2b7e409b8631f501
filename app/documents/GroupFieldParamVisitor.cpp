/*
 * Drives a group parametrisation from the GUI thread as a chain of short runs on the session
 * worker. Each run carries one phase number, which runSteps turns into one step: identify, load
 * the converter, read, check the configuration, check the rights, write. Between the runs visit
 * shows the dialogs, and the chosen groups pass from one run to the next in m_groupSelection. A
 * phase that reports an error or a false result stops the chain, and the session is released
 * before the user hears the outcome.
 */
#include "app/documents/GroupFieldParamVisitor.h"

#include "app/documents/ApplicationObject.h"
#include "app/documents/DeviceDocError.h"
#include "app/documents/DocumentMessages.h"
#include "app/documents/DocumentSettings.h"
#include "app/documents/UpdateVaaNamesInReg.h"
#include "app/sessions/ParamSession.h"
#include "app/sessions/ParamSessionHandler.h"
#include "base/ConfigKeys.h"
#include "base/RealError.h"
#include "base/TextFormat.h"
#include "comm/physical/Modem.h"
#include "devicedescriptioncat/DDObjectInfo.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "dlms/client/DLMS_Interface.h"
#include "lpmconvertercat/framework/ConverterPhase.h"
#include "lpmconvertercat/framework/DDConverter.h"
#include "lpmconvertercat/framework/DDConverterFileInfo.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "ui/GuiThread.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/NodeModel.h"
#include "viewmodelcat/framework/RootViewModel.h"

namespace {

constexpr int kPhaseCount = 10;
constexpr std::uint32_t kMeterTreeTextKey = 100100;
constexpr std::uint32_t kUnitTreeTextKey = 100102;
// The tree nodes that name the access levels 1 to 16.
const char kLevelNameKeys[] =
    "16302|16326|16350|16374|16398|16422|16446|16470|16494|16518|16542|16566|16590|16614|16638|16662";

// The tree kinds of a communication unit.
bool isCommunicationUnitKind(int kind)
{
    // The kind picked in the connector decides which tree node supplies the text for the group
    // dialog: kind 7 takes kUnitTreeTextKey, kind 2 takes kMeterTreeTextKey.
    switch (kind) {
    case 1:
    case 4:
    case 7:
    case 8:
    case 10:
    case 12:
    case 14:
    case 16: return true;
    default: return false;
    }
}

// String-table patterns go through our own substitution.
CString formatted(UINT textId, const textFormat::Arg& argument)
{
    CString text;
    textFormat::format(text, DocumentSettings::text(textId), {argument});
    return text;
}

CString innermostText(const ErrorHandlerInterface& errors)
{
    // Follows the chain of inner errors to its last link, which holds the original cause. Without
    // an error the result is an empty text.
    const RealError* error = errors.getError();
    while (error != nullptr && error->getInner() != nullptr)
        error = error->getInner();
    return error != nullptr ? error->getDetailText() : CString();
}

} // namespace

GroupFieldParamVisitor::GroupFieldParamVisitor(GroupFieldParamDialogs* dialogs)
    : MeterFieldParamVisitor(nullptr), m_dialogs(dialogs)
{
}

// Cancelling the connector ends with 0 before any session is touched. Once a layer is found, every
// path below runs through releaseSession, so a new early return must not be put between the two.
int GroupFieldParamVisitor::visit(ApplicationObject* application, ApplicationInfo* info)
{
    if (application == nullptr || m_dialogs == nullptr)
        return 0;
    if (DeviceDescription* description = application->getDeviceDescription()) {
        description->checkRules();
        if (!description->isConsistent() &&
            documentMessages::showById(kInconsistentText, ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
            return -1;
    }
    int treeKind = -1;
    if (!m_dialogs->connectSession(treeKind))
        return 0;

    ParamSessionHandler* handler = ParamSessionHandler::getInstance();
    ParamSession* session = handler != nullptr ? handler->getParamSession(ParamSession::KIND_DLMS) : nullptr;
    DLMS_Interface* layer = session != nullptr ? session->getDLMSInterface() : nullptr;
    if (layer == nullptr) {
        // A run that cannot reach a meter is a failure, not an empty success.
        resetError();
        addError(DeviceDocError::SessionError);
        report();
        return 0;
    }
    setDLMSInterface(layer);
    prepareCheckFiles();

    bool transferred = false;
    if (runPhase(0, application, info) || !hasError()) {
        const std::uint32_t key = isCommunicationUnitKind(treeKind) ? kUnitTreeTextKey : kMeterTreeTextKey;
        RootViewModel* root = application->getRootViewModel();
        NodeModel* node = root != nullptr ? root->findByKey(key) : nullptr;
        m_treeText = node != nullptr ? node->getValueString() : CString();
        if (!hasError())
            runPhase(1, application, info);
        // The && chain starts a phase only when the one before succeeded. A cancelled group dialog
        // or a No to the configuration question therefore ends the run without an error, and
        // neither the success message nor an error report appears.
        if (!hasError() && chooseGroups(m_treeText))
            transferred = runPhase(2, application, info) && runPhase(3, application, info) &&
                          runPhase(4, application, info) && runPhase(5, application, info);
    }
    Modem* modem = session != nullptr ? session->getModem() : nullptr;
    // The order matters to the user: the session is given back and the call has ended before a
    // message box can hold up the thread, so no line stays open while the box waits for an answer.
    releaseSession(handler, session);
    m_dialogs->waitForCallEnd(modem);
    if (transferred)
        documentMessages::showById(kTransferredText, ui::MB_OK | ui::MB_ICONINFORMATION);
    report();
    return 0;
}

// The phase number has to be set before the run starts, because runSteps takes no argument and
// reads it from the member. The result is cleared first, so a run that never reaches runSteps
// counts as failed.
bool GroupFieldParamVisitor::runPhase(int phase, ApplicationObject* application, ApplicationInfo* info)
{
    m_phase = phase;
    m_phaseResult = false;
    // The qualified call goes past this class's own visit; an unqualified one would start the
    // whole guided run again from within a phase.
    ParametrisationVisitor::visit(application, info);
    return !hasError() && m_phaseResult;
}

void GroupFieldParamVisitor::report()
{
    if (!hasError())
        return;
    // A missing converter means that the device is not supported, which is shown as plain
    // information with the innermost detail text instead of the full error report.
    if (getErrorCode() == DeviceDocError::ConverterFileNotFound) {
        documentMessages::show(formatted(kNotSupportedText, innermostText(*this)),
                               ui::MB_OK | ui::MB_ICONINFORMATION);
        return;
    }
    documentMessages::showErrorReport(*this, 0, ui::MB_OK | ui::MB_ICONEXCLAMATION);
}

void GroupFieldParamVisitor::runSteps()
{
    switch (m_phase) {
    // The result is true whatever the identification did; a failure shows through hasError, which
    // runPhase tests as well.
    case 0: readSoftwareIdentification(); m_phaseResult = true; break;
    case 1:
        loadConverter(getSoftwareId(), CString());
        m_phaseResult = !hasError();
        break;
    case 2: m_phaseResult = readGroups(); break;
    case 3: m_phaseResult = checkConfigurationPass(); break;
    case 4: m_phaseResult = checkAccessRights(); break;
    case 5: m_phaseResult = writePhases(); break;
    default: break;
    }
}

// Runs on the GUI thread between phases 1 and 2, since it needs the software identification of
// phase 0 and shows a dialog. A false result without an error means that the user cancelled.
bool GroupFieldParamVisitor::chooseGroups(const CString& treeText)
{
    if (hasError())
        return false;
    ApplicationObject* application = getApplication();
    DeviceDescription* description = application != nullptr ? application->getDeviceDescription() : nullptr;
    const CString modelId = description != nullptr ? description->getLogicalModelId() : CString();
    // The name joins model and software with an underscore: model "M1" and software "S2" ask for
    // the "lpc" file of "M1_S2".
    const CString path = converterFilePath(modelId + "_" + getSoftwareId(), "lpc");
    DDConverterFileInfo file;
    file.setFileName(path);
    if (path.IsEmpty() || !file.openForReadingDefault()) {
        setErrorById(kConverterFileMissingText, path);
        return false;
    }
    // The mask keeps the low four bits, so the level lies between 0 and 15 whatever the setting
    // holds: 3 stays 3, while 18 becomes 2.
    const int defaultLevel = static_cast<int>(DocumentSettings::readNumber("VAAAccess", "DefaultVAA", 1) & 0xF);
    loadConverter(getSoftwareId(), CString());
    if (hasError())
        return false;
    CString groups;
    if (!m_dialogs->chooseGroups(treeText, defaultLevel, file, getSoftwareId(), groups))
        return false;
    // Stored only after OK, so a cancelled dialog leaves the former selection as it was.
    m_groupSelection = groups;
    return true;
}

int GroupFieldParamVisitor::askOnWorker(const CString& text, unsigned type)
{
    ui::MessageBoxRequest box;
    box.text = ui::toUtf8(text);
    box.type = type;
    return askUser(box);
}

// Works in two halves: the chosen groups are marked on the physical description and read from the
// meter, then the converter brings the new parameters into the same description and marks them
// with P_WRITE for the later phases.
bool GroupFieldParamVisitor::readGroups()
{
    DDConverter* converter = getConverter();
    DeviceDescription* physical = getPhysicalDescription();
    if (!hasError() && (converter == nullptr || physical == nullptr))
        setErrorById(kConverterFileInvalidText);
    if (hasError())
        return false;
    setConverterPhase(1);
    converter->unmarkPhysicalDD();
    // Marks and flags of earlier work go first, so that those left afterwards come from the
    // current group selection alone.
    physical->clearFlagsOnAllObjects(MorivaPartFlags::P_ALL, true);
    converter->markPhysicalByGroups(m_groupSelection, false, false);
    if (converter->hasError())
        // Shown at once; the run goes on.
        askOnWorker(converter->getAllErrorTexts(), ui::MB_OK | ui::MB_ICONEXCLAMATION);
    showStatus(kReadingParametersText);
    writeCheckFileOf(physical, getLoadCheckInfo(), DeviceDocError::ModelNotSupported);
    DLMS_Interface* layer = getRunInterface();
    physical->readFromMeter(layer, false, true);
    if (layer != nullptr && layer->hasError()) {
        addError(DeviceDocError::ModelNotSupported, SEVERITY_ERROR, layer->getError());
        return false;
    }
    // The meter has been read by now; Cancel is turned off for the conversion that follows.
    enableCancel(false);
    // The same check file as before the read, written again so that it holds the values the meter
    // returned.
    writeCheckFileOf(physical, getLoadCheckInfo(), DeviceDocError::ModelNotSupported);
    if (hasError())
        return false;
    showStatus(kConvertingParameters);
    setConverterPhase(1);
    // The marks that served the read are dropped before the conversion sets its own; otherwise
    // groups that were merely read could stay marked.
    converter->unmarkPhysicalDD();
    // Converted to the meter's objects and marked for the write phases.
    converter->updateWithSummary(DDConverterBase::SIDE_PHYSICAL, 0, 0, MorivaPartFlags::P_WRITE, m_groupSelection);
    writeCheckFileOf(converter->getPhysicalDescription(), getSaveCheckInfo(), DeviceDocError::DownloadFailed);
    return !hasError();
}

void GroupFieldParamVisitor::writeCheckFileOf(DeviceDescription* physical, DDObjectInfo* checkFile, DWORD failure,
                                              int phase)
{
    // No check file configured is a normal case and no error. With one, phase 0 uses its plain
    // name, and phase 3 the path that phaseCheckFilePath derives from that name and the 3.
    if (checkFile == nullptr)
        return;
    const CString path = phase > 0 ? phaseCheckFilePath(checkFile->getName(), phase) : checkFile->getName();
    if (!writeCheckFile(physical, path))
        setError(failure, SEVERITY_ERROR, path);
}

bool GroupFieldParamVisitor::checkConfigurationPass()
{
    // An untouched description passes without a question. When the user answers No the result is
    // false with no error set, which ends the run quietly.
    DeviceDescription* physical = getPhysicalDescription();
    if (physical == nullptr || !physical->isTouched())
        return true;
    return askOnWorker(DocumentSettings::text(kConfigurationMismatchText), ui::MB_YESNO | ui::MB_ICONQUESTION) ==
           ui::IDYES;
}

bool GroupFieldParamVisitor::checkAccessRights()
{
    showStatus(kParameterisationRunningText);
    DeviceDescription* physical = getPhysicalDescription();
    DLMS_Interface* layer = getRunInterface();
    MorivaObject* first = nullptr;
    WORD sufficient = 0;
    // First try with the access-level mask of the running session. If that is not enough,
    // sufficient carries the levels that would do over to the security dialog.
    bool allowed = physical->checkWriteAccess(first, sufficient, layer, getAccessLevelMask());
    if (physical->hasError()) {
        addError(DeviceDocError::AssociationViewFailed, SEVERITY_ERROR, physical->getError());
        return false;
    }
    if (!allowed) {
        WORD mask = 0;
        bool chosen = false;
        GroupFieldParamDialogs* dialogs = m_dialogs;
        ApplicationObject* application = getApplication();
        // The level names come from the tree, which is the GUI thread's; the
        // dialog that shows them runs there right after.
        ui::GuiThread::runInGuiThread(
            [&] {
                UpdateVaaNamesInReg names(keys::vaa::kVAAAccess, kLevelNameKeys);
                application->runVisitor(&names);
                chosen = dialogs->chooseSecurityLevel(sufficient, layer, mask);
            },
            getRunStopEvent());
        // The rights are checked a second time only over a renewed association, now with the mask
        // chosen in the dialog. Declining the dialog or cancelling leaves allowed false, and the
        // test below turns that into an error.
        if (chosen && !isCancelled()) {
            // Under the connect's wait, whose Cancel ends the run.
            if (!renewAssociation(layer))
                return false;
            allowed = physical->checkWriteAccess(first, sufficient, layer, mask);
            if (physical->hasError()) {
                addError(DeviceDocError::AssociationViewFailed, SEVERITY_ERROR, physical->getError());
                return false;
            }
        }
    }
    if (!allowed) {
        // Nothing may be written: a failure, never an empty success.
        addError(DeviceDocError::SecurityLevel);
        return false;
    }
    return !hasError();
}

bool GroupFieldParamVisitor::writePhases()
{
    const bool askSkip = DocumentSettings::readNumber(DocumentSettings::kSection, "ShowSkipFP_Dlg", 0) != 0;
    // Phases count from 1 to 10, and the number selects the objects to write, the status text and
    // the check file. The loop condition ends the writing at the first error, so later phases
    // never follow a failed one.
    for (int phase = 1; phase <= kPhaseCount && !hasError(); ++phase) {
        showStatusText(phase == kPhaseCount ? DocumentSettings::text(kRestartingDeviceText)
                                            : formatted(kWritingPhaseText, phase));
        // A skipped phase writes neither to the meter nor to a check file, and the loop goes on
        // with the next number.
        if (askSkip &&
            askOnWorker(formatted(kSkipPhaseText, phase), ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES)
            continue;
        DeviceDescription* physical = getPhysicalDescription();
        physical->writeMarkedObjects(getRunInterface(), phase);
        checkObjectError(physical, nullptr, false);
        writeCheckFileOf(physical, getSaveCheckInfo(), DeviceDocError::DownloadFailed, phase);
    }
    // True even after an error, because runPhase combines this result with hasError.
    return true;
}

void GroupFieldParamVisitor::releaseSession(ParamSessionHandler* handler, ParamSession* session)
{
    if (handler == nullptr || session == nullptr)
        return;
    // Taken while the session is still held, because the modem is hung up only after the session
    // has been given back.
    Modem* modem = session->getModem();
    // Has to be set before the session is given back below, as that is the moment it applies to.
    session->setCloseOnUnget(true);
    session->closeSession();
    handler->ungetParamSession(session->getSessionName(), true);
    if (modem != nullptr)
        modem->hangUp(true);
    // Last step, since the handler is needed until the session is returned; visit uses neither
    // handler nor session after this.
    handler->deleteInstance();
}
