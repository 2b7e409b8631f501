// The texts and octets a user types in the detail pane of a standard
// meter's tree, by logical and by short names: a value that holds any
// length takes what is typed whole, sends it whole (in blocks where one
// request cannot carry it) and shows whole what the meter gives; what the
// value cannot hold is refused in words beside its field and never written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/DetailView.h"

#include "app/start/tests/StandardMeterRoadSupport.h"
#include "testmeter/CosemObjects.h"
#include "views/generic/TextView.h"

namespace devicedocsTest {
namespace {

using testmeter::DataWriter;

// A maker's data object whose value is writable octets, out of the way of
// the standard list's names.
constexpr testmeter::Obis kOctets{0, 128, 96, 1, 9, 255};
constexpr WORD kOctetsShortName = 0x3F00;
const ByteArray kHeldOctets{0x01, 0x02, 0xA3, 0xB4};

// A text of the length whose characters tell where it was cut: its place
// every ten characters, and its end.
std::string countedText(std::size_t length, char filler)
{
    std::string text;
    while (text.size() < length) {
        const std::string mark = std::to_string(text.size() / 10 % 10);
        text += mark + std::string(9, filler);
    }
    text.resize(length - 1);
    return text + "!";
}

ByteArray octetsOf(std::size_t count)
{
    ByteArray octets(count);
    for (std::size_t i = 0; i < count; ++i)
        octets[i] = static_cast<BYTE>(i * 7 + 1);
    return octets;
}

class TextFieldRoadTest : public StandardMeterRoadTest {
protected:
    void SetUp() override
    {
        StandardMeterRoadTest::SetUp();
        testmeter::CosemObject octets;
        octets.classId = testmeter::classid::kData;
        octets.logicalName = kOctets;
        octets.shortName = kOctetsShortName;
        octets.attributes.push_back({1, DataWriter().octetString(ByteArray(kOctets.begin(), kOctets.end())).octets()});
        testmeter::CosemAttribute value;
        value.index = 2;
        value.value = DataWriter().octetString(kHeldOctets).octets();
        value.writable = true;
        value.fixedLength = false;
        octets.attributes.push_back(value);
        meter->addObject(octets);
    }
    // The text put over what the field shows by the clipboard, as a user
    // pastes it, and the field left with Tab.
    static void pasteOver(ui::Window& edit, const std::string& text)
    {
        ui::test::click(edit);
        ui::test::key(edit, 'A', ui::MOD_CONTROL);
        ui::test::setClipboardText(text);
        ui::test::key(edit, 'V', ui::MOD_CONTROL);
        ui::test::key(edit, ui::VK_TAB);
        ui::test::pump();
    }
    // Send Selected from the item's menu, the run ended, and no box shown.
    void send(ui::TreeItem item)
    {
        ASSERT_NO_FATAL_FAILURE(runFromItsMenu(item, ServiceDeviceDoc::kSendSelected));
        EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
        boxes.clear();
    }
    // The blocks the meter took of long writes.
    int writtenBlocks()
    {
        return meter->counts().setBlocks + meter->counts().writeBlocks;
    }
    std::string octetsField() { return byteArrayToHexString(kHeldOctets).str(); }
};

// The site name, a visible-string of no size, typed 300 characters long key
// by key and 1,500 long by a paste: the field shows each whole, Send writes
// it whole (the longer in blocks), and a Load shows whole what the meter
// holds, as the document does saved and opened again.
TEST_P(TextFieldRoadTest, ALongTextIsTakenSentAndReadWhole)
{
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    ui::TreeItem site = objectItem("0000600101FF");
    ASSERT_NE(site, nullptr);
    clickItem(site);
    ui::Window* edit = editShowing("Site\u00B7A");
    ASSERT_NE(edit, nullptr) << shownEdits();

    const std::string typed = countedText(300, 'k');
    retype(*edit, typed);
    EXPECT_EQ(ui::test::shownText(*edit), typed);
    EXPECT_TRUE(shownNotes().empty()) << ::testing::PrintToString(shownNotes());
    EXPECT_EQ(treeCtrl()->getItemText(itemNamed("Value", site)), "Value =  " + typed);
    meter->resetCounts();
    ASSERT_NO_FATAL_FAILURE(send(site));
    EXPECT_EQ(meter->value(testmeter::obis::kSiteName, 2), DataWriter().visibleString(typed).octets());
    EXPECT_EQ(writtenBlocks(), 0) << "one request carries it";

    const std::string pasted = countedText(1500, 'p');
    clickItem(site);
    edit = editShowing(typed);
    ASSERT_NE(edit, nullptr) << shownEdits();
    pasteOver(*edit, pasted);
    EXPECT_EQ(ui::test::shownText(*edit), pasted);
    EXPECT_TRUE(shownNotes().empty()) << ::testing::PrintToString(shownNotes());
    ASSERT_NO_FATAL_FAILURE(send(site));
    EXPECT_EQ(meter->value(testmeter::obis::kSiteName, 2), DataWriter().visibleString(pasted).octets());
    EXPECT_GT(writtenBlocks(), 1) << "longer than the meter's APDU, it went in blocks";

    const std::string held = countedText(2000, 'm');
    ASSERT_TRUE(meter->setValue(testmeter::obis::kSiteName, 2, DataWriter().visibleString(held).octets()));
    ASSERT_NO_FATAL_FAILURE(runFromItsMenu(site, ServiceDeviceDoc::kLoadSelected));
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    clickItem(site);
    EXPECT_NE(editShowing(held), nullptr) << shownEdits().substr(0, 400);

    // Saved and opened again, the document holds it whole.
    ASSERT_NO_FATAL_FAILURE(saveCloseAndOpen(work + "LongText.ddu"));
    clickItem(objectItem("0000600101FF"));
    EXPECT_NE(editShowing(held), nullptr) << shownEdits().substr(0, 400);
}

// The other texts and octets of the pane: a hex field takes octets of any
// count, typed or pasted, and sends them whole; an odd count of hex digits
// or a character that is no hex digit is refused beside the field, as a
// character of the site name the code page lacks, and nothing is written.
TEST_P(TextFieldRoadTest, TheOtherTextAndOctetFieldsKeepOrRefuseWhatIsTyped)
{
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    const std::string octetRefusal = "is not taken: enter the octets as hex digits, two for each octet.";
    const ByteArray threeHundred = octetsOf(300);
    const ByteArray fifteenHundred = octetsOf(1500);
    const struct {
        const char* name;
        const char* object;
        testmeter::Obis logicalName;
        bool paste;
        std::string typed; // UTF-8
        std::string words; // the note; empty: taken
        ByteArray held;    // what the meter holds afterwards, encoded
    } cases[] = {
        {"octets of an odd count", "0080600109FF", kOctets, false, "A1B", "\"A1B\" " + octetRefusal,
         DataWriter().octetString(kHeldOctets).octets()},
        {"a character that is no hex digit", "0080600109FF", kOctets, false, "A1G2", "\"A1G2\" " + octetRefusal,
         DataWriter().octetString(kHeldOctets).octets()},
        {"300 octets typed", "0080600109FF", kOctets, false, byteArrayToHexString(threeHundred).str(), "",
         DataWriter().octetString(threeHundred).octets()},
        {"1,500 octets pasted", "0080600109FF", kOctets, true, byteArrayToHexString(fifteenHundred).str(), "",
         DataWriter().octetString(fifteenHundred).octets()},
        {"a character the code page lacks", "0000600101FF", testmeter::obis::kSiteName, false,
         "Site \xC5\x81\xC3\xB3" "d\xC5\xBA",
         "\"Site ?\xC3\xB3" "d?\" is not taken: it holds a character that the Windows-1252 code page, in which the "
         "program keeps its texts, has no place for.",
         DataWriter().visibleString("Site A").octets()},
        {"a letter the code page holds", "0000600101FF", testmeter::obis::kSiteName, false,
         "Site \xC3\x96" "de \xE2\x82\xAC", "", DataWriter().visibleString("Site \xD6" "de \x80").octets()},
    };
    std::string shown = octetsField();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::TreeItem object = objectItem(c.object);
        ASSERT_NE(object, nullptr);
        clickItem(object);
        if (c.logicalName == testmeter::obis::kSiteName)
            shown = "Site\u00B7A";
        ui::Window* edit = editShowing(shown);
        ASSERT_NE(edit, nullptr) << shownEdits().substr(0, 400);
        meter->resetCounts();
        if (c.paste)
            pasteOver(*edit, c.typed);
        else
            retype(*edit, c.typed);
        if (c.words.empty()) {
            EXPECT_TRUE(shownNotes().empty()) << ::testing::PrintToString(shownNotes());
            shown = ui::test::shownText(*edit);
        } else {
            EXPECT_EQ(shownNotes(), std::vector<std::string>{c.words});
            EXPECT_EQ(ui::test::shownText(*edit), shown) << "the field shows the value again";
        }
        ASSERT_NO_FATAL_FAILURE(send(object));
        EXPECT_EQ(meter->value(c.logicalName, 2), c.held);
        if (!c.words.empty())
            EXPECT_EQ(meter->counts().setNormal + meter->counts().writes + writtenBlocks(), 0) << "nothing written";
    }
}

INSTANTIATE_TEST_SUITE_P(Meters, TextFieldRoadTest,
                         ::testing::Values(kWrapperRoad,
                                           RoadCase{"ShortNamesWrapper", Referencing::ShortNames, Transport::Wrapper,
                                                    LineKind::Tcp, FaultyList::None},
                                           RoadCase{"ShortNamesHdlc", Referencing::ShortNames, Transport::Hdlc,
                                                    LineKind::Tcp, FaultyList::None}),
                         roadCaseName);

} // namespace
} // namespace devicedocsTest
