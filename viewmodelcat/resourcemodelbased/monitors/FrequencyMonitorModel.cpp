/*
 * Keeps two monitors' limits, counted in hundredths of a hertz, at fixed distances from a nominal
 * frequency that can change. m_over and m_under carry those distances: they are taken from the
 * stored limits or from the value text, and writeThresholds turns them back into limits. When the
 * selector changes, only writeThresholds runs, so a distance of 50 moves the upper limit from 5050
 * to 6050. The distances therefore have to be current before the selector moves, which the
 * constructor, onPrepare and applyValueString see to.
 */
#include "viewmodelcat/resourcemodelbased/monitors/FrequencyMonitorModel.h"

#include <cctype>

#include "base/Conversion.h"
#include "base/Hint.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "viewmodelcat/framework/ModelRunHold.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/MonitorParts.h"

using monitorParts::valueOf;

namespace {

// "%s\tNominal Frequency %i Hz\n\tFrequency Upper Limit %.1f Hz\n..."
constexpr unsigned kPrintTextId = 14562;

CString numberText(std::int64_t value)
{
    CString text;
    text.Format("%lld", static_cast<long long>(value));
    return text;
}

} // namespace

FrequencyMonitorModel::FrequencyMonitorModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    const ModelInfo* info = getModelInfo();
    const std::vector<CString> names = monitorParts::objectNames(info);
    m_upper = getResourceName();
    m_lower = names.size() > 1 ? names[1] : CString();
    m_selector = monitorParts::numberPart(info, 0);
    bool enabled = false;
    if (info && !m_upper.IsEmpty() && !m_lower.IsEmpty()) {
        const std::vector<MorivaPart*> upper =
            monitorParts::resolve(info->getDeviceDescription(), m_upper, {"Threshold", "ClearThreshold", "ActivationDelay"});
        const std::vector<MorivaPart*> lower =
            monitorParts::resolve(info->getDeviceDescription(), m_lower, {"Threshold", "ClearThreshold", "ActivationDelay"});
        if (!upper.empty() && !lower.empty()) {
            for (int i = 0; i < 3; ++i) {
                // Part lists the upper monitor's three entries and then the lower's, in the order
                // of the attribute names above, so index i and i + 3 are the same attribute of the
                // two monitors. Reordering either list would bind wrong parts.
                m_parts[i] = monitorParts::number(upper[static_cast<size_t>(i)]);
                m_parts[i + 3] = monitorParts::number(lower[static_cast<size_t>(i)]);
            }
            // Required are the selector and the three parts that the value text shows. The clear
            // limits and the lower delay may be missing without disabling the model.
            enabled = m_parts[UpperLimit] && m_parts[UpperDelay] && m_parts[LowerLimit] && m_selector;
        }
    }
    setEnabled(enabled);
    // A stored limit of 0 would read as a distance of -5000 at 50 Hz, so the distances stay 0
    // instead.
    if (enabled && valueOf(m_parts[UpperLimit]) != 0)
        readDeviations();
    addRangeSpec(&m_delayRange);
    watchOwnDynamicName();
    watchUserConfiguration();
}

FrequencyMonitorModel::~FrequencyMonitorModel() = default;

int FrequencyMonitorModel::getNominal() const
{
    return valueOf(m_selector) == 1 ? 6000 : 5000;
}

void FrequencyMonitorModel::readDeviations()
{
    m_over = static_cast<int>(valueOf(m_parts[UpperLimit])) - getNominal();
    m_under = getNominal() - static_cast<int>(valueOf(m_parts[LowerLimit]));
}

int FrequencyMonitorModel::parseHundredths(const CString& text)
{
    // Read digit by digit: a binary double of 50.15 times 100 lies below 5015.
    const char* p = text.GetString();
    while (*p == ' ' || *p == '\t')
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    std::int64_t value = 0;
    // The cast matters because isdigit is undefined for negative values, which a plain char above
    // 127 can have.
    for (; std::isdigit(static_cast<unsigned char>(*p)) && value < 100000000; ++p)
        value = value * 10 + (*p - '0');
    value *= 100;
    if (*p == '.') {
        ++p;
        // The first decimal counts ten and the second one, after which scale is 0 and the loop
        // ends. "50.5" gives 5000 + 50 = 5050; any further digits are left unread.
        for (int scale = 10; scale > 0 && std::isdigit(static_cast<unsigned char>(*p)); scale /= 10, ++p)
            value += (*p - '0') * scale;
    }
    return static_cast<int>(negative ? -value : value);
}

// --- value text

CString FrequencyMonitorModel::getValueString() const
{
    if (!isEnabled())
        return CString();
    CString text;
    // Limits of 5050 and 4950 with a delay of 10 at 50 Hz give "50|50.5|49.5|10".
    text.Format("%i|%.1f|%.1f|%i", getNominal() / 100,
                static_cast<double>(static_cast<float>(valueOf(m_parts[UpperLimit]) / 100.0)),
                static_cast<double>(static_cast<float>(valueOf(m_parts[LowerLimit]) / 100.0)),
                static_cast<int>(valueOf(m_parts[UpperDelay])));
    return text;
}

void FrequencyMonitorModel::applyValueString(const CString& text)
{
    if (!isEnabled())
        return;
    const std::vector<CString> fields = valueText::split(text);
    const int upper = parseHundredths(monitorParts::fieldAt(fields, 1));
    const int lower = parseHundredths(monitorParts::fieldAt(fields, 2));
    // Field 0, the nominal frequency, is not taken from the text: the distances are measured from
    // the selector as it stands now. At 50 Hz, "50.5" and "49.5" give 50 and 50.
    m_over = upper - getNominal();
    m_under = getNominal() - lower;
    writeThresholds();
    monitorParts::set(m_parts[UpperDelay], stringToInt(monitorParts::fieldAt(fields, 3)));
    const DD_Helper* helper = getDDHelper();
    // The text has a single delay, that of the upper monitor; on these versions the lower one
    // follows it.
    if (helper && helper->versions().isVersionH03To89())
        monitorParts::set(m_parts[LowerDelay], valueOf(m_parts[UpperDelay]));
}

void FrequencyMonitorModel::writeThresholds()
{
    // At 5000 with both distances 50 this writes 5050 and 5040 above, 4950 and 4960 below.
    const int nominal = getNominal();
    monitorParts::set(m_parts[UpperLimit], nominal + m_over);
    monitorParts::set(m_parts[UpperClear], nominal + m_over - 10);
    monitorParts::set(m_parts[LowerLimit], nominal - m_under);
    monitorParts::set(m_parts[LowerClear], nominal - m_under + 10);
}

// --- defaults and preparation

void FrequencyMonitorModel::writeDefaultValues(bool force)
{
    const DD_Helper* helper = getDDHelper();
    if (!helper || !isEnabled())
        return;
    // A class 7 meter on which the model is unavailable gets its defaults forced, prepared or not.
    // In every other case an unprepared model writes nothing.
    const bool class7 = helper->configuration().isConfigClass7();
    if (class7 && !isAvailable())
        force = true;
    else if (!isPrepared())
        return;
    if (force) {
        // Distances already read are kept. m_over alone decides: at 0 both distances are replaced,
        // by 5.00 Hz for class 7 and 0.20 Hz otherwise.
        if (m_over == 0)
            m_over = m_under = class7 ? 500 : 20;
    } else {
        m_over = m_under = 0;
    }
    const CString delay = class7 ? "3" : "10";
    const int nominal = getNominal();
    struct Row {
        const CString& object;
        const char* suffix;
        CString value;
    };
    const Row rows[] = {{m_upper, ".ActivationDelay.0", delay},
                        {m_upper, ".Threshold.0", numberText(nominal + m_over)},
                        {m_upper, ".ClearThreshold.0", numberText(nominal - 10 + m_over)},
                        {m_lower, ".ActivationDelay.0", delay},
                        {m_lower, ".Threshold.0", numberText(nominal - m_under)},
                        {m_lower, ".ClearThreshold.0", numberText(nominal - m_under + 10)}};
    for (const Row& row : rows)
        writeDefaultValue(row.object + row.suffix, "NUM", row.value, "0", force, CString());
    for (const CString& object : {m_upper, m_lower}) {
        writeDefaultValue(object + ".DynamicName.0", "STRING", CString(),
                          helper->objects().getObisCode(object, false, true), false, CString());
        writeDefaultValue(object + ".IdString.0", "IDSTRING", CString(), CString(), force, CString());
    }
}

void FrequencyMonitorModel::onPrepare(bool /*flag*/)
{
    // Limits of 0 are no distance from the nominal frequency: the defaults
    // would keep them at 0.
    if (isEnabled() && valueOf(m_parts[UpperLimit]) != 0)
        readDeviations();
    else
        m_over = m_under = 0;
}

void FrequencyMonitorModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    if (modelRunHold::defer(this, source, hint))
        return;
    Res2ndGenModel::updateWithHint(source, hint);
    // A notification without a hint counts as one after the change. Before the change getNominal
    // would still give the old frequency, and the limits would be written for it.
    const bool after = !hint || hint->getId() == HINT_VALUE_CHANGED_AFTER;
    if (after && source && source == m_selector && isEnabled() && isAvailable() && isPrepared())
        writeThresholds();
}

// --- print

CString FrequencyMonitorModel::printText() const
{
    const DD_Helper* helper = getDDHelper();
    const ModelInfo* info = getModelInfo();
    CString summaries[2];
    for (int i = 0; helper && info && hasIdString() && i < 2 && i < info->getObjectCount(); ++i)
        summaries[i] = helper->texts().getObjectSummaryText(info->getObject(i));
    // The printed limits are built from the distances, not from the stored thresholds, so with
    // distances of 0 both show the nominal frequency.
    const int nominal = getNominal();
    CString text = monitorParts::formatResource(
        kPrintTextId, {getTitleText(), nominal / 100, (nominal + m_over) / 100.0, (nominal - m_under) / 100.0,
                       static_cast<int>(valueOf(m_parts[UpperDelay])), summaries[0], summaries[1]});
    text.Replace("\n\t\n\t", "");
    return text;
}
