#pragma once
// The base of every visitor over device descriptions, objects, members and
// value parts. The option bits decide how deep the walkers go; the base only
// remembers the node last visited of each kind.
#include "platform/Types.h"

class MorivaAny;
class MorivaAttribute;
class MorivaComposite;
class MorivaMember;
class MorivaObject;
class MorivaPart;

class MorivaLoopVisitor {
public:
    // Members and attributes hand the visitor on to their value part;
    // any-typed parts and composites report themselves.
    static constexpr BYTE kParts = 0x01;
    static constexpr BYTE kAnyParts = 0x02;
    static constexpr BYTE kComposites = 0x04;
    static constexpr BYTE kAttributes = 0x08;
    static constexpr BYTE kMembers = 0x10;
    static constexpr BYTE kObjects = 0x20;
    static constexpr BYTE kDefaultOptions = kAttributes | kObjects;

    MorivaLoopVisitor() = default;
    MorivaLoopVisitor(const MorivaLoopVisitor&) = delete;
    MorivaLoopVisitor& operator=(const MorivaLoopVisitor&) = delete;
    virtual ~MorivaLoopVisitor() = default;

    virtual bool visitObject(MorivaObject* object, int index);
    virtual bool leaveObject(MorivaObject* object, int index);
    virtual bool visitMember(MorivaMember* member, int index);
    virtual bool visitAttribute(MorivaAttribute* attribute, int index);
    virtual bool visitPart(MorivaPart* part);
    virtual bool visitAny(MorivaAny* any);
    virtual bool visitComposite(MorivaComposite* composite);

    void setOptions(BYTE bits) { m_options = static_cast<BYTE>(m_options | bits); }
    void clearOptions(BYTE bits) { m_options = static_cast<BYTE>(m_options & ~bits); }
    BYTE getOptions() const { return m_options; }

    bool wantsParts() const { return (m_options & kParts) != 0; }
    bool wantsAnyParts() const { return (m_options & (kParts | kAnyParts)) != 0; }
    bool wantsComposites() const { return (m_options & (kParts | kComposites)) != 0; }
    bool wantsAttributes() const { return (m_options & kAttributes) != 0; }
    bool wantsMembers() const { return (m_options & kMembers) != 0; }
    bool wantsObjects() const { return (m_options & kObjects) != 0; }

    MorivaObject* getCurrentObject() const { return m_object; }
    MorivaMember* getCurrentMember() const { return m_member; }
    MorivaAttribute* getCurrentAttribute() const { return m_attribute; }
    MorivaPart* getCurrentPart() const { return m_part; }

private:
    MorivaObject* m_object = nullptr;
    MorivaMember* m_member = nullptr;
    MorivaAttribute* m_attribute = nullptr;
    MorivaPart* m_part = nullptr;
    BYTE m_options = kDefaultOptions;
};
