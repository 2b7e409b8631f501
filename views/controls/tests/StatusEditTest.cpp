#include <gtest/gtest.h>

#include <memory>

#include "ui/testing/UiTest.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "views/controls/StatusEdit.h"
#include "views/tests/ControlsFixture.h"

namespace {

constexpr ui::Style kStatusEditStyle = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP | ui::ES_AUTOHSCROLL;

class StatusEditTest : public ControlsFixture {
protected:
    std::unique_ptr<StatusEdit> makeEdit(bool normalize, const RangeSpec* spec, int id = 300)
    {
        auto edit = std::make_unique<StatusEdit>(normalize);
        EXPECT_TRUE(edit->create(&m_host, id, ui::Rect::fromSize(10, 10 + (id % 10) * 30, 160, 22), kStatusEditStyle));
        edit->setRangeSpec(spec);
        return edit;
    }
};

TEST_F(StatusEditTest, KeysAreFilteredByTheRangeKind)
{
    host();
    struct Case {
        const char* spec;
        const char* typed;
        const char* text;
        int filter;
    };
    const Case cases[] = {
        {"INT=-100;100", "a7.+- 3\b", "7- ", 1},
        {"REAL=0;10;2", "1a.5,+x", "1.5,", 2},
        {"TEXT=0;10", "a.+7", "a.+7", 0},
        {nullptr, "a.+7", "a.+7", 0},
    };
    int id = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spec ? c.spec : "no range");
        std::unique_ptr<RangeSpec> spec(c.spec ? new RangeSpec(c.spec) : nullptr);
        auto edit = makeEdit(false, spec.get(), ++id);
        EXPECT_EQ(edit->getKeyFilter(), c.filter);
        edit->setFocus();
        act(*edit, c.typed);
        EXPECT_EQ(ui::test::shownText(*edit), c.text);
    }
}

TEST_F(StatusEditTest, TextsAreCheckedOrNormalisedAgainstTheRange)
{
    host();
    RangeSpec range("INT=0;100");
    auto normalising = makeEdit(true, &range, 301);
    normalising->setText("250");
    EXPECT_FALSE(normalising->isValid());
    EXPECT_EQ(normalising->getText(), "100");
    EXPECT_EQ(ui::test::shownText(*normalising), "100");
    normalising->setText("-5");
    EXPECT_EQ(normalising->getText(), "0");
    EXPECT_EQ(ui::test::shownText(*normalising), "0");

    auto checking = makeEdit(false, &range, 302);
    checking->setText("1");
    EXPECT_TRUE(checking->isValid());
    checking->setFocus();
    act(*checking, "\x04" "50");
    EXPECT_TRUE(checking->isValid()); // typing alone checks nothing
    EXPECT_EQ(checking->getText(), "150");
    EXPECT_FALSE(checking->isValid());
    EXPECT_TRUE(framedRed(*checking));
    act(*checking, "\b\b");
    EXPECT_EQ(checking->getText(), "1");
    EXPECT_TRUE(checking->isValid());
    EXPECT_FALSE(framedRed(*checking));

    // Without a range the users' validity holds and nothing is checked.
    auto plain = makeEdit(false, nullptr, 303);
    plain->setValid(false);
    plain->setText("anything");
    EXPECT_EQ(plain->getText(), "anything");
    EXPECT_FALSE(plain->isValid());
    EXPECT_TRUE(framedRed(*plain));

    // A range bound later checks the text already there.
    RangeSpec text("TEXT=2;4");
    auto late = makeEdit(false, nullptr, 304);
    late->setText("abcdef");
    late->setRangeSpec(&text);
    EXPECT_FALSE(late->isValid());

    late->setEditable(false);
    late->setFocus();
    act(*late, "x");
    EXPECT_EQ(ui::test::shownText(*late), "abcdef");
    late->setEditable(true);
    act(*late, "\x04\b\b");
    EXPECT_EQ(late->getText(), "abcd");
    EXPECT_TRUE(late->isValid());
}

TEST_F(StatusEditTest, RangeHints)
{
    host();
    struct Case {
        const char* spec;
        bool answer;
        const char* hint;
    };
    const Case cases[] = {
        {"INT=0;100", true, "Range: 0...100"},
        {"PASSWD=8", true, "Range: 0...8"},
        {"TEXT=1;12", true, "Range: 1...12"},
    };
    int id = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spec);
        RangeSpec spec(c.spec);
        auto edit = makeEdit(false, &spec, ++id);
        CString hint = "unchanged";
        EXPECT_EQ(edit->getRangeHint(hint), c.answer);
        EXPECT_EQ(hint, c.hint);
    }
    auto none = makeEdit(false, nullptr, 309);
    CString hint = "unchanged";
    EXPECT_FALSE(none->getRangeHint(hint));
    EXPECT_EQ(hint, "unchanged");
}

TEST_F(StatusEditTest, StrictRealParsing)
{
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {" \t12.5 \t", true, 12.5}, {"0", true, 0.0},  {"0.000", true, 0.0}, {"-3e2", true, -300.0},
        {"12a", false, 0},          {"abc", false, 0}, {"-0.0", false, 0},  {"", false, 0},
        {"   ", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double value = -1;
        EXPECT_EQ(parseRealStrict(c.text, value), c.ok);
        if (c.ok) {
            EXPECT_DOUBLE_EQ(value, c.value);
        }
    }
}

TEST_F(StatusEditTest, FloatExchangeStoresTheShownRoundedValue)
{
    HostDialog& dialog = host({{ui::ItemKind::Edit, 310, "", 10, 10, 80, 12, kStatusEditStyle}});
    float value = 2.5f;
    ASSERT_TRUE(DDX_FloatPrecision(false, dialog, 310, value, 3));
    EXPECT_EQ(dialog.getItemText(310), "2.500");

    dialog.setItemText(310, " 3.14159 ");
    ASSERT_TRUE(DDX_FloatPrecision(true, dialog, 310, value, 2));
    EXPECT_FLOAT_EQ(value, 3.14f);
    EXPECT_EQ(dialog.getItemText(310), "3.14");

    dialog.setItemText(310, "12a");
    {
        ui::test::MessageBoxScript script({ui::IDOK});
        EXPECT_FALSE(DDX_FloatPrecision(true, dialog, 310, value, 2));
        ASSERT_EQ(script.requests().size(), 1u);
        EXPECT_EQ(script.requests()[0].text, "Enter a number.");
    }
    EXPECT_FLOAT_EQ(value, 3.14f);
    EXPECT_EQ(dialog.getItemText(310), "12a");
}

} // namespace
