// The value text of a capture-object list, its preparation, what it does
// when a part it observes changes, its availability and its print text.
#include <memory>
#include <vector>

#include "base/Conversion.h"
#include "base/Hint.h"
#include "base/ResourceMgmt.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DD_ObjectName.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/ObjectGroup.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "viewmodelcat/framework/ModelRunHold.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/CaptureObjectListModel.h"

namespace {

using valueText::fieldAt;

} // namespace

CString CaptureObjectListModel::getValueString() const
{
    const CString control = has(CapturePeriodControl)
                                ? int32ToString(static_cast<std::int32_t>(value(CapturePeriodControl)))
                                : CString("0");
    return valueText::join({getCaptureListText(), uint64ToString(static_cast<std::uint64_t>(value(Entries))), control});
}

void CaptureObjectListModel::applyValueString(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    const CString list = fieldAt(fields, 0);
    if (isAnyLoadProfile())
        store(CapturePeriodControl, stringToInt(fieldAt(fields, 2)));
    applyCaptureList(list);
    if (isAnyLoadProfile() || isAnyVZ())
        store(Entries, getMaxEntries(list, false));
    else
        store(Entries, static_cast<std::int64_t>(stringToUInt64(fieldAt(fields, 1))));
    updateMaxEntriesAndDays();
    applyCorrections();
}

std::int64_t CaptureObjectListModel::capturePeriodControlValue() const
{
    if (!hasIntegrationParts() || !isAnyLoadProfile())
        return 0;
    const std::int64_t n = value(Subintervals);
    const std::int64_t s = value(SubintervalLength);
    const std::int64_t c = getCapturePeriod();
    if (s * n == c)
        return 0;
    if (s * n == c * n)
        return 1;
    return s * n == 0 ? 2 : 0;
}

void CaptureObjectListModel::onPrepare(bool flag)
{
    DD_Helper* helper = getDDHelper();
    readVersionNumber();
    if (is(LoadProfileQJ)) {
        store(CapturePeriod, value(IpCapturePeriod));
    } else if (is(LoadProfile2)) {
        if (helper && helper->designation().hasSecondLoadProfile()) {
            if (value(IpCapturePeriod2) != 0 && value(CapturePeriod) == 0)
                store(CapturePeriod, value(IpCapturePeriod2));
        } else {
            store(CapturePeriod, 0);
        }
    }
    // The pages of a load profile are those its memory budget assumes, which
    // the entry counts below store; only the other kinds take fixed pages
    // here, so that a prepared profile is not written twice.
    if (m_family.pqr && profilePages() < 0)
        store(Pages, is(EventLog) ? 74 : 78);
    if (is(EventRegisterSelection))
        store(Entries, 1);
    if (flag) {
        if (m_family.familyT && (is(EventLog) || is(MultiUtilityProfileVZ) || is(MonthlyBillingProfileVZ))) {
            updateEntryCounts();
            if (is(MonthlyBillingProfileVZ)) {
                renameEntries("MUR", "-4", "MUR", "-2");
                renameEntries("MUR", "-16", "MUR", "-2");
                renameEntries("MUR", "-17", "MUR", "-2");
            } else if (is(MultiUtilityProfileVZ)) {
                renameEntries("MUR", "-2", "MUR", "-13");
            }
        } else {
            updateMaxEntriesAndDays();
        }
        if (helper && helper->versions().isVersionH03To89()) {
            for (const CString& entry : splitSkippingEmpty(getCaptureListText(), ',')) {
                const CString name = DD_ObjectName(entry).getBaseName();
                if (helper->objects().getIdString(name, true).IsEmpty())
                    helper->texts().updateIdStrings(name, false);
            }
        }
    } else {
        updateEntryCounts();
    }
    if (has(CapturePeriodControl))
        store(CapturePeriodControl, capturePeriodControlValue());
    refreshPowerQualityObjects();
    syncEventRegisterSelection();
    if (!m_watchesAdded) {
        m_watchesAdded = true;
        watchMeterConfiguration(1);
        for (Num which : {Trigger, CapturePeriod, IpCapturePeriod, IpCapturePeriod2})
            addWatchedSubject(m_num[which], true);
    }
    observeIntegrationParts();
    if (!m_family.pqr && has(Pages))
        m_num[Pages]->attach(this, static_cast<InterThreadNotifyPost*>(nullptr));
    applyCorrections();
}

void CaptureObjectListModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    // During a meter run the change reaches the model when the run ends.
    if (modelRunHold::defer(this, source, hint))
        return;
    if (!isPrepared())
        return;
    if (hint && hint->getId() == HINT_STATE_FLAGS) {
        Res2ndGenModel::updateWithHint(source, hint);
        return;
    }
    const bool followUp = !hint || hint->getId() == HINT_VALUE_CHANGED_AFTER;
    const bool changed = !hint || hint->getId() == HINT_VALUE_CHANGED;
    const auto from = [source, this](Num which) { return m_num[which] && source == m_num[which]; };
    if (followUp && hasIntegrationParts() && isAnyLoadProfile() && isAvailable()) {
        if (from(Subintervals) && value(Subintervals) == 1)
            store(CapturePeriodControl, 0);
        if ((from(CapturePeriod) || from(IpCapturePeriod) || from(IpCapturePeriod2)) &&
            value(MaxEntries) == value(Entries))
            updateEntryCounts();
    }
    if (changed && from(Pages))
        updateEntryCounts();
    refreshOwnIdString();
    Res2ndGenModel::updateWithHint(source, hint);
    if (followUp && !m_correcting) {
        for (Num which : {IpLength, Subintervals, IpCapturePeriod, IpCapturePeriod2, Trigger, CapturePeriod, Pages,
                          SubintervalSynchron, AveragingTime, MemoryUsage})
            if (from(which)) {
                applyCorrections();
                break;
            }
    }
}

// --- availability

bool CaptureObjectListModel::isAvailable() const
{
    const DD_Helper* helper = getDDHelper();
    const CString r = getResourceName();
    if (helper && m_family.pqr && r.Left(3) == "STV")
        return helper->hasStoredValues();
    if (helper && m_family.pair && r.Left(3) == "LDP") {
        if (r == "LDP01")
            return true;
        if (r == "LDP03")
            return helper->designation().hasSecondLoadProfile();
    }
    return Res2ndGenModel::isAvailable();
}

bool CaptureObjectListModel::evaluateAvailable() const
{
    if (!Res2ndGenModel::evaluateAvailable())
        return false;
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return true;
    const CString r = getResourceName();
    const CString code = r.Left(3);
    if (code == "LDP") {
        if (m_family.pair || hasPostP05() || helper->versions().isVersionB31Plus())
            return r.Left(5) == "LDP03" ? helper->designation().hasSecondLoadProfile()
                                        : helper->designation().hasLoadProfile();
        return helper->designation().hasLoadProfile();
    }
    if (code == "STV")
        return r.Left(5) == "STV02" ? helper->configuration().hasSnapshot() : helper->hasStoredValues();
    if (code == "EVL") {
        if (m_family.pqr && getTypeKeyword() == "EVENTREGSEL" && r.Left(5) == "EVL03")
            return helper->objects().isObjectAvailable("DEL06");
        if (m_family.classic && getTypeKeyword() == "EVENTREGSEL" && r.Left(5) == "EVL02") {
            const ObjectGroup* group = helper->getObjectGroup("DEL");
            return !group || !group->getObjectNames(true).IsEmpty();
        }
        return m_family.classic ? helper->objects().isObjectSupported(r) : true;
    }
    return true;
}

// --- print

CString CaptureObjectListModel::printText() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return CString();
    const CString list = getCaptureListText();
    const CString expanded = helper->objects().expandObjectList(list);
    const std::vector<CString> entries = expanded.IsEmpty() ? std::vector<CString>() : splitKeepingEmpty(expanded, ',');
    CString out;
    out.Format("%s\t\t%s", getOneLineText().GetString(),
               (entries.empty() ? CString() : helper->texts().getCaptureObjectText(entries[0])).GetString());
    for (size_t i = 1; i < entries.size(); ++i) {
        CString entry = entries[i];
        entry.Replace("CAD", "LAD");
        out += "\n\t\t" + helper->texts().getCaptureObjectText(entry);
    }
    if (!is(EventRegisterSelection)) {
        CString line;
        if (has(Days))
            ResourceMgmt::formatString(line, kEntriesDaysTextId,
                                       {static_cast<int>(value(MaxEntries)), static_cast<int>(value(Days))});
        else
            ResourceMgmt::formatString(line, kEntriesMaxTextId,
                                       {static_cast<int>(value(Entries)), getMaxEntries(list, false)});
        out += "\n\t" + line;
    }
    const bool kindShown = (m_family.pair && (is(LoadProfileQJ) || is(LoadProfile2))) ||
                           ((m_family.pqr || m_family.classic) && (is(LoadProfile) || is(LoadProfile2)));
    if ((isAnyLoadProfile() || isAnyVZ()) && has(IpLength) && has(IpCapturePeriod) && has(Subintervals) &&
        kindShown && isCapturePeriodControlShown()) {
        out += "\n\t" + getResourceText(kCapturePeriodControlTextId) + "\t\t" +
               getResourceText(value(IpLength) == getCapturePeriod() ? kIntegrationPeriodTextId : kSubintervalTextId);
    }
    return out;
}

// --- related objects

void CaptureObjectListModel::refreshPowerQualityObjects()
{
    DD_Helper* helper = getDDHelper();
    if (!helper)
        return;
    CString groups = "IVV,IVC,IVA,IVP,IVF,IVQ,THD,IMV";
    if (helper->versions().isVersionH03To89())
        groups += ",GDO";
    for (const CString& name :
         splitSkippingEmpty(helper->objects().selectElementObjects(groups, getElements(), false), ','))
        helper->texts().setObjectActiveByAvailability(name);
    refreshOwnIdString();
    if (m_family.pair && is(StoredValue)) {
        helper->texts().setObjectActiveByAvailability("RST01");
        helper->texts().setObjectActiveByAvailability("RST02");
        helper->texts().updateIdStrings("RST01,RST02", false);
    }
}

void CaptureObjectListModel::refreshOwnIdString()
{
    DD_Helper* helper = getDDHelper();
    if (!helper || getResourceName().IsEmpty())
        return;
    const bool h = helper->versions().isVersionH03To89();
    if ((h && (is(LoadProfileQJ) || is(LoadProfile2) || is(EventLog))) || (!h && hasPostP05() && is(StoredValue)))
        helper->texts().updateIdStrings(getResourceName(), false);
}

void CaptureObjectListModel::syncEventRegisterSelection()
{
    DD_Helper* helper = getDDHelper();
    if (!helper || !is(EventRegisterSelection) || !helper->versions().isVersionB31Plus() ||
        !helper->designation().hasExtPowerQuality() || !getModelInfo())
        return;
    const ObjectGroup* group = helper->getObjectGroup("DEL");
    if (!group)
        return;
    DeviceDescriptionBase* description = getModelInfo()->getDeviceDescription();
    bool powerQuality = false;
    CString registers;
    bool registersFound = false;
    for (const CString& name : splitSkippingEmpty(group->getObjectNames(false), ',')) {
        ModelInfo info(description);
        if (!info.setReferences(name + ".CaptureObjectList", false, true))
            continue;
        const CString list = getCaptureListText(info.getAttribute(0));
        for (const char* code : {"IVV", "IMV", "IVC", "PFR"})
            if (list.Find(code) >= 0)
                powerQuality = true;
        if (registersFound || list.Find("ERT") < 0)
            continue;
        registersFound = true;
        for (const CString& entry : splitSkippingEmpty(list, ','))
            if (entry.Find("ERT") >= 0)
                registers += (registers.IsEmpty() ? "" : ",") + entry;
    }
    if (registersFound)
        applyCaptureList(registers);
    ModelInfo format(description);
    if (format.setReferences(getResourceName() + ".SnapshotFormat.0", true, true))
        if (auto* part = dynamic_cast<MorivaNumValue*>(format.getPart(0)); part && part->getValue64() != (powerQuality ? 0 : 1))
            part->setValue64(powerQuality ? 0 : 1);
}
