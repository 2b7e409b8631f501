#pragma once
// The numeric value parts: every kind widens to and narrows from a signed
// 64-bit number and carries the range text of its allowed values. The part
// stores whatever its setters get; rules and views use the range text.
#include <cstdint>
#include <type_traits>

#include "base/NumberEntry.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"

class MorivaTypeDescr;

class MorivaNumValue : public MorivaPart {
public:
    MorivaNumValue() = default;
    ~MorivaNumValue() override = default;

    // Class names of the text form: any numeric kind takes any of them.
    static bool isNumericClassName(const CString& name);

    void setTextValue(StreamReader& reader) override;
    CString getRangeText() const override { return m_rangeText; }
    // An empty mask replaces the text; otherwise the allowed ranges replace
    // the current ones inside the mask.
    void setRangeText(const CString& allowed, const CString& mask) override;

    virtual std::int64_t getValue64() const = 0;
    // Stores the low bits of the kind's width through its setter.
    virtual void setValue64(std::int64_t value) = 0;
    // Every number of the kind's width and sign: what a user may type for it.
    virtual numberEntry::Range numberRange() const = 0;

    // The range text that setRangeText makes; kept apart for tests and rules.
    static CString narrowRangeText(const CString& current, const CString& allowed, const CString& mask);

private:
    CString m_rangeText;
};

// The stored value, its setter and the shared parts of every integer kind.
// Self is the concrete class: equality takes parts of Self and derived ones.
template <class T, class Self>
class MorivaIntegerPart : public MorivaNumValue {
public:
    T getValue() const { return m_value; }
    void setValue(T value)
    {
        if (!isChangeNeeded(value == m_value))
            return;
        resetOnceMark();
        m_value = value;
        finishChange();
    }

    std::int64_t getValue64() const override { return static_cast<std::int64_t>(m_value); }
    void setValue64(std::int64_t value) override { setValue(static_cast<T>(value)); }
    numberEntry::Range numberRange() const override
    {
        return numberEntry::Range::ofKind(static_cast<int>(sizeof(T)), std::is_signed_v<T>);
    }
    bool isEqual(const MorivaPart* other) const override
    {
        const auto* same = dynamic_cast<const Self*>(other);
        return same != nullptr && same->getValue() == m_value;
    }
    bool resetValue() override
    {
        setValue(0);
        return true;
    }
    CString getTextValue(int indent) const override
    {
        CString text = makeIndent(indent);
        if constexpr (std::is_signed_v<T>)
            text.AppendFormat("%lld", static_cast<long long>(m_value));
        else
            text.AppendFormat("%llu", static_cast<unsigned long long>(m_value));
        return text;
    }

private:
    T m_value = 0;
};
