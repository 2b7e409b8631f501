// A standard meter's value that the tree does not hold yet: the meter had
// measured nothing at the connect (its register's value was null-data), and
// serves a value of its own type later. Each way the user reads it asks the
// meter for it and shows what it serves, by logical and short names, over
// the wrapper and HDLC; a value of a type no part of the tree holds is told
// in words, and so is a Load that reads nothing. The user's marks on such a
// value, on a buffer not read yet and on their objects stay through a Load
// of the marked node and come back with the file.
#include <gtest/gtest.h>

#include <algorithm>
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

constexpr const char* kRegister = "0101151900FF";
constexpr WORD kRegisterShortName = 0x1000;

class FirstReadRoadTest : public StandardMeterRoadTest {
protected:
    void SetUp() override
    {
        StandardMeterRoadTest::SetUp();
        meter->addObject(testmeter::unmeasuredRegister(obis::kActivePowerL1Average, kRegisterShortName));
    }
    ui::TreeItem valueItem() { return itemNamed("Value", objectItem(kRegister)); }
    std::string valueShown() { return treeCtrl()->getItemText(valueItem()); }
    // "<n> CosemObject_Nr_<n>", as an error names the register: its place
    // follows the objects the meter lists before it.
    std::string registerNumberAndName()
    {
        const std::string title = treeCtrl()->getItemText(objectItem(kRegister));
        const std::string name = title.substr(title.rfind(' ') + 1);
        return name.substr(name.rfind('_') + 1) + " " + name;
    }
    void serve(const ByteArray& encoded)
    {
        ASSERT_TRUE(meter->setValue(obis::kActivePowerL1Average, 2, encoded));
    }
    // The tree's Load Marked Items, to the run's end.
    void loadMarked()
    {
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), ServiceDeviceDoc::kLoadMarked));
        ASSERT_TRUE(ui::test::waitUntil([] { return !modelRunHold::isRunActive(); }, 60000));
        ui::test::pump();
    }
    bool shownMarked(ui::TreeItem item) { return (treeCtrl()->getStateImage(item) & 4) != 0; }
};

// Before each way the meter has measured nothing again, and a Load of the
// register empties the Value; then the meter serves a value.
TEST_P(FirstReadRoadTest, AValueServedOnlyAfterTheConnectIsReadByEachLoad)
{
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    ASSERT_EQ(valueShown(), "Value =  ");
    const struct {
        const char* name;
        std::function<void()> load;
    } loads[] = {
        {"Load Current Selected Items on the register",
         [&] { ASSERT_NO_FATAL_FAILURE(runFromItsMenu(objectItem(kRegister), ServiceDeviceDoc::kLoadSelected)); }},
        {"Load Current Selected Items on the Value",
         [&] { ASSERT_NO_FATAL_FAILURE(runFromItsMenu(valueItem(), ServiceDeviceDoc::kLoadSelected)); }},
        {"the Value marked, Load Marked Items",
         [&] {
             clickItem(valueItem());
             ui::test::key(*treeCtrl(), 'M', ui::MOD_CONTROL);
             ui::test::pump();
             ASSERT_TRUE(document()->hasMarkedItems());
             ASSERT_NO_FATAL_FAILURE(loadMarked());
         }},
        {"Load Current Selected Items on the whole tree",
         [&] { ASSERT_NO_FATAL_FAILURE(runFromItsMenu(treeCtrl()->getRoot(), ServiceDeviceDoc::kLoadSelected)); }},
    };
    DWORD measured = 1000;
    for (const auto& way : loads) {
        SCOPED_TRACE(way.name);
        ASSERT_NO_FATAL_FAILURE(serve(DataWriter().null().octets()));
        ASSERT_NO_FATAL_FAILURE(runFromItsMenu(objectItem(kRegister), ServiceDeviceDoc::kLoadSelected));
        ASSERT_EQ(valueShown(), "Value =  ");
        ASSERT_NO_FATAL_FAILURE(serve(DataWriter().doubleLongUnsigned(++measured).octets()));
        ASSERT_NO_FATAL_FAILURE(way.load());
        // The whole tree reads the association too, of which this client
        // reads not all.
        const bool whole = std::string(way.name).find("whole tree") != std::string::npos;
        EXPECT_EQ(boxes, whole ? std::vector<std::string>{treeNotRead()} : std::vector<std::string>{});
        boxes.clear();
        EXPECT_EQ(valueShown(), "Value =  " + std::to_string(measured));
    }
}

const RoadCase kFirstReadRoads[] = {
    {"LogicalNamesWrapper", Referencing::LogicalNames, Transport::Wrapper, LineKind::Tcp, FaultyList::None},
    {"ShortNamesWrapper", Referencing::ShortNames, Transport::Wrapper, LineKind::Tcp, FaultyList::None},
    {"LogicalNamesHdlc", Referencing::LogicalNames, Transport::Hdlc, LineKind::Tcp, FaultyList::None},
};

INSTANTIATE_TEST_SUITE_P(Meters, FirstReadRoadTest, ::testing::ValuesIn(kFirstReadRoads), caseName);

using FirstReadToldRoadTest = FirstReadRoadTest;

// The register held a number; the meter now serves a value of a type that
// no part of the tree holds: the Load says so, naming the type.
TEST_P(FirstReadToldRoadTest, AValueOfATypeTheTreeCannotHoldIsToldInWords)
{
    ASSERT_NO_FATAL_FAILURE(serve(DataWriter().doubleLongUnsigned(5).octets()));
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    ASSERT_EQ(valueShown(), "Value =  5");
    const struct {
        const char* octets;
        const char* type;
    } served[] = {
        {"1741200000", "float32"},
        {"18400C000000000000", "float64"},
        {"1907E80601060C000000800000", "date-time"},
    };
    for (const auto& s : served) {
        SCOPED_TRACE(s.type);
        ByteArray encoded;
        hexStringToByteArray(s.octets, encoded);
        ASSERT_NO_FATAL_FAILURE(serve(encoded));
        ASSERT_NO_FATAL_FAILURE(runFromItsMenu(valueItem(), ServiceDeviceDoc::kLoadSelected));
        EXPECT_EQ(boxes, std::vector<std::string>{"Error while reading object(s)\n" + registerNumberAndName() +
                                                  "\n\nInvalid data type\nValue: the meter sent " +
                                                  std::string(s.type) + ", a type this program does not hold"});
        boxes.clear();
    }
}

// What the association grants this client no read of: the Load asks the
// meter nothing and says why, attribute by attribute.
TEST_P(FirstReadToldRoadTest, ALoadThatReadsNothingSaysSo)
{
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    meter->resetCounts();
    ASSERT_NO_FATAL_FAILURE(runFromItsMenu(itemNamed("Secret", objectItem("0000280000FF")), ServiceDeviceDoc::kLoadSelected));
    EXPECT_EQ(boxes, std::vector<std::string>{
                         "Nothing was read.\nThe meter's association view grants this client no read access "
                         "to what was chosen.\nAssociationLN_v1 / CosemObject_Nr_0\n  Secret: not read, the "
                         "meter's association view grants this client no read access to it"});
    EXPECT_EQ(meter->counts().getNormal + meter->counts().getWithList, 0);
}

// The register with its empty Value, and the profile's Buffer not read
// yet, each marked, then loaded from its own node: each and every node
// below it still shows the mark, the marked items can be loaded, and the
// file keeps the marks.
TEST_P(FirstReadToldRoadTest, ALoadOfAMarkedNodeKeepsItsMarksAndTheFileKeepsThem)
{
    ASSERT_NO_FATAL_FAILURE(restartMeter([](testmeter::TestMeterConfig& config) { config.profileRows = 20; }));
    meter->addObject(testmeter::unmeasuredRegister(obis::kActivePowerL1Average, kRegisterShortName));
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    const auto marks = [&] {
        CAdvancedTreeCtrl& tree = *treeCtrl();
        std::vector<std::string> shown;
        for (const char* name : {kRegister, "0100630100FF"}) {
            ui::TreeItem object = objectItem(name);
            shown.push_back(tree.getItemText(object) + (shownMarked(object) ? " marked" : ""));
            for (ui::TreeItem at = tree.getChild(object); at; at = tree.getNextSibling(at))
                shown.push_back(tree.getItemText(at).substr(0, tree.getItemText(at).find(" =")) +
                                (shownMarked(at) ? " marked" : ""));
        }
        return shown;
    };
    const std::vector<std::string> none = marks();
    const auto bufferItem = [&] { return itemNamed("Buffer", objectItem("0100630100FF")); };
    const std::vector<std::function<ui::TreeItem()>> nodes = {[&] { return objectItem(kRegister); }, bufferItem};
    for (const auto& node : nodes) {
        clickItem(node());
        ui::test::key(*treeCtrl(), 'M', ui::MOD_CONTROL);
        ui::test::pump();
    }
    // The register and all below it; the Buffer, and the profile for it.
    std::vector<std::string> marked = none;
    ASSERT_EQ(marked.size(), 13u);
    for (std::size_t line : {0, 1, 2, 3, 4, 6})
        marked[line] += " marked";
    ASSERT_EQ(marks(), marked);

    ASSERT_NO_FATAL_FAILURE(serve(DataWriter().doubleLongUnsigned(7).octets()));
    for (const auto& node : nodes) {
        ASSERT_NO_FATAL_FAILURE(runFromItsMenu(node(), ServiceDeviceDoc::kLoadSelected));
        EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
        EXPECT_EQ(marks(), marked);
    }
    EXPECT_EQ(valueShown(), "Value =  7");
    ASSERT_EQ(treeCtrl()->getChildCount(bufferItem()), 20);
    EXPECT_TRUE(shownMarked(treeCtrl()->getChild(bufferItem())));
    EXPECT_TRUE(document()->hasMarkedItems());

    ASSERT_NO_FATAL_FAILURE(saveCloseAndOpen(work + "Marked.ddu"));
    EXPECT_EQ(marks(), marked);
}

INSTANTIATE_TEST_SUITE_P(Meters, FirstReadToldRoadTest, ::testing::Values(kWrapperRoad), roadCaseName);

} // namespace
} // namespace devicedocsTest
