// The terminal model's objects and parts, found per meter family, its set-up
// and preparation and its answer to watched changes.
#include "viewmodelcat/resourcemodelbased/timecontrol/TerminalModel.h"

#include <algorithm>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Families.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Parameters.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/ModelInfoStopNotify.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/ModelRunHold.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TimeModelParts.h"

using timeParts::number;
using timeParts::setText;
using timeParts::text;

namespace {

// Pulse and static outputs of the P/Q/R terminals 22 to 33: the other
// extension boards, board 10 and board 12.
struct OutputRow {
    int terminal;
    const char* pulse[3];
    const char* output[3];
};
constexpr OutputRow kPqrOutputs[] = {
    {22, {"POP01", "POP04", "POP04"}, {"SOT08", "SOT04", "SOT04"}},
    {23, {"POP02", "POP05", "POP05"}, {"SOT02", "SOT05", "SOT05"}},
    {24, {"POP03", "POP06", ""}, {"SOT03", "SOT06", ""}},
    {25, {"POP04", "POP07", "POP06"}, {"SOT04", "SOT07", "SOT06"}},
    {26, {"POP05", "", "POP07"}, {"SOT05", "", "SOT07"}},
    {28, {"POP06", "", "POP08"}, {"SOT06", "", "SOT08"}},
    {29, {"POP07", "", "POP03"}, {"SOT07", "", "SOT03"}},
    {32, {"POP08", "", ""}, {"SOT08", "", ""}},
    {33, {"POP03", "", ""}, {"SOT03", "", ""}},
};

bool isSpecialCode(int code)
{
    return code == 26 || code == 27 || code == 32 || code == 33;
}

CString indexed(const char* code, int index)
{
    CString name;
    name.Format("%s%02d", code, index);
    return name;
}

} // namespace

TerminalModel::TerminalModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false),
      m_delayRange(std::make_unique<RangeSpec>("INT=0;1200")),
      m_pulseValueRange(std::make_unique<RangeSpec>("REAL=0.00116;20000")),
      m_pulseConstantRange(std::make_unique<RangeSpec>("REAL=0.1;862.0"))
{
    m_helper = getDDHelper();
    if (!m_helper)
        return;
    sortObjects();
    setUp();
    if (references.getPartCount() > 0) {
        m_relayPulseDuration = dynamic_cast<MorivaNumValue*>(references.getPart(0));
        m_relayPulseDurationResolved = true;
    }
    watchState(m_terminal);
    watchState(m_pulseOutput);
    watchState(m_staticOutput);
    if (!m_input.IsEmpty())
        watchElement(m_input + ".InputSignal.0", false);
    for (MorivaVisibleString* quantity : {m_pulse.quantity1, m_pulse.quantity2, m_pulse.quantity3})
        if (quantity)
            setObservedObject(quantity);
    watchMeterConfiguration(1);
    getPrintShape().labelColumnCount = 1;
    m_delayRangeIndex = addRangeSpec(m_delayRange.get());
    m_pulseValueRangeIndex = addRangeSpec(m_pulseValueRange.get());
    m_pulseConstantRangeIndex = addRangeSpec(m_pulseConstantRange.get());
}

TerminalModel::~TerminalModel() = default;

// --- objects and parts

void TerminalModel::sortObjects()
{
    const ModelInfo* info = getModelInfo();
    for (int i = 0; info && i < info->getObjectCount(); ++i) {
        const MorivaObject* object = info->getObject(i);
        if (!object)
            continue;
        const CString name = object->getName();
        if (name.Find("TRM") >= 0) {
            m_terminal = name;
            bindTerminal();
        } else if (name.Find("POP") >= 0) {
            m_pulseOutput = name;
            bindPulseOutput();
            m_transmittingContact = getTypeKeyword().Find("QJ") >= 0;
        } else if (name.Find("SOT") >= 0) {
            m_staticOutput = name;
            bindStaticOutput();
        } else if (name.Find("SIT") >= 0) {
            m_input = name;
            bindInput();
        } else if (name.Find("SIS") >= 0) {
            m_signal = name;
            bindSignal();
        } else if (name.Find("GDO") >= 0) {
            m_logicalNameObject = name;
            m_outputLogicalName = timeParts::resolveText(getDescription(), name + ".DynamicName.0");
        } else if (name.Find("TOP") >= 0) {
            m_testOutput = name;
        }
    }
}

void TerminalModel::bindTerminal()
{
    DeviceDescription* description = getDescription();
    m_designation = timeParts::resolveText(description, m_terminal + ".Designation.0");
    m_connectionDiagram = timeParts::resolveText(description, m_terminal + ".ConnectionDiagram.0");
    m_groundNumber = getTypeKeyword() == "T0-7" ? timeParts::resolveNumber(description, m_terminal + ".NUM.0.0")
                                                : nullptr;
}

// Each part on its own: a part the object lacks leaves the others bound.
void TerminalModel::bindPulseOutput()
{
    m_pulse = PulseParts();
    if (m_pulseOutput.IsEmpty())
        return;
    DeviceDescription* d = getDescription();
    const CString p = m_pulseOutput + ".";
    m_pulse.threshold = timeParts::resolveNumber(d, p + "Threshold.0");
    m_pulse.constant = timeParts::resolveNumber(d, p + "PulseConstant.0");
    m_pulse.quantity1 = timeParts::resolveText(d, p + "MeasuredQuantity1.0");
    m_pulse.channelOperation = timeParts::resolveNumber(d, p + "ChannelOperation.0");
    m_pulse.portConfiguration = timeParts::resolveNumber(d, p + "PortConfiguration.0");
    m_pulse.energyDirection = timeParts::resolveNumber(d, p + "EnergyDirectionIndication.0");
    m_pulse.constantReal = timeParts::resolveText(d, p + "PulseConstantReal.0");
    m_pulse.value = timeParts::resolveText(d, p + "PulseValue.0");
    m_pulse.unit = timeParts::resolveText(d, p + "PulseUnit.0");
    m_pulse.valueString = timeParts::resolveText(d, p + "PulseValueString.0");
    m_pulse.quantity2 = timeParts::resolveText(d, p + "MeasuredQuantity2.0");
    m_pulse.quantity3 = timeParts::resolveText(d, p + "MeasuredQuantity3.0");
    m_pulse.typeOfSummation = timeParts::resolveNumber(d, p + "TypeOfSummation.0");
    m_pulse.numerator = timeParts::resolveNumber(d, p + "PulseConstantNumerator.0");
    m_pulse.denominator = timeParts::resolveNumber(d, p + "PulseConstantDenominator.0");
}

void TerminalModel::bindStaticOutput()
{
    m_controlSignal = nullptr;
    m_outputPolarity = nullptr;
    if (m_staticOutput.IsEmpty())
        return;
    m_controlSignal = timeParts::resolveText(getDescription(), m_staticOutput + ".ControlSignal.0");
    m_outputPolarity = timeParts::resolveNumber(getDescription(), m_staticOutput + ".SignalPolarity.0");
}

void TerminalModel::bindInput()
{
    m_in = InputParts();
    if (m_input.IsEmpty())
        return;
    DeviceDescription* d = getDescription();
    m_in.polarity = timeParts::resolveNumber(d, m_input + ".SignalPolarity.0");
    m_in.signal = timeParts::resolveText(d, m_input + ".InputSignal.0");
    m_in.dynamicName = timeParts::resolveText(d, m_input + ".DynamicName.0");
    m_in.activationDelay = timeParts::resolveNumber(d, m_input + ".ActivationDelay.0");
}

void TerminalModel::bindSignal()
{
    m_signalControlTableInput = timeParts::isObjectNameText(m_signal)
                                    ? timeParts::resolveNumber(getDescription(), m_signal + ".ControlTableInput.0")
                                    : nullptr;
}

// --- set-up by family

void TerminalModel::setUp()
{
    if (m_helper->isFamilyPQR()) {
        setUpPQR();
    } else if (m_helper->isClassicFamily()) {
        setUpClassic();
    }
}

void TerminalModel::setUpPQR()
{
    const int board = m_helper->parameters().getExtensionBoard();
    const int t = DD_Helper::getObjectIndex(m_terminal);
    const int column = board == 10 ? 1 : board == 12 ? 2 : 0;
    m_pulseOutput.Empty();
    m_staticOutput.Empty();
    for (const OutputRow& row : kPqrOutputs) {
        if (row.terminal == t) {
            m_pulseOutput = row.pulse[column];
            m_staticOutput = row.output[column];
        }
    }
    m_input = t >= 22 && t <= 26 ? indexed("SIT", t - 21) : CString();
    bindPulseOutput();
    bindStaticOutput();
    bindInput();
    rebind({m_terminal, m_pulseOutput, m_staticOutput, m_input});
    m_extensionBoard = board;
    if (board == 10)
        m_switches.emplace_back(Switch::Deactivate, "POP08,SOT08,POP03,SOT03");
    else if (board == 12)
        m_switches.emplace_back(Switch::Deactivate, "SOT01,POP02,SOT02,SIT02");
}

void TerminalModel::setUpClassic()
{
    const int c = m_helper->fields().getDesignationCodeIndex(false);
    const int t = DD_Helper::getObjectIndex(m_terminal);
    const bool special = isSpecialCode(c);
    const bool wasSpecial = isSpecialCode(m_codeIndex);
    const bool lostSpecial = wasSpecial && !special;
    const auto releaseOutput = [this](bool when) {
        if (when && !m_staticOutput.IsEmpty())
            m_switches.emplace_back(Switch::ReleaseStaticOutput, m_staticOutput);
    };
    const auto releaseInput = [this](bool when) {
        if (when && !m_input.IsEmpty())
            m_switches.emplace_back(Switch::ReleaseInput, m_input);
    };
    if (t >= 21 && t <= 30) {
        // Pulse output.
        switch (t) {
        case 21: m_pulseOutput = special ? "POP07" : ""; break;
        case 23: m_pulseOutput = special ? "POP08" : "POP03"; break;
        case 24: m_pulseOutput = special ? "" : "POP04"; break;
        case 26: m_pulseOutput = special ? "" : "POP05"; break;
        case 27: m_pulseOutput = special ? "" : "POP06"; break;
        case 29: m_pulseOutput = special ? "" : "POP07"; break;
        case 30: m_pulseOutput = special ? "" : "POP08"; break;
        default: m_pulseOutput.Empty(); break;
        }
        // Static output; a release writes the current one's defaults first.
        CString output;
        switch (t) {
        case 21: releaseOutput(lostSpecial); output = special ? "SOT07" : ""; break;
        case 23: releaseOutput(lostSpecial); output = special ? "SOT08" : "SOT03"; break;
        case 24: output = special ? "" : "SOT04"; break;
        case 26: releaseOutput(lostSpecial); output = special ? "" : "SOT05"; break;
        case 27: releaseOutput(lostSpecial); output = special ? "" : "SOT06"; break;
        case 29: releaseOutput(special && !wasSpecial); output = special ? "" : "SOT07"; break;
        case 30: releaseOutput(special && !wasSpecial); output = special ? "" : "SOT08"; break;
        default: break;
        }
        m_staticOutput = output;
        // Input: the codes 26 and 27 and the codes 32 and 33 differ.
        const bool low = c == 26 || c == 27;
        const bool high = c == 32 || c == 33;
        CString input;
        switch (t) {
        case 23: releaseInput(low); input = low || high ? "" : "SIT05"; break;
        case 24: input = low || high ? "" : "SIT06"; break;
        case 26:
            releaseInput(high && !wasSpecial);
            input = low ? "SIT06" : high ? "SIT05" : "SIT07";
            break;
        case 27:
            releaseInput(high && !wasSpecial);
            input = low ? "SIT07" : high ? "SIT06" : "SIT08";
            break;
        case 28:
            input = low ? "SIT08" : "";
            if (!low)
                m_signal.Empty();
            break;
        case 29: releaseInput(lostSpecial); input = low ? "" : high ? "SIT07" : "SIT09"; break;
        case 30: releaseInput(lostSpecial); input = low ? "" : high ? "SIT08" : "SIT10"; break;
        default: break;
        }
        m_input = input;
    }
    bindPulseOutput();
    bindStaticOutput();
    bindInput();
    rebind({m_terminal, m_pulseOutput, m_staticOutput, m_input, m_testOutput});
    m_codeIndex = c;
    if (special)
        m_switches.emplace_back(Switch::Deactivate, "SOT03,SOT04,SOT05,SOT06");
}

void TerminalModel::rebind(const std::vector<CString>& names)
{
    CString text;
    for (const CString& name : names)
        if (!name.IsEmpty())
            text += name + "!";
    rebindObjects(text);
}

// The releases and switches of the last set-up, with the notifications held.
void TerminalModel::runSwitches()
{
    const std::vector<std::pair<Switch, CString>> switches = std::move(m_switches);
    m_switches.clear();
    for (const auto& [kind, name] : switches) {
        switch (kind) {
        case Switch::ReleaseStaticOutput:
            writeStaticOutputDefaultsOf(name, false);
            break;
        case Switch::ReleaseInput:
            writeInputDefaultsOf(name, false, true);
            break;
        case Switch::Deactivate:
            m_helper->activation().setObjectsInactive(name);
            break;
        }
    }
}

// --- preparation and watched changes

void TerminalModel::onPrepare(bool flag)
{
    if (!m_helper || !getModelInfo())
        return;
    ModelInfoStopNotify hold(*getModelInfo());
    runSwitches();
    if (m_helper->isClassicFamily()) {
        for (int i = 1; i <= 10; ++i) {
            MorivaNumValue* delay = timeParts::resolveNumber(getDescription(), indexed("SIT", i) + ".ActivationDelay.0");
            if (delay && delay->getValue64() == 0)
                delay->setValue64(10);
        }
    }
    const CString kind = ownKind();
    if (m_helper->isFamilyPQR() && (isPulseOutput() || kind == "PUL")) {
        updateTypeOfSummation();
        if (m_pulse.constantReal && m_pulse.constantReal->getValue().IsEmpty())
            updatePulseConstantReal();
    }
    if (m_helper->isClassicFamily()) {
        if (m_terminal == "TRM07" && flag)
            m_helper->families().deactivateUnusedSignalSources();
        migrateQuantities(flag);
    }
    const bool pair = m_helper->hasUserConfiguration();
    const bool familyI = m_helper->isFamilyI();
    if (kind == "COM" || kind == "IN" || kind == "RIN" || kind == "AUX1a" || kind == "AUX2a" || kind == "OUT") {
        if (familyI && isRs485Terminal()) {
            setText(m_connectionDiagram, CString());
        } else if (pair) {
            migrateConfigurationPair(flag, false);
        } else if (m_helper->isFamilyPQR() && kind == "IN") {
            for (const CString& signal :
                 splitSkippingEmpty(m_helper->objects().expandObjectList(getInputSignals()), ',')) {
                if (isOnMeter(signal) && m_helper->network().findInputSignalObject(signal).IsEmpty())
                    m_helper->activation().setObjectsInactive(signal);
            }
        }
    } else if (kind == "PUL") {
        if (familyI) {
            setText(m_connectionDiagram, CString());
        } else if (pair) {
            migrateConfigurationPair(flag, true);
            if (isEnergyDirectionOutput() && m_pulse.constant)
                m_pulse.constant->setValue64(computePulseConstant());
        }
    } else if (!(familyI && kind == "GND") && kind != "AUX1b" && kind != "AUX2b" && !m_helper->isClassicFamily()) {
        setText(m_designation, CString());
        setText(m_connectionDiagram, CString());
    }
    if (m_transmittingContact)
        updatePulseValueString();
    applyCorrections();
}

// Classic family: the register quantities from the first, or the first from
// them when it is missing.
void TerminalModel::migrateQuantities(bool /*flag*/)
{
    if (!m_pulse.quantity1)
        return;
    const CString m1 = text(m_pulse.quantity1);
    const CString m2 = text(m_pulse.quantity2);
    const CString m3 = text(m_pulse.quantity3);
    if (!m1.IsEmpty() && m2.IsEmpty() && m3.IsEmpty()) {
        deriveClassicQuantities();
    } else if (m1.IsEmpty() && !m2.IsEmpty() && !m3.IsEmpty()) {
        for (const char* candidate : {"MQT11", "MQT12"}) {
            const CString registerName = CString("ERT") + (candidate + 3);
            if (m2 == m_helper->objects().getMeasuredQuantity2(registerName) &&
                m3 == m_helper->objects().getMeasuredQuantity3(registerName)) {
                setText(m_pulse.quantity1, candidate);
                break;
            }
        }
    } else if (m1.IsEmpty() && !m2.IsEmpty() && m3.IsEmpty()) {
        setText(m_pulse.quantity1, m2);
    }
}

void TerminalModel::migrateConfigurationPair(bool flag, bool oneTest)
{
    if (!m_pulse.quantity1)
        return;
    CString m1 = text(m_pulse.quantity1);
    const CString m2 = text(m_pulse.quantity2);
    const CString m3 = text(m_pulse.quantity3);
    if (flag && m_helper->versions().isVersionH01Plus()) {
        if (m1.IsEmpty() && !m2.IsEmpty() && !m3.IsEmpty()) {
            static constexpr const char* kPairs[][3] = {
                {"MQT09", "MQT10", "MQT41"}, {"MQT11", "MQT12", "MQT42"}, {"MQT01", "MQT13", "MQT43"},
                {"MQT02", "MQT14", "MQT44"}, {"MQT03", "MQT15", "MQT45"}, {"MQT04", "MQT16", "MQT46"},
            };
            for (const auto& pair : kPairs) {
                if (m2 == pair[0] && m3 == pair[1]) {
                    m1 = pair[2];
                    setText(m_pulse.quantity1, m1);
                }
            }
        }
        const double value = getPulseValue();
        if (value != 0)
            setText(m_pulse.constantReal, doubleToString(1000.0 / value));
        const auto rounded = static_cast<std::int64_t>(std::clamp(getPulseConstant() + 0.5, 0.0, 4294967295.0));
        if (m_pulse.constant && m_pulse.constant->getValue64() != rounded)
            m_pulse.constant->setValue64(rounded);
    }
    if (m2.IsEmpty() && m3.IsEmpty()) {
        setQuantityRegisters(m1);
    } else if (m1.IsEmpty() && !m2.IsEmpty()) {
        m1 = m2;
        setText(m_pulse.quantity1, m1);
    }
    const double constant = getPulseConstant();
    const double value = getPulseValue();
    if ((oneTest ? constant == 1.0 : constant == 0.0) && value != 0)
        setText(m_pulse.constantReal, doubleToStringWithDecimals(1000.0 / value, 6));
    const CString unit = m_helper->activation().getUnitText(m1);
    if (m_pulse.unit && m_pulse.unit->getValue() != unit)
        m_pulse.unit->setValue(unit);
}

void TerminalModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    // During a meter run the change reaches the model when the run ends.
    if (modelRunHold::defer(this, source, hint))
        return;
    if (m_helper && !m_correcting && isPrepared() && hint && hint->getId() == HINT_VALUE_CHANGED &&
        getModelInfo()) {
        m_correcting = true;
        {
            ModelInfoStopNotify hold(*getModelInfo());
            runUpdateSteps();
            applyCorrections();
        }
        m_correcting = false;
    }
    Res2ndGenModel::updateWithHint(source, hint);
}

void TerminalModel::runUpdateSteps()
{
    const bool classic = m_helper->isClassicFamily();
    if (isEnergyDirectionOutput() && !m_helper->hasUserConfiguration()) {
        if (m_pulse.constant && m_pulse.constant->getValue64() != computePulseConstant())
            m_pulse.constant->setValue64(computePulseConstant());
    } else if (m_helper->isFamilyI() && m_terminal == "TRM13") {
        if (isRs485Terminal())
            writeDefaults();
    } else if (isPulseOutput() || ownKind() == "PUL") {
        updateOutputLogicalName();
    }
    if (m_helper->designation().hasComBoardKind4() && m_helper->configuration().isObjectIndex7To13(m_terminal))
        writeDefaultsSoft();
    if (m_terminal == "TRM08" && classic && m_helper->designation().hasAntiTampering() &&
        !m_helper->versions().isVersionB30Plus()) {
        setText(m_designation, CString());
        setText(m_connectionDiagram, CString());
    }
    if (m_helper->isFamilyPQR() && m_helper->parameters().getExtensionBoard() != m_extensionBoard) {
        setUpPQR();
        runSwitches();
    } else if (classic && m_helper->fields().getDesignationCodeIndex(false) != m_codeIndex) {
        setUpClassic();
        runSwitches();
    }
}

// --- comparison and state

bool TerminalModel::isEqualTo(NodeModel* other)
{
    if (Res2ndGenModel::isEqualTo(other))
        return true;
    const auto* terminal = dynamic_cast<const TerminalModel*>(other);
    return terminal && terminal->getKindPart() == getKindPart();
}

int TerminalModel::getImageIndex() const
{
    for (const CString* name : {&m_pulseOutput, &m_staticOutput, &m_input, &m_testOutput}) {
        if (!isOnMeter(*name))
            continue;
        ModelInfo info(getDescription());
        if (MorivaObject* object = getDescription()->findObjectByName(*name))
            info.addObject(object);
        return imageIndexOf(&info);
    }
    return 20;
}

bool TerminalModel::isOnMeter(const CString& name) const
{
    return m_helper && !name.IsEmpty() && m_helper->objects().isObjectAvailable(name);
}
