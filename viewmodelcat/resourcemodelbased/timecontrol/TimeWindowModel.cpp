/*
 * Shows and edits a daily time window held in bound parts. Reading turns each stored hex text into
 * clock text. Applying first judges the whole typed text with refusalOfTyped and writes the
 * changed fields only when none is refused. The outcome stays in m_refused for
 * afterValueStringApplied, which therefore has to run after applyValueString.
 */
#include "viewmodelcat/resourcemodelbased/timecontrol/TimeWindowModel.h"

#include "base/NumberEntry.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TimeConvert.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TimeModelParts.h"

namespace {

constexpr const char* kTimeFormat = "hh:mm";
constexpr std::int64_t kModeApplies = 4;

// The format names hour and minute only, so seconds and hundredths keep FF: "02:30" becomes
// "021EFFFF". The result of parse is not passed on, so the argument has to be a valid clock text
// already.
CString storedTime(const CString& text)
{
    TimeConvert time;
    time.parse(text, kTimeFormat, ":");
    return time.toHexString();
}

} // namespace

TimeWindowModel::TimeWindowModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    const ModelInfo* info = getModelInfo();
    // With fewer than three parts all pointers stay null. With three, a part of another kind nulls
    // only its own pointer, so each one is tested separately later.
    if (info && info->getPartCount() > 2) {
        m_start = dynamic_cast<MorivaVisibleString*>(info->getPart(0));
        m_end = dynamic_cast<MorivaVisibleString*>(info->getPart(1));
        m_mode = dynamic_cast<MorivaNumValue*>(info->getPart(2));
        addWatchedSubject(m_mode, true);
    }
    getPrintShape().labelColumnCount = 2;
}

TimeWindowModel::~TimeWindowModel() = default;

CString TimeWindowModel::timeText(const MorivaVisibleString* part)
{
    TimeConvert time;
    // A null part, a text under eight characters and an unspecified hour or minute all show as an
    // empty field.
    if (!part || !time.fromHexString(part->getValue()))
        return CString();
    return time.toHourMinuteText();
}

CString TimeWindowModel::getValueString() const
{
    return valueText::join({timeText(m_start), timeText(m_end)});
}

CString TimeWindowModel::durationText() const
{
    TimeConvert start;
    TimeConvert end;
    int from = 0;
    int to = 0;
    // The order matters: minuteOfDay reads what fromHexString has just filled, and from and to
    // hold minutes only once both calls have succeeded.
    if (!start.fromHexString(timeParts::text(m_start)) || !end.fromHexString(timeParts::text(m_end)) ||
        !start.minuteOfDay(from) || !end.minuteOfDay(to))
        return CString();
    // Whole minutes: the span of a day never depends on the zone it is in.
    int span = to - from;
    // From 22:00 to 06:00 is 360 - 1320 = -960, and adding 1440 gives 480, shown as "08 h 00 m".
    // Equal times give 0, not a whole day.
    if (span < 0)
        span += 24 * 60;
    CString text;
    text.Format("%02i h %02i m", span / 60, span % 60);
    return text;
}

CString TimeWindowModel::printText() const
{
    CString text = getTitleText();
    const auto line = [&text](const CString& label, const CString& value) { text += "\n\t\t" + label + "\t" + value; };
    line(getResourceText(15192), timeText(m_start));
    line(getResourceText(15193), timeText(m_end));
    line(getResourceText(15194), durationText());
    return text;
}

CString TimeWindowModel::getOneLineText() const
{
    return getTitleText() + ": " + getResourceText(15027) + ": " + timeText(m_start) + " - " + getResourceText(15028) +
           ": " + timeText(m_end);
}

void TimeWindowModel::writeDefaultValues(bool /*enabled*/)
{
    // Only an empty text counts as unset. A stored "FFFFFFFF" shows as an empty field but is left
    // alone here.
    if (m_start && m_start->getValue().IsEmpty())
        m_start->setValue(storedTime("00:00"));
    if (m_end && m_end->getValue().IsEmpty())
        m_end->setValue(storedTime("23:59"));
}

bool TimeWindowModel::evaluateAvailable() const
{
    if (!m_start || !m_end)
        return false;
    // A third part that is not a number leaves m_mode null, and the window then counts as
    // applying.
    return !m_mode || m_mode->getValue64() == kModeApplies;
}

bool TimeWindowModel::checkRules() const
{
    // Besides skipping a window that does not apply, this shields the next line, which uses both
    // pointers untested: available implies that neither is null.
    if (!isAvailable())
        return true;
    return !m_start->getValue().IsEmpty() && !m_end->getValue().IsEmpty();
}

CString TimeWindowModel::refusalOfTyped(const CString& text) const
{
    const std::vector<CString> fields = valueText::split(text);
    const std::vector<CString> shown = valueText::split(getValueString());
    for (size_t i = 0; i < 2; ++i) {
        const CString field = valueText::fieldAt(fields, i);
        // A field equal to the shown one is not judged, so an unset time, shown as empty, can come
        // back empty without refusal. The first refused field decides the text returned.
        if (field != valueText::fieldAt(shown, i))
            if (const CString refusal = numberEntry::timeRefusal(field); !refusal.IsEmpty())
                return refusal;
    }
    return CString();
}

void TimeWindowModel::afterValueStringApplied()
{
    // The base class step is left out after a refusal, since nothing was written.
    if (!m_refused)
        Res2ndGenModel::afterValueStringApplied();
}

void TimeWindowModel::applyValueString(const CString& text)
{
    if (!m_start || !m_end)
        return;
    // A time is never wrapped or cut into the meter's octets.
    m_refused = !refusalOfTyped(text).IsEmpty();
    if (m_refused)
        return;
    const std::vector<CString> fields = valueText::split(text);
    // Taken before the first write, so that writing the start has no effect on how the end is
    // compared.
    const std::vector<CString> shown = valueText::split(getValueString());
    MorivaVisibleString* parts[] = {m_start, m_end};
    for (size_t i = 0; i < 2; ++i) {
        const CString field = valueText::fieldAt(fields, i);
        // Skipping an equal field also keeps octets the text does not show: "021E1E00" appears as
        // 02:30 and would lose its seconds if written back. The dereference relies on
        // refusalOfTyped having accepted every field that differs.
        if (field != valueText::fieldAt(shown, i))
            parts[i]->setValue(storedTime(numberEntry::timeOfDayText(*numberEntry::readTimeOfDay(field))));
    }
}

// A window that does not apply keeps times the meter accepts.
void TimeWindowModel::onPrepare(bool /*flag*/)
{
    // Unavailable may also mean that a time part is missing; writeDefaultValues tests each pointer
    // itself.
    if (!isAvailable())
        writeDefaultValues(false);
}
