/*
 * Runs a PIN parametrisation in two stages. The marked groups are read and written first, and the
 * user is told to power-cycle the unit when its PIN state asks for that. The association is then
 * closed and the state polled, with a new association and a fresh read in each round, until it is
 * no longer pending. One pointer to the PIN state part, taken before the first read, serves both
 * stages.
 */
#include "app/documents/GSMInstalationPINParamVisitor.h"

#include "app/documents/DeviceDocError.h"
#include "app/documents/DocumentSettings.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "dlms/client/DLMS_Interface.h"
#include "lpmconvertercat/framework/DDConverter.h"
#include "meterinterfacecat/morivacat/MorivaEnum.h"
#include "platform/Sync.h"
#include "ui/Text.h"

namespace {

// The PIN states of the unit.
enum PinState : std::int64_t {
    kPinPending = 0,
    kSimLocked = 1,
    kWrongPin = 2,
    kPinValidationOn = 3,
    kPinStatusUnknown = 4,
};

} // namespace

GSMInstalationPINParamVisitor::GSMInstalationPINParamVisitor(DLMS_Interface* layer, bool readMode,
                                                             const CString& expectedSoftware)
    : ServiceTreeFieldParamVisitor(layer, readMode, expectedSoftware)
{
}

MorivaNumValue* GSMInstalationPINParamVisitor::findPinState()
{
    DDConverter* converter = getConverter();
    DeviceDescription* tree = converter != nullptr ? converter->getLogicalDescription() : nullptr;
    return tree != nullptr ? dynamic_cast<MorivaEnum*>(tree->findPartByIndex("GSM", "Pin", 1)) : nullptr;
}

void GSMInstalationPINParamVisitor::inform(UINT textId)
{
    ui::MessageBoxRequest box;
    box.text = ui::toUtf8(DocumentSettings::text(textId));
    box.type = ui::MB_OK | ui::MB_ICONINFORMATION;
    askUser(box);
}

void GSMInstalationPINParamVisitor::runSteps()
{
    m_pollRounds = 0;
    if (!startRun())
        return;
    DeviceDescription* physical = getPhysicalDescription();
    physical->setName(getSoftwareId());
    // Fetched once and looked at again after each later read, so a read has to refresh this part
    // in place. Null is allowed: the groups are still written, but no state is polled and no
    // message shown.
    MorivaNumValue* pinState = findPinState();
    readMarkedGroups();
    if (hasError() || physical->hasError())
        return;
    writeMarkedGroups();
    if (hasError() || physical->hasError())
        return;
    if (pinState != nullptr && pinState->getValue64() == kPinValidationOn)
        inform(kPowerCycleForPinText);
    else if (pinState != nullptr && pinState->getValue64() == kPinStatusUnknown)
        inform(kPowerCycleForStatusText);
    if (DLMS_Interface* layer = getRunInterface())
        layer->close(true);

    platform::Event pause(true, false);
    // At most 50 rounds of 1000 ms, so a unit that stays pending holds the run for at least 50
    // seconds plus the time of the reads.
    for (int round = 0; round < kPollRounds && pinState != nullptr; ++round) {
        // Cancel is looked at once per round, before the pause, so it can take a full pause and
        // read to act.
        if (isCancelled()) {
            setError(DeviceDocError::LowerLayer, SEVERITY_ERROR, "Cancel");
            return;
        }
        ++m_pollRounds;
        showStatus(kReadingStatusText);
        pause.wait(kPollPauseMs);
        // The unit's association was closed: each round makes it again.
        DLMS_Interface* layer = getRunInterface();
        if (layer != nullptr)
            associate(layer);
        if (layer == nullptr || layer->hasError()) {
            addError(DeviceDocError::LowerLayer, SEVERITY_ERROR, layer != nullptr ? layer->getError() : nullptr);
            return;
        }
        readMarkedGroups();
        if (hasError() || physical->hasError())
            return;
        if (pinState->getValue64() != kPinPending)
            break;
    }
    if (pinState == nullptr)
        return;
    // Only states 1 and 2 give a message here; with any other state the run ends silently.
    if (pinState->getValue64() == kSimLocked)
        inform(kSimLockedText);
    else if (pinState->getValue64() == kWrongPin)
        inform(kWrongPinText);
}
