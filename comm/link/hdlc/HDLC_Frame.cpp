#include "comm/link/hdlc/HDLC_Frame.h"

#include <cstdio>

#include "base/Tracer.h"
#include "comm/link/hdlc/HDLC_AddressHandler.h"
#include "comm/link/hdlc/HDLC_FCSHandler.h"

namespace {

constexpr WORD kFormatType = 0xA000;
constexpr WORD kFormatTypeMask = 0xE000;
constexpr WORD kSegmentationBit = 0x0800;
constexpr WORD kLengthMask = 0x07FF;
constexpr int kMinimumFrame = 8;

// Control octets of the frames built for sending (P/F set).
constexpr BYTE kSNRM = 0x93;
constexpr BYTE kUA = 0x73;
constexpr BYTE kDISC = 0x53;
constexpr BYTE kDM = 0x1F;
constexpr BYTE kFRMR = 0x97;
constexpr BYTE kUI = 0x03;
constexpr BYTE kRR = 0x01;
constexpr BYTE kRNR = 0x05;
constexpr BYTE kREJ = 0x09;

// Parameter negotiation field.
constexpr BYTE kFormatIdentifier = 0x81;
constexpr BYTE kGroupIdentifier = 0x80;
constexpr BYTE kTransmitLength = 0x05;
constexpr BYTE kReceiveLength = 0x06;
constexpr BYTE kTransmitWindow = 0x07;
constexpr BYTE kReceiveWindow = 0x08;

const char* boolText(bool value) { return value ? "true" : "false"; }

BYTE pollBit(bool poll) { return poll ? HDLC_Frame::kPollBit : 0; }

void appendParameter(ByteArray& field, BYTE id, DWORD value, int octets)
{
    field.push_back(id);
    field.push_back(static_cast<BYTE>(octets));
    for (int i = octets - 1; i >= 0; --i)
        field.push_back(static_cast<BYTE>(value >> (8 * i)));
}

int fewestOctets(DWORD value)
{
    if (value == 0)
        return 0;
    if (value <= 0xFF)
        return 1;
    return value <= 0xFFFF ? 2 : 4;
}

} // namespace

// ---------------------------------------------------------------- HDLC_Frame

HDLC_Frame::HDLC_Frame(DWORD srcAddress, DWORD destAddress, bool secondEdition, BYTE control)
    : m_control(control), m_secondEdition(secondEdition), m_destAddress(destAddress), m_srcAddress(srcAddress)
{
}

HDLC_Frame::HDLC_Frame() = default;

HDLC_Frame::~HDLC_Frame() = default;

ByteArray* HDLC_Frame::copyInfoField() const
{
    return m_infoField ? new ByteArray(*m_infoField) : new ByteArray();
}

void HDLC_Frame::setPoll(bool poll)
{
    if (poll)
        m_control |= kPollBit;
    else
        m_control &= static_cast<BYTE>(~kPollBit);
}

void HDLC_Frame::setError(unsigned char code)
{
    if (code == 0)
        return;
    m_valid = false;
    m_errorCode.set(code);
}

ByteArray* HDLC_Frame::encode()
{
    auto* octets = new ByteArray();
    octets->reserve(16 + (m_infoField ? m_infoField->size() : 0));
    octets->push_back(kFlag);
    octets->push_back(0);
    octets->push_back(0);
    HDLC_AddressHandler::writeAddress(m_destAddress, *octets);
    HDLC_AddressHandler::writeAddress(m_srcAddress, *octets);
    octets->push_back(m_control);

    // The opening flag is counted in the array, the check sequence not yet;
    // the first edition counted one flag more.
    size_t length = octets->size() + (m_secondEdition ? 1 : 2);
    const bool withInfo = hasInfoOctets();
    if (withInfo)
        length += m_infoField->size() + 2;
    m_length = static_cast<WORD>(length & kLengthMask);
    m_format = static_cast<WORD>(m_length | kFormatType | (m_segmentation ? kSegmentationBit : 0));
    (*octets)[m_formatPosition] = static_cast<BYTE>(m_format >> 8);
    (*octets)[m_formatPosition + 1] = static_cast<BYTE>(m_format & 0xFF);

    HDLC_FCSHandler::appendFCS(*octets, 1);
    if (withInfo) {
        octets->insert(octets->end(), m_infoField->begin(), m_infoField->end());
        HDLC_FCSHandler::appendFCS(*octets, 1);
    }
    octets->push_back(kFlag);
    m_frame = octets;
    return octets;
}

void HDLC_Frame::decode(ByteArray* buffer)
{
    m_errorCode.reset();
    m_valid = true;
    m_frame = buffer;
    if (!buffer || buffer->size() < kMinimumFrame) {
        setError(ERR_MISSING_INFO);
        return;
    }
    ByteArray& octets = *buffer;
    const long long size = static_cast<long long>(octets.size());

    m_startOffset = octets[0] == kFlag ? 1 : 0;
    m_reader.set(new HDLC_DataReader(buffer, m_startOffset));
    HDLC_DataReader& reader = *m_reader;
    m_format = static_cast<WORD>(reader.readUInt(2));
    m_destAddress = HDLC_AddressHandler::readAddress(reader);
    m_srcAddress = HDLC_AddressHandler::readAddress(reader);
    m_control = reader.readByte();

    const int headerEnd = reader.getPosition() + 2;
    if (!HDLC_FCSHandler::checkFCS(octets, m_startOffset, headerEnd)) {
        setError(ERR_CHECKSUM);
        return;
    }
    if ((m_format & kFormatTypeMask) != kFormatType) {
        setError(ERR_INVALID_FORMAT);
        return;
    }

    // Where the closing flag stands tells the length rule the peer uses.
    const long long end = static_cast<long long>(m_format & kLengthMask) + m_startOffset;
    if (size < end) {
        setError(ERR_INVALID_FORMAT);
        return;
    }
    if (end < size && octets[end] == kFlag) {
        m_secondEdition = true;
    } else if (end == size && octets[end - 1] == kFlag) {
        m_secondEdition = false;
    } else {
        setError(ERR_INVALID_FORMAT);
        return;
    }

    if (end - 3 >= headerEnd) {
        auto* info = new ByteArray();
        m_infoField.set(info);
        reader.setPosition(headerEnd);
        reader.read(*info, static_cast<int>(end - headerEnd - 3 + (m_secondEdition ? 1 : 0)));
        const int checkedEnd = static_cast<int>(m_secondEdition ? end : end - 1);
        if (!HDLC_FCSHandler::checkFCS(octets, m_startOffset, checkedEnd))
            setError(ERR_CHECKSUM);
    } else {
        m_infoField.reset();
    }

    const long long consumed = static_cast<long long>(reader.getPosition()) + 3;
    if (size <= consumed)
        octets.clear();
    else
        octets.erase(octets.begin(), octets.begin() + consumed);
    // The reader's view of the buffer ends here.
    m_reader.reset();
}

bool HDLC_Frame::isTraced(const Tracer* tracer, DWORD level)
{
    return tracer && tracer->isEnabled() && tracer->getLevel() <= level;
}

void HDLC_Frame::traceFrame(Tracer* tracer, const char* name, const char* detail, DWORD level) const
{
    if (!isTraced(tracer, level))
        return;
    CString line;
    line.Format("%-16s SrcAdr=%-7u DestAdr=%-7u %-37s Poll=%u FrameValid=%u", name, static_cast<unsigned>(m_srcAddress),
                static_cast<unsigned>(m_destAddress), detail, isPoll() ? 1u : 0u, m_valid ? 1u : 0u);
    tracer->trace(line);
}

// -------------------------------------------------------------- HDLC_I_Frame

HDLC_I_Frame::HDLC_I_Frame(DWORD srcAddress, DWORD destAddress, bool secondEdition, Tracer* tracer, bool segmented,
                           bool poll, BYTE sendSeqNr, BYTE recvSeqNr, ByteArray* info)
    : HDLC_Frame(srcAddress, destAddress, secondEdition, pollBit(poll))
{
    m_segmentation = segmented;
    setInfoField(info);
    setSendSeqNr(sendSeqNr);
    setRecvSeqNr(recvSeqNr);
    trace(tracer, "S-> I-Frame");
}

HDLC_I_Frame::HDLC_I_Frame(ByteArray* buffer, Tracer* tracer)
{
    decode(buffer);
    if (isValid()) {
        m_segmentation = (m_format & kSegmentationBit) != 0;
        m_recvSeqNr = static_cast<BYTE>((m_control >> 5) & 0x07);
        m_sendSeqNr = static_cast<BYTE>((m_control >> 1) & 0x07);
    }
    trace(tracer, "R<- I-Frame");
}

HDLC_I_Frame::~HDLC_I_Frame() = default;

// The setters replace the field rather than OR into it, so that setting a
// number twice cannot leave bits of the first one behind.
void HDLC_I_Frame::setRecvSeqNr(BYTE nr)
{
    m_recvSeqNr = static_cast<BYTE>(nr & 0x07);
    m_control = static_cast<BYTE>((m_control & 0x1F) | (m_recvSeqNr << 5));
}

void HDLC_I_Frame::setSendSeqNr(BYTE ns)
{
    m_sendSeqNr = static_cast<BYTE>(ns & 0x07);
    m_control = static_cast<BYTE>((m_control & 0xF1) | (m_sendSeqNr << 1));
}

void HDLC_I_Frame::trace(Tracer* tracer, const char* name) const
{
    if (!isTraced(tracer))
        return;
    char detail[64];
    std::snprintf(detail, sizeof detail, "RecSeqNr=%d SendSeqNr=%d Segmentation=%u", m_recvSeqNr, m_sendSeqNr,
                  m_segmentation ? 1u : 0u);
    traceFrame(tracer, name, detail);
}

// ----------------------------------------------------- HDLC_SupervisoryFrame

HDLC_SupervisoryFrame::HDLC_SupervisoryFrame(DWORD srcAddress, DWORD destAddress, bool secondEdition, Tracer* tracer,
                                             bool poll, BYTE recvSeqNr, BYTE type, const char* traceName)
    : HDLC_Frame(srcAddress, destAddress, secondEdition, static_cast<BYTE>(type | pollBit(poll)))
{
    setSeqNr(recvSeqNr);
    trace(tracer, traceName);
}

HDLC_SupervisoryFrame::HDLC_SupervisoryFrame(ByteArray* buffer, Tracer* tracer, const char* traceName)
{
    HDLC_SupervisoryFrame::decode(buffer);
    trace(tracer, traceName);
}

HDLC_SupervisoryFrame::~HDLC_SupervisoryFrame() = default;

void HDLC_SupervisoryFrame::decode(ByteArray* buffer)
{
    HDLC_Frame::decode(buffer);
    if (isValid() && hasInfoOctets())
        setError(ERR_UNEXPECTED_INFO);
    m_recvSeqNr = static_cast<BYTE>(m_control >> 5);
}

void HDLC_SupervisoryFrame::setSeqNr(BYTE nr)
{
    m_recvSeqNr = static_cast<BYTE>(nr & 0x07);
    m_control = static_cast<BYTE>((m_control & 0x1F) | (m_recvSeqNr << 5));
}

void HDLC_SupervisoryFrame::trace(Tracer* tracer, const char* name) const
{
    if (!isTraced(tracer))
        return;
    char detail[32];
    std::snprintf(detail, sizeof detail, "SeqNr=%u", static_cast<unsigned>(m_recvSeqNr));
    traceFrame(tracer, name, detail);
}

HDLC_RR_Frame::HDLC_RR_Frame(DWORD srcAddress, DWORD destAddress, bool secondEdition, Tracer* tracer, bool poll,
                             BYTE recvSeqNr)
    : HDLC_SupervisoryFrame(srcAddress, destAddress, secondEdition, tracer, poll, recvSeqNr, kRR, "S-> RR-Frame")
{
}
HDLC_RR_Frame::HDLC_RR_Frame(ByteArray* buffer, Tracer* tracer) : HDLC_SupervisoryFrame(buffer, tracer, "R<- RR-Frame") {}
HDLC_RR_Frame::~HDLC_RR_Frame() = default;

HDLC_RNR_Frame::HDLC_RNR_Frame(DWORD srcAddress, DWORD destAddress, bool secondEdition, Tracer* tracer, bool poll,
                               BYTE recvSeqNr)
    : HDLC_SupervisoryFrame(srcAddress, destAddress, secondEdition, tracer, poll, recvSeqNr, kRNR, "S-> RNR-Frame")
{
}
HDLC_RNR_Frame::HDLC_RNR_Frame(ByteArray* buffer, Tracer* tracer)
    : HDLC_SupervisoryFrame(buffer, tracer, "R<- RNR-Frame")
{
}
HDLC_RNR_Frame::~HDLC_RNR_Frame() = default;

HDLC_REJ_Frame::HDLC_REJ_Frame(DWORD srcAddress, DWORD destAddress, bool secondEdition, Tracer* tracer, bool poll,
                               BYTE recvSeqNr)
    : HDLC_SupervisoryFrame(srcAddress, destAddress, secondEdition, tracer, poll, recvSeqNr, kREJ, "S-> REJ-Frame")
{
}
HDLC_REJ_Frame::HDLC_REJ_Frame(ByteArray* buffer, Tracer* tracer)
    : HDLC_SupervisoryFrame(buffer, tracer, "R<- REJ-Frame")
{
}
HDLC_REJ_Frame::~HDLC_REJ_Frame() = default;

HDLC_UnNumberedFrame::~HDLC_UnNumberedFrame() = default;

// ------------------------------------------------------ HDLC_LinkParameters

void HDLC_LinkParameters::read(const ByteArray* info)
{
    if (!info || info->size() <= 2 || (*info)[0] != kFormatIdentifier || (*info)[1] != kGroupIdentifier)
        return;
    HDLC_DataReader reader(info, 2);
    const int groupLength = reader.readByte();
    missing = false;
    const int groupEnd = reader.getPosition() + groupLength;
    while (reader.getPosition() < groupEnd && reader.hasMore()) {
        const BYTE id = reader.readByte();
        if (id != kTransmitLength && id != kReceiveLength && id != kTransmitWindow && id != kReceiveWindow)
            continue;
        const DWORD value = reader.readUInt(reader.readByte());
        switch (id) {
        case kReceiveLength: maxInfoLengthReceive = static_cast<WORD>(value); break;
        case kTransmitLength: maxInfoLengthTransmit = static_cast<WORD>(value); break;
        case kReceiveWindow: windowSizeReceive = value; break;
        default: windowSizeTransmit = value; break;
        }
    }
}

ByteArray* HDLC_LinkParameters::build() const
{
    ByteArray parameters;
    appendParameter(parameters, kTransmitLength, maxInfoLengthTransmit, fewestOctets(maxInfoLengthTransmit));
    appendParameter(parameters, kReceiveLength, maxInfoLengthReceive, fewestOctets(maxInfoLengthReceive));
    appendParameter(parameters, kTransmitWindow, windowSizeTransmit, 4);
    appendParameter(parameters, kReceiveWindow, windowSizeReceive, 4);
    auto* field = new ByteArray{kFormatIdentifier, kGroupIdentifier, static_cast<BYTE>(parameters.size())};
    field->insert(field->end(), parameters.begin(), parameters.end());
    return field;
}

CString HDLC_LinkParameters::detail() const
{
    CString text;
    text.Format("SendFrSize=%u  RecFrSize=%u", static_cast<unsigned>(maxInfoLengthTransmit),
                static_cast<unsigned>(maxInfoLengthReceive));
    return text;
}

// ----------------------------------------------------------- HDLC_SNRM_Frame

HDLC_SNRM_Frame::HDLC_SNRM_Frame(DWORD srcAddress, DWORD destAddress, bool secondEdition, Tracer* tracer)
    : HDLC_UnNumberedFrame(srcAddress, destAddress, secondEdition, kSNRM)
{
    trace(tracer, "S-> SNRM-Frame");
}

HDLC_SNRM_Frame::HDLC_SNRM_Frame(DWORD srcAddress, DWORD destAddress, bool secondEdition, Tracer* tracer,
                                 WORD maxInfoLengthTransmit, WORD maxInfoLengthReceive)
    : HDLC_UnNumberedFrame(srcAddress, destAddress, secondEdition, kSNRM)
{
    m_parameters.maxInfoLengthTransmit = maxInfoLengthTransmit;
    m_parameters.maxInfoLengthReceive = maxInfoLengthReceive;
    setInfoField(m_parameters.build());
    trace(tracer, "S-> SNRM-Frame");
}

HDLC_SNRM_Frame::HDLC_SNRM_Frame(ByteArray* buffer, Tracer* tracer)
{
    decode(buffer);
    m_parameters.read(getInfoField());
    trace(tracer, "R<- SNRM-Frame");
}

HDLC_SNRM_Frame::~HDLC_SNRM_Frame() = default;

void HDLC_SNRM_Frame::trace(Tracer* tracer, const char* name) const
{
    if (!isTraced(tracer, kLinkFrameTraceLevel))
        return;
    // Without a parameter field both sides keep the default size.
    const CString detail = getInfoField() ? m_parameters.detail() : CString("SendFrSize=(128)  RecFrSize=(128)");
    traceFrame(tracer, name, detail, kLinkFrameTraceLevel);
}

// ------------------------------------------------------------- HDLC_UA_Frame

HDLC_UA_Frame::HDLC_UA_Frame(DWORD srcAddress, DWORD destAddress, bool secondEdition, Tracer* tracer)
    : HDLC_UnNumberedFrame(srcAddress, destAddress, secondEdition, kUA)
{
    traceFrame(tracer, "S-> UA-Frame", m_parameters.detail(), kLinkFrameTraceLevel);
}

HDLC_UA_Frame::HDLC_UA_Frame(DWORD srcAddress, DWORD destAddress, bool secondEdition, Tracer* tracer,
                             WORD maxInfoLengthTransmit, WORD maxInfoLengthReceive)
    : HDLC_UnNumberedFrame(srcAddress, destAddress, secondEdition, kUA)
{
    m_parameters.maxInfoLengthTransmit = maxInfoLengthTransmit;
    m_parameters.maxInfoLengthReceive = maxInfoLengthReceive;
    setInfoField(m_parameters.build());
    traceFrame(tracer, "S-> UA-Frame", m_parameters.detail(), kLinkFrameTraceLevel);
}

HDLC_UA_Frame::HDLC_UA_Frame(ByteArray* buffer, Tracer* tracer)
{
    decode(buffer);
    m_parameters.read(getInfoField());
    traceFrame(tracer, "R<- UA-Frame", m_parameters.detail(), kLinkFrameTraceLevel);
}

HDLC_UA_Frame::~HDLC_UA_Frame() = default;

// ------------------------------------------------------- HDLC_DISC/DM_Frame

HDLC_DISC_Frame::HDLC_DISC_Frame(DWORD srcAddress, DWORD destAddress, bool secondEdition, Tracer* tracer)
    : HDLC_UnNumberedFrame(srcAddress, destAddress, secondEdition, kDISC)
{
    traceFrame(tracer, "S-> DISC-Frame", "", kLinkFrameTraceLevel);
}

HDLC_DISC_Frame::HDLC_DISC_Frame(ByteArray* buffer, Tracer* tracer)
{
    decode(buffer);
    if (isValid() && hasInfoOctets())
        setError(ERR_UNEXPECTED_INFO);
    traceFrame(tracer, "R<- DISC-Frame", "", kLinkFrameTraceLevel);
}

HDLC_DISC_Frame::~HDLC_DISC_Frame() = default;

HDLC_DM_Frame::HDLC_DM_Frame(DWORD srcAddress, DWORD destAddress, bool secondEdition, Tracer* tracer)
    : HDLC_UnNumberedFrame(srcAddress, destAddress, secondEdition, kDM)
{
    traceFrame(tracer, "S-> DM-Frame", "", kLinkFrameTraceLevel);
}

HDLC_DM_Frame::HDLC_DM_Frame(ByteArray* buffer, Tracer* tracer)
{
    decode(buffer);
    if (isValid() && hasInfoOctets())
        setError(ERR_UNEXPECTED_INFO);
    traceFrame(tracer, "R<- DM-Frame", "", kLinkFrameTraceLevel);
}

HDLC_DM_Frame::~HDLC_DM_Frame() = default;

// ----------------------------------------------------------- HDLC_FRMR_Frame

HDLC_FRMR_Frame::HDLC_FRMR_Frame(DWORD srcAddress, DWORD destAddress, bool secondEdition, Tracer* tracer,
                                 BYTE rejectedControl, BYTE sendStateVariable, BYTE recvStateVariable, BYTE reason)
    : HDLC_UnNumberedFrame(srcAddress, destAddress, secondEdition, kFRMR),
      m_rejectedControl(rejectedControl),
      m_reason(reason),
      m_recvStateVariable(static_cast<BYTE>(recvStateVariable & 0x07)),
      m_sendStateVariable(static_cast<BYTE>(sendStateVariable & 0x07))
{
    setInfoField(new ByteArray{m_rejectedControl,
                               static_cast<BYTE>((m_recvStateVariable << 5) | (m_sendStateVariable << 1)), m_reason});
    trace(tracer, "S-> FRMR-Frame");
}

HDLC_FRMR_Frame::HDLC_FRMR_Frame(ByteArray* buffer, Tracer* tracer)
{
    decode(buffer);
    const ByteArray* info = getInfoField();
    if (!info) {
        setError(ERR_MISSING_INFO);
    } else if (info->size() == m_expectedInfoLength) {
        m_rejectedControl = (*info)[0];
        m_recvStateVariable = static_cast<BYTE>(((*info)[1] >> 5) & 0x07);
        m_sendStateVariable = static_cast<BYTE>(((*info)[1] >> 1) & 0x07);
        m_commandResponse = static_cast<BYTE>(((*info)[1] >> 4) & 0x01);
        m_reason = (*info)[2];
    } else {
        setError(ERR_UNEXPECTED_INFO);
    }
    trace(tracer, "R<- FRMR-Frame");
}

HDLC_FRMR_Frame::~HDLC_FRMR_Frame() = default;

BYTE HDLC_FRMR_Frame::getReasonCode() const
{
    return isValid() ? static_cast<BYTE>(m_reason & 0x0F) : getErrorCode();
}

void HDLC_FRMR_Frame::trace(Tracer* tracer, const char* name) const
{
    if (!isTraced(tracer))
        return;
    char detail[64];
    std::snprintf(detail, sizeof detail, "RecSeqNr=%d, SendSeqNr=%d, RejectCtrl=%d", m_recvStateVariable,
                  m_sendStateVariable, m_rejectedControl);
    traceFrame(tracer, name, detail);
}

// ------------------------------------------------------------- HDLC_UI_Frame

HDLC_UI_Frame::HDLC_UI_Frame(DWORD srcAddress, DWORD destAddress, bool secondEdition, Tracer* tracer, bool segmented,
                             bool poll, ByteArray* info)
    : HDLC_UnNumberedFrame(srcAddress, destAddress, secondEdition, static_cast<BYTE>(kUI | pollBit(poll)))
{
    m_segmentation = segmented;
    setInfoField(info);
    if (isTraced(tracer)) {
        CString line;
        line.Format("S-> UI-Frame,  SrcAdr=%u, DestAdr=%u  Segmentation=%s     Poll=%s",
                    static_cast<unsigned>(m_srcAddress), static_cast<unsigned>(m_destAddress), boolText(m_segmentation),
                    boolText(isPoll()));
        tracer->trace(line);
    }
}

HDLC_UI_Frame::HDLC_UI_Frame(ByteArray* buffer, Tracer* tracer)
{
    decode(buffer);
    if (!isValid())
        return;
    m_segmentation = (m_format & kSegmentationBit) != 0;
    if (isTraced(tracer)) {
        CString line;
        line.Format("R<- UI-Frame,  SrcAdr=%u, DestAdr=%u  Segmentation=%s     Poll=%s     FrameValid=%s",
                    static_cast<unsigned>(m_srcAddress), static_cast<unsigned>(m_destAddress), boolText(m_segmentation),
                    boolText(isPoll()), boolText(isValid()));
        tracer->trace(line);
    }
}

HDLC_UI_Frame::~HDLC_UI_Frame() = default;
