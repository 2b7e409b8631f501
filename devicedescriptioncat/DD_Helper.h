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
// by area over the DD_Helper_*.cpp files.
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
    // Whether the meter type supports the object's index within its group.
    virtual bool isObjectSupported(const CString& objectName) const;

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

    // ---- software versions; an argument of "" means the meter's own

    bool isVersionB20() const;
    bool isVersionB20Plus() const;
    bool isVersionB21Plus() const;
    bool isVersionB22Plus() const;
    bool isVersionB23Plus() const;
    bool isVersionB24Plus() const;
    bool isVersionB30Plus() const;
    bool isVersionB31Plus() const;
    bool isVersionB32Plus() const;
    bool isVersionB33Plus(const CString& version = CString()) const;
    bool isVersionB40Plus(const CString& version = CString()) const;
    bool isVersionB41Plus(const CString& version = CString()) const;
    bool isVersionB40() const;
    bool isVersionB14() const;
    bool isVersionH01Plus() const;
    bool isVersionH02To89() const;
    bool isVersionH03To89() const;
    bool isVersionH04To79() const;
    bool isVersionH80To89() const;
    bool isVersionH90() const;
    bool isVersionH03() const;
    bool isVersionI02Plus() const;
    bool isVersionI03Plus(const CString& version = CString()) const;
    bool isVersionI05Plus() const;
    bool isVersionI06Plus(const CString& version = CString()) const;
    bool isVersionP02Plus() const;
    bool isVersionP03Plus(const CString& version = CString()) const;
    bool isVersionP04Plus(const CString& version = CString()) const;
    bool isVersionP04(const CString& version = CString()) const;
    bool isVersionP05Plus(const CString& version = CString()) const;
    bool isVersionP05(const CString& version = CString()) const;
    bool isVersionP06Plus(const CString& version = CString()) const;
    bool isVersionP07Plus(const CString& version = CString()) const;
    bool isVersionP08Plus(const CString& version = CString()) const;
    bool isVersionP08(const CString& version = CString()) const;
    bool isVersionP09Plus(const CString& version = CString()) const;
    bool isVersionP09(const CString& version = CString()) const;
    bool isVersionP50Plus(const CString& version = CString()) const;
    bool isVersionP50(const CString& version = CString()) const;
    bool isVersionQ01Plus(const CString& version = CString()) const;
    bool isVersionQ02Plus(const CString& version = CString()) const;
    bool isVersionQ03Plus(const CString& version = CString()) const;
    bool isVersionR01Plus(const CString& version = CString()) const;
    bool isVersionR02Plus(const CString& version = CString()) const;
    bool isVersionR03Plus(const CString& version = CString()) const;
    bool isVersionR03(const CString& version = CString()) const;
    bool isVersionR05Plus(const CString& version = CString()) const;
    bool isVersionR06Plus(const CString& version = CString()) const;
    bool isVersionR07Plus(const CString& version = CString()) const;
    bool isVersionM13Plus() const;
    bool isVersionM14() const;
    bool isVersionM40() const;
    bool isVersionM40Plus() const;
    bool isVersionTx0(const CString& version = CString()) const;
    bool isVersionT0x() const;
    bool isVersionTLastDigitAbove1() const;
    bool isVersionT04To19() const;
    bool isVersionT04To19OrT24Plus() const;
    bool isVersionT04T05OrT23Plus() const;
    bool isVersionT05To19() const;
    bool isVersionT05To19OrT25Plus() const;
    bool isVersionT22() const;
    bool isVersionT23() const;
    bool isVersionT23Plus() const;
    bool isVersionTAbove23() const;
    bool isVersionT25Plus() const;
    bool isCuVersionD71To89() const;
    bool isCuVersionD72To89() const;
    bool isCuVersionD81To89() const;
    bool isCuVersion45To89() const;
    // The letter's character code times 100 plus the last two digits; 0
    // without a version.
    int getSoftwareVersionNumber() const;
    bool isSameVersionLine(const CString& version) const;

    // ---- the type designation

    bool hasLoadProfile() const;
    bool hasSecondLoadProfile() const;
    bool hasIntegrationPeriod() const;
    bool hasTariffs() const;
    bool hasTouLetterT() const;
    bool hasTouLetterX() const;
    bool isDesignationLetterB() const;
    bool hasExtensionBoard() const;
    bool hasDesignationDigit5At16() const;
    bool hasDesignationDigit6At16() const;
    bool hasDesignationAOrL19() const;
    bool hasShortMessageSystem() const;
    bool hasIntegratedCom() const;
    bool hasExternalCom() const;
    bool hasComBoard() const;
    bool hasComBoardKind4() const;
    bool hasComBoard2Or4() const;
    bool hasPowerQualityMonitoring() const;
    bool hasTamperMonitoring() const;
    bool hasAntiTampering() const;
    bool hasDesignationT27() const;
    bool hasLetterF26() const;
    bool hasLetterS25() const;
    bool hasLetterS26() const;
    bool hasLetterS29() const;
    bool hasLetterH29() const;
    bool hasLetterP31() const;
    bool hasLetterC36() const;
    bool hasDesignationA27() const;
    bool hasDesignationD28() const;
    bool hasAlertLed() const;
    bool hasBreaker() const;
    bool hasLetterB() const;
    bool isVariantLetterF() const;
    bool isVariantLetterT() const;
    bool isDesignationChar2F() const;
    bool isDesignationChar2P() const;
    bool isDesignationChar23T() const;
    bool isDesignationChar32P() const;
    bool isDesignationChar33N() const;
    bool isDesignationChar35G() const;
    bool isDesignationChar36L() const;
    bool isDesignationCharT8NonZero() const;
    bool isDesignationCode32Or45To47() const;
    bool hasPqFunctions() const;
    bool hasAlerts() const;
    bool hasReactiveCalculation() const;
    bool hasExtPowerQuality() const;
    bool hasSummationChannel() const;
    bool hasExtendedAlarms() const;
    bool isB40WithVariant5() const;
    bool isCalendarBaseG() const;
    // Kind 0 to 5: the hardware-variant letter "S" or " ", "E", "M", "T",
    // "N", "K".
    bool isHardwareVariant(int kind) const;
    bool isHardwareVariantN() const;

    // ---- the user configuration and the meter configuration (the
    // configuration-pair family)

    bool isConfigClass2() const;
    bool isConfigClass4() const;
    bool isConfigClass6() const;
    bool isConfigClass7() const;
    bool isConfigClass8() const;
    bool hasUserConfigS4() const;
    bool isApparent() const;
    bool hasFrequencyMonitoring() const;
    bool hasPowerMonitoring() const;
    bool hasUserConfigQ10() const;
    bool hasUserConfigA12() const;
    bool hasVoltageQuality() const;
    bool isConfigR4() const;
    bool hasThd() const;
    bool hasQuadrantSplit() const;
    bool hasStom() const;
    bool hasSnapshot() const;
    bool hasUserConfigN20() const;
    bool hasUserConfigS24() const;
    bool isSlidingDemand() const;
    bool isVersionH03To89WithA() const;
    bool hasEnergyProfile() const;
    bool hasStoredValuesQJ() const;
    bool isWireW() const;
    bool isWireR() const;
    bool isMeterConfigChar11NotP() const;

    // ---- articles, the communication unit and single parts

    bool isBmArticle() const;
    bool isCuArticle() const;
    bool hasCsSignal() const;
    bool isOpDescription() const;
    bool isCuTypeT() const;
    bool isCuConfigT6() const;
    bool isTransmittingContacts1() const;
    bool isTransmittingContacts2() const;
    bool isTransmittingContacts3() const;
    bool isInStoredValuesCaptureList(const CString& name) const;
    bool isIndexWithinLimit(bool active, const CString& code, const CString& name, int limit) const;
    bool isObjectIndex7To13(const CString& name) const;
    bool isLossProcessing(const CString& name) const;
    bool isSummationQuantityName(const CString& name) const;
    bool isApparentCalculationZero() const;
    bool isStrongDcFieldSignal16() const;
    bool isMaximumCurrentCode16() const;
    // "01" when "CFG01.Num.0.17" is 1, else "00".
    CString getNum17Code() const;

    // ---- single fields of the identity texts

    CString getFamilyLetter() const;
    CString getVariantDigit() const;
    CString getCurrentRangeCode() const;
    int getCurrentRangeIndex() const;
    CString getDesignationChar2(bool keepSwitchable = false) const;
    CString getDesignationChar5() const;
    CString getDesignationChar7() const;
    CString getDesignationChar16() const;
    CString getDesignationChar20() const;
    CString getDesignationChar39() const;
    CString getComBoardCode() const;
    int getDesignationCode14() const;
    // The index of the four-digit code at 14..17; -1 for an unknown code.
    int getDesignationCodeIndex(bool merge) const;
    int getDesignationCode19() const;
    int getERegCount() const;
    int getDesignationDigit4() const;
    int getDesignationDigitT6() const;
    int getTariffDigit() const;
    int getTDesignationDigit9() const;
    CString getDesignationCharT3() const;
    char getDesignationCharT6() const;
    int getDesignationCodeT12() const;
    CString getDesignationCharT13() const;
    CString getUserConfiguration() const;
    // The CU's software version into out (out unchanged and false without it).
    bool getCuSoftwareVersion(CString& out) const;
    CString getMeterTypeName() const;
    CString getMeterTypeShortName() const;

    // ---- network, losses and meter settings

    // The network letter: "M" four-wire, "F" three-wire, "Y" switchable
    // (resolved by the setting unless keepSwitchable), "C"; empty for none.
    CString getNetworkType(bool keepSwitchable) const;
    bool isFourWire() const;
    bool isThreeWire() const;
    bool isTwoWire() const;
    bool isNWire() const;
    bool hasLosses() const;
    bool hasTotalLossesActive() const;
    bool hasTotalLossesReactive() const;
    bool hasPositiveNetActive() const;
    bool hasNegativeNetActive() const;
    bool hasPositiveNetReactive() const;
    bool hasNegativeNetReactive() const;
    CString getRelatedEnergyRegisters(const CString& name, bool follow) const;
    // 50, 60 or 16 Hz; 0 when unknown.
    int getNominalFrequency() const;
    bool isEmbeddedCoil2() const;
    bool isDaylightSavingEnabled() const;
    CString findInputSignalObject(const CString& signal) const;
    CString getResetSourceText(MorivaObject* object) const;

    // ---- tariff calendar and profile memory

    int getMaxDayProfiles() const;
    int getSwitchingTimeCount() const;
    int getSpecialDayCount() const;
    void getCalendarLimits(int& seasons, int& dayProfiles, int& specialDays, int& switchingTimes,
                           int& totalSwitchingTimes, int& scriptBits) const;
    // Writes the active calendar's name; nothing without the part.
    void setIdn12OctetValue(const CString& text);
    int getMemoryBlockSize() const;
    int getMemoryBlockCount() const;
    // Block counts of the profile areas from their start addresses; d only
    // from B31 on. Always true.
    bool splitProfileMemory(unsigned eventLogStart, unsigned storedValuesStart, unsigned loadProfileStart, int& a,
                            int& b, int& c, unsigned loadProfile2Start, int& d) const;

    // ---- families, firmware generations and the communication unit

    // Index 0 to 10; empty otherwise.
    static CString getFamilyName(int index);
    // -1 for an empty or unknown name (letter case counting).
    static int findFamilyIndex(const CString& name);
    // Lets the database requests know the family names.
    static void installFamilyTable();
    static int getFamilyIndexFromVersion(const CString& softwareVersion, const CString& cuVersion,
                                         bool isCommunicationUnit);
    static CString getFirmwareGenerationCode(int entry, int familyIndex);
    static void getBasicCurrentByCode(int code, int familyIndex, float& amperes, CString& text);
    static CString getNominalCurrentCodeText(int code, int familyIndex);
    // The code of "CFG02.FirmwareVersion.0" ("D42" …); "Missing Definition"
    // for a number outside the table; empty without the part.
    CString getCuFirmwareVersionCode() const;
    CString getCuExtendedFirmwareVersion() const;
    CString getCuExtendedFirmwareVersionField() const;
    CString getPisString21() const;
    CString getFacePlateDefaultValueType() const;
    CString getNominalVoltageText() const;
    CString getBasicCurrentString() const;
    CString getCuType() const;
    int getCuHardwareId() const;
    bool isCuKind1To3() const;
    bool isCuKind4() const;
    // Base name of the configuration's default-value file, or empty.
    CString getConfigDefaultsFileName() const;
    bool applyDefaultValues(const CString& fileName);
    bool hasDemandMonitorObjects() const;
    bool hasLossesEnabled() const;
    CString getLossRegisterCodeList() const;
    void activateLossRegisters();
    void deactivateLossRegisters();
    void deactivateUnusedSignalSources();

    // ---- ratios, primary values and nominal ratings

    // Turns a phase-to-neutral primary voltage into a line value (once);
    // the primary voltage afterwards, 0 when a part is missing or the ratio
    // has no integer part.
    int normalisePrimaryVoltage();
    // The nominal voltage: the stored one, or computed from the primary
    // voltage and the ratio while it is 0 (nothing is written); 0 without a
    // usable ratio.
    int getNominalVoltage() const;
    // Stores the computed nominal voltage while the part holds 0 (after
    // normalising the primary voltage); the value of the part afterwards.
    int updateNominalVoltage();
    int getLineVoltage() const;
    void getNominalVoltageLimits(int& lower, int& upper, bool& wide, bool phaseValues) const;
    bool isNominalVoltageInRange(int lineVoltage) const;
    // Code to amperes (amperes must be 0), or amperes to code (code 0).
    bool convertMaximumCurrent(int& code, float& amperes) const;
    float getMaximumCurrent() const;
    void getBasicCurrentText(float& amperes, CString& text) const;
    void computeLedPulseValues(float& lowerAmperes, float& upperAmperes) const;
    bool isMaximumCurrentAllowed(int code) const;
    // Computes and writes "PRV01.MaxPrimaryPower.0".
    std::uint64_t updateMaxPrimaryPower(std::uint64_t& basicPower);
    int getMaximumCurrentRating() const;
    std::uint64_t getPrimaryPowerLimitCp() const;
    int getDisplayResolutionIndex() const;

    // ---- units, scalers and resolutions

    void setUnitFromQuantity(const CString& objectName);
    void applyRegisterResolution(const CString& registerName, bool useGroup5);
    bool isMeasurementScalerOne() const;
    bool isScaleFactorNotOne() const;
    CString getPrimaryValueText(const CString& objectName, bool withLabel) const;
    // The DLMS unit code of a unit text; 255 for any other.
    static int getUnitCode(const CString& unitText);

    // ---- parameter helpers

    double getVoltageRatio(MorivaNumValue* part = nullptr) const;
    double getCurrentRatio(MorivaNumValue* part = nullptr) const;
    int getTotalRatio() const;
    // Writes "PRV01.MaxPrimaryPower.0"; 0 when a part is missing.
    std::uint64_t computeMaxPrimaryPowerFromSecondary(std::uint64_t& nominalPower);
    void updateEnergyFactor();
    int getInstantaneousScaler() const;
    bool isInstantaneousScalerMinus1() const;
    int getVoltageScalerDefault() const;
    int getCurrentScalerDefault(int instantaneousScaler) const;
    int getAngleScalerDefault() const;
    int getAnglePrePointDigitsDefault() const;
    bool isBruttoNettoACTPCAZero() const;
    bool isBruttoNettoACTNCAZero() const;
    bool isBruttoNettoREAPCRZero() const;
    bool isBruttoNettoREANCRZero() const;
    int getDefaultProfileSize(const CString& profileName) const;
    int getNominalVoltageRangeCode() const;
    int getExtensionBoard() const;
    static CString getInstantaneousGroupList();
    CString getInstantaneousGroupListExt(bool flag) const;

    // ---- feature keyword expressions ("DEMAND,TOU&&P05+")

    bool evaluateFeatureExpression(CString expression) const;
    bool evaluateFeatureList(CString list) const;

    // ---- objects on the meter type

    // Whether the object exists on the meter type (a pair "A+B": A).
    bool isObjectAvailable(const CString& objectName) const;
    // The logical name the object takes on the meter type: "00007F000000"
    // for an unavailable object unless skipped; with resolvePlaceholders
    // every placeholder filled, and then empty unless the name is six octets
    // (or the group has none).
    CString getObisCode(const CString& objectName, bool skipAvailabilityCheck, bool resolvePlaceholders) const;

    // ---- measured-quantity codes

    CString getQuantityCodeC(int processing, int phase, int quadrants, int quadrantOperation) const;
    CString getQuantityCodeE(int processing, int phase, int quadrants, int quadrantOperation) const;
    // False (outputs 0) for a code without a quantity.
    bool parseQuantityCodeC(CString code, int* processing, int* phase, int* quadrants, int* quadrantOperation) const;
    // False, outputs untouched, unless the name has 12 characters.
    bool parseLogicalName(CString logicalName, int* a, int* b, int* c, int* processing, int* phase, int* quadrants,
                          int* quadrantOperation, int* d) const;
    CString selectAllQuadrantObjects(CString objectList) const;

    // ---- activation, rates, source quantities and unit texts

    bool setObjectsActive(const CString& list);
    bool setObjectsInactive(const CString& list);
    CString getSourceQuantityName(CString name) const;
    CString getUnitText(CString name) const;
    CString getScaledUnitText(CString name) const;
    // The rate in value group E, else the first free one; -1 for an
    // available object without logical name or source quantity, and for one
    // whose rate is being worked out already.
    int getDynamicNameEField(CString name) const;
    void setDynamicNameEField(CString name, int rate);
    // The free rates, "|"-separated.
    CString getRateList(CString name) const;
    int getMaximumPages(CString name) const;
    bool isTotalRatioOne() const;
    MorivaObject* findObjectByDynamicName(const CString& logicalName) const;

    // ---- single objects

    MorivaObject* findObject(const CString& name) const;
    static MorivaNumValue* getObjectStatePart(MorivaObject* object);
    bool isObjectStateOne(const CString& name) const;
    bool hasDynamicNameText(const CString& name) const;
    bool isDynamicNameActive(const CString& name) const;
    bool setObjectActive(MorivaObject* object, bool active);
    bool setObjectsActiveFlag(const CString& list, bool active);
    bool isFourQuadrantQuantity(CString name) const;
    void keepRegistersResetSourceBelow4(CString& list) const;
    void keepRegistersResetSourceAbove3(CString& list) const;
    CString removeRegistersByValueGroupD(CString list, const CString& filter) const;
    CString getQuantityUnit(CString name) const;
    bool setPartFromText(const CString& path, const CString& text);
    CString getMeasuredQuantity1(const CString& name) const;
    CString getMeasuredQuantity2(const CString& name) const;
    CString getMeasuredQuantity3(const CString& name) const;
    CString getIdStringByName(const CString& name, const CString& option);
    CString getMurConfigId(int number) const;

    // ---- object lists ("ERG,ERT01,MQT01+MQT02,ERG01-SV")

    CString expandObjectList(CString list, bool onlyAvailable = false, bool resetSourceAbove3 = false,
                             bool resetSourceBelow4 = false, const CString& exclusions = CString(),
                             bool skipAllQuadrantQuantities = false) const;
    CString restrictObjectList(CString list, CString allowed, bool onlyAvailable, bool includeSecondaryValues,
                               bool stripListBrackets) const;
    // The objects of the list that callers hide: not available, or named
    // by alsoHidden.
    CString expandObjectListForGroups(const CString& list, const CString& alsoHidden) const;
    CString getCaptureRegisterList(const CString& objectName, bool omitWithResetSource) const;

    // ---- identification strings

    CString lookupIdString(MorivaObject* object, const CString& logicalName);
    bool loadIdStringFile(const CString& path, bool fresh);
    void reloadIdStrings(const CString& softwareVersion);
    CString getIdString(const CString& objectName, bool leftTrim) const;
    bool showsBField() const;
    CString getObjectLabel(MorivaObject* object, int textId, bool withLogicalName, bool separatorTab,
                           bool rawIdString) const;

    // ---- register texts (string-table texts; L: the long form)

    // L: "first (second)", else the first text.
    CString getPairText(bool longForm, int firstId, int secondId) const;
    CString getPhaseText(int phase, bool longForm) const;
    // outFlag becomes the long-form flag for the loss texts that carry the
    // phase; the caller sets it before.
    CString getQuadrantText(int processing, int quadrants, int operation, int phase, bool longForm, bool& outFlag,
                            const CString& objectName) const;
    // Flags: 1 quadrants, 2 phase, 4 reverse stop.
    CString getMeasuredQuantityText(CString name, int flags, bool longForm) const;
    // Flags: 1 medium, 2 channel, 4 pulse weight, 8 quadrants and phase.
    CString getExternalInputText(CString name, int flags) const;
    CString getMonitorPrimaryValueText(MorivaObject* monitor) const;
    CString getSecondaryValuesText(MorivaObject* object) const;
    // ---- display-list texts ("ER1 (1.8.1 ; ME1 +A)")

    CString getDisplayListText(CString text) const;
    CString getObjectDisplayListText(MorivaObject* object) const;
    CString getDynamicNameTextByName(const CString& name) const;

    // ---- frame texts ("Demand Monitor 3", "TI-KA") and register-list helpers

    CString getFrameText(CString name) const;
    CString getObjectFrameText(MorivaObject* object) const;
    // The control signal that drives the object, with its rate when asked.
    CString getControlSignalText(MorivaObject* object, bool withRate) const;
    // Character 17 of the user configuration (configuration-pair family);
    // NUL otherwise.
    char getUserConfigurationChar17() const;
    // The entries of the comma list that measure losses (configuration-pair
    // family; other families get the list back).
    CString filterLossesQuantities(const CString& list) const;

    // ---- reference texts ("ER1 (1.8.1 ; ME1 +A) Energy", "[1.8.1] Energy 1 +A")

    CString getReferenceText(CString name) const;
    CString getObjectReferenceText(MorivaObject* object) const;
    CString getObisReferenceText(CString name) const;
    CString getObjectObisReferenceText(MorivaObject* object) const;

    // ---- detail texts (lines separated by "\n\t")

    CString getObjectDetailText(CString name) const;
    CString getObjectDetailTextOf(MorivaObject* object) const;

    // The text with its placeholders "acmdt" filled from the logical name at
    // the positions the mask (a pattern) gives them.
    CString fillLogicalNamePlaceholders(const CString& text, const CString& logicalName, CString mask) const;

    // ---- object and identification helpers

    void setObjectActiveByAvailability(const CString& objectName);
    // Runs the identification-string validation: GUI thread only.
    void updateIdStrings(const CString& objectList, bool freeText);
    CString findObjectsByDynamicName(const CString& logicalName) const;
    CString getIdentificationText(bool deviceIdentification) const;
    bool readSoftwareVersion(CString& out) const;
    bool writeSoftwareVersion(const CString& version);
    int getDisplayTime(const CString& objectName, bool second) const;
    void setDisplayTime(const CString& objectName, int value, bool second);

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
    bool versionIn(const VersionRange& range, const CString& version = CString()) const;
    bool versionIs(const char* text, const CString& version = CString()) const;
    bool cuVersionIn(int low, int high) const;
    // P05+ (exact P 5..49), R05+ or P50+: the lines with the character-39
    // hardware variant.
    bool isVersionP05R05OrP50() const;
    bool lossSwitchOn(const char* path) const;
    bool bruttoNettoZero(const char* path) const;
    // The nominal voltage computed while the part holds 0.
    int computeNominalVoltage(bool& known) const;
    // The primary voltage after normalising, without writing it: 0 without
    // its parts, none without a usable ratio.
    std::optional<std::uint64_t> normalisedPrimaryVoltage(bool& changed) const;
    std::uint64_t maxPrimaryPowerFromSecondary(std::uint64_t& nominalPower, bool write) const;
    bool evaluateKeyword(const CString& keyword) const;

    bool isImcSupported(int index) const;
    bool isLimitedAvailable(const CString& name) const;
    bool isFreeAvailable(const CString& code, int index) const;
    bool isCtsAvailable(const CString& name, int index) const;
    bool isRuledAvailable(const CString& name, const CString& code, int index) const;
    bool activationDelayRule(const CString& name, bool reached) const;
    bool isErgAvailable(const CString& name, int index) const;
    bool isGdoAvailable(const CString& name, int index) const;
    bool isIvqAvailable(const CString& name, int index) const;
    // P05+, R05+ or P50+ with the hardware letter "T" at 39.
    bool isHardwareLetterT() const;
    CString getDynamicNameText(const CString& objectName) const;
    CString getObisPattern(const CString& name, bool resolvePlaceholders) const;
    CString getDemandPattern(const CString& name, const CString& tail, bool summationRule) const;
    CString getErtPattern(const CString& name, int index, bool resolvePlaceholders) const;
    void fillObisPlaceholders(const CString& name, CString& pattern) const;
    // The object's logical name, or for a DMC, PMC or GDO object without
    // one (from B21 on) the one it is taken from.
    CString getStoredOrDerivedLogicalName(const CString& name) const;
    void keepRegistersByResetSource(CString& list, bool aboveThree) const;
    CString getMeasuredQuantityText(CString name, int which) const;
    CString getGroupNames(const CString& code, bool onlyAvailable) const;
    TByValueMap<StringKey, CString>& idStringCache();
    void loadIdStringFiles(const CString& softwareVersion);
    CString getOtherDisplayListText(const CString& code, const CString& first) const;
    CString getEventCounterFrameText(MorivaObject* object, const CString& name, int index) const;
    CString getSwitchingFrameText(const CString& name, const CString& code, int index) const;
    // The kind text of a general data object; 0 for none.
    int getGdoKindText(int index) const;
    // The kind text of a group with an index table (second: a text after
    // it); 0 for an index without one, -1 for a group without a table.
    int getIndexedKindText(const CString& code, int index, int& second) const;
    CString getAllQuadrantsText(int processing, int operation, int phase, bool longForm, bool& outFlag,
                                const CString& objectName) const;
    bool evaluateVersionPattern(const CString& keyword, bool& matched) const;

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
