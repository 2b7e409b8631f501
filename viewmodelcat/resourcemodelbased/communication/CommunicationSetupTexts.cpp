// The one-line, label and print texts of the communication set-up.
#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "viewmodelcat/resourcemodelbased/communication/CommunicationPortTexts.h"
#include "viewmodelcat/resourcemodelbased/communication/CommunicationSetupModel.h"

namespace {

using namespace communicationPort::text;

enum TextId : unsigned {
    kSlave9Bit = 14746,
    kBaseMeter = 14857,
    kExtensionBoard = 14858,
    kDlt645 = 14859,
    kInfrared = 14860,
    kBufferSize = 14953,
    kMBusTypeT = 15107,
    kDlmsAndIec = 15112,
    kPoweredRs232 = 15162,
    kRs422 = 15163,
    kDsr = 15185,
    kRs232AndRs485 = 15238,
    kResponseTime = 15309,
    kMBus = 14588,
};

} // namespace

CString CommunicationSetupModel::formatPrintLine(bool newLine, unsigned labelId, unsigned valueId,
                                                 const CString& valueText, bool indent) const
{
    return communicationPort::formatPrintLine(*this, newLine, labelId, valueId, valueText, indent);
}

CString CommunicationSetupModel::getOneLineText() const
{
    const DD_Helper* h = getDDHelper();
    const CString title = getTitleText();
    if (!h)
        return title;
    const auto text = [this](unsigned id) { return getResourceText(id); };
    CString detail;
    if (h->isFamilyI()) {
        const CString code = comBoardCode();
        if (isElectricalInterface())
            detail = code == "3" || code == "4" ? text(kCs) : code == "5" ? text(kMBus) : CString();
    } else if (h->isFamilyPQR()) {
        CString interfaceText;
        CString board;
        if (isElectricalInterface()) {
            if (h->designation().hasComBoardKind4()) {
                interfaceText = text(kRs232AndRs485);
                board = text(kExtensionBoard);
            } else {
                const CString code = comBoardCode();
                if (code == "1" || code == "2")
                    interfaceText = text(kRs232);
                else if (code == "3")
                    interfaceText = text(kRs485);
                else if (code == "4")
                    interfaceText = text(kPoweredRs232);
                if (h->designation().isVariantLetterT())
                    interfaceText += (interfaceText.IsEmpty() ? "" : ", ") + text(kInfrared);
                board = text(kBaseMeter);
            }
        } else if (isAuxInterface()) {
            const CString c = designationChar20();
            interfaceText = c == "C" ? text(kCs) : c == "M" ? text(kMBus) : c == "4" ? text(kRs485)
                                                        : c == "6" ? text(kRs422) : CString();
            board = h->versions().isVersionQ01Plus() ? text(kBaseMeter) + "/" + text(kExtensionBoard)
                                                     : text(kExtensionBoard);
        }
        if (isVersionP05OrP50()) {
            if (isOpticalInterface())
                return title;
            const CString port = isAuxInterface() ? "2" : "1";
            return title + " " + port + (interfaceText.IsEmpty() ? CString() : " (" + interfaceText + ")");
        }
        if (!interfaceText.IsEmpty() && !board.IsEmpty())
            detail = board + ": " + interfaceText;
    } else if (h->isFamilyT()) {
        const char c = h->fields().getDesignationCharT6();
        detail = c == 'A' ? text(kCs) : c == 'B' ? text(kRs485) : c == 'D' ? text(kMBusTypeT) : CString();
    }
    return detail.IsEmpty() ? title : title + " (" + detail + ")";
}

CString CommunicationSetupModel::getLabelText() const
{
    return getOneLineText();
}

CString CommunicationSetupModel::printText() const
{
    const DD_Helper* h = getDDHelper();
    CString text = getOneLineText() + "\n";
    bool first = true;
    const auto line = [&](unsigned label, unsigned valueId, const CString& valueText, bool indent = false) {
        text += formatPrintLine(!first, label, valueId, valueText, indent);
        first = false;
    };
    const auto rate = [this](Part part) { return communicationPort::rateWithUnit(*this, value(part)); };
    const CString buffer = uint64ToString(static_cast<std::uint64_t>(value(BufferSize)));
    const auto timeoutAndBuffer = [&]() {
        if (hasInterCharacterTimeout())
            line(kTimeout, 0, communicationPort::interCharacterTimeoutText(*this, value(Timeout)));
        if (hasTransmitBufferSizeLine())
            line(kBufferSize, 0, buffer);
    };
    switch (getProtocol()) {
    case Hdlc:
        line(kInitialProtocol, kDlmsHdlc, CString());
        line(kRate, 0, rate(StartRate));
        if (hasTransmitBufferSizeLine())
            line(kBufferSize, 0, buffer);
        break;
    case Iec:
        line(kInitialProtocol, kIec62056, CString());
        line(kStartRate, 0, rate(StartRate));
        line(kMaxRate, 0, rate(MaxRate));
        timeoutAndBuffer();
        break;
    case Autodetect:
        line(kInitialProtocol, h && h->versions().isVersionH03To89() ? kDlmsAndIec : kAutodetect, CString());
        line(kRate, 0, rate(Speed));
        timeoutAndBuffer();
        break;
    case Dlt645:
        line(kInitialProtocol, kDlt645, CString());
        line(kRate, 0, rate(StartRate));
        break;
    case Iec60870:
        line(kInitialProtocol, kIec60870, CString());
        line(kRate, 0, rate(StartRate));
        break;
    default:
        break;
    }
    if (hasDlmsResponseTime()) {
        CString ms;
        ms.Format("%lld ms", static_cast<long long>(value(ResponseTime)));
        line(kResponseTime, 0, ms);
    }
    if (hasMBusOperatingMode())
        line(kMBusMode, value(MBusMode) == 0 ? kSlave : kSlave9Bit, CString());
    if (!m_mcd.IsEmpty() && hasHandshakeLines()) {
        line(kHandshake, 0, CString());
        if (hasDtrLine())
            line(kDtr, communicationPort::stateTextId(value(Dtr)), CString(), true);
        line(kCts, communicationPort::stateTextId(value(Cts)), CString(), true);
        if (hasDsrLine())
            line(kDsr, communicationPort::stateTextId(value(Dsr)), CString(), true);
    }
    // Unlike the value text, the print shows the protection on every port.
    if (h && h->versions().isVersionP06Plus() && bound(IecProtection) && bound(HdlcProtection)) {
        line(kAccessProtection, 0, CString());
        line(kIecProtection, communicationPort::stateTextId(value(IecProtection)), CString(), true);
        line(kHdlcProtection, communicationPort::stateTextId(value(HdlcProtection)), CString(), true);
    }
    return text;
}
