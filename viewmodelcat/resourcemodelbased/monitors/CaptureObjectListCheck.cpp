// The rule check of a capture-object list: the integration period against
// the capture period, the entries the meter cannot capture in the current
// configuration, the depth against the capacity and the number of capture
// objects. checkRules answers what the repaired group gives; the repairs are
// stored by applyCorrections.
#include <climits>
#include <vector>

#include "base/Tracer.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/resourcemodelbased/monitors/CaptureObjectListModel.h"

namespace {

// Energy registers of these value groups D are not captured by the load
// profiles.
constexpr const char* kLoadProfileFilter = "ERG_D$1E|ERG_D$09|EPC_D$1E";
constexpr const char* kLoadProfile2Filter = "ERG_D$1D|EPC_D$1D";

CString replaceEntry(const CString& list, const CString& from, const CString& to)
{
    const std::vector<CString> entries = splitKeepingEmpty(list, ',');
    CString out;
    for (size_t i = 0; i < entries.size(); ++i)
        out += (i > 0 ? "," : "") + (entries[i] == from ? to : entries[i]);
    return out;
}

} // namespace

bool CaptureObjectListModel::checkRules() const
{
    return const_cast<CaptureObjectListModel*>(this)->check(false);
}

void CaptureObjectListModel::applyCorrections()
{
    if (m_correcting)
        return;
    m_correcting = true;
    check(true);
    m_correcting = false;
}

CString CaptureObjectListModel::correctedList(const CString& orig) const
{
    const DD_Helper* helper = getDDHelper();
    const bool second = helper->designation().hasSecondLoadProfile();
    const bool lpOr2 = is(LoadProfile) || is(LoadProfile2);
    CString list;
    if ((helper->versions().isVersionH03To89() && second && (is(LoadProfileQJ) || is(LoadProfile2))) ||
        (hasPostP05() && second && lpOr2) || (helper->versions().isVersionB31Plus() && lpOr2)) {
        if (is(LoadProfile) || is(LoadProfileQJ)) {
            list = helper->objects().expandObjectList(orig, true, false, false, kLoadProfileFilter, false);
            if (getAveragingTime() != 0)
                list = removePowerQualityEntries(list);
        } else {
            list = helper->objects().expandObjectList(orig, true, false, false, kLoadProfile2Filter, false);
            if (getAveragingTime() == 0)
                list = removePowerQualityEntries(list);
            if (hasPostP05())
                list = replaceEntry(list, "EVT01-20", "EVT01-22");
        }
    } else {
        list = helper->objects().expandObjectList(orig, true, false, false, CString(), false);
    }
    if (!canCapturePhasePowerFactors())
        for (const char* pattern : {"IVP02", "IVP03", "IVP04"})
            list = removeEntries(list, pattern);
    if (!canCapturePowerFactor() && list.Find("PFR") >= 0)
        list = removeEntries(list, "PFR");
    if (!canCaptureMeanValues())
        for (const char* pattern : {"IMV01", "IMV02", "IMV03", "IMV04", "IMV05", "IMV06"})
            list = removeEntries(list, pattern);
    if (!canCaptureDemand() && list.Find("CAD") >= 0)
        list = removeEntries(list, "CAD");
    if (m_family.pair && !helper->versions().isVersionH03() && (is(LoadProfileQJ) || is(LoadProfile2)))
        list = removeEntries(list, "GDO12-3");
    while (list.Replace(",,", ",") > 0) {
    }
    if (!list.IsEmpty() && list[list.GetLength() - 1] == ',')
        list.Delete(list.GetLength() - 1);
    return list;
}

bool CaptureObjectListModel::check(bool correct)
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return true;
    CString list = getCaptureListText();
    if (isAvailable()) {
        const bool second = helper->designation().hasSecondLoadProfile();
        const std::int64_t t = value(Trigger);

        if (hasIntegrationParts() && isAnyLoadProfile()) {
            const std::int64_t period = getCapturePeriod();
            const std::int64_t length = value(IpLength);
            const bool fits = second || length == period || length == period * value(Subintervals);
            if (correct &&
                (helper->versions().isVersionH03To89() || hasPostP05() || helper->versions().isVersionB30Plus())) {
                if (is(LoadProfile) || is(LoadProfileQJ))
                    store(TriggeredAtEnd, t == 0 ? 1 : 0);
                else if (is(LoadProfile2))
                    store(TriggeredAtEnd, second && t != 0 ? 1 : 0);
            }
            if (!fits)
                return false;
        }

        const CString orig = list;
        list = correctedList(orig);
        std::int64_t entries = value(Entries);
        if (correct) {
            if (list != orig) {
                CString line;
                line.Format("CaptureObjectListModel [%i] RuleCheck\nis: set to:\n%s\n%s\n",
                            static_cast<int>(getNodeKey()), orig.GetString(), list.GetString());
                if (Tracer* tracer = NodeModel::getTracer())
                    tracer->traceAt(line.GetString(), __FILE__, __LINE__);
                applyCaptureList(list);
            }
            updateEntryCounts();
            entries = value(Entries);
        } else if (has(Entries) && (isAnyLoadProfile() || isAnyVZ() || (is(EventLog) && m_family.familyT))) {
            entries = getMaxEntries(list, false);
        }

        if (has(Entries) && evaluateAvailable()) {
            CString range;
            range.Format("INT=1;%i", getMaxEntries(list, true));
            m_range->parse(range);
            const bool inInt = entries >= INT_MIN && entries <= INT_MAX;
            if (!inInt || !m_range->isInRange(static_cast<std::int32_t>(entries)))
                return false;
        }

        if (m_family.pqr) {
            const int count = list.IsEmpty() ? 0 : static_cast<int>(splitKeepingEmpty(list, ',').size());
            const int limit =
                helper->versions().isVersionP07Plus() && is(StoredValue) ? getMaxEntries(list, false) : 40;
            if (count > limit)
                return false;
        }

        if (is(LoadProfile) || is(LoadProfile2)) {
            std::int64_t control = value(CapturePeriodControl);
            if (value(SubintervalSynchron) == 1 && ((is(LoadProfile) && t == 0) || (is(LoadProfile2) && t == 1)) &&
                control == 0)
                control = 1;
            if (requiresSubintervalCapture() && control == 0)
                control = 1;
            if (correct)
                store(CapturePeriodControl, control);
        }
    }
    if (helper->versions().isVersionT04T05OrT23Plus() && is(MultiUtilityProfileVZ) && list.Find("MUR") < 0)
        return false;
    return true;
}
