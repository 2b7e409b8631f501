// The Tav configuration's value text: written for the view, and read back
// into the parts and the type designation.
#include <vector>

#include "base/Conversion.h"
#include "base/ToolKind.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigDefault_TAV.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationChange.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationTAVModel.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationTAVTables.h"

using namespace tavTables;

namespace {

constexpr int kHeadFields = 22;
constexpr int kLongBlock = 10;
constexpr int kShortBlock = 6;

CString numberText(std::int64_t value)
{
    return int32ToString(static_cast<std::int32_t>(value));
}

// The field, empty past the end.
CString at(const std::vector<CString>& f, int i)
{
    return i < static_cast<int>(f.size()) ? f[static_cast<std::size_t>(i)] : CString();
}

// Maximum current in whole amperes by code, as the database edition keeps it.
std::int64_t wholeAmperes(std::int64_t code)
{
    switch (code) {
    case 1: return 1;
    case 2:
    case 3: return 2;
    case 4: return 4;
    case 5: return 6;
    case 6: return 10;
    case 7: return 40;
    case 8: return 60;
    case 9: return 80;
    case 10: return 100;
    case 11: return 120;
    case 13: return 125;
    case 14: return 1;
    case 16: return 160;
    default: return 0;
    }
}

} // namespace

// Which fields a value text of the meter has, and where.
struct ConfigurationTAVModel::Layout {
    bool shortBlock = false;
    bool version5 = false;
    bool version6 = false;

    int designationField() const { return kHeadFields + (shortBlock ? kShortBlock : kLongBlock); }
    int tailField() const { return designationField() + 2; }
    // The hardware-variant letter ends the text of version 5 and later.
    int hardwareVariantField() const { return tailField() + 6 + (version6 ? 2 : 0); }
    int fieldCount() const
    {
        if (shortBlock || !version5)
            return tailField();
        return hardwareVariantField() + 1;
    }
};

CString ConfigurationTAVModel::getValueString() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper || !hasRequiredParts())
        return CString();
    Layout layout;
    layout.shortBlock = helper->designation().isVariantLetterT();
    layout.version5 = isVersion5();
    layout.version6 = isVersion6();

    std::vector<CString> f;
    f.push_back(text(SoftwareVersion));
    f.push_back(groupText(kMeasurementTable, Measurement));
    if (number(NetworkType) == 2 && layout.version5)
        f.push_back(m_groupSpecs[kNetworkTable]->getValueText(static_cast<int>(number(SwitchableNetworkType)) + 2));
    else
        f.push_back(groupText(kNetworkTable, NetworkType));
    f.push_back(groupText(kConnectionTable, ConnectionType));
    for (Part which : {Class, NominalVoltageRange, BasicCurrent, MaximumCurrent})
        f.push_back(numberText(number(which)));
    f.push_back(helper->versions().isVersionQ01Plus() ? CString("3") : numberText(number(ElectricalInterface)));
    for (Part which : {NominalVoltage, LEDPulseLength, Frequency, ActivePulseNbr})
        f.push_back(numberText(number(which)));
    f.push_back(groupText(kExtensionBoardTable, ExtensionBoard));
    f.push_back(helper->fields().getDesignationChar20());
    f.push_back(groupText(kControlTable, Control));
    f.push_back(text(StartCurrentStr));
    f.push_back(numberText(m_startCurrentAutomatic));
    f.push_back(letterOf(kLettersO, number(PowerFactor)));
    f.push_back(letterOf(kLettersM, number(DemandMonitors)));
    f.push_back(letterOf(kLettersT, number(TamperMonitors)));
    f.push_back(letterOf(kLettersV, number(VoltageQualityMonitors)));

    const CString loadProfile = helper->designation().hasLoadProfile() ? "7" : "0";
    if (!layout.shortBlock) {
        f.push_back(groupText(kRegistrationTable, Registration));
        f.push_back(loadProfile);
        f.push_back(letterOf(kLettersS, number(StoredValues)));
        f.push_back(letterOf(kLettersS, number(ShortMessageSystem)));
        f.push_back(letterOf(kLettersS, number(StrongFieldDetection)));
        f.push_back(letterOf(kLettersT, number(TerminalCoverRemove)));
        f.push_back(letterOf(kLettersF, number(FrontCoverRemove)));
        f.push_back(letterOf(kLettersL, helper->designation().hasAlertLed()));
        f.push_back(groupText(kCalendarTable, CalendarBase));
        f.push_back(letterOf(kLettersM, helper->designation().isHardwareVariantN()));
    } else {
        f.push_back(letterOf(kLettersL, helper->designation().hasAlertLed()));
        f.push_back(letterOf(kLettersID, helper->designation().hasDesignationD28()));
        f.push_back(letterOf(kLettersB, helper->designation().hasBreaker()));
        f.push_back(loadProfile);
        f.push_back(helper->versions().isVersionQ03Plus() ? letterOf(kLettersT, number(TerminalCoverRemove))
                                                          : CString("t"));
        f.push_back(letterOf(kLettersF, number(FrontCoverRemove)));
    }
    f.push_back(text(MeterConfiguration));
    f.push_back(helper->fields().getMeterTypeName());
    if (layout.version5) {
        f.push_back(letterOf(kLettersH, helper->configuration().hasThd()));
        f.push_back(letterOf(kLettersL, helper->designation().hasSecondLoadProfile()));
        f.push_back(letterOf(kLettersC, helper->designation().hasLetterC36()));
        f.push_back(letterOf(kLettersV, helper->configuration().hasVoltageQuality()));
        f.push_back(letterOf(kLettersA, helper->designation().hasDesignationA27()));
        f.push_back(numberText(number(Profile1Usage)));
    }
    if (layout.version6) {
        f.push_back(letterOf(kLettersL, helper->network().hasLosses()));
        f.push_back(letterOf(kLettersR, helper->designation().hasReactiveCalculation()));
    }
    if (layout.version5)
        f.push_back(helper->fields().getDesignationChar39());
    return valueText::join(f);
}

int ConfigurationTAVModel::extensionBoardOf(const std::vector<CString>& f, bool version6) const
{
    const CString interface = at(f, 8);
    const CString board = at(f, 13);
    if (interface == "4" && board == "020")
        return 9;
    if (version6 && interface == "5")
        return 10;
    if (version6 && interface == "4")
        return m_groupSpecs[kExtensionBoardTable]->valueIndexInGroup(board, kBoardGroupOfInterface4);
    return groupIndex(kExtensionBoardTable, board);
}

bool ConfigurationTAVModel::readsValueText(const std::vector<CString>& f, const Layout& layout) const
{
    if (static_cast<int>(f.size()) < layout.fieldCount())
        return false;
    const DD_Helper* helper = getDDHelper();
    // Every letter and code that is looked up must be in its table.
    std::vector<bool> known = {
        groupIndex(kMeasurementTable, f[1]) >= 0,
        groupIndex(kNetworkTable, f[2]) >= 0,
        groupIndex(kConnectionTable, f[3]) >= 0,
        groupIndex(kControlTable, f[15]) >= 0,
        letterIndex(kLettersT, f[20]) >= 0,
        letterIndex(kLettersV, f[21]) >= 0,
    };
    const int board = extensionBoardOf(f, layout.version6);
    known.push_back(board >= 0);
    if (board > 0)
        known.push_back(groupIndex(kExtInterfaceTable, f[14]) >= 0);
    if (layout.shortBlock) {
        known.push_back(letterIndex(kLettersO, f[18]) >= 0);
        known.push_back(letterIndex(kLettersM, f[19]) >= 0);
        known.push_back(letterIndex(kLettersL, f[22]) >= 0);
        known.push_back(letterIndex(kLettersID, f[23]) >= 0);
        if (helper->versions().isVersionQ03Plus(f[0]))
            known.push_back(letterIndex(kLettersT, f[26]) >= 0);
        known.push_back(letterIndex(kLettersF, f[27]) >= 0);
    } else {
        known.push_back(groupIndex(kRegistrationTable, f[22]) >= 0);
        if (f[22] == "P")
            known.push_back(letterIndex(kLettersM, f[19]) >= 0);
        known.push_back(letterIndex(kLettersS, f[24]) >= 0);
        if (f[8] == "1" || f[8] == "4")
            known.push_back(letterIndex(kLettersS, f[25]) >= 0);
        known.push_back(letterIndex(kLettersS, f[26]) >= 0);
        known.push_back(letterIndex(kLettersT, f[27]) >= 0);
        known.push_back(letterIndex(kLettersF, f[28]) >= 0);
        known.push_back(letterIndex(kLettersL, f[29]) >= 0);
        known.push_back(groupIndex(kCalendarTable, f[30]) >= 0);
        if (layout.version5) {
            const int tail = layout.tailField();
            const auto field = [&f, tail](int offset) { return f[static_cast<std::size_t>(tail + offset)]; };
            // The letters go into the designation as they stand.
            known.push_back(letterIndex(kLettersH, field(0)) >= 0);
            known.push_back(letterIndex(kLettersL, field(1)) >= 0);
            known.push_back(letterIndex(kLettersC, field(2)) >= 0);
            known.push_back(letterIndex(kLettersV, field(3)) >= 0);
            known.push_back(letterIndex(kLettersA, field(4)) >= 0);
            bool isNumber = false;
            const std::int32_t share = convertToInt32(field(5), isNumber);
            known.push_back(isNumber && share >= 0 && share <= 100);
            known.push_back(
                groupIndex(kHardwareVariantTable, f[static_cast<std::size_t>(layout.hardwareVariantField())]) >= 0);
        }
        if (layout.version6) {
            known.push_back(letterIndex(kLettersL, f[40]) >= 0);
            known.push_back(letterIndex(kLettersR, f[41]) >= 0);
        }
    }
    for (bool ok : known)
        if (!ok)
            return false;
    return true;
}

void ConfigurationTAVModel::applyValueString(const CString& value)
{
    DD_Helper* helper = getDDHelper();
    if (value.IsEmpty() || !helper || !hasRequiredParts())
        return;
    const std::vector<CString> f = valueText::split(value);
    Layout layout;
    layout.shortBlock = helper->designation().isVariantLetterT();
    layout.version5 = isVersion5(f[0]);
    layout.version6 = isVersion6(f[0]);
    m_valueTextRefused = !readsValueText(f, layout);
    if (m_valueTextRefused)
        return;

    // One reset, one preparation and one refresh for the whole edit.
    ConfigurationChangeScope change(m_root, true);
    CString designation = text(MeterConfiguration);
    const auto put = [this, &designation](int position, const CString& letter) {
        setConfigurationCharacters(designation, position, letter, true);
    };

    // A change of the version line changes the meter's structure.
    const CString previousVersion = text(SoftwareVersion);
    bool structureChanged = false;
    if (helper->versions().isVersionP50Plus(previousVersion) != helper->versions().isVersionP50Plus(f[0])) {
        structureChanged = true;
        helper->objects().reloadIdStrings(f[0]);
    }
    if (!helper->versions().isVersionP05Plus(f[0]) && helper->versions().isVersionP05Plus(previousVersion))
        structureChanged = true;
    setText(SoftwareVersion, f[0]);
    if (previousVersion != f[0])
        refreshIdnObjects();

    setIndex(Measurement, groupIndex(kMeasurementTable, f[1]));
    const int network = groupIndex(kNetworkTable, f[2]);
    setNumber(NetworkType, network);
    if (f[2].Left(1) == "Y")
        setNumber(SwitchableNetworkType, network - 2);
    else
        setNumber(SwitchableNetworkType, layout.version5 ? network : 0);
    setIndex(ConnectionType, groupIndex(kConnectionTable, f[3]));
    setNumber(Class, stringToInt(f[4]));
    const CString reactiveLetter = layout.version6 && !layout.shortBlock ? at(f, 41) : CString();
    setNumber(ClassReactive, reactiveLetter == "R" ? 1 : number(Class));
    setNumber(NominalVoltageRange, stringToInt(f[5]));
    setNumber(BasicCurrent, stringToInt(f[6]));
    setNumber(MaximumCurrent, stringToInt(f[7]));
    if (!helper->versions().isVersionQ01Plus())
        setNumber(ElectricalInterface, stringToInt(f[8]));

    setNumber(NominalVoltage, stringToInt(f[9]));
    int lower = 0;
    int upper = 0;
    bool wide = false;
    helper->ratings().getNominalVoltageLimits(lower, upper, wide, helper->network().isFourWire());
    const std::int64_t voltage = number(NominalVoltage);
    if ((voltage < lower || voltage > upper) && number(VoltageRatio) == 0x10000)
        setNumber(PrimaryVoltage, helper->ratings().getLineVoltage());

    setNumber(LEDPulseLength, stringToInt(f[10]));
    setNumber(Frequency, stringToInt(f[11]));
    setNumber(ActivePulseNbr, stringToInt(f[12]));
    setNumber(ReactivePulseNbr, f[1] == "C" ? stringToInt(f[12]) : 0);
    syncPulseNumberTexts();

    setNumber(ExtensionBoard, extensionBoardOf(f, layout.version6));
    if (number(ExtensionBoard) == 0) {
        put(20, "0");
        setNumber(ExtElectricalInterface, 0);
    } else {
        put(20, f[14]);
        setIndex(ExtElectricalInterface, groupIndex(kExtInterfaceTable, f[14]));
    }
    setIndex(Control, groupIndex(kControlTable, f[15]));
    setText(StartCurrentStr, f[16]);
    setNumber(StartCurrent, static_cast<std::int64_t>(stringToUInt64(f[16])));
    m_startCurrentAutomatic = stringToInt(f[17]);

    if (layout.shortBlock)
        setIndex(PowerFactor, letterIndex(kLettersO, f[18]));
    else
        setNumber(PowerFactor, number(Measurement) == 0 && (!layout.version6 || at(f, 41) == "r") ? 1 : 0);
    if (layout.shortBlock || f[22] == "P")
        setIndex(DemandMonitors, letterIndex(kLettersM, f[19]));
    else
        setNumber(DemandMonitors, 0);
    setIndex(TamperMonitors, letterIndex(kLettersT, f[20]));
    setIndex(VoltageQualityMonitors, letterIndex(kLettersV, f[21]));

    const bool versionP01 = f[0] == "P01";
    if (layout.shortBlock) {
        setNumber(Registration, 1);
        setNumber(StoredValues, 1);
        setNumber(CalendarBase, 0);
        setIndex(InitialProtocols, letterIndex(kLettersID, f[23]));
        setIndex(AlertLED, letterIndex(kLettersL, f[22]));
        put(28, f[23]);
        put(31, f[24]);
        put(17, f[25]);
        if (helper->versions().isVersionQ03Plus())
            setIndex(TerminalCoverRemove, letterIndex(kLettersT, f[26]));
        else
            setNumber(TerminalCoverRemove, 0);
        setIndex(FrontCoverRemove, letterIndex(kLettersF, f[27]));
        if (!versionP01)
            put(32, "G");
        put(30, "R");
        setNumber(Control, 4);
    } else {
        setIndex(Registration, groupIndex(kRegistrationTable, f[22]));
        put(17, f[23]);
        setIndex(StoredValues, letterIndex(kLettersS, f[24]));
        if (f[8] == "1" || f[8] == "4")
            setIndex(ShortMessageSystem, letterIndex(kLettersS, f[25]));
        else
            setNumber(ShortMessageSystem, 0);
        setIndex(StrongFieldDetection, letterIndex(kLettersS, f[26]));
        setIndex(TerminalCoverRemove, letterIndex(kLettersT, f[27]));
        setIndex(FrontCoverRemove, letterIndex(kLettersF, f[28]));
        setIndex(AlertLED, letterIndex(kLettersL, f[29]));
        if (!versionP01)
            put(32, f[30]);
        setIndex(CalendarBase, groupIndex(kCalendarTable, f[30]));

        const bool versionP04 = helper->versions().isVersionP04Plus() && !helper->versions().isVersionP05Plus() &&
                                !helper->versions().isVersionP50Plus();
        if (getToolKind() == ToolKind::DatabaseEdition && versionP04) {
            setNumber(MaximumCurrentAmps, f[31] == "M" ? wholeAmperes(number(MaximumCurrent)) : 0);
            if (f[31] == "M" || m_initialConfigurationLength == kShortLength + 1)
                put(34, f[31]);
            else
                setConfigurationCharacters(designation, -1, CString(), true);
        }
        setNumber(InitialProtocols, 0);
        put(28, "I");
        put(31, "b");
        put(30, "r");

        if (!layout.version5) {
            setNumber(THD, 0);
            setNumber(LetterC36, 0);
            setNumber(CTVTCorrection, 0);
        } else {
            const int tail = layout.tailField();
            const auto field = [&f, tail](int offset) { return f[static_cast<std::size_t>(tail + offset)]; };
            setIndex(THD, letterIndex(kLettersH, field(0)));
            setIndex(LetterC36, letterIndex(kLettersC, field(2)));
            setIndex(CTVTCorrection, letterIndex(kLettersV, field(3)));
            for (int i = 0; i < 5; ++i)
                put(34 + i, field(i));
            const std::int64_t share = stringToInt(field(5));
            setNumber(Profile1Usage, share);
            setNumber(Profile2Usage, 100 - share);
            updateProfileStartAddresses();
            const CString hex = formatHexNumber(static_cast<std::uint64_t>(share), 1, false);
            put(40, hex.Mid(0, 1));
            put(41, hex.Mid(1, 1));
            const CString variant = f[static_cast<std::size_t>(layout.hardwareVariantField())];
            if (variant != helper->fields().getDesignationChar39())
                structureChanged = true;
            put(39, variant);
        }
        if (!layout.version6) {
            setNumber(PowerFactor, 1);
            setNumber(ExtendedReactiveCalculationEnabled, 0);
        } else {
            put(42, f[40]);
            put(43, f[41]);
            setIndex(ExtendedReactiveCalculationEnabled, letterIndex(kLettersR, f[41]));
        }
    }

    setNumber(DisplayBacklight, 1);
    composeMeterConfiguration(designation);
    setText(MeterConfiguration, designation);
    setText(MeterType, helper->fields().getMeterTypeName());
    // The buzzer follows the designation just written.
    if (layout.shortBlock)
        setNumber(Buzzer, helper->designation().hasBreaker() ? 1 : 0);
    setNumber(HasAnElectricalInterface,
              number(ElectricalInterface) == 0 && text(MeterConfiguration).Mid(20, 1) == "0" ? 0 : 1);

    if (structureChanged) {
        ensureConfigDefault();
        m_defaultsFailed.reset();
        m_defaultsFailed.set(!m_configDefault->apply());
    } else if (!layout.version5) {
        m_defaultsFailed.reset();
    }

    if (number(ConnectionType) == 0) {
        float amperes = 0.0f;
        CString ignored;
        helper->ratings().getBasicCurrentText(amperes, ignored);
        setNumber(PrimaryCurrent, static_cast<std::int64_t>(amperes));
        for (Part ratio : {CurrentRatio, VoltageRatio, TotalRatio})
            setNumber(ratio, 0x10000);
    }
    setNumber(SoftwareVersionAsNumber, helper->versions().getSoftwareVersionNumber());
    updateMaximumPower(f[0]);
    updateDerivedParts();
    applyCorrections();
}
