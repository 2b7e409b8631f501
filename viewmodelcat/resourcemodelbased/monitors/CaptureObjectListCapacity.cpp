// How many entries a profile or log keeps: the memory budget by family,
// firmware and kind, the bytes one entry of a capture-object list takes,
// the limits per kind and the rounding to whole days.
#include <algorithm>
#include <climits>
#include <initializer_list>
#include <map>
#include <vector>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DD_ObjectName.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/resourcemodelbased/monitors/CaptureObjectListModel.h"

namespace {

// The byte counts in the order the group keys are looked up, and in the
// order the bare group codes are.
constexpr int kKeyOrder[] = {4, 1, 2, 5, 6, 8, 12, 14, 20, 24, 25, 28, 30, 31};
constexpr int kCodeOrder[] = {1, 2, 4, 5, 6, 8, 12, 14, 20, 24, 25, 28};
// What an entry counts when no list names it.
constexpr int kUnknownEntrySize = 8;

using SizeLists = std::map<int, std::vector<CString>>;

std::vector<CString> texts(std::initializer_list<const char*> items)
{
    return std::vector<CString>(items.begin(), items.end());
}

std::vector<CString> baseFourByteList()
{
    return texts({"CAD", "LAD", "ERR", "EVT-18", "EVT-20", "EVT-22", "EVT-19", "MDR-2", "MPF-2",
                  "RST", "PFR", "IVV", "IVC", "IVF", "IVQ", "IVA", "IVP", "OTR",
                  "EVM-2", "MUR", "THD-2", "CDM-2", "LAV", "IPQ", "IMV-2"});
}

std::vector<CString> without(std::vector<CString> list, std::initializer_list<const char*> removed)
{
    for (const char* item : removed)
        list.erase(std::remove(list.begin(), list.end(), CString(item)), list.end());
    return list;
}

// The lists of the meter at hand; later rows replace what earlier ones set.
SizeLists sizeListsOf(const DD_Helper& h, bool pqr, bool pair)
{
    SizeLists lists;
    for (int size : kKeyOrder)
        lists[size];
    lists[1] = texts({"EVT-2", "PSV-2", "GDO-2"});
    lists[2] = texts({"EVM-4"});
    lists[4] = baseFourByteList();
    lists[5] = texts({"MDR-5", "MPF-5", "CLK", "SVP-20", "IMV-5"});
    lists[6] = texts({"ERT", "ERG", "CHR"});
    if (pqr || h.versions().isVersionB23Plus())
        lists[20] = texts({"EVT-12"});
    else if (h.versions().isVersionB21Plus())
        lists[14] = texts({"EVT-12"});
    else
        lists[12] = texts({"EVT-12"});

    if (h.versions().isVersionB30Plus()) {
        lists[5] = texts({"SVP-20"});
        lists[6] = texts({"CHR"});
        lists[8] = texts({"ERT", "ERG", "CLK-2", "MDR-5", "MPF-5"});
        lists[12].clear();
        lists[14].clear();
        lists[20].clear();
        if (h.versions().isVersionB40Plus()) {
            lists[4] = without(baseFourByteList(), {"CAD", "MDR-2"});
            lists[8] = texts({"ERT", "ERG", "CLK-2", "MDR-5", "MPF-5", "IMV-5", "MDR-2", "CAD"});
            lists[30] = texts({"EVT-12"});
        } else if (h.versions().isVersionB33Plus()) {
            lists[8] = texts({"ERT", "ERG", "CLK-2", "MDR-5", "MPF-5", "IMV-5"});
            lists[30] = texts({"EVT-12"});
        } else if (h.versions().isVersionB32Plus()) {
            lists[28] = texts({"EVT-12"});
        } else if (h.versions().isVersionB31Plus()) {
            lists[25] = texts({"EVT-12"});
        } else {
            lists[24] = texts({"EVT-12"});
        }
    } else if (h.versions().isVersionP05Plus() || h.versions().isVersionP50Plus()) {
        lists[1] = texts({"EVT-2", "PSV-2"});
        lists[5] = texts({"MDR-5", "MPF-5", "SVP-20", "CDM-5"});
        lists[6] = texts({"CHR"});
        lists[8] = texts({"ERG", "ERT", "CLK", "GDO-2", "EPC"});
        if (h.versions().isVersionP50Plus()) {
            lists[5] = texts({"MDR-5", "MPF-5", "SVP-20", "GDO-5"});
        } else if (h.versions().isVersionP06Plus()) {
            std::vector<CString> four = without(baseFourByteList(), {"LAV", "IPQ", "IMV-2"});
            four.push_back("GDO-4");
            lists[4] = four;
            lists[5] = texts({"MDR-5", "MPF-5", "SVP-20", "CDM-5", "GDO-5"});
        }
        lists[25] = texts({"EVT-12"});
    }

    if (pair) {
        lists[1] = texts({"EVT-2", "GDO-70", "GDO-3"});
        lists[4] = texts({"ERR", "EVT-18", "EVT-20", "RST-2", "CAD", "PFR-2", "MDR-2", "IVV-11", "IVC-11", "IVF-11",
                          "IVQ-11", "IVP-11", "THD-2", "GDO-2"});
        lists[5] = texts({"MDR-5"});
        lists[6].clear();
        lists[8] = texts({"ERT-2", "ERG-2", "CLK-2"});
        lists[12].clear();
        lists[14].clear();
        lists[20].clear();
        lists[25] = texts({"EVT-12"});
    }
    return lists;
}

bool holds(const std::vector<CString>& list, const CString& key)
{
    return !key.IsEmpty() && std::find(list.begin(), list.end(), key) != list.end();
}

int clampToInt(double value)
{
    if (!(value > 0))
        return 0;
    return value >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(value);
}

int clampToInt(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, INT_MAX));
}

} // namespace

std::int64_t CaptureObjectListModel::profilePages() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper || !m_family.pqr)
        return -1;
    const bool second = helper->designation().hasSecondLoadProfile();
    if (!is(LoadProfile) && !(is(LoadProfile2) && second))
        return -1;
    if (is(LoadProfile) && !hasPostP05())
        return 1921;
    const std::int64_t usage = value(MemoryUsage);
    const int c = usage % 20 != 0 ? 5874 : 5875;
    if (is(LoadProfile) && !second)
        return c;
    return clampToInt(static_cast<double>(usage) * (c / 100.0));
}

int CaptureObjectListModel::getProfileMemorySize() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return 0;
    const bool anyLoadProfile = isAnyLoadProfile();
    if (m_family.classic) {
        const int a = helper->designation().isDesignationLetterB() && m_versionNumber == 8 ? 6 : m_versionNumber;
        std::int64_t pages = has(Pages) ? value(Pages) : 1;
        if (anyLoadProfile)
            pages -= helper->versions().isVersionB30Plus() ? 48 : 12;
        // A part that holds fewer pages than the profile's own leaves nothing.
        pages = std::clamp<std::int64_t>(pages, 0, INT_MAX);
        const bool loadProfile = is(LoadProfile) || is(LoadProfileQJ);
        const int small = is(EventLog) ? 2816 : 4275;
        if (a == 6)
            return loadProfile ? 65535 : small;
        if (a >= 7 && a <= 11)
            return loadProfile ? 515000 : small;
        if (a >= 12 && a <= 14)
            return loadProfile ? 514000 : small;
        if (a == 20)
            return loadProfile ? 495755 : (is(EventLog) ? 2816 : 4290);
        if (a >= 21 && a <= 23)
            return clampToInt(pages * 263);
        return clampToInt(pages * (a == 24 ? 255 : 254));
    }
    if (m_family.pair) {
        const bool h = helper->versions().isVersionH03To89();
        if (anyLoadProfile)
            return h ? 3048000 : 2880000;
        if (is(EventLog))
            return h ? 16002 : 10496;
        return h ? 13970 : 11920;
    }
    if (m_family.familyI)
        return anyLoadProfile ? 0 : (is(EventLog) ? 1850 : 1110);
    if (m_family.pqr) {
        const bool second = helper->designation().hasSecondLoadProfile();
        if (is(LoadProfile) || (is(LoadProfile2) && second)) {
            if (is(LoadProfile) && !hasPostP05())
                return 502067;
            const std::int64_t usage = value(MemoryUsage);
            const int c = usage % 20 != 0 ? 5874 : 5875;
            if (is(LoadProfile) && !second)
                return c * 254;
            return clampToInt(static_cast<double>(usage) * (c * 254 / 100.0));
        }
        if (is(EventLog))
            return hasPostP05() ? 50800 : 19462;
        return hasPostP05() ? 50800 : 41000;
    }
    if (is(LoadProfileVZ))
        return 65025;
    if (is(BillingProfileVZ) || is(MonthlyBillingProfileVZ))
        return 11220;
    return 0;
}

int CaptureObjectListModel::getEntrySize(const CString& list) const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return 1;
    const SizeLists lists = sizeListsOf(*helper, m_family.pqr, m_family.pair);
    const bool p06 = m_family.pqr && helper->versions().isVersionP06Plus();
    int total = 0;
    for (CString entry : splitSkippingEmpty(list, ',')) {
        if (m_family.pair && entry == "GDO70-2") {
            entry = "GDO70-70";
        } else if (p06) {
            for (const char* name : {"GDO18-2", "GDO19-2", "GDO20-2", "GDO21-2"})
                if (entry == name)
                    entry = entry.Left(5) + "-4";
            for (const char* name : {"GDO86-2", "GDO87-2", "GDO88-2", "GDO89-2"})
                if (entry == name)
                    entry = entry.Left(5) + "-5";
        }
        const DD_ObjectName name(entry);
        const CString key = name.getGroupCodeWithSuffix();
        int size = 0;
        for (int bytes : kKeyOrder)
            if (size == 0 && holds(lists.at(bytes), key))
                size = bytes;
        for (int bytes : kCodeOrder)
            if (size == 0 && holds(lists.at(bytes), name.getGroupCode()))
                size = bytes;
        total += size == 0 ? kUnknownEntrySize : size;
    }
    return total == 0 ? 1 : total;
}

int CaptureObjectListModel::getMaxEntries(const CString& list, bool exact) const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return 0;
    const int e = getEntrySize(list);
    const int budget = getProfileMemorySize();
    const int d = helper->versions().isVersionB20Plus() || m_family.pair || m_family.pqr ? e : e + 1;
    if (isAnyVZ()) {
        int m = getLength();
        if (helper->versions().isVersionT22())
            m = budget / e;
        if (is(MultiUtilityProfileVZ))
            return 240;
        if (is(MonthlyBillingProfileVZ))
            return 13;
        return m;
    }
    if (isAnyLoadProfile()) {
        const int m = std::min(budget / d, 65535);
        if (exact)
            return m;
        // A capture period below a minute counts as one.
        const std::int64_t period = std::max<std::int64_t>(getCapturePeriod(), 1);
        const int perDay = static_cast<int>(1440 / period) + 1;
        const int days = m / perDay;
        const int limit = m_family.pair ? 800 : (m_versionNumber < 12 ? 341 : 512);
        return perDay * std::min(days, m_family.pqr ? 512 : limit);
    }
    if (is(StoredValue)) {
        int m = std::min(budget / (e + 1), 53);
        if (m_family.pair)
            m = std::min(m, 40);
        else if (m_family.familyI)
            m = std::min(m, 35);
        return m;
    }
    if (is(EventLog)) {
        const int f = budget / d;
        if (helper->versions().isVersionB22Plus() || m_family.pqr)
            return std::min(f, helper->versions().isVersionB33Plus() ? 1000 : 500);
        if (!m_family.familyT)
            return std::min(f, 255);
        if (getExtType().Find("BREAKER") >= 0)
            return helper->versions().isVersionT04T05OrT23Plus() ? 40 : 20;
        if (getExtType().Find("ALERTS") >= 0)
            return 4;
        return helper->versions().isVersionTx0() ? 100 : 200;
    }
    return is(EventRegisterSelection) ? 500 : 0;
}

void CaptureObjectListModel::updateMaxEntriesAndDays()
{
    const std::int64_t pages = profilePages();
    if (pages >= 0)
        store(Pages, pages);
    if (has(MaxEntries)) {
        store(MaxEntries, getMaxEntries(getCaptureListText(), false));
        m_num[MaxEntries]->clearFlagsDeep(MorivaPartFlags::L_MODIFIED, true);
    }
    if (has(Days)) {
        const std::int64_t period = getCapturePeriod();
        std::int64_t days = 0;
        if (period > 0 && has(MaxEntries)) {
            // A family-T period above a day gives no whole entry per day.
            const std::int64_t perDay = m_family.familyT ? 1440 / period : 1440 / period + 1;
            days = perDay > 0 ? value(MaxEntries) / perDay : 0;
        }
        store(Days, days);
        m_num[Days]->clearFlagsDeep(MorivaPartFlags::L_MODIFIED, true);
    }
}

void CaptureObjectListModel::updateEntryCounts()
{
    if (has(Entries) && (isAnyLoadProfile() || isAnyVZ() || (is(EventLog) && m_family.familyT)))
        store(Entries, getMaxEntries(getCaptureListText(), false));
    updateMaxEntriesAndDays();
}
