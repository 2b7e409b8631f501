/*
 * Drives a display list form and a formatted command form through clicks and keystrokes and reads
 * the outcome from the value string of the model beneath. Each test writes the needed attributes
 * to the device description, makes the model, gives it a value text and only then builds the form
 * on it. Typed input is followed by pump(), so that queued messages are handled before the state
 * is checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "viewmodelcat/resourcemodelbased/communication/FormatedCommandModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/DisplayListPlymaModel.h"
#include "views/forms/measurement/DisplayListPlymaView.h"
#include "views/forms/communication/FormatedCommandView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

using Command = FormatedCommandView;

class DisplayAndCommandFormsTest : public FormFixture {
protected:
    // Takes one letter per meter object and needs at least four: "GXEW" writes G1, X1, E1 and W1
    // to MUR01 to MUR04. Identity and letters are in place before the model is made.
    std::unique_ptr<DisplayListPlymaModel> displayList(const char* media)
    {
        std::string designation(45, '0');
        designation[0] = 'M';
        identity(designation.c_str(), "M05");
        for (int i = 0; i < 4; ++i)
            text(("MUR0" + std::to_string(i + 1) + ".ConfigId.0").c_str())->setValue(std::string(1, media[i]) + "1");
        return make<DisplayListPlymaModel>("DPL08!MUR01!MUR02!MUR03!MUR04", "TITLE=Display");
    }
    std::unique_ptr<FormatedCommandModel> command(const char* value)
    {
        number("FCP01.State.0")->setValue64(1);
        auto m = make<FormatedCommandModel>("FCP01", "TITLE=Formatted Commands");
        // Set before the model is handed out, so a form built on it starts with this text.
        m->setValueString(value);
        return m;
    }
    // The cast to a reference throws std::bad_cast for a view that is not a Res2ndGenView, and the
    // id must exist in the dialog, since the pointer found is dereferenced unchecked.
    static Window& item(GroupView& v, int id) { return *dynamic_cast<Res2ndGenView&>(v).getContentDialog()->getItem(id); }
};

// The second letter of "GXEW" is the X that marks device 2 as missing, so its box is disabled
// while that of device 1 can be clicked.
TEST_F(DisplayAndCommandFormsTest, TheBoxesNameTheirEntriesAndAMissingDeviceCannotBeChosen)
{
    auto m = displayList("GXEW");
    m->setValueString("1|0|0|0|1");
    auto v = form<DisplayListPlymaView>(*m);
    ASSERT_TRUE(v);
    EXPECT_EQ(item(*v, DisplayListPlymaView::kTimeDateId).getText(), "1-0:0.9.1 / 1-0:0.9.2 Time and date");
    EXPECT_EQ(item(*v, 25588).getText(), "7-1: 24.1.0 Manufacturer serial number M-Bus device 1");
    EXPECT_TRUE(item(*v, 25588).isEnabled());
    EXPECT_FALSE(item(*v, 26496).isEnabled()) << "device 2 is marked X";
    EXPECT_TRUE(v->isChecked(26498));
    clickOn(item(*v, 25588));
    // The click turns the second field from 0 to 1 and reaches the model at once. Nine characters
    // cover the five one-digit fields with their four separators; the rest of the text is not
    // compared.
    EXPECT_EQ(std::string(m->getValueString().GetString()).substr(0, 9), "1|1|0|0|1");
}

// The password is hidden and kept as typed, its hex letters in upper case:
// one that is not the protection's count of hex digits is framed, and
// refused beside the field when it is left, in words that never show it;
// the field shows the password held again and nothing of it is cut.
TEST_F(DisplayAndCommandFormsTest, ThePasswordIsHiddenAndRefusedBesideTheFieldNeverCut)
{
    const std::string notHex =
        "Only hex digits, 0 to 9 and A to F, are taken here: the maker's meters take this password as 8 of them.";
    const std::string notEight = "The maker's meters take this password as exactly 8 hex digits.";
    // One row for passwordRefusal(), where an empty refusal means the text is accepted. Protection
    // 1 asks for 8 digits, 2 for 32, and 0 accepts even "12-3". The row "12-34567" has the right
    // length, so only its dash can be the reason for the refusal.
    struct Case {
        const char* text;
        int protection;
        std::string refusal;
    } const cases[] = {
        {"12345678", 1, ""},
        {"123456789", 1, notEight},
        {"12AB34", 1, notEight},
        {"12-34567", 1, notHex},
        {"", 1, ""},
        {"0123456789ABCDEF0123456789ABCDEF", 2, ""},
        {"0123456789ABCDEF0123456789ABCDEF99", 2, "The maker's meters take this password as exactly 32 hex digits."},
        {"12-3", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(Command::passwordRefusal(c.text, c.protection)), c.refusal) << c.text;

    // The first field is the protection and the second the password, here four digits too short
    // for protection 1.
    auto m = command("1|1234|");
    auto v = form<Command>(*m);
    ASSERT_TRUE(v);
    EXPECT_FALSE(v->getPassword().isValid()) << "fewer than 8 digits";
    // The shown text has one bullet per character, while getText() below returns the characters
    // themselves.
    EXPECT_EQ(test::shownText(v->getPassword()), "\u2022\u2022\u2022\u2022");
    focus(v->getPassword());
    // Moves the caret behind 1234, so the typed digits are appended and make nine.
    test::key(v->getPassword(), VK_END);
    test::type(v->getPassword(), "56789");
    ui::test::pump();
    EXPECT_EQ(v->getPassword().getText(), "123456789") << "what is typed is never cut";
    EXPECT_FALSE(v->getPassword().isValid());
    // Typing alone does not touch the model; it is asked again once the field has been left.
    EXPECT_EQ(m->getValueString(), "1|1234|");
    // Leaving the field triggers the check: the nine digits are refused, the note gives the
    // reason, and the field falls back to the 1234 the model still holds.
    test::key(v->getPassword(), VK_TAB);
    ui::test::pump();
    ASSERT_NE(v->note(), nullptr);
    EXPECT_TRUE(v->note()->isVisible());
    EXPECT_EQ(test::shownText(*v->note()), notEight);
    EXPECT_EQ(v->getPassword().getText(), "1234");
    EXPECT_EQ(m->getValueString(), "1|1234|");

    focus(v->getPassword());
    // Selects the whole text, so that the typing replaces 1234 and does not add to it.
    test::key(v->getPassword(), 'A', MOD_CONTROL);
    test::type(v->getPassword(), "12abcdef");
    ui::test::pump();
    EXPECT_EQ(v->getPassword().getText(), "12ABCDEF");
    EXPECT_TRUE(v->getPassword().isValid());
    EXPECT_EQ(m->getValueString(), "1|1234|") << "taken when the field is left";
    // Eight hex digits pass, so leaving the field now writes them to the model and hides the note
    // of the earlier refusal.
    test::key(v->getPassword(), VK_TAB);
    ui::test::pump();
    EXPECT_EQ(m->getValueString(), "1|12ABCDEF|");
    EXPECT_FALSE(v->note()->isVisible());

    // Choosing no protection also drops the password: the text goes from "1|12ABCDEF|" to "0||".
    clickOn(item(*v, Command::kNoneId));
    EXPECT_EQ(m->getValueString(), "0||");
    EXPECT_FALSE(v->getPassword().isEnabled());
}

// Protection 2 is in force, so enabling the form again must bring back the password field along
// with the radios; under no protection it would stay disabled.
TEST_F(DisplayAndCommandFormsTest, AllThreeRadiosFollowTheEnableFlag)
{
    auto m = command("2|AB|");
    auto v = form<Command>(*m);
    ASSERT_TRUE(v);
    v->enableControls(false);
    for (int id : {Command::kNoneId, Command::kStaticId, Command::kKeyedId})
        EXPECT_FALSE(item(*v, id).isEnabled()) << id;
    EXPECT_FALSE(v->getPassword().isEnabled());
    v->enableControls(true);
    EXPECT_TRUE(item(*v, Command::kKeyedId).isEnabled());
    EXPECT_TRUE(v->getPassword().isEnabled());
}

} // namespace
