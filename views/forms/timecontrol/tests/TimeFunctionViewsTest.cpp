/*
 * Tests two time function forms: the astronomical clock and the start time of the reset. The
 * clock's model holds 13 fields joined by "|", with coordinates as whole thousandths of a degree,
 * while the form shows them as decimal degrees. The tests type or click in the form and then
 * compare the model's text, so each check covers display, range check and conversion together.
 * SetUp() gives the meter its identity before a test makes its model.
 */
#include <gtest/gtest.h>

#include <string>

#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/AstronomicalClockModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/ResetStartTimeModel.h"
#include "views/forms/timecontrol/AstronomicalClockView.h"
#include "views/forms/timecontrol/ResetStartTimeView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

// 47168 is shown as 47.168 and -8517 as -8.517. The fields 1|5|10|-10 belong to the first signal,
// and the closing 30|1 is the timeout with its box ticked.
constexpr const char* kSite = "47168|-8517|60|1|5|10|-10|0|0|0|0|30|1";

class TimeFunctionViewsTest : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        // Starts with 45 zeros and sets the positions that matter here; the base SetUp() has to
        // run first.
        std::string designation(45, '0');
        designation[0] = 'P';
        designation[7] = 'T';
        designation[32] = 'G';
        designation[36] = 'L';
        identity(designation.c_str(), "P05");
    }
    std::unique_ptr<AstronomicalClockModel> astro(const char* text)
    {
        auto m = make<AstronomicalClockModel>("ASC01!ASS01!ASS02!CSC01!CSC02!CLK01", "TITLE=Astro");
        m->setValueString(text);
        return m;
    }
    static Window& item(Res2ndGenView& v, int id) { return *v.getContentDialog()->getItem(id); }
    static std::string shown(Res2ndGenView& v, int id) { return test::shownText(item(v, id)); }
    // Selecting the old text makes the typed one replace it, and Tab leaves the edit, which is
    // when the form takes or refuses the value.
    void typeAndLeave(Res2ndGenView& v, int id, const char* typed)
    {
        Window& edit = item(v, id);
        focus(edit);
        static_cast<Edit&>(edit).setSel(0, -1);
        act(edit, typed);
        test::key(edit, VK_TAB);
        test::pump();
    }
};

TEST_F(TimeFunctionViewsTest, TheAstronomicalClockShowsDegreesAndSendsThousandths)
{
    auto m = astro(kSite);
    ASSERT_TRUE(m->isAvailable());
    ASSERT_EQ(m->getValueString(), kSite);
    auto v = form<AstronomicalClockView>(*m);
    ASSERT_TRUE(v);
    EXPECT_EQ(shown(*v, AstronomicalClockView::kLatitudeId), "47.168");
    EXPECT_EQ(shown(*v, AstronomicalClockView::kLongitudeId), "-8.517");
    // Opening must not change the coordinates by converting them to degrees and back.
    EXPECT_EQ(v->getValueString(), kSite);
    // A coordinate finer than thousandths is refused beside its field,
    // never rounded to them.
    struct Case {
        int id;
        const char* typed;
        const char* shownAfter;
        // The expected beginning of the model's text; an expected note of "" means that none is
        // shown.
        const char* sent;
        const char* note;
    } cases[] = {
        {AstronomicalClockView::kLatitudeId, "47.1676", "47.168", "47168|",
         "\"47.1676\" is not taken: enter a number from -90 to 90 in steps of 0.001."},
        {AstronomicalClockView::kLatitudeId, "47.1", "47.100", "47100|", ""},
        {AstronomicalClockView::kLongitudeId, "-8.5174", "-8.517", "47100|-8517|",
         "\"-8.5174\" is not taken: enter a number from -180 to 180 in steps of 0.001."},
        {AstronomicalClockView::kLatitudeId, "-0.001", "-0.001", "-1|", ""},
    };
    // The cases share one form and build on each other: the longitude case expects the 47100 that
    // the latitude case before it stored.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        typeAndLeave(*v, c.id, c.typed);
        EXPECT_EQ(shown(*v, c.id), c.shownAfter);
        // Compares as many characters as are expected. For "-0.001" that is "-1|", which shows
        // that the sign survives although the whole degrees are 0.
        EXPECT_EQ(m->getValueString().Left(static_cast<int>(std::string(c.sent).size())), c.sent);
        EXPECT_EQ(noteBeside(item(*v, c.id)), c.note);
    }
}

TEST_F(TimeFunctionViewsTest, ClearingASignalZeroesAndLocksItsValuesAndTheTimeoutFollowsItsBox)
{
    auto m = astro(kSite);
    auto v = form<AstronomicalClockView>(*m);
    ASSERT_TRUE(v);
    ASSERT_EQ(v->signalBox(0).getCheck(), 1);
    test::click(*v->signalBox(0).checkBox(), {5, 5});
    test::pump();
    EXPECT_EQ(v->signalBox(0).getCheck(), 0);
    for (int id : AstronomicalClockView::kSignalEditIds[0]) {
        EXPECT_EQ(shown(*v, id), "0");
        EXPECT_FALSE(item(*v, id).isEnabled());
    }
    // The first signal's fields 1|5|10|-10 have become 0|0|0|0; the coordinates, the timeout and
    // the rest are as before.
    EXPECT_EQ(m->getValueString(), "47168|-8517|60|0|0|0|0|0|0|0|0|30|1");

    test::click(*v->timeoutBox().checkBox(), {5, 5});
    test::pump();
    EXPECT_EQ(m->getValueString().Right(4), "|0|0");
    // Ticking the box again starts the timeout at 1; the 30 it held before is not brought back.
    test::click(*v->timeoutBox().checkBox(), {5, 5});
    test::pump();
    EXPECT_EQ(shown(*v, AstronomicalClockView::kTimeoutId), "1");
    EXPECT_EQ(m->getValueString().Right(4), "|1|1");
    // The box is still ticked here, so it is the flag alone that disables the edit.
    v->enableControls(false);
    EXPECT_FALSE(item(*v, AstronomicalClockView::kTimeoutId).isEnabled()) << "the timeout follows the flag too";
}

TEST_F(TimeFunctionViewsTest, TheResetStartPicksTheHourByNumber)
{
    auto m = make<ResetStartTimeModel>("ITP02.Length.0!ITP02.SubIntervalLength.0", "TITLE=Start");
    m->setValueString("1|15");
    auto v = form<ResetStartTimeView>(*m);
    ASSERT_TRUE(v);
    // The list shows two digits. A search for the first entry beginning with "1" would stop at 10,
    // so the hour has to be matched by its number and give 01.
    v->refreshFromModel("1|5");
    EXPECT_EQ(v->getValueString(), "01|05") << "\"1\" is not the first hour that begins with 1";
    // The note is checked on meters outside this version range; for those within it the test makes
    // no claim.
    if (!dd->getHelper()->versions().isCuVersionD72To89())
        EXPECT_FALSE(item(*v, ResetStartTimeView::kNoteId).isVisible());
}

} // namespace
