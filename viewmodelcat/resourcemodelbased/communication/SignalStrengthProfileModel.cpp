#include "viewmodelcat/resourcemodelbased/communication/SignalStrengthProfileModel.h"

#include <vector>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/ValueText.h"

namespace {

constexpr int kDefaultEntries = 168;
constexpr int kDefaultEntriesOfFamilyT = 2160;

} // namespace

SignalStrengthProfileModel::SignalStrengthProfileModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false),
      m_seconds(std::make_unique<GroupSpec>("900~3600~1800~86400", "0|1")),
      m_minutes(std::make_unique<GroupSpec>("15~60~30~1440", "0|2|1|3"))
{
    const CString r = getResourceName();
    if (getModelInfo() && !r.IsEmpty()) {
        ModelInfo own(getModelInfo()->getDeviceDescription());
        if (own.setReferences(r + ".CapturePeriod.0!" + r + ".NumberOfEntries.0!", false, false)) {
            m_capturePeriod = dynamic_cast<MorivaNumValue*>(own.getPart(0));
            m_entries = dynamic_cast<MorivaNumValue*>(own.getPart(1));
        }
    }
    addGroupSpec(m_seconds.get());
    addGroupSpec(m_minutes.get());
    watchMeterConfiguration(1);
    getPrintShape().labelColumnCount = 1;
}

SignalStrengthProfileModel::~SignalStrengthProfileModel() = default;

bool SignalStrengthProfileModel::isFamilyT() const
{
    const DD_Helper* helper = getDDHelper();
    return helper && helper->isFamilyT();
}

std::int64_t SignalStrengthProfileModel::entries() const
{
    return m_entries ? m_entries->getValue64() : 0;
}

std::int64_t SignalStrengthProfileModel::capturePeriod() const
{
    return m_capturePeriod ? m_capturePeriod->getValue64() : 0;
}

int SignalStrengthProfileModel::getDefaultEntries() const
{
    return isFamilyT() ? kDefaultEntriesOfFamilyT : kDefaultEntries;
}

CString SignalStrengthProfileModel::getValueString() const
{
    CString text;
    text.Format("%i|%i", static_cast<std::int32_t>(capturePeriod()), static_cast<std::int32_t>(entries()));
    return text;
}

void SignalStrengthProfileModel::applyValueString(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    const auto field = [&fields](size_t i) { return i < fields.size() ? stringToInt(fields[i]) : 0; };
    if (m_capturePeriod)
        m_capturePeriod->setValue64(field(0));
    if (m_entries)
        m_entries->setValue64(field(1));
}

bool SignalStrengthProfileModel::isAvailable() const
{
    return Res2ndGenModel::isAvailable() && entries() > 0;
}

bool SignalStrengthProfileModel::evaluateAvailable() const
{
    const DD_Helper* helper = getDDHelper();
    return helper && (helper->versions().isCuVersionD72To89() || helper->isFamilyT());
}

// A family-T group at its own default passes.
bool SignalStrengthProfileModel::checkRules() const
{
    return entries() == 0 || entries() == getDefaultEntries();
}

void SignalStrengthProfileModel::onPrepare(bool flag)
{
    if (flag)
        setObjectsState(getResourceName(), entries() >= 1);
}

CString SignalStrengthProfileModel::printText() const
{
    if (!isAvailable())
        return CString();
    const std::int64_t minutes = isFamilyT() ? capturePeriod() : capturePeriod() / 60;
    CString period;
    period.Format("\t%s\t%lld %s\n", getResourceText(kCapturePeriodTextId).GetString(),
                  static_cast<long long>(minutes), getResourceText(kMinutesTextId).GetString());
    CString count;
    count.Format("\t%s\t%i\n", getResourceText(kEntriesTextId).GetString(), static_cast<std::int32_t>(entries()));
    return getTitleText() + "\n" + period + count;
}

void SignalStrengthProfileModel::writeDefaultValues(bool force)
{
    const bool available = evaluateAvailable();
    setObjectsState(getResourceName(), available);
    if (isFamilyT()) {
        writeDefaultValue("NumberOfEntries.0", "NUM", "2160", "0", force, CString());
        if (getResourceName() == "LDP01")
            writeDefaultValue("CaptureObjectList", "LINKEDNAME[]", "CLK01-2,EVT01-2", "CLK01-2,EVT01-2", force,
                              CString());
        return;
    }
    setObjectsState("TMC01", true);
    setObjectsState("GSI01", available);
    if (force)
        writeDefaultValue("CapturePeriod.0", "NUM", "900", "0", force, CString());
    CString list = "TMC01-7,GSI01-4,GSI01-18,GSI01-3,GSI01-19,GSI01-20,GSI01-21";
    const DD_Helper* helper = getDDHelper();
    if (helper && helper->versions().isCuVersionD81To89())
        list += ",GSI01-23,GSI01-24";
    // Emptied first, so that the list is rewritten whole.
    writeDefaultValue("CaptureObjectList", "STRING[]", list, CString(), false, CString());
    writeDefaultValue("CaptureObjectList", "STRING[]", list, CString(), available, CString());
    writeDefaultValue("NumberOfEntries.0", "NUM", "168", "0", force, CString());
}
