/*
 * Works out two configuration IDs from one physical description. The first pass marks the
 * configuration group, reads it from the meter and keeps the first flagged text as the device ID;
 * the second marks the chosen groups and takes the text again as the new ID. Both passes share the
 * description's marks, so each clears them first, and the device ID must be taken before the
 * second pass changes them. The results count only when succeeded() is true.
 */
#include "app/paramdialogs/fieldparam/ConfigurationReadJob.h"

#include "app/paramdialogs/fieldparam/FP_Dlg_Interface.h"
#include "devicedescriptioncat/DD_LoopVisitor.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "dlms/client/DLMS_Interface.h"
#include "lpmconvertercat/framework/ConverterPhase.h"
#include "lpmconvertercat/framework/DDConverterBase.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace {

CString textOf(MorivaPart* part)
{
    // A null part fails both casts and ends as empty text.
    if (auto* text = dynamic_cast<MorivaVisibleString*>(part))
        return text->getValue();
    if (auto* bytes = dynamic_cast<MorivaOctetString*>(part)) {
        CString result;
        // Each byte becomes one character, not hex digits: the bytes 0x41 0x42 give "AB".
        for (BYTE b : bytes->getValue())
            result += static_cast<char>(b);
        return result;
    }
    return CString();
}

} // namespace

ConfigurationReadJob::ConfigurationReadJob(DDConverterBase* converter, DLMS_Interface* connection,
                                           const CString& selectedKeys)
    : ParametrisationVisitor(connection), m_converter(converter), m_selectedKeys(selectedKeys)
{
}

CString ConfigurationReadJob::firstFlaggedText(DeviceDescription* physical)
{
    // A new collection for each call keeps the parts found in the first pass out of the second.
    ModelInfo collected(physical);
    DD_FlagedToModelinfo visitor(&collected, MorivaPartFlags::P_FLAG);
    physical->accept(&visitor);
    if (collected.getPartCount() > 0)
        return textOf(collected.getPart(0));
    if (collected.getAttributeCount() > 0)
        return textOf(collected.getAttribute(0)->getValuePart());
    return CString();
}

void ConfigurationReadJob::runSteps()
{
    DeviceDescription* physical = m_converter != nullptr ? m_converter->getPhysicalDescription() : nullptr;
    DLMS_Interface* layer = getRunInterface();
    if (physical == nullptr || layer == nullptr)
        return;
    enableCancel(true);
    setConverterPhase(1);
    m_converter->unmarkPhysicalDD();
    m_converter->markPhysicalByGroups(FP_Dlg_Interface::kConfigurationKey, false, false);
    physical->readFromMeter(layer, false, true);
    // Leaving here keeps both IDs empty and m_succeeded false.
    if (isCancelled() || layer->hasError())
        return;
    m_deviceId = firstFlaggedText(physical);

    setConverterPhase(1);
    m_converter->unmarkPhysicalDD();
    // The meter is not read again here; the new ID comes from what the description holds after
    // this update.
    m_converter->updateGroups(m_selectedKeys, true);
    m_newId = firstFlaggedText(physical);
    m_succeeded = !isCancelled();
}
