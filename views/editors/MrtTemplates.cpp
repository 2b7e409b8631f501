/*
 * Builds the dialog templates of the reset editors in memory and registers them with the ui layer.
 * Ids and row counts come from the constants of the editor classes, so the layout here and the id
 * arithmetic in the editors stay in step. The whole set is registered in one go, whichever editor
 * asks first.
 */
#include "views/editors/MrtTemplates.h"

#include <mutex>

#include "ui/Dialog.h"
#include "views/editors/MrtBeginMonthSubDlg.h"
#include "views/editors/MrtEveryDaySubDlg.h"
#include "views/editors/MrtMonthDaysSubDlg.h"
#include "views/editors/MrtSavingSubDlg.h"
#include "views/editors/MrtWeeklySubDlg.h"
#include "views/editors/MrtYearlySubDlg.h"

namespace {

constexpr ui::Style kVisible = ui::WS_CHILD | ui::WS_VISIBLE;

void registerInfo(int id, int labelId, const char* text)
{
    ui::DialogTemplate t;
    t.id = id;
    t.cx = 220;
    t.cy = 30;
    t.style = ui::WS_CHILD;
    t.items = {{ui::ItemKind::Static, labelId, text, 4, 4, 212, 22, kVisible}};
    ui::registerDialogTemplate(t);
}

} // namespace

void registerResetTemplates()
{
    // Editor constructors call this for each new object; call_once makes repeats do nothing and
    // lets concurrent callers wait until the templates are there.
    static std::once_flag once;
    std::call_once(once, [] {
        registerInfo(MrtBeginMonthSubDlg::kTemplateId, MrtBeginMonthSubDlg::kLabelId, "Begin of every month info text.");
        registerInfo(MrtSavingSubDlg::kTemplateId, MrtSavingSubDlg::kLabelId, "Daylight saving info text.");
        registerInfo(MrtEveryDaySubDlg::kTemplateId, MrtEveryDaySubDlg::kLabelId, "Every day info text.");

        const ui::Style list = kVisible | ui::WS_TABSTOP | ui::CBS_DROPDOWNLIST | ui::WS_VSCROLL;
        ui::DialogTemplate weekly;
        weekly.id = MrtWeeklySubDlg::kTemplateId;
        weekly.cx = 120;
        weekly.cy = 22;
        weekly.style = ui::WS_CHILD;
        // By the Windows convention the height of a drop-down list includes its opened part, so 90
        // may exceed the dialog's 22.
        weekly.items = {{ui::ItemKind::ComboBox, MrtWeeklySubDlg::kDayListId, "", 4, 4, 80, 90, list}};
        ui::registerDialogTemplate(weekly);

        ui::DialogTemplate days;
        days.id = MrtMonthDaysSubDlg::kTemplateId;
        days.cx = 120;
        // A margin of 4 plus 16 per row: six rows give 100.
        days.cy = 4 + 16 * MrtMonthDaysSubDlg::kRows;
        days.style = ui::WS_CHILD;
        for (int i = 0; i < MrtMonthDaysSubDlg::kRows; ++i) {
            const std::string label = "day " + std::to_string(i + 1);
            days.items.push_back({ui::ItemKind::Button, MrtMonthDaysSubDlg::kBoxIds[i], label, 4, 6 + 16 * i, 40, 10,
                                  kVisible | ui::WS_TABSTOP | ui::BS_AUTOCHECKBOX});
            // The lists start disabled, unlike the boxes, so a row's list stays closed until the
            // editor enables it.
            days.items.push_back({ui::ItemKind::ComboBox, MrtMonthDaysSubDlg::kListIds[i], "", 48, 4 + 16 * i, 40, 120,
                                  list | ui::WS_DISABLED});
        }
        ui::registerDialogTemplate(days);

        ui::DialogTemplate yearly;
        yearly.id = MrtYearlySubDlg::kTemplateId;
        yearly.cx = 150;
        yearly.cy = 30 + 16 * MrtYearlySubDlg::kRows;
        yearly.style = ui::WS_CHILD;
        // Both items exist in each layout; the editor hides them and moves the rows up when there
        // is no demand reset.
        yearly.items = {
            {ui::ItemKind::Static, MrtYearlySubDlg::kLabelId, "and yearly on the following dates", 4, 4, 140, 10,
             kVisible},
            {ui::ItemKind::Button, MrtYearlySubDlg::kDemandResetId, "Perform demand reset", 4, 16, 140, 10,
             kVisible | ui::WS_TABSTOP | ui::BS_AUTOCHECKBOX},
        };
        for (int i = 0; i < MrtYearlySubDlg::kRows; ++i) {
            const std::string label = "day " + std::to_string(i + 1);
            // Ids must run without gaps, because the editor gets the row as id minus kFirstBoxId;
            // row 11 has 25336.
            yearly.items.push_back({ui::ItemKind::Button, MrtYearlySubDlg::kFirstBoxId + i, label, 4, 32 + 16 * i, 40,
                                    10, kVisible | ui::WS_TABSTOP | ui::BS_AUTOCHECKBOX});
            // Only a placeholder: the editor's date picker subclasses this panel.
            yearly.items.push_back({ui::ItemKind::Panel, MrtYearlySubDlg::kFirstPickerId + i, "", 48, 30 + 16 * i, 90,
                                    14, kVisible | ui::WS_TABSTOP});
        }
        ui::registerDialogTemplate(yearly);
    });
}
