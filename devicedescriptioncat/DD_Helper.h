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
// Positions in the identity texts count from 0. This object keeps the
// identity, the family and the object groups; every other question belongs
// to one area (devicedescriptioncat/meterquery/), which it hands out:
// helper->versions().isVersionB20(). The areas share one part reader.
#include <array>
#include <cstdint>
#include <memory>

#include "base/StringKey.h"
#include "base/TByValueMap.h"
#include "base/TOptionalByValue.h"
#include "devicedescriptioncat/ObjectGroup.h"
#include "platform/CString.h"

class DD_CUConfigAnalyzer;
class DD_Activation;
class DD_Calendar;
class DD_Configuration;
class DD_Designation;
class DD_Families;
class DD_Fields;
class DD_Network;
class DD_Objects;
class DD_Parameters;
class DD_Ratings;
class DD_Texts;
class DD_Versions;
class DD_PartReader;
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

class DD_Helper {
public:
    // The fallback text of a missing type designation.
    static constexpr const char* kNoTypeDesignation = "HabIchNicht";
    static constexpr int kCacheBuckets = 1009;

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

    // ---- the areas: the questions of each, in devicedescriptioncat/meterquery/.

    DD_Versions& versions();
    const DD_Versions& versions() const;
    DD_Designation& designation();
    const DD_Designation& designation() const;
    DD_Configuration& configuration();
    const DD_Configuration& configuration() const;
    DD_Families& families();
    const DD_Families& families() const;
    DD_Fields& fields();
    const DD_Fields& fields() const;
    DD_Ratings& ratings();
    const DD_Ratings& ratings() const;
    DD_Network& network();
    const DD_Network& network() const;
    DD_Calendar& calendar();
    const DD_Calendar& calendar() const;
    DD_Activation& activation();
    const DD_Activation& activation() const;
    DD_Parameters& parameters();
    const DD_Parameters& parameters() const;
    DD_Objects& objects();
    const DD_Objects& objects() const;
    DD_Texts& texts();
    const DD_Texts& texts() const;

private:
    DeviceDescription* m_description;
    // Made before the areas, which keep a reference to it.
    std::unique_ptr<DD_PartReader> m_parts;
    // The areas, made, handed out and destroyed in meterquery/DD_HelperAreas.cpp.
    struct Areas;
    struct AreasDeleter {
        void operator()(Areas* areas) const;
    };
    static std::unique_ptr<Areas, AreasDeleter> makeAreas(DD_Helper& helper, DD_PartReader& parts);
    std::unique_ptr<Areas, AreasDeleter> m_areas;
    TByValueMap<StringKey, ObjectGroup> m_objectGroups{kCacheBuckets};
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
};
