#pragma once
// A choice selects one alternative by its tag octet. In A-XDR the tag is one
// plain octet; in BER it is context-specific: 0x80 + tag, or 0xA0 + tag and a
// length for a constructed choice.
#include <memory>
#include <vector>

#include "dlms/types/DLMS_Object.h"
#include "dlms/types/DLMS_TypeDescription.h"

class DLMS_ChoiceDescription : public DLMS_TypeDescription {
public:
    // A-XDR, not constructed.
    DLMS_ChoiceDescription();
    DLMS_ChoiceDescription(DLMS_Encoding encoding, bool constructed);

    // Stores the alternative at its tag, owned from now on (one stored there
    // before is deleted).
    void addAlternative(BYTE tag, DLMS_TypeDescription* description);
    bool hasAlternative(unsigned tag) const { return tag < m_alternatives.size() && m_alternatives[tag]; }
    // Null when the tag has none.
    const DLMS_TypeDescription* getAlternative(unsigned tag) const
    {
        return tag < m_alternatives.size() ? m_alternatives[tag].get() : nullptr;
    }
    bool isConstructed() const { return m_constructed; }

    // A new DLMS_Choice over this description (caller owns).
    DLMS_Object* create() const override;

private:
    std::vector<std::unique_ptr<DLMS_TypeDescription>> m_alternatives;
    bool m_constructed = false;
};

class DLMS_Choice : public DLMS_Object {
public:
    // Inline: every Data holds a choice.
    explicit DLMS_Choice(const DLMS_ChoiceDescription* description) : m_description(description)
    {
        if (description)
            setEncoding(description->getEncoding());
    }
    DLMS_Choice(const DLMS_Choice&) = delete;
    DLMS_Choice& operator=(const DLMS_Choice&) = delete;
    DLMS_CLASS_NAME(DLMS_Choice)

    // Selects the tag with the given value (taken over on success; the caller
    // keeps a rejected one) or, with null, a new value of the alternative.
    // 20 when a value is held already or the tag has no alternative or the
    // value is of another class, 21 without description. The tag is stored
    // whenever no value was held.
    DLMS_ResultCode select(BYTE tag, DLMS_Object* value = nullptr);
    // Owned by the choice.
    DLMS_Object* getValue() const { return m_value.get(); }
    // Handed to the caller; the tag stays.
    DLMS_Object* takeValue() { return m_value.release(); }
    BYTE getTag() const { return m_tag; }
    const DLMS_ChoiceDescription* getDescription() const { return m_description; }

    void setShowAlternativeType(bool show) { setFlag(kShowAlternativeType, show); }
    bool getShowAlternativeType() const { return (m_flags & kShowAlternativeType) != 0; }
    // Clearing it leaves out a named alternative's own lines for one dump.
    void setTraceAlternative(bool trace) { setFlag(kTraceAlternative, trace); }

    void appendAXDRMessage(AXDR_Message& message) const override;
    DLMS_ResultCode load(AXDR_MessageReader& reader) override;
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override;
    CString getTypeValueText(BYTE level) override;

private:
    // The Data makes values of its alternatives' own classes itself.
    friend class DLMS_Data;
    void adopt(BYTE tag, DLMS_Object* value)
    {
        m_tag = tag;
        m_value.reset(value);
    }
    bool isBerChoice() const { return m_description && m_description->getEncoding() == DLMS_ENCODING_BER; }

    // The tag and the switches first, into the base's last octets: every
    // Data holds a choice.
    BYTE m_tag = 0;
    // One octet written whole, not bit fields: a new Data's octets are then
    // only written, never read first.
    static constexpr BYTE kShowAlternativeType = 1;
    static constexpr BYTE kTraceAlternative = 2;
    void setFlag(BYTE flag, bool on) { m_flags = static_cast<BYTE>(on ? m_flags | flag : m_flags & ~flag); }
    BYTE m_flags = kTraceAlternative;
    const DLMS_ChoiceDescription* m_description;
    std::unique_ptr<DLMS_Object> m_value;
};
