#pragma once
// One member entry of a structure descriptor: name, type and access flag.
#include "platform/CString.h"
#include "platform/Types.h"

class MorivaTypeDescr;

class MorivaStructPartDescr {
public:
    // Flag values and their words in type-description files.
    static constexpr BYTE kNoFlag = 0;
    static constexpr BYTE kServiceFlag = 1;       // "ServiceFlag"
    static constexpr BYTE kParametrizedAccess = 2; // "ParametrizedAccess"

    MorivaStructPartDescr(const CString& name, MorivaTypeDescr* type, BYTE flag)
        : m_type(type), m_name(name), m_flag(flag)
    {
    }
    virtual ~MorivaStructPartDescr() = default;

    MorivaTypeDescr* getType() const { return m_type; }
    CString getName() const { return m_name; }
    BYTE getFlag() const { return m_flag; }

private:
    MorivaTypeDescr* m_type; // not owned
    CString m_name;
    BYTE m_flag;
};
