#pragma once
// Attribute names given as a "|" separated text; an object's attribute reset
// skips the attributes the filter names.
#include "base/StringList.h"
#include "platform/CString.h"

class MorivaAttributeFilter {
public:
    // Empty fields are skipped.
    explicit MorivaAttributeFilter(const CString& text = CString());
    MorivaAttributeFilter(const MorivaAttributeFilter&) = delete;
    MorivaAttributeFilter& operator=(const MorivaAttributeFilter&) = delete;
    virtual ~MorivaAttributeFilter() = default;

    // Exact comparison, letter case counting.
    bool contains(const CString& name) const { return m_names.contains(name); }
    int getCount() const { return m_names.getCount(); }

private:
    StringList m_names;
};
