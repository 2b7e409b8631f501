#pragma once
// The BER value types of the association PDUs: object identifiers
// (application context and mechanism names), the authentication value, the
// association result and the result-source diagnostic. The enclosing
// sequence element writes the context tag and, where asked, a length; these
// write what follows.
#include <cstdint>

#include "base/TOptionalByValue.h"
#include "dlms/types/DLMS_Choice.h"
#include "dlms/types/DLMS_Integers.h"
#include "dlms/types/DLMS_SequenceOf.h"

class ACSE_ObjectIdentifier : public DLMS_Object {
public:
    enum Kind { kNone = 0, kApplicationContextName = 1, kMechanismName = 2 };

    ACSE_ObjectIdentifier();
    // arcCount arcs of value 0.
    explicit ACSE_ObjectIdentifier(int arcCount);
    explicit ACSE_ObjectIdentifier(const CString& text);
    ACSE_ObjectIdentifier(const ACSE_ObjectIdentifier&) = delete;
    ACSE_ObjectIdentifier& operator=(const ACSE_ObjectIdentifier&) = delete;
    DLMS_CLASS_NAME(ACSE_ObjectIdentifier)

    static DLMS_Object* create() { return new ACSE_ObjectIdentifier; }

    // "{2,16,756,5,8,1,2}" or "2,16,756,5,8,1,2"; a single arc is no
    // identifier at all.
    void setText(const CString& text);
    // "{}" when empty.
    CString getText() const;
    // 0 when empty, else the sub-identifiers + 1.
    int getArcCount() const;
    // 0 for a position without an element.
    DWORD getArc(int position) const;
    // Ignored for a position without an element.
    void setArc(int position, DWORD value);
    // Only grows, by arcs of value 0.
    void setArcCount(int count);
    void setKind(int kind) { m_kind = kind; }
    int getKind() const { return m_kind; }

    void appendAXDRMessage(AXDR_Message& message) const override { appendWithPositions(message, false); }
    // With record, remembers where each sub-identifier went for the trace.
    virtual void appendWithPositions(AXDR_Message& message, bool record) const;
    DLMS_ResultCode load(AXDR_MessageReader& reader) override;
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override;

private:
    bool writesUniversalTag() const;
    DLMS_Unsigned32* element(int index) const
    {
        return static_cast<DLMS_Unsigned32*>(m_subIdentifiers ? m_subIdentifiers->getElement(index) : nullptr);
    }
    void clearElements();
    // The arc comment of a trace line (1 = first sub-identifier).
    CString arcComment(int line) const;

    TOptionalByValue<DLMS_SequenceOf> m_subIdentifiers;
    std::int32_t m_arc1 = 0;
    std::int32_t m_arc2 = 0;
    mutable CString m_startOffsets;
    mutable CString m_lengths;
    int m_kind = kNone;
};

class ACSE_AuthenticationValue : public DLMS_Object {
public:
    // The kinds of the (kind, text) constructor.
    enum Kind { kCharString = 0, kBitString = 1, kOctetString = 4 };

    ACSE_AuthenticationValue();
    // Any kind other than 0, 1 or 4 selects no alternative.
    ACSE_AuthenticationValue(int kind, const CString& text);
    ACSE_AuthenticationValue(const ACSE_AuthenticationValue&) = delete;
    ACSE_AuthenticationValue& operator=(const ACSE_AuthenticationValue&) = delete;
    DLMS_CLASS_NAME(ACSE_AuthenticationValue)

    static DLMS_Object* create() { return new ACSE_AuthenticationValue; }

    // The characters of a char-string or of an octet string of alternative 4;
    // empty otherwise.
    CString getText();
    // The selected alternative, -1 for none.
    int getAlternative() const;
    DLMS_Choice* getChoice() const { return m_value.get(); }

    void appendAXDRMessage(AXDR_Message& message) const override;
    DLMS_ResultCode load(AXDR_MessageReader& reader) override;
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    // 0 without an alternative: nothing is written then.
    int getSize() const override;

private:
    TOptionalByValue<DLMS_Choice> m_value;
    CString m_text;
};

class ACSE_Result : public DLMS_Object {
public:
    enum { kAccepted = 0, kRejectedPermanent = 1, kRejectedTransient = 2 };

    ACSE_Result();
    // Values other than 0, 1 and 2 give 0.
    explicit ACSE_Result(int value);
    DLMS_CLASS_NAME(ACSE_Result)

    static DLMS_Object* create() { return new ACSE_Result; }

    // Values other than 0, 1 and 2 are ignored.
    void setValue(int value);
    int getValue() const { return m_value.getValue(); }

    void appendAXDRMessage(AXDR_Message& message) const override { m_value.appendAXDRMessage(message); }
    DLMS_ResultCode load(AXDR_MessageReader& reader) override;
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override { return m_value.getSize(); }

private:
    DLMS_Integer8 m_value;
};

class ACSE_AssociateResultDiagnostic : public DLMS_Object {
public:
    enum Source { kServiceUser = 1, kServiceProvider = 2 };

    // acse-service-user, value 0.
    ACSE_AssociateResultDiagnostic();
    explicit ACSE_AssociateResultDiagnostic(int source);
    ACSE_AssociateResultDiagnostic(const ACSE_AssociateResultDiagnostic&) = delete;
    ACSE_AssociateResultDiagnostic& operator=(const ACSE_AssociateResultDiagnostic&) = delete;
    DLMS_CLASS_NAME(ACSE_AssociateResultDiagnostic)

    static DLMS_Object* create() { return new ACSE_AssociateResultDiagnostic; }

    // A source other than 1 or 2 changes nothing.
    void setValue(int source, int value);
    // The selected alternative (1 or 2), 0 for none.
    int getSource() const;
    // 0 without an alternative.
    int getValue() const;

    void appendAXDRMessage(AXDR_Message& message) const override;
    DLMS_ResultCode load(AXDR_MessageReader& reader) override;
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override;

    // " (AuthenticationFailure)" and the like; empty for an unnamed value.
    static CString getDiagnosticText(int value);
    // The provider's texts for source 2, else as above.
    static CString getDiagnosticText(int source, int value);

private:
    TOptionalByValue<DLMS_Choice> m_value;
};

void releaseObjectIdentifierDescription();
void releaseAuthenticationValueDescription();
void releaseDiagnosticDescription();
