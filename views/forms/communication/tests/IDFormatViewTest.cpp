#include <gtest/gtest.h>

#include <string>

#include "viewmodelcat/resourcemodelbased/communication/IDFormatModel.h"
#include "views/forms/communication/IDFormatView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

using View = IDFormatView;

class IDFormatViewTest : public FormFixture {
protected:
    std::unique_ptr<IDFormatModel> id(const char* type, const char* text = nullptr)
    {
        auto m = make<IDFormatModel>("IDN04", ("TITLE=Number|TYPE=" + std::string(type)).c_str());
        if (text)
            m->setValueString(text);
        return m;
    }
    static ui::Window& item(View& v, int id) { return *v.getContentDialog()->getItem(id); }
};

TEST_F(IDFormatViewTest, FieldsThatDoNotFitTheKindAreFramedAndSoIsTheGroup)
{
    struct Case {
        bool familyM;
        const char* type;
        const char* text;
        int field;
        bool valid;
    } const cases[] = {
        {false, "ID1", "1|WWWWWWWW|12345678|101|||0|0", View::kIncrementId, false},
        {false, "ID1", "1|WWWWWWWW|12345678|100|||0|0", View::kIncrementId, true},
        {false, "ID1", "1|WWWWWWWW|12345678|0|||0|0", View::kIncrementId, false},
        {false, "HDLC", "1|AAAAA|16383|1|||0|0", View::kStartId, false},
        {false, "HDLC", "1|AAAAA|16382|1|||0|0", View::kStartId, true},
        {true, "IEC", "1|AAAAAAAA|1234567|1|||0|0", View::kFormatId, false},
        {true, "IEC", "1|AAAAAAAA|12345678|1|||0|0", View::kFormatId, true},
        {false, "IEC", "1|AAAAAAAA|1234567|1|||0|0", View::kFormatId, true},
        {false, "IEC", "1|AAAA|12345|1|||0|0", View::kStartId, false},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.type) + " " + c.text + (c.familyM ? " (M)" : "");
        if (c.familyM)
            meter(familyM());
        else
            pqr("P05");
        auto m = id(c.type);
        auto v = form<View>(*m);
        ASSERT_TRUE(v) << what;
        v->setValueString(c.text);
        ui::test::pump();
        EXPECT_EQ(v->edit(c.field).isValid(), c.valid) << what;
        EXPECT_EQ(v->isStateFrameOk(), c.valid) << what;
        EXPECT_EQ(v->getValueString(), c.text) << what << ": a text over its limit stays whole";
    }
}

// A start typed or pasted longer than its format is kept whole and framed,
// as one the meter holds, never cut to the format's length.
TEST_F(IDFormatViewTest, ALongerStartTypedIsFramedNotCut)
{
    pqr("P05");
    auto m = id("IEC", "1|AAAA|1234|1|||0|0");
    auto v = form<View>(*m);
    ASSERT_TRUE(v);
    ui::Window& start = item(*v, View::kStartId);
    focus(start);
    ui::test::key(start, 'A', ui::MOD_CONTROL);
    ui::test::setClipboardText("123456");
    ui::test::key(start, 'V', ui::MOD_CONTROL);
    ui::test::key(start, ui::VK_TAB);
    ui::test::pump();
    EXPECT_EQ(ui::test::shownText(start), "123456");
    EXPECT_FALSE(v->edit(View::kStartId).isValid());
    EXPECT_FALSE(v->isStateFrameOk());
}

TEST_F(IDFormatViewTest, TheRadiosSendTheModesCodesAndARefreshChecksThem)
{
    auto m = id("IEC", "1|AAAAAAAA|########|1|||0|0");
    auto v = form<View>(*m);
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->isChecked(View::kSchemaId));
    struct Click {
        int radio;
        const char* code;
    } const clicks[] = {{View::kEmptyId, "0"}, {View::kStandardId, "2"}, {View::kSchemaId, "1"}};
    for (const Click& c : clicks) {
        clickOn(item(*v, c.radio));
        EXPECT_TRUE(v->isChecked(c.radio)) << c.code;
        const std::string text = v->getValueString().GetString();
        EXPECT_EQ(text.substr(0, text.find('|')), c.code);
    }
    // Standard filled set 1 from the kind's definition.
    v->setValueString("2|x|y|1|||0|0");
    clickOn(item(*v, View::kStandardId));
    EXPECT_EQ(std::string(v->getValueString().GetString()).substr(0, 20), "2|AAAAAAAA|########|");
    EXPECT_GT(pane.writes, 0);
    EXPECT_EQ(std::string(m->getValueString().GetString()).substr(0, 2), "2|");
}

TEST_F(IDFormatViewTest, TheKindDecidesWhichRadiosAndFieldsShow)
{
    struct Case {
        const char* type;
        bool empty, standard, schema, set2, algorithm;
    } const cases[] = {
        {"IEC", true, true, true, false, false},    {"ID1", false, false, false, false, true},
        {"OWNER", true, false, true, false, false}, {"HDLC", false, true, true, false, false},
        {"OWNER_MARK", true, false, true, true, false}, {"ID2_T", true, true, true, false, true},
    };
    for (const Case& c : cases) {
        auto m = id(c.type);
        auto v = form<View>(*m);
        ASSERT_TRUE(v) << c.type;
        EXPECT_EQ(item(*v, View::kEmptyId).isVisible(), c.empty) << c.type;
        EXPECT_EQ(item(*v, View::kStandardId).isVisible(), c.standard) << c.type;
        EXPECT_EQ(item(*v, View::kSchemaId).isVisible(), c.schema) << c.type;
        EXPECT_EQ(item(*v, View::kFormat2Id).isVisible(), c.set2) << c.type;
        EXPECT_EQ(item(*v, View::kAlgorithmId).isVisible(), c.algorithm) << c.type;
    }
    auto hdlc = id("HDLC");
    auto v = form<View>(*hdlc);
    EXPECT_EQ(item(*v, View::kStartHintId).getText(), "[16..12286]");
}

TEST_F(IDFormatViewTest, OwnerMarksNameTheirFirstSet)
{
    auto m = id("OWNER_MARK");
    auto v = form<View>(*m);
    ASSERT_TRUE(v);
    EXPECT_EQ(item(*v, View::kFormatLabelId).getText(), "Format 1");
    EXPECT_EQ(item(*v, View::kIncrementLabelId).getText(), "Increment 1");
}

} // namespace
