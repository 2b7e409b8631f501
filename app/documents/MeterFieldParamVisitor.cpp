/*
 * Identifies a meter, loads the converter that fits its software id and brings the meter's values
 * through a physical description into the logical one. A load keeps a fixed order: converter, read
 * flags on the physical side, the read, the conversion, then the state flags on the logical side.
 * m_softwareId, m_converter and m_physicalDescription carry results from step to step, so the
 * software id has to be known before a load. Changes to the tree are deferred to the GUI thread.
 * The rest serves reads and writes alike: capture marks, dumps, check files, access levels and
 * expected link losses.
 */
#include "app/documents/MeterFieldParamVisitor.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "app/documents/ApplicationObject.h"
#include "app/documents/DeviceDocError.h"
#include "app/documents/DocumentSettings.h"
#include "app/documents/DocumentShell.h"
#include "app/sessions/ParamSessionHandler.h"
#include "app/sessions/ParamSessionSettings.h"
#include "base/FileString.h"
#include "base/ResourceMgmt.h"
#include "base/SafeFileName.h"
#include "base/TextFormat.h"
#include "devicedescriptioncat/DDObjectInfo.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "dlms/client/DLMS_Interface.h"
#include "lpmconvertercat/framework/DDConverter.h"
#include "lpmconvertercat/framework/DDConverterFileInfo.h"
#include "meterinterfacecat/morivacat/LogicalModel.h"
#include "meterinterfacecat/morivacat/ModelFileSupport.h"
#include "meterinterfacecat/morivacat/MorivaMember.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/SetOldStyleStore.h"
#include "platform/TextFile.h"
#include "ui/GuiThread.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/RootViewModel.h"

namespace {

// The HDLC layer's "Device does not respond" and "Connection closed by
// device (DM-Frame received)".
constexpr DWORD kHdlcNoResponse = 4;
constexpr DWORD kHdlcClosedByDevice = 9;
// Objects whose write makes the meter drop the link (a restart, a new
// address); the loss is expected there.
const char* const kLinkDroppingObjects[] = {"0x6780", "0x6760", "0x6768"};

// Converter errors that only say one part could not be updated.
constexpr DWORD kPartialUpdateFirst = 4;
constexpr DWORD kPartialUpdateLast = 5;

// What a meter that named itself by the maker's software identification
// but gave no configuration identification was asked, and the maker's
// files a tree of it is built from, each said missing where it is.
constexpr UINT kConfigurationMissingText = 30710;
constexpr UINT kFileMissingText = 30711;

// A path that exists as a regular file comes back unchanged, any other with the missing-file text
// behind it. The error_code overload makes a path that cannot be examined count as missing instead
// of throwing.
CString withState(const CString& path)
{
    std::error_code error;
    const bool there = !path.IsEmpty() && std::filesystem::is_regular_file(platform::toFileSystemPath(path), error);
    return there ? path : path + DocumentSettings::text(kFileMissingText);
}

CString configurationMissingText(const CString& softwareId)
{
    const CString model = modelFile::modelFilePath(DeviceDescription::kSecondGenerationModelId,
                                                   modelFile::kLogicalKeyPrefix, LogicalModel::kExtension);
    const CString converter =
        converterFilePath(CString(DeviceDescription::kSecondGenerationModelId) + "_" + softwareId, "lpc");
    CString text;
    textFormat::format(text, DocumentSettings::text(kConfigurationMissingText),
                       {softwareId, withState(model), withState(converter)});
    return text;
}

const RealError* innermostCause(const RealError* error)
{
    while (error != nullptr && error->getInner() != nullptr)
        error = error->getInner();
    return error;
}

} // namespace

MeterFieldParamVisitor::MeterFieldParamVisitor(DLMS_Interface* borrowed, DocumentAccess* document)
    : ParametrisationVisitor(borrowed), m_document(document)
{
    m_serviceKind = 0;
}

MeterFieldParamVisitor::~MeterFieldParamVisitor() = default;

// Accepts one ASCII letter and two digits: "A12" passes, "1A2", "A1" and "A123" do not. The ranges
// are compared directly, so the result does not depend on the locale. The id becomes part of a
// converter file's name, so separators and dots must not get through.
bool MeterFieldParamVisitor::isSoftwareIdForFileName(const CString& softwareId)
{
    if (softwareId.GetLength() != 3 || !isSafeFileNameText(softwareId))
        return false;
    const char* text = softwareId.GetString();
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    return isLetter(text[0]) && isDigit(text[1]) && isDigit(text[2]);
}

// --- identification

void MeterFieldParamVisitor::readIdentification()
{
    // Each of the three steps returns at once on an error, so the first failure stops the ones
    // after it. m_identified is set when no error is held, hence a failed identification can be
    // tried again by a later call. The software id has to come first, as readConfigurationId puts
    // it into its error text.
    if (!m_identify || m_identified)
        return;
    readSoftwareIdentification();
    readDeviceIdentification();
    readConfigurationId();
    if (!hasError())
        m_identified = true;
}

// The description takes its name and firmware version from the meter, then the tree title is
// built. m_deviceId ends up with the software id appended, so this is to run once per meter;
// loadSelected calls it while m_identified is still false.
void MeterFieldParamVisitor::identifyMeter()
{
    if (!m_identify)
        return;
    readIdentification();
    if (hasError())
        return;
    ApplicationObject* application = getApplication();
    DeviceDescription* description = application != nullptr ? application->getDeviceDescription() : nullptr;
    if (description == nullptr)
        return;
    if (m_deviceId.IsEmpty()) {
        // A meter without a device id goes by the name of its description in brackets: "X1" gives
        // "(-- X1 --)". That is why readDeviceIdentification does not treat an empty id as an
        // error.
        m_deviceId = "(-- " + description->getName() + " --)";
        description->setName(m_deviceId);
    } else if (!description->setNameFromMeter(m_deviceId)) {
        // The name would become the file name of the description.
        addError(DeviceDocError::UnsafeFileName, SEVERITY_ERROR, description->getError());
        return;
    }
    description->setFirmwareVersion(m_softwareId);
    if (RootViewModel* root = application->getRootViewModel()) {
        if (!m_softwareId.IsEmpty())
            m_deviceId += " [" + m_softwareId + "]";
        // The tree and its views are the GUI thread's.
        deferToGui([root, title = m_deviceId] {
            root->setTitle(title);
            root->notify();
        });
    }
}

void MeterFieldParamVisitor::readSoftwareIdentification()
{
    if (hasError())
        return;
    showStatus(kLoadingSoftwareId);
    DLMS_Interface* layer = getRunInterface();
    ApplicationObject* application = getApplication();
    DeviceDescription* description = application != nullptr ? application->getDeviceDescription() : nullptr;
    if (layer == nullptr) {
        addError(DeviceDocError::SessionError);
        return;
    }
    // A description reads the version in its own way; without one the interface is asked directly.
    // In both cases the layer's error is looked at before the empty id, so that a broken link is
    // not reported as an id that was not found.
    m_softwareId = description != nullptr ? description->readFirmwareVersion(layer) : layer->loadSoftwareVersion();
    if (layer->hasError())
        addError(DeviceDocError::LowerLayer, SEVERITY_ERROR, layer->getError());
    else if (m_softwareId.IsEmpty())
        addError(DeviceDocError::SoftwareIdNotFound);
    else if (!isSoftwareIdForFileName(m_softwareId))
        // It names the converter file that is loaded next.
        setError(DeviceDocError::UnsafeFileName, SEVERITY_ERROR, m_softwareId);
}

// Relies on running after readSoftwareIdentification: that records an error when there is no
// interface, and the check below then returns before the layer is used. The same holds for
// readConfigurationId.
void MeterFieldParamVisitor::readDeviceIdentification()
{
    if (hasError())
        return;
    showStatus(kLoadingDeviceId);
    DLMS_Interface* layer = getRunInterface();
    ApplicationObject* application = getApplication();
    DeviceDescription* description = application != nullptr ? application->getDeviceDescription() : nullptr;
    m_deviceId = description != nullptr ? description->readDeviceId(layer) : layer->loadLogicalDeviceName(0);
    if (layer->hasError())
        addError(DeviceDocError::LowerLayer, SEVERITY_ERROR, layer->getError());
}

void MeterFieldParamVisitor::readConfigurationId()
{
    if (hasError())
        return;
    showStatus(kLoadingConfigurationId);
    DLMS_Interface* layer = getRunInterface();
    m_configurationId = layer->loadConfigurationID(0);
    if (layer->hasError())
        addError(DeviceDocError::LowerLayer, SEVERITY_ERROR, layer->getError());
    else if (m_configurationId.IsEmpty())
        setError(DeviceDocError::ConfigurationNotFound, SEVERITY_ERROR, configurationMissingText(m_softwareId));
}

// --- converter

void MeterFieldParamVisitor::loadConverter(const CString& softwareId, const CString& suffix)
{
    enableCancel(false);
    showStatus(kLoadingConverters);
    if (!isSoftwareIdForFileName(softwareId)) {
        // It becomes part of the converter file's name.
        setError(DeviceDocError::UnsafeFileName, SEVERITY_ERROR, softwareId);
        return;
    }
    ApplicationObject* application = getApplication();
    if (application == nullptr)
        return;
    DDConverter* converter = application->getConverter(softwareId, suffix, nullptr);
    if (converter == nullptr) {
        DeviceDescription* description = application->getDeviceDescription();
        const CString modelId = description != nullptr ? description->getLogicalModelId() : CString();
        setError(DeviceDocError::ConverterFileNotFound, SEVERITY_ERROR, modelId + "_" + softwareId + ".lpc");
        return;
    }
    // Both pointers are set before the converter's error is judged: loadAsynch goes on after an
    // error below SEVERITY_ERROR and works with them.
    m_converter = converter;
    m_physicalDescription = converter->getPhysicalDescription();
    if (!converter->hasError())
        return;
    const RealError* error = converter->getError();
    const DWORD code = converter->getErrorCode();
    // A warning with code 4 or 5 says that one part was not updated; it is dropped and the load
    // goes on. The same codes at another severity, and other codes, are recorded with the
    // converter's own severity.
    if (converter->getSeverity() == SEVERITY_WARNING && code >= kPartialUpdateFirst && code <= kPartialUpdateLast)
        converter->resetError();
    else
        setError(DeviceDocError::LowerLayer, converter->getSeverity(), CString(), error);
}

void MeterFieldParamVisitor::useConverter(DDConverter* converter)
{
    m_converter = converter;
    m_physicalDescription = converter != nullptr ? converter->getPhysicalDescription() : nullptr;
}

// The converter failed, not the link, so a layer without an error of its own is still closed in an
// orderly way. One that holds an error is left as it is.
void MeterFieldParamVisitor::closeAfterConverterFailure()
{
    DLMS_Interface* layer = getRunInterface();
    if (layer != nullptr && !layer->hasError())
        layer->close(false);
}

// True promises that m_converter, its logical description and m_physicalDescription are set, so
// the loads use them without further tests. A converter that loads without an error but lacks one
// of its descriptions is caught by the second check and gets the same error text.
bool MeterFieldParamVisitor::prepareConverter(const CString& suffix)
{
    if (getApplication() == nullptr)
        return false;
    loadConverter(m_softwareId, suffix);
    if (hasError()) {
        setErrorById(kConvertersFailedText);
        closeAfterConverterFailure();
        return false;
    }
    showStatus(kConvertingParameters);
    if (m_converter == nullptr || m_converter->getPhysicalDescription() == nullptr ||
        m_converter->getLogicalDescription() == nullptr) {
        setErrorById(kConvertersFailedText);
        return false;
    }
    return true;
}

void MeterFieldParamVisitor::takeErrorsAtTheEnd()
{
    if (m_physicalDescription != nullptr && m_physicalDescription->hasError())
        addError(DeviceDocError::ModelNotSupported, SEVERITY_ERROR, m_physicalDescription->getError());
    else if (m_converter != nullptr && m_converter->hasError())
        addError(DeviceDocError::ModelNotSupported, SEVERITY_ERROR, m_converter->getError());
}

// --- reading

void MeterFieldParamVisitor::loadAll()
{
    if (hasError() || !prepareConverter(CString()))
        return;
    DeviceDescription* logical = m_converter->getLogicalDescription();
    // Marks left from an earlier read are cleared on both sides first, since the conversion and
    // the state calls below choose by flags and would take old results for new ones.
    logical->clearFlagsOnAllObjects(MorivaPartFlags::L_ALL, false);
    m_physicalDescription->clearFlagsOnAllObjects(MorivaPartFlags::P_ALL, false);
    m_converter->setFlags(DDConverterBase::SIDE_PHYSICAL, 0, MorivaPartFlags::P_READ, CString());
    showStatus(kLoadingData);
    m_physicalDescription->readFromMeter(getRunInterface(), false, true);
    showStatus(kConvertingParameters);
    m_converter->updateWithSummary(DDConverterBase::SIDE_LOGICAL, 0, 0, MorivaPartFlags::P_READ | MorivaPartFlags::P_READ_DONE, CString());
    // The state field is cleared before a new state goes in. Failed is set first and confirmed
    // second, each chosen by the physical flags of this read, so confirmed is applied last where a
    // member meets both conditions.
    m_converter->clearFlags(DDConverterBase::SIDE_LOGICAL, MorivaPartFlags::L_STATE_FIELD, MorivaPartFlags::P_READ | MorivaPartFlags::P_READ_DONE, CString(), true);
    m_converter->setFlags(DDConverterBase::SIDE_LOGICAL, MorivaPartFlags::L_STATE_FAILED, MorivaPartFlags::P_READ | MorivaPartFlags::P_ERROR, CString());
    m_converter->setFlags(DDConverterBase::SIDE_LOGICAL, MorivaPartFlags::L_STATE_CONFIRMED, MorivaPartFlags::P_READ | MorivaPartFlags::P_READ_DONE, CString());
    takeErrorsAtTheEnd();
}

int MeterFieldParamVisitor::getTreeMode() const
{
    return m_document != nullptr ? m_document->getServiceTreeMode() : -1;
}

// The tree mode wins: 11 or 12 gives "_ST" even for an asynchronous load under configuration
// parameterisation, which would give "_HQ" otherwise. Synchronous loads in other modes get no
// suffix.
CString MeterFieldParamVisitor::stepSuffix(bool asynchronous) const
{
    const int mode = getTreeMode();
    if (mode == 11 || mode == 12)
        return "_ST";
    if (asynchronous && DocumentShell::get().isConfigurationParameterisation())
        return "_HQ";
    return CString();
}

void MeterFieldParamVisitor::loadSelected()
{
    if (hasError())
        return;
    // identifyMeter does nothing when identification is switched off. The software id then stays
    // as it was set before, and loadConverter refuses it if its form is wrong.
    if (!m_identified)
        identifyMeter();
    if (hasError() || !prepareConverter(stepSuffix(false)))
        return;
    DDConverter& converter = *m_converter;
    converter.unmarkPhysicalDD();
    m_physicalDescription->clearFlagsOnAllObjects(MorivaPartFlags::P_ALL, true);
    const CString groups = converter.getFieldParamGroupText(converter.getGroupNames(true));
    converter.setFlags(DDConverterBase::SIDE_PHYSICAL, MorivaPartFlags::P_FLAG, MorivaPartFlags::P_READ | MorivaPartFlags::P_ASWDEFINED, groups);
    converter.setFlags(DDConverterBase::SIDE_PHYSICAL, MorivaPartFlags::P_FLAG, MorivaPartFlags::P_READ | MorivaPartFlags::P_ASWDEFINED, CString());
    dumpDescriptions("BeforeLoadSelectedLog", "BeforeLoadSelectedPhys");
    showStatus(kLoadingData);
    m_physicalDescription->readMarkedMembers(getRunInterface());
    convertSelectedRead();
    const CString marked = converter.getFieldParamGroupText(converter.getGroupNames(true));
    converter.clearFlags(DDConverterBase::SIDE_LOGICAL, MorivaPartFlags::L_STATE_FIELD, 0, marked, true);
    converter.setFlags(DDConverterBase::SIDE_LOGICAL, MorivaPartFlags::L_STATE_FAILED, MorivaPartFlags::P_READ | MorivaPartFlags::P_ERROR, CString());
    converter.setFlags(DDConverterBase::SIDE_LOGICAL, MorivaPartFlags::L_STATE_CONFIRMED, MorivaPartFlags::P_READ | MorivaPartFlags::P_READ_DONE, CString());
    converter.unmarkPhysicalDD();
    prepareTreeModels();
    dumpDescriptions("LoadSelectedLog", "LoadSelectedPhys");
    takeErrorsAtTheEnd();
}

void MeterFieldParamVisitor::convertSelectedRead()
{
    showStatus(kConvertingParameters);
    // In tree mode 9 the groups of "BA" are converted by themselves first, so their values already
    // stand on the logical side when the general pass runs.
    if (getTreeMode() == 9)
        m_converter->updateWithSummary(DDConverterBase::SIDE_LOGICAL, 0, 0, MorivaPartFlags::P_READ | MorivaPartFlags::P_READ_DONE, m_converter->getFieldParamGroupText("BA"));
    m_converter->updateWithSummary(DDConverterBase::SIDE_LOGICAL, 0, 0, MorivaPartFlags::P_READ | MorivaPartFlags::P_READ_DONE, CString());
}

// Leaves out the identification, so m_softwareId has to be known by now. It also marks the
// selected groups on the logical side and adds "*" to the group text: "GA1|GB1" becomes
// "GA1|GB1|*".
void MeterFieldParamVisitor::loadSelectedFlat()
{
    if (hasError() || !prepareConverter(stepSuffix(false)))
        return;
    DDConverter& converter = *m_converter;
    m_physicalDescription->clearFlagsOnAllObjects(MorivaPartFlags::P_ALL, false);
    const CString groups = converter.getFieldParamGroupText(converter.getGroupNames(true));
    converter.setFlags(DDConverterBase::SIDE_LOGICAL, MorivaPartFlags::L_MARKED, 0, groups);
    converter.setFlags(DDConverterBase::SIDE_PHYSICAL, 0, MorivaPartFlags::P_READ, groups + "|*");
    showStatus(kLoadingData);
    m_physicalDescription->readMarkedMembers(getRunInterface());
    convertSelectedRead();
    // Queued ahead of the state flags, which does no harm: the tree is built when the run has
    // ended and so shows them.
    prepareTreeModels();
    converter.clearFlags(DDConverterBase::SIDE_LOGICAL, MorivaPartFlags::L_STATE_FIELD, 0, groups + "|*", true);
    converter.setFlags(DDConverterBase::SIDE_LOGICAL, MorivaPartFlags::L_STATE_FAILED, MorivaPartFlags::P_READ | MorivaPartFlags::P_ERROR, CString());
    converter.setFlags(DDConverterBase::SIDE_LOGICAL, MorivaPartFlags::L_STATE_CONFIRMED, MorivaPartFlags::P_READ | MorivaPartFlags::P_READ_DONE, CString());
    dumpDescriptions("LoadSelectedLog", "LoadSelectedPhys");
    takeErrorsAtTheEnd();
}

// Reads in two passes, first what the logical names of the capture objects need, then the values.
// Each pass clears the physical flags, marks, reads and converts, so the second does not read by
// the marks of the first.
void MeterFieldParamVisitor::loadAsynch(bool withLogicalNames)
{
    if (getApplication() == nullptr)
        return;
    // An error of a lesser class than an error does not stop this read.
    if (hasError() && getSeverity() == SEVERITY_ERROR)
        return;
    loadConverter(m_softwareId, stepSuffix(true));
    if ((hasError() && getSeverity() == SEVERITY_ERROR) || m_converter == nullptr ||
        m_converter->getLogicalDescription() == nullptr || m_physicalDescription == nullptr) {
        setErrorById(kConvertersFailedText);
        closeAfterConverterFailure();
        return;
    }
    showStatus(kConvertingParameters);
    DDConverter& converter = *m_converter;
    DeviceDescription* logical = converter.getLogicalDescription();
    DLMS_Interface* layer = getRunInterface();

    m_physicalDescription->clearFlagsOnAllObjects(MorivaPartFlags::ALL_FLAGS, false);
    if (withLogicalNames)
        logical->setFlagsOnAllObjects(MorivaPartFlags::L_STATE_UNCONFIRMED);
    const CString groups = converter.getFieldParamGroupText("BA") + "|*";
    converter.setFlags(DDConverterBase::SIDE_PHYSICAL, MorivaPartFlags::L_STATE_UNCONFIRMED, MorivaPartFlags::P_READ, groups);
    markCaptureObjects(false, logical, true);
    showStatus(kLoadingData);
    m_physicalDescription->readMarkedMembers(layer);
    // An error with no inner cause does not end the first pass; if it is still there after the
    // second read, the user is asked about it.
    if (m_physicalDescription->hasError() && m_physicalDescription->getError()->getInner() != nullptr) {
        addError(DeviceDocError::ModelNotSupported, SEVERITY_ERROR, m_physicalDescription->getError());
        return;
    }

    // The logical names of the capture objects first.
    showStatus(kConvertingParameters);
    converter.updateWithSummary(DDConverterBase::SIDE_LOGICAL, 0, 0, MorivaPartFlags::P_READ | MorivaPartFlags::P_READ_DONE, "*");
    converter.updateWithSummary(DDConverterBase::SIDE_LOGICAL, 0, 0, MorivaPartFlags::P_READ | MorivaPartFlags::P_READ_DONE, groups);
    converter.clearFlags(DDConverterBase::SIDE_LOGICAL, MorivaPartFlags::L_STATE_FIELD, MorivaPartFlags::P_READ | MorivaPartFlags::P_READ_DONE, groups, true);
    converter.setFlags(DDConverterBase::SIDE_LOGICAL, MorivaPartFlags::L_STATE_FAILED, MorivaPartFlags::P_READ | MorivaPartFlags::P_ERROR, CString());
    m_physicalDescription->clearFlagsOnAllObjects(MorivaPartFlags::P_ALL, false);
    // The flags were cleared just above, so the holders of the capture objects get P_READ_DONE
    // again. The two calls after this choose by that flag, and so clear the state of what these
    // holders supply and confirm it.
    markCaptureObjects(false, logical, true);
    converter.clearFlags(DDConverterBase::SIDE_LOGICAL, MorivaPartFlags::L_STATE_FIELD, MorivaPartFlags::P_READ_DONE, CString(), true);
    converter.setFlags(DDConverterBase::SIDE_LOGICAL, MorivaPartFlags::L_STATE_CONFIRMED, MorivaPartFlags::P_READ_DONE, CString());
    dumpDescriptions("LoadAsynchLNLog", "LoadAsynchLNPhys");

    // Then the values.
    showStatus(kConvertingParameters);
    m_physicalDescription->clearFlagsOnAllObjects(MorivaPartFlags::P_ALL, false);
    converter.setFlags(DDConverterBase::SIDE_PHYSICAL, MorivaPartFlags::L_STATE_UNCONFIRMED, MorivaPartFlags::P_READ, CString());
    if (withLogicalNames)
        converter.setFlags(DDConverterBase::SIDE_PHYSICAL, 0, MorivaPartFlags::P_READ, "GA1|GB1");
    showStatus(kLoadingData);
    m_physicalDescription->readMarkedMembers(layer);
    if (m_physicalDescription->hasError()) {
        ui::MessageBoxRequest box;
        box.text = ui::toUtf8("Some, may seriouse error occured!\n\n" + m_physicalDescription->getAllErrorTexts() +
                              "\nWould you like to continue?\n\n");
        box.type = ui::MB_YESNO | ui::MB_ICONINFORMATION;
        // Yes clears the error and the run goes on with the values that were read. Any other
        // answer leaves it for the check below.
        if (askUser(box) == ui::IDYES)
            m_physicalDescription->resetError();
    }
    if (m_physicalDescription->hasError()) {
        // Stopped by the user or not: nothing reached the tree, so the run
        // has not succeeded.
        addError(DeviceDocError::ModelNotSupported, SEVERITY_ERROR, m_physicalDescription->getError());
        return;
    }
    showStatus(kConvertingParameters);
    converter.updateWithSummary(DDConverterBase::SIDE_LOGICAL, 0, 0, MorivaPartFlags::P_READ | MorivaPartFlags::P_READ_DONE, CString());
    // Here the order is the reverse of loadAll: all objects are confirmed at once and failed is
    // set after that, so that the failures have the last word.
    logical->clearFlagsOnAllObjects(MorivaPartFlags::L_STATE_FIELD, false);
    logical->setFlagsOnAllObjects(MorivaPartFlags::L_STATE_CONFIRMED);
    converter.setFlags(DDConverterBase::SIDE_LOGICAL, MorivaPartFlags::L_STATE_FAILED, MorivaPartFlags::P_READ | MorivaPartFlags::P_ERROR, CString());
    dumpDescriptions("LoadAsynchLog", "LoadAsynchPhys");
    if (converter.hasError())
        addError(DeviceDocError::ModelNotSupported, SEVERITY_ERROR, converter.getError());
}

void MeterFieldParamVisitor::prepareTreeModels()
{
    // The tree as it stands when the run has ended: a build makes it then.
    ApplicationObject* application = getApplication();
    // The root is looked up when the closure runs, so one made or replaced in the meantime is
    // found. The application object has to live until then, since the closure keeps a plain
    // pointer to it.
    deferToGui([application] {
        if (RootViewModel* root = application != nullptr ? application->getRootViewModel() : nullptr)
            root->prepareModels(true);
    });
}

// --- capture objects

CString MeterFieldParamVisitor::getPhysicalObjectName(const CString& name, bool familyT)
{
    struct Entry {
        const char* logical;
        const char* physical;
        const char* physicalT;
    };
    // The numbers do not run alike on both sides: DEL01 is held by Mpa_DedEventLog4 and DEL04 by
    // Mpa_DedEventLog1. With familyT set, LDP03 gives Mpa_MonthlyBillingValuesProfile instead of
    // Mpa_LoadProfile2; a null in the last column means that the ordinary name serves there too.
    static const Entry table[] = {
        {"STV01", "Mpa_IntermediateValue", nullptr},
        {"STV02", "Mpa_IntermediateValue2", nullptr},
        {"LDP01", "Mpa_LoadProfile1", "Mpa_EnergyValuesProfile"},
        {"LDP02", "Mpa_BillingValuesProfile", nullptr},
        {"LDP03", "Mpa_LoadProfile2", "Mpa_MonthlyBillingValuesProfile"},
        {"EVL01", "Mpa_EventLog1", "Mpa_EventLog"},
        {"EVL02", "DedEvLogConfig", "Mpa_EventLog2"},
        {"EVL03", "DefineMe", nullptr},
        {"DEL01", "Mpa_DedEventLog4", nullptr},
        {"DEL02", "Mpa_DedEventLog5", nullptr},
        {"DEL03", "Mpa_DedEventLog6", nullptr},
        {"DEL04", "Mpa_DedEventLog1", nullptr},
        {"DEL05", "Mpa_DedEventLog2", nullptr},
        {"DEL06", "Mpa_DedEventLog3", nullptr},
    };
    for (const Entry& entry : table)
        if (name == entry.logical)
            return familyT && entry.physicalT != nullptr ? entry.physicalT : entry.physical;
    // Gives the two digits behind a three-letter prefix, or -1 when the name has another form:
    // "SVP03" gives 3 and so "Mpa_Slave3ValuesProfile". isdigit needs the cast, as a negative char
    // is outside what it accepts.
    const auto numberAfter = [&name](const char* prefix) {
        if (name.GetLength() != 5 || name.Left(3) != prefix || !isdigit(static_cast<unsigned char>(name[3])) ||
            !isdigit(static_cast<unsigned char>(name[4])))
            return -1;
        return (name[3] - '0') * 10 + (name[4] - '0');
    };
    const int slave = numberAfter("SVP");
    if (slave >= 1 && slave <= 4)
        return "Mpa_Slave" + CString(static_cast<char>('0' + slave), 1) + "ValuesProfile";
    const int log = numberAfter("DEL");
    if (log >= 7 && log <= 15) {
        CString physical;
        physical.Format("Mpa_DedEventLog%d", log);
        return physical;
    }
    // An unknown name gives an empty text, which flagObject passes over, so the marking loops need
    // no test of their own.
    return CString();
}

namespace {

// The part flag of an object, set or cleared deep.
void flagObject(DeviceDescription* description, const CString& name, DWORD flag, bool set, bool notify)
{
    MorivaObject* object = description != nullptr && !name.IsEmpty() ? description->findObjectByName(name) : nullptr;
    if (object == nullptr)
        return;
    if (set)
        object->setFlagsDeep(flag, notify);
    else
        object->clearFlagsDeep(flag, notify);
}

CString captureGroups(DD_Helper& helper)
{
    CString groups = "STV,LDP,EVL,SVP";
    if (helper.isClassicFamily())
        groups += ",DEL";
    return groups;
}

} // namespace

// Marks capture objects on the logical side and their holders on the physical side. The first loop
// sets or clears marks object by object, the second sets the capture marks for each object of the
// other list. The second must come last, so that an object found in both lists ends up marked.
void MeterFieldParamVisitor::markCaptureObjects(bool forWrite, DeviceDescription* logical, bool notify)
{
    DD_Helper* helper = logical != nullptr ? logical->getHelper() : nullptr;
    if (helper == nullptr)
        return;
    const CString groups = captureGroups(*helper);
    const CString hidden = helper->objects().expandObjectListForGroups(groups, CString());
    const CString all = helper->objects().expandObjectList(groups, true, false, false);
    DeviceDescription* physical = m_physicalDescription;
    int start = 0;
    // Tokenize sets start to a negative number when no token is left, so the loop test looks at
    // start and not at the name.
    for (CString name = hidden.Tokenize(",", start); start >= 0; name = hidden.Tokenize(",", start)) {
        const bool dedicated = name.Left(3) == "DEL" && helper->objects().isObjectSupported(name);
        const CString holder = getPhysicalObjectName(name, helper->isFamilyT());
        flagObject(logical, name, MorivaPartFlags::STEP_CAPTURE, dedicated, notify);
        // For a read each holder counts as already read, dedicated or not. For a write a dedicated
        // one gets the capture mark, while the others lose P_READ and P_CAPTURE and count as
        // already written.
        if (!forWrite) {
            flagObject(physical, holder, MorivaPartFlags::P_READ_DONE, true, notify);
            flagObject(physical, holder, MorivaPartFlags::P_CAPTURE, dedicated, notify);
        } else if (dedicated) {
            flagObject(physical, holder, MorivaPartFlags::P_CAPTURE, true, notify);
        } else {
            flagObject(physical, holder, MorivaPartFlags::P_READ, false, notify);
            flagObject(physical, holder, MorivaPartFlags::P_WRITE_DONE, true, notify);
            flagObject(physical, holder, MorivaPartFlags::P_CAPTURE, false, notify);
        }
    }
    start = 0;
    for (CString name = all.Tokenize(",", start); start >= 0; name = all.Tokenize(",", start)) {
        flagObject(logical, name, MorivaPartFlags::STEP_CAPTURE, true, notify);
        flagObject(physical, getPhysicalObjectName(name, helper->isFamilyT()), MorivaPartFlags::P_CAPTURE, true, notify);
    }
}

void MeterFieldParamVisitor::clearCaptureTouched(bool active, DeviceDescription* logical, bool notify)
{
    DD_Helper* helper = logical != nullptr ? logical->getHelper() : nullptr;
    if (helper == nullptr || !active)
        return;
    const CString hidden = helper->objects().expandObjectListForGroups(captureGroups(*helper), CString());
    int start = 0;
    for (CString name = hidden.Tokenize(",", start); start >= 0; name = hidden.Tokenize(",", start)) {
        // The same test as for dedicated in markCaptureObjects; the two have to change together,
        // or an object marked for capture would lose P_ASWDEFINED here.
        if (name.Left(3) == "DEL" && helper->objects().isObjectSupported(name))
            continue;
        flagObject(m_physicalDescription, getPhysicalObjectName(name, helper->isFamilyT()),
                   MorivaPartFlags::P_ASWDEFINED, false, notify);
    }
}

// --- dumps

void MeterFieldParamVisitor::dumpDescriptions(const CString& logicalLabel, const CString& physicalLabel,
                                              bool useSecondDescription)
{
    ApplicationObject* application = getApplication();
    if (application == nullptr)
        return;
    if (!logicalLabel.IsEmpty())
        writeDump(useSecondDescription ? application->getWorkingCopy() : application->getDeviceDescription(),
                  "LogDD_", logicalLabel, "DDLogCheck");
    if (!physicalLabel.IsEmpty())
        writeDump(m_physicalDescription, "PhysDD_", physicalLabel, "DDPhysCheck");
}

// --- check files

CString MeterFieldParamVisitor::checkFilePath(const CString& setting, const CString& defaultName)
{
    // Only an absolute path of this system is taken as it stands; a bare
    // name, or a drive path of an older installation ("c:\FP_load.ddp"),
    // keeps its file name in the user's documents folder.
    const FileString given(setting);
    if (!setting.IsEmpty() && setting[0] == '/')
        return given.isFolder() ? setting + defaultName : setting;
    // The extension comes without its dot, which is put back below: "c:\FP_load.ddp" leaves
    // "FP_load.ddp". A folder leaves no name, and the default is used.
    CString name = given.isFolder() ? CString() : given.getFileTitle();
    if (!name.IsEmpty() && !given.getExtension().IsEmpty())
        name += "." + given.getExtension();
    const CString folder = DocumentSettings::documentsFolder();
    if (folder.IsEmpty())
        return CString();
    return folder + (name.IsEmpty() ? defaultName : name);
}

CString MeterFieldParamVisitor::phaseCheckFilePath(const CString& checkFile, int phase)
{
    const FileString file(checkFile);
    CString path;
    // Phase 2 of "/tmp/FP_save.ddp" gives "/tmp/FP_save_2.ddp". The format puts nothing between
    // directory and title, so the directory has to end in its separator.
    path.Format("%s%s_%i.%s", file.getDirectory().GetString(), file.getFileTitle().GetString(), phase,
                file.getExtension().GetString());
    return path;
}

void MeterFieldParamVisitor::prepareCheckFiles()
{
    const auto prepare = [](std::unique_ptr<DDObjectInfo>& info, const char* switchName, const char* pathName,
                            const char* defaultName) {
        // An info that exists is kept, so a later call does not change its path. A switch that is
        // missing or 0 leaves the pointer null, which means no check file of that kind.
        if (info || DocumentSettings::readNumber(DocumentSettings::kSection, switchName, 0) == 0)
            return;
        const CString path =
            checkFilePath(DocumentSettings::readText(DocumentSettings::kSection, pathName, CString()), defaultName);
        info = std::make_unique<DDObjectInfo>(false, path, 1, true, false);
    };
    prepare(m_loadCheckInfo, "DDPLoadCheck", "DDPLoad", "FP_load.ddp");
    prepare(m_saveCheckInfo, "DDPSaveCheck", "DDPSave", "FP_save.ddp");
}

bool MeterFieldParamVisitor::writeCheckFile(DeviceDescription* description, const CString& path)
{
    if (description == nullptr || path.IsEmpty())
        return false;
    // The documents folder is the program's to make; a chosen folder is not.
    const CString documents = DocumentSettings::documentsFolder();
    if (!documents.IsEmpty() && path.Left(documents.GetLength()) == documents)
        createDirectories(documents);
    // This guard and the next are named locals so that they last until writeToFile has returned;
    // as temporaries they would end with their own line.
    const SetOldStyleStore newStyle(false, false);
    // A check file is kept like a dump: never with a secret in it.
    const MorivaMember::SecretsBlanked blanked;
    DDObjectInfo request(false, path, 1, true, false);
    return description->writeToFile(request);
}

// --- shared by the writes

WORD MeterFieldParamVisitor::getAccessLevelMask() const
{
    ParamSessionHandler* handler = ParamSessionHandler::getInstance();
    ParamSessionSettings* settings = handler != nullptr ? handler->getSessionSettings() : nullptr;
    if (settings == nullptr)
        return 0;
    const int level = settings->getAccessLevel();
    // Levels 0 to 15 each have one bit of the WORD: level 3 gives 0x0008. Without session
    // settings, or with a level outside that range, the mask is 0 and matches no needed level.
    if (level < 0 || level >= 16)
        return 0;
    return static_cast<WORD>(1u << level);
}

int MeterFieldParamVisitor::lowestLevel(WORD levels)
{
    for (int bit = 0; bit < 16; ++bit)
        if ((levels & (1u << bit)) != 0)
            return bit;
    return 0;
}

// True means that the user has been told, the reconnect for the lowest needed level has succeeded
// and the association has been renewed. Without a reconnector, or after a cancel, the message is
// all that happens.
bool MeterFieldParamVisitor::askForAccessLevel(WORD neededLevels)
{
    ui::MessageBoxRequest box;
    box.text = ui::toUtf8(accessLevelMessage(neededLevels));
    box.type = ui::MB_OK | ui::MB_ICONEXCLAMATION;
    box.helpId = kLevelInsufficientText;
    askUser(box);
    if (!m_reconnector || isCancelled())
        return false;
    // The reconnector runs on the GUI thread and writes its answer here while the worker waits.
    // Both ran and reconnected are tested, since a wait ended by the stop event brings no answer.
    bool reconnected = false;
    const int level = lowestLevel(neededLevels);
    const Reconnector& reconnector = m_reconnector;
    const bool ran = ui::GuiThread::runInGuiThread([&] { reconnected = reconnector(level); }, getRunStopEvent());
    // The new association is this worker's, so the window stays live and
    // Cancel can end its wait.
    return ran && reconnected && renewAssociation(getRunInterface());
}

CString MeterFieldParamVisitor::accessLevelMessage(WORD neededLevels)
{
    const int level = lowestLevel(neededLevels);
    CString text;
    if (level == 15) {
        ResourceMgmt::loadString(text, kLevel15Text);
        return text;
    }
    ResourceMgmt::loadString(text, kLevelInsufficientText);
    // Level 10 appends "A". The index stays within the sixteen digits because lowestLevel returns
    // 0 to 15, and 15 was dealt with above.
    text += "0123456789ABCDEF"[level];
    return text;
}

// Records an object's error in the visitor as DownloadFailed, unless it is the link loss that a
// write of that object brings about. In that case the error is dropped and, if asked for, the link
// is set up again.
void MeterFieldParamVisitor::checkObjectError(ErrorHandlerInterface* holder, DLMS_Interface* layer, bool reconnect)
{
    if (holder == nullptr || !holder->hasError())
        return;
    const RealError* error = holder->getError();
    // Two ends of the error chain are read: the innermost error tells what happened on the link,
    // the outermost one's detail text names the object. Code 4 from HDLCCat with "0x6780" is an
    // expected loss; the same code with an object outside the list is a failed download.
    const RealError* innermost = innermostCause(error);
    const DWORD code = innermost != nullptr ? innermost->getCode() : 0;
    const CString detail = error != nullptr ? error->getDetailText() : CString();
    bool expectedLoss = false;
    const bool fromHdlc = innermost != nullptr && innermost->getCategory() == "HDLCCat";
    if (fromHdlc && (code == kHdlcNoResponse || code == kHdlcClosedByDevice))
        for (const char* name : kLinkDroppingObjects)
            expectedLoss = expectedLoss || detail == name;
    if (!expectedLoss) {
        addError(DeviceDocError::DownloadFailed, SEVERITY_ERROR, error);
        return;
    }
    holder->resetError();
    if (reconnect && layer != nullptr) {
        // The order matters: the layer is reset, the link opened, and the association made over
        // the open link. With reconnect false the error is cleared and the link is left to the
        // caller.
        layer->reset();
        layer->open();
        associate(layer);
    }
}
