#include "app/documents/MeterFieldParamVisitor.h"

#include "app/documents/ApplicationObject.h"
#include "app/documents/DeviceDocError.h"
#include "app/sessions/ParamSessionHandler.h"
#include "app/sessions/ParamSessionSettings.h"
#include "base/ResourceMgmt.h"
#include "base/SafeFileName.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "dlms/client/DLMS_Interface.h"
#include "lpmconvertercat/DDConverter.h"
#include "ui/GuiThread.h"
#include "ui/Text.h"
#include "viewmodelcat/RootViewModel.h"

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

void MeterFieldParamVisitor::identifyMeter()
{
    if (!m_identify)
        return;
    if (!m_identified) {
        readSoftwareIdentification();
        readDeviceIdentification();
        readConfigurationId();
    }
    if (hasError())
        return;
    m_identified = true;
    ApplicationObject* application = getApplication();
    DeviceDescription* description = application != nullptr ? application->getDeviceDescription() : nullptr;
    if (description == nullptr)
        return;
    if (m_deviceId.IsEmpty()) {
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
    m_softwareId = description != nullptr ? description->readFirmwareVersion(layer) : layer->loadSoftwareVersion();
    if (layer->hasError())
        addError(DeviceDocError::LowerLayer, SEVERITY_ERROR, layer->getError());
    else if (m_softwareId.IsEmpty())
        addError(DeviceDocError::SoftwareIdNotFound);
    else if (!isSoftwareIdForFileName(m_softwareId))
        // It names the converter file that is loaded next.
        setError(DeviceDocError::UnsafeFileName, SEVERITY_ERROR, m_softwareId);
}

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
        addError(DeviceDocError::ConfigurationNotFound);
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
    m_converter = converter;
    m_physicalDescription = converter->getPhysicalDescription();
    if (!converter->hasError())
        return;
    const RealError* error = converter->getError();
    const DWORD code = converter->getErrorCode();
    if (converter->getSeverity() == SEVERITY_WARNING && code >= kPartialUpdateFirst && code <= kPartialUpdateLast)
        converter->resetError();
    else
        setError(DeviceDocError::LowerLayer, converter->getSeverity(), CString(), error);
}

void MeterFieldParamVisitor::closeAfterConverterFailure()
{
    DLMS_Interface* layer = getRunInterface();
    if (layer != nullptr && !layer->hasError())
        layer->close(false);
}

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
    logical->clearFlagsOnAllObjects(0xFF0000, false);
    m_physicalDescription->clearFlagsOnAllObjects(255, false);
    m_converter->setFlags(DDConverterBase::SIDE_PHYSICAL, 0, 1, CString());
    showStatus(kLoadingData);
    m_physicalDescription->readFromMeter(getRunInterface(), false, true);
    showStatus(kConvertingParameters);
    m_converter->updateWithSummary(DDConverterBase::SIDE_LOGICAL, 0, 0, 65, CString());
    m_converter->clearFlags(DDConverterBase::SIDE_LOGICAL, 0xF00000, 65, CString(), true);
    m_converter->setFlags(DDConverterBase::SIDE_LOGICAL, 0x200000, 33, CString());
    m_converter->setFlags(DDConverterBase::SIDE_LOGICAL, 0x400000, 65, CString());
    takeErrorsAtTheEnd();
}

// --- shared by the writes

WORD MeterFieldParamVisitor::getAccessLevelMask() const
{
    ParamSessionHandler* handler = ParamSessionHandler::getInstance();
    ParamSessionSettings* settings = handler != nullptr ? handler->getSessionSettings() : nullptr;
    if (settings == nullptr)
        return 0;
    const int level = settings->getAccessLevel();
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

bool MeterFieldParamVisitor::askForAccessLevel(WORD neededLevels)
{
    ui::MessageBoxRequest box;
    box.text = ui::toUtf8(accessLevelMessage(neededLevels));
    box.type = ui::MB_OK | ui::MB_ICONEXCLAMATION;
    box.helpId = kLevelInsufficientText;
    askUser(box);
    if (!m_reconnector || isCancelled())
        return false;
    bool reconnected = false;
    const int level = lowestLevel(neededLevels);
    const Reconnector& reconnector = m_reconnector;
    const bool ran = ui::GuiThread::runInGuiThread([&] { reconnected = reconnector(level); }, getRunStopEvent());
    return ran && reconnected;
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
    text += "0123456789ABCDEF"[level];
    return text;
}

void MeterFieldParamVisitor::checkObjectError(ErrorHandlerInterface* holder, DLMS_Interface* layer, bool reconnect)
{
    if (holder == nullptr || !holder->hasError())
        return;
    const RealError* error = holder->getError();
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
        layer->reset();
        layer->open();
        layer->connect();
    }
}
