#include "app/paramdialogs/steps/ClockSetting.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/paramdialogs/steps/StepParts.h"
#include "base/ResourceMgmt.h"
#include "base/UTCConvert.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "ui/Controls.h"
#include "ui/Dialog.h"
#include "ui/Text.h"

namespace {

constexpr int kChoiceIds[3] = {ClockSetting::kPcTimeId, ClockSetting::kPcTimeOffsetId, ClockSetting::kKeepClockId};

void selectOffset(ui::Dialog& dialog, int index, bool enable)
{
    if (auto* list = dialog.getItemAs<ui::ComboBox>(ClockSetting::kOffsetListId)) {
        list->setCurSel(index);
        list->enable(enable);
    }
}

} // namespace

void ClockSetting::addTemplateItems(ui::DialogTemplate& t, int x, int y)
{
    constexpr ui::Style v = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style readOnly = v | ui::WS_BORDER | ui::ES_AUTOHSCROLL | ui::ES_READONLY;
    t.items.push_back({ui::ItemKind::Button, 15951, "Clock", x, y, 180, 88, v | ui::BS_GROUPBOX});
    const char* labels[] = {"Date", "Time", "Daylight saving", "Status"};
    const int ids[] = {kDateId, kTimeId, kDaylightId, kStatusId};
    for (int i = 0; i < 4; ++i) {
        t.items.push_back({ui::ItemKind::Static, ui::IDC_STATIC, labels[i], x + 8, y + 16 + 16 * i, 60, 10, v});
        t.items.push_back({ui::ItemKind::Edit, ids[i], "", x + 73, y + 14 + 16 * i, 100, 12, readOnly});
    }
    const int right = x + 186;
    t.items.push_back({ui::ItemKind::Button, 15957, "Set clock", right, y, 180, 88, v | ui::BS_GROUPBOX});
    t.items.push_back({ui::ItemKind::Button, kPcTimeId, "Set clock to PC time", right + 8, y + 14, 165, 10,
                       v | ui::BS_AUTORADIOBUTTON | ui::WS_GROUP | ui::WS_TABSTOP});
    t.items.push_back({ui::ItemKind::Button, kPcTimeOffsetId, "Set clock to PC time plus offset", right + 8, y + 30,
                       165, 10, v | ui::BS_AUTORADIOBUTTON});
    t.items.push_back({ui::ItemKind::ComboBox, kOffsetListId, "", right + 20, y + 44, 60, 120,
                       v | ui::CBS_DROPDOWNLIST | ui::WS_VSCROLL | ui::WS_TABSTOP});
    t.items.push_back({ui::ItemKind::Button, kKeepClockId, "Do not change clock", right + 8, y + 66, 165, 10,
                       v | ui::BS_AUTORADIOBUTTON});
}

bool ClockSetting::isGregorian(DeviceDescription* device)
{
    DD_Helper* helper = device != nullptr ? device->getHelper() : nullptr;
    return helper == nullptr || helper->designation().isCalendarBaseG();
}

CString ClockSetting::clockText(bool gregorian, int choice, int offsetIndex)
{
    CString text = gregorian ? "FF00FFFFFFFFFFFFFF8000FF" : "00FFFFFFFFFFFFFFFF8000FF";
    const int hours = offsetIndex >= 0 && offsetIndex <= 24 ? offsetIndex - kZeroOffsetIndex : 0;
    if (choice == 1 && hours != 0) {
        CString deviation;
        deviation.Format("%04X", static_cast<unsigned>(static_cast<std::uint16_t>(hours * 60)));
        text = text.Left(18) + deviation + text.Mid(22);
    }
    return text;
}

CString ClockSetting::writeGroups(int choice)
{
    return choice == 0 || choice == 1 ? "|CC" : "";
}

CString ClockSetting::statusText(int status)
{
    if ((status & 0x08) != 0)
        return ResourceMgmt::loadStringOr(15582, "invalid clock status");
    if ((status & 0x01) != 0)
        return ResourceMgmt::loadStringOr(15586, "invalid time");
    if ((status & 0x02) != 0)
        return ResourceMgmt::loadStringOr(15587, "doubtful time");
    return ResourceMgmt::loadStringOr(15579, "clock valid");
}

CString ClockSetting::daylightText(int status)
{
    return (status & 0x80) != 0 ? ResourceMgmt::loadStringOr(15575, "DST active")
                                : ResourceMgmt::loadStringOr(15576, "DST inactive");
}

void ClockSetting::restore(ui::Dialog& dialog, const CString& clockChoice)
{
    auto* list = dialog.getItemAs<ui::ComboBox>(kOffsetListId);
    if (list != nullptr) {
        list->resetContent();
        for (int h = -12; h <= 12; ++h)
            list->addString(std::to_string(h) + " h");
    }
    for (int id : kChoiceIds)
        dialog.checkButton(id, 0);
    if (clockChoice.IsEmpty()) {
        selectOffset(dialog, kZeroOffsetIndex, false);
        dialog.checkButton(kKeepClockId, 1);
        return;
    }
    const int bar = clockChoice.Find('|');
    const int choice = bar < 0 ? -1 : std::atoi(clockChoice.Left(bar).GetString());
    const int index = bar < 0 ? -1 : std::atoi(clockChoice.Mid(bar + 1).GetString());
    if (choice == 1)
        selectOffset(dialog, index >= 0 && index <= 24 ? index : kZeroOffsetIndex, true);
    else
        selectOffset(dialog, kZeroOffsetIndex, false);
    if (choice >= 0 && choice < 3)
        dialog.checkButton(kChoiceIds[choice], 1);
}

bool ClockSetting::onChoice(ui::Dialog& dialog, int id)
{
    if (id == kPcTimeOffsetId) {
        dialog.enableItem(kOffsetListId, true);
        return true;
    }
    if (id == kPcTimeId || id == kKeepClockId) {
        selectOffset(dialog, kZeroOffsetIndex, false);
        return true;
    }
    return false;
}

void ClockSetting::showDevice(ui::Dialog& dialog, const StepParts& device, bool gregorian)
{
    if (const auto status = device.getNumber(1)) {
        dialog.setItemText(kStatusId, ui::toUtf8(statusText(static_cast<int>(*status))));
        dialog.setItemText(kDaylightId, ui::toUtf8(daylightText(static_cast<int>(*status))));
    }
    if (!device.has(0))
        return;
    UTCConvert clock(gregorian);
    clock.fromHexString(device.getText(0));
    dialog.setItemText(kDateId, ui::toUtf8(clock.format("%Y-%m-%d")));
    dialog.setItemText(kTimeId, ui::toUtf8(clock.format("%H:%M:%S")));
}

CString ClockSetting::writeClock(const ui::Dialog& dialog, DeviceDescription* tree, bool gregorian)
{
    const int choice = checkedChoice(dialog);
    StepParts(tree, kTreeReference).setText(0, clockText(gregorian, choice, offsetIndex(dialog)));
    return writeGroups(choice);
}

int ClockSetting::checkedChoice(const ui::Dialog& dialog)
{
    for (int i = 0; i < 3; ++i)
        if (dialog.isButtonChecked(kChoiceIds[i]) != 0)
            return i;
    return -1;
}

int ClockSetting::offsetIndex(const ui::Dialog& dialog)
{
    const auto* list = dialog.getItemAs<ui::ComboBox>(kOffsetListId);
    return list != nullptr ? list->getCurSel() : -1;
}

CString ClockSetting::choiceText(const ui::Dialog& dialog)
{
    CString text;
    text.Format("%d|%d", checkedChoice(dialog), offsetIndex(dialog));
    return text;
}
