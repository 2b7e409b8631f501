#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/ExternalInputModel.h"
#include "views/forms/timecontrol/ExternalInputView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

class ExternalInputViewTest : public FormFixture {
protected:
    // A classic meter whose first external input counts into ERT09.
    std::unique_ptr<ExternalInputModel> input(const char* version, const char* text)
    {
        meter(classic({{20, 'T'}}, version));
        text_("ERT09.DynamicName.0", "010A010800FF");
        for (const char* state : {"MQE09.State.0", "MQE10.State.0"})
            number(state)->setValue64(1);
        for (const char* unit : {"MQE09.Unit.0", "MQE10.Unit.0"})
            number(unit)->setValue64(30);
        auto m = make<ExternalInputModel>("MQE09!ERT09!ERC01!MQE10", "TITLE=S0 Input 1");
        m->prepare(true);
        m->setValueString(text);
        return m;
    }
    void text_(const char* path, const char* value) { text(path)->setValue(value); }
    static CString field(const NodeModel& m, int i) { return valueText::field(m.getValueString(), i); }
    static Window& item(ExternalInputView& v, int id) { return *v.getContentDialog()->getItem(id); }
    void typeConstant(ExternalInputView& v, const char* typed)
    {
        Edit& edit = v.constantEdit();
        focus(edit);
        edit.setSel(0, -1);
        act(edit, typed);
        test::key(edit, VK_TAB);
        test::pump();
    }
    void pickMedium(ExternalInputView& v, std::initializer_list<int> keys)
    {
        focus(v.mediumBox());
        for (int k : keys)
            test::key(v.mediumBox(), k);
        test::pump();
    }
};

TEST_F(ExternalInputViewTest, BeforeB40TheConstantKeepsSixteenSignificantBits)
{
    struct Case {
        const char* typed;
        const char* shown;
        bool valid;
    } const cases[] = {
        {"0.3", "0.300003", true},
        {"1000", "1000.000000", true},
        {"0", "0.000000", false},
    };
    auto m = input("B32", "1|30|9|0|4|1|5|30|1|x|0|0");
    auto v = form<ExternalInputView>(*m);
    ASSERT_TRUE(v);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        typeConstant(*v, c.typed);
        EXPECT_EQ(test::shownText(v->constantEdit()), c.shown);
        EXPECT_EQ(v->constantEdit().isValid(), c.valid) << "a constant of 0 or below counts nothing";
        EXPECT_EQ(item(*v, ExternalInputView::kTooSmallId).isVisible(), !c.valid);
    }
    EXPECT_EQ(ExternalInputView::roundTo16Bits(0.3), 19661.0 / 65536.0);
}

// From B40 on the constant holds six places: a finer one typed is refused
// beside the field, never rounded to them.
TEST_F(ExternalInputViewTest, FromB40TheConstantTakesSixPlaces)
{
    auto m = input("B40", "1|30|9|0|4|1|5|30|1|x|0|0");
    auto v = form<ExternalInputView>(*m);
    ASSERT_TRUE(v);
    const auto note = [&] {
        const Window* shown = v->getContentDialog()->getItem(ExternalInputView::kConstantNoteId);
        return shown && shown->isVisible() ? test::shownText(*shown) : std::string();
    };
    typeConstant(*v, "0.000025");
    EXPECT_EQ(test::shownText(v->constantEdit()), "0.000025");
    EXPECT_EQ(note(), "");
    typeConstant(*v, "0.0000255");
    EXPECT_EQ(test::shownText(v->constantEdit()), "0.000025");
    EXPECT_NE(note().find("in steps of 0.000001."), std::string::npos) << note();
}

TEST_F(ExternalInputViewTest, PulsesFixTheConstantAndGasOpensTheLogicalName)
{
    auto m = input("B32", "1|30|9|0|4|1|5|30|1|x|0|0");
    auto v = form<ExternalInputView>(*m);
    ASSERT_TRUE(v);
    EXPECT_TRUE(item(*v, ExternalInputView::kChannelId).isVisible());
    EXPECT_TRUE(static_cast<Edit&>(item(*v, ExternalInputView::kFirstByteId + 2)).isReadOnly());

    pickMedium(*v, {VK_END});
    EXPECT_EQ(test::shownText(v->mediumBox()), "pulses");
    EXPECT_EQ(std::atof(field(*m, 6).GetString()), 1.0);
    EXPECT_TRUE(v->constantEdit().isReadOnly()) << "pulses count one by one";

    pickMedium(*v, {VK_HOME, VK_DOWN, VK_DOWN, VK_DOWN});
    EXPECT_EQ(test::shownText(v->mediumBox()), "gas");
    EXPECT_EQ(field(*m, 0) + "|" + field(*m, 1), "7|13");
    for (int i = 1; i < 6; ++i)
        EXPECT_FALSE(static_cast<Edit&>(item(*v, ExternalInputView::kFirstByteId + i)).isReadOnly()) << i;
    EXPECT_TRUE(static_cast<Edit&>(item(*v, ExternalInputView::kFirstByteId)).isReadOnly());
    EXPECT_FALSE(item(*v, ExternalInputView::kChannelId).isVisible());
    EXPECT_FALSE(item(*v, ExternalInputView::kChannelLabelId).isVisible());

    Edit& byteB = static_cast<Edit&>(item(*v, ExternalInputView::kFirstByteId + 1));
    enter(byteB, "255");
    EXPECT_EQ(field(*m, 9).Mid(2, 2), "FF");
}

// A constant that is no number, or below 0, and a byte beyond 0 to 255 (its
// keys are digits), are refused beside the field, which shows what it
// held; the model keeps its value. A constant of 0 is taken and told too
// small.
TEST_F(ExternalInputViewTest, ATypedConstantOrByteOutsideItsRangeIsRefusedBesideTheField)
{
    auto m = input("B32", "1|30|9|0|4|1|5|30|1|x|0|0");
    auto v = form<ExternalInputView>(*m);
    ASSERT_TRUE(v);
    pickMedium(*v, {VK_HOME, VK_DOWN, VK_DOWN, VK_DOWN});
    Edit& constant = v->constantEdit();
    Edit& byteC = static_cast<Edit&>(item(*v, ExternalInputView::kFirstByteId + 2));
    ASSERT_FALSE(byteC.isReadOnly());
    const auto note = [&](int id) {
        const Window* shown = v->getContentDialog()->getItem(id);
        return shown && shown->isVisible() ? test::shownText(*shown) : std::string();
    };
    const struct {
        Edit& field;
        int note;
        std::vector<std::string> refused;
        const char* words;
    } fields[] = {
        {constant, ExternalInputView::kConstantNoteId, {"12x", "--5", "", "-4", "1e39"},
         "enter a number from 0 to 3.4028234663852886e+38."},
        {byteC, ExternalInputView::kByteNoteId, {"", "256", "999"}, "enter a whole number from 0 to 255."},
    };
    for (const auto& f : fields) {
        const std::string held = test::shownText(f.field);
        const CString before = m->getValueString();
        for (const std::string& typed : f.refused) {
            SCOPED_TRACE(typed);
            enter(f.field, typed);
            EXPECT_EQ(test::shownText(f.field), held);
            EXPECT_NE(note(f.note).find(f.words), std::string::npos) << note(f.note);
            EXPECT_EQ(m->getValueString(), before);
        }
    }
    enter(byteC, "0");
    EXPECT_EQ(note(ExternalInputView::kByteNoteId), "");
    EXPECT_EQ(field(*m, 9).Mid(4, 2), "00");
    // A byte typed and not yet left sends the one held, never one cut to 255.
    focus(byteC);
    byteC.setSel(0, -1);
    act(byteC, "999");
    test::pump();
    EXPECT_EQ(valueText::field(v->getValueString(), 9).Mid(4, 2), "00");
    enter(constant, "0");
    EXPECT_EQ(note(ExternalInputView::kConstantNoteId), "");
    EXPECT_EQ(std::atof(field(*m, 6).GetString()), 0.0);
    EXPECT_TRUE(item(*v, ExternalInputView::kTooSmallId).isVisible());
}

} // namespace
