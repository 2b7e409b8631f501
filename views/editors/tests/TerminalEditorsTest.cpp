/*
 * Checks the editors for meter terminals and the number texts of output pulses. Most tests create
 * an editor in the host, give it a terminal text whose parts are separated by "~" and "|", and
 * compare the text it composes after loading, clicks, keys or typing. Those composed texts are
 * often not the ones loaded: a leading part is dropped, or a setting that does not apply is reset.
 * The pulse functions are tested on their own, without a window.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ui/Controls.h"
#include "ui/testing/UiTest.h"
#include "views/editors/tests/EditorHost.h"
#include "views/editors/OutputPulseTexts.h"
#include "views/editors/TRM_GND.h"
#include "views/editors/TRM_GND_OKA.h"
#include "views/editors/TRM_INP.h"
#include "views/editors/TRM_OTP.h"
#include "views/editors/TRM_OTP_PO.h"
#include "views/controls/FieldNote.h"
#include "views/controls/StatusEdit.h"
#include "views/framework/ResourceView.h"
#include "views/tests/CatalogueFixture.h"

using namespace ui;

namespace {

TEST(OutputPulseTextsTest, ValueGivesConstantsAndNineCharacters)
{
    struct Case {
        const char* value;
        int constant;
        const char *constantText, *nine;
    } cases[] = {
        {"0.25", 4000, "4000.000000", "     0.25"},
        {"123456.789", 0, "0.008100", "123456.78"},
        {"2", 500, "500.000000", "        2"},
        {"", 0, "", ""},
        {"0", 0, "", "        0"},
        {"1x", 0, "", ""},
    };
    // The constant is 1000 divided by the value: 0.25 gives 4000 and 2 gives 500. For 123456.789
    // the quotient is about 0.0081, so the whole constant is 0 while the text still shows
    // 0.008100. Zero and unreadable input give constant 0 and no constant text. The nine-character
    // form is padded on the left and cut on the right, so 123456.789 ends as 123456.78.
    for (const Case& c : cases) {
        const auto v = outputPulse::parseNumber(c.value);
        EXPECT_EQ(outputPulse::constantOf(v), c.constant) << c.value;
        EXPECT_EQ(outputPulse::constantText(true, v, std::nullopt), c.constantText) << c.value;
        EXPECT_EQ(outputPulse::valueText(v), c.nine) << c.value;
    }
    // The first argument selects which number counts. False takes the inverse, 4.0 * 1000, and
    // ignores the value even when only that is given.
    EXPECT_EQ(outputPulse::constantText(false, std::nullopt, 4.0), "4000.000000") << "from the inverse";
    EXPECT_EQ(outputPulse::constantText(false, 0.25, std::nullopt), "") << "the inverse is what counts";
    // What the nine characters hold, and what they would cut.
    for (const char* held : {"0.25", "12345.678", "0.123456", "1234.5678", "x"})
        EXPECT_EQ(outputPulse::valueRefusal(held), "") << held;
    // Length is not the only limit: 0.1234567 has nine characters but seven decimals, while
    // 0.123456 is held. The other two have ten characters.
    for (const char* cut : {"1234.56789", "0.1234567", "123456.789"})
        EXPECT_NE(outputPulse::valueRefusal(cut), "") << cut;
}

class TerminalEditorsTest : public CatalogueFixture {
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        ASSERT_TRUE(m_texts.load(QUORLA_SOURCE_DIR "/resources/quorla/strings.txt"));
        host({}, 300, 200);
    }
    void make(SubDlgView& editor) { showInHost(editor, m_host); }
};

TEST_F(TerminalEditorsTest, OutputKindChoosesTheChildAndTestPulseIsBare)
{
    TRM_OTP output;
    int cleared = 0;
    // Counts how often the designation is cleared. The lambda refers to the local counter, which
    // outlives every use in this test.
    output.setDesignationClearer([&] { ++cleared; });
    make(output);
    // Gives the static child the signals it may offer. It must be known before CTS02 is loaded.
    output.setupStaticChild("CTS01,CTS02", dd->getHelper());

    output.setValueText("SOT~1~CTS02|1");
    EXPECT_TRUE(output.staticChild().isVisible());
    EXPECT_FALSE(output.pulseChild().isVisible());
    // The leading SOT is not composed again, and the logic 1 falls to 0 because CTS02 has no logic
    // choice.
    EXPECT_EQ(output.getValueText(), "1~CTS02|0") << "the logic belongs to ERL01 only";
    EXPECT_FALSE(output.staticChild().getItem(TRM_OTP_SO::kLogicId)->isVisible());

    output.setValueText("OUT~3~anything");
    // The casts give the list one element type, since the three children are of different classes.
    for (SubDlgView* child : {static_cast<SubDlgView*>(&output.staticChild()),
                              static_cast<SubDlgView*>(&output.pulseChild()),
                              static_cast<SubDlgView*>(&output.directionChild())})
        EXPECT_FALSE(child->isVisible());
    // Kind 3 has no child editor, so the rest of the text is dropped and the kind stands alone.
    EXPECT_EQ(output.getValueText(), "3");

    test::click(*output.getItem(TRM_OTP::kPulseId), {4, 4});
    // One click after two loaded texts: only a choice made by hand clears the designation.
    EXPECT_EQ(cleared, 1) << "a new use clears the designation";
    EXPECT_TRUE(output.pulseChild().isVisible());
    EXPECT_EQ(output.getKind(), TRM_OTP::Pulse);

    output.setValueText("");
    // An empty text also undoes the pulse choice made by the click above.
    EXPECT_EQ(output.getValueText(), "") << "nothing chosen";
}

TEST_F(TerminalEditorsTest, GroundTerminalsKeepTheirText)
{
    TRM_GND ground;
    make(ground);
    ground.setValueText("GND");
    EXPECT_EQ(ground.getValueText(), "GND");
    EXPECT_EQ(test::shownText(*ground.getItem(TRM_GND::kLabelId)), "");
    ground.setValueText("MBUS");
    EXPECT_EQ(test::shownText(*ground.getItem(TRM_GND::kLabelId)), "M-Bus");
    ground.setValueText("GND");
    // GND has no label text of its own, so loading it leaves the label as MBUS set it.
    EXPECT_EQ(test::shownText(*ground.getItem(TRM_GND::kLabelId)), "M-Bus") << "the label stays";

    TRM_GND_OKA oka;
    make(oka);
    oka.setValueText("GND~2");
    EXPECT_EQ(oka.getValueText(), "GND~2");
    oka.setValueText("GND2");
    // The name before "~" is replaced, while connection 2 is kept from the text before.
    EXPECT_EQ(oka.getValueText(), "GND2~2") << "no second field keeps the selection";
}

TEST_F(TerminalEditorsTest, FixedListsTakeTheArrowKeys)
{
    TRM_OTP_SO output;
    TRM_GND_OKA oka;
    struct Case {
        SubDlgView& editor;
        int list;
        // ERL01 is used because its logic can be changed. For other signals it stays 0.
        const char *text, *before, *after;
    } cases[] = {
        {output, TRM_OTP_SO::kLogicId, "ERL01|0", "ERL01|0", "ERL01|1"},
        {oka, TRM_GND_OKA::kConnectionId, "GND~1", "GND~1", "GND~2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        make(c.editor);
        c.editor.setValueText(c.text);
        // Done after loading and before the focus is set, as the list must be enabled to take the
        // key.
        c.editor.enable(true);
        ASSERT_EQ(c.editor.getValueText(), c.before);
        Window& list = *c.editor.getItem(c.list);
        ASSERT_TRUE(list.isEnabled());
        list.setFocus();
        test::key(list, VK_DOWN);
        test::pump();
        EXPECT_EQ(c.editor.getValueText(), c.after);
    }
}

TEST_F(TerminalEditorsTest, InputReadsSignalInversionAndDelay)
{
    TRM_INP input;
    make(input);
    input.setup("NTU,ALW", dd->getHelper());
    input.setValueText("IN~ALW01|2|7");
    // The 2 in the inversion field is read as not inverted and composed as 0, and the delay 7
    // passes unchanged.
    EXPECT_EQ(input.getValueText(), "ALW01|0|7") << "only 1 inverts";
    input.setValueText("IN~NTU01|1|0");
    EXPECT_EQ(input.getValueText(), "NTU01|1|0");
    // The box was checked by the 1 loaded above, so a single click turns inversion off.
    test::click(*input.getItem(TRM_INP::kInvertedId), {4, 4});
    EXPECT_EQ(input.getValueText(), "NTU01|0|0");
}

// A pulse constant typed as no whole number of its range is refused beside
// the field when it is left: the constant stays, before and after.
TEST_F(TerminalEditorsTest, APulseConstantBeyondItsRangeIsRefusedBesideTheField)
{
    TRM_OTP_PO output;
    make(output);
    output.setValueText("MQT01|500");
    auto& field = *output.getItemAs<ui::Edit>(TRM_OTP_PO::kConstantId);
    // A second control to take the focus, because the typed text is judged when the field loses
    // it.
    ui::Button away;
    ASSERT_TRUE(away.create(&m_host, 9999, ui::Rect{0, 180, 20, 195}, ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP));
    // Below the range, above the largest 32-bit number, and no number at all.
    for (const char* typed : {"0", "99999999999", "--5"}) {
        SCOPED_TRACE(typed);
        field.setFocus();
        // Selects the whole text, so that typing replaces it rather than adding to it.
        field.setSel(0, -1);
        act(field, typed);
        // The value must already be steady at this point: a half-typed constant does not reach the
        // composed text.
        EXPECT_EQ(output.getValueText(), "MQT01|500") << "read while typed";
        away.setFocus();
        test::pump();
        EXPECT_EQ(test::shownText(field), "500");
        EXPECT_EQ(output.getValueText(), "MQT01|500");
        const FieldNote* note = static_cast<StatusEdit&>(field).note();
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(test::shownText(*note),
                  "\"" + std::string(typed) + "\" is not taken: enter a whole number from 1 to 2147483647.");
    }
    field.setFocus();
    field.setSel(0, -1);
    act(field, "250");
    away.setFocus();
    test::pump();
    // After three refusals a good number is still taken.
    EXPECT_EQ(output.getValueText(), "MQT01|250");
}

} // namespace
