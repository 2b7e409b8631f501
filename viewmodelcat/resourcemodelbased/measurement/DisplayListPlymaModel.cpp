#include "viewmodelcat/resourcemodelbased/measurement/DisplayListPlymaModel.h"

#include "base/Conversion.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/MeasurementParts.h"

namespace {

constexpr const char* kDeviceCodes[] = {"6034", "6035", "6036", "6037"};
constexpr unsigned kDeviceTexts[] = {15197, 15198, 15199, 15206};

std::vector<CString> entriesOf(const CString& list)
{
    return list.IsEmpty() ? std::vector<CString>() : valueText::split(list);
}

bool holds(const std::vector<CString>& entries, const char* code)
{
    for (const CString& entry : entries)
        if (entry == code)
            return true;
    return false;
}

} // namespace

DisplayListPlymaModel::DisplayListPlymaModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, true)
{
    const ModelInfo* info = getModelInfo();
    if (info && info->getObjectCount() == 5) {
        const CString list = measurementParts::objectName(info, 0);
        std::vector<CString> paths = {list + ".RegisterList.0"};
        for (int n = 1; n <= 4; ++n)
            paths.push_back(list + ".IdString" + int32ToString(n) + ".0");
        for (int n = 1; n <= 4; ++n)
            paths.push_back(measurementParts::objectName(info, n) + ".ConfigId.0");
        const std::vector<MorivaPart*> parts = measurementParts::resolveAll(info->getDeviceDescription(), paths);
        if (!parts.empty()) {
            bool all = true;
            for (int n = 0; n < 4; ++n) {
                m_idStrings[n] = dynamic_cast<MorivaVisibleString*>(parts[1 + n]);
                m_configIds[n] = dynamic_cast<MorivaVisibleString*>(parts[5 + n]);
                all = all && m_idStrings[n] && m_configIds[n];
            }
            if (all)
                m_list = dynamic_cast<MorivaVisibleString*>(parts[0]);
        }
        m_listObjectName = list;
    }
    getPrintShape().labelColumnCount = 1;
}

DisplayListPlymaModel::~DisplayListPlymaModel() = default;

char DisplayListPlymaModel::channelCharacter(int channel) const
{
    if (channel < 1 || channel > 4 || !m_configIds[channel - 1])
        return 0;
    const CString text = m_configIds[channel - 1]->getValue();
    return text.IsEmpty() ? 0 : text[0];
}

CString DisplayListPlymaModel::getConfigurationCode() const
{
    CString code;
    for (int n = 1; n <= 4; ++n)
        if (const char c = channelCharacter(n))
            code += CString(c);
    return code;
}

int DisplayListPlymaModel::getChannelMedium(int channel) const
{
    switch (channelCharacter(channel)) {
    case 'E':
        return 1;
    case 'G':
        return 7;
    case 'H':
        return 6;
    case 'W':
        return 8;
    default:
        return 0;
    }
}

CString DisplayListPlymaModel::idText(int channel) const
{
    return int32ToString(getChannelMedium(channel)) + "-" + int32ToString(channel) + ": 24.1.0";
}

bool DisplayListPlymaModel::timeDateShown(const CString& list) const
{
    return holds(entriesOf(list), kTimeDateCode);
}

bool DisplayListPlymaModel::deviceShown(const CString& list, int channel) const
{
    return channelCharacter(channel) != 'X' && holds(entriesOf(list), kDeviceCodes[channel - 1]);
}

CString DisplayListPlymaModel::normalizedList() const
{
    const CString list = m_list ? m_list->getValue() : CString();
    std::vector<CString> rebuilt;
    if (timeDateShown(list)) {
        rebuilt.emplace_back(kTimeDateCode);
        rebuilt.emplace_back(kTimeDateSecondCode);
    }
    for (int n = 1; n <= 4; ++n)
        if (deviceShown(list, n))
            rebuilt.emplace_back(kDeviceCodes[n - 1]);
    return valueText::join(rebuilt);
}

void DisplayListPlymaModel::normalizeRegisterList()
{
    if (!isBound())
        return;
    const CString list = normalizedList();
    if (m_list->getValue() != list)
        m_list->setValue(list);
    for (int n = 1; n <= 4; ++n)
        if (m_idStrings[n - 1]->getValue() != idText(n))
            m_idStrings[n - 1]->setValue(idText(n));
}

CString DisplayListPlymaModel::getValueString() const
{
    const CString list = normalizedList();
    CString text;
    text.Format("%i|%i|%i|%i|%i|%s", timeDateShown(list) ? 1 : 0, deviceShown(list, 1) ? 1 : 0,
                deviceShown(list, 2) ? 1 : 0, deviceShown(list, 3) ? 1 : 0, deviceShown(list, 4) ? 1 : 0, kTimeDateText);
    for (MorivaVisibleString* part : m_idStrings)
        text += "|" + (part ? part->getValue() : CString());
    return text + "|" + getConfigurationCode();
}

void DisplayListPlymaModel::applyValueString(const CString& text)
{
    if (!isBound())
        return;
    const std::vector<CString> fields = valueText::split(text);
    const auto on = [&fields](size_t i) { return i < fields.size() && stringToLong(fields[i]) != 0; };
    std::vector<CString> list;
    if (on(0)) {
        list.emplace_back(kTimeDateCode);
        list.emplace_back(kTimeDateSecondCode);
    }
    for (size_t n = 0; n < 4; ++n)
        if (on(1 + n))
            list.emplace_back(kDeviceCodes[n]);
    m_list->setValue(valueText::join(list));
    normalizeRegisterList();
}

void DisplayListPlymaModel::onPrepare(bool /*flag*/)
{
    if (!m_listObjectName.IsEmpty() && !isPrepared())
        setObjectsState(m_listObjectName, true);
    normalizeRegisterList();
}

void DisplayListPlymaModel::writeDefaultValues(bool enabled)
{
    setObjectsState(m_listObjectName, enabled);
}

CString DisplayListPlymaModel::printText() const
{
    const CString list = m_list ? m_list->getValue() : CString();
    CString text = getTitleText() + "\n";
    if (timeDateShown(list))
        text += CString("\t") + kTimeDateText + " " + getResourceText(15201) + "\t enabled\n";
    for (int n = 1; n <= 4; ++n)
        if (deviceShown(list, n))
            text += "\t" + m_idStrings[n - 1]->getValue() + " " + getResourceText(kDeviceTexts[n - 1]) + "\t enabled\n";
    return text;
}
