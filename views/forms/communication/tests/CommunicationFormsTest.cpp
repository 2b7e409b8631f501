#include <gtest/gtest.h>

#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/communication/ShortMessageModel.h"
#include "viewmodelcat/resourcemodelbased/communication/TerminalFunctionalityModel.h"
#include "views/forms/communication/ShortMessageView.h"
#include "views/forms/communication/TerminalFunctionalityView.h"
#include "views/forms/tests/ScriptedModel.h"

using namespace ui;

namespace {

class CommunicationFormsTest : public ScriptedFormTest {
protected:
    static std::vector<std::string> entries(const ComboBox& box)
    {
        std::vector<std::string> out;
        for (int i = 0; i < box.getCount(); ++i)
            out.push_back(box.getLBText(i));
        return out;
    }
    std::unique_ptr<ScriptedModel<ShortMessageModel>> message(const char* text)
    {
        return scripted<ShortMessageModel>("SMS01!CFG02.Modemtype.0", "TITLE=Short Message", text);
    }
};

TEST_F(CommunicationFormsTest, TheBoardDecidesTheTerminalFunctions)
{
    struct Case {
        char board;
        const char* value;
        std::vector<std::string> offered;
        int selected;
        bool enabled;
    } const cases[] = {
        {'4', "3", {"CS", "S0"}, 0, true},
        {'4', "4", {"CS", "S0"}, 1, true},
        {'4', "1", {"CS", "S0"}, -1, true},
        {'2', "2", {"RS485"}, 0, false},
        {'6', "4", {"S0"}, 0, false},
        {'5', "", {"M-Bus"}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "board " << c.board << " value " << c.value);
        meter(familyPQR({{21, c.board}}, "P05"));
        auto m = scripted<TerminalFunctionalityModel>("TFN01", "TITLE=Terminal", c.value);
        auto v = form<TerminalFunctionalityView>(*m);
        ASSERT_TRUE(v);
        v->enableControls(true);
        EXPECT_EQ(entries(v->getFunctionBox()), c.offered);
        EXPECT_EQ(v->getFunctionBox().getCurSel(), c.selected);
        EXPECT_EQ(v->getFunctionBox().isEnabled(), c.enabled);
    }
    EXPECT_EQ(TerminalFunctionalityView::groupOfBoard(-1), 5) << "no board: M-Bus";
}

TEST_F(CommunicationFormsTest, TheChainComposesTheCallingStringAndTokensCountOnce)
{
    meter(familyPQR({}, "P05"));
    auto m = message("Z<0D>+CMGF=1<0D>|+CMGS=<0D><1A>|1|5|||0|0|");
    auto v = form<ShortMessageView>(*m);
    ASSERT_TRUE(v);
    v->enableControls(true);
    EXPECT_TRUE(v->getCallingChain().isTicked()) << "the empty text is the composed one";
    typeInto(*v, ShortMessageView::kPhoneId, "0123");
    typeInto(*v, ShortMessageView::kMessageId, "ALARM");
    EXPECT_EQ(shownIn(*v, ShortMessageView::kCallingId), "+CMGS=0123<0D>ALARM<1A>");
    // Six, four, one, five and one characters.
    EXPECT_EQ(ShortMessageModel::escapedLength("+CMGS=0123<0D>ALARM<1A>"), 17);
    EXPECT_EQ(valueText::split(m->lastSent())[1], "+CMGS=0123<0D>ALARM<1A>");

    // 61 characters: the three boxes turn red together; 60 clears them.
    typeInto(*v, ShortMessageView::kMessageId, std::string(61 - 12, 'x').c_str(), false);
    for (int id : {ShortMessageView::kCallingId, ShortMessageView::kPhoneId, ShortMessageView::kMessageId})
        EXPECT_TRUE(framedRed(*v->getContentDialog()->getItem(id))) << id;
    act(v->edit(ShortMessageView::kMessageId), "\b");
    test::pump();
    for (int id : {ShortMessageView::kCallingId, ShortMessageView::kPhoneId, ShortMessageView::kMessageId})
        EXPECT_FALSE(framedRed(*v->getContentDialog()->getItem(id))) << id;
}

TEST_F(CommunicationFormsTest, TheCountsHaveTheirLimits)
{
    meter(familyPQR({}, "P05"));
    auto m = message("Z<0D>+CMGF=1<0D>|+CMGS=<0D><1A>|1|5|||0|0|");
    auto v = form<ShortMessageView>(*m);
    ASSERT_TRUE(v);
    v->enableControls(true);
    const std::string forty(40, 'a');
    // A count beyond its limits is refused beside its field, which keeps the
    // count it held.
    struct Case {
        int id;
        const char* typed;
        const char* kept;
    } const cases[] = {
        {ShortMessageView::kRepetitionsId, "4", "4"},   {ShortMessageView::kRepetitionsId, "5", "4"},
        {ShortMessageView::kIntervalId, "0", "5"},      {ShortMessageView::kIntervalId, "1", "1"},
        {ShortMessageView::kIntervalId, "255", "255"},  {ShortMessageView::kIntervalId, "256", "255"},
        {ShortMessageView::kIntervalId, "4294967297", "255"},
        {ShortMessageView::kInitId, forty.c_str(), forty.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        typeInto(*v, c.id, c.typed);
        EXPECT_TRUE(v->edit(c.id).isValid());
        EXPECT_EQ(shownIn(*v, c.id), c.kept);
        EXPECT_EQ(noteBeside(v->edit(c.id)).empty(), std::string(c.typed) == c.kept);
    }
    EXPECT_EQ(field(v->getValueString(), 2), "4");
    EXPECT_EQ(field(v->getValueString(), 3), "255");
    typeInto(*v, ShortMessageView::kInitId, "Z<0D>Z<0D>Z<0D>Z<0D>Z<0D>Z<0D>Z<0D>Z<0D>Z<0D>Z<0D>Z<0D>Z<0D>Z<0D>Z<0D>");
    EXPECT_TRUE(v->edit(ShortMessageView::kInitId).isValid()) << "28 characters when each token counts once";
}

TEST_F(CommunicationFormsTest, TheFixFormatTicksTheChainAndStoresItsTexts)
{
    meter(familyPQR({{21, '4'}, {34, 'A'}}, "P05"));
    ASSERT_TRUE(dd->getHelper()->designation().hasExtendedAlarms());
    auto m = message("Z<0D>+CMGF=1<0D>|+CMGS=0123<0D>HELLO<1A>x|1|5|0123|HELLO|0|0|");
    auto v = form<ShortMessageView>(*m);
    ASSERT_TRUE(v);
    v->enableControls(true);
    EXPECT_FALSE(v->getCallingChain().isTicked()) << "one character off the composed text";
    EXPECT_TRUE(v->edit(ShortMessageView::kCallingId).isEnabled());
    test::click(*v->getContentDialog()->getItem(ShortMessageView::kFixFormatId), {5, 5});
    test::pump();
    EXPECT_TRUE(v->getCallingChain().isTicked());
    const std::vector<CString> sent = valueText::split(m->lastSent());
    ASSERT_EQ(sent.size(), 9u);
    EXPECT_EQ(sent[1], CString("+CMGS=0123<0D>") + ShortMessageView::kFixPrefix + "<1A>");
    EXPECT_EQ(sent[5], ShortMessageView::kFixPrefix);
    EXPECT_EQ(sent[7], "1");
    EXPECT_EQ(sent[8], "/");
    // A delimiter of more than three characters is framed, never cut.
    typeInto(*v, ShortMessageView::kDelimiterId, "////");
    EXPECT_EQ(shownIn(*v, ShortMessageView::kDelimiterId), "////");
    EXPECT_FALSE(v->edit(ShortMessageView::kDelimiterId).isValid());
    typeInto(*v, ShortMessageView::kDelimiterId, "///");
    EXPECT_TRUE(v->edit(ShortMessageView::kDelimiterId).isValid());
}

TEST_F(CommunicationFormsTest, InsertPutsTheTokenAtTheCaret)
{
    meter(familyPQR({}, "P05"));
    auto m = message("AB|+CMGS=1<0D>X<1A>|1|5|1|X|0|0|");
    auto v = form<ShortMessageView>(*m);
    ASSERT_TRUE(v);
    v->enableControls(true);
    StatusEdit& init = v->edit(ShortMessageView::kInitId);
    focus(init);
    init.setSel(1, 1);
    test::click(*v->getContentDialog()->getItem(ShortMessageView::kInitCrId), {5, 5});
    test::pump();
    EXPECT_EQ(shownIn(*v, ShortMessageView::kInitId), "A<0D>B");
    EXPECT_TRUE(init.hasFocus());
    int start = 0, end = 0;
    init.getSel(start, end);
    EXPECT_EQ(end, 5);
}

} // namespace
