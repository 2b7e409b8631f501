/*
 * Registers a template with eight owner-drawn buttons and, on construction, attaches a rotated
 * label to each, hiding the titles the model names.
 */
#include "views/forms/monitors/EventTitleView.h"

#include "ui/Dialog.h"
#include "viewmodelcat/resourcemodelbased/monitors/EventTitleModel.h"

void EventTitleView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style title = ui::WS_CHILD | ui::WS_VISIBLE | ui::BS_OWNERDRAW;
    constexpr const char* kTitles[] = {"appears",   "disappears",    "alert",          "operational indication",
                                       "Event Log", "Power Quality", "Anti Tampering", "Demand Events"};
    ui::DialogTemplate t;
    t.id = kTemplateId;
    // Eight columns of 14 units with a margin of 4 on both sides give 120; the last title starts
    // at 4 + 14 * 7 = 102.
    t.cx = 8 * 14 + 8;
    t.cy = 72;
    t.style = ui::WS_CHILD;
    for (size_t i = 0; i < kTitleIds.size(); ++i)
        t.items.push_back({ItemKind::Button, kTitleIds[i], kTitles[i], 4 + 14 * static_cast<int>(i), 2, 12, 68, title});
    ui::registerDialogTemplate(t);
}

EventTitleView::EventTitleView(EventTitleModel* model, ui::Window* parent) : Res2ndGenView(model, parent, false)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    const CString hide = getHideText();
    for (size_t i = 0; i < kTitleIds.size(); ++i) {
        RotatedLabel& title = m_titles[i];
        if (!content->subclassItem(kTitleIds[i], title))
            continue;
        title.setFont(RotatedLabel::headingFont());
        // The digits skip 5, so a column's digit is not its index plus one: a hide text of "6"
        // hides index 4, "Event Log".
        if (hide.Find(kHideDigits[i]) >= 0)
            title.show(false);
    }
}
