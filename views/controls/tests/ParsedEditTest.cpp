#include <gtest/gtest.h>

#include <memory>

#include "ui/testing/UiTest.h"
#include "views/controls/ParsedEdit.h"
#include "views/tests/ControlsFixture.h"

namespace {

struct Case {
    int mode;
    const char* typed; // UTF-8, with the caret keys of ControlsFixture::act
    const char* text;  // what the edit holds afterwards
};

// "\xc3\xa4" is ä, "\xc3\x84" Ä, "\xc3\xb6" ö, "\xc3\x96" Ö, "\xc3\xbc" ü, "\xc3\x9c" Ü.
const Case kCases[] = {
    {0, "a b-1", "a b-1"},
    {5, "x y.", "x y."}, // a number without rules takes everything
    {1, "abc", ""},
    {2, "a b c", "abc"},
    {10, "a\xc3\x84" "1 z", "a\xc3\x84z"},
    {11, "a\xc3\x84" "1z", "az"},
    {12, "a\xc3\x84" "1 z", "a\xc3\x84" "1z"},
    {13, "a1_Z", "a1Z"},
    {14, "aA\xc3\x96\xc3\xb6" "1", "A\xc3\x96" "1"},
    {15, "a\xc3\xbc 1b\b", "A\xc3\x9c" "1B"}, // small letters turn capital; space and backspace are dropped
    {16, "a \xc3\x84" "1", "a \xc3\x84"},
    {17, "1 a2", "1 2"},
    {18, "a 1\xc3\xbc-", "a 1\xc3\xbc"},
    {20, "1a2-", "12"},
    {21, "-1-2", "-12"},
    {21, "12\x01-", "-12"},
    {21, "-12\x01" "5", "-12"},     // nothing in front of a leading minus
    {21, "1-", "1"},
    {30, "1.2.3", "1.23"},
    {31, "-1.2.3-", "-1.23"},
    {40, "aFg9", "aF9"},
    {41, "aF9", "F9"},
    {42, "aFg9", "AF9"},
    {50, "1789", "17"},
    {60, "1..2", "1.2"},
    {70, "0121\b", "011"},
    {80, "1.2.3", "1.2.3"},
    {90, "0123", "012"},
    {93, "4565", "455"},
    {96, "789", "78"},
    {97, "1a2\b", "12"},
    {100, "ab\bc", "ac"},
    // LCD text: character cells at even positions, separators between.
    {200, "12", "1,2"},
    {200, "12\x02.", "1.2"},    // a point in cell 1 before the 2
    {200, "12.", "1,2"},        // cell 3 takes no point
    {200, "1:2", "1:2"},
    {200, "12\x02:", "1:2"},
    {200, "123\x02\x02:", "1,2,3"}, // a colon only in cell 1
    {200, "123456789", "1,2,3,4,5,6,7,8"},
    {200, "1234\x02\x02\x02\x02.", "1,2,3,4"}, // cell 3 again
    {200, "12345\x02.", "1,2,3,4.5"},
    {200, "123\b", "1,2"},      // one backspace takes the character and its separator
    {200, "123\x01\x7f", "1,2,3"},
    {200, "13\x01" "2", "2,1,3"}, // inserted in front: the separator follows
    {200, "123\x02\x02\x02.\x01" "9", "9,1,2,3"}, // the point that moves into cell 3 becomes a comma
    {200, "1:23.4\x01\x03\x03\x03\b" "5", "1,5,3,4"},
};

class ParsedEditTest : public ControlsFixture {};

TEST_F(ParsedEditTest, EveryInputModeFiltersWhatIsTyped)
{
    HostDialog& dialog = host();
    int id = 100;
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " typing \"" << c.typed << "\"");
        auto edit = std::make_unique<CMWParsedEdit>();
        ASSERT_TRUE(edit->create(&dialog, ++id, ui::Rect::fromSize(10, 10, 200, 22),
                                 ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP | ui::ES_AUTOHSCROLL));
        edit->setInputMode(c.mode);
        if (c.mode == CMWParsedEdit::kModeLcd)
            edit->setLimitText(15);
        edit->setFocus();
        act(*edit, c.typed);
        EXPECT_EQ(edit->getText(), c.text);
    }
}

TEST_F(ParsedEditTest, MaskedEntryKeepsWhatIsTypedAndShowsStars)
{
    HostDialog& dialog = host();
    CMWParsedEdit edit;
    ASSERT_TRUE(edit.create(&dialog, 100, ui::Rect::fromSize(10, 10, 200, 22), ui::WS_CHILD | ui::WS_VISIBLE));
    edit.setInputMode(CMWParsedEdit::kModeMasked);
    edit.setFocus();
    act(edit, "s3cr\xc3\xa4t");
    EXPECT_EQ(edit.getText(), "s3cr\xc3\xa4t");
    EXPECT_EQ(ui::test::shownText(edit), "******");
    // The copy of a masked entry carries nothing out.
    ui::test::setClipboardText("before");
    ui::test::key(edit, 'A', ui::MOD_CONTROL);
    ui::test::key(edit, 'C', ui::MOD_CONTROL);
    EXPECT_EQ(ui::test::clipboardText(), "before");
    // Leaving the mode shows the text again.
    edit.setInputMode(0);
    EXPECT_EQ(ui::test::shownText(edit), "s3cr\xc3\xa4t");
}

TEST_F(ParsedEditTest, PastedTextsOfHexAndAlphanumericModesAreChecked)
{
    struct Paste {
        int mode;
        const char* clip;
        const char* text;
    };
    const Paste pastes[] = {
        {42, "12G4", ""},    // one G among hex digits clears the text
        {42, "G", "G"},      // a single character is not examined
        {42, "ab12", "ab12"}, // small hex digits are hex digits; nothing is upper-cased
        {13, "ab-c", ""},
        {13, "Ab9", "Ab9"},
        {20, "1x2", "1x2"}, // other modes check typing only
    };
    HostDialog& dialog = host();
    int id = 100;
    for (const Paste& p : pastes) {
        SCOPED_TRACE(testing::Message() << "mode " << p.mode << " pasting \"" << p.clip << "\"");
        CMWParsedEdit edit;
        ASSERT_TRUE(edit.create(&dialog, ++id, ui::Rect::fromSize(10, 10, 200, 22), ui::WS_CHILD | ui::WS_VISIBLE));
        edit.setInputMode(p.mode);
        edit.setFocus();
        ui::test::setClipboardText(p.clip);
        ui::test::key(edit, 'V', ui::MOD_CONTROL);
        EXPECT_EQ(edit.getText(), p.text);
    }
}

TEST_F(ParsedEditTest, CharacterFilterTable)
{
    unsigned char replacement = 0;
    using A = CMWParsedEdit::CharAction;
    EXPECT_EQ(CMWParsedEdit::filterChar(15, 252, "", 0, replacement), A::Replace); // ü
    EXPECT_EQ(replacement, 220);                                                  // Ü
    EXPECT_EQ(CMWParsedEdit::filterChar(15, 8, "", 0, replacement), A::Drop);
    EXPECT_EQ(CMWParsedEdit::filterChar(42, 'a', "", 0, replacement), A::Replace);
    EXPECT_EQ(replacement, 'A');
    // The caret of the signed modes is the end of the selection.
    EXPECT_EQ(CMWParsedEdit::filterChar(21, '7', "-5", 0, replacement), A::Drop);
    EXPECT_EQ(CMWParsedEdit::filterChar(21, '7', "-5", 2, replacement), A::Pass);
    EXPECT_EQ(CMWParsedEdit::filterChar(31, '.', "-5.", 3, replacement), A::Drop);
    EXPECT_EQ(CMWParsedEdit::filterChar(100, 8, "", 0, replacement), A::Pass);
}

} // namespace
