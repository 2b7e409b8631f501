/*
 * Shows one node's values in a group of controls and reports the user's changes to the parent
 * window. A model notification ends in update, which opens an ApplyScope and runs refresh:
 * visibility mask, values, caption, then access. The scope's counter silences change reports and
 * postpones further refreshes, so loading a control is not taken for user input. A control's index
 * in children is also its bit number in both masks. Controls may sit inside the view's window or
 * beside it, so the layout code converts between the two origins.
 */
#include "views/framework/GroupView.h"

#include <algorithm>
#include <functional>

#include "base/AdvSubject.h"
#include "base/Hint.h"
#include "base/ResourceMgmt.h"
#include "ui/GuiThread.h"
#include "ui/Painter.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/NodeModel.h"
#include "views/controls/FieldNote.h"
#include "views/dialogs/SaveCursor.h"
#include "views/framework/FormDocument.h"

namespace {

bool isEditBox(const ui::Window* w)
{
    return dynamic_cast<const ui::Edit*>(w) != nullptr;
}

} // namespace

// Only the outermost scope finds the counter at 0 and may take the hold; an inner one keeps m_held
// null and so releases nothing.
GroupView::ApplyScope::ApplyScope(GroupView& view) : m_view(view), m_held(nullptr)
{
    // Holds are a flag: a model held by someone else stays theirs. Only the
    // node itself is held, never its subtree.
    if (m_view.m_applying++ == 0 && m_view.model && !m_view.model->isHeld()) {
        m_held = m_view.model;
        m_held->Subject::holdNotifications();
    }
}

GroupView::ApplyScope::~ApplyScope()
{
    NodeModel* held = m_held;
    // The flag is cleared before update, which opens a scope of its own. If this scope took the
    // hold, the model is still held here, so the inner scope takes none and the notifications stay
    // back until the release below.
    if (--m_view.m_applying == 0 && m_view.m_refreshPending) {
        m_view.m_refreshPending = false;
        m_view.update(nullptr, nullptr);
    }
    // Last: what the held notifications do may delete the view.
    if (held)
        held->Subject::releaseNotifications();
}

GroupView::GroupView()
{
    registerSubjectPointer(&model);
}

// The flag goes false first, so calls still queued by postToView find the view gone. The model
// pointer is cleared before the children are destroyed, so a callback from their destruction sees
// no model.
GroupView::~GroupView()
{
    *m_alive = false;
    if (model)
        model->detach(this);
    model = nullptr;
    children.clear();
}

bool GroupView::createView(ui::Window* parent, int id, const ui::Rect& rect, const CString& caption)
{
    if (!create(parent, id, rect, ui::WS_CHILD))
        return false;
    setPaintMode(ui::PaintMode::Replace);
    if (parent)
        setFont(parent->getFont());
    show(false);
    if (!caption.IsEmpty())
        setText(ui::toUtf8(caption));
    return true;
}

// --- the value text

CString GroupView::getValueString() const
{
    return CString();
}

void GroupView::setValueString(const CString& text)
{
    // isModified compares with this text, so an override has to store it as well or call the base.
    originalValue = text;
}

bool GroupView::isModified() const
{
    return getValueString() != originalValue;
}

void GroupView::notifyValueChanged()
{
    if (isApplying() || !hasWindow())
        return;
    SaveCursor wait;
    notifyParent(0);
}

bool GroupView::takeListPick(const ui::Notification& n, const ui::Window* list)
{
    if (n.code != ui::CBN_SELCHANGE || n.source != list)
        return false;
    // While values are being applied the pick is still claimed with true, only not reported.
    if (!isApplying())
        postValueChanged();
    return true;
}

ui::Button* GroupView::addRadioButton(int id, bool first, const ui::Rect& r, const CString& text, bool checked)
{
    auto* b = new ui::Button;
    ui::Style style = ui::WS_CHILD | ui::WS_TABSTOP | ui::BS_AUTORADIOBUTTON;
    // A group of radio buttons runs until the next control with WS_GROUP, so the control that
    // follows the last button needs that style too if it is to stay outside.
    if (first)
        style |= ui::WS_GROUP;
    b->create(this, id, r, style, ui::toUtf8(text));
    b->setFont(getFont());
    b->setCheck(checked ? 1 : 0);
    addChild(b);
    return b;
}

FormDocument* GroupView::getDocument() const
{
    // The nearest host decides: the search ends there even when it answers null.
    for (const ui::Window* w = getParent(); w; w = w->getParent())
        if (const auto* host = dynamic_cast<const FormDocumentHost*>(w))
            return host->getFormDocument();
    return nullptr;
}

void GroupView::postValueChanged()
{
    postToView([this] { notifyValueChanged(); });
}

void GroupView::postToView(std::function<void()> call)
{
    // The posted lambda shares ownership of the flag and can therefore still read it after the
    // view is destroyed.
    std::shared_ptr<bool> alive = m_alive;
    // If the post fails, the call runs at once instead of being lost, so callers must allow for it
    // running before postToView returns.
    if (!ui::GuiThread::post([alive, call] {
            if (*alive)
                call();
        }))
        call();
}

// --- the model

void GroupView::setModel(NodeModel* newModel)
{
    // Detaching comes before the pointer changes, while the old model is still known. No values
    // are loaded here; the controls are filled by the next update.
    if (model)
        model->detach(this);
    model = newModel;
    if (model) {
        attachTo(model);
        rulesOk = model->isEnabled();
        m_stateOk = rulesOk;
    }
}

void GroupView::updateWithHint(AdvSubject* source, const Hint* hint)
{
    update(source, hint);
}

void GroupView::update(AdvSubject* /*subject*/, const Hint* hint)
{
    if (!model || !hasWindow())
        return;
    // Tested before the applying check, so this hint leaves no refresh pending.
    if (hint && hint->getId() == kHintPartFlags)
        return;
    if (isApplying()) {
        // However many requests arrive during one walk, this flag turns them into a single
        // refresh.
        m_refreshPending = true;
        return;
    }
    // The whole refresh is one walk; what the model tells meanwhile comes
    // when the scope ends, after which this view is not touched again.
    ApplyScope applying(*this);
    refresh();
}

void GroupView::refresh()
{
    if (!model || !hasWindow())
        return;
    hideFieldNotes();
    applyVisibilityMask();
    // For an unavailable node the controls keep the text they had.
    if (model->isAvailable())
        setValueString(model->getValueString());
    // An override of setValueString may lead to subjectGone, which clears model, so the pointer is
    // tested again.
    if (!model)
        return;
    CString caption = model->helpText() + model->title() + model->expandLinkText();
    if (!model->isEnabled()) {
        CString nok = " ***Rules NOK";
        ResourceMgmt::loadString(nok, kRulesNokTextId);
        caption += nok;
    }
    // Set before setCaption, which repaints at once through updateNow and so already draws the
    // frame in this state.
    m_stateOk = model->isEnabled();
    setCaption(caption);
    // Access has to follow the visibility mask, which enables each plain control it shows and
    // would undo the disabling done here.
    if (model->isReadWrite(false, -1, -1, false) && model->isVisible(false, -1, -1))
        applyAccessMask();
    else
        setAllReadOnly();
}

void GroupView::hideFieldNotes()
{
    // The lambda calls itself through a reference to the local walk, so it must not be kept beyond
    // this function.
    const std::function<void(ui::Window&)> walk = [&walk](ui::Window& w) {
        for (ui::Window* child : w.getChildren()) {
            if (auto* note = dynamic_cast<FieldNote*>(child))
                note->hideFor(note->getFieldId());
            else
                walk(*child);
        }
    };
    walk(*this);
}

std::function<void()> GroupView::byUser(std::function<void()> call)
{
    // The test is made when the call runs, not when it is wrapped. The wrapper keeps a bare this
    // pointer and must not outlive the view.
    return [this, call = std::move(call)] {
        if (!isApplying())
            call();
    };
}

bool GroupView::judgeLeftField(ui::Window& field, const CString& refusal, std::unique_ptr<FieldNote>& note,
                               int noteId)
{
    if (refusal.IsEmpty()) {
        if (note)
            note->hideFor(field.getId());
        return true;
    }
    if (model)
        setValueString(model->getValueString());
    // The caller keeps the note in its own pointer, so later refusals reuse the same one.
    if (!note)
        note = std::make_unique<FieldNote>(noteId, getParent());
    note->showFor(field, ui::toUtf8(refusal));
    return false;
}

void GroupView::subjectGone(AdvSubject* subject)
{
    AdvObserver::subjectGone(subject);
    // Only the loss of the model itself clears the pointer; from then on the methods that need a
    // model return early.
    if (model && static_cast<AdvSubject*>(model) == subject)
        model = nullptr;
}

// --- masks and access

void GroupView::applyVisibilityMask()
{
    if (!model || !hasWindow())
        return;
    show(true);
    const std::uint64_t mask = model->getFirstMaskBits(-1);
    for (int i = 0; i < getChildCount(); ++i) {
        ui::Window* child = children[static_cast<size_t>(i)].get();
        if (auto* nested = dynamic_cast<GroupView*>(child)) {
            // A nested view goes by its own model's mask; bit i of this mask is not used for it.
            nested->applyVisibilityMask();
            continue;
        }
        // A set bit hides: with mask 5 (binary 101) children 0 and 2 are hidden and disabled,
        // child 1 is shown and enabled. The index is tested first because shifting a 64-bit value
        // by 64 or more is undefined; children from 64 on stay visible.
        const bool hidden = i < 64 && (mask >> i & 1) != 0;
        child->show(!hidden);
        child->enable(!hidden);
    }
}

void GroupView::hideAll()
{
    if (!model)
        return;
    show(false);
    // Hiding the view's window does not hide controls that sit beside it, so each child is hidden
    // as well.
    for (auto& child : children) {
        if (auto* nested = dynamic_cast<GroupView*>(child.get())) {
            nested->hideAll();
            continue;
        }
        child->show(false);
        child->enable(false);
    }
}

void GroupView::applyAccessMask()
{
    if (!model)
        return;
    const std::uint64_t mask = model->accessMask64(-1);
    for (int i = 0; i < getChildCount(); ++i) {
        ui::Window* child = children[static_cast<size_t>(i)].get();
        // A set bit locks: with mask 6 (binary 110) children 1 and 2 are locked, 0 and 3 can be
        // changed. From index 64 on there is no bit and the child counts as writable.
        const bool writable = i >= 64 || (mask >> i & 1) == 0;
        if (auto* nested = dynamic_cast<GroupView*>(child)) {
            // The nested view's own mask counts only when this view's bit allows writing;
            // otherwise the nested view is locked as a whole.
            if (writable)
                nested->applyAccessMask();
            else
                nested->setAllReadOnly();
        } else if (auto* edit = dynamic_cast<ui::Edit*>(child)) {
            // Read-only instead of disabled, so the text can still be selected and scrolled.
            edit->setReadOnly(!writable);
        } else {
            child->enable(writable);
        }
    }
}

void GroupView::setAllReadOnly()
{
    if (!model)
        return;
    for (auto& child : children) {
        if (auto* nested = dynamic_cast<GroupView*>(child.get()))
            nested->setAllReadOnly();
        else if (auto* edit = dynamic_cast<ui::Edit*>(child.get()))
            edit->setReadOnly(true);
        else
            child->enable(false);
    }
}

// --- layout

ui::Rect GroupView::rectInView(const ui::Window& w) const
{
    const ui::Rect r = w.getRect();
    if (w.getParent() == this)
        return r;
    // A window beside the view has its rectangle in the parent's coordinates: with the view at
    // (100, 50), one at (110, 70) gives (10, 20). It must share the view's parent for this to
    // hold.
    const ui::Rect own = getRect();
    return r.offset(-own.left, -own.top);
}

void GroupView::placeInView(ui::Window& w, const ui::Rect& r)
{
    if (w.getParent() == this) {
        w.move(r);
        return;
    }
    // The inverse of rectInView: with the same view, (10, 20) goes back to (110, 70).
    const ui::Rect own = getRect();
    w.move(r.offset(own.left, own.top));
}

void GroupView::moveTo(int x, int y)
{
    // Controls inside the view go with it; siblings keep their place
    // relative to it.
    const ui::Rect own = getRect();
    for (auto& child : children) {
        if (auto* nested = dynamic_cast<GroupView*>(child.get())) {
            // A nested view beside this one is placed from its stored offset, not its present
            // position: x = 130 with offsetX = 12 puts it at 142.
            if (nested->getParent() != this)
                nested->moveTo(x + nested->offsetX, y + nested->offsetY);
            continue;
        }
        if (child->getParent() == this)
            continue;
        // The shift is measured from the old origin, which is why own is read before setPosition.
        // Moving the view from left 100 to x = 130 takes a control from 120 to 150.
        const ui::Rect r = child->getRect();
        child->move(r.offset(x - own.left, y - own.top));
    }
    setPosition({x, y});
    show(true);
}

int GroupView::measureText(const CString& text) const
{
    // One pixel is enough, since only the font's measurements are wanted. This way text can be
    // measured outside onPaint.
    ui::Image scratch = ui::Image::blank(1, 1, {0, 0, 0, 0});
    const auto painter = ui::paintOn(scratch);
    painter->setFont(getFont());
    return painter->textExtent(ui::toUtf8(text)).cx;
}

void GroupView::setCaption(const CString& text)
{
    if (!hasWindow())
        return;
    // onPaint leaves a gap of this width in the top line, so it is measured before the repaint.
    captionWidth = measureText(text);
    setText(ui::toUtf8(text));
    invalidate();
    updateNow();
}

void GroupView::relayout(int dx, int dy)
{
    widthGrowth = static_cast<std::uint16_t>(widthGrowth + dx);
    const int shiftY = childShiftX != 0 ? dy : 0;
    const ui::Rect own = getRect();
    auto ownTarget = [&] {
        ui::Rect r = ui::Rect::fromSize(0, 0, own.width(), own.height());
        if (framed)
            r = ui::Rect::fromSize(0, 0, widthGrowth + getViewWidth(), getHeight());
        return r.offset(selfShiftX, dy);
    };
    // The child at growIndex widens by dx and those on one side of it make room. With growIndex 1,
    // dx 30, childShiftX 20, growsLeft false and three controls beside the view, child 0 moves
    // right by 20, child 1 moves by 20 and widens by 30, and child 2 moves by 50.
    if (growIndex >= 0) {
        for (int i = 0; i < getChildCount(); ++i) {
            ui::Window& child = *children[static_cast<size_t>(i)];
            // Controls inside the view move with it; only those beside it
            // take the view's own shift.
            const bool inside = child.getParent() == this;
            const int baseX = inside ? 0 : childShiftX;
            const int baseY = inside ? 0 : shiftY;
            ui::Rect r = rectInView(child);
            if (i == growIndex) {
                r = r.offset(baseX, baseY);
                r.right += dx;
            } else {
                const bool follows = growsLeft ? i < growIndex : i > growIndex;
                r = r.offset(baseX + (follows ? dx : 0), baseY);
            }
            placeInView(child, r);
        }
        move(ownTarget());
    }
    // Runs after the grow pass, so a control covered by both gets both changes.
    for (const WSM_Info& entry : sizeInfos)
        applySizeInfo(entry, dx, 0);
    if (growIndex < 0 && framed)
        move(ownTarget());
    invalidate();
}

void GroupView::addSizeInfo(int controlId, int horizontalMode, int verticalMode)
{
    sizeInfos.emplace_back(controlId, horizontalMode, verticalMode);
}

void GroupView::applySizeInfo(const WSM_Info& entry, int dx, int dy)
{
    ui::Window* control = nullptr;
    // Searches the windows inside the view, not the children list, so a control beside the view is
    // not found. The first match wins and an unknown id changes nothing.
    for (ui::Window* w : getChildren())
        if (w->getId() == entry.getControlId()) {
            control = w;
            break;
        }
    if (!control)
        return;
    control->move(sizedByInfo(control->getRect(), entry, dx, dy));
}

int GroupView::getControlWidth(int i) const
{
    const ui::Window* child = getChild(i);
    if (!child)
        return 0;
    // The client area leaves out the border, so an edit box gets 6 pixels more: a client width of
    // 100 counts as 106.
    return child->getClientRect().width() + (isEditBox(child) ? 6 : 0);
}

int GroupView::getControlHeight(int i) const
{
    const ui::Window* child = getChild(i);
    if (!child)
        return 0;
    return child->getClientRect().height() + (isEditBox(child) ? 6 : 0);
}

int GroupView::getChildHeight(int i) const
{
    const ui::Window* child = getChild(i);
    // An edit box counts as 0 here, so getTotalHeight sums only the other controls.
    if (!child || isEditBox(child))
        return 0;
    return child->getClientRect().height();
}

int GroupView::sumHeight(bool withEditMargins) const
{
    int height = getMarginY() + getRowHeight();
    // An unavailable group gets a fixed 100 in place of its controls' heights.
    if (model && !model->isAvailable())
        return height + 100 + getExtraHeight();
    for (int i = 0; i < getChildCount(); ++i)
        height += withEditMargins ? getControlHeight(i) : getChildHeight(i);
    // The extra height counts twice once a model is set. Margin 8, row 20, controls of 26 and 20
    // and extra 5 give 84 with a model and 79 without.
    return height + (model ? 2 : 1) * getExtraHeight();
}

int GroupView::getHeight() const
{
    return sumHeight(true);
}

int GroupView::getTotalHeight() const
{
    return sumHeight(false);
}

// --- children

void GroupView::addChild(ui::Window* child)
{
    // The view owns the control from here on. The order of these calls fixes the mask bits: the
    // third child added answers to bit 2.
    if (child)
        children.emplace_back(child);
}

ui::Window* GroupView::getChild(int i) const
{
    if (i < 0 || i >= getChildCount())
        return nullptr;
    return children[static_cast<size_t>(i)].get();
}

CString GroupView::spacesToDots(const CString& text)
{
    CString out = text;
    out.Replace(' ', static_cast<char>(183));
    return out;
}

CString GroupView::dotsToSpaces(const CString& text)
{
    CString out = text;
    // Each character 183 becomes a blank, also one that did not come from spacesToDots.
    out.Replace(static_cast<char>(183), ' ');
    return out;
}

// --- drawing

void GroupView::drawStateFrame(bool ok)
{
    if (!framed)
        return;
    m_stateOk = ok;
    invalidate();
}

void GroupView::refreshStateFrame()
{
    if (!model)
        return;
    const bool ok = model->isEnabled();
    // Repaints only when the model's answer differs from the one kept in rulesOk.
    if (ok != rulesOk) {
        rulesOk = ok;
        drawStateFrame(ok);
    }
}

void GroupView::onPaint(ui::Painter& painter)
{
    const ui::Rect client = getClientRect();
    const ui::Color face = ui::systemColor(ui::SystemColor::ButtonFace);
    painter.fillRect(client, face);
    ui::Rect work = client;
    // The top line is lowered so that the caption, drawn from y = 0, sits across it. The right
    // edge gives up one pixel for the light line: in a client 200 wide the dark line is at 198 and
    // the light one at 199.
    work.top += 6;
    work.right -= 1;
    if (framed) {
        const ui::Color shadow = ui::systemColor(ui::SystemColor::ButtonShadow);
        const ui::Color light = ui::systemColor(ui::SystemColor::Window);
        const int gapFrom = work.left + 10;
        // The top line is broken for the caption: with captionWidth 80 the gap runs from 10 to 90.
        const int gapTo = work.left + captionWidth + 10;
        painter.setPen(shadow);
        painter.drawLine({work.left, work.top}, {gapFrom, work.top});
        painter.drawLine({gapTo, work.top}, {work.right - 1, work.top});
        painter.drawLine({work.right - 1, work.top}, {work.right - 1, work.bottom - 2});
        painter.drawLine({work.left, work.bottom - 2}, {work.right - 1, work.bottom - 2});
        painter.drawLine({work.left, work.top}, {work.left, work.bottom - 2});
        painter.setPen(light);
        painter.drawLine({work.left + 1, work.top + 1}, {gapFrom, work.top + 1});
        painter.drawLine({gapTo, work.top + 1}, {work.right - 2, work.top + 1});
        painter.drawLine({work.right, work.top}, {work.right, work.bottom - 1});
        painter.drawLine({work.left, work.bottom - 1}, {work.right, work.bottom - 1});
        painter.drawLine({work.left + 1, work.top + 1}, {work.left + 1, work.bottom - 3});
    }
    const std::string text = getText();
    if (!text.empty()) {
        painter.setFont(getFont());
        painter.setTextColor(ui::systemColor(ui::SystemColor::WindowText));
        painter.drawText(ui::Point{12, 0}, " " + text + " ");
    }
    if (framed) {
        const bool ok = m_stateOk;
        const ui::Rect state{client.left + 2, client.top + 15, client.right - 3, client.bottom - 3};
        painter.setNoBrush();
        // With the rules met, the rectangle is drawn in the background colour and so cannot be
        // seen. It has no brush, as a fill would cover the caption and frame already drawn.
        painter.setPen(ok ? face : ui::Color::fromRgb(ui::RGB(255, 0, 0)));
        painter.drawRect(state);
    }
}
