/*
 * Drives the scope objects that show a text in a status bar pane and put the former text back when
 * they end. The fixture installs a fake bar, a hand-moved clock and a small string table in place
 * of the program's own, so texts and timing are exact. The progress variant counts steps, fills
 * the count or percentage into its format and drops texts that come too soon after the last one
 * shown.
 */
#include <gtest/gtest.h>

#include "base/ProgressSaveStatusBar.h"

#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

#include "base/AdvSubject.h"
#include "base/SaveStatusBar.h"
#include "platform/Clock.h"
#include "platform/StringTable.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class FakeStatusBar : public StatusBarControl {
public:
    CString getPaneText(int pane) const override
    {
        // A pane never written reads as empty, which is why pane 1 is restored to "" below.
        auto it = panes.find(pane);
        return it == panes.end() ? CString() : it->second;
    }
    void setPaneText(int pane, const CString& text) override
    {
        panes[pane] = text;
        // Keeps the history of pane 0 only; restored texts land in it too.
        if (pane == 0)
            shown.push_back(text.str());
    }

    std::map<int, CString> panes;
    std::vector<std::string> shown;
};

class StatusScopeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::setClockForTesting(&m_clock);
        // The finder looks at m_present at each call, so a test can make the bar appear or vanish.
        setStatusBarFinder([this] { return m_present ? &m_bar : nullptr; });
        m_bar.panes[0] = "Ready";
        ASSERT_TRUE(m_strings.parse("501 \"Reading the meter\"\r\n502 \"Read %d%%\"\r\n503 \"Object %d\"\r\n"
                                    "504 \"Bad %s\"\r\n"));
        m_previous = platform::setProgramModule(&m_strings);
    }
    // The clock, the finder and the string table all refer to members of this fixture, so they
    // must be unhooked before it is destroyed.
    void TearDown() override
    {
        platform::setProgramModule(m_previous);
        setStatusBarFinder(nullptr);
        platform::setClockForTesting(nullptr);
    }

    // Steps with the given pause before each, and what the pane showed.
    std::vector<std::string> run(ProgressSaveStatusBar& progress, int steps, std::uint64_t pauseMs)
    {
        // Drops what the constructor showed, so the result holds only the texts of the steps.
        m_bar.shown.clear();
        for (int i = 0; i < steps; ++i) {
            // The pause comes before the step, so it counts toward the time since the last shown
            // text even for the first step.
            m_clock.advance(pauseMs);
            progress.step();
        }
        return m_bar.shown;
    }

    platform::ManualClock m_clock{100000};
    FakeStatusBar m_bar;
    bool m_present = true;
    StringTable m_strings;
    HMODULE m_previous = nullptr;
};

} // namespace

TEST_F(StatusScopeTest, NestedScopesRestoreInReverseOrder)
{
    {
        SaveStatusBar outer("Connecting");
        EXPECT_EQ(m_bar.panes[0], "Connecting");
        {
            SaveStatusBar inner(501u);
            EXPECT_EQ(m_bar.panes[0], "Reading the meter");
            // Changes what is shown, not what is restored: the text saved at construction,
            // "Connecting", comes back.
            inner.setText("Reading 1.0.1.8.0.255");
            SaveStatusBar other("second pane", 1);
            EXPECT_EQ(m_bar.panes[1], "second pane");
        }
        EXPECT_EQ(m_bar.panes[0], "Connecting");
        EXPECT_EQ(m_bar.panes[1], "");
    }
    EXPECT_EQ(m_bar.panes[0], CString("Ready"));
}

TEST_F(StatusScopeTest, WithoutStatusBarNothingIsShownOrRestored)
{
    m_present = false;
    {
        SaveStatusBar scope("Connecting");
        ProgressSaveStatusBar progress("%d", 1, -1);
        EXPECT_FALSE(scope.hasStatusBar());
        EXPECT_FALSE(progress.hasStatusBar());
        // Both scopes looked for the bar when they were constructed and found none.
        m_present = true; // appearing later changes nothing for these scopes
        scope.setText("late");
        m_clock.advance(300);
        progress.step();
    }
    EXPECT_EQ(m_bar.panes[0], CString("Ready"));
    EXPECT_THAT(m_bar.shown, IsEmpty());
}

TEST_F(StatusScopeTest, KnownTotalShowsEachPercentageStepOnce)
{
    ProgressSaveStatusBar progress("%d%% read", 10, 200);
    // The constructor shows the format unfilled, with both percent signs still in place.
    EXPECT_EQ(m_bar.panes[0], "%d%% read"); // the format itself first
    // Steps 1, 21, 41 ... reach 0 %, 10 %, 20 % ...
    EXPECT_THAT(run(progress, 61, 201), ElementsAre("0% read", "10% read", "20% read", "30% read"));
    EXPECT_EQ(progress.getCounter(), 61);
    // The 61st step stands for 60 of 200, which is 30 %, so the next text is due at 30 + 10.
    EXPECT_EQ(progress.getNextPercentage(), 40);
}

TEST_F(StatusScopeTest, UnknownTotalShowsEveryStepthCount)
{
    ProgressSaveStatusBar progress(503u, 20, ProgressSaveStatusBar::UNKNOWN_TOTAL);
    EXPECT_EQ(m_bar.panes[0], "Object %d");
    // The 41 steps carry the counts 0 to 40, of which 0, 20 and 40 are multiples of the step.
    EXPECT_THAT(run(progress, 41, 300), ElementsAre("Object 0", "Object 20", "Object 40"));
}

TEST_F(StatusScopeTest, ZeroStepDoesNotDivide)
{
    ProgressSaveStatusBar unknown("%d", 0, -1);
    EXPECT_THAT(run(unknown, 3, 201), ElementsAre("0", "1", "2"));
    ProgressSaveStatusBar known("%d", 0, 50);
    // The later steps stand at 2 % and 4 % of 50, yet with a step of zero only the first
    // percentage is shown.
    EXPECT_THAT(run(known, 3, 201), ElementsAre("0"));
}

TEST_F(StatusScopeTest, TextsWithin200MsOfTheLastShownAreDropped)
{
    ProgressSaveStatusBar progress("%d", 1, -1);
    m_bar.shown.clear();
    // Exactly 200 ms is still too soon, so count 0 is dropped. One more millisecond lets "1"
    // through; 150 ms later "2" is dropped, and at 150 + 51 = 201 ms "3" is shown. Dropped steps
    // still advance the count.
    m_clock.advance(200); // not more than 200 ms after construction
    progress.step();
    m_clock.advance(1);
    progress.step();
    m_clock.advance(150);
    progress.step();
    m_clock.advance(51);
    progress.step();
    EXPECT_THAT(m_bar.shown, ElementsAre("1", "3"));

    // A clock that went backwards does not freeze the display.
    m_clock.set(10);
    progress.step();
    EXPECT_THAT(m_bar.shown, ElementsAre("1", "3", "4"));
}

TEST_F(StatusScopeTest, FormatByIdCountsAStepAndUnsafeFormatsAreShownUnfilled)
{
    ProgressSaveStatusBar progress("%d", 1, -1);
    m_clock.advance(300);
    // Unlike the constructor, this fills the count in at once and uses up count 0.
    progress.setFormatById(503);
    EXPECT_EQ(m_bar.panes[0], "Object 0");
    m_clock.advance(300);
    progress.setTextById(504); // the same operation
    // A count filled into %s would be read as a pointer, so this format is shown as it stands.
    EXPECT_EQ(m_bar.panes[0], "Bad %s");
    EXPECT_EQ(progress.getCounter(), 2);
}

TEST_F(StatusScopeTest, NotificationsOfAnObservedSubjectAreSteps)
{
    // Declared outside the scope, so the subject outlives its observer and can be asked for its
    // observers afterwards.
    AdvSubject reader;
    {
        ProgressSaveStatusBar progress("Record %d", 2, -1);
        reader.attach(&progress);
        m_bar.shown.clear();
        for (int i = 0; i < 5; ++i) {
            m_clock.advance(250);
            reader.notify();
        }
        EXPECT_THAT(m_bar.shown, ElementsAre("Record 0", "Record 2", "Record 4"));
    }
    // The progress object took itself off the subject when it ended; nobody called detach.
    EXPECT_EQ(reader.getObserverCount(), 0);
    EXPECT_EQ(m_bar.panes[0], CString("Ready"));
}
