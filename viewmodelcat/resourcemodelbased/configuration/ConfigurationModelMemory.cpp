// The split of the meter's profile memory into the pages of the event log,
// the stored values and the two load profiles.
#include <cstdint>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Calendar.h"
#include "devicedescriptioncat/meterquery/DD_Parameters.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationModel.h"

void ConfigurationModel::updateMemoryLayout()
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return;
    m_layoutValid = true;
    if (!helper->versions().isVersionB21Plus()) {
        setNum(EventLogPages, helper->parameters().getDefaultProfileSize("EVT01"));
        setNum(StoredValuesPages, helper->parameters().getDefaultProfileSize("STV01"));
        setNum(LoadProfilePages, helper->parameters().getDefaultProfileSize("LDP01"));
        return;
    }
    // Signed, so that addresses out of order or below the reserved pages
    // show as negative counts instead of wrapping round.
    const std::int64_t pageSize = helper->calendar().getMemoryBlockSize();
    const std::int64_t total = helper->calendar().getMemoryBlockCount();
    const std::int64_t eventLog = numValue(EventLogStart);
    const std::int64_t storedValues = numValue(StoredValuesStart);
    const std::int64_t loadProfile = numValue(LoadProfileStart);
    const std::int64_t loadProfile2 = numValue(LoadProfile2Start);
    const auto pagesBetween = [pageSize](std::int64_t from, std::int64_t to) {
        return to < from ? -1 : (to - from) / pageSize;
    };
    // A negative count is cut to 0 before the remainder is taken from it.
    const auto clamped = [this](std::int64_t count) {
        if (count >= 0)
            return count;
        m_layoutValid = false;
        return std::int64_t{0};
    };
    std::int64_t eventPages = 0;
    std::int64_t storedPages = 0;
    std::int64_t profilePages = 0;
    std::int64_t profile2Pages = 0;
    if (helper->versions().isVersionB31Plus()) {
        storedPages = clamped(eventLog / pageSize - (helper->versions().isVersionB33Plus() ? 505 : 361));
        eventPages = clamped(pagesBetween(eventLog, loadProfile));
        profilePages = clamped(pagesBetween(loadProfile, loadProfile2));
        profile2Pages = clamped(total - eventPages - storedPages - profilePages);
    } else if (helper->versions().isVersionB30Plus()) {
        storedPages = clamped(eventLog / pageSize - 257);
        eventPages = clamped(pagesBetween(eventLog, loadProfile));
        profilePages = clamped(total - storedPages - eventPages);
    } else {
        eventPages = clamped(storedValues / pageSize);
        storedPages = clamped(pagesBetween(storedValues, loadProfile));
        profilePages = clamped(total - eventPages - storedPages);
    }
    setNum(EventLogPages, eventPages);
    setNum(StoredValuesPages, storedPages);
    setNum(LoadProfilePages, profilePages);
    setNum(LoadProfile2Pages, profile2Pages);
}
