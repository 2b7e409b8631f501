#include <gtest/gtest.h>

#include "viewmodelcat/framework/GroupSpec.h"

#include <string>
#include <vector>

#include "base/Tracer.h"
#include "base/tests/TraceRecorder.h"

namespace {

using Texts = std::vector<CString>;

TEST(GroupSpec, GroupsListTheTextsOfTheirIndices)
{
    struct Case {
        const char* values;
        const char* groups;
        std::vector<Texts> expected;
    };
    const Case cases[] = {
        {"A~B~C", "0|2~1", {{"A", "C"}, {"B"}}},
        {"A~B~C", "0|2~~1", {{"A", "C"}, {"A"}, {"B"}}}, // an empty group entry reads as index 0
        {"A~B~C", "0|7", {{"A", ""}}},                   // outside the values: empty text
        {"A@1~B~C", "0|1", {{"A@1", "B"}}},              // "@" in a value keeps the grouping
        {"A~~C", "1|2", {{"", "C"}}},                    // empty values count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.groups);
        const GroupSpec spec(c.values, c.groups);
        ASSERT_EQ(spec.getGroupCount(), static_cast<int>(c.expected.size()));
        for (int g = 0; g < spec.getGroupCount(); ++g)
            EXPECT_EQ(spec.getGroupValues(g), c.expected[static_cast<std::size_t>(g)]) << g;
        EXPECT_EQ(spec.getValuesText(), c.values);
        EXPECT_EQ(spec.getGroupsText(), c.groups);
    }
}

TEST(GroupSpec, MembershipComparesWholeValues)
{
    const GroupSpec spec("1~10~2~B@2~x", "1|3~0|2~4");
    struct Case {
        int group;
        const char* value;
        bool member;
        int index;
    };
    const Case cases[] = {
        {0, "10", true, 1},
        {0, "1", false, -1}, // a part of a member is no member
        {0, "0", false, -1},
        {0, "B@2", true, 3},
        {0, "B", false, -1},
        {0, "10~B@2", false, -1}, // two members joined are none
        {1, "1", true, 0},
        {1, "2", true, 2},
        {1, "10", false, -1},
        {2, "x", true, 4},
        {3, "", false, -1},  // one past the last group: empty
        {4, "x", false, -1}, // beyond it
        {-1, "1", false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.group << " [" << c.value << "]");
        EXPECT_EQ(spec.isInGroup(c.group, c.value, false), c.member);
        int index = 99;
        EXPECT_EQ(spec.isValidInGroup(c.group, c.value, index, false), c.member);
        EXPECT_EQ(index, c.index);
    }
}

TEST(GroupSpec, LookupsByIndexAndText)
{
    const GroupSpec spec("A~~C~D", "0|2~~3|1");
    EXPECT_EQ(spec.getValueText(2), "C");
    EXPECT_EQ(spec.getValueText(1), "");
    EXPECT_EQ(spec.getValueText(4), "");
    EXPECT_EQ(spec.getValueText(-1), "");
    EXPECT_EQ(spec.indexOfValue("C"), 2);
    EXPECT_EQ(spec.indexOfValue("c"), -1);

    // The entry lookups skip empty fields of the groups text.
    EXPECT_EQ(spec.getGroupEntry(0, 1), "2");
    EXPECT_EQ(spec.getGroupEntry(1, 0), "3");
    EXPECT_EQ(spec.getGroupEntry(1, 2), "");
    EXPECT_EQ(spec.getGroupEntry(0, -1), "");
    EXPECT_EQ(spec.positionInGroup(1, "1"), 1);
    EXPECT_EQ(spec.positionInGroup(1, "2"), -1);
    EXPECT_EQ(spec.positionInGroup(-1, "D"), 2); // among the non-empty values
    // Indices among the non-empty values: A, C, D.
    EXPECT_EQ(spec.valueIndexInGroup("C", 0), -1);
    EXPECT_EQ(spec.valueIndexInGroup("D", 0), 2);
    EXPECT_EQ(spec.valueIndexInGroup("C", 1), 1);
    EXPECT_EQ(spec.valueIndexInGroup("A", 5), -1);
}

TEST(GroupSpec, ReportsFailedTestsThroughItsReporter)
{
    Tracer tracer("ViewModel");
    tracer.enable();
    tracer.setLineMode(Tracer::LINE_MODE_PLAIN);
    TraceRecorder lines;
    tracer.attach(&lines);

    GroupSpec spec("A~B~C", "0|2");
    EXPECT_FALSE(spec.isInGroup(0, "B", true)); // no reporter yet
    spec.setReporter(&tracer, "Processing Out of Range", 417);
    EXPECT_EQ(spec.getReportPrefix(), "Processing Out of Range [417]");
    EXPECT_TRUE(spec.isInGroup(0, "C", true));
    EXPECT_FALSE(spec.isInGroup(0, "B", false));
    EXPECT_TRUE(lines.lines().empty());
    EXPECT_FALSE(spec.isInGroup(0, "B", true));
    int index = 0;
    EXPECT_FALSE(spec.isValidInGroup(0, "%s", index, true));
    const std::vector<std::string> texts = lines.lines();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].find("Processing Out of Range [417]V[B]G[0]"), std::string::npos) << texts[0];
    EXPECT_NE(texts[1].find("V[%s]G[0]"), std::string::npos) << texts[1];

    spec.setReporter(&tracer, "Key %i:", 9);
    EXPECT_EQ(spec.getReportPrefix(), "Key 9:");
    tracer.detach(&lines);
}

} // namespace
