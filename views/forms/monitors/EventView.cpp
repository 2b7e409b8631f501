/*
 * Shows one event as four check boxes and four radio buttons and converts between them and a value
 * text of five fields. Refreshing spreads the fields over the controls, and reading the value
 * builds the same five fields from the control states. The model's digit texts are applied once
 * when the row is built, and the read-only one again at each enabling, so that enabling a row
 * cannot unlock a fixed control.
 */
#include "views/forms/monitors/EventView.h"

#include "base/Conversion.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/EventModel.h"

namespace {

// Whether the digit that names the control occurs in the text.
bool names(const CString& digits, int position)
{
    // Positions count from 0 and digits from 1: position 0 looks for "1", position 7 for "8".
    return digits.Find(static_cast<char>('1' + position)) >= 0;
}

} // namespace

void EventView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style check = shown | ui::WS_TABSTOP | ui::BS_AUTOCHECKBOX;
    constexpr ui::Style radio = shown | ui::WS_TABSTOP | ui::BS_AUTORADIOBUTTON;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 313;
    t.cy = 9;
    t.style = ui::WS_CHILD;
    t.items = {{ItemKind::Static, kTitleId, "", 0, 0, 150, 9, shown}};
    for (int i = 0; i < 4; ++i)
        t.items.push_back({ItemKind::Button, kControlIds[i], "", 154 + i * 20, 0, 10, 9, check});
    // Only the first radio button opens a group, so the four exclude one another and stay apart
    // from the check boxes.
    for (int i = 0; i < 4; ++i)
        t.items.push_back(
            {ItemKind::Button, kControlIds[4 + i], "", 237 + i * 20, 0, 10, 9, radio | (i == 0 ? ui::WS_GROUP : 0)});
    ui::registerDialogTemplate(t);
}

EventView::EventView(EventModel* model, ui::Window* parent) : Res2ndGenView(model, parent, false)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    // Top and bottom move together, which keeps the height; only the left edge moves sideways, so
    // the row also gets 5 wider.
    ui::Rect r = content->getRect();
    r.top -= 20;
    r.bottom -= 20;
    r.left -= 5;
    content->move(r);
    // Rows stack without margins: a group frame would cross them.
    framed = false;
    content->setItemText(kTitleId, ui::toUtf8(model->getTitleText()));
    for (int i = 0; i < 8; ++i) {
        if (names(model->getHideSpec(), i))
            content->showItem(kControlIds[i], false);
        if (names(model->getReadOnlySpec(), i))
            content->enableItem(kControlIds[i], false);
    }
}

void EventView::setCaption(const CString& /*text*/) {}

bool EventView::isReadOnlyControl(int id) const
{
    const Res2ndGenModel* m = getRes2ndGenModel();
    for (int i = 0; i < 8; ++i)
        if (kControlIds[i] == id)
            return m && names(m->getReadOnlySpec(), i);
    return false;
}

int EventView::radioIndex() const
{
    for (int i = 0; i < 4; ++i)
        if (isChecked(kControlIds[4 + i]))
            return i;
    // No button chosen gives -1, which goes into the value text as it is; on refresh it matches no
    // button and leaves all four clear.
    return -1;
}

void EventView::refreshFromModel(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    for (int i = 0; i < 4; ++i)
        check(kControlIds[i], stringToInt(valueText::fieldAt(fields, static_cast<size_t>(i))) != 0);
    // For "1|0|0|1|2" the first and fourth boxes are checked and the third radio button is chosen,
    // as the choice counts from 0.
    const int choice = stringToInt(valueText::fieldAt(fields, 4));
    for (int i = 0; i < 4; ++i)
        check(kControlIds[4 + i], i == choice);
}

CString EventView::getValueString() const
{
    if (!getContentDialog())
        return CString();
    CString text;
    text.Format("%i|%i|%i|%i|%i", isChecked(kControlIds[0]) ? 1 : 0, isChecked(kControlIds[1]) ? 1 : 0,
                isChecked(kControlIds[2]) ? 1 : 0, isChecked(kControlIds[3]) ? 1 : 0, radioIndex());
    return text;
}

void EventView::enableControls(bool enable)
{
    for (int id : kControlIds)
        enableItem(id, enable && !isReadOnlyControl(id));
}

bool EventView::onContentNotify(const ui::Notification& /*n*/)
{
    // The row's value is read when the pane collects the values.
    return true;
}
