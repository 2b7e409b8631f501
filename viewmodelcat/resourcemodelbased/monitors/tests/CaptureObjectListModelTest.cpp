/*
 * Runs CaptureObjectListModel against simulated meters and compares what it computes, stores,
 * traces and prints with fixed expectations. A test usually chooses a meter identity, writes the
 * meter's parts by name, builds a model over them and then reads parts or results back. The model
 * and the test work on the same parts, so a value set after construction is seen by an existing
 * model, and some tests switch the meter under a living model on purpose. Tables of cases share
 * one fixture, so a case sets the values it depends on itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "base/tests/TraceRecorder.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/ViewModelTracer.h"
#include "viewmodelcat/resourcemodelbased/monitors/CaptureObjectListModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/tests/MonitorTestFixture.h"

namespace {

// Classic designations: 6 demand "P", 8 stored values "S", 12 power factor
// "O", 17 load profile "7", 31 second load profile "P". P/Q/R: 35 second
// load profile "L" from P05.
const Identity kClassicB21 = classic({{6, 'P'}, {8, 'S'}, {12, 'O'}, {17, '7'}}, "B21");
// Lacks the entry for 12, power factor, so "PFR" entries cannot be captured and give the
// correction test something to remove.
const Identity kClassicNoPowerFactor = classic({{6, 'P'}, {17, '7'}}, "B21");
const Identity kPqrSecondProfile = familyPQR({{6, 'P'}, {12, 'O'}, {17, '7'}, {35, 'L'}}, "P05");

// Adds the builders for profiles and for the integration period to the common monitor fixture,
// which supplies the meter and access to its parts.
class CaptureObjectListTest : public MonitorModelTest {
protected:
    void TearDown() override
    {
        // The tracer is a singleton and would outlive the test, so it is deleted here, ahead of
        // the base class's own teardown.
        ViewModelTracer::getInstance()->deleteInstance();
        MonitorModelTest::TearDown();
    }
    std::unique_ptr<CaptureObjectListModel> profile(const char* references, const char* specification)
    {
        // The references name the profile first and, after "!", the integration period object; the
        // specification is a list of KEY=value fields separated by "|".
        return make<CaptureObjectListModel>(references, specification);
    }
    std::unique_ptr<CaptureObjectListModel> loadProfile(const char* extra = "")
    {
        return profile("LDP01!ITP01", (std::string("TITLE=Load Profile|TYPE=LOADPROFILE") + extra).c_str());
    }
    // The integration period: length, subintervals, capture period.
    void period(int length, int subintervals, int capturePeriod)
    {
        // Writes the capture period of the integration period object only. Tests on firmware from
        // B31 also set LDP01.CapturePeriod, because the profile's own value counts there.
        setNumber("ITP01.Length.0", length);
        setNumber("ITP01.NumberOfSubintervals.0", subintervals);
        setNumber("ITP01.CapturePeriod.0", capturePeriod);
    }
};

TEST_F(CaptureObjectListTest, BindsTheProfileAndTheIntegrationPeriodAndReadsItsKind)
{
    meter(kClassicB21);
    const auto lp = loadProfile();
    EXPECT_EQ(lp->viewTypeCode(), 327);
    EXPECT_EQ(lp->getResourceName(), "LDP01");
    EXPECT_EQ(lp->getIntegrationObjectName(), "ITP01");
    EXPECT_NE(lp->getListAttribute(), nullptr);
    for (auto which : {CaptureObjectListModel::Entries, CaptureObjectListModel::MemoryUsage,
                       CaptureObjectListModel::IpLength, CaptureObjectListModel::SubintervalSynchron})
        EXPECT_NE(lp->num(which), nullptr) << which;
    EXPECT_TRUE(lp->is(CaptureObjectListModel::LoadProfile));
    // The kind is compared without regard to case, as the mixed-case "EventLogQJ" below also
    // shows.
    EXPECT_TRUE(lp->isProfileKind("loadprofile"));
    EXPECT_FALSE(lp->isProfileKind("EVENTLOG"));

    // A log binds no load-profile parts; without "ITP" nothing of a period.
    const auto log = profile("EVL01", "TYPE=EventLogQJ");
    EXPECT_TRUE(log->is(CaptureObjectListModel::EventLog));
    EXPECT_NE(log->num(CaptureObjectListModel::MaxEntries), nullptr);
    EXPECT_EQ(log->num(CaptureObjectListModel::CapturePeriodControl), nullptr);
    EXPECT_EQ(log->num(CaptureObjectListModel::IpLength), nullptr);
    // A newly built log offers only a depth of 1. RuleCheckCases shows the range that checkRules
    // sets afterwards.
    EXPECT_EQ(log->getRangeSpec(0)->toSpecText(), "INT=1;1");
    EXPECT_TRUE(profile("LDP01", "TYPE=LOADPROFILE|EXTTYPE=dragdrop")->isDragDropEnabled());
}

// The expected values are written as the calculation behind them: pages less those reserved, times
// the bytes of a page, divided by the entry size, and for load profiles rounded down to whole
// days.
TEST_F(CaptureObjectListTest, CapacityCases)
{
    struct Case {
        const char* what;
        std::function<int()> run;
        int expected;
    };
    const Case cases[] = {
        {"classic: the version number the model read (21) with the pages reduced from B30",
         [&] {
             // The order is the point of this case. The model is built on B21 and the meter then
             // becomes B30, which takes 48 pages off instead of 12: (100 - 48) * 263 = 13676.
             meter(kClassicB21);
             const auto lp = loadProfile();
             setNumber("LDP01.Pages.0", 100);
             meter(classic({{17, '7'}}, "B30"));
             return lp->getProfileMemorySize();
         },
         (100 - 48) * 263},
        {"P/Q/R with a second load profile, 40 per cent of the memory",
         [&] {
             meter(kPqrSecondProfile);
             const auto lp = loadProfile();
             setNumber("LDP01.MemoryUsage.0", 40);
             return lp->getProfileMemorySize();
         },
         596900},
        {"capture period 15: whole days of 97 entries",
         [&] {
             // A day of 15-minute captures counts as 96 + 1 = 97 entries. 288 pages of 263 bytes
             // are 75744, at 5 bytes an entry 15148, which holds 156 whole days or 15132 entries.
             meter(kClassicB21);
             const auto lp = loadProfile();
             setNumber("LDP01.Pages.0", 300);
             period(15, 1, 15);
             return lp->getMaxEntries("CLK01-2", false);
         },
         97 * ((300 - 12) * 263 / 5 / 97)},
        {"capture period 0 counts as one minute",
         [&] {
             // One-minute captures make 1441 entries a day, so the same 15148 entries shrink to 10
             // whole days, 14410. Counting 0 as 1 also keeps the period usable as a divisor.
             meter(kClassicB21);
             const auto lp = loadProfile();
             setNumber("LDP01.Pages.0", 300);
             period(15, 1, 0);
             return lp->getMaxEntries("CLK01-2", false);
         },
         1441 * ((300 - 12) * 263 / 5 / 1441)},
        {"monthly billing profile",
         [&] {
             // The result is fixed by the kind: the LENGTH=99 of the specification has no
             // influence here or in the next case, unlike the LOADPROFILEVZ in
             // ValueTextRoundTripPerKind.
             meter(familyT());
             return profile("SVP01", "TYPE=MONTHLYBILLINGPROFILEVZ|LENGTH=99")->getMaxEntries("CLK01-2", false);
         },
         13},
        {"multi-utility profile",
         [&] {
             meter(familyT());
             return profile("SVP01", "TYPE=MULTIUTILITYPROFILEVZ|LENGTH=99")->getMaxEntries("CLK01-2", false);
         },
         240},
        {"an empty list counts one byte an entry",
         [&] {
             // 13 pages less 12 leave a single page, so the result is the number of bytes in a
             // page.
             meter(kClassicB21);
             const auto lp = loadProfile();
             setNumber("LDP01.Pages.0", 13);
             return lp->getMaxEntries("", true);
         },
         263},
        {"fewer pages than the profile's own give no entries, never fewer",
         [&] {
             // 0 - 12 pages would be negative and has to end at 0. The depth starts at 5 to prove
             // that it is overwritten, and the sum covers the stored depth and the stored maximum
             // in one number.
             meter(kClassicB21);
             const auto lp = loadProfile();
             setNumber("LDP01.Pages.0", 0);
             setNumber("LDP01.NumberOfEntries.0", 5);
             lp->updateEntryCounts();
             return static_cast<int>(valueOf("LDP01.NumberOfEntries.0") + valueOf("LDP01.MaxNumberOfEntries.0"));
         },
         0},
        {"family T: a capture period above a day gives no days",
         [&] {
             // 2000 minutes exceed the 1440 of a day, so not one whole day results. The 9 set
             // beforehand shows that the part is really written.
             meter(familyT());
             const auto lp = profile("LDP01", "TYPE=LOADPROFILEVZ|LENGTH=100");
             setNumber("LDP01.CapturePeriod.0", 2000);
             setNumber("LDP01.NumberOfDays.0", 9);
             lp->updateMaxEntriesAndDays();
             return static_cast<int>(valueOf("LDP01.NumberOfDays.0"));
         },
         0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.run(), c.expected) << c.what;

    // What the budget of the P/Q/R profile assumes becomes its pages.
    meter(kPqrSecondProfile);
    // The 596900 bytes expected above for the same 40 per cent are 2350 pages of 254 bytes,
    // against 263 bytes a page in the classic cases.
    const auto lp = loadProfile();
    setNumber("LDP01.MemoryUsage.0", 40);
    lp->updateMaxEntriesAndDays();
    EXPECT_EQ(valueOf("LDP01.Pages.0"), 2350);
}

TEST_F(CaptureObjectListTest, EntrySizesFollowFamilyAndFirmware)
{
    struct Case {
        Identity meter;
        const char* list;
        int bytes;
    };
    // The size depends on the attribute after the dash as well as on the object: on B21 EVT01-2
    // takes 1 byte and EVT01-12 takes 14. Entries of a list add up, and an unknown object such as
    // XYZ01 counts 8.
    const Case cases[] = {
        {kClassicB21, "CLK01-2", 5},
        {kClassicB21, "EVT01-12", 14},
        {kClassicB21, "CLK01-2,EVT01-2,ERT01-2", 5 + 1 + 6},
        {kClassicB21, "XYZ01-2", 8},
        {classic({}, "B20"), "EVT01-12", 12},
        {classic({}, "B23"), "EVT01-12", 20},
        {classic({}, "B30"), "CLK01-2", 8},
        {classic({}, "B31"), "EVT01-12", 25},
        {classic({}, "B32"), "EVT01-12", 28},
        {classic({}, "B33"), "EVT01-12", 30},
        {classic({}, "B33"), "CAD01-3", 4},
        {classic({}, "B40"), "CAD01-3", 8},
        {pair(), "GDO70-2", 1},
        {pair(), "IVV01-11", 4},
        {familyPQR({}, "P06"), "GDO18-2", 4},
        {familyPQR({}, "P05"), "CLK01-2", 8},
    };
    for (const Case& c : cases) {
        meter(c.meter);
        // Builds a new model for each meter, since a model keeps the version number it read, as
        // the first capacity case shows.
        EXPECT_EQ(loadProfile()->getEntrySize(c.list), c.bytes) << c.meter.version << " " << c.list;
    }
    // This size of 1 is what turns one free page into 263 entries in CapacityCases.
    EXPECT_EQ(loadProfile()->getEntrySize(""), 1);
}

TEST_F(CaptureObjectListTest, DemandEntriesReadAsAttribute3AndAreStoredByFirmware)
{
    meter(kClassicB21);
    const auto lp = loadProfile();
    // The stored attribute 2 is shown as 3. The text shown is therefore not a copy of the stored
    // list, and comparisons have to say which of the two they mean.
    setEntries("LDP01", {"CLK01-2", "CAD01-2"});
    EXPECT_EQ(lp->getCaptureListText(), "CLK01-2,CAD01-3");

    // The integration period made of its subintervals.
    period(30, 2, 15);
    // With two subintervals the demand entry is stored as attribute 18 on B21, yet it reads back
    // as 3, so the text given and the text returned agree.
    lp->applyCaptureList("CLK01-2,CAD01-3");
    EXPECT_EQ(entriesOf("LDP01"), "CLK01-2,CAD01-18");
    EXPECT_EQ(lp->getCaptureListText(), "CLK01-2,CAD01-3");

    // The same model now stores attribute 17, so the choice follows the meter at the time of
    // storing and not the one present at construction.
    meter(classic({{17, '7'}}, "B40"));
    setNumber("LDP01.CapturePeriod.0", 15);
    lp->applyCaptureList("CLK01-2,CAD01-3");
    EXPECT_EQ(entriesOf("LDP01"), "CLK01-2,CAD01-17");

    // One subinterval: stored as it is; empty entries are not stored.
    setNumber("ITP01.NumberOfSubintervals.0", 1);
    lp->applyCaptureList("CLK01-2,,CAD01-3");
    EXPECT_EQ(entriesOf("LDP01"), "CLK01-2,CAD01-3");
}

TEST_F(CaptureObjectListTest, ReplacingAListMarksItWrittenAndAnEqualListIsLeftAlone)
{
    meter(kClassicB21);
    const auto lp = loadProfile();
    MorivaArray* array = listOf("LDP01");
    // The read and written states show where the array shows its state.
    array->setFlagsDeep(MorivaPartFlags::TEMPORARY_VISIBLE | MorivaPartFlags::L_STATE_CONFIRMED, false);
    NotificationCounter counter;
    array->attach(&counter, nullptr);
    lp->applyCaptureList("CLK01-2,EVT01-2");
    EXPECT_GT(counter.count, 0);
    EXPECT_FALSE(array->hasFlagsDeep(MorivaPartFlags::L_STATE_CONFIRMED));
    EXPECT_TRUE(array->hasFlagsDeep(MorivaPartFlags::L_STATE_UNCONFIRMED));
    // Set back so that a notification from the second, equal list would show. None may come, or an
    // unchanged list would count as written again.
    counter.count = 0;
    lp->applyCaptureList("CLK01-2,EVT01-2");
    EXPECT_EQ(counter.count, 0);
    // The counter is a local object while the array belongs to the fixture, so it must be detached
    // before it goes out of scope.
    array->detach(&counter);
}

TEST_F(CaptureObjectListTest, RemovingEntries)
{
    struct Case {
        const char* list;
        const char* pattern;
        const char* expected;
    };
    // The expectations fix the separators exactly: a removed entry can leave a comma at the start
    // or end. This does no harm when storing, as applyCaptureList drops empty entries. A bracketed
    // group goes as one entry although it contains a comma, an unclosed one goes up to the end of
    // the text, and an empty pattern removes nothing.
    const Case cases[] = {
        {"CLK01-2,PFR01-2,PFR02-2", "PFR", "CLK01-2,"},
        {"CLK01-2,PFR01-2", "", "CLK01-2,PFR01-2"},
        {"CLK01-2,PFR01-2", "IMV01", "CLK01-2,PFR01-2"},
        {"ERT[ERT01,ERT02],CLK01-2", "ERT", ",CLK01-2"},
        {"CLK01-2,ERT[ERT01", "ERT", "CLK01-2,"},
        {"IVP02-2,,IVP03-2,CLK01-2", "IVP02", "IVP03-2,CLK01-2,"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CaptureObjectListModel::removeEntries(c.list, c.pattern), c.expected) << c.list << " " << c.pattern;

    meter(kClassicB21);
    const auto lp = loadProfile();
    // Nothing but power quality entries leaves an empty text without a stray comma.
    EXPECT_EQ(lp->removePowerQualityEntries("IVV01-2,IVV02-2"), "");
    EXPECT_EQ(lp->removePowerQualityEntries("CLK01-2,IVV01-2,IVC01-2,ERT01-2"), "CLK01-2,ERT01-2");
    EXPECT_EQ(lp->removePowerQualityEntries("CLK01-2,THD01-2"), "CLK01-2,");
    EXPECT_EQ(lp->removePowerQualityEntries("CLK01-2,GDO12-3"), "CLK01-2,");
    meter(pair());
    // The same entry was removed on the classic meter, so what counts as power quality depends on
    // the family.
    EXPECT_EQ(lp->removePowerQualityEntries("CLK01-2,GDO12-3"), "CLK01-2,GDO12-3");
}

TEST_F(CaptureObjectListTest, WithoutAnIntegrationPeriodThePredicatesAskTheMeterAlone)
{
    meter(kClassicB21);
    // No "!ITP01" in the references, so no averaging time can be given and -1 stands for that.
    const auto lp = profile("LDP01", "TYPE=LOADPROFILE");
    EXPECT_TRUE(lp->canCapturePowerFactor());
    EXPECT_FALSE(lp->canCapturePhasePowerFactors()); // classic before B32
    EXPECT_TRUE(lp->canCaptureMeanValues());
    EXPECT_TRUE(lp->canCaptureDemand());
    EXPECT_EQ(lp->getAveragingTime(), -1);

    const auto withPeriod = loadProfile();
    period(30, 2, 15);
    // Control 0 ties the capture to the whole integration period, here 30 minutes made of two
    // subintervals, and this rules out power factor and demand. Changing only this part to 1
    // allows both again, without building a new model.
    setNumber("LDP01.CapturePeriodControl.0", 0);
    EXPECT_FALSE(withPeriod->canCapturePowerFactor()); // the integration period, made of subintervals
    EXPECT_FALSE(withPeriod->canCaptureDemand());
    EXPECT_FALSE(withPeriod->canCaptureMeanValues()); // classic before B33
    setNumber("LDP01.CapturePeriodControl.0", 1);
    EXPECT_TRUE(withPeriod->canCapturePowerFactor());
    EXPECT_TRUE(withPeriod->canCaptureDemand());

    EXPECT_TRUE(withPeriod->isCapturePeriodControlShown());
    // The second load profile hides the control even though it has an integration period bound.
    EXPECT_FALSE(profile("LDP01!ITP01", "TYPE=LOADPROFILE2")->isCapturePeriodControlShown());
    // A length of 180 minutes makes capture by subinterval a requirement; setting the integration
    // period trigger to 1 lifts it with the length unchanged.
    setNumber("ITP01.Length.0", 180);
    EXPECT_TRUE(withPeriod->requiresSubintervalCapture());
    setNumber("ITP01.IntegrationPeriodTrigger.0", 1);
    EXPECT_FALSE(withPeriod->requiresSubintervalCapture());
}

TEST_F(CaptureObjectListTest, ValueTextRoundTripPerKind)
{
    meter(kClassicB21);
    setText("ERT01.DynamicName.0", "0100010800FF");
    setNumber("LDP01.Pages.0", 300);
    setNumber("EVL01.Pages.0", 100);
    setNumber("STV01.Pages.0", 100);
    period(15, 1, 15);

    // A load profile keeps what its memory holds for the list.
    const auto lp = loadProfile();
    // The depth 5 given is replaced. The two entries need 5 + 1 = 6 bytes, 75744 / 6 = 12624, and
    // rounded down to whole days of 97 entries that is 130 * 97 = 12610.
    lp->setValueString("CLK01-2,EVT01-2|5|1");
    EXPECT_EQ(lp->getValueString(), "CLK01-2,EVT01-2|12610|1");

    // Logs and stored values keep the entries given; without the part the
    // capture period control reads 0.
    const auto log = profile("EVL01", "TYPE=EVENTLOG");
    log->setValueString("CLK01-2,EVT01-12|50|1");
    EXPECT_EQ(log->getValueString(), "CLK01-2,EVT01-12|50|0");
    const auto stored = profile("STV01", "TYPE=STOREDVALUE");
    stored->setValueString("CLK01-2,ERT01-2|12|0");
    EXPECT_EQ(stored->getValueString(), "CLK01-2,ERT01-2|12|0");

    meter(familyT());
    const auto vz = profile("SVP01", "TYPE=LOADPROFILEVZ|LENGTH=96");
    // The 7 is likewise not kept, but here the LENGTH of the specification replaces it.
    vz->setValueString("CLK01-2|7|0");
    EXPECT_EQ(vz->getValueString(), "CLK01-2|96|0");
}

TEST_F(CaptureObjectListTest, RuleCheckCases)
{
    struct Case {
        const char* what;
        std::function<bool()> run;
        bool passes;
    };
    // The first two cases differ only in the subintervals: two of 15 minutes match the capture
    // period of 15, three of 10 minutes do not.
    const Case cases[] = {
        {"integration period of two capture periods",
         [&] {
             meter(kClassicB21);
             setNumber("LDP01.Pages.0", 300);
             period(30, 2, 15);
             setEntries("LDP01", {"CLK01-2"});
             return loadProfile()->checkRules();
         },
         true},
        {"integration period of three subintervals",
         [&] {
             meter(kClassicB21);
             setNumber("LDP01.Pages.0", 300);
             period(30, 3, 15);
             setEntries("LDP01", {"CLK01-2"});
             return loadProfile()->checkRules();
         },
         false},
        {"a depth the memory does not hold",
         [&] {
             meter(kClassicB21);
             setNumber("EVL01.Pages.0", 100);
             setEntries("EVL01", {"CLK01-2"});
             // One more than the 255 that the range at the end of this test allows for the same
             // pages and list.
             setNumber("EVL01.NumberOfEntries.0", 256);
             return profile("EVL01", "TYPE=EVENTLOG")->checkRules();
         },
         false},
        {"a P/Q/R event log of 40 capture objects",
         [&] {
             meter(kPqrSecondProfile);
             MorivaArray* array = listOf("EVL01");
             // Clears the list first, so that exactly 40 entries are counted, the highest number
             // that still passes. The next case goes one beyond it.
             array->resetValue();
             for (int i = 0; i < 40; ++i)
                 dynamic_cast<MorivaVisibleString*>(array->getElement(i))->setValue("CLK01-2");
             setNumber("EVL01.NumberOfEntries.0", 10);
             return profile("EVL01", "TYPE=EVENTLOG")->checkRules();
         },
         true},
        {"a P/Q/R event log of 41 capture objects",
         [&] {
             meter(kPqrSecondProfile);
             MorivaArray* array = listOf("EVL01");
             for (int i = 0; i < 41; ++i)
                 dynamic_cast<MorivaVisibleString*>(array->getElement(i))->setValue("CLK01-2");
             return profile("EVL01", "TYPE=EVENTLOG")->checkRules();
         },
         false},
        {"an unavailable multi-utility profile on T23 without MUR",
         [&] {
             meter(familyT());
             setEntries("SVP01", {"CLK01-2"});
             return profile("SVP01", "TYPE=MULTIUTILITYPROFILEVZ|AVAILABLE=DEMAND")->checkRules();
         },
         false},
        {"an unavailable multi-utility profile on T23 with MUR",
         [&] {
             meter(familyT());
             setEntries("SVP01", {"CLK01-2", "MUR01-13"});
             return profile("SVP01", "TYPE=MULTIUTILITYPROFILEVZ|AVAILABLE=DEMAND")->checkRules();
         },
         true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.run(), c.passes) << c.what;

    // The range the view offers for the entries follows the check.
    meter(kClassicB21);
    setNumber("EVL01.Pages.0", 100);
    setEntries("EVL01", {"CLK01-2"});
    const auto log = profile("EVL01", "TYPE=EVENTLOG");
    // Called for its effect on the range and not for its answer.
    log->checkRules();
    EXPECT_EQ(log->getRangeSpec(0)->toSpecText(), "INT=1;255");
}

TEST_F(CaptureObjectListTest, ACorrectedListIsTracedAndStoredOnceAndTheCheckAloneStoresNothing)
{
    // On this meter the "PFR" entry cannot be captured, which makes the list one that needs
    // correction.
    meter(kClassicNoPowerFactor);
    setNumber("LDP01.Pages.0", 300);
    period(15, 1, 15);
    setEntries("LDP01", {"CLK01-2", "PFR01-2"});
    const auto lp = loadProfile();
    // The key appears in the trace as "[7]", which the expected text below includes.
    lp->setNodeKey(7);
    TraceRecorder trace(*NodeModel::getTracer());

    // The check passes because it judges the list as corrected, but it must neither store that
    // list nor trace it.
    EXPECT_TRUE(lp->checkRules());
    EXPECT_EQ(entriesOf("LDP01"), "CLK01-2,PFR01-2");
    EXPECT_TRUE(trace.lines().empty());

    lp->applyCorrections();
    EXPECT_EQ(entriesOf("LDP01"), "CLK01-2");
    ASSERT_EQ(trace.count("RuleCheck"), 1) << trace.all();
    // The trace gives the list before the correction first and the corrected one after it, each on
    // its own line.
    EXPECT_NE(trace.linesWith("RuleCheck")[0].find("CaptureObjectListModel [7] RuleCheck\nis: set to:\n"
                                                   "CLK01-2,PFR01-2\nCLK01-2\n"),
              std::string::npos)
        << trace.all();

    // Watches both the list and the depth, since a second correction of an already correct profile
    // must touch neither.
    NotificationCounter counter;
    listOf("LDP01")->attach(&counter, nullptr);
    number("LDP01.NumberOfEntries.0")->attach(&counter, nullptr);
    lp->applyCorrections();
    EXPECT_TRUE(lp->checkRules());
    EXPECT_EQ(counter.count, 0);
    EXPECT_EQ(trace.count("RuleCheck"), 1);
    listOf("LDP01")->detach(&counter);
    number("LDP01.NumberOfEntries.0")->detach(&counter);
}

TEST_F(CaptureObjectListTest, PreparationRepairsAndAChangedSubintervalCountReachesTheModel)
{
    meter(classic({{6, 'P'}, {17, '7'}}, "B33"));
    setNumber("LDP01.Pages.0", 300);
    period(180, 12, 15);
    setNumber("ITP01.SubIntervalLength.0", 15);
    setNumber("LDP01.CapturePeriod.0", 15);
    const auto lp = loadProfile();
    // Preparation is expected to store the control, the trigger, the depth and the days; the test
    // sets none of these itself.
    lp->prepare(true);
    // From B31 the capture period is the profile's own; 15 x 12 = 180 min,
    // which needs capture by subinterval; B30 on: triggered at the end.
    EXPECT_EQ(valueOf("LDP01.CapturePeriodControl.0"), 1);
    EXPECT_EQ(valueOf("LDP01.TriggerdAtEndOfPeriod.0"), 1);
    EXPECT_EQ(valueOf("LDP01.NumberOfEntries.0"), valueOf("LDP01.MaxNumberOfEntries.0"));
    EXPECT_GT(valueOf("LDP01.NumberOfDays.0"), 0);

    // Keeps the count of 12, so that the step to 1 on the next line is the change under test. No
    // model method is called after it: the control can only return to 0 because the model reacts
    // to the changed part.
    period(15, 12, 15);
    setNumber("ITP01.NumberOfSubintervals.0", 1);
    EXPECT_EQ(valueOf("LDP01.CapturePeriodControl.0"), 0);
}

TEST_F(CaptureObjectListTest, DefaultsPerKind)
{
    // A QJ event log: the list of every quadrant's register unless it is
    // split; a list that holds it already is left as it is.
    meter(pair({{16, 'T'}}));
    const auto qj = profile("EVL01", "TYPE=EVENTLOGQJ");
    qj->writeDefaultValues(true);
    EXPECT_EQ(entriesOf("EVL01"), "CLK01-2,EVT01-2,ERT01-2,ERT02-2");
    EXPECT_EQ(valueOf("EVL01.NumberOfEntries.0"), 255);
    // 77 differs from the default 255. It survives the second call because the list already holds
    // the defaults, so a user's depth is not reset.
    setNumber("EVL01.NumberOfEntries.0", 77);
    qj->writeDefaultValues(true);
    EXPECT_EQ(valueOf("EVL01.NumberOfEntries.0"), 77);
    meter(pair());
    // The list is emptied because a list already holding the defaults would make the call below do
    // nothing.
    setEntries("EVL01", {});
    qj->writeDefaultValues(true);
    EXPECT_EQ(entriesOf("EVL01"), "CLK01-2,EVT01-2,ERT01-2,ERT02-2,ERT03-2,ERT04-2");

    // Other logs: the clock alone, depth 50 over the inactive 1.
    meter(kClassicB21);
    setEntries("EVL01", {});
    // 1 is the depth of an inactive log, so writing the active defaults raises it to 50, and
    // writing the inactive ones afterwards returns it to 1.
    setNumber("EVL01.NumberOfEntries.0", 1);
    const auto log = profile("EVL01", "TYPE=EVENTLOG");
    log->writeDefaultValues(true);
    EXPECT_EQ(entriesOf("EVL01"), "CLK01-2");
    EXPECT_EQ(valueOf("EVL01.NumberOfEntries.0"), 50);
    log->writeDefaultValues(false);
    EXPECT_EQ(valueOf("EVL01.NumberOfEntries.0"), 1);

    // Load profiles: the inactive list carries the voltage; before B21 the
    // classic depth is 38121.
    meter(classic({{17, '7'}}, "B20"));
    const auto lp = loadProfile();
    lp->writeDefaultValues(false);
    EXPECT_EQ(entriesOf("LDP01"), "CLK01-2,EVT01-18,IVV01-11");
    EXPECT_EQ(valueOf("LDP01.NumberOfEntries.0"), 38121);
    lp->writeDefaultValues(true);
    EXPECT_EQ(entriesOf("LDP01"), "CLK01-2,EVT01-18");
    EXPECT_EQ(valueOf("LDP01.NumberOfEntries.0"), 10);
    // The load profile built on B20 is kept, so the results below come from the meter now present:
    // the inactive depth becomes 0 in place of 38121, and the trigger at the end of the period is
    // written too.
    meter(classic({{17, '7'}}, "B30"));
    lp->writeDefaultValues(false);
    EXPECT_EQ(valueOf("LDP01.NumberOfEntries.0"), 0);
    EXPECT_EQ(valueOf("LDP01.TriggerdAtEndOfPeriod.0"), 0);
    lp->writeDefaultValues(true);
    EXPECT_EQ(valueOf("LDP01.TriggerdAtEndOfPeriod.0"), 1);
    meter(kPqrSecondProfile);
    // The second load profile differs from the first in the event attribute, 22 in place of 18.
    profile("LDP03!ITP01", "TYPE=LOADPROFILE2")->writeDefaultValues(false);
    EXPECT_EQ(entriesOf("LDP03"), "CLK01-2,EVT01-22,IVV01-11");

    // Family T keeps a load profile's own list unless it is the default.
    meter(familyT());
    // This list differs from the default, so the forced call below has to leave it as it is.
    setEntries("LDP02", {"CLK01-2"});
    profile("LDP02", "TYPE=LOADPROFILEVZ")->writeDefaultValues(true);
    EXPECT_EQ(entriesOf("LDP02"), "CLK01-2");

    // The multi-utility profile of T23 captures its own meter's value.
    profile("SVP01", "TYPE=MULTIUTILITYPROFILEVZ")->writeDefaultValues(true);
    EXPECT_EQ(entriesOf("SVP01"), "CLK01-2,PSV01-2,MUR01-13");

    // Stored values: the clock without force, the identifier by variant.
    meter(kClassicB21);
    const auto stored = profile("STV01", "TYPE=STOREDVALUE");
    // Without force the list is the clock alone, and the forced call below adds RST01-2.
    stored->writeDefaultValues(false);
    EXPECT_EQ(entriesOf("STV01"), "CLK01-2");
    EXPECT_EQ(valueOf("STV01.NumberOfEntries.0"), 12);
    EXPECT_EQ(valueOf("STV01.IdentifierType.0"), 3);
    stored->writeDefaultValues(true);
    EXPECT_EQ(entriesOf("STV01"), "CLK01-2,RST01-2");
    meter(familyPQR({}, "P01", 'Q'));
    // The same model writes identifier 1 where it wrote 3 on the classic meter, so the variant is
    // read when the defaults are written.
    stored->writeDefaultValues(false);
    EXPECT_EQ(valueOf("STV01.IdentifierType.0"), 1);
}

TEST_F(CaptureObjectListTest, Availability)
{
    struct Case {
        Identity meter;
        const char* references;
        const char* type;
        bool available;
    };
    // The cases mostly come in pairs that differ only in one designation entry, such as 31 for the
    // second classic load profile or 8 for stored values. The event log and the first load profile
    // of a pair meter need no such entry.
    const Case cases[] = {
        {classic({{17, '7'}}, "B33"), "LDP03", "LOADPROFILE2", false},
        {classic({{17, '7'}, {31, 'P'}}, "B33"), "LDP03", "LOADPROFILE2", true},
        {classic({}, "B33"), "LDP01", "LOADPROFILE", false},
        {pair(), "LDP01", "LOADPROFILEQJ", true},
        {pair(), "LDP03", "LOADPROFILE2", false},
        {pair({{21, 'L'}}), "LDP03", "LOADPROFILE2", true},
        {familyPQR({{8, 'S'}}), "STV01", "STOREDVALUE", true},
        {familyPQR(), "STV01", "STOREDVALUE", false},
        {classic(), "EVL01", "EVENTLOG", true},
    };
    for (const Case& c : cases) {
        meter(c.meter);
        EXPECT_EQ(profile(c.references, (std::string("TYPE=") + c.type).c_str())->isAvailable(), c.available)
            << c.meter.version << " " << c.references;
    }
}

TEST_F(CaptureObjectListTest, PrintTexts)
{
    meter(classic({{6, 'P'}, {17, '7'}}, "B33"));
    // Pages, periods and lists are all set because the printed text is compared with a stored file
    // and must not depend on the fixture's initial values.
    setNumber("LDP01.Pages.0", 300);
    period(15, 1, 15);
    setNumber("LDP01.CapturePeriod.0", 15);
    setEntries("LDP01", {"CLK01-2", "EVT01-2", "CAD01-3"});
    const auto lp = loadProfile();
    // Brings the entry counts into line with the list and pages before printing.
    lp->updateEntryCounts();
    expectGolden(lp->printText(), "capture_load_profile.txt");

    setEntries("EVL01", {"CLK01-2", "EVT01-12"});
    setNumber("EVL01.NumberOfEntries.0", 40);
    setNumber("EVL01.Pages.0", 100);
    expectGolden(profile("EVL01", "TITLE=Event Log|TYPE=EVENTLOG")->printText(), "capture_event_log.txt");
    // Prints the same EVL01 parts again under another TYPE, so a difference from the event log's
    // text comes from the specification alone.
    expectGolden(profile("EVL01", "TITLE=Registers|TYPE=EVENTREGSEL")->printText(), "capture_register_selection.txt");
}

} // namespace
