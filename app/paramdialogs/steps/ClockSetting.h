#pragma once
// How a step sets the meter clock: the three "Set clock" choices with the
// offset list, the clock text written into the tree, and the meter's
// clock as shown (date, time, status, daylight saving).
#include "platform/CString.h"

namespace ui {
class Dialog;
struct DialogTemplate;
}
class DeviceDescription;
class StepParts;

class ClockSetting {
public:
    static constexpr int kPcTimeId = 15958;
    static constexpr int kPcTimeOffsetId = 15959;
    static constexpr int kKeepClockId = 15960;
    static constexpr int kOffsetListId = 15963;
    static constexpr int kDateId = 15952;
    static constexpr int kTimeId = 15953;
    static constexpr int kDaylightId = 15954;
    static constexpr int kStatusId = 16068;
    static constexpr int kZeroOffsetIndex = 12;
    static constexpr const char* kDeviceReferences = "PIS01.MeterConfiguration.0!CLK01.Status.0";
    static constexpr const char* kTreeReference = "PIS01.MeterConfiguration.0";

    // The groups "Clock" and "Set clock", side by side from (x, y) on;
    // 88 dialog units high.
    static void addTemplateItems(ui::DialogTemplate& t, int x, int y);
    // The meter's calendar: Gregorian unless it says otherwise.
    static bool isGregorian(DeviceDescription* device);

    // The clock text for the choice (0 PC time, 1 PC time plus offset, 2
    // keep) and the selected offset item; the deviation field carries the
    // offset in minutes.
    static CString clockText(bool gregorian, int choice, int offsetIndex);
    // "|CC" when the clock is set, else empty.
    static CString writeGroups(int choice);
    static CString statusText(int status);
    static CString daylightText(int status);

    // Fills the offset list and restores the choice ("%d|%d" of choice and
    // offset item; empty: keep the clock).
    static void restore(ui::Dialog& dialog, const CString& clockChoice);
    // A click on one of the three choices; true when it was one.
    static bool onChoice(ui::Dialog& dialog, int id);
    // The meter's clock: "PIS01.MeterConfiguration.0" then "CLK01.Status.0".
    static void showDevice(ui::Dialog& dialog, const StepParts& device, bool gregorian);

    // Writes the clock text of the dialog's choice into the tree; the
    // write groups it needs.
    static CString writeClock(const ui::Dialog& dialog, DeviceDescription* tree, bool gregorian);

    static int checkedChoice(const ui::Dialog& dialog);
    static int offsetIndex(const ui::Dialog& dialog);
    static CString choiceText(const ui::Dialog& dialog);
};
