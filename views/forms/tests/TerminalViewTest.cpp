/*
 * Opens TerminalView forms over models built for chosen meters and checks which editor appears,
 * which user texts are shown and what value text comes back. In each test the meter is set first,
 * then the model is made from a spec string, then the form from the model. The middle test also
 * counts the writes that reach the pane while a user text is edited.
 */
#include <gtest/gtest.h>

#include "viewmodelcat/resourcemodelbased/timecontrol/TerminalModel.h"
#include "views/forms/TerminalView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

class TerminalViewTest : public FormFixture {
protected:
    // The keyword lands in the middle of the spec, so it may bring further fields of its own:
    // "T1-2|INPUTSIGNALS=..." adds one ahead of EXTTYPE.
    std::unique_ptr<TerminalModel> terminal(const char* objects, const char* keyword, bool lorne = true)
    {
        const std::string spec = std::string("TITLE=Terminal |TYPE=") + keyword + (lorne ? "|EXTTYPE=Lorne" : "");
        return make<TerminalModel>(objects, spec.c_str());
    }
    static bool shown(TerminalView& v, int id) { return v.getContentDialog()->getItem(id)->isVisible(); }
};

TEST_F(TerminalViewTest, TheKindDecidesEditorAndUserTexts)
{
    struct Case {
        const char* what;
        Identity meter;
        const char* object;
        const char* keyword;
        bool lorne;
        int editor;
        bool designation, diagram;
    } const cases[] = {
        {"input, Lorne", familyPQR({{14, '2'}, {15, '4'}}), "TRM22", "T1-2", true, TerminalView::Input, true, true},
        {"input, not Lorne", familyPQR({{14, '2'}, {15, '4'}}), "TRM22", "T1-2", false, TerminalView::Input, false,
         false},
        {"pulse", familyI({{15, '2'}, {21, '4'}}), "TRM07", "T0-13", true, TerminalView::Output, true, false},
        {"AUX2b", classic({{15, '2'}}), "TRM07", "T1-6", true, TerminalView::Ground, false, false},
        {"common", familyPQR({{14, '2'}, {15, '4'}}), "TRM24", "T1-1", true, TerminalView::Ground, true, true},
        {"nothing", familyPQR({{14, '2'}, {15, '4'}}), "TRM24", "T1-4", true, TerminalView::NoEditor, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        meter(c.meter);
        auto m = terminal(c.object, c.keyword, c.lorne);
        // The form is declared after its model, so it is destroyed first in each round and never
        // outlives it.
        auto v = form<TerminalView>(*m);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->getEditorType(), c.editor);
        EXPECT_EQ(shown(*v, TerminalView::kDesignationId), c.designation);
        EXPECT_EQ(shown(*v, TerminalView::kDesignationLabelId), c.designation);
        EXPECT_EQ(shown(*v, TerminalView::kDiagramTextId), c.diagram);
        EXPECT_FALSE(v->isModified()) << "opening changes nothing";
        if (c.diagram && v->editor()) {
            // Beside a ground editor the text may start level with the editor's top; for the other
            // editors it must start at or below the bottom edge.
            EXPECT_GE(v->getContentDialog()->getItem(TerminalView::kDiagramTextId)->getRect().top,
                      v->editor()->getRect().top + (c.editor == TerminalView::Ground ? 0 : v->editor()->getRect().height()))
                << "the user texts sit below the editor";
        }
    }
}

TEST_F(TerminalViewTest, UserTextsAreTwoCharactersAndReachTheModelOnLeaving)
{
    meter(familyPQR({{14, '2'}, {15, '4'}}));
    // The designation starts out empty, so the value text below ends in "~|" until something is
    // typed.
    text("TRM22.Designation.0")->setValue("");
    text("SIT01.InputSignal.0")->setValue("SIS01");
    auto m = terminal("TRM22", "T1-2|INPUTSIGNALS=SIS01,SIS02,SIS03,SIS05");
    m->prepare(true);
    ASSERT_TRUE(m->isAvailable());
    m->setValueString("IN~SIS03|0|2~|");
    EXPECT_EQ(m->getValueString(), "IN~SIS03|0|2~|");
    auto v = form<TerminalView>(*m);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->getValueString(), "IN~SIS03|0|2~|");
    auto& edit = static_cast<Edit&>(*v->getContentDialog()->getItem(TerminalView::kDesignationId));
    focus(edit);
    // The count is taken after the focus has moved in, so a write caused by focusing would not be
    // mistaken for one caused by typing.
    const int before = pane.writes;
    act(edit, "X12");
    EXPECT_EQ(test::shownText(edit), "X1") << "a third character is refused";
    EXPECT_EQ(pane.writes, before) << "typing alone writes nothing";
    test::key(edit, VK_TAB);
    test::pump();
    EXPECT_EQ(pane.writes, before + 1);
    // The typed X1 lands after the second tilde and before the bar; the editor's part, SIS03|0|2,
    // has bars of its own and must come through untouched.
    EXPECT_EQ(m->getValueString(), "IN~SIS03|0|2~X1|");
    EXPECT_EQ(CString(text("TRM22.Designation.0")->getValue()), "X1");
}

TEST_F(TerminalViewTest, TheEditorsTextIsTakenAsItStands)
{
    meter(familyI({{15, '2'}}));
    auto m = terminal("TRM07", "T0-7");
    m->setValueString("GND~12~X|Y");
    auto v = form<TerminalView>(*m);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->getValueString(), "GND~12~X|Y") << "the ground editor keeps its kind and child";
    EXPECT_FALSE(v->isModified());
}

} // namespace
