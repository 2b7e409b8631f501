// A Send and a Load that the meter takes only in part, through the window,
// by logical and short names. The meter agrees to a small PDU: the root's
// Send splits its writes into requests the PDU carries, writes a value
// longer than one in blocks where the association grants that and names it
// as not written otherwise, lists the meter's refusals, keeps the line, and
// the next Load reads. A Load of what the association grants only in part
// reads what it may and names the rest, which keep their values and marks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/start/tests/StandardMeterRoadSupport.h"
#include "testmeter/Axdr.h"
#include "testmeter/CosemObjects.h"

namespace devicedocsTest {
namespace {

using testmeter::DataWriter;
namespace obis = testmeter::obis;

constexpr WORD kSmallPdu = 160;
constexpr WORD kSiteNameShortName = 0x0408;
constexpr const char* kSiteName = "0000600101FF";
constexpr const char* kAssociation = "0000280000FF";

class SendLoadRoadTest : public StandardMeterRoadTest {
protected:
    bool shortNames() const { return GetParam().referencing == Referencing::ShortNames; }
    // The meter of the case with a small PDU, and whether it takes long
    // writes in blocks.
    void smallPduMeter(bool blockWrites)
    {
        ASSERT_NO_FATAL_FAILURE(restartMeter([blockWrites](testmeter::TestMeterConfig& config) {
            config.maxPduSize = kSmallPdu;
            config.blockWrites = blockWrites;
            config.profileRows = 20;
        }));
    }
    void serveSiteName(const std::string& name)
    {
        const ByteArray encoded = DataWriter().visibleString(name).octets();
        if (shortNames())
            meter->setValue(kSiteNameShortName, encoded);
        else
            ASSERT_TRUE(meter->setValue(obis::kSiteName, 2, encoded));
    }
    ByteArray siteNameHeld() const
    {
        return shortNames() ? meter->value(kSiteNameShortName) : meter->value(obis::kSiteName, 2);
    }
    // The tree's title of the object, as a report names it.
    std::string titleOf(const char* logicalName) { return treeCtrl()->getItemText(objectItem(logicalName)); }
    // The command from the menu, to the run's end.
    void runCommand(int command)
    {
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), command));
        ASSERT_TRUE(ui::test::waitUntil([] { return !modelRunHold::isRunActive(); }, 60000));
        ui::test::pump();
    }
    bool shownMarked(ui::TreeItem item) { return (treeCtrl()->getStateImage(item) & 4) != 0; }
    bool lineStands() { return frame().getPaneText(CMainFrame::kPaneConnection) != "Disconnected"; }
};

const RoadCase kRoads[] = {
    {"LogicalNamesWrapper", Referencing::LogicalNames, Transport::Wrapper, LineKind::Tcp, FaultyList::None},
    {"ShortNamesWrapper", Referencing::ShortNames, Transport::Wrapper, LineKind::Tcp, FaultyList::None},
    {"ShortNamesHdlc", Referencing::ShortNames, Transport::Hdlc, LineKind::Tcp, FaultyList::None},
};

// The root marked and sent, with the site name longer than the PDU: in
// blocks where the association grants them, otherwise left out and named
// with its size; the others are written in requests the PDU carries, the
// meter's refusals are listed, the line stays, and the Load after it reads
// the meter.
TEST_P(SendLoadRoadTest, ASendOfAValueLongerThanThePduWritesTheRestAndNamesIt)
{
    const std::string longName(200, 'L');
    const struct {
        const char* name;
        bool blockWrites;
    } cases[] = {{"in blocks", true}, {"no blocks granted", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(smallPduMeter(c.blockWrites));
        ASSERT_NO_FATAL_FAILURE(serveSiteName(longName));
        ASSERT_NO_FATAL_FAILURE(connectTheDocument());
        ASSERT_NO_FATAL_FAILURE(serveSiteName("Other"));
        meter->resetCounts();

        ASSERT_NO_FATAL_FAILURE(markAndRun(treeCtrl()->getRoot(), ServiceDeviceDoc::kSendMarked));
        ASSERT_TRUE(ui::test::waitUntil([] { return !modelRunHold::isRunActive(); }, 60000));
        ui::test::pump();
        ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
        const std::string& told = boxes.front();
        EXPECT_EQ(told.rfind("Downloading Model to Meter failed.\n", 0), 0u) << told;
        // The request of one that the site name needs: the LLC header where
        // the line has one, the request's head, the text's tag and two
        // octets of length, the text.
        const int llc = GetParam().transport == Transport::Wrapper ? 0 : 3;
        const int needed = llc + (shortNames() ? 6 : 13) + 3 + static_cast<int>(longName.size());
        const std::string site =
            c.blockWrites ? std::string("  Value: written")
                          : "  Value: not written, its request would take " + std::to_string(needed) +
                                " octets, more than the " + std::to_string(kSmallPdu) +
                                " the meter takes in one, and the association grants no writing in blocks";
        EXPECT_NE(told.find(titleOf(kSiteName) + "\n" + site + "\n"), std::string::npos) << told;
        EXPECT_EQ(siteNameHeld(), DataWriter().visibleString(c.blockWrites ? longName : "Other").octets());
        // What the meter refused is listed beside what it took; by logical
        // names the view held those back already.
        EXPECT_NE(told.find("  Time: written\n"), std::string::npos) << told;
        if (shortNames()) {
            EXPECT_NE(told.find("  Status: refused by the meter: No read or write access on current security level"),
                      std::string::npos)
                << told;
            EXPECT_GT(meter->counts().writes, 2);
        }
        EXPECT_EQ(meter->counts().tooLongRequests, 0);
        const int blocks = shortNames() ? meter->counts().writeBlocks : meter->counts().setBlocks;
        EXPECT_EQ(blocks > 0, c.blockWrites);
        boxes.clear();
        EXPECT_TRUE(lineStands());

        // The next Load reads what the meter holds, on the same association.
        ASSERT_NO_FATAL_FAILURE(serveSiteName("Site Z"));
        ASSERT_NO_FATAL_FAILURE(runCommand(ServiceDeviceDoc::kLoadMarked));
        EXPECT_EQ(boxes, std::vector<std::string>{treeNotRead()});
        boxes.clear();
        clickItem(objectItem(kSiteName));
        EXPECT_NE(editShowing("Site\u00B7Z"), nullptr) << shownEdits();
        EXPECT_EQ(meter->counts().associations, 0);
        EXPECT_EQ(meter->counts().tooLongRequests, 0);
        ASSERT_NO_FATAL_FAILURE(closeProgram());
    }
}

// Each Load of the association's object (its attributes marked, the object
// chosen, the whole tree chosen) reads what the association grants and
// names the rest, which keep their values and their marks: a second Load
// asks for them again and names them again.
TEST_P(SendLoadRoadTest, ALoadGrantedInPartNamesTheRestWhichKeepTheirValuesAndMarks)
{
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    const auto association = [&] { return objectItem(kAssociation); };
    const auto notReadItem = [&] {
        return itemNamed(shortNames() ? "AccessRightsList" : "Secret", association());
    };
    clickItem(association());
    ui::test::key(*treeCtrl(), 'M', ui::MOD_CONTROL);
    ui::test::pump();
    ASSERT_TRUE(shownMarked(notReadItem()));
    const std::string kept = treeCtrl()->getItemText(notReadItem());
    const struct {
        const char* name;
        std::function<void()> load;
        bool wholeTree;
    } loads[] = {
        {"Load Marked Items", [&] { ASSERT_NO_FATAL_FAILURE(runCommand(ServiceDeviceDoc::kLoadMarked)); }, false},
        {"Load Current Selected Items on the object",
         [&] { ASSERT_NO_FATAL_FAILURE(runFromItsMenu(association(), ServiceDeviceDoc::kLoadSelected)); }, false},
        {"Load Current Selected Items on the root",
         [&] { ASSERT_NO_FATAL_FAILURE(runFromItsMenu(treeCtrl()->getRoot(), ServiceDeviceDoc::kLoadSelected)); },
         true},
    };
    for (const auto& way : loads) {
        SCOPED_TRACE(way.name);
        for (int round = 0; round < 2; ++round) {
            meter->resetCounts();
            ASSERT_NO_FATAL_FAILURE(way.load());
            EXPECT_EQ(boxes, std::vector<std::string>{way.wholeTree ? treeNotRead() : associationNotRead()});
            boxes.clear();
            EXPECT_TRUE(shownMarked(notReadItem()));
            EXPECT_TRUE(shownMarked(association()));
            EXPECT_EQ(treeCtrl()->getItemText(notReadItem()), kept);
            // What was granted was asked for, what the view withholds not.
            EXPECT_GT(meter->counts().getNormal + meter->counts().getWithList + meter->counts().reads, 0);
            EXPECT_TRUE(lineStands());
        }
    }
    EXPECT_TRUE(document()->hasMarkedItems());
}

INSTANTIATE_TEST_SUITE_P(Meters, SendLoadRoadTest, ::testing::ValuesIn(kRoads), roadCaseName);

} // namespace
} // namespace devicedocsTest
