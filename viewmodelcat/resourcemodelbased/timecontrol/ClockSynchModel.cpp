#include "viewmodelcat/resourcemodelbased/timecontrol/ClockSynchModel.h"

#include <algorithm>

#include "base/Conversion.h"
#include "base/Hint.h"
#include "base/TextFormat.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TimeModelParts.h"

ClockSynchModel::ClockSynchModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    const ModelInfo* info = getModelInfo();
    if (info && info->getObjectCount() == 1) {
        DeviceDescriptionBase* description = info->getDeviceDescription();
        const CString name = getResourceName();
        m_period = timeParts::resolveNumber(description, name + ".ExternalSynchPeriod.0");
        m_time = timeParts::resolveNumber(description, name + ".ExternalSynchTime.0");
        m_window = timeParts::resolveNumber(description, name + ".ExternalTimeWindow.0");
        m_deviation = timeParts::resolveNumber(description, name + ".TimeSynchWindow.0");
        m_source = timeParts::resolveText(description, name + ".SynchronisationSource.0");
        m_terminal = timeParts::resolveText(description, name + ".SynchronisationTerminal.0");
    }
    if (info && info->getPartCount() == 1)
        m_periodLength = dynamic_cast<MorivaNumValue*>(info->getPart(0));
    if (m_source)
        addVisibleString(m_source, false);
    getPrintShape().labelColumnCount = 1;
    if (const DD_Helper* helper = getDDHelper()) {
        m_pqrFamily = helper->isFamilyPQR();
        m_iFamily = helper->isFamilyI();
    }
    if (hasTerminal()) {
        for (const char* path :
             {"SIT01.InputSignal.0", "SIT02.InputSignal.0", "SIT03.InputSignal.0", "SIT04.InputSignal.0"})
            watchElement(path, true);
        if (m_pqrFamily)
            watchElement("SIT05.InputSignal.0", true);
    }
}

ClockSynchModel::~ClockSynchModel() = default;

std::int64_t ClockSynchModel::getPeriodLength() const
{
    return timeParts::number(m_periodLength);
}

CString ClockSynchModel::getValueString() const
{
    CString rhythm;
    CString daily;
    CString window = "1";
    const std::int64_t time = timeParts::number(m_time);
    if (!isBound() || time > 1439) {
        rhythm = !isBound() || timeParts::number(m_period) == 1 ? "1" : kEveryPeriod;
    } else {
        daily.Format("%02i:%02i", static_cast<int>(time / 60), static_cast<int>(time % 60));
        window = int32ToString(static_cast<std::int32_t>(timeParts::number(m_window)));
    }
    return valueText::join(
        {rhythm, daily, window, int64ToString(timeParts::number(m_deviation)), timeParts::text(m_source)});
}

CString ClockSynchModel::rhythmText(const CString& field1, const CString& field2) const
{
    const std::vector<CString> fields = valueText::split(getValueString());
    CString text;
    if (fields[0] == "1" && fields[1].IsEmpty())
        return getResourceText(14544);
    const DD_Helper* helper = getDDHelper();
    if (fields[0].Left(11) == "Integrating") {
        const unsigned id = helper && helper->hasUserConfiguration() ? 14650 : 14545;
        textFormat::format(text, getResourceText(id), {static_cast<int>(getPeriodLength())});
        return text;
    }
    textFormat::format(text, getResourceText(14546), {field1, field2});
    return text;
}

CString ClockSynchModel::getOneLineText() const
{
    const std::vector<CString> fields = valueText::split(getValueString());
    if (fields.size() != 5)
        return CString();
    CString text = getTitleText();
    if (isAvailable())
        text += " = " + rhythmText(fields[1], fields[2]);
    return text;
}

CString ClockSynchModel::printText() const
{
    const std::vector<CString> fields = valueText::split(getValueString());
    if (fields.size() != 5)
        return CString();
    const DD_Helper* helper = getDDHelper();
    CString text = getTitleText() + "\n";
    CString line;
    if (textFormat::format(line, getResourceText(14555),
                           {helper ? helper->texts().getFrameText(fields[4]) : CString()}))
        text += "\t" + line;
    if (!m_iFamily && textFormat::format(line, getResourceText(14556), {fields[3]}))
        text += line;
    text += "\t" + getResourceText(14557) + "\t" + rhythmText(fields[1], fields[2]);
    return text;
}

bool ClockSynchModel::isAvailable() const
{
    if (!isBound() || !evaluateAvailable())
        return false;
    return timeParts::text(hasTerminal() ? m_terminal : m_source) != kNoSource;
}

bool ClockSynchModel::evaluateAvailable() const
{
    if (!Res2ndGenModel::evaluateAvailable())
        return false;
    const DD_Helper* helper = getDDHelper();
    return !(m_pqrFamily && helper && helper->designation().isVariantLetterT());
}

void ClockSynchModel::writeDefaultValues(bool enabled)
{
    if (!isBound())
        return;
    if (enabled) {
        if (!hasTerminal()) {
            m_source->setValue(CString());
            return;
        }
        if (m_source->getValue() == kNoSource)
            m_source->setValue(CString());
        if (timeParts::text(m_terminal) == kNoSource)
            timeParts::setText(m_terminal, CString());
        return;
    }
    m_time->setValue64(kNoDailyTime);
    m_period->setValue64(1);
    m_source->setValue(kNoSource);
    if (hasTerminal())
        timeParts::setText(m_terminal, kNoSource);
}

void ClockSynchModel::keepSettingsInRange()
{
    m_window->setValue64(std::clamp<std::int64_t>(m_window->getValue64(), 1, 240));
    const DD_Helper* helper = getDDHelper();
    if (helper && helper->versions().isVersionH03To89() && helper->configuration().isConfigClass7())
        m_deviation->setValue64(9);
}

void ClockSynchModel::applyValueString(const CString& text)
{
    if (!isBound())
        return;
    const std::vector<CString> fields = valueText::split(text);
    if (fields.size() != 5)
        return;
    if (fields[0] == "1" && fields[1].IsEmpty()) {
        m_time->setValue64(kNoDailyTime);
        m_period->setValue64(1);
    } else if (fields[0] == kEveryPeriod && fields[1].IsEmpty()) {
        m_time->setValue64(kNoDailyTime);
        m_period->setValue64(getPeriodLength());
    } else {
        const std::vector<CString> clock = splitSkippingEmpty(fields[1], ':');
        const int hours = clock.empty() ? 0 : stringToInt(clock[0]);
        const int minutes = clock.size() > 1 ? stringToInt(clock[1]) : 0;
        m_time->setValue64(static_cast<std::int64_t>(hours) * 60 + minutes);
        m_window->setValue64(static_cast<std::int64_t>(stringToUInt64(fields[2])));
    }
    m_deviation->setValue64(static_cast<std::int64_t>(stringToUInt64(fields[3])));
    m_source->setValue(fields[4]);
    keepSettingsInRange();
    followSource();
}

void ClockSynchModel::onPrepare(bool flag)
{
    if (!isBound())
        return;
    if (flag && hasTerminal() && m_source->getValue().IsEmpty() && m_terminal) {
        const CString terminal = m_terminal->getValue();
        if (terminal.Left(3) != "SIT")
            m_source->setValue(terminal);
        else if (timeParts::isObjectNameText(terminal))
            m_source->setValue(timeParts::inputSignalOf(getModelInfo()->getDeviceDescription(), terminal));
    }
    keepSettingsInRange();
}

void ClockSynchModel::followSource()
{
    if (!hasTerminal() || !m_terminal || !isAvailable())
        return;
    const CString source = m_source->getValue();
    if (source.IsEmpty())
        return;
    const DD_Helper* helper = getDDHelper();
    if (source.Left(3) != "SIS")
        m_terminal->setValue(source);
    else if (helper)
        m_terminal->setValue(helper->network().findInputSignalObject(source));
}

void ClockSynchModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    if (isBound() && hint && hint->getId() == kHintValueChanged) {
        if (m_periodLength && source == m_periodLength && m_time->getValue64() == kNoDailyTime &&
            m_period->getValue64() != 1)
            m_period->setValue64(m_periodLength->getValue64());
        followSource();
    }
    Res2ndGenModel::updateWithHint(source, hint);
}
