// The binding, the value text, the queries of the form and the reactions of
// the communication set-up; its check is in CommunicationSetupRules.cpp, its
// texts in CommunicationSetupTexts.cpp.
#include "viewmodelcat/resourcemodelbased/communication/CommunicationSetupModel.h"

#include <vector>

#include "base/Conversion.h"
#include "base/Hint.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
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

// These limits repeat the "INT=62;248" text given to the buffer-size RangeSpec in the constructor.
// onPrepare corrects against the constants while the range comes from the text, so the two must
// change together.
constexpr int kMinBufferSize = 62;
constexpr int kMaxBufferSize = 248;
constexpr int kMaxBufferSizeOfFamilyI = 128;

// The cast matches the "%i" format, which reads an int. A wider value would lose its upper bits,
// which is why the external device and the buffer size go through uint64ToString in the value text
// instead.
CString number(std::int64_t value)
{
    CString text;
    text.Format("%i", static_cast<std::int32_t>(value));
    return text;
}

// Empty names give paths that resolve nowhere.
template <size_t N>
bool fileIn(std::array<CString, N>& slots, const CString& name)
{
    // Names fill the slots in the order in which the node lists its objects, so slot 0 holds the
    // first one found. With the slots full, the name is dropped and the result is false.
    for (CString& slot : slots)
        if (slot.IsEmpty()) {
            slot = name;
            return true;
        }
    return false;
}

} // namespace

CommunicationSetupModel::CommunicationSetupModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, true),
      m_baudRates(std::make_unique<GroupSpec>(communicationPort::kBaudRateValues, communicationPort::kBaudRateGroups)),
      m_timeouts(std::make_unique<GroupSpec>("0~1~2~3~4~5", "0|1|2|3|4|5")),
      m_mbusModes(std::make_unique<GroupSpec>("0~1", "0|1~0~1")),
      m_bufferSizes(std::make_unique<RangeSpec>("INT=62;248", false, true)),
      m_responseTimes(std::make_unique<RangeSpec>("INT=0;255", false, true))
{
    // A node with fewer than two objects or without a part binds nothing here. The reads then give
    // 0, and getProtocol answers NotInUse.
    const ModelInfo* info = getModelInfo();
    if (info && info->getObjectCount() >= 2 && info->getPartCount() >= 1) {
        // The node's own references carry the protocol first and the external device second. The
        // cast leaves the part null when the referenced value is not numeric.
        m_parts[ProtocolPart] = dynamic_cast<MorivaNumValue*>(info->getPart(0));
        if (info->getPartCount() >= 2)
            m_parts[ExternalDevice] = dynamic_cast<MorivaNumValue*>(info->getPart(1));
        // The names must be filed first, because bindParts builds its paths from the filled slots.
        fileObjectNames();
        bindParts();
    }
    // The three group specifications are added in the order of the Spec enumeration (baud rates,
    // time-outs, M-Bus modes), so a new one needs its place in both. The members own them; the
    // base is handed raw pointers.
    addGroupSpec(m_baudRates.get());
    addGroupSpec(m_timeouts.get());
    addGroupSpec(m_mbusModes.get());
    m_bufferRange = addRangeSpec(m_bufferSizes.get());
    m_responseRange = addRangeSpec(m_responseTimes.get());
    // This has to follow the binding: watchParts asks isElectricalInterface, which may read the
    // ActiveInterface part.
    watchParts();
    getPrintShape().labelColumnCount = 2;
}

CommunicationSetupModel::~CommunicationSetupModel() = default;

// --- binding

void CommunicationSetupModel::fileObjectNames()
{
    const ModelInfo* info = getModelInfo();
    // The first matching word decides where a name goes. There is one slot for the modem lines, so
    // a later MCD object replaces an earlier one, while the IEC, HDL and CST lists keep the
    // earlier names.
    for (int i = 0; i < info->getObjectCount(); ++i) {
        const CString name = info->getObject(i)->getName();
        if (name.Find("IEC") >= 0)
            fileIn(m_iec, name);
        else if (name.Find("HDL") >= 0)
            fileIn(m_hdl, name);
        else if (name.Find("MCD") >= 0)
            m_mcd = name;
        else if (name.Find("CST") >= 0)
            fileIn(m_setup, name);
    }
}

MorivaNumValue* CommunicationSetupModel::resolve(const CString& path) const
{
    const ModelInfo* info = getModelInfo();
    // A leading dot means that the object name was empty: without an HDLC object the path would be
    // ".CommunicationSpeed.0". Such a path counts as absent without asking the device description.
    if (!info || path.Left(1) == ".")
        return nullptr;
    ModelInfo query(info->getDeviceDescription());
    if (!query.setReferences(path, false, false))
        return nullptr;
    // The pointer stays in m_parts after the local query is gone, so the binding relies on the
    // value living longer than the ModelInfo that found it.
    return dynamic_cast<MorivaNumValue*>(query.getPart(0));
}

void CommunicationSetupModel::bindParts()
{
    const CString& i1 = m_iec[0];
    const CString& h1 = m_hdl[0];
    // A path the meter lacks leaves its part absent and the others bound.
    m_parts[StartRate] = resolve(i1 + ".StartBaudRate.0");
    m_parts[MaxRate] = resolve(i1 + ".MaxBaudRate.0");
    m_parts[Timeout] = resolve(i1 + ".InterCharacterTimeout.0");
    m_parts[ActiveInterface] = resolve(i1 + ".ActiveInterface.0");
    m_parts[MBusMode] = resolve(i1 + ".Num.0.4");
    m_parts[Speed] = resolve(h1 + ".CommunicationSpeed.0");
    m_parts[BufferSize] = resolve(h1 + ".TransmitBufferSize.0");
    m_parts[ResponseTime] = resolve(h1 + ".DlmsResponseTime.0");
    // The frame length is bound for a node whose first HDLC object is HDL02. Elsewhere it stays
    // absent, and onPrepare falls back to the general buffer limit.
    if (h1 == "HDL02")
        m_parts[MaxFrameLength] = resolve("CST02.MaxFrameLength.0");
    // These two paths are fixed, whichever set-up objects the node lists. UnitExternalDevice is
    // therefore a separate part from ExternalDevice, which follows the node's own references or
    // its first set-up object.
    m_parts[OperatingMode] = resolve("CST02.OperatingMode.0");
    m_parts[UnitExternalDevice] = resolve("CST01.ExternalDevice.0");
    if (!m_mcd.IsEmpty()) {
        m_parts[Dtr] = resolve(m_mcd + ".DTRLine.0");
        m_parts[Cts] = resolve(m_mcd + ".CTSLine.0");
        m_parts[Dsr] = resolve(m_mcd + ".DSRLine.0");
    }
    bindSetupParts();
    if (!m_iec[1].IsEmpty()) {
        m_parts[Port2Max] = resolve(m_iec[1] + ".MaxBaudRate.0");
        m_parts[Port2Start] = resolve(m_iec[1] + ".StartBaudRate.0");
        m_parts[Port2Timeout] = resolve(m_iec[1] + ".InterCharacterTimeout.0");
        // For the second and third ports the maximum rate is watched; their start rate and
        // time-out are bound without being watched.
        addWatchedSubject(m_parts[Port2Max], false);
    }
    if (!m_iec[2].IsEmpty()) {
        m_parts[Port3Max] = resolve(m_iec[2] + ".MaxBaudRate.0");
        m_parts[Port3Start] = resolve(m_iec[2] + ".StartBaudRate.0");
        m_parts[Port3Timeout] = resolve(m_iec[2] + ".InterCharacterTimeout.0");
        addWatchedSubject(m_parts[Port3Max], false);
    }
    if (!m_hdl[1].IsEmpty()) {
        m_parts[Hdlc2Speed] = resolve(m_hdl[1] + ".CommunicationSpeed.0");
        m_parts[Hdlc2Buffer] = resolve(m_hdl[1] + ".TransmitBufferSize.0");
    }
}

void CommunicationSetupModel::bindSetupParts()
{
    const CString& s1 = m_setup[0];
    const ModelInfo* info = getModelInfo();
    if (s1 == "CST01" || s1 == "CST02") {
        // One query fetches these references together, so the part indexes follow the order of the
        // text. With CST01, index 2 is the external device; with CST02 that reference is left out
        // and index 2 is the operating mode, hence the second test below. If the query fails, the
        // protection parts stay absent and ExternalDevice keeps what the constructor bound.
        CString references = s1 + ".IECPortSetup.0!" + s1 + ".HDLCAccessProtection.0!";
        if (s1 == "CST01")
            references += s1 + ".ExternalDevice.0!";
        references += s1 + ".OperatingMode.0";
        ModelInfo query(info->getDeviceDescription());
        if (query.setReferences(references, false, false)) {
            m_parts[IecProtection] = dynamic_cast<MorivaNumValue*>(query.getPart(0));
            m_parts[HdlcProtection] = dynamic_cast<MorivaNumValue*>(query.getPart(1));
            if (s1 == "CST01")
                m_parts[ExternalDevice] = dynamic_cast<MorivaNumValue*>(query.getPart(2));
        }
    }
    addWatchedSubject(m_parts[ExternalDevice], false);
}

void CommunicationSetupModel::watchParts()
{
    const DD_Helper* h = getDDHelper();
    if (!h)
        return;
    const bool letterT = h->designation().isVariantLetterT() || h->isFamilyT();
    // These families watch the electrical interface setting and the meter configuration; other
    // meters watch the user configuration if they have one. ElectricalInterfacePart is bound in
    // this branch alone, so isElectricalInterfaceType7 is false for the other meters.
    if (h->isFamilyI() || h->isFamilyPQR() || h->isClassicFamily()) {
        if (isElectricalInterface()) {
            m_parts[ElectricalInterfacePart] = resolve("CFG01.ElectricalInterface.0");
            addWatchedSubject(m_parts[ElectricalInterfacePart], true);
        }
        if ((h->isFamilyPQR() && isAuxInterface()) || letterT)
            watchMeterConfiguration(1);
    } else {
        if (h->hasUserConfiguration())
            watchUserConfiguration();
        if (letterT)
            watchMeterConfiguration(1);
    }
    // On these meters ActiveInterface can decide whether an ELECTRICAL group counts as the
    // electrical or the auxiliary interface, so a change of it has to reach the model.
    if (h->isFamilyPQR() && typeHas("ELECTRICAL")) {
        if (!m_iec[0].IsEmpty())
            watchElement(m_iec[0] + ".ActiveInterface.0", false);
        watchElement("CFG01.MeterConfiguration.0", true);
    }
}

// --- reads

bool CommunicationSetupModel::typeHas(const char* word) const
{
    // This is a substring test: "NOAUTO" also contains "AUTO". A keyword that is part of another
    // one needs an item-by-item comparison, as in isAutoType.
    return getTypeKeyword().Find(word) >= 0;
}

std::int64_t CommunicationSetupModel::value(Part part) const
{
    return PartCorrections::number(m_pass, m_parts[part]);
}

bool CommunicationSetupModel::isVersionP05OrP50() const
{
    const DD_Helper* h = getDDHelper();
    return h && (h->versions().isVersionP05Plus() || h->versions().isVersionP50Plus());
}

CString CommunicationSetupModel::comBoardCode() const
{
    const DD_Helper* h = getDDHelper();
    // Without a helper the code is empty, so the comparisons with board codes such as "1" or "4"
    // fail and the features that depend on them are off.
    return h ? h->fields().getComBoardCode() : CString();
}

CString CommunicationSetupModel::designationChar20() const
{
    const DD_Helper* h = getDDHelper();
    return h ? h->fields().getDesignationChar20() : CString();
}

// --- queries

bool CommunicationSetupModel::isOpticalInterface() const
{
    return typeHas("OPTICAL");
}

bool CommunicationSetupModel::isElectricalType() const
{
    return typeHas("ELECTRICAL");
}

bool CommunicationSetupModel::isElectricalInterface() const
{
    const DD_Helper* h = getDDHelper();
    // With variant letter F, an ELECTRICAL group takes this role if the version is P05 or P50
    // onwards, or if ActiveInterface is absent or 0. Other variants are recognised by INTEGRATED.
    if (h && h->designation().isVariantLetterF())
        return typeHas("ELECTRICAL") && (isVersionP05OrP50() || !bound(ActiveInterface) || value(ActiveInterface) == 0);
    return typeHas("INTEGRATED");
}

bool CommunicationSetupModel::isAuxInterface() const
{
    const DD_Helper* h = getDDHelper();
    // This mirrors isElectricalInterface. For letter F without the P05 or P50 versions,
    // ActiveInterface 0 makes an ELECTRICAL group electrical, 1 makes it auxiliary, and another
    // value makes it neither. Without letter F, ELECTRICAL on this family means auxiliary.
    if (h && h->isFamilyPQR() && !isVersionP05OrP50())
        return typeHas("ELECTRICAL") &&
               (!h->designation().isVariantLetterF() || (bound(ActiveInterface) && value(ActiveInterface) == 1));
    return typeHas("AUX");
}

bool CommunicationSetupModel::isIecType() const
{
    return typeHas("IEC");
}

bool CommunicationSetupModel::isHdlcType() const
{
    return typeHas("HDLC");
}

bool CommunicationSetupModel::isStomType() const
{
    return typeHas("STOM");
}

bool CommunicationSetupModel::isNoAutoType() const
{
    return typeHas("NOAUTO");
}

bool CommunicationSetupModel::isAutoType() const
{
    for (const CString& item : valueText::split(getTypeKeyword(), ','))
        if (item == "AUTO")
            return true;
    return false;
}

bool CommunicationSetupModel::isProtocolReadOnly() const
{
    const DD_Helper* h = getDDHelper();
    return typeHas("PROTOCOL_READONLY") || (h && h->isClassicFamily() && !h->versions().isVersionB20Plus());
}

int CommunicationSetupModel::getFixedProtocol() const
{
    // The order settles a TYPE with several keywords: one holding both HDLC and IEC gives 0. STOM
    // comes last and fixes nothing unless the configuration has the feature.
    if (isHdlcType())
        return Hdlc;
    if (isIecType())
        return Iec;
    if (isAutoType())
        return Autodetect;
    const DD_Helper* h = getDDHelper();
    if (h && h->configuration().hasStom() && isStomType())
        return Iec60870;
    return -1;
}

int CommunicationSetupModel::getProtocol() const
{
    // An absent part would read as 0, which is the code of Hdlc, so absence has to be answered
    // before the value is read.
    if (!bound(ProtocolPart))
        return NotInUse;
    const auto code = static_cast<std::int32_t>(value(ProtocolPart));
    return code >= 0 && code <= 4 ? code : NotInUse;
}

bool CommunicationSetupModel::hasInterCharacterTimeout() const
{
    const DD_Helper* h = getDDHelper();
    if (!h)
        return false;
    const int v = h->versions().getSoftwareVersionNumber();
    // The optical interface is excluded in the 7302 to 7399 range but not in the others. Unless
    // isVersionH03To89 holds, version 6650 gives true, 6700 false, and 7350 true for a non-optical
    // interface and false for the optical one.
    return (v >= 6621 && v <= 6699) || (!isOpticalInterface() && v >= 7302 && v <= 7399) || (v >= 8000 && v <= 8199) ||
           h->versions().isVersionH03To89();
}

bool CommunicationSetupModel::hasHandshakeLines() const
{
    const DD_Helper* h = getDDHelper();
    const CString code = comBoardCode();
    return h && h->designation().isVariantLetterF() && isElectricalInterface() && (code == "1" || code == "4");
}

bool CommunicationSetupModel::hasDtrLine() const
{
    // With P05 or P50 onwards, board "1" has DTR, CTS and DSR, while board "4" has CTS alone.
    // Without those versions, both boards have DTR and CTS but no DSR.
    return hasHandshakeLines() && (!isVersionP05OrP50() || comBoardCode() != "4");
}

bool CommunicationSetupModel::hasCtsLine() const
{
    return hasHandshakeLines();
}

bool CommunicationSetupModel::hasDsrLine() const
{
    return isVersionP05OrP50() && hasHandshakeLines() && comBoardCode() == "1";
}

bool CommunicationSetupModel::hasMBusOperatingMode() const
{
    const DD_Helper* h = getDDHelper();
    // The mode needs its part as well as the matching hardware. Where this answers false,
    // onPrepare stores 0 in the part and applyValueString ignores the text's field.
    if (!h || !bound(MBusMode))
        return false;
    if (h->isFamilyI())
        return isElectricalInterface() && comBoardCode() == "5";
    if (h->isFamilyPQR())
        return isAuxInterface() && designationChar20() == "M";
    return false;
}

bool CommunicationSetupModel::hasOperatingMode() const
{
    const DD_Helper* h = getDDHelper();
    return h && !isOpticalInterface() && h->versions().isVersionP06Plus() && bound(OperatingMode) &&
           comBoardCode() == "4" && designationChar20() == "4";
}

std::int64_t CommunicationSetupModel::getOperatingMode() const
{
    // A value left in the part does not count while the mode is not offered, so callers can test
    // for non-zero without first asking hasOperatingMode.
    return hasOperatingMode() ? value(OperatingMode) : 0;
}

bool CommunicationSetupModel::hasAccessProtection() const
{
    const DD_Helper* h = getDDHelper();
    return h && !isOpticalInterface() && h->versions().isVersionP06Plus() && bound(IecProtection) &&
           bound(HdlcProtection);
}

bool CommunicationSetupModel::hasDlmsResponseTime() const
{
    const DD_Helper* h = getDDHelper();
    return h && ((h->versions().isVersionB32Plus() && isElectricalInterface()) ||
                 (h->hasUserConfiguration() && isStomType()));
}

bool CommunicationSetupModel::areLinesSetByExternalDevice() const
{
    const std::int64_t device = value(ExternalDevice);
    return bound(ExternalDevice) && device >= 2 && device <= 5;
}

bool CommunicationSetupModel::isElectricalInterfaceType7() const
{
    return isElectricalInterface() && bound(ElectricalInterfacePart) && value(ElectricalInterfacePart) == 7;
}

bool CommunicationSetupModel::isLimitedTo9600Baud() const
{
    const DD_Helper* h = getDDHelper();
    // On this family an optical or electrical interface is not limited as such; the designation
    // character or a non-zero operating mode decides. On other meters both kinds of interface are
    // limited. The answer selects the baud-rate groups below.
    if (h && h->isFamilyPQR()) {
        if (isAuxInterface() && designationChar20() == "C")
            return true;
        return hasOperatingMode() && getOperatingMode() != 0;
    }
    return isOpticalInterface() || isElectricalInterface();
}

std::int64_t CommunicationSetupModel::getPortMaxBaudRate(int port) const
{
    const DD_Helper* h = getDDHelper();
    // The port number is turned into an object index, and ports 1 and 2 count only if the meter
    // has the integrated or external communication. An unknown or missing port gives 0.
    int wanted = -1;
    if (port == 0)
        wanted = 1;
    else if (port == 1 && h && h->designation().hasIntegratedCom())
        wanted = 2;
    else if (port == 2 && h && h->designation().hasExternalCom())
        wanted = 3;
    if (wanted < 0)
        return 0;
    const Part maxima[] = {MaxRate, Port2Max, Port3Max};
    // The slot is found by the object's index, not by its position, because the node may list its
    // ports in another order. If slot 0 holds the object with index 2, port 1 reads MaxRate rather
    // than Port2Max.
    for (size_t i = 0; i < m_iec.size(); ++i)
        if (!m_iec[i].IsEmpty() && DD_Helper::getObjectIndex(m_iec[i]) == wanted)
            return value(maxima[i]);
    return 0;
}

bool CommunicationSetupModel::usesSetupExternalDevice() const
{
    const DD_Helper* h = getDDHelper();
    return bound(UnitExternalDevice) && h && h->versions().isVersionP06Plus() && isAuxInterface() &&
           hasOperatingMode() && getOperatingMode() != 0;
}

bool CommunicationSetupModel::hasTransmitBufferSizeLine() const
{
    const DD_Helper* h = getDDHelper();
    // The range covers Hdlc, Iec and Autodetect (0 to 2), so it relies on the numbering of the
    // Protocol enumeration.
    const int p = getProtocol();
    return h && !h->isFamilyI() && !h->versions().isVersionB14() && p >= Hdlc && p <= Autodetect;
}

// --- option groups

int CommunicationSetupModel::getStartBaudRateGroup(int protocol) const
{
    const DD_Helper* h = getDDHelper();
    // Passing NotInUse asks for the stored protocol. If that is not in use either, the switch
    // falls to its default and gives group 0.
    const int p = protocol == NotInUse ? getProtocol() : protocol;
    const bool limited = isLimitedTo9600Baud();
    const bool pqr = h && h->isFamilyPQR();
    const bool letterT = h && h->designation().isVariantLetterT();
    switch (p) {
    case Hdlc:
        if (pqr)
            return limited ? 1 : (isOpticalInterface() || letterT) ? 16 : 22;
        return limited ? 1 : (h && h->hasUserConfiguration()) ? 10 : 6;
    case Iec:
        // This comes before the limit test because an optical interface outside the PQR family
        // counts as limited and would otherwise get group 1 instead of 0.
        if (isOpticalInterface())
            return 0;
        if (pqr)
            return limited ? 1 : letterT ? 15 : 21;
        return limited ? 1 : 6;
    case Dlt645:
        return 14;
    case Iec60870:
        return limited ? 1 : 6;
    default:
        return 0;
    }
}

int CommunicationSetupModel::getCommunicationSpeedGroup(int protocol) const
{
    const DD_Helper* h = getDDHelper();
    const int p = protocol == NotInUse ? getProtocol() : protocol;
    // Groups of the speed are chosen for Autodetect; the other protocols get group 0.
    if (p != Autodetect)
        return 0;
    const bool limited = isLimitedTo9600Baud();
    if (!h || !h->isFamilyPQR())
        return limited ? 3 : 7;
    return limited ? 3 : isOpticalInterface() ? 17 : h->designation().isVariantLetterT() ? 16 : 22;
}

int CommunicationSetupModel::getMaxBaudRateGroup(int startCode, int protocol) const
{
    const DD_Helper* h = getDDHelper();
    const int p = protocol == NotInUse ? getProtocol() : protocol;
    const bool limited = isLimitedTo9600Baud();
    const bool pqr = h && h->isFamilyPQR();
    const bool letterT = h && h->designation().isVariantLetterT();
    // The group of maximum rates depends on the chosen start rate, so the result is the start code
    // moved by an offset. For Iec on a limited interface, start code 4 gives group 5; for Iec on
    // an unlimited one outside the PQR family it gives 10. Protocols other than Iec and Autodetect
    // keep the start code itself as the group.
    int offset = 0;
    if (p == Iec) {
        if (pqr)
            offset = limited ? 1 : (isOpticalInterface() || letterT) ? 15 : 21;
        else
            offset = limited ? 1 : 6;
    } else if (p == Autodetect) {
        if (pqr)
            offset = limited ? 1 : isOpticalInterface() ? 1 : letterT ? 15 : 21;
        else
            offset = limited ? 1 : 6;
    }
    return startCode + offset;
}

// --- value text

CString CommunicationSetupModel::valueText() const
{
    const bool lines = !m_mcd.IsEmpty() && hasHandshakeLines();
    const bool protection = hasAccessProtection();
    // The order is the exchange format: applyValueString reads these positions by index, from the
    // start rate at 0 to the response time at 13. Fields that the meter does not offer are still
    // written, mostly as 0 and as -1 for the external device, so that later positions do not
    // shift.
    std::vector<CString> fields = {
        number(value(StartRate)),
        number(value(MaxRate)),
        number(value(Speed)),
        number(value(ProtocolPart)),
        number(value(MBusMode)),
        number(value(Timeout)),
        number(lines ? value(Dtr) : 0),
        number(lines ? value(Cts) : 0),
        number(lines ? value(Dsr) : 0),
        bound(ExternalDevice) && hasHandshakeLines() ? uint64ToString(static_cast<std::uint64_t>(value(ExternalDevice)))
                                                     : CString("-1"),
        uint64ToString(static_cast<std::uint64_t>(value(BufferSize))),
        number(protection ? value(IecProtection) : 0),
        number(protection ? value(HdlcProtection) : 0),
        number(hasDlmsResponseTime() ? value(ResponseTime) : 0),
    };
    // Before "::" the compiler looks up namespaces and types, not functions, so this reaches the
    // valueText namespace although the method has the same name.
    return valueText::join(fields);
}

CString CommunicationSetupModel::getValueString() const
{
    return valueText();
}

void CommunicationSetupModel::applyValueString(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    // The first six fields are required, and a shorter text changes nothing. The later ones are
    // optional and go through put.
    if (fields.size() < 6)
        return;
    const auto field = [&fields](size_t i) -> std::int64_t { return stringToInt(fields[i]); };
    // A storing pass writes as it goes, so the value() calls further down already see the fields
    // set before them.
    PartCorrections pass(true);
    // A field the text lacks keeps its part.
    const auto put = [&](Part part, size_t i) {
        if (i < fields.size())
            pass.setNumber(m_parts[part], field(i));
    };
    pass.setNumber(m_parts[StartRate], field(0));
    pass.setNumber(m_parts[MaxRate], field(1));
    pass.setNumber(m_parts[Speed], field(2));
    pass.setNumber(m_parts[ProtocolPart], field(3));
    if (bound(MBusMode))
        pass.setNumber(m_parts[MBusMode], hasMBusOperatingMode() ? field(4) : 0);
    const DD_Helper* h = getDDHelper();
    // Classic meters before B20 keep their own time-out, whatever the text says.
    if (!(h && h->isClassicFamily() && !h->versions().isVersionB20Plus()))
        pass.setNumber(m_parts[Timeout], field(5));
    // Hdlc works with a single speed, so both rates follow it. Start 3, maximum 5, speed 4 and
    // protocol 0 end with both rates at 4. The protocol and the speed must be stored before this
    // test.
    if (bound(ProtocolPart) && value(ProtocolPart) == Hdlc) {
        pass.setNumber(m_parts[StartRate], value(Speed));
        pass.setNumber(m_parts[MaxRate], value(Speed));
    }
    if (!m_mcd.IsEmpty()) {
        put(Dtr, 6);
        put(Cts, 7);
        put(Dsr, 8);
    }
    // The external device (field 9) belongs to another group.
    put(BufferSize, 10);
    if (hasAccessProtection()) {
        put(IecProtection, 11);
        put(HdlcProtection, 12);
    }
    if (hasDlmsResponseTime())
        put(ResponseTime, 13);
    // The corrections come last, since they have to work on the complete set of new values.
    applyCorrections();
}

// --- availability, preparation, reactions

bool CommunicationSetupModel::evaluateAvailable() const
{
    if (!Res2ndGenModel::evaluateAvailable())
        return false;
    const DD_Helper* h = getDDHelper();
    // An electrical group needs the integrated communication, an auxiliary one the external
    // communication. A group that counts as both is judged as electrical, which is why the second
    // test excludes it.
    if (isElectricalInterface() && !(h && h->designation().hasIntegratedCom()))
        return false;
    if (!isElectricalInterface() && isAuxInterface() && !(h && h->designation().hasExternalCom()))
        return false;
    // An external device that is present but 0 makes the group unavailable; a meter without that
    // part is not restricted by it.
    return !bound(ExternalDevice) || value(ExternalDevice) != 0;
}

void CommunicationSetupModel::presetProtocol(PartCorrections& pass)
{
    const int fixed = getFixedProtocol();
    if (fixed >= 0)
        pass.setNumber(m_parts[ProtocolPart], fixed);
}

void CommunicationSetupModel::onPrepare(bool flag)
{
    PartCorrections pass(true);
    presetProtocol(pass);
    if (!hasMBusOperatingMode())
        pass.setNumber(m_parts[MBusMode], 0);
    if (flag && bound(BufferSize)) {
        const DD_Helper* h = getDDHelper();
        const std::int64_t limit = h && h->isFamilyI() ? kMaxBufferSizeOfFamilyI : kMaxBufferSize;
        const std::int64_t size = value(BufferSize);
        if (size < kMinBufferSize || size > limit) {
            std::int64_t corrected = limit;
            // Before H01, a meter with user configuration takes the frame length as its
            // replacement size. With limit 248 and a stored size of 300, frame 200 gives 200 and
            // frame 500 gives 62; without a bound frame length the result is 248.
            if (h && h->hasUserConfiguration() && !h->versions().isVersionH01Plus() && bound(MaxFrameLength)) {
                const std::int64_t frame = value(MaxFrameLength);
                corrected = frame >= kMinBufferSize && frame <= limit ? frame : kMinBufferSize;
            }
            pass.setNumber(m_parts[BufferSize], corrected);
        }
    }
    applyCorrections();
}

void CommunicationSetupModel::reactToWatchedChange()
{
    const DD_Helper* h = getDDHelper();
    if (!h)
        return;
    PartCorrections pass(true);
    if (bound(ElectricalInterfacePart) && value(ElectricalInterfacePart) != 1)
        applyExternalDeviceLines(pass);
    const auto setRates = [&](std::int64_t code) {
        pass.setNumber(m_parts[Speed], code);
        pass.setNumber(m_parts[StartRate], code);
        pass.setNumber(m_parts[MaxRate], code);
    };
    const auto toDlms = [&](bool keepAutodetect) {
        const int p = getProtocol();
        // A group that is already on Hdlc keeps its rates; code 4 is set only together with the
        // change of protocol. keepAutodetect lets Autodetect stand as well.
        if (p != Hdlc && !(keepAutodetect && p == Autodetect)) {
            pass.setNumber(m_parts[ProtocolPart], Hdlc);
            setRates(4);
        }
    };
    if (h->hasUserConfiguration()) {
        if (isStomType()) {
            if (h->configuration().hasStom()) {
                pass.setNumber(m_parts[ProtocolPart], Iec60870);
                setRates(3);
            } else if (h->versions().isVersionH03To89()) {
                toDlms(true);
            } else {
                pass.setNumber(m_parts[ProtocolPart], Hdlc);
                // Here the rates are raised to a minimum instead of being replaced: codes 2, 4 and
                // 6 become 4, 4 and 6.
                for (Part rate : {Speed, StartRate, MaxRate})
                    if (bound(rate) && value(rate) < 4)
                        pass.setNumber(m_parts[rate], 4);
            }
        } else if (isOpticalInterface()) {
            toDlms(h->versions().isVersionH03To89());
        }
    } else if (h->designation().isVariantLetterT()) {
        // With designation D28, an auxiliary interface may stay on Autodetect or Dlt645 and
        // otherwise moves to Autodetect, while other interfaces are set to Dlt645. Without it,
        // interfaces other than the auxiliary one are set to Iec.
        if (h->designation().hasDesignationD28()) {
            if (!isAuxInterface())
                pass.setNumber(m_parts[ProtocolPart], Dlt645);
            else if (getProtocol() != Autodetect && getProtocol() != Dlt645)
                pass.setNumber(m_parts[ProtocolPart], Autodetect);
        } else if (!isAuxInterface()) {
            pass.setNumber(m_parts[ProtocolPart], Iec);
        }
    } else if (h->designation().isVariantLetterF()) {
        // An available group must have a protocol, so one that is not in use starts with
        // Autodetect.
        if (isAvailable() && getProtocol() == NotInUse)
            pass.setNumber(m_parts[ProtocolPart], Autodetect);
        applyExternalDeviceLines(pass);
    }
}

void CommunicationSetupModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    // During a meter run the change reaches the model when the run ends.
    if (modelRunHold::defer(this, source, hint))
        return;
    const bool changed = hint && hint->getId() == kHintValueChanged;
    const bool watched = changed && isWatched(source);
    // The external device triggers the reaction even if it is not among the watched subjects. The
    // test of source keeps a null source from matching an absent, and therefore null, part.
    if (watched || (changed && source && source == m_parts[ExternalDevice]))
        reactToWatchedChange();
    // The reaction runs before the base class, so that the base handles the hint with the adjusted
    // parts. The general corrections follow last, for a watched source and once the model is
    // prepared.
    Res2ndGenModel::updateWithHint(source, hint);
    if (watched && isPrepared())
        applyCorrections();
}
