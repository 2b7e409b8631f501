#pragma once
// The meter query object of one device description: what the meter type
// behind the description offers. Every view model, view, converter, access
// strategy and visitor asks it: the meter family, the identity texts, the
// objects by group code, and a long list of feature questions read from the
// type designation, the software version, the user configuration and a few
// parts.
//
// The description creates it on first use and makes a new one whenever its
// object set is replaced, so that nothing here points at objects that are
// gone. Queries never fail loudly: a missing part or a text that is too short
// gives the stated default. Queries write no part; the few operations that
// do are named for what they write (normalise, update, set, activate).
//
// Positions in the identity texts count from 0. The implementation is split
// by area over the DD_Helper_*.cpp files; the declarations of each area are
// in the DD_Helper_*.h beside it (DD_Helper_Support.cpp's in
// DD_Helper_Availability.h), a part of the class body below. This header
// keeps the identity questions, the part lookups and the state they share.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "base/StringKey.h"
#include "base/TByValueMap.h"
#include "base/TOptionalByValue.h"
#include "devicedescriptioncat/ObjectGroup.h"
#include "platform/CString.h"

class DD_CUConfigAnalyzer;
class DeviceDescription;
class ModelInfo;
class MorivaNumValue;
class MorivaObject;
class MorivaPart;
class MorivaVisibleString;

// The meter families; at most one holds for a description, none while it has
// no type designation.
enum class MeterFamily : std::uint8_t { None, Classic, ConfigurationPair, FamilyI, FamilyPQR, FamilyT, FamilyM };
inline constexpr int kMeterFamilyCount = 7;

// One character test per family (a column for each MeterFamily value, None
// first): the tables of the per-family feature questions.
struct FamilyCharTest {
    enum Source : std::uint8_t { Never, Always, Designation, UserConfiguration, MeterConfiguration };
    Source source = Never;
    int position = 0;
    // The character at the position is one of these (with negate: none of
    // them).
    const char* chars = "";
    bool negate = false;
    // The result for a text that is too short or absent.
    bool whenShort = false;
};
using FamilyCharTests = std::array<FamilyCharTest, kMeterFamilyCount>;

// A software-version range: the letter and the number after it.
struct VersionRange {
    enum Mode : std::uint8_t {
        AnyCase,       // at least two characters, the letter in any case
        ExactLetter,   // exactly three characters, the capital letter
        CaseSensitive, // more than two characters, the capital letter
    };
    char letter;
    Mode mode;
    int low;
    int high;
};

class DD_Helper {
public:
    // The fallback text of a missing type designation.
    static constexpr const char* kNoTypeDesignation = "HabIchNicht";
    static constexpr int kCacheBuckets = 1009;
    static constexpr int kFamilyTableSize = 11;
    static constexpr int kCommunicationUnitFamily = 10;

    DD_Helper(DeviceDescription* description, bool isSecondGeneration);
    DD_Helper(const DD_Helper&) = delete;
    DD_Helper& operator=(const DD_Helper&) = delete;
    virtual ~DD_Helper();

    // ---- identity, families and object groups

    // Recomputes the family flags and the CU configuration flag; called again
    // by whoever changes the type designation or the user configuration.
    void classifyFamily(bool isSecondGeneration);
    MeterFamily getMeterFamily() const;
    // "HabIchNicht" without the part, never empty.
    CString getTypeDesignation() const;
    // Empty without the part.
    CString getSoftwareVersion() const;
    CString getCuConfigurationId() const;
    // Made on first use for second-generation descriptions; null otherwise.
    DD_CUConfigAnalyzer* getCuConfigAnalyzer() const;
    // Null unless the code has exactly three characters and names a group;
    // letter case does not count.
    ObjectGroup* getObjectGroup(const CString& code) const;
    // The number after the group code, modulo 256; -1 for three characters
    // or fewer.
    static int getObjectIndex(const CString& objectName);
    DeviceDescription* getDeviceDescription() const { return m_description; }
    // "|1|2|...|99|".
    const CString& getObjectIndexList() const { return m_objectIndexList; }

    bool isClassicFamily() const { return m_classic; }
    bool hasUserConfiguration() const { return m_configurationPair; }
    bool isFamilyI() const { return m_familyI; }
    bool isFamilyPQR() const { return m_familyPQR; }
    bool isFamilyT() const { return m_familyT; }
    bool isFamilyM() const { return m_familyM; }
    // The program ran as tool kind 1 when this object was made.
    bool isVariantOne() const { return m_variantOne; }
    bool isCuConfigD() const { return m_cuConfigD; }
    bool isNotFamilyITM() const;

    // Basic features of the type designation (or the user configuration).
    bool hasDemand() const;
    bool hasTou() const;
    bool hasStoredValues() const;
    bool hasInstantaneousValues() const;
    bool hasDemandMonitoring() const;
    bool hasControlTable() const;
    bool hasPrimaryValues() const;
    bool hasReactive() const;
    bool hasRcr() const;
    bool hasPowerFactor() const;
    bool hasUserConfigR17() const;
    int getDesignationDigit14() const;
    int getDesignationDigit15() const;

    // The questions of each area. Each header opens with its public questions
    // and may end in private helpers: the access is stated again after them.
#define DD_HELPER_CLASS_BODY
#include "devicedescriptioncat/DD_Helper_Versions.h"
#include "devicedescriptioncat/DD_Helper_Designation.h"
#include "devicedescriptioncat/DD_Helper_Configuration.h"
#include "devicedescriptioncat/DD_Helper_Fields.h"
#include "devicedescriptioncat/DD_Helper_Network.h"
#include "devicedescriptioncat/DD_Helper_Calendar.h"
#include "devicedescriptioncat/DD_Helper_Families.h"
#include "devicedescriptioncat/DD_Helper_Ratios.h"
#include "devicedescriptioncat/DD_Helper_Units.h"
#include "devicedescriptioncat/DD_Helper_Parameters.h"
#include "devicedescriptioncat/DD_Helper_Keywords.h"
#include "devicedescriptioncat/DD_Helper_Availability.h"
#include "devicedescriptioncat/DD_Helper_LogicalNames.h"
#include "devicedescriptioncat/DD_Helper_QuantityCodes.h"
#include "devicedescriptioncat/DD_Helper_Activation.h"
#include "devicedescriptioncat/DD_Helper_ObjectHelpers.h"
#include "devicedescriptioncat/DD_Helper_ObjectLists.h"
#include "devicedescriptioncat/DD_Helper_IdStrings.h"
#include "devicedescriptioncat/DD_Helper_CompositeTexts.h"
#include "devicedescriptioncat/DD_Helper_DisplayListTexts.h"
#include "devicedescriptioncat/DD_Helper_FrameTexts.h"
#include "devicedescriptioncat/DD_Helper_ReferenceTexts.h"
#include "devicedescriptioncat/DD_Helper_TreeTexts.h"
#include "devicedescriptioncat/DD_Helper_DetailTexts.h"
#include "devicedescriptioncat/DD_Helper_Identification.h"
#undef DD_HELPER_CLASS_BODY

private:
    // One part by its path through one query; null when it is missing or of
    // another kind. Failed queries are traced.
    MorivaPart* findPart(const CString& path) const;
    MorivaNumValue* findNumPart(const CString& path) const;
    MorivaVisibleString* findTextPart(const CString& path) const;
    std::optional<std::int64_t> readNumber(const CString& path) const;
    std::optional<CString> readText(const CString& path) const;
    // The text into out; out unchanged and false without the part.
    bool readTextInto(const CString& path, CString& out) const;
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
    // Element index of the list value of object.member, without growing the
    // list; null when there is no such element.
    MorivaPart* findListElement(const CString& objectName, const CString& memberName, int index) const;
    // Resolves "a!b!…" into the query; false unless every reference resolved.
    bool query(ModelInfo& info, const CString& references) const;
    // The same, and every part numeric: the parts in reference order.
    bool queryNumbers(ModelInfo& info, const CString& references, std::span<MorivaNumValue*> parts) const;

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

    DeviceDescription* m_description;
    TByValueMap<StringKey, ObjectGroup> m_objectGroups{kCacheBuckets};
    TByValueMap<StringKey, CString> m_idStringCache{kCacheBuckets};
    mutable MorivaVisibleString* m_typeDesignationPart = nullptr;
    mutable MorivaVisibleString* m_softwareVersionPart = nullptr;
    mutable MorivaNumValue* m_measurementScalerPart = nullptr;
    MorivaVisibleString* m_meterConfigurationPart = nullptr;
    MorivaVisibleString* m_userConfigurationPart = nullptr;
    MorivaNumValue* m_transmittingContactsPart = nullptr;
    MorivaNumValue* m_articleDefinitionPart = nullptr;
    TByValueMap<StringKey, CString> m_configPairIdStringCache{kCacheBuckets};
    mutable TOptionalByValue<DD_CUConfigAnalyzer> m_cuConfigAnalyzer;
    CString m_objectIndexList;
    bool m_classic = false;
    bool m_configurationPair = false;
    bool m_familyI = false;
    bool m_familyPQR = false;
    bool m_variantOne = false;
    bool m_familyT = false;
    bool m_secondGeneration = false;
    bool m_cuConfigD = false;
    bool m_familyM = false;
    // The objects whose rates are being worked out (rates and rate lists of
    // siblings depend on each other).
    mutable std::vector<CString> m_rateInProgress;
    // The display-list texts being built.
    mutable std::vector<CString> m_textInProgress;
};

// The object's "IdString" and "DynamicName" parts when they are visible
// strings.
bool getIdStringPart(MorivaObject* object, MorivaVisibleString*& part);
bool getDynamicNamePart(MorivaObject* object, MorivaVisibleString*& part);
// The text of the object's "IdString"; empty without it.
CString getIdStringText(MorivaObject* object, bool leftTrim);
// The text of the object's "DynamicName"; empty without it.
CString getDynamicNameText(MorivaObject* object);
// The string-table text in brackets: "(text)", or " (text)".
CString formatTextInBrackets(int textId, bool leadingBlank);
