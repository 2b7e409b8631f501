#include <gtest/gtest.h>

#include "views/generic/TextView.h"

#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/ValueText.h"
#include "views/controls/FieldNote.h"
#include "views/controls/ParsedEdit.h"
#include "views/tests/ElementViewFixture.h"

namespace {

using TextViewTest = ElementViewFixture;

// What the box shows, in the core's code page.
CString shown(const TextView& v)
{
    return ui::toCp1252(ui::test::shownText(*v.edit()));
}

} // namespace

TEST_F(TextViewTest, TypedValueReachesTheModelOnFocusLossAndModelChangesRefreshTheBox)
{
    build({viewRecord("Int16Model", 10, "EMV01.Int16Value.0", "Level"),
           viewRecord("Int8Model", 11, "EMV01.Int8Value.0", "Offset|4")});
    TextView& plain = show<TextView>(10);
    EXPECT_EQ(plain.infoLine(), nullptr);
    EXPECT_EQ(plain.textLimit(), TextView::kNoLimit);

    ui::test::click(*plain.edit());
    plain.edit()->setText("");
    act(*plain.edit(), "-300");
    focusAway();
    EXPECT_EQ(node(10)->getValueString(), "-300");
    EXPECT_EQ(m_pane.writes, 1);

    // Focus loss without a change reports, but nothing is written.
    ui::test::click(*plain.edit());
    EXPECT_TRUE(plain.edit()->hasFocus());
    EXPECT_TRUE(plain.edit()->isEnabled());
    EXPECT_TRUE(plain.isVisible());
    focusAway();
    EXPECT_EQ(m_pane.writes, 1);

    part<MorivaNumValue>("EMV01.Int16Value.0")->setValue64(1234);
    ui::test::pump();
    EXPECT_EQ(shown(plain), "1234");

    TextView& limited = show<TextView>(11, 100);
    ASSERT_NE(limited.infoLine(), nullptr);
    EXPECT_EQ(ui::test::shownText(*limited.infoLine()), "Textlimit = 4");
    EXPECT_EQ(limited.textLimit(), 4);
    ui::test::click(*limited.edit());
    limited.edit()->setText("");
    act(*limited.edit(), "-123");
    focusAway();
    EXPECT_EQ(node(11)->getValueString(), "-123|4");
}

// What is typed is kept whole, however long: a value that holds any text
// takes it as typed, and one whose value text gives a limit (characters, or
// octets for hex digits) refuses a longer text in words beside the box and
// keeps its value, never cutting what was typed to the limit; so it refuses
// octets of an odd count or a character that is no hex digit, a zero octet
// in a text typed as hex, and a character the code page lacks.
TEST_F(TextViewTest, AValueTakesATextItHoldsWholeAndRefusesALongerOneWithItsLimit)
{
    build({viewRecord("VisibleStringModel", 10, "EMV01.TextValue.0", "Name"),
           viewRecord("VisibleStringModel", 11, "EMV01.TextValue.0", "Name|16"),
           viewRecord("TextOctetStringModel", 12, "EMV01.OctetValue.0", "Label|8"),
           viewRecord("OctetStringModel", 13, "EMV01.OctetValue.0", "Octets"),
           viewRecord("VisibleStringHexModel", 14, "EMV01.TextValue.0", "Hex|4"),
           viewRecord("Int8Model", 15, "EMV01.Int8Value.0", "Offset|4")});
    const std::string longText = std::string(1499, 'x') + "y";
    const std::string hex300(600, 'A');
    const struct {
        std::uint32_t key;
        std::string typed; // UTF-8
        std::string words; // empty: taken
        std::string held;  // the value text afterwards, when taken
    } cases[] = {
        {10, std::string(300, 'a'), "", std::string(300, 'a')},
        {10, longText, "", longText},
        // Polish letters, two of them outside the code page.
        {10, "\xC5\x81\xC3\xB3" "d\xC5\xBA",
         "\"?\xF3" "d?\" is not taken: it holds a character that the Windows-1252 code page, in which the program "
         "keeps its texts, has no place for.",
         ""},
        {10, "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC", "", "Gr\xFC\xDF" "e \x80"},
        {11, std::string(16, 'b'), "", std::string(16, 'b') + "|16"},
        {11, std::string(17, 'c'),
         "\"ccccccccccccccccc\" is not taken: it has 17 characters, and this value holds at most 16.", ""},
        {11, std::string(300, 'd'),
         "\"dddddddddddddddddddddddd...\" is not taken: it has 300 characters, and this value holds at most 16.", ""},
        {12, "ninechars", "\"ninechars\" is not taken: it has 9 characters, and this value holds at most 8.", ""},
        {13, hex300, "", hex300},
        {13, "ABC", "\"ABC\" is not taken: enter the octets as hex digits, two for each octet.", ""},
        {13, "A0G1", "\"A0G1\" is not taken: enter the octets as hex digits, two for each octet.", ""},
        {14, "41424344", "", "41424344|8"},
        {14, "4142434445", "\"4142434445\" is not taken: it holds 5 octets, and this value holds at most 4.", ""},
        {14, "414", "\"414\" is not taken: enter the octets as hex digits, two for each octet.", ""},
        {14, "41004243", "\"41004243\" is not taken: a text holds no octet 00, which would end it.", ""},
        {15, "-0012", "\"-0012\" is not taken: it has 5 characters, and this value holds at most 4.", ""},
    };
    int y = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + " typed " + c.typed.substr(0, 30));
        TextView& view = show<TextView>(c.key, y);
        y = (y + 60) % 240;
        const CString before = node(c.key)->getValueString();
        // A long text comes by the clipboard, as a user pastes it.
        pasteOver(*view.edit(), c.typed);
        EXPECT_EQ(ui::test::shownText(*view.edit()), c.typed) << "the box holds what was typed whole";
        focusAway();
        if (c.words.empty()) {
            EXPECT_TRUE(view.note() == nullptr || !view.note()->isVisible());
            EXPECT_EQ(node(c.key)->getValueString(), CString(c.held));
        } else {
            ASSERT_NE(view.note(), nullptr);
            EXPECT_TRUE(view.note()->isVisible());
            EXPECT_EQ(ui::toCp1252(ui::test::shownText(*view.note())), CString(c.words));
            EXPECT_EQ(node(c.key)->getValueString(), before);
            EXPECT_EQ(shown(view), valueText::field(before, 0));
        }
    }
}

// A text the meter holds that is longer than the limit is shown whole, and
// kept as it is while the user leaves it be.
TEST_F(TextViewTest, AMetersTextLongerThanTheLimitIsShownWholeAndKept)
{
    build({viewRecord("VisibleStringModel", 11, "EMV01.TextValue.0", "Name|16")});
    const std::string held(40, 'm');
    node(11)->setValueString(CString(held));
    TextView& view = show<TextView>(11);
    EXPECT_EQ(ui::test::shownText(*view.edit()), held);
    EXPECT_FALSE(view.isModified());
    ui::test::click(*view.edit());
    ui::test::key(*view.edit(), ui::VK_END);
    focusAway();
    EXPECT_EQ(node(11)->getValueString(), CString(held + "|16"));
    EXPECT_TRUE(view.note() == nullptr || !view.note()->isVisible());
}

// A text the model refuses is said to be refused in a note beside the box,
// in the pane the view stands in, with the range; the box shows the value
// again and nothing is written. The note goes once the user types again.
TEST_F(TextViewTest, ARefusedEntryIsToldBesideTheBoxAndKeepsTheModel)
{
    build({viewRecord("NumValueModel", 10, "EMV01.Int8Value.0", "Level|0:100")});
    part<MorivaNumValue>("EMV01.Int8Value.0")->setValue64(42);
    TextView& view = show<TextView>(10);
    ASSERT_NE(view.infoLine(), nullptr);
    EXPECT_EQ(ui::test::shownText(*view.infoLine()), "Range: 0 : 100");
    EXPECT_EQ(shown(view), "42");
    const ui::Rect line = view.infoLine()->getScreenRect();

    const std::pair<const char*, const char*> refused[] = {
        {"101", "\"101\" is not taken: enter a whole number from 0 to 100."},
        {"x7", "\"x7\" is not taken: enter a whole number from 0 to 100."},
        {"", "A number is needed: enter a whole number from 0 to 100."},
    };
    for (const auto& [typed, words] : refused) {
        SCOPED_TRACE(typed);
        ui::test::click(*view.edit());
        view.edit()->setText("");
        act(*view.edit(), typed);
        EXPECT_FALSE(view.isModified()) << "a refused text is nothing to write";
        focusAway();
        ASSERT_NE(view.note(), nullptr);
        EXPECT_TRUE(view.note()->isVisible());
        EXPECT_EQ(ui::test::shownText(*view.note()), words);
        EXPECT_EQ(view.note()->getParent(), view.getParent()) << "the box around the field cuts none of it";
        EXPECT_LE(view.note()->getScreenRect().right, view.getScreenRect().right)
            << "nor does the note lie across the box's frame";
        EXPECT_GT(view.infoLine()->getScreenRect().top, view.note()->getScreenRect().bottom)
            << "the information line stands below the note, in sight";
        EXPECT_EQ(shown(view), "42");
        EXPECT_EQ(node(10)->getValueString(), "42|0:100");
    }
    EXPECT_EQ(m_pane.writes, 0);

    ui::test::click(*view.edit());
    act(*view.edit(), "1");
    EXPECT_FALSE(view.note()->isVisible());
    EXPECT_EQ(view.infoLine()->getScreenRect(), line);
    view.edit()->setText("");
    act(*view.edit(), "100");
    focusAway();
    EXPECT_EQ(node(10)->getValueString(), "100|0:100");
    EXPECT_FALSE(view.note()->isVisible());
}

// A text's range reaching far is shown whole on the information line.
TEST_F(TextViewTest, AFarRangeIsShownWhole)
{
    build({viewRecord("VisibleStringModel", 10, "EMV01.TextValue.0", "Level|-1e200:1e200")});
    TextView& view = show<TextView>(10);
    ASSERT_NE(view.infoLine(), nullptr);
    // The 200 digits of 1e200 as the double holds it, and six places.
    const std::string shown = ui::test::shownText(*view.infoLine());
    EXPECT_EQ(shown.rfind("Range: -", 0), 0u) << shown;
    EXPECT_EQ(shown.size(), std::string("Range: -").size() + 200 + 7 + std::string(" : ").size() + 200 + 7) << shown;
    EXPECT_EQ(shown.substr(shown.size() - 7), ".000000");
}

TEST_F(TextViewTest, BlanksAtTheEndsShowAsDotsAndSurvive)
{
    build({viewRecord("VisibleStringModel", 10, "EMV01.TextValue.0", "Name|16")});
    node(10)->setValueString(" ab c ");
    TextView& view = show<TextView>(10);
    EXPECT_EQ(shown(view), "\xB7" "ab\xB7" "c\xB7");
    EXPECT_EQ(view.getValueString(), " ab c |16");
    EXPECT_FALSE(view.isModified());

    // Blanks typed at the ends are trimmed.
    ui::test::click(*view.edit());
    view.edit()->setText("");
    act(*view.edit(), " xy ");
    focusAway();
    EXPECT_EQ(node(10)->getValueString(), "xy|16");
}

TEST_F(TextViewTest, LayoutOfTheBoxAndTheInformationLine)
{
    build({viewRecord("Int16Model", 10, "EMV01.Int16Value.0", "Level"),
           viewRecord("Int8Model", 11, "EMV01.Int8Value.0", "Offset|4")});
    TextView& plain = show<TextView>(10);
    EXPECT_EQ(plain.edit()->getRect(), (ui::Rect{20, 20, 740, 43}));
    // Margin, row, the box with its edge and the extra height twice.
    EXPECT_EQ(plain.getRect().width(), 750);
    EXPECT_EQ(plain.getRect().height(), 20 + 20 + plain.edit()->getClientRect().height() + 6 + 2 * 5);

    TextView& limited = show<TextView>(11, 100);
    const int top = limited.edit()->getClientRect().height() + 6 + 20 + 5;
    EXPECT_EQ(limited.infoLine()->getRect(), (ui::Rect{20, top, 740, top + 17}));
}

TEST_F(TextViewTest, FactoryBuildsTheTextViewForEveryTextModel)
{
    build({viewRecord("UInt32Model", 10, "EMV01.UInt32Value.0", "A"),
           viewRecord("OctetStringModel", 11, "EMV01.OctetValue.0", "B"),
           viewRecord("VisibleStringHexModel", 12, "EMV01.TextValue.0", "C|4")});
    for (std::uint32_t key : {10u, 11u, 12u})
        EXPECT_EQ(chooseView(node(key), 2).className, "TextView");
    show<TextView>(12);
}

TEST_F(TextViewTest, APasswordIsShownMaskedAndStillReachesTheModel)
{
    build({viewRecord("TextOctetStringModel", 10, "ULV01.Password.0", "Password"),
           viewRecord("VisibleStringModel", 11, "EMV01.TextValue.0", "Name")});
    TextView& secret = show<TextView>(10);
    TextView& plain = show<TextView>(11, 100);
    for (TextView* view : {&secret, &plain}) {
        ui::test::click(*view->edit());
        view->edit()->setText("");
        act(*view->edit(), "ab12");
        focusAway();
    }
    EXPECT_EQ(node(10)->getValueString(), "ab12");
    EXPECT_EQ(node(11)->getValueString(), "ab12");
    const std::string masked = ui::test::shownText(*secret.edit());
    EXPECT_FALSE(masked.empty());
    EXPECT_EQ(masked.find_first_of("ab12"), std::string::npos) << masked;
    EXPECT_EQ(ui::test::shownText(*plain.edit()), "ab12");
}

// The words that refuse a secret typed never show it.
TEST_F(TextViewTest, ARefusedSecretIsNotShownInItsNote)
{
    build({viewRecord("OctetStringModel", 10, "ULV01.Password.0", "Password")});
    TextView& secret = show<TextView>(10);
    for (const char* typed : {"A1B", "A1G2"}) {
        SCOPED_TRACE(typed);
        ui::test::click(*secret.edit());
        secret.edit()->setText("");
        act(*secret.edit(), typed);
        focusAway();
        ASSERT_NE(secret.note(), nullptr);
        EXPECT_TRUE(secret.note()->isVisible());
        const std::string words = ui::test::shownText(*secret.note());
        EXPECT_EQ(words, "\"********\" is not taken: enter the octets as hex digits, two for each octet.");
        EXPECT_EQ(words.find(typed), std::string::npos) << words;
    }
}
