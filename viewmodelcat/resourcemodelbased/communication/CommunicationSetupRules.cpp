// The consistency check of the communication set-up and the port-to-port
// limits of the baud rates. checkRules answers what the corrected group
// gives; applyCorrections stores the corrections.
#include <vector>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/PartCorrections.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/communication/CommunicationSetupModel.h"

namespace {

constexpr int kBufferLimit = 248;
constexpr int kBufferLimitWithDevice = 200;

// A port above 19200 baud allows at most 9600 on the others, one at 19200
// at most 19200.
bool othersWithinLimit(std::uint64_t own, std::uint64_t a, std::uint64_t b)
{
    if (own >= 6)
        return a <= 4 && b <= 4;
    if (own == 5)
        return a <= 5 && b <= 5;
    return true;
}

} // namespace

bool CommunicationSetupModel::checkRules() const
{
    return PartCorrections::answer(
        [this](PartCorrections& pass) { return const_cast<CommunicationSetupModel*>(this)->check(pass); });
}

void CommunicationSetupModel::applyCorrections()
{
    PartCorrections::store(m_correcting, [this](PartCorrections& pass) { check(pass); });
}

void CommunicationSetupModel::applyExternalDeviceLines(PartCorrections& pass)
{
    if (hasHandshakeLines() && bound(ExternalDevice)) {
        const std::int64_t device = value(ExternalDevice);
        if (device == 2 || device == 3 || device == 4 || device == 5) {
            const bool on = device <= 3;
            pass.setNumber(m_parts[Dtr], on ? 1 : 0);
            pass.setNumber(m_parts[Cts], 1);
            if (hasDsrLine())
                pass.setNumber(m_parts[Dsr], on ? 1 : 0);
            return;
        }
        if (device != 0)
            return;
    }
    if (!m_mcd.IsEmpty()) {
        pass.setNumber(m_parts[Dtr], 0);
        pass.setNumber(m_parts[Cts], 0);
        pass.setNumber(m_parts[Dsr], 0);
    }
}

void CommunicationSetupModel::applyOperatingMode(PartCorrections& pass)
{
    const DD_Helper* h = getDDHelper();
    if (!hasOperatingMode()) {
        if (!isOpticalInterface() && h && h->isFamilyPQR())
            pass.setNumber(m_parts[OperatingMode], 0);
        return;
    }
    const std::int64_t mode = getOperatingMode();
    const bool electrical = isElectricalType();
    if (mode == 1) {
        pass.setNumber(m_parts[ProtocolPart], Autodetect);
        if (electrical) {
            pass.setNumber(m_parts[StartRate], 0);
            // Without a third port the maximum rate stays as it is.
            if (bound(Port3Max))
                pass.setNumber(m_parts[MaxRate], value(Port3Max));
            pass.setNumber(m_parts[Speed], value(MaxRate));
        }
    } else if (mode == 2) {
        pass.setNumber(m_parts[ProtocolPart], Iec);
        if (electrical) {
            pass.setNumber(m_parts[MaxRate], value(StartRate));
            pass.setNumber(m_parts[Speed], value(StartRate));
        }
    }
}

void CommunicationSetupModel::copyThirdPort(PartCorrections& pass)
{
    const std::int64_t mode = getOperatingMode();
    if (hasOperatingMode() && isElectricalType() && (mode == 1 || mode == 2) && m_iec[2] == "IEC03" &&
        m_hdl[1] == "HDL03") {
        pass.setNumber(m_parts[Timeout], value(Port3Timeout));
        pass.setNumber(m_parts[BufferSize], value(Hdlc2Buffer));
    }
}

bool CommunicationSetupModel::narrowBufferRange(std::int64_t limit) const
{
    CString spec;
    spec.Format("INT=%i;%i", 62, static_cast<int>(limit));
    if (m_bufferSizes->toSpecText() != spec)
        m_bufferSizes->parse(spec);
    return m_bufferSizes->isInRange(static_cast<std::int32_t>(value(BufferSize)));
}

bool CommunicationSetupModel::check(PartCorrections& pass)
{
    const PartCorrections::Scope reading(m_pass, pass);
    const DD_Helper* h = getDDHelper();
    if (!h)
        return true;
    if (!isAvailable()) {
        if ((bound(ExternalDevice) && value(ExternalDevice) == 0) || h->isFamilyPQR())
            pass.setNumber(m_parts[ProtocolPart], NotInUse);
        return true;
    }
    applyOperatingMode(pass);
    copyThirdPort(pass);
    const int p = getProtocol();
    bool stom = false;

    if ((isVersionP05OrP50() && bound(ExternalDevice)) || usesSetupExternalDevice()) {
        const std::int64_t device = value(usesSetupExternalDevice() ? UnitExternalDevice : ExternalDevice);
        const bool lowered = device == 4 || device == 5;
        if (!narrowBufferRange(lowered ? kBufferLimitWithDevice : kBufferLimit))
            return false;
    }

    if (p == NotInUse || (isIecType() && p != Iec) || (isHdlcType() && p != Hdlc) || (isAutoType() && p != Autodetect) ||
        (isNoAutoType() && p == Autodetect))
        return false;
    if (h->hasUserConfiguration()) {
        if (h->configuration().hasStom() && isStomType()) {
            stom = true;
            if (p != Iec60870)
                return false;
        } else if (h->versions().isVersionH03To89()) {
            if (h->configuration().isConfigClass7() ? p != Hdlc : p != Hdlc && p != Autodetect)
                return false;
        } else if (p != Hdlc) {
            return false;
        }
    }

    const bool letterT = h->designation().isVariantLetterT();
    const bool limited = isLimitedTo9600Baud();
    const bool pqr = h->isFamilyPQR();
    bool r = true;
    if (letterT && isOpticalInterface()) {
        r = h->designation().hasDesignationD28() ? p == Dlt645 : p == Iec;
    } else if (letterT) {
        pass.setNumber(m_parts[ActiveInterface], 1);
        r = h->designation().hasDesignationD28() ? p == Autodetect || p == Dlt645
                                                 : p == Hdlc || p == Iec || p == Autodetect;
    } else {
        r = p != Dlt645;
    }

    const std::vector<CString> f = valueText::split(valueText());
    const auto in = [this](int group, const CString& field) { return m_baudRates->isInGroup(group, field, true); };
    // The start and maximum rates follow the speed.
    const auto followSpeed = [&]() {
        if (f[0] != f[2])
            pass.setNumber(m_parts[StartRate], stringToInt(f[2]));
        if (f[1] != f[2])
            pass.setNumber(m_parts[MaxRate], stringToInt(f[2]));
    };
    const auto rate = [this](Part part) { return static_cast<std::uint64_t>(value(part)); };
    if (p == Hdlc || p == Iec60870) {
        int g = 0;
        if (h->hasUserConfiguration())
            g = stom || limited ? 1 : 10;
        else if (pqr)
            g = limited ? 1 : letterT ? 15 : 21;
        else
            g = limited ? 1 : 6;
        r = r && in(g, f[2]);
        followSpeed();
    } else if (p == Dlt645) {
        r = r && in(14, f[2]);
        followSpeed();
    } else if (p == Iec) {
        if (isOpticalInterface())
            r = r && in(0, f[0]);
        if (pqr) {
            if (letterT) {
                const int g = limited ? 1 : 15;
                r = r && in(g, f[0]) && in(g, f[1]);
            } else if (getOperatingMode() == 2) {
                if (isAuxInterface())
                    r = r && rate(StartRate) <= rate(Port3Start) && rate(MaxRate) <= rate(Port3Max);
                else if (isElectricalInterface())
                    r = r && rate(StartRate) >= rate(Port3Start) && rate(MaxRate) >= rate(Port3Max);
            } else {
                const int g = limited ? 1 : 21;
                r = r && in(g, f[0]) && in(g, f[1]);
            }
        } else {
            const int g = limited ? 1 : 6;
            r = r && in(g, f[0]) && in(g, f[1]);
        }
        r = r && f[2] == f[1];
    } else if (p == Autodetect) {
        r = r && in(0, f[0]);
        const int g = pqr ? (limited ? 3 : letterT ? 16 : 22) : (limited ? 3 : 7);
        r = r && in(g, f[2]) && f[2] == f[1];
        if (hasMBusOperatingMode())
            r = r && m_mbusModes->isInGroup(1, f[4], true);
    }

    if (r) {
        applyExternalDeviceLines(pass);
        if (!hasHandshakeLines() && !m_mcd.IsEmpty())
            r = value(Dtr) == 0 && value(Cts) == 0 && value(Dsr) == 0;
    }
    r = r && checkPortBaudRates();
    if (bound(ExternalDevice) && pqr)
        r = r && m_bufferSizes->isInRange(static_cast<std::int32_t>(value(BufferSize)));
    if (hasDlmsResponseTime())
        r = r && m_responseTimes->isInRange(static_cast<std::int32_t>(value(ResponseTime)));
    return r;
}

bool CommunicationSetupModel::checkPortBaudRates() const
{
    const DD_Helper* h = getDDHelper();
    if (!h || !h->isFamilyPQR())
        return true;
    const auto optical = static_cast<std::uint64_t>(getPortMaxBaudRate(0));
    const auto electrical = static_cast<std::uint64_t>(getPortMaxBaudRate(1));
    const auto aux = static_cast<std::uint64_t>(getPortMaxBaudRate(2));
    if (isOpticalInterface())
        return othersWithinLimit(optical, electrical, aux);
    if (isElectricalInterface() && h->designation().hasIntegratedCom())
        return othersWithinLimit(electrical, optical, aux);
    if (isAuxInterface() && h->designation().hasExternalCom())
        return othersWithinLimit(aux, electrical, optical) && !(getOperatingMode() == 2 && aux > electrical);
    return true;
}
