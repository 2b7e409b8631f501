// Communication jobs: the error they carry back, their sub-jobs and parts,
// and the check of a loaded result.
#include <gtest/gtest.h>

#include <memory>

#include "viewmodelcat/framework/ComSpec.h"
#include "meterinterfacecat/morivacat/MorivaBitString.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace {

TEST(ComSpecTest, KeepsItsFieldsAndOneErrorAtATime)
{
    ComSpec job(1, 0, 0x1234, 1);
    EXPECT_EQ(job.isLoad(), 1);
    EXPECT_EQ(job.isContinuous(), 0);
    EXPECT_EQ(job.getViewCode(), 0x1234);
    EXPECT_EQ(job.isPartsOnly(), 1);
    EXPECT_FALSE(job.hasError());

    job.setError("HDLCCat", 5);
    ASSERT_TRUE(job.hasError());
    EXPECT_EQ(job.getError()->getErrorCode(), 5u);
    EXPECT_EQ(job.getError()->getCategory(), "HDLCCat");
    EXPECT_EQ(job.getError()->getSeverity(), SEVERITY_ERROR);

    // A new error replaces the old one rather than hiding behind it.
    job.setError("DLMSCat", 7);
    EXPECT_EQ(job.getError()->getErrorCode(), 7u);
    EXPECT_EQ(job.getError()->getCategory(), "DLMSCat");

    job.setError("DLMSCat", 0);
    EXPECT_FALSE(job.hasError());
    EXPECT_EQ(job.getError(), nullptr);
}

TEST(ComSpecTest, ServiceTreeJobStartsAtItsDefaults)
{
    ServiceTreeComSpec job(0, 1, 3, 1);
    EXPECT_EQ(job.isLoad(), 0);
    EXPECT_EQ(job.isContinuous(), 1);
    EXPECT_EQ(job.getViewCode(), 3);
    EXPECT_EQ(job.getSubJobCount(), 0);
    EXPECT_EQ(job.getPartCount(), 0);
    EXPECT_EQ(job.getWaitBefore(), 0);
    EXPECT_EQ(job.getStatusTextId(), 0);
    EXPECT_EQ(job.isCheckEnabled(), 0);
    EXPECT_EQ(job.getCheckPartIndex(), -1);
    EXPECT_EQ(job.getExpectedResult(), "");
    EXPECT_EQ(job.getRetryWait(), 1000);
    EXPECT_EQ(job.setWaitBefore(400), 400);
    EXPECT_EQ(job.setRetryWait(250), 250);
}

TEST(ComSpecTest, OwnsSubJobsButNotParts)
{
    MorivaUInt8 part;
    {
        ServiceTreeComSpec job(1, 0, 0, 1);
        auto* pause = new ServiceTreeComSpec(1, 0, 0, 1);
        pause->setWaitBefore(200);
        auto* poll = new ServiceTreeComSpec(1, 0, 0, 1);
        job.addSubJob(pause);
        job.addSubJob(nullptr);
        job.addSubJob(poll);
        job.addSubJob(pause); // already listed: owned once, deleted once
        job.addPart(&part);
        job.addPart(nullptr);

        ASSERT_EQ(job.getSubJobCount(), 2);
        EXPECT_EQ(job.getSubJob(0), pause);
        EXPECT_EQ(job.getSubJob(1), poll);
        EXPECT_EQ(job.getSubJob(-1), nullptr);
        EXPECT_EQ(job.getSubJob(2), nullptr);
        ASSERT_EQ(job.getPartCount(), 2);
        EXPECT_EQ(job.getPart(0), &part);
        EXPECT_EQ(job.getPart(1), nullptr);
        EXPECT_EQ(job.getPart(2), nullptr);
        EXPECT_EQ(job.getPart(-1), nullptr);
    }
    part.setValue(3); // the part outlives the job
    EXPECT_EQ(part.getValue(), 3);
}

// One part under check at index 0.
class CheckTest : public ::testing::Test {
protected:
    bool check(MorivaPart* part, const char* expected, BYTE enabled = 1, int index = 0)
    {
        ServiceTreeComSpec job(1, 0, 0, 1);
        job.addPart(part);
        job.setCheckEnabled(enabled);
        job.setExpectedResult(index, expected);
        return job.checkResult();
    }
};

TEST_F(CheckTest, PassesWhenTheCheckDoesNotApply)
{
    MorivaUInt8 two;
    two.setValue(2);
    EXPECT_TRUE(check(&two, "4", 0));
    EXPECT_TRUE(check(&two, "4", 2)) << "only 1 enables the check";
    EXPECT_TRUE(check(&two, ""));
    EXPECT_TRUE(check(&two, "4", 1, -1));
    EXPECT_TRUE(check(&two, "4", 1, 1)) << "index equal to the part count";
    EXPECT_TRUE(check(nullptr, "4"));
    MorivaBitString bits;
    EXPECT_TRUE(check(&bits, "4")) << "a part of no checked kind";
}

TEST_F(CheckTest, NumericPartsMatchAnyExpectedNumber)
{
    struct Case {
        std::uint64_t value;
        const char* expected;
        bool result;
    };
    const Case cases[] = {
        {4, "0|1|4", true},
        {2, "0|1|4", false},
        {4, "x|4", false}, // an unreadable field ends the check
        {4, "4|x", true},
        {4, "|4||", true},
        {4, "|||", false},
        {255, "0xFF", true},
        {0xFFFFFFFFFFFFFFFFull, "18446744073709551615", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        MorivaUInt64 part;
        part.setValue(c.value);
        EXPECT_EQ(check(&part, c.expected), c.result);
    }
    // A signed value compares in all 64 bits.
    MorivaInt8 minusOne;
    minusOne.setValue(-1);
    EXPECT_TRUE(check(&minusOne, "0xFFFFFFFFFFFFFFFF"));
    EXPECT_FALSE(check(&minusOne, "255"));
}

TEST_F(CheckTest, StringPartsMatchCaseSensitively)
{
    MorivaVisibleString text;
    text.setValue("Ready");
    EXPECT_TRUE(check(&text, "Busy|Ready"));
    EXPECT_FALSE(check(&text, "ready|READY"));

    MorivaOctetString octets;
    octets.setValue(ByteArray{0x0A, 0xFF});
    EXPECT_TRUE(check(&octets, "0AFF"));
    EXPECT_FALSE(check(&octets, "0aff"));
    EXPECT_TRUE(check(&octets, "00|0AFF"));
}

} // namespace
