#include "views/editors/TouTemplates.h"

#include <mutex>

#include "views/editors/DayTableDlg.h"
#include "views/editors/SeasonTablesDlg.h"

namespace {

using ui::ItemKind;
constexpr ui::Style kVisible = ui::WS_CHILD | ui::WS_VISIBLE;
constexpr ui::Style kButton = kVisible | ui::WS_TABSTOP;

// The lists are made by their dialogs, in these rectangles (dialog units).
void registerAll()
{
    using D = DayTableDlg;
    SubDlgView::registerChildTemplate(D::kTemplateId, 300, 150,
        {
            {ItemKind::Tab, D::kTabId, "", 4, 2, 292, 14, kVisible},
            {ItemKind::Button, D::kAddId, "Add Row", 4, 114, 54, 14, kButton},
            {ItemKind::Button, D::kRemoveId, "Remove Row", 62, 114, 54, 14, kButton},
            {ItemKind::Static, D::kFromLabelId, "Valid from", 126, 117, 36, 8, kVisible},
            {ItemKind::ComboBox, D::kTimeId, "", 164, 114, 44, 80,
             kVisible | ui::WS_TABSTOP | ui::CBS_DROPDOWN | ui::WS_VSCROLL},
            {ItemKind::Static, D::kToLabelId, "to", 214, 117, 10, 8, kVisible},
            {ItemKind::Edit, D::kEndId, "", 228, 114, 36, 12, kVisible | ui::WS_BORDER | ui::ES_READONLY},
            {ItemKind::Static, D::kSignalsLabelId, "Signals: TOU-E1 ... TOU-K2, Special", 4, 134, 292, 8, kVisible},
        });
    using S = SeasonTablesDlg;
    SubDlgView::registerChildTemplate(S::kTemplateId, 300, 166,
        {
            {ItemKind::Tab, S::kTabId, "", 4, 2, 292, 14, kVisible},
            {ItemKind::Static, S::kBeginLabelId, "Season Begin", 4, 116, 50, 8, kVisible},
            {ItemKind::Panel, S::kBeginId, "", 56, 114, 62, 12, kVisible | ui::WS_TABSTOP},
            {ItemKind::Static, S::kEndLabelId, "Season End", 126, 116, 44, 8, kVisible},
            {ItemKind::Panel, S::kEndId, "", 172, 114, 62, 12, kVisible | ui::WS_TABSTOP},
            {ItemKind::Static, S::kNameLabelId, "TOU Name", 4, 132, 50, 8, kVisible},
            {ItemKind::Edit, S::kNameId, "", 56, 130, 56, 12, kVisible | ui::WS_BORDER | ui::WS_TABSTOP},
            {ItemKind::Button, S::kActivationBoxId, "Activation Day", 120, 131, 60, 10,
             kVisible | ui::WS_TABSTOP | ui::BS_AUTOCHECKBOX},
            {ItemKind::Panel, S::kActivationId, "", 184, 130, 70, 12, kVisible | ui::WS_TABSTOP},
            {ItemKind::Button, S::kAddId, "Add Season", 4, 148, 64, 14, kButton},
            {ItemKind::Button, S::kRemoveId, "Remove Season", 72, 148, 64, 14, kButton},
            {ItemKind::Button, S::kCopyPasteId, "Copy Active to Passive TOU", 140, 148, 110, 14, kButton},
        });
}

} // namespace

void registerTouTemplates()
{
    static std::once_flag once;
    std::call_once(once, registerAll);
}

ui::Rect dayTableListRect()
{
    return ui::dialogUnitsToPixels(4, 18, 292, 92);
}

ui::Rect seasonListRect()
{
    return ui::dialogUnitsToPixels(4, 18, 292, 92);
}

ui::Rect emergencyListRect()
{
    return ui::dialogUnitsToPixels(4, 18, 292, 30);
}
