/*
 * Checks the factory's decisions without the real views: the fixture registers a recording creator
 * under the class names it needs, and each recorder notes its name and arguments and returns a
 * dummy view. The tests then compare the recorded class, flag, shape and grid id, and read the
 * template from the model afterwards. Because the registry outlives a test, the fixture takes its
 * creators out at the end and puts built-in ones back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "views/forms/FormViews.h"
#include "views/framework/ResourceView.h"
#include "views/factory/ViewFactory.h"

#include "views/generic/ElementViews.h"
#include "views/tests/GroupViewFixture.h"

using namespace ui;

namespace {

// What a registered creator was given.
struct Made {
    std::string className;
    // Kept as a copy, since it is read after the factory has returned and its own arguments are
    // gone.
    ViewArgs args;
};

// A recording view of the class.
class RecordedView : public GroupView {
public:
    // One type stands in for many classes, so the name it carries tells them apart.
    explicit RecordedView(std::string name) : className(std::move(name)) {}
    std::string className;
};

class CountingResourceView : public ResourceView {
public:
    using ResourceView::ResourceView;
    // Counts the call and still does the real work.
    bool resetControls() override
    {
        ++resets;
        return ResourceView::resetControls();
    }
    int resets = 0;
};

// A class expected by a table case has to be listed here, apart from ResourceView, which the
// factory builds itself. Otherwise no recorder runs for it and make reports something else.
const char* const kClasses[] = {
    "FolderView",       "CheckBoxView",        "HorizCheckBoxView",    "TextView",
    "VerticalIdDetailView", "HorizIdDetailView", "TariffControlDetailView", "GridCtrlView",
    "BitView",          "ModemTimeWindowView", "RWStringView",         "MeterResetView",
    "ConfigurationView", "ResetStartTimeView", "ModemResetView",       "ControlMatrixView",
    "Resource2ndGenTestView",
};

class ViewFactoryTest : public GroupViewFixture {
protected:
    void SetUp() override
    {
        GroupViewFixture::SetUp();
        for (const char* name : kClasses)
            registerViewClass(name, [this, name](const ViewArgs& args) -> GroupView* {
                // The recorder captures the fixture, so it must not be called once the test is
                // over.
                made.push_back({name, args});
                return new RecordedView(name);
            });
    }
    void TearDown() override
    {
        // An empty creator takes the class out of the registry. This has to happen before the
        // fixture is destroyed, as the recorders point into it.
        for (const char* name : kClasses)
            registerViewClass(name, {});
        // Registered by one test alone, with a creator that refers to that test's local variables.
        registerViewClass("GSMFieldView", {});
        // The real views again for the tests after this one.
        registerElementViews();
        registerFormViews();
        GroupViewFixture::TearDown();
    }
    // The class made for the node, "" for none.
    std::string make(NodeModel& node, std::uint16_t position, NodeModel* source = nullptr)
    {
        // The view is deleted when this function returns; what remains of it is the entry in made.
        std::unique_ptr<GroupView> view(createGroupView(&node, nullptr, position, source));
        if (!view)
            return "";
        if (auto* recorded = dynamic_cast<RecordedView*>(view.get()))
            return recorded->className;
        // A question mark stands for a view that is neither recorded nor a resource view, so it
        // matches no expected name.
        return dynamic_cast<ResourceView*>(view.get()) ? "ResourceView" : "?";
    }

    std::vector<Made> made;
};

struct Case {
    std::uint16_t code;
    bool resourceModel;
    std::uint16_t position;
    const char* orientation;
    const char* className;
    // Compared for resource models alone; the 0 in the plain node rows is not checked.
    int templateId; // the model's dialog id afterwards (starts at 4242)
    int flag;
};

TEST_F(ViewFactoryTest, CodeToClassAndTemplate)
{
    const Case cases[] = {
        {4, false, 2, "", "TextView", 0, 0},
        {4, true, 2, "", "TextView", 4242, 0},
        {7, false, 1, "", "CheckBoxView", 0, 0},
        {7, false, 2, "", "HorizCheckBoxView", 0, 0},
        {7, false, 2, "_VERTICAL_", "CheckBoxView", 0, 0},
        {9, false, 1, "_HORIZONTAL_", "HorizCheckBoxView", 0, 0},
        {9, false, 1, "_horizontal_", "CheckBoxView", 0, 0},
        {100, false, 1, "", "VerticalIdDetailView", 0, 0},
        {100, false, 0, "", "HorizIdDetailView", 0, 0},
        {101, false, 2, "", "HorizIdDetailView", 0, 1},
        {102, false, 2, "", "TariffControlDetailView", 0, 0},
        {108, false, 2, "", "TariffControlDetailView", 0, 1},
        {105, false, 2, "", "GridCtrlView", 0, 0},
        {326, false, 2, "", "BitView", 0, 0},
        {326, true, 2, "", "BitView", 4242, 0},
        {301, false, 2, "", "", 0, 0},
        {301, true, 2, "", "ModemTimeWindowView", 25104, 0},
        {303, true, 2, "", "RWStringView", 25122, 0},
        {320, true, 2, "", "MeterResetView", 25324, 0},
        {330, true, 2, "", "ConfigurationView", 25474, 0},
        {376, true, 2, "", "ModemResetView", 27860, 0},
        {393, true, 2, "", "ResetStartTimeView", 27860, 0},
        {325, true, 2, "", "ControlMatrixView", 4242, 0},
        {300, true, 2, "", "ResourceView", 4242, 0},
        {356, true, 2, "", "Resource2ndGenTestView", 25129, 0},
        {2, true, 2, "", "Resource2ndGenTestView", 25129, 0},
        {356, false, 2, "", "", 0, 0},
        {320, false, 2, "", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " position " << c.position << " " << c.orientation);
        std::unique_ptr<NodeModel> node;
        // Kept beside the owning pointer, because the dialog id is read through the resource type
        // after the view is made.
        FakeResourceModel* resource = nullptr;
        if (c.resourceModel) {
            auto m = std::make_unique<FakeResourceModel>(c.code, 4242);
            resource = m.get();
            node = std::move(m);
        } else {
            node = std::make_unique<FakeNode>(c.code);
        }
        node->setOrientation(c.orientation);
        // Emptied so that the first entry belongs to this case. It stays empty where no recorder
        // ran, and the flag is not compared then.
        made.clear();
        EXPECT_EQ(make(*node, c.position), c.className);
        if (resource)
            EXPECT_EQ(resource->getDialogId(), c.templateId);
        if (!made.empty())
            EXPECT_EQ(made[0].args.flag, c.flag);
        // The third of the five grid codes takes the third id. Using at makes an empty list fail
        // with an exception instead of reading past the end.
        if (c.code == 105)
            EXPECT_EQ(made.at(0).args.gridId, 25033);
    }
}

TEST_F(ViewFactoryTest, TemplateOfModemTimeWindowSticks)
{
    // By its code this model would get MeterResetView on 25324; the template it already holds
    // decides instead.
    FakeResourceModel m(320, 25104);
    EXPECT_EQ(make(m, 2), "ModemTimeWindowView");
    EXPECT_EQ(m.getDialogId(), 25104);
}

TEST_F(ViewFactoryTest, FolderTakesTheLayoutSourcesShapeOnlyAtTheTop)
{
    FakeNode folder(1);
    FakeNode source;
    source.getOrCreateShape()->layoutWidth = 640;
    ASSERT_EQ(make(folder, 1, &source), "FolderView");
    EXPECT_TRUE(made.back().args.top);
    EXPECT_EQ(made.back().args.variant, 0);
    EXPECT_EQ(made.back().args.shape.layoutWidth, 640);

    FakeNode fresh;
    // A source that was never asked for a shape, so the width must come from the default and not
    // from the 640 used before.
    make(folder, 1, &fresh);
    EXPECT_EQ(made.back().args.shape.layoutWidth, 550) << "a source without a shape gets the default one";

    FakeNode second(19);
    // The same source with width 640 is passed, but at position 2 it is ignored and the default
    // shape remains.
    make(second, 2, &source);
    EXPECT_FALSE(made.back().args.top);
    EXPECT_EQ(made.back().args.variant, 1);
    EXPECT_EQ(made.back().args.shape.layoutWidth, 550);
    EXPECT_EQ(made.back().args.shape.leftMargin, 180);
}

TEST_F(ViewFactoryTest, UnregisteredClassesFallBack)
{
    // Takes out the recorder that SetUp put in. The template must then be the diagnostic view's
    // 25129, not the 25324 of the class that was chosen first.
    registerViewClass("MeterResetView", {});
    FakeResourceModel m(320, 0);
    EXPECT_EQ(make(m, 2), "Resource2ndGenTestView");
    EXPECT_EQ(m.getDialogId(), 25129);

    // With the diagnostic class gone too, the factory builds the plain resource view itself.
    registerViewClass("Resource2ndGenTestView", {});
    FakeResourceModel other(356, 0);
    EXPECT_EQ(make(other, 2), "ResourceView") << "a plain resource view stands in for the diagnostic view";
    // A plain node has no fallback, as the diagnostic view needs a resource model; the result is
    // null and make gives an empty name.
    registerViewClass("TextView", {});
    FakeNode plain(4);
    EXPECT_EQ(make(plain, 2), "");
}

TEST_F(ViewFactoryTest, GsmFieldViewIsResetOnceAndBuiltHidden)
{
    HostDialog& host = pane();
    int resets = -1;
    registerViewClass("GSMFieldView", [&](const ViewArgs& args) -> GroupView* {
        // The cast holds because code 302 is chosen for resource models alone.
        auto* v = new CountingResourceView(static_cast<ResourceViewModel*>(args.model), args.parent, false);
        // Counting starts after construction, so the 1 expected below is the factory's own call.
        v->resets = 0;
        return v;
    });
    FakeResourceModel m(302, 0);
    // Called directly instead of through make, because the view has to live on for the checks and
    // needs a real parent.
    std::unique_ptr<GroupView> view(createGroupView(&m, &host, 2, nullptr));
    auto* gsm = dynamic_cast<CountingResourceView*>(view.get());
    ASSERT_NE(gsm, nullptr);
    resets = gsm->resets;
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(m.getDialogId(), 25119);
    EXPECT_EQ(gsm->getId(), ResourceView::kViewId);
    EXPECT_FALSE(gsm->isVisible());
}

} // namespace
