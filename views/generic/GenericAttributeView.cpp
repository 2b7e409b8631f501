#include "views/generic/GenericAttributeView.h"

#include <vector>

#include "base/Hint.h"
#include "ui/GuiThread.h"
#include "viewmodelcat/generic/FirstGenModels.h"
#include "viewmodelcat/framework/ValueText.h"

namespace {

constexpr int kHintMembersRebuilt = 8;

} // namespace

GenericAttributeView::GenericAttributeView(NodeModel* boundModel, ui::Window* parent, GroupViewMaker makeMember)
    : m_makeMember(makeMember)
{
    setModel(boundModel);
    const CString caption = model ? model->helpText() + model->title() : CString();
    if (!createView(parent, kViewId, ui::Rect{}, caption))
        return;
    buildMemberViews();
    framed = true;
}

GenericAttributeView::~GenericAttributeView()
{
    *m_alive = false;
}

void GenericAttributeView::buildMemberViews()
{
    children.clear();
    m_nextTop = kFirstMemberTop;
    const auto* group = dynamic_cast<const GroupViewModelBase*>(model);
    for (int i = 0; group && i < group->getMemberCount(); ++i) {
        NodeModel* member = group->getMember(i);
        GroupView* view = member && m_makeMember ? m_makeMember(member, this, static_cast<std::uint16_t>(i), nullptr) : nullptr;
        if (!view)
            continue;
        view->setOffset(kMemberLeft, m_nextTop);
        view->moveTo(kMemberLeft, m_nextTop);
        addChild(view);
        m_nextTop += view->getHeight() + 10;
    }
    move(ui::Rect::fromSize(0, 0, getViewWidth(), getHeight()));
}

void GenericAttributeView::updateWithHint(AdvSubject* source, const Hint* hint)
{
    if (hint && hint->getId() == kHintMembersRebuilt) {
        std::shared_ptr<bool> alive = m_alive;
        auto rebuild = [alive, this] {
            if (!*alive)
                return;
            buildMemberViews();
            update(nullptr, nullptr);
        };
        if (!ui::GuiThread::post(rebuild))
            rebuild();
        return;
    }
    GroupView::updateWithHint(source, hint);
}

CString GenericAttributeView::getValueString() const
{
    CString out;
    for (int i = 0; i < getChildCount(); ++i) {
        if (i > 0)
            out += GroupViewModelBase::kMemberSeparator;
        if (const GroupView* v = memberView(i))
            out += v->getValueString();
    }
    return out;
}

void GenericAttributeView::setValueString(const CString& text)
{
    GroupView::setValueString(text);
    std::vector<CString> fields;
    int start = 0;
    for (;;) {
        const int at = text.Find(GroupViewModelBase::kMemberSeparator, start);
        if (at < 0) {
            fields.push_back(text.Mid(start));
            break;
        }
        fields.push_back(text.Mid(start, at - start));
        start = at + 1;
    }
    for (int i = 0; i < getChildCount(); ++i)
        if (GroupView* v = memberView(i))
            v->setValueString(i < static_cast<int>(fields.size()) ? fields[static_cast<size_t>(i)] : CString());
}

bool GenericAttributeView::isModified() const
{
    for (int i = 0; i < getChildCount(); ++i)
        if (const GroupView* v = memberView(i); v && v->isModified())
            return true;
    return false;
}

bool GenericAttributeView::showChildren(bool show)
{
    for (int i = 0; i < getChildCount(); ++i)
        if (GroupView* v = memberView(i))
            v->show(show);
    return false;
}

bool GenericAttributeView::enableChildren(bool enable)
{
    for (int i = 0; i < getChildCount(); ++i)
        if (GroupView* v = memberView(i))
            v->enable(enable);
    return false;
}
