#include <gtest/gtest.h>

#include <memory>

#include "base/Hint.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/ValueText.h"
#include "views/framework/GroupView.h"
#include "views/tests/GroupViewFixture.h"

using namespace ui;

namespace {

// Two edits, a combo box and a nested view with one edit; the value text
// is the three texts of the edits (the combo box is not part of it).
class QuadView : public GroupView {
public:
    QuadView(NodeModel* node, Window* parent)
    {
        setModel(node);
        createView(parent, 25140, Rect::fromSize(0, 0, 360, 150));
        framed = true;
        for (int i = 0; i < 2; ++i) {
            edits[i] = new Edit;
            edits[i]->create(this, 100 + i, Rect::fromSize(20, 20 + 24 * i, 100, 20),
                             WS_CHILD | WS_VISIBLE | WS_TABSTOP);
            addChild(edits[i]);
        }
        combo = new ComboBox;
        combo->create(this, 102, Rect::fromSize(20, 68, 100, 100), WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST);
        combo->addString("a");
        addChild(combo);
        nested = new GroupView;
        nested->setModel(node);
        nested->createView(this, 103, Rect::fromSize(140, 20, 200, 60));
        nested->show(true);
        inner = new Edit;
        inner->create(nested, 104, Rect::fromSize(10, 10, 100, 20), WS_CHILD | WS_VISIBLE);
        nested->addChild(inner);
        addChild(nested);
    }
    CString getValueString() const override
    {
        return valueText::join({toCp1252(edits[0]->getText()), toCp1252(edits[1]->getText()),
                                toCp1252(inner->getText())});
    }
    void setValueString(const CString& text) override
    {
        const auto fields = valueText::split(text);
        Edit* targets[3] = {edits[0], edits[1], inner};
        for (size_t i = 0; i < 3; ++i)
            targets[i]->setText(i < fields.size() ? toUtf8(fields[i]) : std::string());
        if (writeModelOnce) {
            writeModelOnce = false;
            getModel()->setValueString("rebuilt||");
        }
        GroupView::setValueString(text);
    }
    bool onNotify(const Notification& n) override
    {
        if (n.code == EN_CHANGE)
            notifyValueChanged();
        return true;
    }

    Edit* edits[2] = {};
    ComboBox* combo = nullptr;
    GroupView* nested = nullptr;
    Edit* inner = nullptr;
    bool writeModelOnce = false;
};

// Deletes the view when the model notifies, as a pane that rebuilds does.
class RebuildingPane : public AdvObserver {
public:
    explicit RebuildingPane(std::unique_ptr<QuadView>& view) : m_view(view) {}
    void updateWithHint(AdvSubject*, const Hint*) override
    {
        if (m_view) {
            m_view.reset();
            ++rebuilds;
        }
    }
    int rebuilds = 0;

private:
    std::unique_ptr<QuadView>& m_view;
};

class GroupViewTest : public GroupViewFixture {};

TEST_F(GroupViewTest, SharedLayoutValues)
{
    ViewDecl decl;
    decl.resetControlIds();
    EXPECT_EQ(decl.nextControlId(), 25132);
    EXPECT_EQ(decl.nextControlId(), 25133);
    decl.resetControlIds();
    EXPECT_EQ(decl.nextControlId(), 25132);
    decl.setMinViewWidth(600);
    EXPECT_EQ(decl.getViewWidth(), 600);
    decl.setMinViewWidth(550);
    EXPECT_EQ(decl.getViewWidth(), 600);
    ViewDecl::setColumnWidths({"40", "x"});
    EXPECT_EQ(decl.getSizeByIndex(0), 40);
    EXPECT_EQ(decl.getSizeByIndex(-1), 15);
    EXPECT_EQ(decl.getSizeByIndex(2), 15);
    ViewDecl::setColumnWidths({});
    EXPECT_EQ(ViewDecl::lineCountForLength(180), 3);
}

TEST_F(GroupViewTest, LoadsByPositionAndReportsTypingWithItsId)
{
    HostDialog& host = pane();
    FakeNode node;
    node.value = "a||c\\|d";
    auto view = std::make_unique<QuadView>(&node, &host);
    place(view);
    EXPECT_EQ(test::shownText(*view->edits[0]), "a");
    EXPECT_EQ(test::shownText(*view->edits[1]), "");
    EXPECT_EQ(test::shownText(*view->inner), "c|d");
    EXPECT_FALSE(view->isModified());
    EXPECT_EQ(host.count(25140, 0), 0) << "loading values reports no change";

    act(*view->edits[1], "7");
    EXPECT_EQ(host.count(25140, 0), 1);
    EXPECT_TRUE(view->isModified());
    EXPECT_EQ(view->getValueString(), "a|7|c\\|d");
}

TEST_F(GroupViewTest, MasksHideDisableAndLockChildren)
{
    HostDialog& host = pane();
    FakeNode node;
    mask(node, 0x2, 0x9); // hide child 1; lock children 0 and 3 (the nested view)
    auto view = std::make_unique<QuadView>(&node, &host);
    place(view);
    EXPECT_TRUE(view->edits[0]->isVisible());
    EXPECT_TRUE(view->edits[0]->isReadOnly());
    EXPECT_FALSE(view->edits[1]->isVisible());
    EXPECT_FALSE(view->edits[1]->isEnabled());
    EXPECT_TRUE(view->combo->isEnabled());
    EXPECT_TRUE(view->inner->isReadOnly()) << "a locked nested view is all read-only";

    FakeNode other;
    mask(other, 0, 0x4);
    auto second = std::make_unique<QuadView>(&other, &host);
    place(second);
    EXPECT_FALSE(second->combo->isEnabled());
    EXPECT_FALSE(second->edits[0]->isReadOnly());
}

TEST_F(GroupViewTest, RulesNokCaptionAndRedStateFrame)
{
    HostDialog& host = pane();
    FakeNode node;
    node.setTitle("Limits");
    node.enabled = false;
    auto view = std::make_unique<QuadView>(&node, &host);
    place(view);
    EXPECT_EQ(view->getText(), "Limits ***Rules NOK");
    const Color red = Color::fromRgb(RGB(255, 0, 0));
    EXPECT_EQ(test::pixelAt(*view, {2, 80}), red);

    node.enabled = true;
    view->refreshStateFrame();
    test::pump();
    EXPECT_EQ(test::pixelAt(*view, {2, 80}), systemColor(SystemColor::ButtonFace));
}

TEST_F(GroupViewTest, PartFlagsHintDoesNotRefresh)
{
    HostDialog& host = pane();
    FakeNode node;
    node.value = "1|2|3";
    auto view = std::make_unique<QuadView>(&node, &host);
    place(view);
    node.value = "4|5|6";
    const Hint flags(GroupView::kHintPartFlags);
    node.notify(&node, &flags);
    EXPECT_EQ(test::shownText(*view->edits[0]), "1");
    const Hint value(NodeModel::kHintValueChanged);
    node.notify(&node, &value);
    EXPECT_EQ(test::shownText(*view->edits[0]), "4");
}

TEST_F(GroupViewTest, ModelRebuiltDuringTheWalkWaitsForItsEnd)
{
    HostDialog& host = pane();
    FakeNode node;
    node.value = "1|2|3";
    auto view = std::make_unique<QuadView>(&node, &host);
    RebuildingPane rebuilding(view);
    rebuilding.attachTo(&node);
    view->moveTo(0, 0);
    view->writeModelOnce = true;
    // The model is written from inside the walk; the pane deletes the view
    // only once the walk is over.
    view->update(nullptr, nullptr);
    EXPECT_EQ(rebuilding.rebuilds, 1);
    EXPECT_EQ(view, nullptr);
    EXPECT_EQ(node.value, "rebuilt||");
    node.detach(&rebuilding);
}

TEST_F(GroupViewTest, UnavailableGroupIsOneHundredFortyHigh)
{
    HostDialog& host = pane();
    FakeNode node;
    node.available = false;
    auto view = std::make_unique<QuadView>(&node, &host);
    EXPECT_EQ(view->getHeight(), 140);
    node.available = true;
    EXPECT_GT(view->getHeight(), 140);
}

} // namespace
