/*
 * Drives controls that are bound to a section and key of a store through loading, user input and
 * saving, and compares the store with what they show. options() builds the dialog page, attaches
 * the member controls to its items, fills the combo boxes and binds the controls, but loads
 * nothing. A test therefore writes its stored values first, then loads, acts as the user, saves
 * and reads the store back. The later tests set control values directly, or use controls that have
 * no window at all.
 */
#include <gtest/gtest.h>

#include "platform/DataProtection.h"
#include "ui/testing/UiTest.h"
#include "views/controls/RegistryControls.h"
#include "views/tests/RegistryFixture.h"

namespace {

using ui::DialogItem;
using ui::ItemKind;

constexpr ui::Style kChild = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP;

// The three radio ids are consecutive and belong to one group. Only kRadio1 gets a control object;
// the other two are reached through the dialog.
enum : int {
    kTrace = 401,
    kRadio1 = 411,
    kRadio2 = 412,
    kRadio3 = 413,
    kAfterRadios = 414,
    kPort = 421,
    kPassword = 422,
    kBaud = 431,
    kParity = 432,
    kEmptyBox = 433,
    kLogBox = 441,
    kLogEdit = 442,
};

std::vector<DialogItem> page()
{
    // WS_GROUP on the first radio button and on the check box after the third one bounds the radio
    // group, so "Confirm" is not counted as a choice. The last edit lies inside the "Log" box: the
    // box spans 7 to 157 across and 90 to 130 down, the edit 15 to 75 and 105 to 117. The tests
    // rely on this, because the box enables and disables that edit.
    return {
        {ItemKind::Button, kTrace, "Trace", 7, 7, 80, 10, kChild | ui::BS_AUTOCHECKBOX},
        {ItemKind::Button, kRadio1, "Optical probe", 7, 20, 80, 10, kChild | ui::WS_GROUP | ui::BS_AUTORADIOBUTTON},
        {ItemKind::Button, kRadio2, "Modem", 7, 32, 80, 10, kChild | ui::BS_AUTORADIOBUTTON},
        {ItemKind::Button, kRadio3, "TCP", 7, 44, 80, 10, kChild | ui::BS_AUTORADIOBUTTON},
        {ItemKind::Button, kAfterRadios, "Confirm", 7, 56, 80, 10, kChild | ui::WS_GROUP | ui::BS_AUTOCHECKBOX},
        {ItemKind::Edit, kPort, "", 100, 7, 60, 12, kChild},
        {ItemKind::Edit, kPassword, "", 100, 22, 60, 12, kChild},
        {ItemKind::ComboBox, kBaud, "", 100, 40, 60, 60, kChild | ui::CBS_DROPDOWNLIST},
        {ItemKind::ComboBox, kParity, "", 100, 58, 60, 60, kChild | ui::CBS_DROPDOWNLIST},
        {ItemKind::ComboBox, kEmptyBox, "", 100, 76, 60, 60, kChild | ui::CBS_DROPDOWNLIST},
        {ItemKind::Button, kLogBox, "Log", 7, 90, 150, 40, ui::WS_CHILD | ui::WS_VISIBLE | ui::BS_GROUPBOX},
        {ItemKind::Edit, kLogEdit, "", 15, 105, 60, 12, kChild},
    };
}

class RegistryControlsTest : public RegistryFixture {
protected:
    // Items are added here, before a test loads, because a combo box can only select among items
    // it already has.
    HostDialog& options()
    {
        HostDialog& d = host(page());
        EXPECT_TRUE(d.subclassItem(kTrace, trace));
        EXPECT_TRUE(d.subclassItem(kRadio1, line));
        EXPECT_TRUE(d.subclassItem(kPort, port));
        EXPECT_TRUE(d.subclassItem(kPassword, password));
        EXPECT_TRUE(d.subclassItem(kBaud, baud));
        EXPECT_TRUE(d.subclassItem(kParity, parity));
        EXPECT_TRUE(d.subclassItem(kEmptyBox, empty));
        EXPECT_TRUE(d.subclassItem(kLogBox, log));
        // The group box has to be attached to its dialog item first. The check box made here is
        // the one that checkBox() returns and the tests click.
        log.createCheckBox(ui::BS_AUTOCHECKBOX);
        // "9600 Baud" carries a word after its number, so selecting 9600 and reading it back shows
        // that only the leading number counts.
        for (const char* b : {"300", "1200", "9600 Baud", "19200"})
            baud.addString(b);
        for (const char* p : {"None", "Odd", "Even", "Mark", "Space"})
            parity.addString(p);
        trace.bindNumber("Options", "Trace", 1);
        line.bindNumber("Options", "Line", 0);
        port.bindNumber("Options", "Port", 4059);
        port.setInputMode(20);
        password.bindText("Connection", "Password", "");
        // No setSecret() call is made for this edit. The masked mode is enough for its text to be
        // stored sealed, as the password test shows.
        password.setInputMode(CMWParsedEdit::kModeMasked);
        // In text mode the value is the number the item begins with, so index 1 is saved as 1200.
        // The parity box keeps its initial mode, where the value is the index: "0" stands for
        // "None".
        baud.setValueMode(CRegComboBox::TextMode);
        baud.bindNumber("Options", "Baud", 9600);
        parity.bindText("Options", "Parity", "0");
        // This box gets no items on purpose, so that neither a selection nor a save is possible.
        empty.bindNumber("Options", "Empty", 3);
        log.bindNumber("Options", "Log", 0);
        return d;
    }
    // The box without items is left out. The others must report success even where the store has
    // no value and the bound default is used.
    void loadAll()
    {
        for (CRegWnd* c : std::initializer_list<CRegWnd*>{&trace, &line, &port, &password, &baud, &parity, &log})
            EXPECT_TRUE(c->load());
    }

    CRegButton trace;
    CRegButton line;
    CRegEdit port;
    CRegEdit password;
    CRegComboBox baud;
    CRegComboBox parity;
    CRegComboBox empty;
    CRegCheckableGroupBox log;
};

TEST_F(RegistryControlsTest, ValuesRoundTripThroughTheStore)
{
    // Written before options() and loadAll(), since load() is what brings stored values into the
    // controls. Trace, Port and Parity are left unwritten and must show their defaults.
    write("Options", "Line", 2);
    write("Options", "Baud", 19200);
    write("Options", "Log", 1);
    HostDialog& d = options();
    loadAll();
    // Defaults where nothing is stored; stored values elsewhere.
    EXPECT_EQ(trace.getCheck(), ui::BST_CHECKED);
    // The stored 2 counts from the first button of the group at 0, so it checks the third button.
    EXPECT_EQ(d.isButtonChecked(kRadio3), ui::BST_CHECKED);
    EXPECT_EQ(d.isButtonChecked(kRadio1), ui::BST_UNCHECKED);
    EXPECT_EQ(port.getText(), "4059");
    EXPECT_EQ(ui::test::shownText(baud), "19200");
    EXPECT_EQ(parity.getCurSel(), 0);
    EXPECT_EQ(log.getCheck(), ui::BST_CHECKED);
    log.grab();
    EXPECT_TRUE(d.getItem(kLogEdit)->isEnabled());

    // The user changes them all.
    // On the box itself: a check box takes clicks on its box and caption only.
    ui::test::click(trace, {6, 7});
    ui::test::click(*d.getItem(kRadio2), {6, 7});
    port.setFocus();
    // Select all, so that the typing replaces 4059 instead of being added to it. Mode 20 drops the
    // x, and "40x61" ends up as 4061.
    ui::test::key(port, 'A', ui::MOD_CONTROL);
    ui::test::type(port, "40x61");
    baud.setCurSel(1);
    parity.setCurSel(2);
    // The box was loaded as checked, so one click clears it and the edit inside is disabled at
    // once, before anything is saved.
    ui::test::click(*log.checkBox());
    EXPECT_FALSE(d.getItem(kLogEdit)->isEnabled());
    for (CRegWnd* c : std::initializer_list<CRegWnd*>{&trace, &line, &port, &baud, &parity, &log})
        EXPECT_TRUE(c->save());
    EXPECT_FALSE(empty.save()) << "a box without items saves nothing";

    EXPECT_EQ(readNumber("Options", "Trace"), 0u);
    EXPECT_EQ(readNumber("Options", "Line"), 1u);
    EXPECT_EQ(readNumber("Options", "Port"), 4061u);
    EXPECT_EQ(readNumber("Options", "Baud"), 1200u);
    EXPECT_EQ(readString("Options", "Parity"), "2");
    EXPECT_EQ(readNumber("Options", "Log"), 0u);
    // Neither the default 3 nor an index of -1 was written by the refused save.
    EXPECT_EQ(readNumber("Options", "Empty"), 0xDEADu);

    // Read back by controls of a new page.
    d.destroyWindow();
    // A second dialog with a new control object shows that the choice comes from the store and not
    // from state kept in the first control.
    HostDialog second(kHostTemplate);
    showHost(second, page(), 260, 160);
    CRegButton line2;
    ASSERT_TRUE(second.subclassItem(kRadio1, line2));
    line2.bindNumber("Options", "Line", 0);
    line2.load();
    EXPECT_EQ(second.isButtonChecked(kRadio2), ui::BST_CHECKED);
    EXPECT_EQ(line2.getControlNumber(), 1);
}

// The stars on screen and the sealed text in the store are separate matters, so each is checked:
// seven stars for seven characters, then a stored text that does not contain the typed one, then
// readText(), which opens it again.
TEST_F(RegistryControlsTest, PasswordsAreStoredSealedOnly)
{
    options();
    password.load();
    password.setFocus();
    ui::test::type(password, "S3cret!");
    EXPECT_EQ(ui::test::shownText(password), "*******");
    ASSERT_TRUE(password.save());
    const CString stored = readString("Connection", "Password");
    EXPECT_TRUE(platform::isProtectedText(stored)) << stored.GetString();
    EXPECT_EQ(stored.Find("S3cret"), -1);
    EXPECT_EQ(password.readText(), "S3cret!");

    // This edit has no window and no masked mode, so setSecret() has to tell it that the stored
    // text is sealed. saveText() seals as well, although nothing was typed.
    CRegEdit again;
    again.bindText("Connection", "Password", "");
    again.setSecret(true);
    again.setReadWithoutWindow(true);
    EXPECT_EQ(again.getControlText(), "S3cret!") << "read without a window opens it as well";
    ASSERT_TRUE(again.saveText("other"));
    EXPECT_TRUE(platform::isProtectedText(readString("Connection", "Password")));

    // A value an earlier version stored in clear is taken as it stands.
    write("Connection", "Password", "plain");
    password.load();
    EXPECT_EQ(password.getText(), "plain");
}

TEST_F(RegistryControlsTest, ComboBoxesSelectByPrefixOrIndex)
{
    options();
    // Text mode: the first item beginning with the number, else item 0.
    baud.setControlNumber(9600);
    // The digits 9600 begin the item "9600 Baud" at index 2.
    EXPECT_EQ(baud.getCurSel(), 2);
    EXPECT_EQ(baud.getControlNumber(), 9600);
    baud.setControlNumber(4800);
    EXPECT_EQ(baud.getCurSel(), 0);
    // A text takes its exact item, else the first beginning with it.
    baud.setControlText("3");
    EXPECT_EQ(baud.getCurSel(), 0);
    baud.setControlText("19");
    EXPECT_EQ(baud.getCurSel(), 3);
    baud.setControlText("x");
    // A text that matches no item clears the selection, whereas the unmatched number 4800 above
    // fell back to item 0.
    EXPECT_EQ(baud.getCurSel(), -1);
    CRegComboBox reaction;
    HostDialog second(kHostTemplate);
    showHost(second, {{ItemKind::ComboBox, kBaud, "", 100, 40, 60, 60, kChild | ui::CBS_DROPDOWNLIST}}, 200, 80);
    ASSERT_TRUE(second.subclassItem(kBaud, reaction));
    reaction.setValueMode(CRegComboBox::TextMode);
    // The longer item comes first on purpose. A search by beginning alone would stop at "200",
    // index 0, for both the text and the number 20.
    for (const char* t : {"200", "20"})
        reaction.addString(t);
    reaction.setControlText("20");
    EXPECT_EQ(reaction.getCurSel(), 1) << "the exact item before a longer one";
    reaction.setControlNumber(20);
    EXPECT_EQ(reaction.getCurSel(), 1);
    // Index mode: beyond the five items nothing, an invalid number item 0.
    parity.setControlText("7");
    EXPECT_EQ(parity.getCurSel(), -1);
    parity.setControlText("3");
    EXPECT_EQ(parity.getCurSel(), 3);
    parity.setControlNumber(9);
    EXPECT_EQ(parity.getCurSel(), 0);
    // The box without items has no selection, and reports that as -1 and an empty text.
    EXPECT_EQ(empty.getControlNumber(), -1);
    EXPECT_EQ(empty.getControlText(), "");
}

TEST_F(RegistryControlsTest, WithoutAWindowTheStoreOrTheLastValueAnswers)
{
    write("Options", "Port", 1000);
    CRegEdit edit;
    edit.bindNumber("Options", "Port", 7);
    // The edit was never created, so the number comes from the store: 1000, not the default 7.
    EXPECT_EQ(edit.getControlNumber(), 1000);
    // With reading from the store switched off, the edit answers with the value last set. The 5 is
    // not saved, and the stored 1000 no longer shows through.
    edit.setReadWithoutWindow(false);
    edit.setControlNumber(5);
    EXPECT_EQ(edit.getControlNumber(), 5);
    EXPECT_EQ(edit.getControlText(), "5");

    CRegComboBox box;
    box.setValueMode(CRegComboBox::TextMode);
    box.bindText("Options", "Baud", "");
    box.setReadWithoutWindow(false);
    box.setControlText("2400");
    // There is neither a window nor an item list here, so the number is taken from the text that
    // was set.
    EXPECT_EQ(box.getControlNumber(), 2400);

    // A value missing for the user comes from the machine.
    writeMachine("Options", "Fallback", 33);
    CRegButton check;
    check.bindNumber("Options", "Fallback", 0);
    // The machine's 33 comes before the bound default 0, which would count only if both places
    // lacked the value.
    EXPECT_EQ(check.readNumber(), 33);
    EXPECT_EQ(check.readText(), "33");
}

} // namespace
