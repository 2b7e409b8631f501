#include "views/editors/DstTemplates.h"

#include <mutex>

#include "ui/Dialog.h"
#include "views/editors/DST_Dates.h"
#include "views/editors/DST_Pers.h"
#include "views/editors/DST_STD.h"

namespace {

using ui::ItemKind;
constexpr ui::Style kVisible = ui::WS_CHILD | ui::WS_VISIBLE;
constexpr ui::Style kList = kVisible | ui::WS_TABSTOP | ui::CBS_DROPDOWNLIST | ui::WS_VSCROLL;
constexpr ui::Style kTime = kVisible | ui::WS_TABSTOP | ui::CBS_DROPDOWN | ui::WS_VSCROLL;
constexpr ui::Style kPicker = kVisible | ui::WS_TABSTOP;

void registerAll()
{
    SubDlgView::registerChildTemplate(DST_STD::kTemplateId, 300, 96,
        {
            {ItemKind::Button, -1, "Start of Daylight Saving Time", 4, 2, 144, 90, kVisible | ui::BS_GROUPBOX},
            {ItemKind::Static, -1, "Earliest possible date", 10, 16, 70, 8, kVisible},
            {ItemKind::Panel, DST_STD::kBeginDateId, "", 82, 14, 60, 12, kPicker},
            {ItemKind::Static, -1, "Weekday", 10, 32, 70, 8, kVisible},
            {ItemKind::ComboBox, DST_STD::kBeginWeekdayId, "", 82, 30, 60, 90, kList},
            {ItemKind::Static, -1, "Switching Time", 10, 48, 70, 8, kVisible},
            {ItemKind::ComboBox, DST_STD::kBeginTimeId, "", 82, 46, 40, 90, kTime},
            {ItemKind::Static, -1, "Time Shifting", 10, 64, 70, 8, kVisible},
            {ItemKind::ComboBox, DST_STD::kShiftId, "", 82, 62, 40, 60, kList},
            {ItemKind::Button, -1, "End of Daylight Saving Time", 152, 2, 144, 90, kVisible | ui::BS_GROUPBOX},
            {ItemKind::Static, -1, "Earliest possible date", 158, 16, 70, 8, kVisible},
            {ItemKind::Panel, DST_STD::kEndDateId, "", 230, 14, 60, 12, kPicker},
            {ItemKind::Static, -1, "Weekday", 158, 32, 70, 8, kVisible},
            {ItemKind::ComboBox, DST_STD::kEndWeekdayId, "", 230, 30, 60, 90, kList},
            {ItemKind::Static, -1, "Switching Time", 158, 48, 70, 8, kVisible},
            {ItemKind::ComboBox, DST_STD::kEndTimeId, "", 230, 46, 40, 90, kTime},
        });
    SubDlgView::registerChildTemplate(DST_Pers::kTemplateId, 300, 70,
        {
            {ItemKind::Static, -1, "Start of Daylight Saving Time", 10, 6, 110, 8, kVisible},
            {ItemKind::Panel, DST_Pers::kBeginDateId, "", 124, 4, 60, 12, kPicker},
            {ItemKind::ComboBox, DST_Pers::kBeginTimeId, "", 190, 4, 40, 90, kTime},
            {ItemKind::Static, -1, "End of Daylight Saving Time", 10, 22, 110, 8, kVisible},
            {ItemKind::Panel, DST_Pers::kEndDateId, "", 124, 20, 60, 12, kPicker},
            {ItemKind::ComboBox, DST_Pers::kEndTimeId, "", 190, 20, 40, 90, kTime},
            {ItemKind::Static, -1, "Time Shifting", 10, 40, 110, 8, kVisible},
            {ItemKind::ComboBox, DST_Pers::kShiftId, "", 124, 38, 40, 60, kList},
        });
    std::vector<ui::DialogItem> dates = {
        {ItemKind::Static, -1, "Start of Daylight Saving Time", 40, 4, 90, 8, kVisible},
        {ItemKind::Static, -1, "End of Daylight Saving Time", 150, 4, 90, 8, kVisible},
    };
    for (int i = 0; i < 3; ++i) {
        static constexpr const char* kYears[] = {"Year 1", "Year 2", "Year 3"};
        dates.push_back({ItemKind::Static, -1, kYears[i], 6, 20 + 18 * i, 30, 8, kVisible});
        dates.push_back({ItemKind::Panel, DST_Dates::kBeginIds[i], "", 40, 18 + 18 * i, 80, 12, kPicker});
        dates.push_back({ItemKind::Panel, DST_Dates::kEndIds[i], "", 150, 18 + 18 * i, 80, 12, kPicker});
    }
    dates.push_back({ItemKind::Static, -1, "Switching Time", 6, 76, 30, 8, kVisible});
    dates.push_back({ItemKind::ComboBox, DST_Dates::kBeginTimeId, "", 40, 74, 40, 90, kTime});
    dates.push_back({ItemKind::ComboBox, DST_Dates::kEndTimeId, "", 150, 74, 40, 90, kTime});
    dates.push_back({ItemKind::Static, -1, "Time Shifting", 6, 94, 30, 8, kVisible});
    dates.push_back({ItemKind::ComboBox, DST_Dates::kShiftId, "", 40, 92, 40, 60, kList});
    SubDlgView::registerChildTemplate(DST_Dates::kTemplateId, 250, 110, dates);
}

} // namespace

void registerDstTemplates()
{
    static std::once_flag once;
    std::call_once(once, registerAll);
}
