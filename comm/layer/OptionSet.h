#pragma once
// A named set of option values for the settings objects of a protocol stack:
// each value names the category of the settings object it is meant for
// ("DLMSCat", "HDLCCat" ...), so one set serves a whole settings chain. A
// connection profile is made from it as option text of each category.
#include <vector>

#include "platform/CString.h"

class BaseManagement;

class OptionSet {
public:
    struct Option {
        const char* category;
        const char* name;
        const char* value;
    };

    OptionSet(const char* name, std::vector<Option> options) : m_name(name), m_options(std::move(options)) {}

    const char* getName() const { return m_name; }
    const std::vector<Option>& getOptions() const { return m_options; }

    // Gives every option to the first settings object of its category, from
    // first along the chain. Options whose category is not in the chain are
    // left out. False when a settings object refused one of its options.
    bool applyTo(BaseManagement& first) const;
    // The options of one category as "name=value" lines (LF).
    CString getOptionText(const CString& category) const;

private:
    const char* m_name;
    std::vector<Option> m_options;
};

// The options with which the layers work with meters that follow the
// standard as it stands: the proposed PDU size 65535, the conformance block
// under its two-octet tag, no maker-specific software-version read, no LLC
// header on the wrapper, logical names in the association request with ACSE
// requirements but without the protocol-version field, the release request
// before the HDLC disconnection, and no software parity on IEC 62056-21 over
// TCP. The maker's own defaults stay as they are.
const OptionSet& standardMeterOptionSet();
// The same for standard meters that speak short names.
const OptionSet& standardShortNameMeterOptionSet();
