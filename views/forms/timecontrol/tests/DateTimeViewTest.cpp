#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "base/UTCConvert.h"
#include "viewmodelcat/framework/ComSpec.h"
#include "platform/Clock.h"
#include "ui/DateField.h"
#include "viewmodelcat/framework/ViewMaskElement.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/DateTimeModel.h"
#include "views/forms/timecontrol/DateTimeView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

// A document that records the jobs it is asked to run.
class RecordingDocument : public FormDocument {
public:
    struct Job {
        bool tree = false;
        BYTE load = 9, continuous = 9, partsOnly = 9;
        int viewCode = -1;
        std::vector<MorivaPart*> parts;
        CString modelText;
    };
    bool executeCommunication(ComSpec& job) override
    {
        Job seen;
        seen.load = job.isLoad();
        seen.continuous = job.isContinuous();
        seen.partsOnly = job.isPartsOnly();
        seen.viewCode = job.getViewCode();
        if (auto* tree = dynamic_cast<ServiceTreeComSpec*>(&job)) {
            seen.tree = true;
            for (int i = 0; i < tree->getPartCount(); ++i)
                seen.parts.push_back(tree->getPart(i));
        }
        if (model)
            seen.modelText = model->getValueString();
        jobs.push_back(seen);
        if (during)
            during();
        return true;
    }
    NodeModel* model = nullptr;
    std::function<void()> during;
    std::vector<Job> jobs;
};

class DateTimeViewTest : public FormFixture {
protected:
    static constexpr std::int64_t kNow = 1709649000; // 5 March 2024, 14:30 UTC

    void SetUp() override
    {
        FormFixture::SetUp();
        platform::setWallClockForTesting(&m_clock);
    }
    void TearDown() override
    {
        platform::setWallClockForTesting(nullptr);
        for (ViewMaskElement* e : m_masks)
            delete e;
        FormFixture::TearDown();
    }
    std::unique_ptr<DateTimeModel> clock(const CString& text)
    {
        auto m = make<DateTimeModel>("CLK01.SynchronisationSource.0", "TITLE=Clock");
        m->setValueString(text);
        return m;
    }
    // The text of a moment as the meter's clock holds it.
    static CString at(std::int64_t seconds)
    {
        UTCConvert value(true);
        value.setFromTime64(seconds);
        value.setHundredths(0);
        return value.toHexString();
    }
    void readOnly(NodeModel& m)
    {
        auto* e = new ViewMaskElement(0);
        e->setReadWrite(false, false);
        m_masks.push_back(e);
        m.insertMaskElement(e, -1);
    }
    static Window& item(DateTimeView& v, int id) { return *v.getContentDialog()->getItem(id); }
    static bool editorEnabled(DateTimeView& v)
    {
        return v.getEditor().getItem(DtsDateTimeManualSubDlg::kDateId)->isEnabled();
    }

    platform::FixedWallClock m_clock {kNow};
    std::vector<ViewMaskElement*> m_masks;
};

TEST_F(DateTimeViewTest, AModelTimeWithinAMinuteOfThePcsIsThePcsTime)
{
    struct Case {
        CString text;
        int mode;
        const char* stored;
    } cases[] = {
        {DateTimeView::kCurrentTimeMarker, 0, DateTimeView::kCurrentTimeMarker},
        {at(kNow - 60), 0, DateTimeView::kCurrentTimeMarker},
        {at(kNow + 60), 0, DateTimeView::kCurrentTimeMarker},
        {at(kNow + 61), 1, nullptr},
        {at(kNow - 3600), 1, nullptr},
        // Before 1970 the PC's clock has no such time: the user's own.
        {"07B20101050C0000FF8000FF", 1, nullptr},
        {"07E8030502FF1E00FF8000FF", 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.GetString());
        auto m = clock(c.text);
        auto v = form<DateTimeView>(*m);
        ASSERT_TRUE(v);
        test::pump();
        EXPECT_EQ(v->getMode(), c.mode);
        EXPECT_EQ(v->isChecked(DateTimeView::kCurrentTimeId), c.mode == 0);
        EXPECT_EQ(editorEnabled(*v), c.mode == 1);
        // A manual time is only shown: the model keeps it as it was.
        EXPECT_EQ(m->getValueString(), c.stored ? CString(c.stored) : c.text);
        if (c.mode == 0)
            EXPECT_EQ(v->getEditor().getValueText().Left(12), at(kNow).Left(12)) << "the editor shows the PC's time";
    }
}

TEST_F(DateTimeViewTest, TheClockLabelsTickWithTheWallClock)
{
    auto m = clock(DateTimeView::kCurrentTimeMarker);
    auto v = form<DateTimeView>(*m);
    ASSERT_TRUE(v);
    const std::string date = test::shownText(item(*v, DateTimeView::kDateLabelId));
    const std::string time = test::shownText(item(*v, DateTimeView::kTimeLabelId));
    EXPECT_EQ(date.size(), 10u);
    m_clock.set(kNow + 86400 + 1);
    v->onTimer(DateTimeView::kClockTimerId);
    EXPECT_NE(test::shownText(item(*v, DateTimeView::kDateLabelId)), date);
    EXPECT_NE(test::shownText(item(*v, DateTimeView::kTimeLabelId)), time);
}

TEST_F(DateTimeViewTest, ChoosingManualEnablesTheEditorAndWritesItsTime)
{
    auto m = clock(DateTimeView::kCurrentTimeMarker);
    auto v = form<DateTimeView>(*m);
    ASSERT_TRUE(v);
    test::click(item(*v, DateTimeView::kManualId), {5, 5});
    test::pump();
    EXPECT_EQ(v->getMode(), 1);
    EXPECT_TRUE(editorEnabled(*v));
    EXPECT_EQ(m->getValueString().Left(12), at(kNow).Left(12));
    test::click(item(*v, DateTimeView::kCurrentTimeId), {5, 5});
    test::pump();
    EXPECT_FALSE(editorEnabled(*v));
    EXPECT_EQ(m->getValueString(), DateTimeView::kCurrentTimeMarker);
}

TEST_F(DateTimeViewTest, TheTimeFieldAloneChangesTheTimeOfDayAndEnterReportsTheChange)
{
    auto m = clock(DateTimeView::kCurrentTimeMarker);
    auto v = form<DateTimeView>(*m);
    ASSERT_TRUE(v);
    test::click(item(*v, DateTimeView::kManualId), {5, 5});
    test::pump();
    ASSERT_EQ(m->getValueString().Left(14), at(kNow).Left(14));
    Window& time = *v->getEditor().getItem(DtsDateTimeManualSubDlg::kTimeId);
    focus(time);
    const int before = pane.writes;
    test::key(time, VK_HOME);
    test::key(time, VK_UP);
    test::pump();
    EXPECT_GT(pane.writes, before) << "the change is reported as it is made";
    EXPECT_EQ(m->getValueString(), at(kNow + 3600).Left(16) + "FF8000FF") << "the date stays, the hour moves";

    const int typed = pane.writes;
    test::key(time, VK_RETURN);
    test::pump();
    EXPECT_GT(pane.writes, typed) << "Enter reports too";
    EXPECT_TRUE(time.hasFocus()) << "and closes nothing";
}

TEST_F(DateTimeViewTest, SetNowPushesTheTextThenRunsOneWriteOfTheModelsParts)
{
    auto m = clock(at(kNow + 7200));
    RecordingDocument document;
    document.model = m.get();
    pane.document = &document;
    auto v = form<DateTimeView>(*m);
    ASSERT_TRUE(v);
    // An edit not reported yet: "Set now" reports it first.
    auto* date = v->getEditor().getItemAs<DateField>(DtsDateTimeManualSubDlg::kDateId);
    date->setValue({2024, 4, 1, 0, 0, 0});
    test::click(item(*v, DateTimeView::kSetNowId));
    test::pump();
    ASSERT_EQ(document.jobs.size(), 1u);
    const RecordingDocument::Job& job = document.jobs[0];
    EXPECT_TRUE(job.tree);
    EXPECT_EQ(job.load, 0);
    EXPECT_EQ(job.continuous, 0);
    EXPECT_EQ(job.viewCode, 0);
    EXPECT_EQ(job.partsOnly, 1);
    EXPECT_EQ(job.modelText.Left(8), "07E80401");
    ModelInfo parts;
    m->collectParts(parts);
    ASSERT_EQ(job.parts.size(), static_cast<size_t>(parts.getPartCount()));
    ASSERT_FALSE(job.parts.empty());
    for (int i = 0; i < parts.getPartCount(); ++i)
        EXPECT_EQ(job.parts[static_cast<size_t>(i)], parts.getPart(i));
    pane.document = nullptr;
}

TEST_F(DateTimeViewTest, SetNowWithoutADocumentSendsNothingAndSurvivesItsViewsDeletion)
{
    auto m = clock(at(kNow + 7200));
    auto v = form<DateTimeView>(*m);
    ASSERT_TRUE(v);
    test::click(item(*v, DateTimeView::kSetNowId));
    test::pump();

    RecordingDocument document;
    document.during = [&] { v.reset(); };
    pane.document = &document;
    auto* view = v.get();
    test::click(item(*view, DateTimeView::kSetNowId));
    test::pump();
    EXPECT_EQ(document.jobs.size(), 1u);
    EXPECT_FALSE(v);
    pane.document = nullptr;
}

TEST_F(DateTimeViewTest, AReadOnlyClockLocksEverythingAndStoresNothing)
{
    auto m = clock(at(kNow + 30));
    readOnly(*m);
    auto v = form<DateTimeView>(*m);
    ASSERT_TRUE(v);
    test::pump();
    EXPECT_EQ(v->getMode(), 0);
    EXPECT_FALSE(item(*v, DateTimeView::kSetNowId).isEnabled());
    EXPECT_FALSE(item(*v, DateTimeView::kManualId).isEnabled());
    EXPECT_FALSE(editorEnabled(*v));
    EXPECT_EQ(m->getValueString(), at(kNow + 30)) << "a read-only model keeps its text";
    EXPECT_EQ(pane.writes, 0);
}

} // namespace
