#include <gtest/gtest.h>

#include "views/generic/IdStringView.h"

#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/ViewMaskElement.h"
#include "views/controls/FieldNote.h"
#include "views/controls/ParsedEdit.h"
#include "views/tests/ElementViewFixture.h"
#include "views/tests/GroupViewFixture.h"

namespace {

using IdStringViewTest = ElementViewFixture;

} // namespace

TEST_F(IdStringViewTest, CommasStandBetweenCharactersExceptNextToPointsAndColons)
{
    struct Case {
        const char* value;
        const char* shown;
    } cases[] = {{"AB12", "A,B,1,2"}, {"1.8.0", "1.8.0"}, {"C:1", "C:1"}, {"A", "A"}, {"", ""}, {"F.F1", "F.F,1"}};
    for (const Case& c : cases)
        EXPECT_EQ(IdStringView::withCommas(c.value), c.shown) << c.value;
}

TEST_F(IdStringViewTest, TheFieldShowsTheMeterDisplayAndTypedTextReachesTheModel)
{
    build({viewRecord("IdStringModel", 10, "EMV01.TextValue.0", "Ident|15")});
    NodeModel& model = *node(10);
    model.setValueString("AB12");
    auto& view = show<IdStringView>(10, 0);
    ASSERT_NE(view.edit(), nullptr);
    EXPECT_EQ(view.edit()->getInputMode(), CMWParsedEdit::kModeLcd);
    EXPECT_EQ(view.edit()->getParent(), &m_pane);
    // In the pane, beside the view placed at x 10.
    EXPECT_EQ(view.edit()->getRect(), (ui::Rect{110, 20, 200, 41}));
    EXPECT_EQ(view.getHeight(), view.getControlHeight(0) + 40);
    EXPECT_EQ(ui::test::shownText(*view.edit()), "A,B,1,2");
    EXPECT_EQ(view.getValueString(), "AB12");
    EXPECT_FALSE(view.isModified());

    view.edit()->setFocus();
    view.edit()->setText("");
    ui::test::type(*view.edit(), "C9");
    EXPECT_EQ(view.getValueString(), "C9");
    // The pane writes the modified view when the focus moves on.
    ASSERT_TRUE(view.isModified());
    model.setValueString(view.getValueString());
    EXPECT_EQ(part<MorivaVisibleString>("EMV01.TextValue.0")->getValue(), "C9");
    ui::test::pump();
    EXPECT_EQ(ui::test::shownText(*view.edit()), "C,9");
}

TEST_F(IdStringViewTest, AReadOnlyModelGivesAReadOnlyField)
{
    auto element = std::make_unique<ViewMaskElement>(0);
    element->setAccessMask(1, 0, false);
    FakeNode n(18);
    n.value = "1.8.0";
    n.insertMaskElement(element.get(), -1);
    auto* v = &placed(new IdStringView(&n, &m_pane));
    EXPECT_TRUE(v->edit()->isReadOnly());
    EXPECT_EQ(ui::test::shownText(*v->edit()), "1.8.0");
}

// A text pasted (the display's keys paste nothing, Shift+Insert does) is
// held whole; one longer than the field's fifteen characters, or with a
// character the code page lacks, is refused beside the field when it is
// left, in place of being cut to fifteen: the field shows the value held
// again and the view has nothing to write. A secret's note shows the mask.
TEST_F(IdStringViewTest, APastedTextLongerThanTheFieldIsRefusedBesideIt)
{
    part<MorivaVisibleString>("EMV01.TextValue.0")->setValue("AB12");
    part<MorivaVisibleString>("FCP01.AMRPW.0")->setValue("AB12");
    build({viewRecord("IdStringModel", 10, "EMV01.TextValue.0", "Ident|15"),
           viewRecord("IdStringModel", 11, "FCP01.AMRPW.0", "Password|15")});
    const struct {
        std::uint32_t key;
        std::string pasted; // UTF-8
        std::string words;  // empty: taken
    } cases[] = {
        {10, "ABCDEFGHIJKLMNO", ""},
        {10, "A,B,C,D,E,F,G,H", ""},
        {10, "ABCDEFGHIJKLMNOP",
         "\"ABCDEFGHIJKLMNOP\" is not taken: it has 16 characters, and this value holds at most 15."},
        {10, "A,B,C,D,E,F,G,H,I",
         "\"A,B,C,D,E,F,G,H,I\" is not taken: it has 17 characters, and this value holds at most 15."},
        {10, "\xC5\x81" "1",
         "\"?1\" is not taken: it holds a character that the Windows-1252 code page, in which the program keeps its "
         "texts, has no place for."},
        {11, "ABCDEFGHIJKLMNOP", "\"********\" is not taken: it has 16 characters, and this value holds at most 15."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + " pasted " + c.pasted);
        auto& view = show<IdStringView>(c.key, 0);
        ui::test::click(*view.edit());
        view.edit()->setSel(0, -1);
        ui::test::setClipboardText(c.pasted);
        ui::test::key(*view.edit(), ui::VK_INSERT, ui::MOD_SHIFT);
        const bool secret = c.key == 11;
        EXPECT_EQ(ui::test::shownText(*view.edit()), secret ? std::string(c.pasted.size(), '*') : c.pasted)
            << "the field holds what was pasted whole";
        if (c.words.empty()) {
            focusAway();
            EXPECT_TRUE(view.note() == nullptr || !view.note()->isVisible());
            ASSERT_TRUE(view.isModified());
            CString taken = CString(c.pasted.c_str());
            taken.Remove(',');
            EXPECT_EQ(view.getValueString(), taken);
            continue;
        }
        EXPECT_FALSE(view.isModified()) << "a refused text is nothing to write";
        focusAway();
        ASSERT_NE(view.note(), nullptr);
        EXPECT_TRUE(view.note()->isVisible());
        EXPECT_EQ(ui::test::shownText(*view.note()), c.words);
        EXPECT_FALSE(view.isModified());
        EXPECT_EQ(node(c.key)->getValueString(), "AB12");
        EXPECT_EQ(ui::test::shownText(*view.edit()), secret ? "*******" : "A,B,1,2");
    }
}
