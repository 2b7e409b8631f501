/*
 * Writes default values into the device description according to the hardware variant of the
 * meter's designation. apply() first undoes the settings of variant K when the meter has left it,
 * then adds the defaults of the present variant for the supported versions. Both steps collect
 * reference and value pairs in m_elements and send them through writeAll(). The variant seen last
 * is kept in m_variant, which is how a change is noticed on the next call.
 */
#include "viewmodelcat/resourcemodelbased/configuration/ConfigDefault_TAV.h"

#include "base/StreamReader.h"
#include "devicedescriptioncat/DD_DefValueHandler.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"

namespace {

// Date-time octet strings: the first day of every month at 00:00, the
// second of January at 00:00, and nothing.
constexpr const char* kEveryMonth = "FFFFFF01FF000000008000FF";
constexpr const char* kSecondOfJanuary = "FFFF0102FF000000008000FF";
constexpr const char* kNoTime = "000000000000000000000000";

// The time stamps are indexed 0 to 17; the loops below clear those that carry no date.
constexpr int kResetTimeStamps = 18;

// The reference designation of hardware variant M (version 5) and the
// meter-type name it decodes to.
constexpr const char* kVariantMDesignation = "P3M41CPTSCMDO004170L44SVtsftIlrbGFhlcVaM64";
constexpr const char* kVariantMMeterType = "TMV410CR4.041a.37 S2";

// Each line is a reference of object, attribute and index, then a blank and the value:
// "LDP01,CapturePeriod,0 30" sets index 0 of that attribute to 30.
constexpr const char* kVariantTLines[] = {
    "CTM01,ActiveControlSource,0 0",
    "CTM01,ActiveControlSource,1 0",
    "CTM01,ActiveControlSource,2 0",
    "CTM01,ActiveControlSource,3 0",
    "CTM01,ActiveControlSource,4 0",
    "CTM01,ActiveControlSource,5 0",
    "CTM01,ActiveControlSource,6 0",
    "CTM01,ActiveControlSource,7 0",
    "CTM01,ActiveControlSource,8 0",
    "LDP01,MemoryUsage,0 50",
    "LDP03,MemoryUsage,0 50",
    "MRT01,MaxResetsPerMonth,0 1",
    "DRC01,PrePointPmax,0 5",
    "DRC01,PrePointPcum,0 5",
    "ITP01,Length,0 30",
    "ITP01,SubIntervalLength,0 30",
    "ITP01,CapturePeriod,0 30",
    "ITP01,IntegrationPeriodLength,0 30",
    "ITP01,CapturePeriod2,0 3",
    "ITP01,InstantaneousValuesAveragePeriode,0 30",
    "LDP01,NumberOfEntries,0 25088",
    "LDP01,MaxNumberOfEntries,0 25088",
    "LDP01,CapturePeriod,0 30",
    "LDP01,NumberOfDays,0 512",
    "LDP03,NumberOfEntries,0 62049",
    "LDP03,MaxNumberOfEntries,0 62049",
    "LDP03,CapturePeriod,0 3",
    "LDP03,NumberOfDays,0 129",
};

// Attribute and value of the configuration object; a value in quotes is a
// text.
constexpr const char* kVariantMConfiguration[][2] = {
    {"MeterConfiguration", nullptr}, // the reference designation
    {"UserConfiguration", "\"\""},
    {"ActivePulseNbr", "5000"},
    {"ReactivePulseNbr", "5000"},
    {"NominalVoltageRange", "2"},
    {"NominalVoltage", "220"},
    {"BasicCurrent", "2"},
    {"ExtensionBoard", "8"},
    {"NetworkType", "0"},
    {"ConnectionType", "1"},
    {"Measurement", "0"},
    {"Registration", "1"},
    {"Class", "1"},
    {"Control", "2"},
    {"DemandMonitors", "1"},
    {"Diagnostics", "1"},
    {"StoredValues", "1"},
    {"ControlLogic", "1"},
    {"PowerFactor", "1"},
    {"DisplayBacklight", "1"},
    {"DDESoftwareVersion", "\"0.0.0\""},
    {"LEDPulseLength", "1"},
    {"StartingLoadActive", "0"},
    {"StartingLoadReactive", "0"},
    {"StartingLoadApparent", "0"},
    {"ElectricalInterface", "4"},
    {"SoftwareVersionAsNumber", "8005"},
    {"Frequency", "0"},
    {"Case", "0"},
    {"DisplayType", "0"},
    {"AdditionalPower", "0"},
    {"AdditionalPowerType", "0"},
    {"PowerQualityModul", "0"},
    {"TransmittingContacts", "0"},
    {"Chassis", "0"},
    {"SoftConfigType", "0"},
    {"SinglePhase", "0"},
    {"PowerFactorCalc", "0"},
    {"Losses", "0"},
    {"FrequencyMonitors", "0"},
    {"BillingPQ", "0"},
    {"AuxFeederOperation", "0"},
    {"CTVTCorrection", "1"},
    {"TransContactFunction", "0"},
    {"MeterType", nullptr}, // the meter-type name of the designation
    {"TestMeterConstant", "100000"},
    {"ShortMessageSystem", "1"},
    {"PowerMonitor", "0"},
    {"NumOfEnergyRegisters", "0"},
    {"QuadrantSplitting", "0"},
    {"CalculatedLosses", "0"},
    {"VoltageDips", "0"},
    {"THD", "0"},
    {"EmbeddedCoil", "0"},
    {"NetworkTypeAndDiagnostics", "1"},
    {"NetworkTypeLORNE", "0"},
    {"MeterTypeLORNE", "\"\""},
    {"VoltageQualityMonitors", "1"},
    {"TamperMonitors", "0"},
    {"StrongFieldDetection", "0"},
    {"FrontCoverRemove", "0"},
    {"TerminalCoverRemove", "0"},
    {"BillingPowerFactor", "1"},
    {"SubsetIEC870", "0"},
    {"TestModeWGKEnabled", "0"},
    {"AntiTampering", "0"},
    {"StartCurrent", "10"},
    {"HasAnElectricalInterface", "1"},
    {"ClassReactive", "1"},
    {"InitialProtocols", "0"},
    {"ExtElectricalInterface", "3"},
    {"AlertLED", "0"},
    {"ActivePulseNbrReal", "\"5000.000000\""},
    {"ReactivePulseNbrReal", "\"5000.000000\""},
    {"SingleResetActivation", "0"},
    {"SymmetricalTerminals", "0"},
    {"ModuleType", "0"},
    {"RemoteComunicationInterface", "0"},
    {"NumOfInputs", "0"},
    {"NumOfOutputs", "0"},
    {"StabilityCheck", "0"},
    {"Buzzer", "0"},
    {"ReverseFlowDetection", "0"},
    {"LocalCommunicationInterface", "0"},
    {"OutputControl", "0"},
    {"StartCurrentStr", "\"10\""},
    {"DigitalInput", "0"},
    {"AlertFunctions", "0"},
    {"ThresholdVoltageDetection", "0"},
    {"SwitchableNetworkType", "0"},
};

// Attribute and value as above, written at index 0 of PRV01.
constexpr const char* kVariantMPrimaryValues[][2] = {
    {"PrimaryVoltage", "380"}, {"PrimaryCurrent", "5"}, {"MaximumCurrent", "5"},
    {"MaxPrimaryPower", "4356"}, {"SecondaryVoltage", "380"},
};

CString timeStampReference(int index)
{
    // Index 3 gives "MRT01,ResetTimeStamps,3".
    CString reference;
    reference.Format("MRT01,ResetTimeStamps,%d", index);
    return reference;
}

} // namespace

// The variant is remembered at once, so the object has to exist before the designation changes;
// created afterwards, it would not see that the meter was a K before.
ConfigDefault_TAV::ConfigDefault_TAV(DD_Helper* helper) : m_helper(helper)
{
    rememberVariant();
}

bool ConfigDefault_TAV::apply()
{
    // The list is shared by both steps and must be emptied between them, or the reset values would
    // be written again together with the defaults.
    m_elements.clear();
    resetAfterVariantK();
    const bool reset = writeAll();
    m_elements.clear();
    bool written = true;
    // For other versions only the reset above takes effect, and written stays true.
    if (m_helper && (m_helper->versions().isVersionP05Plus() || m_helper->versions().isVersionR05Plus() ||
                     m_helper->versions().isVersionP50Plus())) {
        if (m_helper->designation().isHardwareVariant(2))
            addVariantMDefaults();
        else if (m_helper->designation().isHardwareVariant(5))
            addVariantKDefaults();
        else if (m_helper->designation().isHardwareVariant(3))
            addVariantTDefaults();
        written = writeAll();
        m_elements.clear();
    }
    // This must follow resetAfterVariantK(), which compares the old variant with the present one.
    // It also runs after a refused write, so the next call does not repeat the reset.
    rememberVariant();
    // A reset that was refused leaves part of variant K behind.
    return reset && written;
}

void ConfigDefault_TAV::addLine(const CString& line)
{
    // Two tokens are taken, the reference and then the value; anything after them is ignored.
    StreamReader reader(line);
    const CString reference = reader.getToken();
    const CString value = reader.getToken();
    addElement(reference, value);
}

void ConfigDefault_TAV::addElement(const CString& reference, const CString& value)
{
    m_elements.emplace_back(reference, value);
}

bool ConfigDefault_TAV::writeAll()
{
    // With nothing to write, or without a helper or a device description, the answer is true, so
    // apply() does not report a failure then.
    if (m_elements.empty() || !m_helper || !m_helper->getDeviceDescription())
        return true;
    DD_DefValueHandler handler(m_helper->getDeviceDescription(), CString(), true);
    ModelInfo info(m_helper->getDeviceDescription());
    bool accepted = true;
    // The write stands to the left of the &&, so one refused element does not keep the later ones
    // from being written; it only turns the result to false.
    for (const PartValueElement& element : m_elements)
        accepted = writeElement(handler, info, element) && accepted;
    return accepted;
}

bool ConfigDefault_TAV::writeElement(DD_DefValueHandler& handler, ModelInfo& info, const PartValueElement& element)
{
    return handler.applyValue(info, element.getReference(), element.getValue());
}

void ConfigDefault_TAV::resetAfterVariantK()
{
    // Only leaving K triggers the reset. From K to M the values are written; from K to K, or from
    // M to K, nothing is added here.
    const CString current = m_helper ? m_helper->fields().getDesignationChar39() : CString();
    if (m_variant != "K" || current == "K")
        return;
    // The monthly date stays in time stamp 0 and the 17 others are cleared, which removes the
    // January date that variant K puts in time stamp 1.
    addElement(timeStampReference(0), kEveryMonth);
    for (int i = 1; i < kResetTimeStamps; ++i)
        addElement(timeStampReference(i), kNoTime);
    addElement("MRT01,PerformDemandReset,0", "0");
}

// Time stamps 0 and 1 get the monthly and the January date, and the loop clears 2 to 17. Every
// index is written, so no date from an earlier setting remains.
void ConfigDefault_TAV::addVariantKDefaults()
{
    addElement("MRT01,SynchronToMeasPeriod,0", "0");
    addElement(timeStampReference(0), kEveryMonth);
    addElement(timeStampReference(1), kSecondOfJanuary);
    for (int i = 2; i < kResetTimeStamps; ++i)
        addElement(timeStampReference(i), kNoTime);
}

void ConfigDefault_TAV::addVariantMDefaults()
{
    // A null value marks the two rows whose text comes from a constant. It is tested before a
    // CString is built from it. MeterType takes the meter-type name and the other null row the
    // designation, both put in quotes because they are texts; the name also contains a blank.
    for (const auto& [attribute, value] : kVariantMConfiguration) {
        CString shown = value ? CString(value) : CString();
        if (!value)
            shown = CString("\"") + (CString(attribute) == "MeterType" ? kVariantMMeterType : kVariantMDesignation) + "\"";
        // The row ActivePulseNbr becomes "CFG01,ActivePulseNbr,0 5000", the form that addLine()
        // takes apart again.
        addLine(CString("CFG01,") + attribute + ",0 " + shown);
    }
    for (const auto& [attribute, value] : kVariantMPrimaryValues)
        addLine(CString("PRV01,") + attribute + ",0 " + value);
}

void ConfigDefault_TAV::addVariantTDefaults()
{
    // The lines are already complete, so they need no object name or index added, unlike the
    // tables of variant M.
    for (const char* line : kVariantTLines)
        addLine(line);
}

void ConfigDefault_TAV::rememberVariant()
{
    // Without a helper the variant is empty, which never equals "K", so no reset follows from it.
    m_variant = m_helper ? m_helper->fields().getDesignationChar39() : CString();
}
