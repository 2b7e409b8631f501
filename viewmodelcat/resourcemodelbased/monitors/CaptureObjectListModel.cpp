// Binding, profile kinds, the text of a list and the list operations and
// predicates of the capture-object lists.
#include "viewmodelcat/resourcemodelbased/monitors/CaptureObjectListModel.h"

#include <memory>
#include <optional>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/SpecFields.h"

namespace {

struct KindWords {
    CaptureObjectListModel::Kind kind;
    const char* words[3];
};
constexpr KindWords kKindWords[] = {
    {CaptureObjectListModel::LoadProfile, {"LOADPROFILE"}},
    {CaptureObjectListModel::LoadProfileQJ, {"LOADPROFILEQJ"}},
    {CaptureObjectListModel::LoadProfile2, {"LOADPROFILE2"}},
    {CaptureObjectListModel::BillingProfileVZ, {"BILLINGPROFILEVZ"}},
    {CaptureObjectListModel::MonthlyBillingProfileVZ, {"MONTHLYBILLINGPROFILEVZ"}},
    {CaptureObjectListModel::LoadProfileVZ, {"LOADPROFILEVZ"}},
    {CaptureObjectListModel::MultiUtilityProfileVZ, {"MULTIUTILITYPROFILEVZ"}},
    {CaptureObjectListModel::StoredValue, {"STOREDVALUE"}},
    {CaptureObjectListModel::EventLog, {"EVENTLOG", "EVENTLOGQJ", "EVENTLOGOKY"}},
    {CaptureObjectListModel::EventRegisterSelection, {"EVENTREGSEL", "EVENTREGSEL_CHR"}},
};

} // namespace

CaptureObjectListModel::CaptureObjectListModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, true), m_range(std::make_unique<RangeSpec>("INT=1;1", false, true))
{
    if (const ModelInfo* info = getModelInfo()) {
        for (int i = 0; i < info->getObjectCount(); ++i) {
            const MorivaObject* object = info->getObject(i);
            if (!object)
                continue;
            if (object->getName().Find("ITP") >= 0)
                m_integrationObject = object->getName();
            else
                setResourceName(object->getName());
        }
    }
    bindProfile();
    bindIntegrationPeriod();
    readFamily();
    readVersionNumber();
    for (const KindWords& entry : kKindWords)
        for (const char* word : entry.words)
            if (word && isProfileKind(word))
                m_kinds[entry.kind] = true;
    if (m_family.familyT && getModelInfo() && !getResourceName().IsEmpty()) {
        ModelInfo own(getModelInfo()->getDeviceDescription());
        if (own.setReferences(getResourceName() + ".CapturePeriod.0", false, false))
            if (auto* part = dynamic_cast<MorivaNumValue*>(own.getPart(0)))
                m_num[IpCapturePeriod] = part;
    }
    observeIntegrationParts();
    if (ModelInfo* info = getModelInfo()) {
        if (hasIntegrationParts() && isAnyLoadProfile()) {
            for (Num which : {IpCapturePeriod, Subintervals, IpLength, IpCapturePeriod2, AveragingTime, CapturePeriod})
                if (m_num[which])
                    info->addPart(m_num[which], false);
        } else if (m_num[IpCapturePeriod]) {
            info->addPart(m_num[IpCapturePeriod], false);
        }
    }
    addRangeSpec(m_range.get());
    getPrintShape().set(7, "0.5|0.1|0.4|0.4", true, CString());
    getPrintShape().labelColumnCount = 1;
}

CaptureObjectListModel::~CaptureObjectListModel() = default;

// --- binding

void CaptureObjectListModel::bindProfile()
{
    const CString r = getResourceName();
    if (!getModelInfo() || r.IsEmpty())
        return;
    CString text = r + ".CaptureObjectList!" + r + ".NumberOfEntries.0!" + r + ".Pages.0!" + r + ".MaxNumberOfEntries.0";
    std::vector<Num> order{Entries, Pages, MaxEntries};
    if (r.Find("LDP") >= 0) {
        text += "!" + r + ".NumberOfDays.0!" + r + ".TriggerdAtEndOfPeriod.0!" + r + ".CapturePeriodControl.0!" + r +
                ".CapturePeriod.0!" + r + ".MemoryUsage.0";
        order.insert(order.end(), {Days, TriggeredAtEnd, CapturePeriodControl, CapturePeriod, MemoryUsage});
    } else if (r.Find("SVP") >= 0) {
        text += "!" + r + ".NumberOfDays.0";
        order.push_back(Days);
    }
    ModelInfo info(getModelInfo()->getDeviceDescription());
    info.setReferences(text, false, true);
    m_list = info.getAttribute(0);
    for (size_t i = 0; i < order.size() && static_cast<int>(i) < info.getPartCount(); ++i)
        m_num[order[i]] = dynamic_cast<MorivaNumValue*>(info.getPart(static_cast<int>(i)));
}

void CaptureObjectListModel::bindIntegrationPeriod()
{
    const CString i = m_integrationObject;
    if (!getModelInfo() || i.IsEmpty())
        return;
    constexpr const char* kMembers[] = {".Length.0",
                                        ".NumberOfSubintervals.0",
                                        ".CapturePeriod.0",
                                        ".CapturePeriod2.0",
                                        ".InstantaneousValuesAverageTm.0",
                                        ".IntegrationPeriodTrigger.0",
                                        ".SubIntervalLength.0",
                                        ".SubintervalSynchron.0"};
    constexpr Num kParts[] = {IpLength,         Subintervals, IpCapturePeriod,  IpCapturePeriod2,
                              AveragingTime,    Trigger,      SubintervalLength, SubintervalSynchron};
    CString text;
    for (const char* member : kMembers)
        text += i + member + "!";
    ModelInfo info(getModelInfo()->getDeviceDescription());
    if (!info.setReferences(text, false, false))
        return;
    for (size_t k = 0; k < std::size(kParts); ++k)
        m_num[kParts[k]] = dynamic_cast<MorivaNumValue*>(info.getPart(static_cast<int>(k)));
}

void CaptureObjectListModel::readFamily()
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return;
    m_family.familyI = helper->isFamilyI();
    m_family.pair = helper->hasUserConfiguration();
    m_family.pqr = helper->isFamilyPQR();
    m_family.familyT = helper->isFamilyT();
    m_family.classic = !m_family.familyI && !m_family.pair && !m_family.pqr && !m_family.familyT;
}

void CaptureObjectListModel::readVersionNumber()
{
    const DD_Helper* helper = getDDHelper();
    m_versionNumber = helper ? stringToInt(helper->getSoftwareVersion().Right(2)) : 0;
}

void CaptureObjectListModel::observeIntegrationParts()
{
    const auto observe = [this](Num which) {
        if (m_num[which])
            m_num[which]->attach(this, static_cast<InterThreadNotifyPost*>(nullptr));
    };
    if (hasIntegrationParts() && isAnyLoadProfile()) {
        observe(IpLength);
        observe(Subintervals);
    } else {
        observe(IpCapturePeriod);
    }
}

// --- small queries

std::int64_t CaptureObjectListModel::value(Num which, std::int64_t fallback) const
{
    return m_num[which] ? m_num[which]->getValue64() : fallback;
}

void CaptureObjectListModel::store(Num which, std::int64_t value)
{
    if (m_num[which] && m_num[which]->getValue64() != value)
        m_num[which]->setValue64(value);
}

bool CaptureObjectListModel::isAnyVZ() const
{
    return is(BillingProfileVZ) || is(MonthlyBillingProfileVZ) || is(LoadProfileVZ) || is(MultiUtilityProfileVZ);
}

bool CaptureObjectListModel::hasPostP05() const
{
    const DD_Helper* helper = getDDHelper();
    return helper && (helper->versions().isVersionP05Plus() || helper->versions().isVersionP50Plus());
}

bool CaptureObjectListModel::isNewerFirmware() const
{
    const DD_Helper* helper = getDDHelper();
    return helper && (hasPostP05() || helper->versions().isVersionB31Plus() || helper->versions().isVersionH04To79());
}

MorivaArray* CaptureObjectListModel::listArray() const
{
    return m_list ? dynamic_cast<MorivaArray*>(m_list->getValuePart()) : nullptr;
}

bool CaptureObjectListModel::isProfileKind(const CString& keyword, const CString& list) const
{
    for (const CString& entry : splitSkippingEmpty(list.IsEmpty() ? getTypeKeyword() : list, ','))
        if (entry.CompareNoCase(keyword) == 0)
            return true;
    return false;
}

int CaptureObjectListModel::getAveragingTime() const
{
    return m_num[AveragingTime] ? static_cast<int>(m_num[AveragingTime]->getValue64()) : -1;
}

std::int64_t CaptureObjectListModel::getCapturePeriod() const
{
    if (isNewerFirmware())
        return value(CapturePeriod);
    return is(LoadProfile2) ? value(IpCapturePeriod2) : value(IpCapturePeriod);
}

// --- the list

CString CaptureObjectListModel::getCaptureListText(MorivaAttribute* attribute) const
{
    MorivaAttribute* list = attribute ? attribute : m_list;
    auto* array = list ? dynamic_cast<MorivaArray*>(list->getValuePart()) : nullptr;
    if (!array)
        return CString();
    CString out;
    for (int i = 0; i < array->getValueCount(); ++i) {
        const auto* element = dynamic_cast<const MorivaVisibleString*>(array->getElement(i));
        if (!element)
            continue;
        const CString& text = element->getValue();
        out += (text.Left(3) == "CAD" ? text.Left(5) + "-3" : text) + ",";
    }
    if (!out.IsEmpty())
        out.Delete(out.GetLength() - 1);
    return out;
}

// An empty entry names nothing the meter could capture: it is dropped, so
// that the list written never holds one.
void CaptureObjectListModel::applyCaptureList(const CString& text)
{
    const DD_Helper* helper = getDDHelper();
    const std::int64_t subintervals = value(Subintervals);
    const bool demandConversion = hasIntegrationParts() && isAnyLoadProfile() &&
                                  value(IpLength) == getCapturePeriod() * subintervals && subintervals != 1;
    const CString demandSuffix = helper && helper->versions().isVersionB40Plus() ? "-17" : "-18";
    std::vector<CString> entries;
    for (const CString& field : splitSkippingEmpty(text, ',')) {
        if (demandConversion && field.Left(3) == "CAD" && field.Right(2) == "-3")
            entries.push_back(field.Left(5) + demandSuffix);
        else
            entries.push_back(field);
    }
    replaceCaptureList(listArray(), entries);
}

void CaptureObjectListModel::renameEntries(const CString& group, const CString& suffix, const CString& newGroup,
                                           const CString& newSuffix)
{
    MorivaArray* array = listArray();
    if (!array)
        return;
    for (int i = 0; i < array->getValueCount(); ++i) {
        auto* element = dynamic_cast<MorivaVisibleString*>(array->getElement(i));
        if (!element)
            continue;
        const CString text = element->getValue();
        const int dash = text.ReverseFind('-');
        if (dash < 0 || text.Left(3) != group.Left(3) || text.Mid(dash) != suffix)
            continue;
        const CString renamed = newGroup.Left(3) + text.Mid(3, 2) + newSuffix;
        if (renamed != text)
            element->setValue(renamed);
    }
}

CString CaptureObjectListModel::removeEntries(const CString& list, const CString& pattern)
{
    if (pattern.IsEmpty() || list.Find(pattern) < 0)
        return list;
    if (pattern.GetLength() == 3) {
        const int open = list.Find(pattern + "[");
        if (open >= 0) {
            const int close = list.Find(']', open);
            return list.Left(open) + (close < 0 ? CString() : list.Mid(close + 1));
        }
    }
    CString out;
    for (const CString& entry : splitSkippingEmpty(list, ','))
        if (entry.Find(pattern) < 0)
            out += entry + ",";
    return out;
}

CString CaptureObjectListModel::removePowerQualityEntries(const CString& list) const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return list;
    const std::vector<CString> groups =
        splitSkippingEmpty(helper->objects().getPowerQualityGroups(is(LoadProfile2)), ',');
    const bool keepGdo = helper->versions().isVersionH03();
    const std::vector<CString> entries = splitKeepingEmpty(list, ',');
    CString out;
    for (size_t i = 0; i < entries.size(); ++i) {
        const CString& entry = entries[i];
        bool powerQuality = false;
        for (const CString& group : groups)
            if (group.GetLength() >= 3 && entry.Find(group) >= 0)
                powerQuality = true;
        if (powerQuality && keepGdo && !entry.IsEmpty() && CString("GDO12-3").Find(entry) >= 0)
            powerQuality = false;
        if (powerQuality)
            continue;
        out += entry;
        if (i + 1 < entries.size())
            out += ",";
    }
    while (out.Replace(",,", ",") > 0) {
    }
    return out;
}

// --- predicates

std::optional<bool> CaptureObjectListModel::captureAnswerBeforePeriod(bool hasValues) const
{
    if (!getDDHelper() || !hasValues)
        return false;
    if (!withIntegrationPeriod())
        return true;
    if (!has(Trigger))
        return false;
    return std::nullopt;
}

bool CaptureObjectListModel::canCapturePowerFactor() const
{
    const DD_Helper* helper = getDDHelper();
    if (const std::optional<bool> answer = captureAnswerBeforePeriod(helper && helper->hasPowerFactor()))
        return *answer;
    const std::int64_t p = value(CapturePeriodControl);
    const std::int64_t n = value(Subintervals);
    if ((p == 0 && n > 1) || (p == 1 && n == 1))
        return false;
    if (helper->designation().hasSecondLoadProfile())
        return value(Trigger) == (is(LoadProfile2) ? 1 : 0);
    return true;
}

bool CaptureObjectListModel::canCapturePhasePowerFactors() const
{
    const DD_Helper* helper = getDDHelper();
    const bool result = canCapturePowerFactor();
    return result && m_family.classic ? helper->versions().isVersionB32Plus() : result;
}

bool CaptureObjectListModel::canCaptureMeanValues() const
{
    const DD_Helper* helper = getDDHelper();
    if (const std::optional<bool> answer = captureAnswerBeforePeriod(helper && helper->hasDemand()))
        return *answer;
    return !m_family.classic || helper->versions().isVersionB33Plus();
}

bool CaptureObjectListModel::canCaptureDemand() const
{
    const DD_Helper* helper = getDDHelper();
    if (const std::optional<bool> answer = captureAnswerBeforePeriod(helper && helper->hasDemand()))
        return *answer;
    const std::int64_t p = value(CapturePeriodControl);
    const std::int64_t n = value(Subintervals);
    const std::int64_t t = value(Trigger);
    if (helper->designation().hasSecondLoadProfile()) {
        const bool base = (p == 0 && n == 1) || (p == 1 && n > 1);
        const bool synchronised = value(SubintervalSynchron) != 0 && value(IpLength) == value(CapturePeriod);
        const bool result = is(LoadProfile2) ? (base && t == 1) || (synchronised && t == 0)
                                             : (base && t == 0) || (synchronised && t == 1);
        return result && !(p == 1 && n == 1);
    }
    return !(p == 0 && n > 1) && !(p == 1 && n == 1);
}

bool CaptureObjectListModel::isCapturePeriodControlShown() const
{
    if (isNewerFirmware() && isAnyLoadProfile()) {
        const std::int64_t t = value(Trigger);
        return is(LoadProfile2) ? t == 1 : t == 0;
    }
    if (is(EventRegisterSelection))
        return false;
    return !(is(LoadProfileQJ) || is(LoadProfile2) || isAnyVZ() || (is(StoredValue) && m_family.pqr));
}

bool CaptureObjectListModel::isSubintervalSynchronised() const
{
    return value(SubintervalSynchron) != 0;
}

bool CaptureObjectListModel::requiresSubintervalCapture() const
{
    const std::int64_t t = value(Trigger);
    return ((is(LoadProfile) && t == 0) || (is(LoadProfile2) && t == 1)) && has(IpLength) && value(IpLength) == 180;
}
