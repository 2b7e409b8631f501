/*
 * Checks which commands the service tree offers in its context menu and in the Communication
 * popup. A fake document supplies the tree mode and the flags; the handlers build their menus from
 * it, and shape turns the result into one line of text that is compared with a table row. The
 * fixture provides the string table and the menu template from which the item texts are taken. The
 * numbers in the tables are command ids, in the order in which the items appear.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/TreeContextMenus.h"
#include "platform/StringTable.h"
#include "ui/Frame.h"

namespace {

// The answers are plain fields, so a test can change one and ask the same handler again. By
// default there is a description, nothing is marked and no session is connected.
class FakeService : public ServiceTreeDocument {
public:
    int getTreeMode() const override { return mode; }
    bool hasDeviceDescription() const override { return description; }
    bool isOpDescription() const override { return op; }
    bool hasMarkedItems() const override { return marked; }
    bool hasConnectedSession() const override { return connected; }

    int mode = 0;
    bool description = true;
    bool op = false;
    bool marked = false;
    bool connected = false;
};

// The items as "id" or "id~" (greyed), "-" for a separator.
std::string shape(const std::vector<ui::MenuItem>& items)
{
    std::string out;
    for (const ui::MenuItem& i : items) {
        // The blank goes between items, not before the first, so an empty menu gives "". A greyed
        // 48010, a separator and 48056 give "48010~ - 48056".
        if (!out.empty())
            out += " ";
        out += i.isSeparator() ? "-" : std::to_string(i.id) + (i.grayed ? "~" : "");
    }
    return out;
}

class TreeContextMenusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Texts for the items that the template lacks or whose template text is replaced in a
        // certain mode.
        ASSERT_TRUE(m_texts.parse("15626 \"Execute &Current Selected IEC Command\"\n"
                                  "15628 \"Execute &Marked IEC Command(s)\"\n"
                                  "15783 \"Synchronize Tree\"\n"));
        // The program module holds a pointer to m_texts, so the previous module must be put back
        // before this member is destroyed. TearDown does that.
        m_previous = platform::setProgramModule(&m_texts);
        // The template holds just two commands, so other ids in the expected menus have no text
        // from here.
        ui::registerMenu(15739, ui::Menu{{ui::MenuItem(0, "Service", {ui::MenuItem(48044, "&Mark for Exchange\tCtrl+M"),
                                                                         ui::MenuItem(48010, "&Send Marked Items to Device")})}});
    }
    void TearDown() override { platform::setProgramModule(m_previous); }

    StringTable m_texts;
    HMODULE m_previous = nullptr;
};

// One row: tree mode, whether items are marked, whether the click hit an item, whether a session
// is connected, and the menu in the notation of shape.
struct ContextCase {
    int mode;
    bool marked;
    bool hit;
    bool connected;
    const char* items;
};

TEST_F(TreeContextMenusTest, ContextMenuFollowsTheTreeMode)
{
    // The rows are best read in pairs. In mode 0 marked items add 48053, 48045 and the group 48007
    // 48010; a click on empty space then drops 48044, 48053 and the last group. A connection adds
    // 48069 at the end, as in modes 5, 6 and 13. Mode 15 stays empty even with all flags set.
    const ContextCase cases[] = {
        {0, false, true, false, "48044 - 48058 48056"},
        {0, true, true, false, "48044 48053 48045 - 48007 48010 - 48058 48056"},
        // Empty space: no marking of an item.
        {0, true, false, false, "48045 - 48007 48010"},
        {6, true, true, true, "48044 48053 48045 - 48007 48010 - 48069"},
        {3, true, true, false, "48044 48053 48045 48010~ 48056~"},
        {8, false, true, false, "48007"},
        {8, true, true, false, "48045 - 48007"},
        {9, false, true, false, "48007 48010 - 48043"},
        {13, false, false, true, "48010 - 48043 - 48069"},
        {5, false, true, true, "48044 - 48069"},
        {15, true, true, true, ""},
        {16, false, false, false, ""},
    };
    for (const ContextCase& c : cases) {
        // A new document for each row, so no flag is left over from the row before.
        FakeService doc;
        doc.mode = c.mode;
        doc.marked = c.marked;
        doc.connected = c.connected;
        ServiceContextMenuHandler handler(15739, &doc, nullptr);
        EXPECT_EQ(shape(handler.buildMenuFor(nullptr, c.hit).items), c.items)
            << "mode " << c.mode << " marked " << c.marked << " hit " << c.hit;
    }
}

TEST_F(TreeContextMenusTest, ContextMenuTextsComeFromTemplateOrStrings)
{
    // Mode 3 with marked items brings up both sources of text in one menu.
    FakeService doc;
    doc.mode = 3;
    doc.marked = true;
    ServiceContextMenuHandler handler(15739, &doc, nullptr);
    const ui::Menu menu = handler.buildMenuFor(nullptr, true);
    // Found first, because the next line uses the pointer.
    ASSERT_NE(menu.find(48044), nullptr);
    EXPECT_EQ(menu.find(48044)->text, "&Mark for Exchange\tCtrl+M");
    // The template has a text for 48010 too, "&Send Marked Items to Device"; in this mode the
    // string 15628 takes its place.
    EXPECT_EQ(menu.find(48010)->text, "Execute &Marked IEC Command(s)");
    EXPECT_EQ(menu.find(48056)->text, "Execute &Current Selected IEC Command");

    doc.op = true;
    // The op flag outweighs mode and marks: of the whole menu only 48043 is left.
    EXPECT_EQ(shape(handler.buildMenuFor(nullptr, true).items), "48043");
    doc.op = false;
    // Without a device description mode 3 no longer counts either, and another short menu appears.
    // Its 48069 comes from the connection.
    doc.description = false;
    doc.connected = true;
    EXPECT_EQ(shape(handler.buildMenuFor(nullptr, true).items), "48008 48064 - 48069");
}

// Here a row also says whether there is a document at all and whether there is a modem; there is
// no hit, as the popup does not depend on a click.
struct PopupCase {
    bool document;
    int mode;
    bool marked;
    bool connected;
    bool modem;
    const char* items;
};

TEST_F(TreeContextMenusTest, CommunicationPopupFollowsDocumentAndModem)
{
    // Without a document a modem adds 48069 in front and 48073 at the end. With one, the groups
    // follow the tree mode and 48078 comes after them, except in mode 15, where the popup stays
    // empty.
    const PopupCase cases[] = {
        // Without a document: a new connection and the centre.
        {false, 0, false, false, false, "57600 48078"},
        {false, 0, false, false, true, "48069 - 57600 48078 48073"},
        {true, 0, true, true, false, "48044 48053 48045 - 48007 48010 - 48058 48056 - 48069 - 48078 48073"},
        // Enabled here, greyed in the context menu.
        {true, 3, true, false, false, "48044 48053 48045 - 48010 48056 - 48078"},
        {true, 4, false, false, false, "48044 - 48056 - 48078"},
        {true, 10, false, false, false, "48007 48010 - 48078"},
        {true, 5, false, false, false, "48064 48008 - 48078"},
        {true, 15, false, true, false, ""},
    };
    for (const PopupCase& c : cases) {
        FakeService doc;
        doc.mode = c.mode;
        doc.marked = c.marked;
        doc.connected = c.connected;
        // The popup starts with an old item of id 1. It appears in no expected row, so filling
        // must replace the contents and not add to them.
        ui::MenuItem popup(0, "&Communication", {ui::MenuItem(1, "old")});
        // The handler is one shared instance, so the rows also show that nothing of one call
        // carries over into the next.
        ServiceCommunicationMenuHandler::getInstance().fillPopup(15739, c.document ? &doc : nullptr, popup, c.modem);
        EXPECT_EQ(shape(popup.items), c.items) << "mode " << c.mode;
    }
    FakeService op;
    // With the op flag the popup is empty even when connected, whereas the context menu keeps
    // 48043.
    op.op = true;
    op.connected = true;
    ui::MenuItem popup;
    ServiceCommunicationMenuHandler::getInstance().fillPopup(15739, &op, popup, false);
    EXPECT_EQ(shape(popup.items), "");
}

} // namespace
