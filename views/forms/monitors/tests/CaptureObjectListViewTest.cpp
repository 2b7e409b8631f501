/*
 * Checks the capture list form in two ways: its static rules (entry limit, fixed head, days
 * captured, removal of candidates) against tables of cases, and the live form by clicking entries
 * and buttons. profile() makes a model bound to the given references, form() builds the view on
 * it, and the result is read from the list and from the model's value text. The entry limit and
 * the fixed head are asked of the helper of dd, so the meter has to be set before them.
 */
#include <gtest/gtest.h>

#include <string>

#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "viewmodelcat/resourcemodelbased/monitors/CaptureObjectListModel.h"
#include "views/forms/monitors/CaptureObjectListView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

using CaptureView = CaptureObjectListView;

// Classic designations: 6 demand, 8 stored values, 17 load profile.
const Identity kClassic = classic({{6, 'P'}, {8, 'S'}, {17, '7'}}, "B21");

class CaptureObjectListViewTest : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        meter(kClassic);
        dd->getHelper()->activation().setObjectsActive("ERT01,ERT02,ERG03,LDP01,LDP02,ITP01");
    }
    std::unique_ptr<CaptureObjectListModel> profile(const char* references, const std::string& spec)
    {
        return make<CaptureObjectListModel>(references, spec.c_str());
    }
    static CaptureView::Kinds kinds(bool loadProfile, bool storedValue)
    {
        CaptureView::Kinds k;
        k.loadProfile = loadProfile;
        k.storedValue = storedValue;
        return k;
    }
    // Hits the entry 5 to the right of its left edge and at half its height: one from 20 to 36 is
    // clicked at 28. The pump lets the click take effect before the test reads the buttons.
    static void clickEntry(CaptureView& v, int index)
    {
        const Rect r = v.getList().getItemRect(index);
        test::click(v.getList(), {r.left + 5, (r.top + r.bottom) / 2});
        test::pump();
    }
};

// For stored values the classic limit rises with the firmware: 48 at B08, 50 at B20, 74 at B21, 84
// at B22 and B33. The load profile goes from 16 at B30 to 28 at B31. The last case sets both kinds
// and expects the load profile's 28, not a stored value limit.
TEST_F(CaptureObjectListViewTest, TheEntryLimitFollowsKindAndFirmware)
{
    struct Case {
        Identity meter;
        CaptureView::Kinds kinds;
        int limit;
    } cases[] = {
        {classic({}, "B20"), kinds(false, true), 50},
        {classic({}, "B21"), kinds(false, true), 74},
        {classic({}, "B22"), kinds(false, true), 84},
        {classic({}, "B33"), kinds(false, true), 84},
        {classic({}, "B08"), kinds(false, true), 48},
        {familyPQR({}, "P05"), kinds(false, true), 53},
        {classic({}, "B31"), kinds(true, false), 28},
        {classic({}, "B30"), kinds(true, false), 16},
        // The first matching row decides for several kinds.
        {classic({}, "B31"), kinds(true, true), 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meter.version);
        meter(c.meter);
        EXPECT_EQ(CaptureView::entryLimit(c.kinds, *dd->getHelper()), c.limit);
    }
    EXPECT_FALSE(CaptureView::entryLimit(CaptureView::Kinds{}, *dd->getHelper())) << "no kind keeps the list's own";
}

// The kinds are read from a model built with the TYPE, while the elements and the resource go
// straight to fixedFor. The order of the head is not that of ELEMENTS: "MUR03,PSV03" puts PSV03-2
// before MUR03-13. EVENTREGSEL fixes nothing, not even the clock.
TEST_F(CaptureObjectListViewTest, EachKindFixesItsHead)
{
    meter(kClassic);
    struct Case {
        const char* kind;
        const char* elements;
        const char* resource;
        const char* head;
    } cases[] = {
        {"LOADPROFILE", "", "LDP01", "CLK01-2,EVT01-18"},
        {"LOADPROFILEVZ", "", "LDP02", "CLK01-2,EVT01-2"},
        {"BILLINGPROFILEVZ", "", "SVP01", "CLK01-2,EVT02-2"},
        {"MULTIUTILITYPROFILEVZ", "MUR03,PSV03", "SVP01", "CLK01-2,PSV03-2,MUR03-13"},
        // Too short an ELEMENTS text names no profile number.
        {"MULTIUTILITYPROFILEVZ", "MUR", "SVP01", "CLK01-2"},
        {"STOREDVALUE", "", "STV01", "CLK01-2,RST01-2"},
        {"STOREDVALUE", "", "STV02", "CLK01-2,RST03-2"},
        {"EVENTLOG", "", "EVL01", "CLK01-2"},
        {"EVENTLOGOKY", "", "EVL01", "CLK01-2"},
        {"EVENTREGSEL", "", "EVL01", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.elements);
        CaptureView::Kinds k;
        // The STV02 case binds its model to STV01 and hands STV02 to fixedFor alone. Its kinds are
        // thus those of the STV01 case, and the resource argument by itself turns RST01-2 into
        // RST03-2.
        const std::string bound = std::string(c.resource) == "STV02" ? "STV01" : c.resource;
        auto m = profile(bound.c_str(), std::string("TITLE=P|TYPE=") + c.kind);
        k = CaptureView::kindsOf(*m);
        EXPECT_EQ(CaptureView::fixedFor(k, *dd->getHelper(), c.elements, "", c.resource).head, c.head);
    }
}

TEST_F(CaptureObjectListViewTest, TheFixedHeadCanNeitherGoNorMove)
{
    meter(kClassic);
    auto m = profile("LDP01!ITP01", "TITLE=Load Profile|TYPE=LOADPROFILE|EXTTYPE=DRAGDROP|ELEMENTS=ERT01,ERT02,CLK01");
    m->setValueString("CLK01-2,EVT01-18,ERT01-2,ERT02-2|10|0");
    auto v = form<CaptureView>(*m);
    ASSERT_TRUE(v);
    ASSERT_EQ(v->getList().getAllRefs(), "CLK01-2,EVT01-18,ERT01-2,ERT02-2");
    // Entries 0 and 1 are the head that LOADPROFILE fixes, CLK01-2 and EVT01-18.
    for (int fixed : {0, 1}) {
        clickEntry(*v, fixed);
        EXPECT_FALSE(v->item(CaptureView::kRemoveId)->isEnabled()) << fixed;
        EXPECT_FALSE(v->item(CaptureView::kUpId)->isEnabled()) << fixed;
        EXPECT_FALSE(v->item(CaptureView::kDownId)->isEnabled()) << fixed;
    }
    clickEntry(*v, 2);
    EXPECT_TRUE(v->item(CaptureView::kRemoveId)->isEnabled());
    EXPECT_FALSE(v->item(CaptureView::kUpId)->isEnabled()) << "it would cross the head";
    EXPECT_TRUE(v->item(CaptureView::kDownId)->isEnabled());
    clickOn(*v->item(CaptureView::kDownId));
    EXPECT_EQ(v->getList().getAllRefs(), "CLK01-2,EVT01-18,ERT02-2,ERT01-2");
    // The first 33 characters are the four entries and the bar that closes them; the fields after
    // the bar are not compared.
    EXPECT_EQ(CString(m->getValueString()).Left(33), "CLK01-2,EVT01-18,ERT02-2,ERT01-2|");
}

// A day holds 1440 / period captures in whole numbers, and one more unless familyT is set. At 15
// minutes that is 96 or 97, so 3000 entries last 31 or 30 days. At 1441 minutes the division gives
// 0: familyT then gets 0 days, the others one capture a day and so 3000. A period of 0 or less
// gives 0 days.
TEST_F(CaptureObjectListViewTest, DaysFollowTheCapturePeriod)
{
    struct Case {
        int entries, period;
        bool familyT;
        int days;
    } cases[] = {
        {3000, 15, true, 31},  // 3000 / 96
        {3000, 15, false, 30}, // 3000 / 97
        {3000, 1441, true, 0}, // no whole capture a day
        {3000, 1441, false, 3000},
        {3000, 0, false, 0},
        {3000, -5, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CaptureView::daysCaptured(c.entries, c.period, c.familyT), c.days) << c.period << " " << c.familyT;
}

// A name with a suffix removes just that entry: "GDO12-3" leaves GDO12. A group's name, as "PFR",
// takes the whole group, and a group emptied entry by entry goes with its brackets. Names the list
// does not hold, as IVP04-11, are passed over, and stray commas already in the list are tidied
// too.
TEST_F(CaptureObjectListViewTest, RemovedCandidatesLeaveATidyList)
{
    struct Case {
        const char* list;
        const char* names;
        const char* left;
    } cases[] = {
        {"IVV04,IVV05,CLK01", "IVV04", "IVV05,CLK01"},           // ",,"
        {"IVV[IVV05,IVV04],CLK01", "IVV04", "IVV[IVV05],CLK01"}, // ",]"
        {"IVV[IVV04,IVV05]", "IVV04", "IVV[IVV05]"},             // "[,"
        {"IVV[IVV04],CLK01", "IVV04", "CLK01"},                  // "[]"
        {"PFR[PFR01,PFR02],CLK01", "PFR", "CLK01"},
        {"GDO12-3,GDO12,GDO13", "GDO12-3", "GDO12,GDO13"},
        {",IVV04,,CLK01,", "IVV04", "CLK01"},
        {"IVP[IVP02-11,IVP03-11,IVP05-11]", "IVP02-11,IVP03-11,IVP04-11", "IVP[IVP05-11]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ObjectSelectionTree::removeEntries(c.list, c.names), c.left) << c.list;
}

TEST_F(CaptureObjectListViewTest, CopyTakesTheEnergyRegistersOfAnotherProfile)
{
    meter(kClassic);
    auto other = profile("LDP02", "TITLE=Other|TYPE=LOADPROFILE");
    other->applyCaptureList("CLK01-2,EVT01-18,ERT01-2,MQT01-2,ERG03-2");
    // Of the five captures of LDP02 two are energy registers; the clock, EVT01-18 and MQT01-2 must
    // not be copied.
    ASSERT_EQ(dd->getHelper()->objects().getCapturedEnergyRegisters("LDP02", false), "ERT01,ERG03");
    // ENUM names the profile to copy from. ELEMENTS does not list ERG03, which is copied all the
    // same.
    auto m = profile("LDP01!ITP01", "TITLE=Load Profile|TYPE=LOADPROFILE|ENUM=LDP02|ELEMENTS=ERT01,CLK01");
    m->setValueString("CLK01-2,EVT01-18|10|0");
    auto v = form<CaptureView>(*m);
    ASSERT_TRUE(v);
    ASSERT_TRUE(v->item(CaptureView::kCopyId)->isVisible());
    clickOn(*v->item(CaptureView::kCopyId));
    EXPECT_EQ(v->getList().getAllRefs(), "CLK01-2,EVT01-18,ERT01-2,ERG03-2");
    EXPECT_EQ(CString(m->getValueString()).Left(33), "CLK01-2,EVT01-18,ERT01-2,ERG03-2|");
}

} // namespace
