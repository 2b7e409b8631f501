#pragma once
// The part lookups every area of the meter query object shares, and the
// parts and caches they keep between queries. Lookups never fail loudly: a
// missing part or one of another kind is null, and failed queries are
// traced.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "base/StringKey.h"
#include "base/TByValueMap.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "platform/CString.h"

class ModelInfo;
class MorivaNumValue;
class MorivaPart;
class MorivaVisibleString;

class DD_PartReader {
public:
    DD_PartReader(const DD_Helper& helper, DeviceDescription* description);
    DD_PartReader(const DD_PartReader&) = delete;
    DD_PartReader& operator=(const DD_PartReader&) = delete;
    ~DD_PartReader();

    // Looks up the parts the family classification and the identity texts
    // read; called once while the helper is made.
    void resolveParts();

    // One part by its path through one query.
    MorivaPart* findPart(const CString& path) const;
    MorivaNumValue* findNumPart(const CString& path) const;
    MorivaVisibleString* findTextPart(const CString& path) const;
    std::optional<std::int64_t> readNumber(const CString& path) const;
    std::optional<CString> readText(const CString& path) const;
    // The text into out; out unchanged and false without the part.
    bool readTextInto(const CString& path, CString& out) const;
    // Element index of the list value of object.member, without growing the
    // list; null when there is no such element.
    MorivaPart* findListElement(const CString& objectName, const CString& memberName, int index) const;
    // Resolves "a!b!…" into the query; false unless every reference resolved.
    bool query(ModelInfo& info, const CString& references) const;
    // The same, and every part numeric: the parts in reference order.
    bool queryNumbers(ModelInfo& info, const CString& references, std::span<MorivaNumValue*> parts) const;

    // Names on a list while something is worked out for them (rates, texts
    // of objects that may name each other in file data).
    class InProgressGuard {
    public:
        InProgressGuard(std::vector<CString>& names, const CString& name);
        ~InProgressGuard();
        InProgressGuard(const InProgressGuard&) = delete;
        InProgressGuard& operator=(const InProgressGuard&) = delete;

    private:
        std::vector<CString>& m_names;
    };
    static bool isInProgress(const std::vector<CString>& names, const CString& name);
    // The objects whose rates are being worked out (rates and rate lists of
    // siblings depend on each other).
    std::vector<CString>& ratesInProgress() const { return m_rateInProgress; }
    // The display-list texts being built.
    std::vector<CString>& textsInProgress() const { return m_textInProgress; }

    // The user configuration and the meter configuration texts; empty
    // optionals when their parts were not found.
    std::optional<CString> userConfiguration() const;
    std::optional<CString> meterConfiguration() const;
    bool ucAt(int position, char c) const;
    bool mcAt(int position, char c) const;
    bool tdAt(int position, char c) const;
    bool tdIn(int position, const char* chars) const;
    // The test of the description's family column.
    bool familyTest(const FamilyCharTests& tests) const;

    // The parts looked up once.
    MorivaVisibleString* typeDesignationPart() const;
    MorivaVisibleString* softwareVersionPart() const;
    MorivaNumValue* measurementScalerPart() const;
    MorivaVisibleString* meterConfigurationPart() const { return m_meterConfigurationPart; }
    MorivaVisibleString* userConfigurationPart() const { return m_userConfigurationPart; }
    MorivaNumValue* transmittingContactsPart() const { return m_transmittingContactsPart; }
    MorivaNumValue* articleDefinitionPart() const { return m_articleDefinitionPart; }

    // The identification strings read so far, by logical name: one cache
    // for the configuration-pair family, one for the others.
    TByValueMap<StringKey, CString>& idStringCache(bool configurationPair)
    {
        return configurationPair ? m_configPairIdStringCache : m_idStringCache;
    }

private:
    const DD_Helper& m_helper;
    DeviceDescription* m_description;
    TByValueMap<StringKey, CString> m_idStringCache{DD_Helper::kCacheBuckets};
    TByValueMap<StringKey, CString> m_configPairIdStringCache{DD_Helper::kCacheBuckets};
    mutable MorivaVisibleString* m_typeDesignationPart = nullptr;
    mutable MorivaVisibleString* m_softwareVersionPart = nullptr;
    mutable MorivaNumValue* m_measurementScalerPart = nullptr;
    MorivaVisibleString* m_meterConfigurationPart = nullptr;
    MorivaVisibleString* m_userConfigurationPart = nullptr;
    MorivaNumValue* m_transmittingContactsPart = nullptr;
    MorivaNumValue* m_articleDefinitionPart = nullptr;
    mutable std::vector<CString> m_rateInProgress;
    mutable std::vector<CString> m_textInProgress;
};
