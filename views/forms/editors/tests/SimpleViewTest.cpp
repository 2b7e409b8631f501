/*
 * Types into the one-line value form and checks that the field, the note beside it and the model
 * agree after an entry. A table of entries covers hex, PIN, integer, real, port and plain text
 * kinds in one parameterised test; the others cover masking, the part's own range, Enter and
 * addresses. A refused text must leave the model as it was and bring the earlier value back into
 * the field. An accepted one may be rewritten, and the field then shows the form that the model
 * keeps. Input is followed by pumping the queue, because the results are read straight afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/Text.h"
#include "viewmodelcat/editors/SimpleModel.h"
#include "views/controls/FieldNote.h"
#include "views/forms/editors/SimpleView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

// One entry into a fresh form: the spec, the part's text, what is typed,
// then what the field shows after it was left and what the note beside it
// says (none: accepted, and the model holds what is shown; a number: the
// text of that id).
struct Entry {
    const char* spec;
    const char* start;
    const char* typed;
    const char* shown;
    const char* refusal;
    // Compared before anything is typed; null leaves the hint unchecked.
    const char* hint;
};

// Lets the test framework name a failing entry by its spec and typed text instead of dumping its
// bytes.
std::ostream& operator<<(std::ostream& out, const Entry& e)
{
    return out << e.spec << " typed " << e.typed;
}

class SimpleViewTest : public FormFixture {
protected:
    // The part gets its text first, so the model and the form made from it start with that value.
    std::unique_ptr<SimpleModel> model(const char* spec, const char* start)
    {
        text("IDN01.VisibleValue.0")->setValue(start);
        return make<SimpleModel>("IDN01.VisibleValue.0", spec);
    }
    // Types the text over the edit's and leaves the field with Tab (or
    // presses the key given).
    void enter(SimpleView& v, const char* typed, int key = VK_TAB)
    {
        // The selection covers the old text, so typing replaces it; the key then runs the check.
        StatusEdit& edit = v.getEdit();
        focus(edit);
        edit.setSel(0, -1);
        act(edit, typed);
        test::key(edit, key);
        test::pump();
    }
    // What the user sees, which for a password is the mask.
    static std::string shown(SimpleView& v) { return test::shownText(v.getEdit()); }
    // The characters behind the display, read through Window's getText; for a password they are in
    // clear, so masking is judged with shown instead.
    static std::string typedText(SimpleView& v) { return static_cast<const Window&>(v.getEdit()).getText(); }
    static std::string hint(SimpleView& v) { return v.getContentDialog()->getItemText(SimpleView::kRangeTextId); }
    // Keeps what stands before the first bar, so "5|1" gives "5"; a text without a bar is returned
    // whole.
    static CString valueOf(const CString& text)
    {
        const int bar = text.Find('|');
        return bar < 0 ? text : text.Left(bar);
    }
    static CString valueOf(const NodeModel& m) { return valueOf(m.getValueString()); }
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
    // Taken before typing, as the value a refusal has to leave untouched.
    const CString before = m->getValueString();
    enter(*v, e.typed);
    EXPECT_EQ(typedText(*v), e.shown);
    const bool noted = v->note() && v->note()->isVisible();
    if (e.refusal) {
        ASSERT_TRUE(noted);
        // A leading digit marks a text id, as in "27732". The literal refusals in the table start
        // with a quotation mark, so the two can't be confused.
        const std::string words = e.refusal[0] >= '0' && e.refusal[0] <= '9' ? textOf(std::stoul(e.refusal)) : e.refusal;
        EXPECT_EQ(test::shownText(*v->note()), words);
        EXPECT_EQ(m->getValueString(), before);
    } else {
        // Holds both for a note that was never made and for one that is hidden.
        EXPECT_FALSE(noted);
        EXPECT_EQ(valueOf(*m), e.shown);
    }
}

// Two bytes allow four digits. Digits are padded to whole bytes, so 1a2 becomes 0x01a2, while a
// plain 0 stays 0x0.
constexpr const char* kHex = "TITLE=Key|HEX=2";
// Takes exactly eight characters of 0..9 and A..F, or none; a lower-case letter is refused.
constexpr const char* kPin = "TITLE=Key|PASSWD=8";
// The third number is one more accepted value outside the range: 0 passes although the range
// starts at 1, and 11 does not.
constexpr const char* kInt = "TITLE=n|INT=1;10;0";
// This type also accepts 1092, which the spec does not mention; 300 lies between the range and
// that value and is refused.
constexpr const char* kAlive = "TITLE=n|TYPE=ALIVE_INTERVAL|INT=0;240";
constexpr const char* kIntHint = "Enter an integer number between 1 and 10.";
constexpr const char* kRealHint = "Enter a floating point value between 0.5 and 2.5.";
constexpr const char* kPortHint = "Default = 4059 (IANA registered port number for dlms applications)";
// A text that its value holds whole, however long; none is cut as it is typed.
const std::string kLongText(300, 't');

// Entries hold bare pointers, so kLongText has to be a lasting object. A real without a third
// field shows six decimals; with 1 there it moves in steps of 0.1, which refuses 1.25 although it
// is in range. The two bytes before "1" are one UTF-8 letter that Windows-1252 lacks, hence the
// question mark in the note; the literal is split because the hex escape would otherwise take the
// digit in.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SimpleViewEntryTest,
    testing::Values(Entry{kHex, "0", "0X1a2", "0x01a2", nullptr, "Enter a hex value with 2 bytes length max."},
                    Entry{kHex, "0", "abc", "0x0abc", nullptr, nullptr}, Entry{kHex, "5", "0", "0x0", nullptr, nullptr},
                    Entry{kHex, "0", "12345", "0x0", "27733", nullptr}, Entry{kHex, "0", "12g4", "0x0", "27733", nullptr},
                    Entry{kPin, "89ABCDEF", "0123ABCD", "0123ABCD", nullptr,
                          "Enter a text with exactly 8 characters (0..9, A..F) or leave the field empty."},
                    Entry{kPin, "89ABCDEF", "\x7f", "", nullptr, nullptr}, // Delete empties it
                    Entry{kPin, "89ABCDEF", "0123abcD", "89ABCDEF", "27732", nullptr},
                    Entry{kPin, "89ABCDEF", "0123456", "89ABCDEF", "27732", nullptr},
                    Entry{kInt, "1", "0", "0", nullptr, kIntHint}, Entry{kInt, "1", "11", "1", "\"11\" is not taken: enter a whole number of 1 to 10, 0.", kIntHint},
                    Entry{kInt, "1", "5", "5", nullptr, nullptr},
                    Entry{"TITLE=n|REAL=0.5;2.5", "1", "1.5", "1.500000", nullptr, kRealHint},
                    Entry{"TITLE=n|REAL=0.5;2.5;1", "1", "1.5", "1.5", nullptr, kRealHint},
                    Entry{"TITLE=n|REAL=0.5;2.5;1", "1", "3", "1", "\"3\" is not taken: enter a number from 0.5 to 2.5.", nullptr},
                    Entry{"TITLE=n|REAL=0.5;2.5;1", "1", "1.25", "1",
                          "\"1.25\" is not taken: enter a number from 0.5 to 2.5 in steps of 0.1.", nullptr},
                    Entry{"TITLE=n|TYPE=TCP_PORT|TEXT=0;5", "1", "4059", "4059", nullptr,
                          "Enter a text with maximum 5 characters.\nDefault = 4059 (IANA registered port number "
                          "for dlms applications)"},
                    Entry{"TITLE=n|TYPE=TCP_PORT", "1", "x", "x", nullptr, kPortHint},
                    Entry{"TITLE=n|TEXT=0;300", "1", kLongText.c_str(), kLongText.c_str(), nullptr, nullptr},
                    Entry{"TITLE=n|TEXT=0;5", "1", "123456", "1", "27732", nullptr},
                    Entry{"TITLE=n|TEXT=0;5", "1", "\xC5\x81" "1", "1",
                          "\"?1\" is not taken: it holds a character that the Windows-1252 code page, in which the "
                          "program keeps its texts, has no place for.",
                          nullptr},
                    // A limit that is shown is enforced.
                    Entry{kAlive, "1", "300", "1", "\"300\" is not taken: enter a whole number of 0 to 240, 1092.",
                          "Enter an integer number between 0 and 240."},
                    Entry{kAlive, "1", "1092", "1092", nullptr, nullptr}, Entry{kAlive, "1", "240", "240", nullptr, nullptr}));

TEST_F(SimpleViewTest, APasswordIsShownMaskedWhateverHappens)
{
    auto m = model(kPin, "89ABCDEF");
    auto v = form<SimpleView>(*m);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->getInputKind(), "PASSWD");
    // One mask character for each typed one, so the length shows but the text does not.
    EXPECT_EQ(shown(*v).size(), 8u);
    EXPECT_EQ(shown(*v).find("89AB"), std::string::npos);
    // The lower-case letter gets this refused, which makes the form restore the old password and
    // write a note, two places where it could show in clear.
    enter(*v, "0123abcD");
    ASSERT_NE(v->note(), nullptr);
    EXPECT_EQ(test::shownText(*v->note()), textOf(27732)) << "the note names no typed secret";
    EXPECT_EQ(typedText(*v), "89ABCDEF");
    EXPECT_EQ(shown(*v).find("89AB"), std::string::npos) << "the restored text stays masked";
    // A tool tip would be another way for the text to appear unmasked.
    EXPECT_EQ(test::toolTipOf(v->getEdit()), "");
    EXPECT_EQ(hint(*v).find("89AB"), std::string::npos);
}

// A whole number of a numeric part is one the part holds, whatever the
// spec's range; the pane that reads the form before the field is left
// reads the number last taken.
TEST_F(SimpleViewTest, AWholeNumberIsOneThePartHolds)
{
    number("CFG01.Control.0")->setValue64(7);
    auto m = make<SimpleModel>("CFG01.Control.0", "TITLE=n|INT=0;100000");
    auto v = form<SimpleView>(*m);
    ASSERT_TRUE(v);
    // Taken from the part, so the expected note follows its real limit; 99999 is inside the spec's
    // range and is refused only because of the part's.
    const std::string range = std::to_string(number("CFG01.Control.0")->numberRange().high().magnitude);
    const CString before = m->getValueString();
    focus(v->getEdit());
    v->getEdit().setSel(0, -1);
    act(v->getEdit(), "99999");
    // The focus is still in the field, so no check has run and the form must answer with the last
    // accepted number.
    EXPECT_EQ(valueOf(CString(v->getValueString())), "7") << "read before the field is left";
    test::key(v->getEdit(), VK_TAB);
    test::pump();
    EXPECT_EQ(typedText(*v), "7");
    ASSERT_NE(v->note(), nullptr);
    EXPECT_EQ(test::shownText(*v->note()), "\"99999\" is not taken: enter a whole number from 0 to " + range + ".");
    EXPECT_EQ(m->getValueString(), before);
    // A refusal must not even write the old value again.
    EXPECT_EQ(pane.writes, 0);
    // Read as decimal: sixteen, not the fourteen that octal would give.
    enter(*v, "016");
    EXPECT_EQ(typedText(*v), "16");
    EXPECT_EQ(number("CFG01.Control.0")->getValue64(), 16);
    EXPECT_FALSE(v->note()->isVisible());
}

TEST_F(SimpleViewTest, EnterRunsTheSameCheck)
{
    auto m = model(kHex, "0");
    auto v = form<SimpleView>(*m);
    ASSERT_TRUE(v);
    // The prefix is optional when typing and is added on acceptance.
    enter(*v, "1a2", VK_RETURN);
    EXPECT_EQ(typedText(*v), "0x01a2");
    EXPECT_EQ(valueOf(*m), "0x01a2");
    // Unlike Tab, Enter checks the text without moving the focus away.
    EXPECT_TRUE(v->getEdit().hasFocus());
}

// An address is four bytes joined by points: any other text, or a byte
// beyond 255, is refused beside the field, which shows the address again,
// and the part keeps its value in place of becoming 0.0.0.0.
TEST_F(SimpleViewTest, AnAddressThatIsNoFourBytesIsRefusedBesideTheField)
{
    // The first byte of the address is the highest of the number: C0 A8 00 01 is 192.168.0.1.
    number("CFG01.ActivePulseNbr.0")->setValue64(0xC0A80001);
    auto m = make<SimpleModel>("CFG01.ActivePulseNbr.0", "TITLE=Address|TYPE=IP_ADDRESS");
    auto v = form<SimpleView>(*m);
    ASSERT_TRUE(v);
    Window& address = *v->getContentDialog()->getItem(SimpleView::kAddressId);
    ASSERT_TRUE(address.isVisible());
    EXPECT_EQ(test::shownText(address), "192.168.0.1");
    // In turn: a byte over 255, too few bytes, too many, letters, nothing, and a first byte of
    // 2^32 + 1 that would pass as 1 if cut to 32 bits.
    for (const char* refused : {"192.168.0.256", "192.168.0", "1.2.3.4.5", "a.b.c.d", "", "4294967297.0.0.1"}) {
        SCOPED_TRACE(refused);
        // Qualified because this fixture's own enter, which takes a SimpleView, hides the
        // inherited one.
        FormFixture::enter(address, refused);
        EXPECT_EQ(test::shownText(address), "192.168.0.1");
        ASSERT_NE(v->note(), nullptr);
        EXPECT_TRUE(v->note()->isVisible());
        // Only the instruction is searched for, since the refused text differs from case to case.
        EXPECT_NE(test::shownText(*v->note()).find("enter four whole numbers from 0 to 255, joined by points."),
                  std::string::npos);
        EXPECT_EQ(number("CFG01.ActivePulseNbr.0")->getValue64(), 0xC0A80001);
        EXPECT_EQ(pane.writes, 0);
    }
    // A byte may have extra zeros and is shown without them; 255 is still accepted.
    FormFixture::enter(address, "10.0.00.255");
    EXPECT_EQ(test::shownText(address), "10.0.0.255");
    EXPECT_FALSE(v->note()->isVisible());
    EXPECT_EQ(number("CFG01.ActivePulseNbr.0")->getValue64(), 0x0A0000FF);
}

} // namespace
