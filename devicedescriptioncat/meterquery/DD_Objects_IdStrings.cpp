// Identification strings by logical name: the files of the meter type's
// firmware loaded into the cache on first use, the lookup with its
// fallbacks, and the labels made from an object's identification string.
#include <utility>
#include <vector>

#include "base/ResourceMgmt.h"
#include "base/StringList.h"
#include "base/Tracer.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DD_IdStringFileInfo.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_PartReader.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "dlms/types/LogicalNameAnalyser.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace {

constexpr const char* kConfigurationPairFile = "OBISVelmont";
constexpr const char* kFirmwareFilePrefix = "OBIS_";

} // namespace

bool getIdStringPart(MorivaObject* object, MorivaVisibleString*& part)
{
    const MorivaAttribute* attribute = object != nullptr ? object->findAttribute("IdString") : nullptr;
    part = attribute != nullptr ? dynamic_cast<MorivaVisibleString*>(attribute->getValuePart()) : nullptr;
    return part != nullptr;
}

bool getDynamicNamePart(MorivaObject* object, MorivaVisibleString*& part)
{
    part = object != nullptr ? object->getDynamicName() : nullptr;
    return part != nullptr;
}

CString getIdStringText(MorivaObject* object, bool leftTrim)
{
    MorivaVisibleString* part = nullptr;
    if (!getIdStringPart(object, part))
        return CString();
    CString text = part->getValue();
    if (leftTrim)
        text.TrimLeft();
    return text;
}

TByValueMap<StringKey, CString>& DD_Objects::idStringCache()
{
    return m_parts.idStringCache(m_helper.hasUserConfiguration());
}

bool DD_Objects::loadIdStringFile(const CString& path, bool fresh)
{
    // Read whole first: a file that cannot be read leaves the cache as it is.
    std::vector<std::pair<CString, CString>> records;
    DD_IdStringFileInfo file(path);
    if (!file.readRecords([&records](const CString& key, const CString& value) { records.emplace_back(key, value); }))
        return false;
    TByValueMap<StringKey, CString>& cache = idStringCache();
    if (fresh)
        cache.deleteAll();
    Tracer* tracer =
        m_helper.getDeviceDescription() != nullptr ? m_helper.getDeviceDescription()->getTracer() : nullptr;
    for (const auto& [key, value] : records) {
        CString* existing = nullptr;
        if (!cache.lookup(StringKey(key), existing)) {
            cache.setAt(StringKey(key), new CString(value));
            continue;
        }
        if (fresh) {
            if (tracer != nullptr)
                tracer->trace(("DLMSId already defined: DLMSId: " + key + "   IECId: " + *existing).GetString());
            continue;
        }
        if (tracer != nullptr)
            tracer->trace(("replace existing DLMSId: DLMSId: " + key + "   IECId: " + *existing).GetString());
        *existing = value;
    }
    return true;
}

void DD_Objects::loadIdStringFiles(const CString& softwareVersion)
{
    if (m_helper.hasUserConfiguration()) {
        if (!loadIdStringFile(kConfigurationPairFile, true))
            loadIdStringFile(CString(), true);
        return;
    }
    loadIdStringFile(CString(), true);
    if (!softwareVersion.IsEmpty()) {
        loadIdStringFile(kFirmwareFilePrefix + softwareVersion.Left(1), false);
        if (m_helper.versions().isVersionP50Plus(softwareVersion))
            loadIdStringFile(kFirmwareFilePrefix + softwareVersion, false);
    }
}

void DD_Objects::reloadIdStrings(const CString& softwareVersion)
{
    idStringCache().deleteAll();
    loadIdStringFiles(softwareVersion.IsEmpty() ? m_helper.getSoftwareVersion() : softwareVersion);
}

CString DD_Objects::lookupIdString(MorivaObject* object, const CString& logicalName)
{
    if (object == nullptr)
        return CString();
    if (idStringCache().getCount() == 0)
        loadIdStringFiles(m_helper.getSoftwareVersion());
    CString key = logicalName;
    if (key.IsEmpty()) {
        MorivaVisibleString* part = nullptr;
        if (getDynamicNamePart(object, part))
            key = part->getValue();
    }
    if (key.GetLength() != 12)
        return CString();
    const TByValueMap<StringKey, CString>& cache = idStringCache();
    CString* found = nullptr;
    if (cache.lookup(StringKey(key), found))
        return *found;
    const CString pattern = getObisCode(object->getName(), true, false);
    CString result;
    if (!pattern.IsEmpty() && cache.lookup(StringKey(pattern), found))
        result = m_helper.texts().fillLogicalNamePlaceholders(*found, key, pattern);
    if (result.IsEmpty()) {
        Tracer* tracer =
            m_helper.getDeviceDescription() != nullptr ? m_helper.getDeviceDescription()->getTracer() : nullptr;
        if (tracer != nullptr && tracer->isEnabled())
            tracer->trace(("No IdString found for: " + object->getName() + " " + key).GetString());
        result = LogicalNameAnalyser(key).getObisText();
    }
    return result;
}

CString DD_Objects::getIdString(const CString& objectName, bool leftTrim) const
{
    return getIdStringText(findObject(objectName), leftTrim);
}

bool DD_Objects::showsBField() const
{
    if (m_helper.isFamilyI() || m_helper.isFamilyPQR())
        return false;
    const std::optional<std::int64_t> show = m_parts.readNumber("IDS01.ShowB.0");
    return !show || *show != 0;
}

CString DD_Objects::getObjectLabel(MorivaObject* object, int textId, bool withLogicalName, bool separatorTab,
                                  bool rawIdString) const
{
    if (object == nullptr)
        return CString();
    CString result;
    CString s = getIdStringText(object, true);
    const CString code = object->getName().Left(3);
    if (withLogicalName) {
        MorivaVisibleString* part = nullptr;
        const CString logicalName = getDynamicNamePart(object, part) ? part->getValue() : CString();
        const bool classicImc = m_helper.isClassicFamily() && code == "IMC";
        result.Format("[%s]", LogicalNameAnalyser(logicalName).getObisText(-1, classicImc).GetString());
    }
    if (rawIdString) {
        s.Remove(' ');
    } else if (m_helper.isFamilyI() || m_helper.isFamilyPQR() || !showsBField()) {
        const StringList pieces(s, ":-", true);
        if (pieces.getCount() == 3)
            s = pieces.getAt(2);
    } else {
        const StringList pieces(s, "-", true);
        if (pieces.getCount() == 2)
            s = pieces.getAt(1);
    }
    if (withLogicalName) {
        if (code != "DEL" && code != "EPC")
            result += " (" + s + ")";
    } else {
        result = s;
    }
    if (textId > 0) {
        CString label;
        ResourceMgmt::loadString(label, static_cast<UINT>(textId));
        if (result.IsEmpty())
            result = label;
        else
            result += (separatorTab ? "\t" : " ") + label;
    }
    return result;
}
