#pragma once
// The meter objects a step dialog shows and writes, resolved one reference
// at a time from a "!"-joined text, so that a missing object leaves its
// place empty (its field empty, its check box clear, out of the write)
// instead of shifting the ones after it.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/CString.h"

class DeviceDescription;
class MorivaPart;

class StepParts {
public:
    StepParts(DeviceDescription* description, const CString& references);

    int getCount() const { return static_cast<int>(m_parts.size()); }
    MorivaPart* getPart(int index) const;
    bool has(int index) const { return getPart(index) != nullptr; }
    // The meter refused the part's value: a temporary flag, which the
    // parts' flag queries hide.
    bool isRefused(int index) const;
    // A visible string's text, an octet string's bytes as hex digits.
    CString getText(int index) const;
    void setText(int index, const CString& text) const;
    // An octet string's bytes as characters (a password), else getText.
    CString getChars(int index) const;
    void setChars(int index, const CString& text) const;
    std::optional<std::int64_t> getNumber(int index) const;
    void setNumber(int index, std::int64_t value) const;

private:
    std::vector<MorivaPart*> m_parts;
};
