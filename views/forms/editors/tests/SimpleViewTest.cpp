#include <gtest/gtest.h>

#include "ui/Text.h"
#include "viewmodelcat/editors/SimpleModel.h"
#include "views/forms/editors/SimpleView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

// One entry into a fresh form: the spec, the part's text, what is typed,
// then what the field shows after it was left and which text the rejection
// showed (0: accepted, and the model holds what is shown).
struct Entry {
    const char* spec;
    const char* start;
    const char* typed;
    const char* shown;
    unsigned rejection;
    const char* hint;
};

std::ostream& operator<<(std::ostream& out, const Entry& e)
{
    return out << e.spec << " typed " << e.typed;
}

class SimpleViewTest : public FormFixture {
protected:
    std::unique_ptr<SimpleModel> model(const char* spec, const char* start)
    {
        text("IDN01.VisibleValue.0")->setValue(start);
        return make<SimpleModel>("IDN01.VisibleValue.0", spec);
    }
    // Types the text over the edit's and leaves the field with Tab (or
    // presses the key given).
    void enter(SimpleView& v, const char* typed, int key = VK_TAB)
    {
        StatusEdit& edit = v.getEdit();
        focus(edit);
        edit.setSel(0, -1);
        act(edit, typed);
        test::key(edit, key);
        test::pump();
    }
    static std::string shown(SimpleView& v) { return test::shownText(v.getEdit()); }
    static std::string typedText(SimpleView& v) { return static_cast<const Window&>(v.getEdit()).getText(); }
    static std::string hint(SimpleView& v) { return v.getContentDialog()->getItemText(SimpleView::kRangeTextId); }
    static CString valueOf(const NodeModel& m)
    {
        const CString text = m.getValueString();
        const int bar = text.Find('|');
        return bar < 0 ? text : text.Left(bar);
    }
};

class SimpleViewEntryTest : public SimpleViewTest, public testing::WithParamInterface<Entry> {};

TEST_P(SimpleViewEntryTest, OnlyAnAcceptedTextReachesTheModel)
{
    const Entry& e = GetParam();
    auto m = model(e.spec, e.start);
    auto v = form<SimpleView>(*m);
    ASSERT_TRUE(v);
    if (e.hint)
        EXPECT_EQ(hint(*v), e.hint);
    const CString before = m->getValueString();
    test::MessageBoxScript boxes(e.rejection ? std::vector<int>{IDOK} : std::vector<int>{});
    enter(*v, e.typed);
    EXPECT_EQ(typedText(*v), e.shown);
    if (e.rejection) {
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].text, textOf(e.rejection));
        EXPECT_EQ(m->getValueString(), before);
        EXPECT_TRUE(v->getEdit().hasFocus()) << "the field takes the focus back";
    } else {
        EXPECT_EQ(valueOf(*m), e.shown);
    }
}

constexpr const char* kHex = "TITLE=Key|HEX=2";
constexpr const char* kPin = "TITLE=Key|PASSWD=8";
constexpr const char* kInt = "TITLE=n|INT=1;10;0";
constexpr const char* kAlive = "TITLE=n|TYPE=ALIVE_INTERVAL|INT=0;240";
constexpr const char* kIntHint = "Enter an integer number between 1 and 10.";
constexpr const char* kRealHint = "Enter a floating point value between 0.5 and 2.5.";
constexpr const char* kPortHint = "Default = 4059 (IANA registered port number for dlms applications)";

INSTANTIATE_TEST_SUITE_P(
    Kinds, SimpleViewEntryTest,
    testing::Values(Entry{kHex, "0", "0X1a2", "0x01a2", 0, "Enter a hex value with 2 bytes length max."},
                    Entry{kHex, "0", "abc", "0x0abc", 0, nullptr}, Entry{kHex, "5", "0", "0x0", 0, nullptr},
                    Entry{kHex, "0", "12345", "0x0", 27733, nullptr}, Entry{kHex, "0", "12g4", "0x0", 27733, nullptr},
                    Entry{kPin, "89ABCDEF", "0123ABCD", "0123ABCD", 0,
                          "Enter a text with exactly 8 characters (0..9, A..F) or leave the field empty."},
                    Entry{kPin, "89ABCDEF", "\x7f", "", 0, nullptr}, // Delete empties it
                    Entry{kPin, "89ABCDEF", "0123abcD", "89ABCDEF", 27732, nullptr},
                    Entry{kPin, "89ABCDEF", "0123456", "89ABCDEF", 27732, nullptr},
                    Entry{kInt, "1", "0", "0", 0, kIntHint}, Entry{kInt, "1", "11", "1", 27733, kIntHint},
                    Entry{kInt, "1", "5", "5", 0, nullptr},
                    Entry{"TITLE=n|REAL=0.5;2.5", "1", "1.5", "1.500000", 0, kRealHint},
                    Entry{"TITLE=n|REAL=0.5;2.5;1", "1", "1.5", "1.5", 0, kRealHint},
                    Entry{"TITLE=n|REAL=0.5;2.5;1", "1", "3", "1", 27733, nullptr},
                    Entry{"TITLE=n|TYPE=TCP_PORT|TEXT=0;5", "1", "4059", "4059", 0,
                          "Enter a text with maximum 5 characters.\nDefault = 4059 (IANA registered port number "
                          "for dlms applications)"},
                    Entry{"TITLE=n|TYPE=TCP_PORT", "1", "x", "x", 0, kPortHint},
                    // A limit that is shown is enforced.
                    Entry{kAlive, "1", "300", "1", 27733, "Enter an integer number between 0 and 240."},
                    Entry{kAlive, "1", "1092", "1092", 0, nullptr}, Entry{kAlive, "1", "240", "240", 0, nullptr}));

TEST_F(SimpleViewTest, APasswordIsShownMaskedWhateverHappens)
{
    auto m = model(kPin, "89ABCDEF");
    auto v = form<SimpleView>(*m);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->getInputKind(), "PASSWD");
    EXPECT_EQ(shown(*v).size(), 8u);
    EXPECT_EQ(shown(*v).find("89AB"), std::string::npos);
    test::MessageBoxScript boxes({IDOK});
    enter(*v, "0123abcD");
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(typedText(*v), "89ABCDEF");
    EXPECT_EQ(shown(*v).find("89AB"), std::string::npos) << "the restored text stays masked";
    EXPECT_EQ(test::toolTipOf(v->getEdit()), "");
    EXPECT_EQ(hint(*v).find("89AB"), std::string::npos);
}

TEST_F(SimpleViewTest, LeavingTheFieldChecksOnceAndKeepsTheFocus)
{
    auto m = model("TITLE=n|INT=1;10", "1");
    auto v = form<SimpleView>(*m);
    ASSERT_TRUE(v);
    {
        test::MessageBoxScript boxes({IDOK}); // a second check would ask a second box
        enter(*v, "99");
        ASSERT_EQ(boxes.requests().size(), 1u);
    }
    EXPECT_EQ(typedText(*v), "1");
    EXPECT_TRUE(v->getEdit().hasFocus()) << "no focus ping-pong";
    EXPECT_EQ(pane.writes, 0);
}

TEST_F(SimpleViewTest, EnterRunsTheSameCheck)
{
    auto m = model(kHex, "0");
    auto v = form<SimpleView>(*m);
    ASSERT_TRUE(v);
    enter(*v, "1a2", VK_RETURN);
    EXPECT_EQ(typedText(*v), "0x01a2");
    EXPECT_EQ(valueOf(*m), "0x01a2");
    EXPECT_TRUE(v->getEdit().hasFocus());
}

} // namespace
