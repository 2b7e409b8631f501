/*
 * Clicks, types and steps through the integration period form and compares what it shows with the
 * "|" separated text its model holds. A test picks a meter, makes the model from such a text and
 * then opens the form on it, so the model outlives the form. Input reaches the windows as clicks
 * and keys, and test::pump() runs between the input and the checks on its result. The last test
 * also registers a host for configuration changes, which holds posted calls back until the test
 * runs them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationChange.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/IntegrationPeriodModel.h"
#include "views/forms/timecontrol/IntegrationPeriodView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {


class IntegrationPeriodViewTest : public FormFixture {
protected:
    std::unique_ptr<IntegrationPeriodModel> period(const char* value = "15|1|0|0|0|0|0|20|0") // 20 s is no default
    {
        auto m = make<IntegrationPeriodModel>("ITP02!LDP01!LDP03", "TITLE=Period");
        m->setValueString(value);
        return m;
    }
    static std::string field(const NodeModel& m, size_t i)
    {
        const std::vector<CString> fields = valueText::split(m.getValueString());
        return i < fields.size() ? fields[i].GetString() : "<none>";
    }
};

// A detent time beyond 1 to 60 minutes is refused beside its field, which
// keeps the time it showed.
TEST_F(IntegrationPeriodViewTest, TheDetentTimeIsKeptWithinItsRange)
{
    const std::pair<const char*, bool> cases[] = {{"0", false}, {"90", false}, {"99999", false}, {"30", true}};
    for (const auto& [typed, taken] : cases) {
        SCOPED_TRACE(typed);
        meter(classic({{6, 'P'}}, "B23")); // with demand
        auto m = period();
        auto v = form<IntegrationPeriodView>(*m);
        ASSERT_TRUE(v);
        Window& detent = *v->item(IntegrationPeriodView::kDetentId);
        ASSERT_TRUE(detent.isVisible() && detent.isEnabled());
        // Read before anything is typed, because a refused entry is expected to bring this very
        // text back.
        const std::string kept = taken ? typed : test::shownText(detent);
        focus(detent);
        static_cast<Edit&>(detent).setSel(0, -1);
        // The form's own text must still hold the old detent time after typing; the Tab below is
        // what commits or refuses the entry.
        const CString held = valueText::field(v->getValueString(), 7);
        act(detent, typed);
        test::pump();
        EXPECT_EQ(valueText::field(v->getValueString(), 7), held) << "not yet left";
        test::key(detent, VK_TAB);
        test::pump();
        EXPECT_EQ(test::shownText(detent), kept);
        EXPECT_EQ(field(*m, 7), kept);
        // A null note counts as not visible, so an accepted value passes whether the note is
        // absent or merely hidden.
        const ui::Window* note = v->getContentDialog()->getItem(IntegrationPeriodView::kDetentNoteId);
        EXPECT_EQ(note && note->isVisible(), !taken);
    }
}

TEST_F(IntegrationPeriodViewTest, AnAsynchronousTimeBaseTicksAndLocksPowerFail)
{
    meter(classic({{6, 'P'}}, "B23")); // with demand
    auto m = period();
    auto v = form<IntegrationPeriodView>(*m);
    ASSERT_TRUE(v);
    auto& powerFail = static_cast<Button&>(*v->item(IntegrationPeriodView::kPowerFailId));
    EXPECT_EQ(powerFail.getCheck(), BST_UNCHECKED);
    EXPECT_TRUE(powerFail.isEnabled());
    // One click turns both field 3 and field 5 from 0 to 1, and leaves the power-fail box checked
    // and locked.
    test::click(*v->item(IntegrationPeriodView::kAsynchronousId), {5, 5});
    test::pump();
    EXPECT_EQ(powerFail.getCheck(), BST_CHECKED);
    EXPECT_FALSE(powerFail.isEnabled());
    EXPECT_EQ(field(*m, 3), "1");
    EXPECT_EQ(field(*m, 5), "1");
}

TEST_F(IntegrationPeriodViewTest, SoftwareP01ShowsTheDefaultDetent)
{
    for (const char* version : {"P01", "P05"}) {
        SCOPED_TRACE(version);
        meter(familyPQR({{6, 'P'}}, version));
        auto m = period();
        auto v = form<IntegrationPeriodView>(*m);
        ASSERT_TRUE(v);
        const auto* button = dynamic_cast<Button*>(v->item(IntegrationPeriodView::kDetentDefaultId));
        ASSERT_NE(button, nullptr);
        const bool p01 = CString(version) == "P01";
        // Both versions get the same text with 0 in field 8. P01 shows the default as checked all
        // the same and locks the detent edit; P05 follows the field.
        EXPECT_EQ(button->getCheck() == BST_CHECKED, p01) << "field 8 says 0";
        EXPECT_EQ(v->item(IntegrationPeriodView::kDetentId)->isEnabled(), !p01);
    }
}

// Refreshes the tree as the program does: the form goes.
class DeletingHost : public ConfigurationChangeHost {
public:
    void refreshActiveDocument() override
    {
        ++refreshes;
        // Calling an empty std::function throws, so a host without a drop action just counts.
        if (drop)
            drop();
    }
    // Keeps the call instead of running it, which lets the test look at the form between the
    // change and the refresh.
    void postToGuiThread(std::function<void()> call) override { posted.push_back(std::move(call)); }
    std::function<void()> drop;
    std::vector<std::function<void()>> posted;
    int refreshes = 0;
};

TEST_F(IntegrationPeriodViewTest, ARefreshThatDeletesTheFormIsSafe)
{
    meter(classic({{6, 'P'}}, "B23")); // with demand
    auto m = period();
    auto v = form<IntegrationPeriodView>(*m);
    ASSERT_TRUE(v);
    DeletingHost host;
    // Captures the form's pointer by reference, so running the refresh destroys the form that
    // caused it.
    host.drop = [&] { v.reset(); };
    setConfigurationChangeHost(&host);
    GroupComboBox& list = v->getPeriodList();
    test::key(list, VK_DOWN);
    test::pump();
    EXPECT_NE(field(*m, 0), "15") << "the new length reached the model";
    ASSERT_EQ(host.posted.size(), 1u) << "the refresh waits until the handler is done";
    EXPECT_TRUE(v);
    // Stands in for the GUI thread's later turn: the key handler has returned by now, so the form
    // can go without code of its own still running.
    for (auto& call : host.posted)
        call();
    test::pump();
    EXPECT_EQ(host.refreshes, 1);
    EXPECT_FALSE(v);
    // The host is a local object, so its registration ends before it goes out of scope.
    setConfigurationChangeHost(nullptr);
}

} // namespace
