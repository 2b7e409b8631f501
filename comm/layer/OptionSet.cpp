#include "comm/layer/OptionSet.h"

#include "base/ConfigKeys.h"
#include "comm/layer/BaseManagement.h"

bool OptionSet::applyTo(BaseManagement& first) const
{
    bool allTaken = true;
    for (const Option& option : m_options) {
        BaseManagement* target = first.findSettings(option.category);
        if (target && !target->setOption(option.name, option.value))
            allTaken = false;
    }
    return allTaken;
}

CString OptionSet::getOptionText(const CString& category) const
{
    CString text;
    for (const Option& option : m_options)
        if (category == option.category)
            text += CString(option.name) + "=" + option.value + "\n";
    return text;
}

const OptionSet& standardMeterOptionSet()
{
    namespace d = keys::dlms;
    static const OptionSet set("Standard meter",
                               {
                                   {d::kCategory, d::kProposedMaxPduSize, "65535"},
                                   {d::kCategory, d::kConformanceWithAdditionalApplicationTag, "1"},
                                   {d::kCategory, d::kLoadSoftwareVersion, "0"},
                                   {d::kCategory, d::kLLCOverWrapper, "0"},
                                   {d::kCategory, d::kShortNameAddressing, "0"},
                                   {d::kCategory, d::kACSEEdition, "3"},
                                   {d::kCategory, d::kSuportedProtocolVersion, ""},
                                   {d::kCategory, d::kReleaseOverHDLC, "1"},
                                   {keys::iec1107::kCategory, keys::iec1107::kIPParity, "0"},
                                   // Proposed in the SNRM; the meter's UA
                                   // answers what it takes.
                                   {keys::hdlc::kCategory, keys::hdlc::kMaxFrameSize, "2030"},
                               });
    return set;
}

const OptionSet& standardShortNameMeterOptionSet()
{
    namespace d = keys::dlms;
    static const OptionSet set = [] {
        std::vector<OptionSet::Option> options = standardMeterOptionSet().getOptions();
        for (OptionSet::Option& option : options)
            if (CString(option.category) == d::kCategory && CString(option.name) == d::kShortNameAddressing)
                option.value = "1";
        return OptionSet("Standard meter with short names", std::move(options));
    }();
    return set;
}
