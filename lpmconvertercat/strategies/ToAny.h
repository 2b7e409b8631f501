#pragma once
// "ANY": an attribute whose value is any-typed. Writing builds DLMS data of
// the type named in the command from the text or number given, which
// replaces the held part by one of that type; reading answers with the held
// part's value. "dummy" keeps the held part's type. A wrapped strategy (a
// string list) may work on the held part for every text access.
#include <cstdint>
#include <memory>

#include "lpmconvertercat/strategies/SetGetStrategy.h"

class DLMS_Data;
class MorivaAny;

class ToAny : public SetGetStrategy {
public:
    explicit ToAny(const CString& typeName) : m_typeName(typeName) {}
    ToAny(const CString& typeName, std::int32_t prefixLength) : m_typeName(typeName), m_prefixLength(prefixLength) {}
    // Takes the inner strategy over.
    ToAny(const CString& typeName, ElementAccessStrategy* inner) : m_inner(inner), m_typeName(typeName) {}

    long double getNumber(bool& ok) override;
    CString getString(bool& ok) override;
    bool isNumeric() override { return false; }
    bool setNumber(double value) override;
    bool setString(const CString& text) override;
    void markDefined() override;
    void clearDefined() override;

    // New data of the named type from the value text (the caller owns it),
    // or null for a name outside the table.
    static DLMS_Data* makeDlmsData(const CString& value, const CString& typeName);

    // The any-typed value part of the attribute, or null.
    MorivaAny* anyPart() const;

private:
    bool isDummy() const { return m_typeName.CompareNoCase("dummy") == 0; }
    // The inner strategy bound to the held part only; null without one.
    ElementAccessStrategy* innerOn(MorivaPart* held);
    bool writeData(MorivaAny* any, DLMS_Data* data, const CString& value);
    void setDefinedFlag(bool on);

    std::unique_ptr<ElementAccessStrategy> m_inner;
    CString m_typeName;
    std::int32_t m_prefixLength = 0;
};
