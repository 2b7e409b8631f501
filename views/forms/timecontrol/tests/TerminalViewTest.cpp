/*
 * Tests the terminal form, which picks an editor by the kind of terminal and adds user texts to
 * some of them. The form's text has three parts separated by "~": the kind, the editor's own
 * fields, and the two user texts with "|" between them. The contact tests go further down, through
 * the output editor into its pulse and energy direction children, and follow typed numbers back to
 * the model. pane.writes counts the changes reported, so the tests can tell one write from none or
 * two. Focus matters throughout: a value is taken when its edit is left or Enter is pressed, not
 * while it is typed.
 */
#include <gtest/gtest.h>

#include "viewmodelcat/resourcemodelbased/timecontrol/TerminalModel.h"
#include "views/controls/FieldNote.h"
#include "views/editors/TRM_OTP.h"
#include "views/editors/TRM_OTP_PO_QJ.h"
#include "views/forms/timecontrol/TerminalView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

class TerminalViewTest : public FormFixture {
protected:
    // The keyword is pasted in right after TYPE=, so a caller can append further entries to it:
    // "T1-2|INPUTSIGNALS=SIS01" becomes "TYPE=T1-2|INPUTSIGNALS=SIS01|EXTTYPE=Lorne".
    std::unique_ptr<TerminalModel> terminal(const char* objects, const char* keyword, bool lorne = true)
    {
        const std::string spec = std::string("TITLE=Terminal |TYPE=") + keyword + (lorne ? "|EXTTYPE=Lorne" : "");
        return make<TerminalModel>(objects, spec.c_str());
    }
    static bool shown(TerminalView& v, int id) { return v.getContentDialog()->getItem(id)->isVisible(); }
};

TEST_F(TerminalViewTest, TheKindDecidesEditorAndUserTexts)
{
    // The first two rows differ just in the Lorne flag: the editor stays the same, but both user
    // texts disappear without it. The last two share meter and object, so there the keyword makes
    // the difference.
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
        auto v = form<TerminalView>(*m);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->getEditorType(), c.editor);
        EXPECT_EQ(shown(*v, TerminalView::kDesignationId), c.designation);
        EXPECT_EQ(shown(*v, TerminalView::kDesignationLabelId), c.designation);
        EXPECT_EQ(shown(*v, TerminalView::kDiagramTextId), c.diagram);
        EXPECT_FALSE(v->isModified()) << "opening changes nothing";
        if (c.diagram && v->editor()) {
            // For most editors the user texts must start at or below the editor's bottom edge. For
            // the ground editor the added height is 0, so they need only start no higher than its
            // top.
            EXPECT_GE(v->getContentDialog()->getItem(TerminalView::kDiagramTextId)->getRect().top,
                      v->editor()->getRect().top + (c.editor == TerminalView::Ground ? 0 : v->editor()->getRect().height()))
                << "the user texts sit below the editor";
        }
    }
}

TEST_F(TerminalViewTest, UserTextsAreTwoCharactersAndReachTheModelOnLeaving)
{
    meter(familyPQR({{14, '2'}, {15, '4'}}));
    text("TRM22.Designation.0")->setValue("");
    text("SIT01.InputSignal.0")->setValue("SIS01");
    // Uses the keyword to pass the list of input signals along with the type.
    auto m = terminal("TRM22", "T1-2|INPUTSIGNALS=SIS01,SIS02,SIS03,SIS05");
    m->prepare(true);
    ASSERT_TRUE(m->isAvailable());
    // Kind IN, then the input editor's fields SIS03|0|2, then two empty user texts around the last
    // "|".
    m->setValueString("IN~SIS03|0|2~|");
    EXPECT_EQ(m->getValueString(), "IN~SIS03|0|2~|");
    auto v = form<TerminalView>(*m);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->getValueString(), "IN~SIS03|0|2~|");
    auto& edit = static_cast<Edit&>(*v->getContentDialog()->getItem(TerminalView::kDesignationId));
    focus(edit);
    // Counted after focusing, so that a write caused by taking the focus would not be mistaken for
    // one caused by typing.
    const int before = pane.writes;
    act(edit, "X12");
    EXPECT_EQ(test::shownText(edit), "X12") << "what is typed is never cut";
    EXPECT_EQ(pane.writes, before) << "typing alone writes nothing";
    test::key(edit, VK_TAB);
    test::pump();
    EXPECT_EQ(pane.writes, before) << "a third character is refused";
    // The note must exist by now, since the lines below use it without a further check.
    ASSERT_NE(v->userTextNote(TerminalView::kDesignationId), nullptr);
    EXPECT_EQ(test::shownText(*v->userTextNote(TerminalView::kDesignationId)),
              "\"X12\" is not taken: it has 3 characters, and this value holds at most 2.");
    // The refused text is replaced by the value from before, which was empty.
    EXPECT_EQ(test::shownText(edit), "");
    focus(edit);
    const int again = pane.writes;
    act(edit, "X1");
    EXPECT_FALSE(v->userTextNote(TerminalView::kDesignationId)->isVisible()) << "typing again takes the note away";
    test::key(edit, VK_TAB);
    test::pump();
    EXPECT_EQ(pane.writes, again + 1);
    // The designation stands before the last "|" and the diagram text after it, so just the former
    // has changed.
    EXPECT_EQ(m->getValueString(), "IN~SIS03|0|2~X1|");
    EXPECT_EQ(CString(text("TRM22.Designation.0")->getValue()), "X1");

    // The value text's separators typed stay inside their text.
    focus(edit);
    // Selects X1 so that the new characters replace it; added to it they would exceed two
    // characters.
    static_cast<Edit&>(edit).setSel(0, -1);
    act(edit, "~|");
    test::key(edit, VK_TAB);
    test::pump();
    EXPECT_EQ(CString(text("TRM22.Designation.0")->getValue()), "~|");
    EXPECT_EQ(test::shownText(edit), "~|");
    // Had the typed "|" been read as the separator, part of the text could have slipped into this
    // second field.
    EXPECT_EQ(test::shownText(*v->getContentDialog()->getItem(TerminalView::kDiagramTextId)), "");
}

TEST_F(TerminalViewTest, TheEditorsTextIsTakenAsItStands)
{
    meter(familyI({{15, '2'}}));
    // The Y after the "|" belongs to a diagram text; the form has to carry it through unchanged
    // along with the child number 12.
    auto m = terminal("TRM07", "T0-7");
    m->setValueString("GND~12~X|Y");
    auto v = form<TerminalView>(*m);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->getValueString(), "GND~12~X|Y") << "the ground editor keeps its kind and child";
    EXPECT_FALSE(v->isModified());
}

// A transmitting contact of the configuration-pair family, pulsing active
// energy (in MWh), as the form shows it: with one contact it is a pulse
// output, with three contacts its terminal may also show the energy direction.
class ContactTest : public TerminalViewTest {
protected:
    // Brings up meter, resources, model and form in that order. An ASSERT that fails in here
    // leaves just this function, not the test, which is why the SetUp methods calling it check
    // output again.
    void open(int contacts)
    {
        meter(pair({}, "H03"));
        number("CFG01.TransmittingContacts.0")->setValue64(contacts);
        // Comes after the contact count is written and before the model is made, so that the
        // helper is up to date when the model is built.
        dd->refreshHelper();
        number("POP04.State.0")->setValue64(1);
        number("POP04.PortConfiguration.0")->setValue64(1);
        text("POP04.MeasuredQuantity1.0")->setValue("MQT02");
        number("MQT02.Processing.0")->setValue64(1);
        number("PRV01.MeasurementScaler.0")->setValue64(1);
        model = terminal("TRM25!POP04", "QJ-5|MEASURED=MQT01,MQT02");
        model->prepare(true);
        view = form<TerminalView>(*model);
        ASSERT_TRUE(view);
        // The cast gives null if the form chose another editor. The pointer is borrowed from the
        // view and is invalid once the view is gone.
        output = dynamic_cast<TRM_OTP*>(view->editor());
        ASSERT_NE(output, nullptr);
    }
    void TearDown() override
    {
        // The form goes before the model it works on, and both go before the base fixture is torn
        // down. Left to the destructor, they would outlive TearDown.
        view.reset();
        model.reset();
        TerminalViewTest::TearDown();
    }
    std::string modelText() { return model->getValueString().GetString(); }
    // The pulse fields of the model's child from its "|" field first on:
    // constant, constant with decimals, nine-character value.
    std::string modelPulse(int first)
    {
        const std::string t = modelText();
        // Skips the kind and the child number: in "OUT~0~Q|4000|4000.000000|     0.25~" this stops
        // at Q, and with first = 1 the loop below moves on to 4000.
        size_t from = t.find('~', t.find('~') + 1) + 1;
        for (int i = 0; i < first; ++i)
            from = t.find('|', from) + 1;
        size_t to = from;
        // Finds the end of the third field. Both separators count, because the value may be the
        // child's last field and then ends at the "~" before the user texts. Each search starts
        // one character on, so the first field must not be empty.
        for (int i = 0; i < 3; ++i)
            to = t.find_first_of("|~", to + 1);
        return t.substr(from, to - from);
    }
    // Types the pulse value and leaves it, then its inverse, then a value
    // closed by Enter, which takes what is being typed without leaving the
    // edit; the model holds each and each is reported once.
    void typePulseValues(PulseValueSubDlg& child, const PulseValueSubDlg::Ids& ids, int first)
    {
        const auto item = [&](int id) -> Window& { return *child.getItem(id); };
        const auto shown = [&](int id) { return test::shownText(item(id)); };
        // Writes are counted from here, so whatever the caller did before does not matter.
        const int before = pane.writes;
        retype(item(ids.value), "0.25");
        EXPECT_EQ(pane.writes, before + 1);
        // The constant counts pulses per MWh and the value is in kWh per pulse: 1000 / 0.25 =
        // 4000. The value is padded on the left to nine characters. Its inverse is 1 / 0.25 = 4.
        EXPECT_EQ(modelPulse(first), "4000|4000.000000|     0.25");
        EXPECT_EQ(shown(ids.constant), "4000.000000") << "shown from the model";
        EXPECT_EQ(shown(ids.inverse), "4.0");

        // The inverse: its radio makes it the edit to type in.
        clickOn(item(ids.inverseRadio));
        // The two edits swap roles: the one not selected by its radio is read-only and shows the
        // derived number.
        EXPECT_TRUE(static_cast<Edit&>(item(ids.value)).isReadOnly());
        ASSERT_FALSE(static_cast<Edit&>(item(ids.inverse)).isReadOnly());
        retype(item(ids.inverse), "2");
        EXPECT_EQ(pane.writes, before + 2);
        EXPECT_EQ(shown(ids.value), "0.5");
        // An inverse of 2 gives the value 1 / 2 = 0.5 and the constant 1000 / 0.5 = 2000.
        EXPECT_EQ(modelPulse(first), "2000|2000.000000|      0.5");
        // "x" is no number and 0 has no reciprocal, so neither can give a pulse value.
        for (const char* nothing : {"x", "0"}) {
            retype(item(ids.inverse), nothing);
            EXPECT_EQ(pane.writes, before + 2) << nothing << " changes nothing";
        }

        clickOn(item(ids.valueRadio));
        Window& value = item(ids.value);
        // Typed step by step instead of with retype(), because the edit must keep the focus until
        // Enter has been checked.
        focus(value);
        test::key(value, 'A', MOD_CONTROL);
        test::type(value, "0.125");
        test::key(value, VK_RETURN);
        test::pump();
        EXPECT_TRUE(value.hasFocus());
        // Enter must take the value without closing the child dialog.
        EXPECT_TRUE(child.isVisible());
        EXPECT_EQ(pane.writes, before + 3);
        EXPECT_EQ(modelPulse(first), "8000|8000.000000|    0.125");
    }

    // Declared before the view, so that even plain destruction removes the view first.
    std::unique_ptr<TerminalModel> model;
    std::unique_ptr<TerminalView> view;
    TRM_OTP* output = nullptr;
};

class PulseContactTest : public ContactTest {
protected:
    void SetUp() override
    {
        ContactTest::SetUp();
        // With one contact the terminal is a pulse output, so the pulse child is the one visible.
        open(1);
        ASSERT_NE(output, nullptr);
        contact = &output->qjPulseChild();
        ASSERT_TRUE(contact->isVisible());
    }
    Window& item(int id) { return *contact->getItem(id); }
    std::string shown(int id) { return test::shownText(item(id)); }
    TRM_OTP_PO_QJ* contact = nullptr;
};

TEST_F(PulseContactTest, UnitsFollowTheScalerAndTheQuantity)
{
    EXPECT_EQ(shown(TRM_OTP_PO_QJ::kIds.constantUnit), "[imp/MWh]");
    EXPECT_EQ(shown(TRM_OTP_PO_QJ::kIds.valueUnit), "[kWh/imp]");
    EXPECT_EQ(shown(TRM_OTP_PO_QJ::kIds.inverseUnit), "[imp/kWh]");
    // Going from 1 to 0 moves the units down by a factor of 1000: MWh becomes kWh and kWh becomes
    // Wh.
    number("PRV01.MeasurementScaler.0")->setValue64(0);
    // The resource was written behind the form's back, so the child is told to read it again.
    contact->refreshHook();
    EXPECT_EQ(shown(TRM_OTP_PO_QJ::kIds.constantUnit), "[imp/kWh]");
    EXPECT_EQ(shown(TRM_OTP_PO_QJ::kIds.valueUnit), "[Wh/imp]");
    EXPECT_EQ(shown(TRM_OTP_PO_QJ::kIds.inverseUnit), "[imp/Wh]");
}

TEST_F(PulseContactTest, TheValueTypedOrItsInverseReachesTheModelOnLeavingOrEnter)
{
    // One field stands before the pulse fields in this child's text, hence the 1.
    typePulseValues(*contact, TRM_OTP_PO_QJ::kIds, 1);
}

// A pulse value its range takes but the meter's nine characters do not
// hold is refused beside the field, left or entered, never cut to them.
TEST_F(PulseContactTest, APulseValueLongerThanNineCharactersIsRefusedBesideTheField)
{
    const auto& ids = TRM_OTP_PO_QJ::kIds;
    clickOn(item(ids.valueRadio));
    // Sets a known good value, which both refused entries below must leave in place.
    retype(item(ids.value), "0.125");
    const std::string held = modelPulse(1);
    ASSERT_EQ(held, "8000|8000.000000|    0.125");
    // "1234.56789" has ten characters. Four digits and the point use five of the nine, which
    // leaves the 4 places named here.
    const std::string words = " is not taken: the meter holds the pulse value in nine characters, with at most 4 places "
                              "for this number.";
    // Leaving the edit and pressing Enter take different routes through the form, and both must
    // refuse the value with the same note.
    for (const bool enter : {false, true}) {
        SCOPED_TRACE(enter ? "Enter" : "left");
        Window& value = item(ids.value);
        focus(value);
        test::key(value, 'A', MOD_CONTROL);
        test::type(value, "1234.56789");
        test::key(value, enter ? VK_RETURN : VK_TAB);
        test::pump();
        EXPECT_EQ(shown(ids.value), "0.125");
        EXPECT_EQ(modelPulse(1), held);
        const FieldNote* note = contact->valueNote();
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->isVisible());
        EXPECT_EQ(test::shownText(*note), "\"1234.56789\"" + words);
    }
    // Exactly nine characters still fit, so this is taken without padding and the note goes away.
    retype(item(ids.value), "1234.5678");
    EXPECT_EQ(modelPulse(1).substr(modelPulse(1).rfind('|') + 1), "1234.5678");
    EXPECT_FALSE(contact->valueNote()->isVisible());
}

// The third contact's terminal, which may show the energy direction. The
// catalogue has neither MQT19 nor MQT20, so the direction's quantity list
// is empty and the fields after the quantity are what is checked.
class DirectionContactTest : public ContactTest {
protected:
    void SetUp() override
    {
        ContactTest::SetUp();
        // The energy direction is offered on the third contact, so the meter has to have three.
        open(3);
        ASSERT_NE(output, nullptr);
        direction = &output->directionChild();
    }
    Window& item(int id) { return *direction->getItem(id); }
    std::string shown(int id) { return test::shownText(item(id)); }
    TRM_OTP_ED* direction = nullptr;
};

TEST_F(DirectionContactTest, TheDirectionChosenAndTheValueTypedReachTheModel)
{
    ASSERT_EQ(modelText().substr(0, 6), "OUT~0~");
    const int before = pane.writes;
    clickOn(*output->getItem(TRM_OTP::kDirectionId));
    EXPECT_EQ(pane.writes, before + 1);
    // The child number and the port configuration are counted differently: child 0 went with
    // configuration 1, and child 2 now goes with 8.
    EXPECT_EQ(modelText().substr(0, 6), "OUT~2~") << modelText();
    EXPECT_EQ(number("POP04.PortConfiguration.0")->getValue64(), 8);
    EXPECT_TRUE(direction->isVisible());
    EXPECT_FALSE(output->qjPulseChild().isVisible());

    pickText(static_cast<ComboBox&>(item(TRM_OTP_ED::kIndicationId)), "contact closed = energy export");
    EXPECT_EQ(pane.writes, before + 2);
    EXPECT_EQ(number("POP04.EnergyDirectionIndication.0")->getValue64(), 1);

    // This child has one more field in front of the pulse fields than the pulse child, hence 2
    // instead of 1.
    typePulseValues(*direction, TRM_OTP_ED::kIds, 2);
    // The child writes its fields as one text, so typing a number must not set the indication
    // chosen earlier back to 0.
    EXPECT_EQ(number("POP04.EnergyDirectionIndication.0")->getValue64(), 1) << "kept by the typed values";
    EXPECT_EQ(shown(TRM_OTP_ED::kIndicationId), "contact closed = energy export");
}

} // namespace
