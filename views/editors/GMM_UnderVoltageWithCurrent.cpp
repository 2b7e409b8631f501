/*
 * Edits a voltage threshold tied to two minimum currents, for normal and for battery operation.
 * The value text holds volts, delay, normal current, log and battery current, in that order, while
 * the screen shows percent and milliamperes. On variant T meters the battery current has its own
 * list; on others it follows from the normal current through batteryFor. Composing refreshes the
 * derived controls first and then checks them, and currents left as read keep their original
 * fields.
 */
#include "views/editors/GMM_UnderVoltageWithCurrent.h"

#include <cmath>

#include "base/Conversion.h"
#include "base/ResourceMgmt.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/GeneralMonitorModel.h"
#include "views/editors/MonitorEventTemplates.h"

using namespace monitorEvent;

namespace {

using GM = GeneralMonitorModel;

// One decimal of a milliampere: a field of 655 is 9.995 mA and shows as 10.0.
CString milliamperes(const CString& field)
{
    return doubleToStringWithDecimals(static_cast<float>(stringToInt(field)) / GM::kScale * 1000.0f, 1);
}

// The way back from milliamperes, rounded to the nearest unit: 10.0 mA is 655.36 units and gives
// 655. Other fields can share that display, which is why the fields as read are kept.
int fixedPoint(const CString& milliamperes)
{
    return static_cast<int>(std::trunc(stringToDouble(milliamperes) / 1000.0 * GM::kScale + 0.5));
}

} // namespace

GMM_UnderVoltageWithCurrent::GMM_UnderVoltageWithCurrent() : MonitorEventEditor(kTemplateId, kLogId)
{
    registerMonitorEventTemplates();
    setThresholdLists({kPercentId, kNormalId, kBatteryListId});
    setLeaveReports({kDelayId});
}

bool GMM_UnderVoltageWithCurrent::onInitDialog()
{
    MonitorEventEditor::onInitDialog();
    m_percent.subclass(*this, kPercentId);
    m_normal.subclass(*this, kNormalId);
    m_batteryList.subclass(*this, kBatteryListId);
    m_battery.subclass(*this, kBatteryId);
    m_delay.subclass(*this, kDelayId);
    m_delay.setKeyFilter(1);
    fillList(kPercentId, steps(40, 100, 5));
    fillList(kNormalId, milliampereItems());
    fillList(kBatteryListId, milliampereItems());
    return true;
}

bool GMM_UnderVoltageWithCurrent::variantT() const
{
    const DD_Helper* helper = queries();
    return helper && helper->designation().isVariantLetterT();
}

// Zero stands for an unknown nominal voltage; the callers have to allow for it.
int GMM_UnderVoltageWithCurrent::nominal() const
{
    const DD_Helper* helper = queries();
    return helper ? helper->ratings().getNominalVoltage() : 0;
}

CString GMM_UnderVoltageWithCurrent::voltsFor(const CString& percent) const
{
    // Rounded to whole volts: 40 percent of 127 V is 50.8 and gives 51. With a nominal voltage of
    // 0 the result is 0.
    return int64ToString(static_cast<long long>(std::trunc(nominal() / 100.0 * stringToInt(percent) + 0.5)));
}

CString GMM_UnderVoltageWithCurrent::batteryFor(const CString& normal) const
{
    // Rounded to whole milliamperes before the range is tested, so 12.5 counts as 13. Without a
    // range that number is taken as it is.
    const auto c = static_cast<int>(std::trunc(stringToDouble(normal) + 0.5));
    const RangeSpec* range = m_model ? m_model->getRangeSpec(GM::kUvBatteryCurrentRange) : nullptr;
    if (!range || range->isInRange(c))
        return int64ToString(c);
    return c < range->getIntMin() ? range->getMinText(-1) : CString();
}

void GMM_UnderVoltageWithCurrent::setValueText(const CString& text)
{
    const std::vector<CString> f = valueText::split(text);
    const int u = nominal();
    // Without a nominal voltage there is no percentage to show.
    const int percent = u == 0 ? 0 : static_cast<int>(std::trunc(stringToInt(field(f, 1)) * 100.0 / u + 0.5));
    setTextOf(kDelayId, field(f, 2));
    setTextOf(kNominalId, int64ToString(u));
    // At 230 V a field of 104 volts is 45.2 percent and shows as 45.
    setTextOf(kPercentId, int64ToString(percent));
    // Worked out from the rounded percentage rather than taken from the field, so the volts shown
    // match what getValueText would write.
    setTextOf(kVoltsId, voltsFor(int64ToString(percent)));
    const CString normal = milliamperes(field(f, 3));
    setTextOf(kNormalId, normal);
    // Remembered as the control returns it, because getValueText compares against the control's
    // text.
    m_readNormal.read(field(f, 3), textOf(kNormalId));
    selectLog(field(f, 4));
    if (variantT()) {
        setTextOf(kBatteryListId, milliamperes(field(f, 5)));
        m_readBattery.read(field(f, 5), textOf(kBatteryListId));
    } else {
        setTextOf(kBatteryId, batteryFor(normal));
    }
    isValid();
}

CString GMM_UnderVoltageWithCurrent::getValueText() const
{
    // The currents are numbers in tenths of a mA as their lists take them.
    const CString normal = textOf(kNormalId);
    const int normalField = m_readNormal.isAsRead(normal) ? m_readNormal.field() : fixedPoint(normal);
    const CString volts = voltsFor(textOf(kPercentId));
    setTextOf(kVoltsId, volts);
    // The derived battery current has to follow an edited normal current before it is read below.
    if (!variantT())
        setTextOf(kBatteryId, batteryFor(normal));
    const CString battery = textOf(batteryControl());
    // Without variant T the field is encoded from the derived text, as nothing was read for it.
    const int batteryField = variantT() && m_readBattery.isAsRead(battery) ? m_readBattery.field() : fixedPoint(battery);
    isValid();
    CString text;
    text.Format("%i|%s|%i|%i|%i", stringToInt(volts), textOf(kDelayId).GetString(), normalField, getLogIndex(),
                batteryField);
    return text;
}

bool GMM_UnderVoltageWithCurrent::isValid() const
{
    bool valid = true;
    if (isModelAvailable()) {
        const numberEntry::Step tenths{1, 1};
        valid = checkRange(kNormalId, GM::kUvNormalCurrentRange, textOf(kNormalId), tenths) && valid;
        // Checks whichever battery control is in use; the hidden one is left out. The check stands
        // left of the && so that it runs after a failure too.
        valid = checkRange(batteryControl(), GM::kUvBatteryCurrentRange, textOf(batteryControl()), tenths) && valid;
        valid = checkRange(kDelayId, GM::kUvDelayRange, textOf(kDelayId)) && valid;
        valid = checkRange(kPercentId, GM::kUvThresholdRange, textOf(kPercentId)) && valid;
    }
    return finish(valid);
}

void GMM_UnderVoltageWithCurrent::enableInputs(bool on)
{
    for (int id : {kNormalId, kPercentId, kDelayId, kLogId})
        enableControl(id, on);
    const bool t = variantT();
    // The list takes over the place of the edit it replaces, so both can have their own spot in
    // the template. The offsets are worked out from the two controls at each call.
    if (t) {
        ui::Window* edit = getItem(kBatteryId);
        ui::Window* list = getItem(kBatteryListId);
        moveControlBy(list, controlOffset(edit, list, true), controlOffset(edit, list, false));
    }
    showItem(kBatteryId, !t);
    showItem(kBatteryListId, t);
    // The battery edit isn't enabled anywhere here, since its value is derived.
    enableControl(kBatteryListId, on && t);
}

// Fills the two hints with the lower limits of the current ranges; they depend on the model and
// the variant, so they can't be fixed texts.
void GMM_UnderVoltageWithCurrent::refreshHook()
{
    CString format;
    if (!ResourceMgmt::loadString(format, kMinimumTextId))
        format = "minimum value: \t%s mA";
    const auto hint = [&](int id, int range, int digits) {
        const RangeSpec* spec = m_model ? m_model->getRangeSpec(range) : nullptr;
        CString text = format;
        // Negative digits mean a whole number, matching the whole milliamperes of the derived
        // battery current. Without a range the placeholder is removed and the number stays blank.
        text.Replace("%s", spec ? (digits < 0 ? int64ToString(stringToInt(spec->getMinText(-1))) : spec->getMinText(digits))
                                : CString());
        setTextOf(id, text);
    };
    hint(kNormalHintId, GM::kUvNormalCurrentRange, 1);
    hint(kBatteryHintId, GM::kUvBatteryCurrentRange, variantT() ? 1 : -1);
}

CString GMM_UnderVoltageWithCurrent::tooltipText(int controlId) const
{
    switch (controlId) {
    case kPercentId: return rangeTip(GM::kUvThresholdRange, 0);
    case kNormalId:
    case kBatteryListId: return rangeTip(GM::kUvNormalCurrentRange, 1);
    case kDelayId: return rangeTip(GM::kUvDelayRange, 0);
    default: return CString();
    }
}
