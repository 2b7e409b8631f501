// A Send and a Load that the meter takes only in part, through the window,
// by logical and short names. The meter agrees to a small PDU: the root's
// Send splits its writes into requests the PDU carries, writes a value
// longer than one in blocks where the association grants that and names it
// as not written otherwise, lists the meter's refusals, keeps the line, and
// the next Load reads. The root's Send writes each attribute once and names
// what became of each, the activity calendar's through its passive set. A
// Load of what the association grants only in part reads what it may and
// names the rest, which keep their values and marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <mutex>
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

const RoadCase kSendRoads[] = {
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
        // Headed as what happened, a part of what was chosen written.
        EXPECT_EQ(told.rfind("Not all of what was chosen was written.\n", 0), 0u) << told;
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

// The names a Send wrote, in order: by short names each WRITE's, by logical
// names each SET's class, object and attribute.
class WrittenNames {
public:
    void take(const ByteArray& apdu)
    {
        testmeter::OctetReader request(apdu);
        const BYTE service = request.u8();
        std::lock_guard<std::mutex> lock(m_mutex);
        if (service == 0x06) {
            const std::size_t count = request.length();
            for (std::size_t i = 0; i < count && request.ok(); ++i)
                if (request.u8() == 0x02)
                    m_names.push_back(std::to_string(request.u16()));
                else
                    request.octets(3); // a block's last-block and number
        } else if (service == 0xC1 && (apdu.size() > 1 && (apdu[1] == 0x01 || apdu[1] == 0x02))) {
            request.octets(2);
            m_names.push_back(byteArrayToHexString(request.octets(9)).GetString());
        }
    }
    std::vector<std::string> names() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_names;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_names;
};

// The root marked and sent, by the client that writes and by the public
// client: each attribute goes into the Send once, the box names what became
// of each, in the meter's words where it refused, and not the count of its
// answers. The activity calendar's active set goes to its passive one,
// which is activated at once after it; its passive set and activation time
// as the tree holds them are not written, and say so. A value the tree does
// not hold (a register that has measured nothing), and a secret the meter
// never gave (the IEC port's passwords, the association's), are not
// written. The trace shows each request's structure.
TEST_P(SendLoadRoadTest, ASendOfTheRootWritesEachAttributeOnceAndNamesWhatBecameOfIt)
{
    constexpr const char* kCalendar = "00000D0000FF";
    constexpr const char* kRegister = "0101151900FF";
    const char* const kSets[] = {"Calendar_name", "Season_profile", "Week_profile_table", "Day_profile_table"};
    const ByteArray held = DataWriter().octetString({'A', 'C', 'T', 'I', 'V', 'E', '0', '1'}).octets();
    const ByteArray changed = DataWriter().octetString({'C', 'H', 'A', 'N', 'G', 'E', 'D', '1'}).octets();
    for (const bool writer : {true, false}) {
        SCOPED_TRACE(writer ? "the client that writes" : "the public client");
        ASSERT_NO_FATAL_FAILURE(restartMeter([](testmeter::TestMeterConfig&) {}));
        meter->addObject(testmeter::unmeasuredRegister(obis::kActivePowerL1Average, 0x1000));
        WrittenNames written;
        meter->setRequestObserver([&written](const ByteArray& apdu) { written.take(apdu); });
        ASSERT_NO_FATAL_FAILURE(saveWriterEntry(kWriterPassword));
        startTheProgram();
        QorTracer& tracer = openTracer({{QorTracer::IDC_DLMS_LEVEL, "DLMS Trace Extrem!"}});
        ASSERT_NO_FATAL_FAILURE(newDocument(writer ? kWriterLevel : kPublicLevel));
        ASSERT_TRUE(ui::test::waitUntil([this] { return ui::test::showsBelowRoot(treeCtrl()); }, 30000))
            << ::testing::PrintToString(boxes);
        boxes.clear();
        // The meter's active calendar is another now than the tree shows.
        ASSERT_TRUE(meter->setValue(obis::kActivityCalendar, 2, changed));
        tracer.clearView();

        ASSERT_NO_FATAL_FAILURE(markAndRun(treeCtrl()->getRoot(), ServiceDeviceDoc::kSendMarked));
        ASSERT_TRUE(ui::test::waitUntil([] { return !modelRunHold::isRunActive(); }, 60000));
        ui::test::pump();
        ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
        const std::string told = boxes.front();
        // The writer's Send writes a part, the public client's nothing.
        EXPECT_EQ(told.rfind(writer ? "Not all of what was chosen was written.\n" : "Nothing was written.\n", 0), 0u)
            << told;
        EXPECT_EQ(told.find("Wrong or incomplete response"), std::string::npos) << told;

        // The calendar, attribute by attribute.
        const bool heldBack = !writer && !shortNames();
        const std::string refused = ": refused by the meter: No read or write access on current security level";
        const std::string notGranted = ": not written, the meter's association view grants this client no write "
                                       "access to it";
        std::string calendar = titleOf(kCalendar) + "\n";
        for (const char* set : kSets)
            calendar += std::string("  ") + set + "_active" + (heldBack ? notGranted : writer ? ": written" : refused) +
                        "\n";
        for (const char* set : kSets)
            calendar += std::string("  ") + set + "_passive" +
                        (heldBack ? notGranted : ": not sent, " + std::string(set) + "_active was sent to it in its place") +
                        "\n";
        calendar += "  activate_passive_calendar_time" +
                    (heldBack ? notGranted
                     : writer ? std::string(": written with the time that activates the passive calendar at once, "
                                            "in place of the tree's")
                              : refused) +
                    "\n";
        EXPECT_NE(told.find(calendar), std::string::npos) << told;
        if (shortNames())
            EXPECT_NE(told.find(titleOf(kRegister) + "\n  Value: not written, the tree holds no value for it\n"),
                      std::string::npos)
                << told;
        // The secrets, which the meter never gives, are not written from
        // what the tree holds in their place: the writing client's password
        // stays.
        std::string passwords;
        for (const char* name : {"PassP1", "PassP2", "PassW5"})
            passwords += std::string("  ") + name +
                         (heldBack ? notGranted : ": not written, the meter never gives this secret and none was typed "
                                                  "for it") +
                         "\n";
        EXPECT_NE(told.find(passwords), std::string::npos) << told;
        if (writer && !shortNames())
            EXPECT_NE(told.find("  Secret: not written, the meter never gives this secret and none was typed for it\n"),
                      std::string::npos)
                << told;
        // The active set the tree showed is the meter's, in its passive set
        // too, where the meter took the writes.
        EXPECT_EQ(meter->value(obis::kActivityCalendar, 2), writer ? held : changed);
        EXPECT_EQ(meter->value(obis::kActivityCalendar, 6) == held, writer);

        // Each attribute once; the calendar's passive set and its activation
        // time, where anything was written.
        const std::vector<std::string> names = written.names();
        for (std::size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(std::count(names.begin(), names.end(), names[i]), 1) << names[i];
        int calendarWrites = 0;
        for (int attribute = 6; attribute <= 10; ++attribute) {
            const std::string name = shortNames() ? std::to_string(0x0C00 + 8 * (attribute - 1))
                                                  : "0014" + std::string(kCalendar) + (attribute == 10 ? "0A" : "0") +
                                                        (attribute == 10 ? "" : std::to_string(attribute));
            calendarWrites += static_cast<int>(std::count(names.begin(), names.end(), name));
        }
        EXPECT_EQ(calendarWrites, heldBack ? 0 : 5) << ::testing::PrintToString(names);

        // The trace shows every request's structure: though the tree holds
        // secrets, none is on its way.
        ui::test::pump();
        const std::string log = tracer.getLog()->toPlainText(nullptr);
        EXPECT_EQ(log.find("structure not shown"), std::string::npos);
        if (!heldBack)
            EXPECT_NE(log.find(shortNames() ? "WriteRequest" : "SetRequest"), std::string::npos);
        boxes.clear();
        ASSERT_NO_FATAL_FAILURE(closeProgram());
        // The trace window goes with the program.
        NonModalDialogManager::getInstance()->deleteInstance();
        // The writing client's password is still its own.
        meter->stop();
        EXPECT_EQ(meter->config().clients[1].password, kWriterPassword);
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

INSTANTIATE_TEST_SUITE_P(Meters, SendLoadRoadTest, ::testing::ValuesIn(kSendRoads), roadCaseName);

} // namespace
} // namespace devicedocsTest
