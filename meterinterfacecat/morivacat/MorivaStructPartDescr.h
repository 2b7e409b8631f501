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

    MorivaTypeDescr* getTypeDescr() const { return m_type; }
    CString getName() const { return m_name; }
    void setName(const CString& name) { m_name = name; }
    BYTE getFlag() const { return m_flag; }
    void setFlag(BYTE flag) { m_flag = flag; }
    bool isServiceFlag() const { return m_flag == kServiceFlag; }

private:
    MorivaTypeDescr* m_type; // not owned
    CString m_name;
    BYTE m_flag;
};
