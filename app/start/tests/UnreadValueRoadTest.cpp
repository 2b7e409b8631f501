// What a Send of the tree's root writes of values the meter never gave,
// through the window, by logical and short names: the clock's time zone,
// which the meter takes and does not give, keeps the meter's value until
// the user types one; so does a value that the client the tree was read
// with could not read, until a read with a client that may. A secret goes
// only as typed, whether the meter gave it or not, and the box says which;
// a value the meter never gave goes, typed, in the type of its class. A
// saved tree opened again knows which of its values were read, a tree saved
// before that was kept too, and Remove Values leaves none to write.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/documents/tests/DocumentsTestSupport.h"
#include "app/start/tests/StandardMeterRoadSupport.h"
#include "testmeter/Axdr.h"
#include "testmeter/CosemObjects.h"

namespace devicedocsTest {
namespace {

using testmeter::DataWriter;

constexpr int kTimeZone = 3;
constexpr int kPassP1 = 7;
constexpr const char* kClock = "0000010000FF";
constexpr const char* kSite = "0000600101FF";
constexpr const char* kPort = "0000140000FF";
constexpr const char* kNeverRead = ": not written, never read from the meter and not typed";

class UnreadValueRoadTest : public StandardMeterRoadTest {
protected:
    // Send Marked Items with the root marked, to the run's end: the one box.
    std::string sendTheRoot()
    {
        boxes.clear();
        if (!document()->hasMarkedItems()) {
            clickItem(treeCtrl()->getRoot());
            ui::test::key(*treeCtrl(), 'M', ui::MOD_CONTROL);
            ui::test::pump();
        }
        EXPECT_TRUE(ui::test::pickMenuItem(frame(), ServiceDeviceDoc::kSendMarked));
        EXPECT_TRUE(ui::test::waitUntil([] { return !modelRunHold::isRunActive(); }, 60000));
        ui::test::pump();
        std::vector<std::string> told = toldBoxes();
        boxes.clear();
        EXPECT_EQ(told.size(), 1u) << ::testing::PrintToString(told);
        return told.empty() ? std::string() : told.front();
    }
    // The line the box gives the object's attribute, under the object's
    // title; empty when it names none.
    std::string lineOf(const std::string& told, const char* logicalName, const std::string& attribute)
    {
        const std::string title = treeCtrl()->getItemText(objectItem(logicalName));
        std::istringstream lines(told);
        bool under = false;
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("  ", 0) != 0)
                under = line == title;
            else if (under && line.rfind("  " + attribute + ":", 0) == 0)
                return line.substr(2);
        }
        return std::string();
    }
    // The object chosen in the tree, and the text typed over its attribute's
    // field in the detail pane.
    void typeInto(const char* logicalName, const std::string& attribute, const std::string& text)
    {
        clickItem(objectItem(logicalName));
        ui::Window* edit = nullptr;
        for (ui::Window* panel : panes()->getDetailView()->getChildren())
            if (ui::test::shownText(*panel) == attribute)
                for (ui::Window* c : panel->getChildren())
                    if (c->getClassName() == "Edit")
                        edit = c;
        ASSERT_NE(edit, nullptr) << attribute << " " << shownEdits();
        retype(*edit, text);
    }
    static ByteArray minutes(int value) { return DataWriter().longValue(static_cast<std::int16_t>(value)).octets(); }
};

// Nobody reads the clock's time zone: the Send leaves the meter's -60 and
// says why, as it says of the IEC port's passwords; typed, both are
// written, the password as the octets typed.
TEST_P(UnreadValueRoadTest, AValueTheMeterNeverGaveIsWrittenOnlyOnceTyped)
{
    meter->makeWriteOnly(testmeter::obis::kClock, kTimeZone);
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    std::string told = sendTheRoot();
    EXPECT_EQ(lineOf(told, kClock, "TimeZone"), std::string("TimeZone") + kNeverRead) << told;
    EXPECT_EQ(lineOf(told, kPort, "PassP1"),
              "PassP1: not written, the meter never gives this secret and none was typed for it");
    EXPECT_EQ(lineOf(told, kSite, "Value"), "Value: written");
    EXPECT_EQ(meter->value(testmeter::obis::kClock, kTimeZone), minutes(-60));

    ASSERT_NO_FATAL_FAILURE(typeInto(kClock, "TimeZone", "-120"));
    ASSERT_NO_FATAL_FAILURE(typeInto(kPort, "PassP1", "50415353A1B2C3D4"));
    told = sendTheRoot();
    EXPECT_EQ(lineOf(told, kClock, "TimeZone"), "TimeZone: written") << told;
    EXPECT_EQ(lineOf(told, kPort, "PassP1"), "PassP1: written");
    EXPECT_EQ(meter->value(testmeter::obis::kClock, kTimeZone), minutes(-120));
    EXPECT_EQ(meter->value(testmeter::obis::kIecLocalPortSetup, kPassP1),
              DataWriter().octetString({0x50, 0x41, 0x53, 0x53, 0xA1, 0xB2, 0xC3, 0xD4}).octets());
}

// The tree read with the public client, which may not read the time zone,
// and sent with the writing client: the time zone keeps the meter's value
// until a Load of the writing client reads it; then the Send writes it. By
// logical names the tree's association view is the public client's, which
// grants it no writing of the time zone, until a Load reads the view anew.
TEST_P(UnreadValueRoadTest, AValueTheTreesClientCouldNotReadIsWrittenOnceRead)
{
    const bool logicalNames = GetParam().referencing == Referencing::LogicalNames;
    meter->restrictRead(testmeter::obis::kClock, kTimeZone, {meter->config().clients[1].address});
    ASSERT_NO_FATAL_FAILURE(saveWriterEntry(kWriterPassword));
    startTheProgram();
    ASSERT_NO_FATAL_FAILURE(newDocument(kPublicLevel));
    ASSERT_TRUE(ui::test::waitUntil([this] { return ui::test::showsBelowRoot(treeCtrl()); }, 30000));
    boxes.clear();
    frame().activate();
    clickItem(treeCtrl()->getRoot());
    ui::test::key(*treeCtrl(), 'D', ui::MOD_CONTROL);
    ui::test::pump();
    ASSERT_FALSE(document()->isConnected());
    {
        ui::test::ModalScript centre([&](ui::Dialog& d) { fillInTheCentre(d, kWriterLevel); });
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), kCommunicationCenter));
        ASSERT_EQ(centre.runs(), 1);
    }
    ASSERT_TRUE(document()->isConnected()) << ::testing::PrintToString(boxes);
    boxes.clear();
    ASSERT_TRUE(meter->setValue(testmeter::obis::kClock, kTimeZone, minutes(-30)));
    const auto load = [this] {
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), ServiceDeviceDoc::kLoadMarked));
        ASSERT_TRUE(ui::test::waitUntil([] { return !modelRunHold::isRunActive(); }, 60000));
        ui::test::pump();
        boxes.clear();
    };

    const std::string notGranted =
        "TimeZone: not written, the meter's association view grants this client no write access to it";
    const std::string neverRead = "TimeZone" + std::string(kNeverRead);
    EXPECT_EQ(lineOf(sendTheRoot(), kClock, "TimeZone"), logicalNames ? notGranted : neverRead);
    EXPECT_EQ(meter->value(testmeter::obis::kClock, kTimeZone), minutes(-30));
    if (logicalNames) {
        ASSERT_NO_FATAL_FAILURE(load());
        EXPECT_EQ(lineOf(sendTheRoot(), kClock, "TimeZone"), neverRead);
        EXPECT_EQ(meter->value(testmeter::obis::kClock, kTimeZone), minutes(-30));
    }

    ASSERT_NO_FATAL_FAILURE(load());
    ASSERT_TRUE(meter->setValue(testmeter::obis::kClock, kTimeZone, minutes(-90)));
    EXPECT_EQ(lineOf(sendTheRoot(), kClock, "TimeZone"), "TimeZone: written");
    EXPECT_EQ(meter->value(testmeter::obis::kClock, kTimeZone), minutes(-30));
}

// A meter that gives its passwords: the tree holds them (starred), and the
// Send does not write them back, in words that say so truly; typed, one is
// written.
TEST_P(UnreadValueRoadTest, ASecretTheMeterGaveIsNotWrittenBack)
{
    ASSERT_NO_FATAL_FAILURE(restartMeter([](testmeter::TestMeterConfig& config) { config.givesSecrets = true; }));
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    const ByteArray changed = DataWriter().octetString({'N', 'E', 'W', '-', 'P', 'A', 'S', 'S'}).octets();
    ASSERT_TRUE(meter->setValue(testmeter::obis::kIecLocalPortSetup, kPassP1, changed));
    EXPECT_EQ(treeCtrl()->getItemText(itemNamed("PassP1", objectItem(kPort))), "PassP1 = ********");

    const std::string told = sendTheRoot();
    for (const char* name : {"PassP1", "PassP2", "PassW5"})
        EXPECT_EQ(lineOf(told, kPort, name),
                  std::string(name) + ": not written, a secret is written only as typed, and none was typed for it "
                                      "since it was last read or written")
            << told;
    EXPECT_EQ(meter->value(testmeter::obis::kIecLocalPortSetup, kPassP1), changed);

    ASSERT_NO_FATAL_FAILURE(typeInto(kPort, "PassP1", "5459504544503100"));
    EXPECT_EQ(lineOf(sendTheRoot(), kPort, "PassP1"), "PassP1: written");
    EXPECT_EQ(meter->value(testmeter::obis::kIecLocalPortSetup, kPassP1),
              DataWriter().octetString({'T', 'Y', 'P', 'E', 'D', 'P', '1', 0}).octets());
}

// A tree saved, closed and opened again knows which of its values the
// meter gave: the site name is written again, the time zone is not. So does
// a tree saved before the files said so, by the marks of its values' last
// exchange; a password that such a file holds as a visible string goes, once
// typed, as the octet string of its class. After Remove Values nothing is
// the meter's or typed.
TEST_P(UnreadValueRoadTest, ASavedTreeKnowsWhichOfItsValuesTheMeterGave)
{
    meter->makeWriteOnly(testmeter::obis::kClock, kTimeZone);
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    const std::string path = work + "Read.ddu";
    ASSERT_NO_FATAL_FAILURE(saveCloseAndOpen(path));
    const ByteArray siteA = DataWriter().visibleString("Site A").octets();
    const ByteArray other = DataWriter().visibleString("Other").octets();
    // Each Send connects the document through the centre.
    const auto sendConnecting = [&] {
        ui::test::ModalScript centre([&](ui::Dialog& d) { fillInTheCentre(d, kWriterLevel); });
        return sendTheRoot();
    };

    ASSERT_TRUE(meter->setValue(testmeter::obis::kSiteName, 2, other));
    std::string told = sendConnecting();
    EXPECT_EQ(lineOf(told, kClock, "TimeZone"), std::string("TimeZone") + kNeverRead) << told;
    EXPECT_EQ(lineOf(told, kSite, "Value"), "Value: written");
    EXPECT_EQ(meter->value(testmeter::obis::kSiteName, 2), siteA);
    EXPECT_EQ(meter->value(testmeter::obis::kClock, kTimeZone), minutes(-60));

    // The file as a program before this one wrote it: the flag words
    // without the mark of a value the meter gave, the password's line as a
    // visible string.
    buttons.push_back(ui::IDNO);
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57602));
    ASSERT_TRUE(ui::test::waitUntil([this] { return m_app->getDocTemplate()->getDocuments().empty(); }));
    std::string text = documentsTest::readFile(path);
    const std::regex word("Flags ([0-9A-F]+)");
    std::string older;
    auto at = std::sregex_iterator(text.begin(), text.end(), word);
    std::size_t last = 0;
    for (; at != std::sregex_iterator(); ++at) {
        const unsigned long flags = std::stoul((*at)[1].str(), nullptr, 16) & ~0x8000000UL;
        older += text.substr(last, static_cast<std::size_t>(at->position()) - last);
        older += "Flags " + std::string(formatHexNumber(flags, 0, false).GetString());
        last = static_cast<std::size_t>(at->position() + at->length());
    }
    older += text.substr(last);
    const std::size_t password = older.find("attrName \"PassP1\"");
    const std::size_t octets = older.find("class DLMS_OctetString \"\"", password);
    ASSERT_NE(octets, std::string::npos);
    older.replace(octets, 22, "class DLMS_VisibleString");
    EXPECT_EQ(older.find("Flags 8"), std::string::npos);
    documentsTest::writeFile(path, older);
    ASSERT_NO_FATAL_FAILURE(openDocument(path));
    ASSERT_TRUE(ui::test::waitUntil([this] { return ui::test::showsBelowRoot(treeCtrl()); }));
    ASSERT_TRUE(meter->setValue(testmeter::obis::kSiteName, 2, other));
    ASSERT_NO_FATAL_FAILURE(typeInto(kPort, "PassP1", "5041535331323334"));
    told = sendConnecting();
    EXPECT_EQ(lineOf(told, kClock, "TimeZone"), std::string("TimeZone") + kNeverRead) << told;
    EXPECT_EQ(lineOf(told, kSite, "Value"), "Value: written");
    EXPECT_EQ(lineOf(told, kPort, "PassP1"), "PassP1: written");
    EXPECT_EQ(meter->value(testmeter::obis::kSiteName, 2), siteA);
    EXPECT_EQ(meter->value(testmeter::obis::kIecLocalPortSetup, kPassP1),
              DataWriter().octetString({'P', 'A', 'S', 'S', '1', '2', '3', '4'}).octets());

    buttons.push_back(ui::IDYES);
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), ServiceDeviceDoc::kRemoveValues));
    ui::test::pump();
    boxes.clear();
    ASSERT_TRUE(meter->setValue(testmeter::obis::kSiteName, 2, other));
    told = sendTheRoot();
    EXPECT_EQ(lineOf(told, kSite, "Value"), std::string("Value") + kNeverRead) << told;
    EXPECT_EQ(meter->value(testmeter::obis::kSiteName, 2), other);
}

const RoadCase kUnreadRoads[] = {
    {"LogicalNamesWrapper", Referencing::LogicalNames, Transport::Wrapper, LineKind::Tcp, FaultyList::None},
    {"ShortNamesWrapper", Referencing::ShortNames, Transport::Wrapper, LineKind::Tcp, FaultyList::None},
    {"ShortNamesHdlc", Referencing::ShortNames, Transport::Hdlc, LineKind::Tcp, FaultyList::None},
};

INSTANTIATE_TEST_SUITE_P(Meters, UnreadValueRoadTest, ::testing::ValuesIn(kUnreadRoads), roadCaseName);

} // namespace
} // namespace devicedocsTest
