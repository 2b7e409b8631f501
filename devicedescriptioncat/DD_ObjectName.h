#pragma once
// An object name taken apart: a three-letter group code, the object's
// number and an optional suffix after "-" ("SV" marks the secondary-value
// variant). Every "$" is ignored.
#include "platform/CString.h"

class DD_ObjectName {
public:
    static constexpr const char* kSeparator = "-";
    static constexpr const char* kSecondaryValueSuffix = "SV";

    explicit DD_ObjectName(const CString& name = CString());
    virtual ~DD_ObjectName() = default;

    void assign(const CString& name);

    CString getBaseName() const { return m_baseName; }
    CString getGroupCode() const { return m_groupCode; }
    CString getSuffix() const { return m_suffix; }
    // -1 when the number after the group code is not one.
    int getIndex() const { return m_index; }
    bool isValid() const { return m_valid; }
    bool isSecondaryValue() const { return m_suffix == kSecondaryValueSuffix; }
    CString getGroupCodeWithSuffix() const;

private:
    CString m_baseName;
    CString m_groupCode;
    CString m_suffix;
    int m_index = -1;
    bool m_valid = false;
};
