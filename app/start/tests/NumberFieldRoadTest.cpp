// The numbers a user types in the detail pane of a standard meter's tree,
// by logical and by short names: a number its attribute cannot hold is
// refused in words beside its field and never written, and the note goes
// once the field shows a value it holds again.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/shell/DetailView.h"

#include "app/start/tests/StandardMeterRoadSupport.h"
#include "testmeter/CosemObjects.h"
#include "views/generic/TextView.h"

namespace devicedocsTest {
namespace {

using testmeter::DataWriter;
namespace obis = testmeter::obis;

// One number field of the pane: where it is, what it shows, what is no
// number of its kind, the words that refuse them and the kind's ends.
struct NumberField {
    const char* name;
    const char* object;
    const char* item; // the attribute's item
    bool inTheValue;  // an element of the object's structure value
    std::string shown;
    std::vector<std::string> refused;
    std::string range;
    std::string low;
    std::string high;
    bool writable = true;
};

// The test meter's numbers of every kind as their texts give them.
ByteArray numberKinds(const std::vector<std::string>& v)
{
    DataWriter value;
    value.structure(8)
        .integer(static_cast<std::int8_t>(std::stoll(v[0])))
        .longValue(static_cast<std::int16_t>(std::stoll(v[1])))
        .doubleLong(static_cast<std::int32_t>(std::stoll(v[2])))
        .long64(std::stoll(v[3]))
        .unsigned8(static_cast<BYTE>(std::stoull(v[4])))
        .longUnsigned(static_cast<WORD>(std::stoull(v[5])))
        .doubleLongUnsigned(static_cast<DWORD>(std::stoull(v[6])))
        .long64Unsigned(std::stoull(v[7]));
    return value.octets();
}

class NumberFieldRoadTest : public StandardMeterRoadTest {
protected:
    // Send Selected from the item's menu; back when the run has ended.
    void sendFromItsMenu(ui::TreeItem item)
    {
        std::vector<ui::Menu> shown;
        ASSERT_NO_FATAL_FAILURE(pickFromItsMenu(item, ServiceDeviceDoc::kSendSelected, shown, [] {
            ASSERT_TRUE(ui::test::waitUntil([] { return !modelRunHold::isRunActive(); }, 60000));
            ui::test::pump();
        }));
    }
    // The notes the pane shows, with where each stands.
    std::vector<std::pair<std::string, ui::Rect>> notesAndPlaces()
    {
        std::vector<std::pair<std::string, ui::Rect>> out;
        for (ui::Window* w : panes()->getDetailView()->getChildren())
            if (w->getId() == TextView::kNoteId && w->isVisible())
                out.emplace_back(ui::test::shownText(*w), w->getRect());
        return out;
    }
    // The field's place in the pane's area.
    ui::Rect inThePane(ui::Window& field)
    {
        CDetailView& pane = *panes()->getDetailView();
        const ui::Point at = pane.screenToClient(field.getParent()->clientToScreen(field.getRect().topLeft()));
        return ui::Rect::fromSize(at.x, at.y, field.getRect().width(), field.getRect().height());
    }
    // The field cleared, the text typed and the field left with Tab.
    static void typeOver(ui::Window& edit, const std::string& text)
    {
        ui::test::click(edit);
        ui::test::key(edit, 'A', ui::MOD_CONTROL);
        ui::test::key(edit, ui::VK_DELETE);
        ui::test::type(edit, text);
        ui::test::key(edit, ui::VK_TAB);
        ui::test::pump();
    }
    ByteArray meterValue(const NumberField& f)
    {
        return std::string(f.object) == "0000010000FF" ? meter->value(obis::kClock, 3)
                                                       : meter->value(obis::kNumberKinds, 2);
    }
};

// A number its attribute cannot hold, typed in the pane as the user does
// (the field left with Tab, so that the focus comes to the next field
// first), is refused in words beside the field, with the kind's range; the
// field shows the value again, the tree keeps it and Send writes nothing.
// The range's ends are taken, shown in the tree and written.
TEST_P(NumberFieldRoadTest, ANumberItsAttributeCannotHoldIsRefusedBesideItsField)
{
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    const std::vector<std::string> notNumbers = {"12x", "1e3", "--5", "", "0x1G", "1 2"};
    const auto with = [&](std::vector<std::string> texts) {
        texts.insert(texts.end(), notNumbers.begin(), notNumbers.end());
        return texts;
    };
    const NumberField fields[] = {
        {"a long, the clock's time zone", "0000010000FF", "TimeZone", false, "-60",
         with({"70000", "99999", "32768", "-32769", "0x10000"}), "-32768 to 32767", "-32768", "32767"},
        {"an unsigned, the clock's status", "0000010000FF", "Status", false, "0", with({"300", "-1", "256"}),
         "0 to 255", "0", "255", false},
        {"an integer", "0000603200FF", "", true, "-5", with({"128", "-129", "0x100"}), "-128 to 127", "-128", "127"},
        {"a long", "0000603200FF", "", true, "-300", with({"32768", "-32769"}), "-32768 to 32767", "-32768", "32767"},
        {"a double-long", "0000603200FF", "", true, "-70000", with({"2147483648", "-2147483649"}),
         "-2147483648 to 2147483647", "-2147483648", "2147483647"},
        {"a long64", "0000603200FF", "", true, "-5000000000", with({"9223372036854775808", "-9223372036854775809"}),
         "-9223372036854775808 to 9223372036854775807", "-9223372036854775808", "9223372036854775807"},
        {"an unsigned", "0000603200FF", "", true, "200", with({"256", "-1"}), "0 to 255", "0", "255"},
        {"a long-unsigned", "0000603200FF", "", true, "60000", with({"65536", "-1"}), "0 to 65535", "0", "65535"},
        {"a double-long-unsigned", "0000603200FF", "", true, "4000000000", with({"4294967296", "-1"}),
         "0 to 4294967295", "0", "4294967295"},
        {"a long64-unsigned", "0000603200FF", "", true, "10000000000000000000",
         with({"18446744073709551616", "-1"}), "0 to 18446744073709551615", "0", "18446744073709551615"},
    };
    std::vector<std::string> kinds = {"-5", "-300", "-70000", "-5000000000", "200", "60000", "4000000000",
                                      "10000000000000000000"};
    ASSERT_EQ(meter->value(obis::kNumberKinds, 2), numberKinds(kinds));
    int element = 0;
    for (const NumberField& f : fields) {
        SCOPED_TRACE(f.name);
        ui::TreeItem object = objectItem(f.object);
        ASSERT_NE(object, nullptr);
        ui::TreeItem shownItem = f.inTheValue ? itemNamed("Value", object) : object;
        ui::TreeItem fieldItem = f.inTheValue ? treeCtrl()->getChild(shownItem) : itemNamed(f.item, object);
        for (int i = 0; f.inTheValue && i < element; ++i)
            fieldItem = treeCtrl()->getNextSibling(fieldItem);
        ASSERT_NE(fieldItem, nullptr);
        const std::string treeText = treeCtrl()->getItemText(fieldItem);
        const ByteArray before = meterValue(f);
        clickItem(shownItem);
        meter->resetCounts();

        for (const std::string& typed : f.refused) {
            SCOPED_TRACE("typed \"" + typed + "\"");
            ui::Window* edit = editShowing(f.shown);
            ASSERT_NE(edit, nullptr) << shownEdits();
            typeOver(*edit, typed);
            const auto placed = notesAndPlaces();
            ASSERT_EQ(placed.size(), 1u);
            const std::string words = typed.empty() ? "A number is needed: enter a whole number from " + f.range + "."
                                                    : "\"" + typed + "\" is not taken: enter a whole number from " +
                                                          f.range + ".";
            EXPECT_EQ(placed[0].first, words);
            const ui::Rect field = inThePane(*edit);
            EXPECT_TRUE(placed[0].second.top == field.bottom + 1 || placed[0].second.bottom == field.top - 1)
                << "beside its field";
            EXPECT_EQ(ui::test::shownText(*edit), f.shown);
            EXPECT_EQ(treeCtrl()->getItemText(fieldItem), treeText);
            EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
        }
        if (f.writable) {
            ASSERT_NO_FATAL_FAILURE(sendFromItsMenu(shownItem));
            EXPECT_EQ(meter->counts().setNormal + meter->counts().writes, 0);
            EXPECT_EQ(meterValue(f), before);
            EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
        }

        std::string last = f.shown;
        for (const std::string& end : {f.low, f.high}) {
            SCOPED_TRACE("typed " + end);
            ui::Window* edit = editShowing(last);
            ASSERT_NE(edit, nullptr) << shownEdits();
            typeOver(*edit, end);
            EXPECT_TRUE(shownNotes().empty());
            EXPECT_EQ(treeCtrl()->getItemText(fieldItem), f.inTheValue ? " " + end : std::string(f.item) + " =  " + end);
            last = end;
            if (!f.writable)
                continue;
            ASSERT_NO_FATAL_FAILURE(sendFromItsMenu(shownItem));
            EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
            if (f.inTheValue)
                kinds[static_cast<size_t>(element)] = end;
            EXPECT_EQ(meterValue(f), f.inTheValue
                                         ? numberKinds(kinds)
                                         : DataWriter().longValue(static_cast<std::int16_t>(std::stoi(end))).octets());
            clickItem(shownItem);
        }
        element += f.inTheValue ? 1 : 0;
    }
}

// The note of a number refused stays while the field shows the value it
// held, and goes once the field shows a value it holds again: read by a
// Load, whether the meter's value changed or not, emptied by Remove
// Values, or shown anew when the user comes back from another object.
TEST_P(NumberFieldRoadTest, TheNoteOfARefusedNumberGoesWhenTheFieldShowsAValueAgain)
{
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    ui::TreeItem clock = objectItem("0000010000FF");
    ui::TreeItem site = objectItem("0000600101FF");
    ASSERT_NE(clock, nullptr);
    ASSERT_NE(site, nullptr);
    const std::string words = "\"70000\" is not taken: enter a whole number from -32768 to 32767.";
    const auto refuse = [&](const std::string& shown) {
        clickItem(clock);
        ui::Window* edit = editShowing(shown);
        ASSERT_NE(edit, nullptr) << shownEdits();
        typeOver(*edit, "70000");
        ASSERT_EQ(shownNotes(), std::vector<std::string>{words});
        EXPECT_EQ(ui::test::shownText(*edit), shown);
    };
    const struct {
        const char* name;
        const char* shown;                 // before
        std::function<void()> showAgain;   // what the user does
        const char* after;                 // what the field shows then
    } roads[] = {
        {"a Load that reads a new value", "-60",
         [&] {
             ASSERT_TRUE(meter->setValue(obis::kClock, 3, DataWriter().longValue(-120).octets()));
             runFromItsMenu(clock, ServiceDeviceDoc::kLoadSelected);
         },
         "-120"},
        {"a Load that reads the value held", "-120", [&] { runFromItsMenu(clock, ServiceDeviceDoc::kLoadSelected); },
         "-120"},
        {"another object and back", "-120",
         [&] {
             clickItem(site);
             clickItem(clock);
         },
         "-120"},
        {"Remove Values", "-120",
         [&] {
             // Its question, once a Load read anything.
             buttons = {ui::IDYES};
             ASSERT_TRUE(ui::test::pickMenuItem(frame(), ServiceDeviceDoc::kRemoveValues));
             ui::test::pump();
             ASSERT_EQ(boxes.size(), 1u);
             boxes.clear();
             clock = objectItem("0000010000FF");
             clickItem(clock);
         },
         "0"},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        ASSERT_NO_FATAL_FAILURE(refuse(road.shown));
        ASSERT_NO_FATAL_FAILURE(road.showAgain());
        EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
        clock = objectItem("0000010000FF");
        EXPECT_NE(editShowing(road.after), nullptr) << shownEdits();
        EXPECT_TRUE(shownNotes().empty()) << ::testing::PrintToString(shownNotes());
    }
}

INSTANTIATE_TEST_SUITE_P(Meters, NumberFieldRoadTest,
                         ::testing::Values(kWrapperRoad, RoadCase{"ShortNamesWrapper", Referencing::ShortNames,
                                                                  Transport::Wrapper, LineKind::Tcp, FaultyList::None}),
                         roadCaseName);

} // namespace
} // namespace devicedocsTest
