#include "views/editors/MonitorEventTemplates.h"

#include <mutex>

#include "base/Conversion.h"
#include "ui/Dialog.h"
#include "views/editors/GMM_EnergyFlow.h"
#include "views/editors/GMM_HighestMaxDemand.h"
#include "views/editors/GMM_IDString.h"
#include "views/editors/GMM_OverCurrent.h"
#include "views/editors/GMM_OverCurrentNeutral.h"
#include "views/editors/GMM_Overvoltage.h"
#include "views/editors/GMM_PhaseLosses.h"
#include "views/editors/GMM_PhaseLossesSimple.h"
#include "views/editors/GMM_PhaseSequenceReversal.h"
#include "views/editors/GMM_ShortenedCT.h"
#include "views/editors/GMM_UnderCurrent.h"
#include "views/editors/GMM_UnderVoltageWithCurrent.h"
#include "views/editors/GMM_Undervoltage.h"
#include "views/editors/GMM_WrongPassword.h"

namespace monitorEvent {

std::vector<CString> steps(int from, int to, int step)
{
    std::vector<CString> items;
    for (int v = from; v <= to; v += step)
        items.push_back(int64ToString(v));
    return items;
}

std::vector<CString> currentItems()
{
    std::vector<CString> items{"0.1"};
    for (int tenths = 5; tenths <= 50; tenths += 5)
        items.push_back(doubleToStringWithDecimals(tenths / 10.0, 1));
    return items;
}

std::vector<CString> milliampereItems()
{
    std::vector<CString> items{"100.0"};
    for (int ma = 500; ma <= 5000; ma += 500)
        items.push_back(doubleToStringWithDecimals(ma, 1));
    return items;
}

} // namespace monitorEvent

namespace {

using ui::ItemKind;
constexpr ui::Style kVisible = ui::WS_CHILD | ui::WS_VISIBLE;
constexpr ui::Style kList = kVisible | ui::WS_TABSTOP | ui::CBS_DROPDOWNLIST | ui::WS_VSCROLL;
constexpr ui::Style kPresets = kVisible | ui::WS_TABSTOP | ui::CBS_DROPDOWN | ui::WS_VSCROLL;
constexpr ui::Style kEdit = kVisible | ui::WS_TABSTOP | ui::WS_BORDER | ui::ES_AUTOHSCROLL;
constexpr ui::Style kShown = kVisible | ui::WS_BORDER | ui::ES_AUTOHSCROLL | ui::ES_READONLY | ui::WS_DISABLED;

constexpr int kLabelX = 7;
constexpr int kLabelW = 120;
constexpr int kFieldX = 130;
constexpr int kFieldW = 56;
constexpr int kUnitX = 190;
constexpr int kWidth = 256;

ui::DialogItem label(const char* text, int row, int id = -1)
{
    return {ItemKind::Static, id, text, kLabelX, 6 + row * 16, kLabelW, 8, kVisible};
}
ui::DialogItem unit(const char* text, int row, int id = -1)
{
    return {ItemKind::Static, id, text, kUnitX, 6 + row * 16, 24, 8, kVisible};
}
ui::DialogItem field(ItemKind kind, int id, int row, ui::Style style)
{
    const int height = kind == ItemKind::ComboBox ? 90 : 12;
    return {kind, id, "", kFieldX, 4 + row * 16, kFieldW, height, style};
}
// The "Registered in" row.
void logRow(std::vector<ui::DialogItem>& items, int id, int row)
{
    items.push_back(label("Registered in", row));
    items.push_back({ItemKind::ComboBox, id, "", kFieldX, 4 + row * 16, 118, 60, kList});
}
void durationRow(std::vector<ui::DialogItem>& items, int id, int row, const char* text = "Integrated occurance duration",
                 ui::Style style = kEdit)
{
    items.push_back(label(text, row));
    items.push_back(field(ItemKind::Edit, id, row, style));
    items.push_back(unit("s", row));
}
void add(int id, int rows, std::vector<ui::DialogItem> items)
{
    SubDlgView::registerChildTemplate(id, kWidth, 8 + rows * 16, std::move(items));
}
// A threshold with its unit, then the duration and the log below it.
void thresholdEditor(int id, const char* text, ItemKind kind, int thresholdId, const char* unitText, int durationId,
                     int logId)
{
    std::vector<ui::DialogItem> items{label(text, 0), field(kind, thresholdId, 0, kind == ItemKind::Edit ? kEdit : kPresets),
                                      unit(unitText, 0)};
    durationRow(items, durationId, 1);
    logRow(items, logId, 2);
    add(id, 3, std::move(items));
}
// Nominal voltage, percent list, volts, duration, log.
void voltageEditor(int id, const char* text, const int ids[7])
{
    std::vector<ui::DialogItem> items{label("Nominal Voltage", 0), field(ItemKind::Edit, ids[0], 0, kShown),
                                      {ItemKind::Static, ids[1], "V /", kUnitX, 6, 16, 8, kVisible},
                                      {ItemKind::Static, ids[2], "", kUnitX + 18, 4, 12, 12, kVisible | ui::SS_SUNKEN},
                                      label(text, 1), field(ItemKind::ComboBox, ids[3], 1, kPresets), unit("%", 1),
                                      field(ItemKind::Edit, ids[4], 2, kShown), unit("V", 2)};
    durationRow(items, ids[5], 3);
    logRow(items, ids[6], 4);
    add(id, 5, std::move(items));
}
void logOnly(int id, int logId)
{
    std::vector<ui::DialogItem> items;
    logRow(items, logId, 0);
    add(id, 1, std::move(items));
}

void registerAll()
{
    using EF = GMM_EnergyFlow;
    thresholdEditor(EF::kTemplateId, "Minimum Current", ItemKind::ComboBox, EF::kCurrentId, "A", EF::kDurationId,
                    EF::kLogId);
    using SC = GMM_ShortenedCT;
    {
        std::vector<ui::DialogItem> items{label("Minimum Current", 0), field(ItemKind::ComboBox, SC::kCurrentId, 0, kPresets),
                                          unit("A", 0), label("Unbalance of Current", 1),
                                          field(ItemKind::ComboBox, SC::kUnbalanceId, 1, kPresets), unit("%", 1)};
        durationRow(items, SC::kDurationId, 2);
        logRow(items, SC::kLogId, 3);
        add(SC::kTemplateId, 4, std::move(items));
    }
    using UV = GMM_UnderVoltageWithCurrent;
    {
        std::vector<ui::DialogItem> items{
            label("Nominal Voltage", 0), field(ItemKind::Edit, UV::kNominalId, 0, kShown), unit("V", 0),
            label("Undervoltage Threshold", 1), field(ItemKind::ComboBox, UV::kPercentId, 1, kPresets), unit("%", 1),
            field(ItemKind::Edit, UV::kVoltsId, 2, kShown), unit("V", 2),
            label("Minimum Current (Normal Mode)", 3), field(ItemKind::ComboBox, UV::kNormalId, 3, kPresets),
            unit("mA", 3),
            {ItemKind::Static, UV::kNormalHintId, "minimum value: xxxx.x mA", kFieldX, 6 + 4 * 16, 118, 8, kVisible},
            label("Minimum Current (Battery Mode)", 5),
            field(ItemKind::Edit, UV::kBatteryId, 5, kVisible | ui::WS_BORDER | ui::ES_AUTOHSCROLL | ui::ES_READONLY),
            unit("mA", 5),
            // Shown in the edit's place on variant-T meters.
            {ItemKind::ComboBox, UV::kBatteryListId, "", kFieldX, 4 + 5 * 16, kFieldW, 90,
             ui::WS_CHILD | ui::WS_TABSTOP | ui::CBS_DROPDOWN | ui::WS_VSCROLL},
            {ItemKind::Static, UV::kBatteryHintId, "minimum value: xxxx mA", kFieldX, 6 + 6 * 16, 118, 8, kVisible}};
        durationRow(items, UV::kDelayId, 7, "Activation Delay");
        logRow(items, UV::kLogId, 8);
        add(UV::kTemplateId, 9, std::move(items));
    }
    thresholdEditor(GMM_UnderCurrent::kTemplateId, "Minimum Current", ItemKind::Edit, GMM_UnderCurrent::kCurrentId, "A",
                    GMM_UnderCurrent::kDurationId, GMM_UnderCurrent::kLogId);
    thresholdEditor(GMM_OverCurrent::kTemplateId, "Overcurrent Threshold", ItemKind::Edit, GMM_OverCurrent::kCurrentId,
                    "A", GMM_OverCurrent::kDurationId, GMM_OverCurrent::kLogId);
    using ON = GMM_OverCurrentNeutral;
    thresholdEditor(ON::kTemplateId, "Maximum Current", ItemKind::Edit, ON::kCurrentId, "A", ON::kDurationId,
                    ON::kLogId);
    using OV = GMM_Overvoltage;
    const int over[7] = {OV::kNominalId, OV::kLabelId, OV::kPictureId, OV::kPercentId,
                         OV::kVoltsId,   OV::kDurationId, OV::kLogId};
    voltageEditor(OV::kTemplateId, "Overvoltage Threshold", over);
    using UN = GMM_Undervoltage;
    const int under[7] = {UN::kNominalId, UN::kLabelId, UN::kPictureId, UN::kPercentId,
                          UN::kVoltsId,   UN::kDurationId, UN::kLogId};
    voltageEditor(UN::kTemplateId, "Undervoltage Threshold", under);
    using PS = GMM_PhaseSequenceReversal;
    {
        std::vector<ui::DialogItem> items;
        durationRow(items, PS::kDurationId, 0);
        logRow(items, PS::kLogId, 1);
        add(PS::kTemplateId, 2, std::move(items));
    }
    using PL = GMM_PhaseLosses;
    {
        std::vector<ui::DialogItem> items;
        durationRow(items, PL::kDurationId, 0, "Integrated occurance duration",
                    kVisible | ui::WS_BORDER | ui::ES_AUTOHSCROLL | ui::ES_READONLY | ui::WS_DISABLED);
        logRow(items, PL::kLogId, 1);
        add(PL::kTemplateId, 2, std::move(items));
    }
    logOnly(GMM_PhaseLossesSimple::kTemplateId, GMM_PhaseLossesSimple::kLogId);
    logOnly(GMM_WrongPassword::kTemplateId, GMM_WrongPassword::kLogId);
    logOnly(GMM_IDString::kTemplateId, GMM_IDString::kLogId);
    using HD = GMM_HighestMaxDemand;
    {
        std::vector<ui::DialogItem> items{
            label("Measured Quantity", 0),
            {ItemKind::ComboBox, HD::kQuantityId, "", kFieldX, 4, 118, 90, kList},
            label("Monitored Register", 1),
            {ItemKind::ComboBox, HD::kRegisterId, "", kFieldX, 20, 118, 60, kList},
            {ItemKind::Button, HD::kWindowCheckId, "with Window", kLabelX, 36, kLabelW, 10,
             kVisible | ui::WS_TABSTOP | ui::BS_AUTOCHECKBOX},
            field(ItemKind::Edit, HD::kWindowId, 2, kEdit), unit("h", 2)};
        logRow(items, HD::kLogId, 3);
        add(HD::kTemplateId, 4, std::move(items));
    }
}

} // namespace

void registerMonitorEventTemplates()
{
    static std::once_flag once;
    std::call_once(once, registerAll);
}
