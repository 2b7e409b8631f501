#include "viewmodelcat/resourcemodelbased/communication/SMSTestModel.h"

#include <algorithm>
#include <vector>

#include "base/CAppRegistry.h"
#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/ValueText.h"

namespace {

constexpr unsigned kTestStringTextId = 14776;
constexpr unsigned kStatusTextId = 14778;
constexpr unsigned kSentTextId = 14774;
constexpr unsigned kFailedTextId = 14773;

// A negative setting (as it was entered) counts as the shortest wait; none
// at all would poll the meter without a pause.
DWORD clampedDelay(DWORD value)
{
    const auto signedValue = static_cast<std::int32_t>(value);
    if (signedValue < static_cast<std::int32_t>(SMSTestModel::kMinDelay))
        return SMSTestModel::kMinDelay;
    return std::min<DWORD>(value, SMSTestModel::kMaxDelay);
}

} // namespace

SMSTestModel::SMSTestModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    ModelInfo* info = getModelInfo();
    const CString r = getResourceName();
    if (info && !r.IsEmpty()) {
        info->setReferences(r + ".TestString.0!" + r + ".Status.0!" + r + ".CallingString.0!" + r + ".ChainInit.0!",
                            false, false);
        m_testString = dynamic_cast<MorivaVisibleString*>(info->getPart(0));
        m_status = dynamic_cast<MorivaNumValue*>(info->getPart(1));
        m_callingString = dynamic_cast<MorivaVisibleString*>(info->getPart(2));
        if (const auto* chain = dynamic_cast<MorivaNumValue*>(info->getPart(3)))
            m_chainInit = static_cast<std::int32_t>(chain->getValue64());
    }
    CAppRegistry settings;
    m_initialDelay = clampedDelay(settings.readNumber(kSettingsSection, "InitialDelayStatusRead", kDefaultInitialDelay));
    m_statusDelay = clampedDelay(settings.readNumber(kSettingsSection, "DelayStatusRead", kDefaultStatusDelay));
}

CString SMSTestModel::getValueString() const
{
    CString text;
    text.Format("%s|%i|%s|%i", m_testString ? m_testString->getValue().GetString() : "",
                m_status ? static_cast<std::int32_t>(m_status->getValue64()) : 0,
                m_callingString ? m_callingString->getValue().GetString() : "", m_chainInit);
    return text;
}

void SMSTestModel::applyValueString(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    if (m_testString)
        m_testString->setValue(fields.empty() ? CString() : fields[0]);
    if (fields.size() != 3)
        return;
    bool ok = false;
    m_chainInit = convertToInt32(fields[1], ok);
    const std::int32_t status = convertToInt32(fields[2], ok);
    if (m_status)
        m_status->setValue64(status);
}

bool SMSTestModel::evaluateAvailable() const
{
    if (!Res2ndGenModel::evaluateAvailable())
        return false;
    const DD_Helper* helper = getDDHelper();
    return helper && helper->designation().hasShortMessageSystem();
}

int SMSTestModel::getImageIndex() const
{
    const auto carries = [this](DWORD flag) {
        return (m_testString && (m_testString->getFlags() & flag) != 0) || (m_status && (m_status->getFlags() & flag) != 0);
    };
    if (carries(MorivaPartFlags::L_STATE_FAILED))
        return 5;
    if (carries(MorivaPartFlags::L_STATE_UNCONFIRMED))
        return 7;
    if (carries(MorivaPartFlags::L_STATE_CONFIRMED))
        return 4;
    return 6;
}

CString SMSTestModel::printText() const
{
    CString text = getTitleText() + "\n";
    if (!m_testString || !m_status)
        return text;
    const CString test = m_testString->getValue();
    text += getResourceText(kTestStringTextId) + "\t" +
            (test.IsEmpty() && m_callingString ? m_callingString->getValue() : test);
    const std::int64_t status = m_status->getValue64();
    if (!test.IsEmpty() && status >= 0)
        text += "\n" + getResourceText(kStatusTextId) + "\t" + getResourceText(status == 1 ? kSentTextId : kFailedTextId);
    return text + "\n";
}
