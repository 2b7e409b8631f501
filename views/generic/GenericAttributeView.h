#pragma once
// A composite attribute as a framed group of element views, one per member
// model, stacked from top to bottom; each member view is made by the view
// factory (the maker it is given) as the pane would make it for that member
// alone. The value text
// is the members' texts joined by the section sign.
#include <memory>

#include "views/framework/GroupView.h"
#include "views/framework/ViewRegistry.h"

class GenericAttributeView : public GroupView {
public:
    static constexpr int kViewId = 5;
    static constexpr int kMemberLeft = 40;
    static constexpr int kFirstMemberTop = 20;

    GenericAttributeView(NodeModel* model, ui::Window* parent, GroupViewMaker makeMember);
    ~GenericAttributeView() override;

    CString getValueString() const override;
    void setValueString(const CString& text) override;
    bool isModified() const override;
    bool showChildren(bool show);
    bool enableChildren(bool enable);

    int getViewWidth() const override { return 800; }
    int getExtraHeight() const override { return 0; }
    int getHeight() const override { return m_nextTop > kFirstMemberTop ? m_nextTop : 60; }

    // Members rebuilt by the model: the member views are made again (after
    // the current call has returned, since a member view may be on the
    // stack), then loaded.
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    GroupView* memberView(int i) const { return dynamic_cast<GroupView*>(getChild(i)); }

private:
    void buildMemberViews();

    GroupViewMaker m_makeMember = nullptr;
    int m_nextTop = kFirstMemberTop;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
