#pragma once
// HDLC frames of frame format type 3: each class builds its octets for
// sending (builder constructor plus encode) or parses itself from the front
// of a receive buffer (parsing constructor, which calls decode). Malformed
// input never throws: it leaves an error code and the valid flag cleared.
#include <cstdint>

#include "base/Conversion.h"
#include "base/TOptionalByValue.h"
#include "base/TSetOnce.h"
#include "platform/CString.h"
#include "comm/link/hdlc/HDLC_DataReader.h"
#include "platform/Types.h"

class Tracer;

class HDLC_Frame {
public:
    // Error codes of the "HDLCCat" category that frames set.
    enum : unsigned char {
        ERR_INVALID_FORMAT = 12,
        ERR_CHECKSUM = 14,
        ERR_UNEXPECTED_INFO = 15,
        ERR_MISSING_INFO = 16,
    };
    static constexpr BYTE kFlag = 0x7E;
    static constexpr BYTE kPollBit = 0x10;

    HDLC_Frame(const HDLC_Frame&) = delete;
    HDLC_Frame& operator=(const HDLC_Frame&) = delete;
    virtual ~HDLC_Frame();

    // The complete frame, flags included; the caller owns and deletes it.
    virtual ByteArray* encode();
    // Parses the frame at the front of the buffer and removes what it used.
    virtual void decode(ByteArray* buffer);

    BYTE getControl() const { return m_control; }
    DWORD getDestAddress() const { return m_destAddress; }
    DWORD getSrcAddress() const { return m_srcAddress; }
    unsigned char getErrorCode() const { return m_errorCode.get(); }
    WORD getFormat() const { return m_format; }
    WORD getLength() const { return static_cast<WORD>(m_format & 0x7FF); }
    ByteArray* getInfoField() const { return m_infoField.get(); }
    // A new copy, empty without a field; the caller owns it.
    ByteArray* copyInfoField() const;
    bool isPoll() const { return (m_control & kPollBit) != 0; }
    bool isSegmented() const { return m_segmentation; }
    bool isValid() const { return m_valid; }
    bool isSecondEdition() const { return m_secondEdition; }

    void setDestAddress(DWORD address) { m_destAddress = address; }
    void setSrcAddress(DWORD address) { m_srcAddress = address; }
    void setPoll(bool poll);
    void setSegmentation(bool segmented) { m_segmentation = segmented; }
    // The first error found is kept; any error clears the valid flag.
    void setError(unsigned char code);

protected:
    // Builder form.
    HDLC_Frame(DWORD srcAddress, DWORD destAddress, bool secondEdition, BYTE control);
    // Parsing form: the subclass calls decode itself.
    HDLC_Frame();

    void setInfoField(ByteArray* info) { m_infoField.set(info); }
    bool hasInfoOctets() const { return m_infoField && !m_infoField->empty(); }
    // The level of a frame's line; the frames that set up and release the
    // link are traced with the octets, at their level.
    static constexpr DWORD kFrameTraceLevel = 1;
    static constexpr DWORD kLinkFrameTraceLevel = 2;
    // "%-16s SrcAdr=... FrameValid=%u", written when the tracer is on at the level or lower.
    void traceFrame(Tracer* tracer, const char* name, const char* detail, DWORD level = kFrameTraceLevel) const;
    static bool isTraced(const Tracer* tracer, DWORD level = kFrameTraceLevel);

    ByteArray* m_frame = nullptr;
    TOptionalByValue<ByteArray> m_infoField;
    BYTE m_control = 0;
    int m_startOffset = 0;
    bool m_secondEdition = true;
    DWORD m_destAddress = 0;
    TSetOnce<unsigned char> m_errorCode{0};
    WORD m_format = 0;
    WORD m_length = 0;
    int m_formatPosition = 1;
    bool m_segmentation = false;
    DWORD m_srcAddress = 0;
    bool m_valid = true;
    TOptionalByValue<HDLC_DataReader> m_reader;
};

class HDLC_I_Frame : public HDLC_Frame {
public:
    // The information array passes to the frame.
    HDLC_I_Frame(DWORD srcAddress, DWORD destAddress, bool secondEdition, Tracer* tracer, bool segmented, bool poll,
                 BYTE sendSeqNr, BYTE recvSeqNr, ByteArray* info);
    HDLC_I_Frame(ByteArray* buffer, Tracer* tracer);
    ~HDLC_I_Frame() override;

    BYTE getRecvSeqNr() const { return m_recvSeqNr; }
    BYTE getSendSeqNr() const { return m_sendSeqNr; }
    void setRecvSeqNr(BYTE nr);
    void setSendSeqNr(BYTE ns);

private:
    void trace(Tracer* tracer, const char* name) const;

    BYTE m_recvSeqNr = 0;
    BYTE m_sendSeqNr = 0;
};

class HDLC_SupervisoryFrame : public HDLC_Frame {
public:
    ~HDLC_SupervisoryFrame() override;
    void decode(ByteArray* buffer) override;

    BYTE getSeqNr() const { return m_recvSeqNr; }
    void setSeqNr(BYTE nr);

protected:
    HDLC_SupervisoryFrame(DWORD srcAddress, DWORD destAddress, bool secondEdition, Tracer* tracer, bool poll,
                          BYTE recvSeqNr, BYTE type, const char* traceName);
    HDLC_SupervisoryFrame(ByteArray* buffer, Tracer* tracer, const char* traceName);

private:
    void trace(Tracer* tracer, const char* name) const;

    BYTE m_recvSeqNr = 0;
};

class HDLC_RR_Frame : public HDLC_SupervisoryFrame {
public:
    HDLC_RR_Frame(DWORD srcAddress, DWORD destAddress, bool secondEdition, Tracer* tracer, bool poll, BYTE recvSeqNr);
    HDLC_RR_Frame(ByteArray* buffer, Tracer* tracer);
    ~HDLC_RR_Frame() override;
};

class HDLC_RNR_Frame : public HDLC_SupervisoryFrame {
public:
    HDLC_RNR_Frame(DWORD srcAddress, DWORD destAddress, bool secondEdition, Tracer* tracer, bool poll, BYTE recvSeqNr);
    HDLC_RNR_Frame(ByteArray* buffer, Tracer* tracer);
    ~HDLC_RNR_Frame() override;
};

class HDLC_REJ_Frame : public HDLC_SupervisoryFrame {
public:
    HDLC_REJ_Frame(DWORD srcAddress, DWORD destAddress, bool secondEdition, Tracer* tracer, bool poll, BYTE recvSeqNr);
    HDLC_REJ_Frame(ByteArray* buffer, Tracer* tracer);
    ~HDLC_REJ_Frame() override;
};

class HDLC_UnNumberedFrame : public HDLC_Frame {
public:
    ~HDLC_UnNumberedFrame() override;

protected:
    using HDLC_Frame::HDLC_Frame;
};

// SNRM and UA carry the same negotiation parameters; this keeps one parser
// and one builder for both.
struct HDLC_LinkParameters {
    WORD maxInfoLengthReceive;
    WORD maxInfoLengthTransmit;
    DWORD windowSizeReceive = 1;
    DWORD windowSizeTransmit = 1;
    bool missing = true;

    explicit HDLC_LinkParameters(WORD defaultLength) : maxInfoLengthReceive(defaultLength), maxInfoLengthTransmit(defaultLength) {}
    void read(const ByteArray* info);
    ByteArray* build() const;
    CString detail() const;
};

class HDLC_SNRM_Frame : public HDLC_UnNumberedFrame {
public:
    HDLC_SNRM_Frame(DWORD srcAddress, DWORD destAddress, bool secondEdition, Tracer* tracer);
    HDLC_SNRM_Frame(DWORD srcAddress, DWORD destAddress, bool secondEdition, Tracer* tracer, WORD maxInfoLengthTransmit,
                    WORD maxInfoLengthReceive);
    HDLC_SNRM_Frame(ByteArray* buffer, Tracer* tracer);
    ~HDLC_SNRM_Frame() override;

    WORD getMaxInfoLengthReceive() const { return m_parameters.maxInfoLengthReceive; }
    WORD getMaxInfoLengthTransmit() const { return m_parameters.maxInfoLengthTransmit; }
    DWORD getWindowSizeReceive() const { return m_parameters.windowSizeReceive; }
    DWORD getWindowSizeTransmit() const { return m_parameters.windowSizeTransmit; }
    bool isParameterFieldMissing() const { return m_parameters.missing; }

private:
    void trace(Tracer* tracer, const char* name) const;

    HDLC_LinkParameters m_parameters{128};
};

class HDLC_UA_Frame : public HDLC_UnNumberedFrame {
public:
    HDLC_UA_Frame(DWORD srcAddress, DWORD destAddress, bool secondEdition, Tracer* tracer);
    HDLC_UA_Frame(DWORD srcAddress, DWORD destAddress, bool secondEdition, Tracer* tracer, WORD maxInfoLengthTransmit,
                  WORD maxInfoLengthReceive);
    HDLC_UA_Frame(ByteArray* buffer, Tracer* tracer);
    ~HDLC_UA_Frame() override;

    WORD getMaxInfoLengthReceive() const { return m_parameters.maxInfoLengthReceive; }
    WORD getMaxInfoLengthTransmit() const { return m_parameters.maxInfoLengthTransmit; }
    DWORD getWindowSizeReceive() const { return m_parameters.windowSizeReceive; }
    DWORD getWindowSizeTransmit() const { return m_parameters.windowSizeTransmit; }
    bool isParameterFieldMissing() const { return m_parameters.missing; }

private:
    // What the UA leaves out is the default, not what we proposed.
    HDLC_LinkParameters m_parameters{128};
};

class HDLC_DISC_Frame : public HDLC_UnNumberedFrame {
public:
    HDLC_DISC_Frame(DWORD srcAddress, DWORD destAddress, bool secondEdition, Tracer* tracer);
    HDLC_DISC_Frame(ByteArray* buffer, Tracer* tracer);
    ~HDLC_DISC_Frame() override;
};

class HDLC_DM_Frame : public HDLC_UnNumberedFrame {
public:
    HDLC_DM_Frame(DWORD srcAddress, DWORD destAddress, bool secondEdition, Tracer* tracer);
    HDLC_DM_Frame(ByteArray* buffer, Tracer* tracer);
    ~HDLC_DM_Frame() override;
};

class HDLC_FRMR_Frame : public HDLC_UnNumberedFrame {
public:
    // The C/R bit of a built frame is 0.
    HDLC_FRMR_Frame(DWORD srcAddress, DWORD destAddress, bool secondEdition, Tracer* tracer, BYTE rejectedControl,
                    BYTE sendStateVariable, BYTE recvStateVariable, BYTE reason);
    HDLC_FRMR_Frame(ByteArray* buffer, Tracer* tracer);
    ~HDLC_FRMR_Frame() override;

    BYTE getRejectedControl() const { return m_rejectedControl; }
    BYTE getReason() const { return m_reason; }
    BYTE getRecvSeqNr() const { return m_recvStateVariable; }
    BYTE getSendSeqNr() const { return m_sendStateVariable; }
    BYTE getCommandResponse() const { return m_commandResponse; }
    // The reason's W/X/Y/Z bits of a valid frame, otherwise its error code.
    BYTE getReasonCode() const;

private:
    void trace(Tracer* tracer, const char* name) const;

    BYTE m_rejectedControl = 0;
    BYTE m_reason = 0;
    BYTE m_expectedInfoLength = 3;
    BYTE m_recvStateVariable = 0;
    BYTE m_sendStateVariable = 0;
    BYTE m_commandResponse = 0;
};

class HDLC_UI_Frame : public HDLC_UnNumberedFrame {
public:
    // The information array passes to the frame.
    HDLC_UI_Frame(DWORD srcAddress, DWORD destAddress, bool secondEdition, Tracer* tracer, bool segmented, bool poll,
                  ByteArray* info);
    HDLC_UI_Frame(ByteArray* buffer, Tracer* tracer);
    ~HDLC_UI_Frame() override;
};
