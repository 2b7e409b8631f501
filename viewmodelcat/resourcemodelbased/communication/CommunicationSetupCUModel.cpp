/*
 * Reads, corrects and prints the settings of one communication-unit port. The constructor finds
 * the port's objects and binds their values into m_parts; the queries then derive from the port,
 * the hardware id and those values what is shown or allowed. check() holds the port's rules and
 * serves both checkRules(), which returns its verdict, and applyCorrections(), which runs after a
 * value string is applied, on preparation and when the external device changes. The order of steps
 * in check() matters, because later ones can overwrite earlier ones.
 */
#include "viewmodelcat/resourcemodelbased/communication/CommunicationSetupCUModel.h"

#include <vector>

#include "base/Conversion.h"
#include "base/Hint.h"
#include "devicedescriptioncat/DD_CUConfigAnalyzer.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Families.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/ModelRunHold.h"
#include "viewmodelcat/framework/PartCorrections.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/communication/CommunicationPortTexts.h"

namespace {

using namespace communicationPort::text;

// Text numbers of this model's own labels; those shared with the other port set-up come from
// communicationPort::text.
enum TextId : unsigned {
    kMBus = 15107,
    kCsRs232 = 15247,
    kCsRs485 = 15248,
    kModem = 15249,
    kGsmModem = 15250,
    kEthernet = 15251,
    kMaster = 15252,
    kMasterBaudSwitch = 15253,
    kMaster9Bit = 15254,
    kSlave9Bit = 15255,
    kParity = 15256,
    kSoftParity = 15257,
    kNoParity = 15258,
    kRs232WithModem = 15259,
    kResponseDelay = 15260,
    kModemRate = 15261,
};

// Their codes are not known yet: until they are, the units count as older
// ones.
CommunicationSetupCUModel::VersionThresholds& thresholdTable()
{
    // One table serves all models in the process. Building it on first use keeps it independent of
    // the start-up order of other static objects.
    static CommunicationSetupCUModel::VersionThresholds table{};
    return table;
}

bool in(int value, std::initializer_list<int> set)
{
    for (int member : set)
        if (member == value)
            return true;
    return false;
}

} // namespace

const CommunicationSetupCUModel::VersionThresholds& CommunicationSetupCUModel::getVersionThresholds()
{
    return thresholdTable();
}

CommunicationSetupCUModel::VersionThresholds CommunicationSetupCUModel::setVersionThresholds(
    const VersionThresholds& codes)
{
    // The copy must be taken before the assignment, so that the caller gets the codes that were in
    // force and can put them back.
    VersionThresholds earlier = thresholdTable();
    thresholdTable() = codes;
    return earlier;
}

CommunicationSetupCUModel::CommunicationSetupCUModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false),
      m_baudRates(std::make_unique<GroupSpec>(communicationPort::kBaudRateValues, communicationPort::kBaudRateGroups)),
      m_modemRates(std::make_unique<GroupSpec>("6~7~0~1~2~3~4~5", "0|1|2|3|4|5|6|7")),
      m_responseTimes(std::make_unique<RangeSpec>("INT=0;255", false, true))
{
    // A name with both marks counts as the set-up, and of several matches the last one wins.
    // Without a model info bindParts() binds nothing.
    if (const ModelInfo* info = getModelInfo()) {
        for (int i = 0; i < info->getObjectCount(); ++i) {
            const CString name = info->getObject(i)->getName();
            if (name.Find("CST") >= 0)
                m_setup = name;
            else if (name.Find("MCD") >= 0)
                m_mcd = name;
        }
    }
    // The port has to be known before bindParts(), which asks for one more reference on port 1.
    if (!m_setup.IsEmpty())
        m_port = DD_Helper::getObjectIndex(m_setup);
    bindParts();
    // The specs are registered by plain pointer while the members stay their owners, so they must
    // not be replaced during the model's life.
    addGroupSpec(m_baudRates.get());
    addGroupSpec(m_modemRates.get());
    addRangeSpec(m_responseTimes.get());
    // This has to follow bindParts(), which fills the slot; updateWithHint() later compares the
    // source with the same pointer.
    addWatchedSubject(m_parts[ExternalDevice], true);
    watchMeterConfiguration(1);
    getPrintShape().labelColumnCount = 2;
}

CommunicationSetupCUModel::~CommunicationSetupCUModel() = default;

void CommunicationSetupCUModel::bindParts()
{
    const ModelInfo* info = getModelInfo();
    if (!info || m_setup.IsEmpty())
        return;
    const CString& s = m_setup;
    // The position of a path is its index in m_parts, so this list and the Part enumeration must
    // keep the same order: Parity, the twelfth path, lands in slot 11. A path inserted in the
    // middle would shift all values after it.
    CString references = s + ".InternalProtocol.0!" + s + ".StartBaudRate.0!" + s + ".MaxBaudRate.0!" + s +
                         ".CommunicationSpeed.0!" + s + ".IECIntercharacterTimeout.0!" + s +
                         ".DLMSIntercharacterTimeout.0!" + s + ".ExternalDevice.0!" + s + ".DLMSResponseTime.0!" + s +
                         ".IECPortSetup.0!" + s + ".HDLCAccessProtection.0!" + s + ".OperatingMode.0!" + s +
                         ".Parity.0";
    // Appended last, so that the twelve paths before it keep their indices whether or not the port
    // has this one.
    if (m_port == 1)
        references += "!" + s + ".NUM.0.3";
    ModelInfo query(info->getDeviceDescription());
    // What resolved before a missing path is kept.
    query.setReferences(references, false, false);
    // The loop stops at ModemSpeed because Dtr and Cts are filled from the other object below. A
    // part that is not a MorivaNumValue becomes null through the cast.
    for (int i = 0; i < query.getPartCount() && i <= ModemSpeed; ++i)
        m_parts[static_cast<size_t>(i)] = dynamic_cast<MorivaNumValue*>(query.getPart(i));
    if (!m_mcd.IsEmpty()) {
        // A separate query, so that a path missing from the set-up object does not keep these two
        // from being bound.
        ModelInfo lines(info->getDeviceDescription());
        lines.setReferences(m_mcd + ".DTRLine.0!" + m_mcd + ".CTSLine.0", false, false);
        m_parts[Dtr] = dynamic_cast<MorivaNumValue*>(lines.getPart(0));
        m_parts[Cts] = dynamic_cast<MorivaNumValue*>(lines.getPart(1));
    }
}

// --- reads

std::int64_t CommunicationSetupCUModel::value(Part part) const
{
    // check() ties m_pass to its running pass through a Scope, so the same queries serve inside a
    // correction pass and outside it.
    return PartCorrections::number(m_pass, m_parts[part]);
}

const DD_CUConfigAnalyzer* CommunicationSetupCUModel::analyzer() const
{
    const DD_Helper* h = getDDHelper();
    return h ? h->getCuConfigAnalyzer() : nullptr;
}

int CommunicationSetupCUModel::hardwareId() const
{
    const DD_Helper* h = getDDHelper();
    // Without a helper the id is 0, a number the hardware lists below also contain, so such a
    // model is treated like hardware 0.
    return h ? h->families().getCuHardwareId() : 0;
}

int CommunicationSetupCUModel::unitKind() const
{
    const DD_CUConfigAnalyzer* a = analyzer();
    return a ? a->getCuKind(m_port) : 0;
}

bool CommunicationSetupCUModel::isInSetA() const
{
    const DD_CUConfigAnalyzer* a = analyzer();
    return a && a->isHardwareIdInGroup();
}

bool CommunicationSetupCUModel::isConfigIdD5() const
{
    const DD_CUConfigAnalyzer* a = analyzer();
    return a && a->isConfigIdD5();
}

bool CommunicationSetupCUModel::isConfigIdM4() const
{
    const DD_CUConfigAnalyzer* a = analyzer();
    return a && a->isConfigIdM4();
}

bool CommunicationSetupCUModel::isThresholdReached(Threshold threshold) const
{
    const CString& code = getVersionThresholds()[threshold];
    const DD_CUConfigAnalyzer* a = analyzer();
    // The empty test comes first, so an unset code never reaches the version comparison. Without
    // an analyzer the answer is false too.
    return !code.IsEmpty() && a && a->isCuVersionD(code, false);
}

// --- queries

int CommunicationSetupCUModel::getStartBaudRateGroup() const
{
    // The results are positions in kBaudRateGroups: 1 allows codes 0 to 4 (300 to 9600 baud), 15
    // codes 0 to 5 (up to 19200) and 6 all eight. Unit kind 7 takes precedence over the hardware
    // id. Hardware 28 of another kind gets group 1 on port 1 and group 15 on port 2.
    const int h = hardwareId();
    if (unitKind() == 7)
        return 1;
    if (h >= 27 && h <= 29)
        return m_port == 1 ? 1 : 15;
    if (h == 30)
        return m_port == 1 ? 1 : 6;
    return 6;
}

bool CommunicationSetupCUModel::usesModemSpeed() const
{
    // When this holds, the value string carries ModemSpeed in place of Speed, and the label
    // changes with it.
    return m_port == 1 && !isInSetA() && value(ExternalDevice) > 1;
}

unsigned CommunicationSetupCUModel::getSpeedLabelText() const
{
    return usesModemSpeed() ? kModemRate : kRate;
}

bool CommunicationSetupCUModel::hasStartBaudRate(int protocol) const
{
    const int p = protocolOf(protocol);
    if (p == 4)
        return false;
    const DD_CUConfigAnalyzer* a = analyzer();
    // The wide case adds protocol 2 to the ones with a start rate. Protocols 0 and 3 have none in
    // either case.
    const bool wide = m_port == 1 && (isInSetA() || value(ExternalDevice) > 1 || (a && a->isConfigIdT6(m_port)));
    return wide ? p == 1 || p == 2 : p == 1;
}

bool CommunicationSetupCUModel::hasMaxBaudRate(int protocol) const
{
    const int p = protocolOf(protocol);
    // Of the protocols 0 to 4 this leaves 1 and 3 on port 1, and 1 and 4 on port 2, because
    // isOffProtocol() takes out 4 on the first and 3 on the second.
    return p != 0 && p != 2 && hardwareId() != 30 && !isOffProtocol(p) && value(ExternalDevice) == 1;
}

bool CommunicationSetupCUModel::hasSpeed(int protocol) const
{
    if (hardwareId() == 30)
        return true;
    const int p = protocolOf(protocol);
    // The range text covers 0, 2, 3 and 4, so device code 1 is not plain. Port 2 with device 1 and
    // protocol 0 therefore has a speed; port 1 has it only if the hardware is also outside set A.
    const bool plainDevice = RangeSpec::isIntInRange("INTRANGE=0;2..4", static_cast<std::int32_t>(value(ExternalDevice)));
    if (m_port == 1)
        return p != 1 && !plainDevice && !isInSetA();
    if (m_port == 2)
        return p != 1 && !plainDevice;
    return false;
}

bool CommunicationSetupCUModel::hasInterCharacterTimeout(int protocol) const
{
    const int p = protocolOf(protocol);
    return isThresholdReached(A) && p != 0 && p != 3;
}

bool CommunicationSetupCUModel::hasResponseDelay(int protocol) const
{
    // Hardware 30 depends on threshold D alone, whatever the protocol.
    if (hardwareId() == 30)
        return isThresholdReached(D);
    return protocolOf(protocol) != 1 && isThresholdReached(A);
}

int CommunicationSetupCUModel::getMBusModeKind() const
{
    // Kind 0 means that the port has no bus mode. The other kinds decide which OperatingMode codes
    // check() keeps and which names printText() gives them, so a new kind needs a branch in both.
    // Hardware 12 on port 2 is kind 2 below threshold B and kind 3 once it is reached.
    const int h = hardwareId();
    if (m_port == 1)
        return h == 19 ? 4 : 0;
    if (m_port != 2)
        return 0;
    if (h == 5)
        return 4;
    if (in(h, {8, 12, 13, 16}))
        return isThresholdReached(B) ? 3 : 2;
    if (h == 15)
        return 5;
    if (in(h, {22, 23, 25, 26, 28, 29, 33, 34, 36, 37}))
        return 1;
    return 0;
}

int CommunicationSetupCUModel::getAccessProtectionKind() const
{
    // Kind 1 stands for IEC and HDLC protection, 2 for IEC alone and 0 for neither. The test for
    // hardware 18 must stay ahead of the list, which contains 18 as well. Hardware 25 gives 2
    // below threshold C and 1 from there on.
    const int h = hardwareId();
    if (h == 18 && m_port != 2)
        return 0;
    if (in(h, {0, 1, 3, 4, 5, 6, 8, 10, 12, 13, 14, 15, 16, 17, 18}))
        return isThresholdReached(A) ? 2 : 0;
    if (h == 19)
        return m_port == 1 ? 2 : 0;
    if (h >= 21 && h <= 29)
        return isThresholdReached(C) ? 1 : 2;
    if (h == 30)
        return m_port == 2 ? (isThresholdReached(D) ? 1 : 2) : 0;
    if (h >= 32 && h <= 37)
        return 1;
    return 0;
}

int CommunicationSetupCUModel::getParityKind() const
{
    // Within ids 0 to 37, only hardware 30 keeps a parity on port 2. Kind 4 works with the parity
    // codes 0 and 1, kind 7 with 2 and 3; check() converts from one pair to the other.
    const int h = hardwareId();
    if (m_port == 2 && RangeSpec::isIntInRange("INTRANGE=0..29;31..37", h))
        return 0;
    return h == 19 ? 4 : h == 30 ? 7 : 0;
}

bool CommunicationSetupCUModel::hasHandshakeLines() const
{
    return unitKind() == 1 && !isInSetA() && isConfigIdM4();
}

bool CommunicationSetupCUModel::isHardwareId30() const
{
    const DD_CUConfigAnalyzer* a = analyzer();
    return a && a->isHardwareId30();
}

bool CommunicationSetupCUModel::isOperatingModeIdle() const
{
    const int kind = getMBusModeKind();
    // Only kinds 1 to 3 let the mode count: kind 4 in mode 1 is still idle, kind 1 in mode 1 is
    // not.
    return kind < 1 || kind > 3 || value(OperatingMode) == 0;
}

bool CommunicationSetupCUModel::isProtocolChoiceOpen() const
{
    return isConfigIdD5() && isOperatingModeIdle();
}

bool CommunicationSetupCUModel::isNotHardwareId30Idle() const
{
    return hardwareId() != 30 && isOperatingModeIdle();
}

bool CommunicationSetupCUModel::isAutodetectAllowed() const
{
    if (hardwareId() == 30 || !isConfigIdD5())
        return false;
    // Kinds 1 and 2 tie autodetection to mode 0, except that kind 2 has it in any mode once
    // threshold A is reached. The remaining kinds do not restrict it.
    const int kind = getMBusModeKind();
    if (kind != 1 && kind != 2)
        return true;
    if (kind == 2 && isThresholdReached(A))
        return true;
    return value(OperatingMode) == 0;
}

bool CommunicationSetupCUModel::isAccessProtectionShown() const
{
    const int kind = getAccessProtectionKind();
    const std::int64_t p = value(Protocol);
    return (kind == 1 || kind == 2) && (p == 1 || p == 2);
}

bool CommunicationSetupCUModel::hasAccessProtectionWithoutOffProtocol() const
{
    return getAccessProtectionKind() == 1 && !isOffProtocol();
}

bool CommunicationSetupCUModel::isOffProtocol(int protocol) const
{
    const int p = protocolOf(protocol);
    return (m_port == 1 && p == 4) || (m_port == 2 && p == 3);
}

bool CommunicationSetupCUModel::isParityShown() const
{
    const int kind = getParityKind();
    if (kind == 7)
        return true;
    if (kind != 4)
        return false;
    const std::int64_t p = value(Protocol);
    const std::int64_t mode = value(OperatingMode);
    if (getMBusModeKind() != 4)
        return (p == 1 || p == 2) && mode != 0;
    // Hardware 19 on port 1 has parity kind 4 and bus kind 4, so it is decided here: protocol 1 in
    // mode 1 shows the parity, protocol 1 in mode 0 does not.
    return p != 0 && mode == 1;
}

// --- value text

CString CommunicationSetupCUModel::getValueString() const
{
    const auto field = [this](Part part) {
        CString text;
        // The format reads an int, so the 64-bit value must be narrowed before it goes through the
        // variable arguments.
        text.Format("%i", static_cast<std::int32_t>(value(part)));
        return text;
    };
    // The order of these twelve fields is a contract with applyValueString(), which reads them by
    // position. ExternalDevice and DlmsTimeout are not carried.
    return valueText::join({field(Protocol), field(StartRate), field(MaxRate),
                            field(usesModemSpeed() ? ModemSpeed : Speed), field(IecTimeout), field(ResponseTime),
                            field(IecProtection), field(HdlcProtection), field(Parity), field(OperatingMode),
                            field(Dtr), field(Cts)});
}

void CommunicationSetupCUModel::applyValueString(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    // A text with too few fields is accepted: an absent field reads as 0, and that 0 is written to
    // its part.
    const auto field = [&fields](size_t i) -> std::int64_t { return i < fields.size() ? stringToInt(fields[i]) : 0; };
    PartCorrections pass(true);
    const bool modem = usesModemSpeed();
    pass.setNumber(m_parts[Protocol], field(0));
    pass.setNumber(m_parts[StartRate], field(1));
    // With a modem the start rate leads and field 2 is ignored. If fields 1 to 3 are 5, 2 and 6,
    // then StartRate, MaxRate and Speed become 5 (19200 baud) and ModemSpeed becomes 6 (38400
    // baud).
    if (modem) {
        pass.setNumber(m_parts[MaxRate], field(1));
        pass.setNumber(m_parts[Speed], field(1));
        pass.setNumber(m_parts[ModemSpeed], field(3));
    } else {
        pass.setNumber(m_parts[MaxRate], field(2));
        pass.setNumber(m_parts[Speed], field(3));
    }
    pass.setNumber(m_parts[IecTimeout], field(4));
    pass.setNumber(m_parts[ResponseTime], field(5));
    pass.setNumber(m_parts[IecProtection], field(6));
    pass.setNumber(m_parts[HdlcProtection], field(7));
    pass.setNumber(m_parts[Parity], field(8));
    pass.setNumber(m_parts[OperatingMode], field(9));
    pass.setNumber(m_parts[Dtr], field(10));
    pass.setNumber(m_parts[Cts], field(11));
    // The fields are written as given first; this brings the values that depend on each other into
    // line.
    applyCorrections();
}

// --- availability, preparation, reactions

bool CommunicationSetupCUModel::evaluateAvailable() const
{
    const int h = hardwareId();
    // Only a bound part can say that there is no device; an unbound one does not make the port
    // unavailable.
    const bool noDevice = bound(ExternalDevice) && value(ExternalDevice) == 0;
    if (in(h, {0, 1, 5, 8}))
        return !(m_port == 1 && noDevice);
    if (in(h, {3, 6}))
        return m_port == 2;
    // Port 1 needs an external device here, and port 2 is not available at all.
    if (h == 4)
        return m_port == 1 ? !noDevice : m_port != 2;
    if (in(h, {10, 14, 19, 21, 27, 32, 35}))
        return m_port == 1;
    return true;
}

void CommunicationSetupCUModel::onPrepare(bool /*flag*/)
{
    applyCorrections();
}

// Changes that arrive before preparation are passed over, since onPrepare() applies the
// corrections itself.
void CommunicationSetupCUModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    // During a meter run the change reaches the model when the run ends.
    if (modelRunHold::defer(this, source, hint))
        return;
    // The defaults of a port write nothing; a new external device asks for
    // the port's corrections.
    if (source && source == m_parts[ExternalDevice] && hint && hint->getId() == kHintValueChanged && isPrepared())
        applyCorrections();
}

// --- check

bool CommunicationSetupCUModel::checkRules() const
{
    // The cast is needed because check() is not const: it changes m_pass for the length of the
    // run.
    return PartCorrections::answer(
        [this](PartCorrections& pass) { return const_cast<CommunicationSetupCUModel*>(this)->check(pass); });
}

void CommunicationSetupCUModel::applyCorrections()
{
    // Runs the same rules as checkRules() but drops the verdict; only the corrections matter here.
    PartCorrections::store(m_correcting, [this](PartCorrections& pass) { check(pass); });
}

bool CommunicationSetupCUModel::check(PartCorrections& pass)
{
    const PartCorrections::Scope reading(m_pass, pass);
    const auto set = [&](Part part, std::int64_t v) { pass.setNumber(m_parts[part], v); };
    bool r = true;
    // Holds the protocol as it was on entry. The verdict and the rate alignment below use this
    // value even after Protocol has been corrected.
    const std::int64_t p = value(Protocol);
    // An unavailable port gets fixed values and passes the check, since nothing has touched r yet.
    // Its rates go to code 0. Port 1 without a device takes protocol 1 and parity 1, while port 2
    // takes protocol 3, the code isOffProtocol() names for it.
    if (!evaluateAvailable()) {
        set(StartRate, 0);
        set(MaxRate, 0);
        set(Speed, 0);
        if (m_port == 1 && bound(ExternalDevice) && value(ExternalDevice) == 0) {
            set(Protocol, 1);
            set(Parity, 1);
        } else if (m_port == 2) {
            set(Protocol, 3);
        }
        return r;
    }
    const int h = hardwareId();
    const int mbusKind = getMBusModeKind();
    // Protocol 3 normally fails on port 2, but bus kind 2 in mode 1 below threshold A demands it.
    // That is why this case must be tested before the port rules.
    if (mbusKind == 2 && value(OperatingMode) == 1 && !isThresholdReached(A))
        r = r && p == 3;
    else if (m_port == 1)
        r = r && p != 4;
    else if (m_port == 2)
        r = r && p != 3;

    const DD_CUConfigAnalyzer* a = analyzer();
    const std::int64_t now = value(Protocol);
    // Only a unit that passes this test has a choice of protocol; the others are set to 1.
    // Hardware 30 keeps 0 and one more code, 3 on port 1 and 4 on port 2, so protocol 2 on port 1
    // becomes 3. On other hardware those two codes fall back to 0.
    if (isConfigIdD5() && !(a && a->hasCommunicationProtocols())) {
        if (isHardwareId30()) {
            if (m_port == 1 && now != 0 && now != 3)
                set(Protocol, 3);
            else if (m_port == 2 && now != 0 && now != 4)
                set(Protocol, 4);
        } else if ((m_port == 1 && now == 3) || (m_port == 2 && now == 4)) {
            set(Protocol, 0);
        }
    } else if (now != 1) {
        set(Protocol, 1);
    }

    // The three rates are brought into line before their group is tested below. Hardware 18 has
    // its start and maximum rate fixed at code 5, 19200 baud. On port 1 with an external device,
    // the start rate leads and the other two follow.
    if (h == 18) {
        set(Protocol, 1);
        set(StartRate, 5);
        set(MaxRate, 5);
        set(IecTimeout, 0);
        set(IecProtection, 0);
        set(Dtr, 1);
        set(Cts, 1);
    } else if (m_port == 1 && value(ExternalDevice) != 0) {
        set(Speed, value(StartRate));
        set(MaxRate, value(StartRate));
    } else {
        const std::int64_t mode = value(OperatingMode);
        // The bus mode decides which rate leads: Speed in modes 1 and 3, StartRate in mode 2. In
        // any other mode the protocol decides.
        if (mode == 1 || mode == 3) {
            set(StartRate, value(Speed));
            set(MaxRate, value(Speed));
        } else if (mode == 2) {
            set(Speed, value(StartRate));
        } else {
            // Protocol 1 copies the maximum rate to Speed and leaves StartRate alone, so the two
            // may differ. Protocol 2 has a single rate, which Speed passes on to the others.
            if (p == 1) {
                set(Speed, value(MaxRate));
            } else if (p == 2) {
                set(StartRate, value(Speed));
                set(MaxRate, value(Speed));
            }
            if (usesModemSpeed()) {
                set(MaxRate, value(StartRate));
                set(Speed, value(StartRate));
            }
        }
    }

    const int g = getStartBaudRateGroup();
    // A rate outside the group fails the check but is not replaced. With group 15, code 5 passes
    // and code 6 fails.
    for (Part rate : {StartRate, Speed, MaxRate})
        r = r && m_baudRates->isInGroup(g, int64ToString(value(rate)), false);

    const std::int64_t mode = value(OperatingMode);
    // These kinds accept mode 0 only. The branches that follow may set Protocol again and so
    // override the choice made further up.
    if (mbusKind == 0 || mbusKind == 5) {
        if (mode > 0)
            set(OperatingMode, 0);
    } else if (mbusKind == 1) {
        // The mode dictates the protocol: modes 1 and 3 need protocol 2, mode 2 needs protocol 1,
        // and mode 0 leaves it as it is.
        if (mode == 1 || mode == 3)
            set(Protocol, 2);
        else if (mode == 2)
            set(Protocol, 1);
    } else if (mbusKind == 2 || mbusKind == 4) {
        // Only modes 0 and 1 exist for these kinds, so mode 3 goes back to 0. Below threshold A,
        // mode 1 forces protocol 3, the value the test near the top asks for.
        if (mode > 1)
            set(OperatingMode, 0);
        else if (mode == 1 && !isThresholdReached(A))
            set(Protocol, 3);
    } else if (mbusKind == 3) {
        if (mode == 3 && isThresholdReached(A))
            set(Protocol, 2);
    }

    // Converts the parity to the pair of codes the hardware uses, keeping its meaning: for kind 4,
    // code 2 becomes 0 and 3 becomes 1; for kind 7, 0 becomes 2 and 1 becomes 3. The range tests
    // come after the conversion, so they fail only for codes outside 0 to 3. Kind 0 is fixed at 1.
    const int parityKind = getParityKind();
    if (parityKind == 0) {
        set(Parity, 1);
    } else if (parityKind == 4) {
        if (value(Parity) == 2)
            set(Parity, 0);
        else if (value(Parity) == 3)
            set(Parity, 1);
        r = r && RangeSpec::isIntInRange("INTRANGE=0..1", static_cast<std::int32_t>(value(Parity)));
    } else if (parityKind == 7) {
        if (value(Parity) == 0)
            set(Parity, 2);
        else if (value(Parity) == 1)
            set(Parity, 3);
        r = r && RangeSpec::isIntInRange("INTRANGE=2..3", static_cast<std::int32_t>(value(Parity)));
    }

    // A response time out of range fails the check and is left as it is.
    r = r && m_responseTimes->isInRange(static_cast<std::int32_t>(value(ResponseTime)));

    if (m_port == 1) {
        // Hardware in neither list, such as 20 or 24 to 29, keeps the time-out it has.
        if (RangeSpec::isIntInRange("INTRANGE=0..12;18..19;31", h))
            set(DlmsTimeout, 150);
        else if (RangeSpec::isIntInRange("INTRANGE=13..17;21..23;30;32..37", h))
            set(DlmsTimeout, 300);
        // This must come before the hardware test below, whose values win: hardware 12 without
        // this configuration gets 1 for both lines here and 0 right after.
        if (!isConfigIdM4()) {
            set(Dtr, 1);
            set(Cts, 1);
        }
        if (RangeSpec::isIntInRange("INTRANGE=9..17;20..26;32..37", h)) {
            set(Cts, 0);
            set(Dtr, 0);
        } else if (h == 18) {
            set(MaxRate, 5);
            set(IecTimeout, 0);
            set(Cts, 1);
            set(Dtr, 1);
            set(IecProtection, 0);
        }
    } else if (m_port == 2) {
        if (RangeSpec::isIntInRange("INTRANGE=0..1;3;6..7;14..15;17..18;30..31", h))
            set(OperatingMode, 0);
        if (h == 14)
            set(Protocol, 3);
    }
    return r;
}

// --- texts

CString CommunicationSetupCUModel::formatPrintLine(bool newLine, unsigned labelId, unsigned valueId,
                                                   const CString& valueText, bool indent) const
{
    return communicationPort::formatPrintLine(*this, newLine, labelId, valueId, valueText, indent);
}

CString CommunicationSetupCUModel::getOneLineText() const
{
    unsigned id = 0;
    switch (unitKind()) {
    // Kind 1 is the only one whose name also depends on set A.
    case 1: id = isInSetA() ? kRs232 : kRs232WithModem; break;
    case 2: id = kRs485; break;
    case 3: id = kModem; break;
    case 4: id = kGsmModem; break;
    case 5: id = kMBus; break;
    case 6: id = kEthernet; break;
    case 7: id = kCs; break;
    case 8: id = kCsRs232; break;
    case 9: id = kCsRs485; break;
    // An unknown kind, or 0 when there is no analyzer, gives the bare title without a colon.
    default: return getTitleText();
    }
    return getTitleText() + ": " + getResourceText(id);
}

CString CommunicationSetupCUModel::printText() const
{
    CString text = getOneLineText() + "\n";
    bool first = true;
    // The heading already ends its line, so the first entry goes without a leading line end. The
    // flag lives here because which entry comes first depends on the settings.
    const auto line = [&](unsigned label, unsigned valueId, const CString& valueText, bool indent = false) {
        text += formatPrintLine(!first, label, valueId, valueText, indent);
        first = false;
    };
    const auto rate = [this](Part part) { return communicationPort::rateWithUnit(*this, value(part)); };
    const CString timeout = communicationPort::interCharacterTimeoutText(*this, value(IecTimeout));
    const std::int64_t protocol = value(Protocol);
    // The protocol decides which stored rate is printed: StartRate for 0 and 4, both start and
    // maximum for 1, Speed for 2.
    switch (protocol) {
    case 0:
        line(kInitialProtocol, kDlmsHdlc, CString());
        line(kRate, 0, rate(StartRate));
        break;
    case 1:
        line(kInitialProtocol, kIec62056, CString());
        line(kStartRate, 0, rate(StartRate));
        line(kMaxRate, 0, rate(MaxRate));
        line(kTimeout, 0, timeout);
        break;
    case 2:
        line(kInitialProtocol, kAutodetect, CString());
        line(kRate, 0, rate(Speed));
        line(kTimeout, 0, timeout);
        break;
    case 4:
        line(kInitialProtocol, kIec60870, CString());
        line(kRate, 0, rate(StartRate));
        break;
    // Protocol 3 adds no lines of its own, but the entries below still follow.
    default:
        break;
    }
    if (hasResponseDelay(-1))
        line(kResponseDelay, 0, uint64ToString(static_cast<std::uint64_t>(value(ResponseTime))));

    const int mbusKind = getMBusModeKind();
    const std::int64_t mode = value(OperatingMode);
    // 0 means that there is no text: a kind without modes or a mode outside its table leaves the
    // whole line out. The range tests also guard the table lookups.
    unsigned modeText = 0;
    if (mbusKind == 1 || mbusKind == 2 || mbusKind == 5) {
        const unsigned texts[] = {kSlave, kMaster, kMasterBaudSwitch, kMaster9Bit};
        modeText = mode >= 0 && mode <= 3 ? texts[mode] : 0;
    } else if (mbusKind == 3) {
        const unsigned texts[] = {kSlave, kMaster, kMaster9Bit};
        modeText = mode >= 0 && mode <= 2 ? texts[mode] : 0;
    } else if (mbusKind == 4) {
        modeText = mode == 0 ? kSlave : mode == 1 ? kSlave9Bit : 0;
    }
    if (modeText != 0)
        line(kMBusMode, modeText, CString());

    const int protection = getAccessProtectionKind();
    // The heading has no value; the indented lines under it carry the states, and HDLC appears for
    // kind 1 only.
    if (protection == 1 || protection == 2) {
        line(kAccessProtection, 0, CString());
        line(kIecProtection, communicationPort::stateTextId(value(IecProtection)), CString(), true);
        if (protection == 1)
            line(kHdlcProtection, communicationPort::stateTextId(value(HdlcProtection)), CString(), true);
    }
    if (hasHandshakeLines()) {
        line(kHandshake, 0, CString());
        line(kDtr, communicationPort::stateTextId(value(Dtr)), CString(), true);
        line(kCts, communicationPort::stateTextId(value(Cts)), CString(), true);
    }
    if (getParityKind() != 0) {
        // Indexed by the parity code, so the order must match the pairs in check(): 0 and 1 belong
        // to kind 4, 2 and 3 to kind 7. Code 2 prints "enabled"; a code outside 0 to 3 prints no
        // line.
        const unsigned texts[] = {kSoftParity, kNoParity, communicationPort::kEnabledTextId,
                                  communicationPort::kDisabledTextId};
        const std::int64_t parity = value(Parity);
        if (parity >= 0 && parity <= 3)
            line(kParity, texts[parity], CString());
    }
    return text;
}
