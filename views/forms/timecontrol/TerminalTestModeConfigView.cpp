/*
 * Lays out a form that offers two radio buttons, the normal assignment or the listed one, above a
 * static picture of six terminals and their test signals. The view adds no behaviour of its own:
 * the constructor hands both button ids to RadioPairView, and registerTemplate puts buttons with
 * those same ids into the template. The terminal list is plain text that no code here reads back.
 */
#include "views/forms/timecontrol/TerminalTestModeConfigView.h"

#include "ui/Dialog.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TerminalTestModeConfigModel.h"

void TerminalTestModeConfigView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style radio = shown | ui::WS_TABSTOP | ui::BS_AUTORADIOBUTTON;
    constexpr const char* kTerminals[] = {"T1-1:\tcommon",          "T1-2:\t1Hz clock pulse",
                                          "T1-3:\tintegration period", "T1-4:\tTOU test pulse",
                                          "T1-5:\tactive LED pulses",  "T1-6:\treactive LED pulses"};
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 200;
    t.cy = 112;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Button, kNormalId, "equal to normal mode", 4, 4, 190, 10, radio | ui::WS_GROUP},
        {ItemKind::Button, kOwnId, "according to following definition:", 4, 18, 190, 10, radio},
    };
    // The terminals hang off one line, each joined to it by a short one.
    t.items.push_back({ItemKind::Static, ui::IDC_STATIC, "", 14, 34, 1, 72, shown | ui::SS_SUNKEN});
    // The bound must match the entries of kTerminals. Rows are 12 apart: the last one, i = 5, has
    // y = 94 and its joint at 98, still on the upright line, which runs from 34 to 106.
    for (int i = 0; i < 6; ++i) {
        const int y = 34 + 12 * i;
        t.items.push_back({ItemKind::Static, ui::IDC_STATIC, "", 14, y + 4, 10, 1, shown | ui::SS_SUNKEN});
        t.items.push_back({ItemKind::Static, ui::IDC_STATIC, kTerminals[i], 28, y, 160, 8, shown});
    }
    ui::registerDialogTemplate(t);
}

TerminalTestModeConfigView::TerminalTestModeConfigView(TerminalTestModeConfigModel* model, ui::Window* parent)
    : RadioPairView(model, parent, kNormalId, kOwnId)
{
}
