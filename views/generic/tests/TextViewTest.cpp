#include <gtest/gtest.h>

#include "views/generic/TextView.h"

#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "ui/Text.h"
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
    EXPECT_EQ(plain.textLimit(), 201);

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
    ui::test::click(*limited.edit());
    limited.edit()->setText("");
    act(*limited.edit(), "-12345");
    EXPECT_EQ(shown(limited), "-123");
    focusAway();
    EXPECT_EQ(node(11)->getValueString(), "-123|4");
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
        EXPECT_EQ(shown(view), "42");
        EXPECT_EQ(node(10)->getValueString(), "42|0:100");
    }
    EXPECT_EQ(m_pane.writes, 0);

    ui::test::click(*view.edit());
    act(*view.edit(), "1");
    EXPECT_FALSE(view.note()->isVisible());
    view.edit()->setText("");
    act(*view.edit(), "100");
    focusAway();
    EXPECT_EQ(node(10)->getValueString(), "100|0:100");
    EXPECT_FALSE(view.note()->isVisible());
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
