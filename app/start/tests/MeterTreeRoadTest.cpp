// A user who reads and writes single items of a standard meter's tree from
// the tree's context menu: the whole tree, a profile and its buffer, after
// the first connect, after Ctrl+D and a new connect in the communication
// centre, after a line error; a buffer that changed its length, and one
// that grew with its pane in sight; the buffer's pane with each entry's
// values; the clock read and written attribute by
// attribute; the tool bar's buttons of the marked items after an edit and
// after a mark; and what the program tells meanwhile: once, in words, and
// no question on Close after Save.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/shell/DetailView.h"
#include "app/shell/NodeView.h"
#include "app/start/tests/StandardMeterRoadSupport.h"
#include "base/CAppRegistry.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "testmeter/CosemObjects.h"
#include "viewmodelcat/framework/NodeModel.h"
#include "views/framework/GroupView.h"
#include "views/generic/ArrayRowView.h"

namespace devicedocsTest {
namespace {

// The test meter's clock as the tree and the pane show it.
constexpr const char* kNoon = "2024-06-01 12:00:00.00 (Saturday), deviation *, status 0x00";
using testmeter::DataWriter;
namespace obis = testmeter::obis;

class MeterTreeRoadTest : public StandardMeterRoadTest {
protected:
    void disconnectWithCtrlD()
    {
        // The click that brings the window to the front, which the
        // offscreen platform leaves to the program.
        frame().activate();
        clickItem(treeCtrl()->getRoot());
        ui::test::key(*treeCtrl(), 'D', ui::MOD_CONTROL);
        ui::test::pump();
        ASSERT_FALSE(document()->isConnected());
    }
    // Communication → Communication Center... → Connect, for the document.
    void connectInTheCentre()
    {
        ui::test::ModalScript centre([&](ui::Dialog& d) { fillInTheCentre(d, kWriterLevel); });
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), kCommunicationCenter));
        ASSERT_EQ(centre.runs(), 1);
        ASSERT_TRUE(document()->isConnected()) << ::testing::PrintToString(boxes);
        boxes.clear();
    }
    // A read of the register fails on the line the meter left; the meter is
    // then back, on a port of its own.
    void loseTheLine()
    {
        meter->stop();
        ASSERT_NO_FATAL_FAILURE(runFromItsMenu(objectItem("0100010800FF"), ServiceDeviceDoc::kLoadSelected));
        ASSERT_EQ(boxes.size(), 1u);
        // Where the stopped meter's close met the request, that is said first.
        const std::regex told("(The meter closed the connection\\.\nStep: [^\n]+\n\n)?Connecting Server failed\\.[\\s\\S]*");
        EXPECT_TRUE(std::regex_match(boxes[0], told)) << boxes[0];
        boxes.clear();
        ASSERT_FALSE(document()->isConnected());
        ASSERT_NO_FATAL_FAILURE(restartMeter([](testmeter::TestMeterConfig&) {}));
    }

    // The attribute of the document's object of that logical name (0: the
    // logical name).
    MorivaAttribute* attributeOf(const testmeter::Obis& name, int index)
    {
        DeviceDescription* description = document() ? document()->getDeviceDescription() : nullptr;
        for (int i = 0; description && i < description->getObjectCount(); ++i) {
            MorivaObject* object = description->getObject(i);
            const MorivaAttribute* ln = object->getAttribute(0);
            const auto* octets = ln ? dynamic_cast<const MorivaOctetString*>(ln->getValuePart()) : nullptr;
            if (octets && octets->getValue() == ByteArray(name.begin(), name.end()))
                return object->getAttribute(index);
        }
        return nullptr;
    }
    ui::TreeItem bufferItem() { return itemNamed("Buffer", objectItem("0100630100FF")); }

    // The reads of the whole tree, of the profile, of its buffer and of the
    // buffer's first row: the tree stays, shows the rows, tells nothing, and
    // the site name the user marked is the one item marked afterwards.
    void readTheTreesItems()
    {
        for (const char* logicalName : {"", "0100630100FF", "buffer", "row"}) {
            SCOPED_TRACE(*logicalName ? logicalName : "the whole tree");
            ui::TreeItem item = *logicalName == 0           ? treeCtrl()->getRoot()
                                : std::string(logicalName) == "buffer" ? bufferItem()
                                : std::string(logicalName) == "row"    ? treeCtrl()->getChild(bufferItem())
                                                                       : objectItem(logicalName);
            ASSERT_NO_FATAL_FAILURE(runFromItsMenu(item, ServiceDeviceDoc::kLoadSelected));
            // The whole tree names the attributes it does not read.
            EXPECT_EQ(boxes, *logicalName == 0 ? std::vector<std::string>{treeNotRead()}
                                               : std::vector<std::string>{});
            boxes.clear();
            ASSERT_NE(bufferItem(), nullptr);
            EXPECT_EQ(treeCtrl()->getChildCount(bufferItem()), meter->profileRowCount(obis::kLoadProfile));
            EXPECT_TRUE(attributeOf(obis::kSiteName, 1)->isFieldParam());
            EXPECT_FALSE(attributeOf(obis::kLoadProfile, 1)->isFieldParam());
            EXPECT_FALSE(attributeOf(obis::kClock, 1)->isFieldParam());
        }
    }
    void markTheSiteName()
    {
        clickItem(objectItem("0000600101FF"));
        ui::test::key(*treeCtrl(), 'M', ui::MOD_CONTROL);
        ui::test::pump();
        ASSERT_TRUE(attributeOf(obis::kSiteName, 1)->isFieldParam());
    }
};

// Each way the user comes to the tree, then its reads, under the address
// sanitizer: what a read replaces is not touched afterwards. A short
// profile: the parts a read replaces are the same at any length.
TEST_P(MeterTreeRoadTest, ReadsOfSelectedItemsKeepTheTreeAndTheUsersMarks)
{
    ASSERT_NO_FATAL_FAILURE(restartMeter([](testmeter::TestMeterConfig& config) { config.profileRows = 200; }));
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    ASSERT_NO_FATAL_FAILURE(markTheSiteName());
    const struct {
        const char* name;
        std::function<void()> comeBack;
    } roads[] = {
        {"the first action after the connect", [] {}},
        {"after Ctrl+D and Connect in the centre, twice",
         [&] {
             for (int i = 0; i < 2; ++i) {
                 ASSERT_NO_FATAL_FAILURE(disconnectWithCtrlD());
                 ASSERT_NO_FATAL_FAILURE(connectInTheCentre());
             }
         }},
        {"after a line error and Connect in the centre",
         [&] {
             ASSERT_NO_FATAL_FAILURE(loseTheLine());
             ASSERT_NO_FATAL_FAILURE(connectInTheCentre());
         }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        ASSERT_NO_FATAL_FAILURE(road.comeBack());
        ASSERT_NO_FATAL_FAILURE(readTheTreesItems());
    }
}

using SmallPduTreeRoadTest = MeterTreeRoadTest;

// The profile comes in blocks of a small APDU.
TEST_P(SmallPduTreeRoadTest, ReadsOfSelectedItemsKeepTheTreeAndTheUsersMarks)
{
    ASSERT_NO_FATAL_FAILURE(restartMeter([](testmeter::TestMeterConfig& config) { config.maxPduSize = 128; }));
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    ASSERT_NO_FATAL_FAILURE(markTheSiteName());
    ASSERT_NO_FATAL_FAILURE(readTheTreesItems());
    EXPECT_GT(meter->counts().getNext, 100);
}

// The meter's profile holds other rows now: a read of the row the user
// picked shows the buffer's rows anew, the row's own model gone with them.
TEST_P(MeterTreeRoadTest, ABufferThatChangedItsLengthIsShownAnew)
{
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    // A connect leaves the buffer to the user, who reads it first.
    ASSERT_NO_FATAL_FAILURE(runFromItsMenu(bufferItem(), ServiceDeviceDoc::kLoadSelected));
    ASSERT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    ASSERT_EQ(treeCtrl()->getChildCount(bufferItem()), 2000);
    for (const testmeter::CosemObject& object : testmeter::standardObjectList(false, 5))
        if (object.logicalName == obis::kLoadProfile)
            meter->addObject(object);
    ui::TreeItem row = treeCtrl()->getChild(bufferItem());
    clickItem(row);
    ASSERT_NO_FATAL_FAILURE(runFromItsMenu(row, ServiceDeviceDoc::kLoadSelected));
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    EXPECT_EQ(treeCtrl()->getChildCount(bufferItem()), 5);
    clickItem(treeCtrl()->getChild(bufferItem()));
    EXPECT_NE(panes()->getSelectedModel(), nullptr);
}

// The profile captured a row since the last read, so each Load of the
// Buffer makes its rows anew. The user had read the whole tree, opened the
// Buffer, clicked it and scrolled its pane into the rows: after each Load
// the pane shows the Buffer's new rows where it stood, the tree keeps the
// node selected and open, and the rows read as before (the second Load
// finds the pane listening to the rows the first one made).
TEST_P(MeterTreeRoadTest, TheBuffersPaneStaysWhereItStoodWhenItsRowsAreMadeAnew)
{
    constexpr int kRows = 300;
    ASSERT_NO_FATAL_FAILURE(restartMeter([](testmeter::TestMeterConfig& config) {
        config.profileRows = kRows;
        config.captureAtRead = true;
    }));
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    ASSERT_NO_FATAL_FAILURE(runFromItsMenu(treeCtrl()->getRoot(), ServiceDeviceDoc::kLoadSelected));
    EXPECT_EQ(boxes, std::vector<std::string>{treeNotRead()});
    boxes.clear();
    ASSERT_EQ(treeCtrl()->getChildCount(bufferItem()), kRows + 1);
    treeCtrl()->expand(bufferItem(), true);
    clickItem(bufferItem());
    CDetailView& pane = *panes()->getDetailView();
    pane.scrollTo({0, 2000});
    ui::test::pump();
    const ui::Point stood = pane.getScrollPos();
    ASSERT_GT(stood.y, 0);
    for (int read = 2; read <= 3; ++read) {
        SCOPED_TRACE(read);
        ASSERT_NO_FATAL_FAILURE(runFromItsMenu(bufferItem(), ServiceDeviceDoc::kLoadSelected));
        EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
        const int rows = kRows + read;
        ASSERT_EQ(meter->profileRowCount(obis::kLoadProfile), rows);
        ui::TreeItem buffer = bufferItem();
        EXPECT_EQ(treeCtrl()->getSelected(), buffer);
        EXPECT_TRUE(treeCtrl()->isExpanded(buffer));
        ASSERT_EQ(treeCtrl()->getChildCount(buffer), rows);
        EXPECT_EQ(treeCtrl()->getItemText(treeCtrl()->getChild(buffer)), "Entry 1");
        NodeModel* shown = treeCtrl()->nodeViewOf(buffer)->getModel();
        ASSERT_EQ(pane.currentModel(), shown);
        EXPECT_EQ(pane.getScrollPos().y, stood.y);
        ASSERT_EQ(pane.getViewCount(), 1 + rows);
        EXPECT_GT(pane.getMadeViewCount(), 1);
        EXPECT_LT(pane.getMadeViewCount(), 200);
        for (int place : {1, rows / 2, rows}) {
            GroupView* view = pane.getView(place);
            ASSERT_NE(view, nullptr) << place;
            EXPECT_EQ(view->getModel(), shown->child(place - 1)) << place;
        }
    }
}

// The Buffer read and clicked: its pane shows each entry's values in the
// entry's box under the names of its columns, the user opening no row, and
// the boxes of the last entries, scrolled to, as well; the tree names the
// values so too, and the capture objects' pane shows each one's values
// under its members' names.
TEST_P(MeterTreeRoadTest, TheBuffersPaneShowsEachEntrysValuesUnderItsColumnsNames)
{
    constexpr int kRows = 300;
    ASSERT_NO_FATAL_FAILURE(restartMeter([](testmeter::TestMeterConfig& config) { config.profileRows = kRows; }));
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    ASSERT_NO_FATAL_FAILURE(runFromItsMenu(bufferItem(), ServiceDeviceDoc::kLoadSelected));
    ASSERT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    clickItem(bufferItem());
    CDetailView& pane = *panes()->getDetailView();
    ASSERT_EQ(pane.getViewCount(), 1 + kRows);
    // The quarter hours before the clock's noon, the counter by 7 a row.
    const auto expectEntry = [&](int entry, const std::string& time) {
        SCOPED_TRACE(entry);
        auto* box = dynamic_cast<ArrayRowView*>(pane.getView(entry));
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->getText(), "Entry " + std::to_string(entry));
        ASSERT_EQ(box->valueCount(), 2);
        EXPECT_EQ(box->nameOf(0)->getText(), "Clock 0.0.1.0.0.255 Time");
        EXPECT_EQ(box->valueOf(0)->getText(), time + ":00.00 (" + (entry < kRows ? "Wednesday" : "Saturday") +
                                                  "), deviation *, status 0x00");
        EXPECT_EQ(box->nameOf(1)->getText(), "Register 1.0.1.8.0.255 Value");
        EXPECT_EQ(box->valueOf(1)->getText(), std::to_string(100000 + 7 * (entry - 1)));
        EXPECT_TRUE(box->valueOf(1)->isReadOnly());
    };
    expectEntry(1, "2024-05-29 09:00");
    expectEntry(2, "2024-05-29 09:15");
    pane.scrollTo({0, 1 << 30});
    ui::test::pump();
    expectEntry(kRows, "2024-06-01 11:45");
    EXPECT_LT(pane.getMadeViewCount(), 200);

    ui::TreeItem entry = treeCtrl()->getChild(bufferItem());
    treeCtrl()->expand(entry, true);
    ui::test::pump();
    EXPECT_EQ(treeCtrl()->getItemText(treeCtrl()->getChild(entry)),
              "Clock 0.0.1.0.0.255 Time =  2024-05-29 09:00:00.00 (Wednesday), deviation *, status 0x00");

    clickItem(itemNamed("CaptureObjects", objectItem("0100630100FF")));
    auto* capture = dynamic_cast<ArrayRowView*>(pane.getView(2));
    ASSERT_NE(capture, nullptr);
    std::vector<std::string> shown;
    for (int i = 0; i < capture->valueCount(); ++i)
        shown.push_back(capture->nameOf(i)->getText() + " " + capture->valueOf(i)->getText());
    EXPECT_EQ(shown, (std::vector<std::string>{"class_id 3", "LogicalName 0100010800FF", "attribute_Index 2",
                                               "data_index 0"}));
}

// Every attribute of the clock whose type the standard gives reads; a type
// that is really wrong is told with the attribute and both types.
TEST_P(MeterTreeRoadTest, TheClockReadsAndAWrongTypeIsToldInWords)
{
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    ui::TreeItem clock = objectItem("0000010000FF");
    for (ui::TreeItem item : {clock, itemNamed("Status", clock)}) {
        ASSERT_NO_FATAL_FAILURE(runFromItsMenu(item, ServiceDeviceDoc::kLoadSelected));
        EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
        boxes.clear();
    }
    clickItem(itemNamed("Status", clock));
    EXPECT_NE(editShowing("0"), nullptr) << shownEdits();

    ASSERT_TRUE(meter->setValue(obis::kClock, 4, DataWriter().integer(0).octets()));
    ASSERT_NO_FATAL_FAILURE(runFromItsMenu(itemNamed("Status", clock), ServiceDeviceDoc::kLoadSelected));
    EXPECT_EQ(boxes, std::vector<std::string>{"Error while reading object(s)\n2 CosemObject_Nr_2\n\n"
                                              "Invalid data type\nStatus: unsigned expected, the meter sent integer"});
}

// The user types new values into the clock's view and sends the clock: the
// meter gets what changed and the association view lets this client write,
// and what became of each changed attribute is told in words.
TEST_P(MeterTreeRoadTest, WritingTheClockSendsWhatChangedAndTellsWhatBecameOfIt)
{
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    // Headed as what happened: a part of what was chosen written, or none.
    const std::string inPart = "Not all of what was chosen was written.\nClock / CosemObject_Nr_2\n";
    const std::string nothing = "Nothing was written.\nClock / CosemObject_Nr_2\n";
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> typed; // shown, then typed
        std::function<void()> meterBefore;
        ByteArray time;
        std::vector<std::string> told;
    } cases[] = {
        {"the time alone",
         {{kNoon, "2024-06-01 13:00:00.00 (Saturday), deviation *, status 0x00"}},
         [] {},
         testmeter::dateTime(2024, 6, 1, 13, 0, 0),
         {}},
        {"the time and the read-only deviation",
         {{"2024-06-01 13:00:00.00 (Saturday), deviation *, status 0x00", "2024-06-01 14:00:00.00 (Saturday), deviation *, status 0x00"},
          {"60", "30"}},
         [] {},
         testmeter::dateTime(2024, 6, 1, 14, 0, 0),
         {inPart + "  Time: written\n  DaylightSavingsDeviation: not written, the meter's association view grants "
                  "this client no write access to it"}},
        {"the time zone, which the meter holds as another type",
         {{"-60", "-120"}},
         [this] { ASSERT_TRUE(meter->setValue(obis::kClock, 3, DataWriter().integer(-1).octets())); },
         testmeter::dateTime(2024, 6, 1, 14, 0, 0),
         // The deviation the user changed before is still not written.
         {nothing + "  TimeZone: refused by the meter: Access Error : Device reports a unmatched type\n"
                  "  DaylightSavingsDeviation: not written, the meter's association view grants this client no "
                  "write access to it"}},
    };
    ui::TreeItem clock = objectItem("0000010000FF");
    // What the meter did not take is no failure of the program's: a warning.
    std::vector<unsigned> icons;
    ui::MessageBoxSink fixture;
    fixture = ui::setMessageBoxSink([&](const ui::MessageBoxRequest& request) {
        icons.push_back(request.type & ui::MB_ICONMASK);
        return fixture(request);
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(c.meterBefore());
        meter->resetCounts();
        clickItem(clock);
        for (const auto& [shown, typed] : c.typed) {
            ui::Window* edit = editShowing(shown);
            ASSERT_NE(edit, nullptr) << shownEdits();
            retype(*edit, typed);
        }
        ASSERT_NO_FATAL_FAILURE(runFromItsMenu(clock, ServiceDeviceDoc::kSendSelected));
        EXPECT_EQ(boxes, c.told);
        EXPECT_EQ(icons, std::vector<unsigned>(c.told.size(), ui::MB_ICONEXCLAMATION));
        icons.clear();
        boxes.clear();
        EXPECT_EQ(meter->counts().setNormal, 1);
        EXPECT_EQ(meter->value(obis::kClock, 2), DataWriter().octetString(c.time).octets());
        EXPECT_EQ(meter->value(obis::kClock, 7), DataWriter().integer(60).octets());
    }
    ui::setMessageBoxSink(fixture);
}

// After the connect and a Load of the buffer, the times of the standard's
// classes show as dates and times: the clock's in the tree and in the
// clock's pane, a profile row's capture time in its label and its pane.
TEST_P(MeterTreeRoadTest, TimesShowAsDatesAndTimesInTheTreeAndThePane)
{
    ASSERT_NO_FATAL_FAILURE(restartMeter([](testmeter::TestMeterConfig& config) { config.profileRows = 3; }));
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    ASSERT_NO_FATAL_FAILURE(runFromItsMenu(bufferItem(), ServiceDeviceDoc::kLoadSelected));
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    CAdvancedTreeCtrl& tree = *treeCtrl();
    ui::TreeItem clock = objectItem("0000010000FF");
    EXPECT_EQ(tree.getItemText(itemNamed("Time", clock)), std::string("Time =  ") + kNoon);
    EXPECT_EQ(tree.getItemText(itemNamed("DaylightSavingsBegin", clock)),
              "DaylightSavingsBegin =  2024-03-31 02:00:00.00 (Sunday), deviation *, status 0x00");
    EXPECT_EQ(tree.getItemText(itemNamed("CaptureTime", objectItem("0100010400FF"))),
              "CaptureTime =  2024-06-01 11:45:00.00 (Saturday), deviation *, status 0x00");
    clickItem(clock);
    EXPECT_NE(editShowing(kNoon), nullptr) << shownEdits();

    const std::string first = "2024-06-01 11:15:00.00 (Saturday), deviation *, status 0x00";
    ui::TreeItem row = tree.getChild(bufferItem());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(tree.getItemText(tree.getChild(row)), "Clock 0.0.1.0.0.255 Time =  " + first);
    clickItem(row);
    EXPECT_NE(editShowing(first), nullptr) << shownEdits();
}

// A time typed in that form is sent to the meter as its twelve octets; a
// text that is no date and time is refused in words beside its field, the
// pane shows the value again and nothing of it is written.
TEST_P(MeterTreeRoadTest, ATypedDateAndTimeIsWrittenAndANonsenseOneRefused)
{
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    ui::TreeItem clock = objectItem("0000010000FF");
    clickItem(clock);
    ui::Window* edit = editShowing(kNoon);
    ASSERT_NE(edit, nullptr) << shownEdits();
    const std::string typed = "2024-12-31 23:59:30 (Tuesday), deviation -60 min, status 0x80";
    retype(*edit, typed);
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    ASSERT_NO_FATAL_FAILURE(runFromItsMenu(clock, ServiceDeviceDoc::kSendSelected));
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    ByteArray written;
    hexStringToByteArray("07E80C1F02173B1EFFFFC480", written);
    EXPECT_EQ(meter->value(obis::kClock, 2), DataWriter().octetString(written).octets());
    clickItem(clock);
    const std::string shown = typed + " (daylight saving active)";
    edit = editShowing(shown);
    ASSERT_NE(edit, nullptr) << shownEdits();

    meter->resetCounts();
    retype(*edit, "2024-13-01 12:00:00");
    EXPECT_EQ(shownNotes(), std::vector<std::string>{
                                "The date and time is not taken: the month is 1 to 12, dstbegin or dstend.\n\nIt is "
                                "typed as in \"2026-12-31 04:17:43.52 (Thursday), deviation +60 min, status 0x00\", "
                                "with * for a field that is not specified."});
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    EXPECT_NE(editShowing(shown), nullptr) << shownEdits();
    ASSERT_NO_FATAL_FAILURE(runFromItsMenu(clock, ServiceDeviceDoc::kSendSelected));
    EXPECT_EQ(meter->value(obis::kClock, 2), DataWriter().octetString(written).octets());
}

// A document of a Jalali meter (the setting's calendar base 1 when the
// document was made): the daylight saving end such a meter keeps, the 31st
// of Shahrivar, shows in the clock's pane and reads back unchanged; a date
// of that calendar is taken, one it does not have refused in words.
TEST_P(MeterTreeRoadTest, TheDatesOfAJalaliDocumentAreTypedInItsCalendar)
{
    ASSERT_TRUE(CAppRegistry().writeNumber("ZuraViv", "CalendarBase", 1));
    ByteArray end;
    hexStringToByteArray("FFFF061FFF0000FFFF8000FF", end);
    ASSERT_TRUE(meter->setValue(obis::kClock, 6, DataWriter().octetString(end).octets()));
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    CString base;
    document()->getDeviceDescription()->getFileInfo().getValue("CalendarBase", base);
    EXPECT_EQ(base, "Jalaali");
    const std::string shown = "*-06-31 00:00:*, deviation *, status *";
    auto octetsHeld = [this] {
        // Attribute 6, the daylight saving end.
        const auto* held = dynamic_cast<const MorivaOctetString*>(attributeOf(obis::kClock, 5)->getValuePart());
        return held ? byteArrayToHexString(held->getValue()) : CString();
    };
    clickItem(objectItem("0000010000FF"));
    const struct {
        const char* typed;
        const char* held;
        const char* shown;
    } taken[] = {
        {"1402-06-31 01:00:00", "057A061FFF010000FF8000FF", "1402-06-31 01:00:00, deviation *, status *"},
        {"1403-12-30 02:00:00 (Thursday)", "057B0C1E04020000FF8000FF",
         "1403-12-30 02:00:00 (Thursday), deviation *, status *"},
        {shown.c_str(), "FFFF061FFF0000FFFF8000FF", shown.c_str()},
    };
    std::string showing = shown;
    for (const auto& t : taken) {
        SCOPED_TRACE(t.typed);
        ui::Window* edit = editShowing(showing);
        ASSERT_NE(edit, nullptr) << shownEdits();
        retype(*edit, t.typed);
        EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
        boxes.clear();
        EXPECT_EQ(octetsHeld(), t.held);
        showing = t.shown;
    }
    ui::Window* edit = editShowing(shown);
    ASSERT_NE(edit, nullptr) << shownEdits();
    retype(*edit, "1402-12-30 00:00:00");
    EXPECT_EQ(shownNotes(), std::vector<std::string>{
                                "The date and time is not taken: that month has no such day.\n\nIt is typed as in "
                                "\"1405-06-31 04:17:43.52 (Tuesday), deviation +60 min, status 0x00\", with * for a "
                                "field that is not specified."});
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    EXPECT_EQ(octetsHeld(), "FFFF061FFF0000FFFF8000FF");
    EXPECT_NE(editShowing(shown), nullptr) << shownEdits();
}

// An edit changes a value but marks nothing for the exchange: the tool
// bar's Send and Load of the marked items stay greyed after it, and follow
// the user's mark (Ctrl+M); the tool bar's Send then writes what was typed.
TEST_P(MeterTreeRoadTest, TheToolBarsMarkedItemsButtonsFollowTheMarksNotTheEdits)
{
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    const auto offered = [this] {
        ui::test::pump();
        std::map<int, bool> buttons;
        for (const ui::test::ShownMenuItem& b : ui::test::shownToolBar(frame()))
            buttons[b.id] = b.enabled;
        return std::make_pair(buttons[ServiceDeviceDoc::kSendMarked], buttons[ServiceDeviceDoc::kLoadMarked]);
    };
    ui::TreeItem site = nullptr;
    ASSERT_NO_FATAL_FAILURE(retypeTheSiteName("Site B", site));
    clickItem(site);
    ASSERT_NE(editShowing("Site\u00B7" "B"), nullptr) << shownEdits();
    EXPECT_EQ(offered(), std::make_pair(false, false));
    EXPECT_FALSE(ui::test::clickToolBarButton(frame(), ServiceDeviceDoc::kSendMarked));

    ui::test::key(*treeCtrl(), 'M', ui::MOD_CONTROL);
    EXPECT_EQ(offered(), std::make_pair(true, true));
    ASSERT_TRUE(ui::test::clickToolBarButton(frame(), ServiceDeviceDoc::kSendMarked));
    ASSERT_TRUE(ui::test::waitUntil([] { return !modelRunHold::isRunActive(); }, 60000));
    ui::test::pump();
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    EXPECT_EQ(meter->value(obis::kSiteName, 2), DataWriter().visibleString("Site B").octets());
}
// Close right after Save asks nothing, with the read clock shown.
TEST_P(MeterTreeRoadTest, CloseAfterSaveAsksNothing)
{
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    ui::TreeItem clock = objectItem("0000010000FF");
    ASSERT_NO_FATAL_FAILURE(runFromItsMenu(clock, ServiceDeviceDoc::kLoadSelected));
    clickItem(clock);
    answers.push_back(work + "Clock.ddu");
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57603));
    ASSERT_TRUE(std::filesystem::exists(work + "Clock.ddu"));
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57602));
    ASSERT_TRUE(ui::test::waitUntil([this] { return m_app->getDocTemplate()->getDocuments().empty(); }))
        << ::testing::PrintToString(boxes);
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
}

// A box serves the window while it waits, as a real one does; what the
// program tells meanwhile comes in the list too.
class ServedBoxes {
public:
    explicit ServedBoxes(std::vector<std::string>& told)
        : m_previous(ui::setMessageBoxSink([&told](const ui::MessageBoxRequest& request) {
              told.push_back(request.text);
              for (int i = 0; i < 20; ++i) {
                  ui::test::pump();
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
              }
              return request.text.find("save the current profile") != std::string::npos ? int(ui::IDNO)
                                                                                         : int(ui::IDOK);
          }))
    {
    }
    ~ServedBoxes() { ui::setMessageBoxSink(m_previous); }
    ServedBoxes(const ServedBoxes&) = delete;
    ServedBoxes& operator=(const ServedBoxes&) = delete;

private:
    ui::MessageBoxSink m_previous;
};

TEST_P(MeterTreeRoadTest, AFailedConnectIsToldOnce)
{
    centrePort = meter->port();
    meter->stop();
    std::vector<std::string> told;
    {
        const ServedBoxes served(told);
        startTheProgram();
        ASSERT_NO_FATAL_FAILURE(newDocument(kWriterLevel));
        ASSERT_TRUE(ui::test::waitUntil([this] { return m_app->getDocTemplate()->getDocuments().empty(); }, 30000));
        for (int i = 0; i < 20; ++i)
            ui::test::pump();
    }
    ASSERT_EQ(told.size(), 2u) << ::testing::PrintToString(told);
    EXPECT_EQ(told[1].rfind("Connecting Server failed.", 0), 0u) << told[1];
}

// Each refusal of a damaged document in File → Open is told once.
TEST_P(MeterTreeRoadTest, ADamagedDocumentIsRefusedOnce)
{
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    answers.push_back(work + "Good.ddu");
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57604));
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57602));
    ASSERT_TRUE(ui::test::waitUntil([this] { return m_app->getDocTemplate()->getDocuments().empty(); }));
    std::ifstream in(work + "Good.ddu", std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const struct {
        const char* file;
        std::string text;
    } damaged[] = {
        {"Cut.ddu", good.substr(0, good.size() / 2)},
        {"Headless.ddu", good.substr(good.size() / 3)},
    };
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.file);
        std::ofstream(work + d.file, std::ios::binary) << d.text;
        boxes.clear();
        answers.push_back(work + d.file);
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57601));
        ui::test::pump();
        EXPECT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
        EXPECT_TRUE(m_app->getDocTemplate()->getDocuments().empty());
    }
}

const RoadCase kTreeRoads[] = {
    {"LogicalNamesWrapper", Referencing::LogicalNames, Transport::Wrapper, LineKind::Tcp, FaultyList::None},
};

INSTANTIATE_TEST_SUITE_P(Meters, MeterTreeRoadTest, ::testing::ValuesIn(kTreeRoads), caseName);
INSTANTIATE_TEST_SUITE_P(Meters, SmallPduTreeRoadTest, ::testing::ValuesIn(kTreeRoads), caseName);

} // namespace
} // namespace devicedocsTest
