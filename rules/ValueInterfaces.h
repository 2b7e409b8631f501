#pragma once
// Adapters that present a part in the form a main-rule algorithm expects:
// a text or byte string as a number (its digits, its length, one character
// or byte of it) or a number as text. Observers and rules registered at an
// adapter go to its target, so observing an adapter observes the target.
#include <cstdint>

#include "base/Conversion.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

class MorivaOctetString;

// Observer and rule bookkeeping of an adapter, passed on to its target.
template <class Base, class Target>
class ForwardingPart : public Base {
public:
    ForwardingPart() = default;
    explicit ForwardingPart(Target* target) : m_target(target) {}

    using AdvSubject::attachFirst;
    using MorivaPart::notify;
    void detach(Observer* observer) override
    {
        if (m_target != nullptr)
            m_target->detach(observer);
    }
    void notify(AdvSubject* source, const Hint* hint) override
    {
        if (m_target != nullptr)
            m_target->notify(source, hint);
    }
    void attachFirst(Observer* observer, InterThreadNotifyPost* poster = nullptr) override
    {
        if (m_target != nullptr)
            m_target->attachFirst(observer, poster);
    }
    void addRule(MorivaRule* rule) override
    {
        if (m_target != nullptr)
            m_target->addRule(rule);
    }
    void removeRule(MorivaRule* rule) override
    {
        if (m_target != nullptr)
            m_target->removeRule(rule);
    }
    void countState(BYTE value) override
    {
        if (m_target != nullptr)
            m_target->countState(value);
    }
    BYTE getViewState() const override { return m_target != nullptr ? m_target->getViewState() : BYTE(0); }

    Target* getTarget() const { return m_target; }
    // The target is gone: the adapter stands for nothing any more.
    void forgetTarget() { m_target = nullptr; }

private:
    Target* m_target = nullptr;
};

class MorivaNumValueInterface : public ForwardingPart<MorivaInt64, MorivaPart> {
public:
    using ForwardingPart::ForwardingPart;
    CString getRangeText() const override;
    void setRangeText(const CString& allowed, const CString& mask) override;
};

class IndexedValueInterface : public MorivaNumValueInterface {
public:
    using MorivaNumValueInterface::MorivaNumValueInterface;
    void setIndex(int index) { m_index = index; }
    int getIndex() const { return m_index; }

private:
    int m_index = -1;
};

// Index < 0 sees the whole byte string, else the one byte at the index.
class MorivaOctetStringInterface : public IndexedValueInterface {
public:
    MorivaOctetStringInterface() = default;
    explicit MorivaOctetStringInterface(MorivaOctetString* target);
    ByteArray getBytes() const;
    void setBytes(const ByteArray& bytes);

private:
    MorivaOctetString* octets() const;
    mutable ByteArray m_scratch;
};

// Index < 0 sees the whole text, else the one character at the index.
class MorivaVisibleStringInterface : public IndexedValueInterface {
public:
    MorivaVisibleStringInterface() = default;
    explicit MorivaVisibleStringInterface(MorivaVisibleString* target);
    CString getText() const;
    void setText(const CString& text);

private:
    MorivaVisibleString* visible() const;
    mutable CString m_scratch;
};

class OctetStringAsLengthInterface : public MorivaOctetStringInterface {
public:
    explicit OctetStringAsLengthInterface(MorivaOctetString* target) : MorivaOctetStringInterface(target) {}
    std::int64_t getValue64() const override;
    // Only ever shortens.
    void setValue64(std::int64_t value) override;
};

class OctetStringAsIntegerInterface : public MorivaOctetStringInterface {
public:
    explicit OctetStringAsIntegerInterface(MorivaOctetString* target) : MorivaOctetStringInterface(target) {}
    std::int64_t getValue64() const override;
    void setValue64(std::int64_t value) override;
};

class VisibleStringAsLengthInterface : public MorivaVisibleStringInterface {
public:
    explicit VisibleStringAsLengthInterface(MorivaVisibleString* target) : MorivaVisibleStringInterface(target) {}
    std::int64_t getValue64() const override;
    // Only ever shortens.
    void setValue64(std::int64_t value) override;
};

class VisibleStringAsIntegerInterface : public MorivaVisibleStringInterface {
public:
    explicit VisibleStringAsIntegerInterface(MorivaVisibleString* target) : MorivaVisibleStringInterface(target) {}
    std::int64_t getValue64() const override;
    void setValue64(std::int64_t value) override;
};

class MorivaStringInterface : public ForwardingPart<MorivaVisibleString, MorivaNumValue> {
public:
    using ForwardingPart::ForwardingPart;
    virtual void setNumber(std::int64_t value);
    virtual std::int64_t getNumber() const;
};

// Reading answers the number's digits; a text written through setValue stays
// the adapter's own until the next read.
class NumValAsStringInterface : public MorivaStringInterface {
public:
    NumValAsStringInterface() = default;
    explicit NumValAsStringInterface(MorivaNumValue* target) : MorivaStringInterface(target) {}
    CString getValue() const override;
    virtual void setTextAsNumber(const CString& text);
};

// The target an adapter stands for, or the part itself.
MorivaPart* valueInterfaceTarget(MorivaPart* part);
// Drops the target of an adapter whose target is gone.
void forgetValueInterfaceTarget(MorivaPart* part);
