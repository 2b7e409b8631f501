#include "views/editors/InsertTemplates.h"

#include <mutex>

#include "ui/Dialog.h"
#include "views/editors/InsertNewTimeSpanDlg.h"
#include "views/editors/InsertSeasonDlg.h"
#include "views/editors/InsertSpecialDayDlg.h"

namespace {

using ui::ItemKind;
constexpr ui::Style kVisible = ui::WS_CHILD | ui::WS_VISIBLE;
constexpr ui::Style kButton = kVisible | ui::WS_TABSTOP;

void add(int id, const char* caption, int cx, int cy, std::vector<ui::DialogItem> items)
{
    ui::DialogTemplate t;
    t.id = id;
    t.cx = cx;
    t.cy = cy;
    t.caption = caption;
    t.style = ui::WS_POPUP | ui::WS_CAPTION | ui::WS_SYSMENU | ui::DS_MODALFRAME;
    items.push_back({ItemKind::Button, ui::IDOK, "OK", cx - 112, cy - 20, 50, 14, kButton | ui::BS_DEFPUSHBUTTON});
    items.push_back({ItemKind::Button, ui::IDCANCEL, "Cancel", cx - 57, cy - 20, 50, 14, kButton});
    t.items = std::move(items);
    ui::registerDialogTemplate(t);
}

// The range box of both date and time dialogs.
std::vector<ui::DialogItem> rangeBox(const char* title, const char* earliest, const char* latest, int beginId,
                                     int endId)
{
    return {
        {ItemKind::Button, -1, title, 7, 30, 160, 40, kVisible | ui::BS_GROUPBOX},
        {ItemKind::Static, -1, earliest, 14, 42, 60, 8, kVisible},
        {ItemKind::Static, beginId, "Begin", 80, 42, 60, 8, kVisible},
        {ItemKind::Static, -1, latest, 14, 54, 60, 8, kVisible},
        {ItemKind::Static, endId, "End", 80, 54, 60, 8, kVisible},
    };
}

void registerAll()
{
    std::vector<ui::DialogItem> time = {
        {ItemKind::Static, -1, "Enter begin of new time span", 7, 8, 100, 8, kVisible},
        {ItemKind::ComboBox, InsertNewTimeSpanDlg::kTimeId, "", 110, 6, 50, 80,
         kVisible | ui::WS_TABSTOP | ui::CBS_DROPDOWN | ui::WS_VSCROLL},
    };
    for (const ui::DialogItem& item : rangeBox("Range of new time span begin", "Earliest time:", "Latest time:",
                                               InsertNewTimeSpanDlg::kBeginId, InsertNewTimeSpanDlg::kEndId))
        time.push_back(item);
    add(InsertNewTimeSpanDlg::kTemplateId, InsertNewTimeSpanDlg::kTitle, 174, 96, time);

    std::vector<ui::DialogItem> season = {
        {ItemKind::Static, -1, "Enter start date of the new season", 7, 8, 100, 8, kVisible},
        {ItemKind::Panel, InsertSeasonDlg::kDateId, "", 110, 6, 56, 12, kVisible | ui::WS_TABSTOP},
    };
    for (const ui::DialogItem& item : rangeBox("Range of new season start date", "Earliest day:", "Latest day:",
                                               InsertSeasonDlg::kBeginId, InsertSeasonDlg::kEndId))
        season.push_back(item);
    add(InsertSeasonDlg::kTemplateId, InsertSeasonDlg::kTitle, 174, 96, season);

    add(InsertSpecialDayDlg::kTemplateId, InsertSpecialDayDlg::kTitle, 174, 96,
        {
            {ItemKind::Button, InsertSpecialDayDlg::kOnceId, "once at", 7, 8, 60, 10,
             kVisible | ui::WS_TABSTOP | ui::WS_GROUP | ui::BS_AUTORADIOBUTTON},
            {ItemKind::Panel, InsertSpecialDayDlg::kOnceDateId, "", 80, 6, 70, 12, kVisible | ui::WS_TABSTOP},
            {ItemKind::Button, InsertSpecialDayDlg::kYearlyId, "every year at", 7, 26, 60, 10,
             kVisible | ui::WS_TABSTOP | ui::BS_AUTORADIOBUTTON},
            {ItemKind::Panel, InsertSpecialDayDlg::kYearlyDateId, "", 80, 24, 70, 12, kVisible | ui::WS_TABSTOP},
            {ItemKind::Button, -1, "Day Table", 7, 42, 160, 28, kVisible | ui::BS_GROUPBOX},
            {ItemKind::ComboBox, InsertSpecialDayDlg::kDayTableId, "", 14, 52, 40, 120,
             kVisible | ui::WS_TABSTOP | ui::CBS_DROPDOWNLIST | ui::WS_VSCROLL},
        });
}

} // namespace

void registerInsertTemplates()
{
    static std::once_flag once;
    std::call_once(once, registerAll);
}
