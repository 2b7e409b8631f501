#include <gtest/gtest.h>

#include "views/generic/IdDetailViews.h"
#include "viewmodelcat/framework/ValueText.h"
#include "views/controls/FieldNote.h"
#include "views/controls/OwnerDrawnButtons.h"
#include "views/generic/TreeStateButtonView.h"
#include "views/tests/ElementViewFixture.h"
#include "views/tests/GroupViewFixture.h"

namespace {

class RegisterRowViewsTest : public ElementViewFixture {
protected:
    HorizTreeStateButtonView& states(FakeNode& n, const char* spec)
    {
        n.setSpecRange(spec, 1, 2);
        return placed(new HorizTreeStateButtonView(&n, &m_pane), 0, 0);
    }
};

} // namespace

TEST_F(RegisterRowViewsTest, ThreeStateButtonsShowAndTakeTheStates)
{
    FakeNode n(10);
    n.value = "0120|1";
    auto& view = states(n, "R|1|3");
    ASSERT_EQ(view.bitCount(), 4);
    ASSERT_NE(view.master(), nullptr);
    const int expected[] = {0, 1, 2, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(view.bit(i)->getState(), expected[i]) << i;
        EXPECT_EQ(view.bit(i)->getId(), 22 + i);
        EXPECT_EQ(view.bit(i)->getRect(), (ui::Rect{180 + 15 * i, 0, 195 + 15 * i, 25})) << i;
    }
    EXPECT_EQ(view.master()->getState(), 1);
    EXPECT_EQ(view.master()->getRect(), (ui::Rect{142, 1, 180, 20}));
    EXPECT_EQ(view.getValueString(), "0120|1");
    EXPECT_EQ(view.getHeight(), 20);
    EXPECT_EQ(ui::test::shownText(*view.caption()), "");

    // A click advances the state; the pane takes the row over.
    ui::test::click(*view.bit(0));
    ui::test::pump();
    EXPECT_EQ(view.bit(0)->getState(), 1);
    EXPECT_TRUE(view.isModified());
    n.setValueString(view.getValueString());
    EXPECT_EQ(n.value, "1120|1");

    n.setValueString("2222|0");
    ui::test::pump();
    EXPECT_EQ(view.bit(3)->getState(), 2);
    EXPECT_EQ(view.master()->getState(), 0);
    EXPECT_FALSE(view.isModified());
}

TEST_F(RegisterRowViewsTest, ModeThreeEndsInZeroAndModeTwoDrawsConnectors)
{
    FakeNode three(10);
    three.value = "01|1";
    auto& fixed = states(three, "R|3|3");
    EXPECT_EQ(fixed.getValueString(), "01|0");
    EXPECT_EQ(fixed.bit(0)->getType(), 1);
    EXPECT_EQ(fixed.master()->getType(), 5);

    ViewDecl::setItemGap(4);
    ViewDecl::setItemsPerGroup(8);
    ViewDecl::setGroupGap(12);
    FakeNode two(10);
    two.value = "0000000000|0";
    auto& linked = states(two, "R|2|3");
    ASSERT_EQ(linked.bitCount(), 10);
    EXPECT_EQ(linked.bit(0)->getRect().width(), 15 + 4);
    EXPECT_EQ(linked.bit(7)->getRect().width(), 15 + 12);
    EXPECT_EQ(linked.bit(9)->getRect().width(), 15);
    // The connectors do not push the columns.
    EXPECT_EQ(linked.bit(1)->getRect().left, 180 + 15 + 4);
}

TEST_F(RegisterRowViewsTest, OneLineIdentificationMapsTheFields)
{
    FakeNode n(101);
    identifiedRegister(n);
    auto& view = placed(new HorizIdDetailView(&n, &m_pane, 0), 0, 0);
    ASSERT_EQ(view.boxCount(), 3);
    EXPECT_EQ(view.getChildCount(), 7);
    EXPECT_EQ(ui::test::shownText(*view.edit(0)), "Energy");
    EXPECT_EQ(ui::test::shownText(*view.edit(1)), "1,2,3");
    EXPECT_EQ(ui::test::shownText(*view.edit(2)), "0100010800FF");
    EXPECT_EQ(view.box(0)->getCheck(), 1);
    EXPECT_EQ(view.box(1)->getCheck(), 0);
    EXPECT_EQ(view.box(2)->getCheck(), 1);
    // The shared column widths, not the node's shape.
    EXPECT_EQ(view.edit(0)->getRect(), (ui::Rect{180, 0, 195, 21}));
    // Form 0 reads the identification without commas.
    EXPECT_EQ(view.getValueString(), "123|0100010800FF|Energy|5|3");

    view.edit(1)->setFocus();
    ui::test::key(*view.edit(1), ui::VK_END);
    ui::test::type(*view.edit(1), ", ");
    ui::test::click(*view.box(1), ui::Point{6, 9});
    n.setValueString(view.getValueString());
    EXPECT_EQ(n.value, "123|0100010800FF|Energy|7|3");
}

// The logical name typed in either form is taken as its six octets (or
// none); hex digits of an odd count, a character that is no hex digit or
// more or fewer octets are refused beside the field when it is left, in
// place of being dropped or cut, and the field shows the name held. A "|"
// typed in the identification stays inside its field.
TEST_F(RegisterRowViewsTest, ALogicalNameThatIsNotSixOctetsIsRefusedBesideItsField)
{
    for (bool tall : {false, true}) {
        SCOPED_TRACE(tall ? "tall" : "one line");
        FakeNode n(101);
        identifiedRegister(n);
        GroupView& view = tall ? static_cast<GroupView&>(placed(new VerticalIdDetailView(&n, &m_pane, 1), 0, 0))
                               : placed(new HorizIdDetailView(&n, &m_pane, 1), 0, 0);
        auto& name = *dynamic_cast<ui::Edit*>(view.getChild(IdDetailFields::kLogicalName));
        const FieldNote* (*noteOf)(GroupView&) = [](GroupView& v) -> const FieldNote* {
            if (auto* t = dynamic_cast<VerticalIdDetailView*>(&v))
                return t->nameNote();
            return dynamic_cast<HorizIdDetailView&>(v).nameNote();
        };
        const auto type = [&](ui::Edit& field, const std::string& text) {
            pasteOver(field, text);
            focusAway();
        };
        for (const char* refused : {"0100010800F", "0100010800FG", "0100010800FF01", "01000108"}) {
            SCOPED_TRACE(refused);
            type(name, refused);
            ASSERT_NE(noteOf(view), nullptr);
            EXPECT_TRUE(noteOf(view)->isVisible());
            EXPECT_EQ(ui::test::shownText(*noteOf(view)),
                      "\"" + std::string(refused) +
                          "\" is not taken: enter the logical name as its six octets, twelve hex digits.");
            EXPECT_EQ(ui::test::shownText(name), "0100010800FF");
            EXPECT_FALSE(view.isModified());
        }
        type(name, "0100020800FF");
        EXPECT_FALSE(noteOf(view)->isVisible());
        EXPECT_EQ(valueText::field(view.getValueString(), 1), "0100020800FF");
        type(*dynamic_cast<ui::Edit*>(view.getChild(IdDetailFields::kIdentification)), "1|2");
        const std::vector<CString> fields = valueText::split(view.getValueString());
        ASSERT_EQ(fields.size(), 5u);
        EXPECT_EQ(fields[0], "1|2");
        EXPECT_EQ(fields[2], "Energy");
    }
}

// An identification pasted longer than its field's fifteen characters, or
// with a character the code page lacks, is refused beside its field when it
// is left, in place of being cut to fifteen: the field shows the one held
// and the view reads as untouched, so nothing reaches the model.
TEST_F(RegisterRowViewsTest, AnIdentificationLongerThanItsFieldIsRefusedBesideIt)
{
    for (int form : {0, 1}) {
        for (bool tall : {false, true}) {
            SCOPED_TRACE(std::string(tall ? "tall" : "one line") + " form " + std::to_string(form));
            FakeNode n(101);
            identifiedRegister(n);
            GroupView& view = tall ? static_cast<GroupView&>(placed(new VerticalIdDetailView(&n, &m_pane, form), 0, 0))
                                   : placed(new HorizIdDetailView(&n, &m_pane, form), 0, 0);
            const FieldNote* (*noteOf)(GroupView&) = [](GroupView& v) -> const FieldNote* {
                if (auto* t = dynamic_cast<VerticalIdDetailView*>(&v))
                    return t->identificationNote();
                return dynamic_cast<HorizIdDetailView&>(v).identificationNote();
            };
            auto& id = *dynamic_cast<ui::Edit*>(view.getChild(IdDetailFields::kIdentification));
            const CString untouched = view.getValueString();
            const auto paste = [&](const std::string& text) {
                pasteOver(id, text);
                EXPECT_EQ(ui::test::shownText(id), text) << "the field holds what was pasted whole";
                focusAway();
            };
            const std::pair<std::string, std::string> refused[] = {
                {"1,2,3,4,5,6,7,8,9",
                 "\"1,2,3,4,5,6,7,8,9\" is not taken: it has 17 characters, and this value holds at most 15."},
                {"1\xC5\x81" "2",
                 "\"1?2\" is not taken: it holds a character that the Windows-1252 code page, in which the program "
                 "keeps its texts, has no place for."},
            };
            for (const auto& [text, words] : refused) {
                SCOPED_TRACE(text);
                paste(text);
                ASSERT_NE(noteOf(view), nullptr);
                EXPECT_TRUE(noteOf(view)->isVisible());
                EXPECT_EQ(ui::test::shownText(*noteOf(view)), words);
                EXPECT_EQ(ui::test::shownText(id), "1,2,3");
                EXPECT_EQ(view.getValueString(), untouched);
            }
            id.setFocus();
            ui::test::type(id, "4");
            EXPECT_FALSE(noteOf(view)->isVisible()) << "typing again hides the note";
            paste("1,2,3,4,5,6,7,8");
            EXPECT_FALSE(noteOf(view)->isVisible());
            EXPECT_EQ(valueText::field(view.getValueString(), 0), form == 0 ? "12345678" : "1,2,3,4,5,6,7,8");
            EXPECT_EQ(n.writes, 0);
        }
    }
}

TEST_F(RegisterRowViewsTest, FormOneKeepsInnerCommasAndTheTallFormStacksItsRows)
{
    FakeNode n(101);
    identifiedRegister(n);
    auto& view = placed(new VerticalIdDetailView(&n, &m_pane, 1), 0, 0);
    ASSERT_EQ(view.boxCount(), 3);
    EXPECT_EQ(view.edit(0)->getRect(), (ui::Rect{20, 40, 120, 60}));
    EXPECT_EQ(view.edit(1)->getRect(), (ui::Rect{20, 76, 140, 96}));
    EXPECT_EQ(ui::test::shownText(*view.rowLabel(0)), "Text");
    EXPECT_EQ(ui::test::shownText(*view.box(0)), "A");
    EXPECT_EQ(view.getValueString(), "1,2,3|0100010800FF|Energy|5|3");

    view.edit(1)->setFocus();
    ui::test::key(*view.edit(1), ui::VK_END);
    ui::test::type(*view.edit(1), ", ");
    EXPECT_EQ(view.getValueString(), "1,2,3|0100010800FF|Energy|5|3");
    EXPECT_EQ(ui::test::shownText(*view.edit(1)), "1,2,3");
}
