// The read and write steps of the second-generation trees against our
// simulated meter, over the wrapper and over HDLC: the meter's values read
// into the tree, a read the meter refuses (the user decides), the write
// with its entry in the user log, and a refused level that the user answers
// with a reconnect, or not.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "app/documents/DeviceDocError.h"
#include "app/documents/tests/MeterStepsFixture.h"
#include "dlms/client/UserLog.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"

namespace documentsTest {
namespace {

// The user log as the steps write it, from the worker.
class RecordedUserLog : public UserLogWriter {
public:
    RecordedUserLog() { setUserLogWriter(this); }
    ~RecordedUserLog() override { setUserLogWriter(nullptr); }
    void log(const CString& text, int) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entries.push_back(text.GetString());
    }
    std::vector<std::string> entries() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_entries;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_entries;
};

class AsynchStepsTest : public MeterStepsTest {
protected:
    void SetUp() override
    {
        MeterStepsTest::SetUp();
        markTree();
    }
    // As the built tree is (and as a read leaves it): every part belongs
    // to the meter's tree.
    void markTree() { application.getDeviceDescription()->setFlagsOnAllObjects(0x800000); }

    MorivaNumValue* treeVoltage()
    {
        return dynamic_cast<MorivaNumValue*>(application.getDeviceDescription()->findPart("CFG01.NominalVoltage.0"));
    }
    WORD meterVoltageKey()
    {
        MorivaAttribute* attribute = physical->findAttribute("CFG01", "NominalVoltage");
        return attribute != nullptr ? attribute->getShortName() : 0;
    }
};

TEST_P(AsynchStepsTest, TheReadTakesTheMetersValuesIntoTheTree)
{
    meter.setValue(meterVoltageKey(), encodedVolts(377));
    MorivaNumValue* voltage = treeVoltage();
    ASSERT_NE(voltage, nullptr);
    voltage->setValue64(0);

    EXPECT_EQ(run([](StepRun& r) { r.loadAsynch(false); }), 0);
    EXPECT_EQ(voltage->getValue64(), 377);
    // Marked read in the tree.
    EXPECT_TRUE(voltage->hasFlagsDeep(0x400000));
    EXPECT_TRUE(boxTexts.empty());
}

TEST_P(AsynchStepsTest, AReadTheMeterRefusesIsLeftToTheUser)
{
    struct Case {
        const char* name;
        int answer;
        bool taken;
    };
    for (const Case c : {Case{"go on", ui::IDYES, true}, Case{"stop", ui::IDNO, false}}) {
        SCOPED_TRACE(c.name);
        // The voltage is no object of this meter any more.
        meter.setValue(meterVoltageKey(), ByteArray());
        MorivaNumValue* voltage = treeVoltage();
        ASSERT_NE(voltage, nullptr);
        voltage->setValue64(5);
        voltage->clearFlagsDeep(0x400000, false);
        markTree();
        boxTexts.clear();
        boxAnswer = c.answer;

        const int result = run([](StepRun& r) { r.loadAsynch(false); });
        ASSERT_EQ(boxTexts.size(), 1u);
        EXPECT_EQ(boxTexts[0].rfind("Some, may seriouse error occured!\n\n", 0), 0u) << boxTexts[0];
        EXPECT_NE(boxTexts[0].find("\nWould you like to continue?\n\n"), std::string::npos);
        // Going on takes the read into the tree; stopping leaves the tree
        // as it was and the run failed.
        EXPECT_EQ(voltage->hasFlagsDeep(0x400000), c.taken);
        if (c.taken) {
            EXPECT_EQ(result, 0);
        } else {
            EXPECT_NE(result, 0);
            EXPECT_EQ(voltage->getValue64(), 5);
        }
    }
}

TEST_P(AsynchStepsTest, TheWriteReachesTheMeterAndTheUserLog)
{
    RecordedUserLog log;
    changeNominalVoltage(236, 0xFFFF);
    meter.restrictWrite(voltageKey, {kLevel0Port});
    const ByteArray before = meterVoltage();

    EXPECT_EQ(run([](StepRun& r) { r.writeAsynch(); }), 0);
    EXPECT_NE(meterVoltage(), before);
    EXPECT_EQ(meterVoltage(), encodedVolts(236));
    EXPECT_EQ(meter.refusedWrites(), 0);
    EXPECT_TRUE(askedLevels.empty());
    const std::vector<std::string> entries = log.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].rfind("Reparameterisation\t", 0), 0u) << entries[0];
}

TEST_P(AsynchStepsTest, ARefusedLevelIsAskedForAgainUntilTheUserGivesUp)
{
    struct Case {
        const char* name;
        bool reconnects;
        int result;
        bool written;
    };
    // At level 0 first: the reconnect leaves the session at level 10.
    const Case cases[] = {
        {"keeps the level", false, DeviceDocError::SecurityLevel, false},
        {"reconnects", true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        changeNominalVoltage(c.reconnects ? 237 : 238, 0x0400);
        const ByteArray before = meterVoltage();
        const int writes = meter.writes();
        userReconnects = c.reconnects;
        askedLevels.clear();
        boxTexts.clear();

        EXPECT_EQ(run([](StepRun& r) { r.writeAsynch(); }), c.result);
        EXPECT_EQ(askedLevels, std::vector<int>{10});
        EXPECT_EQ(boxTexts, std::vector<std::string>{"Security level insufficient. You should choose at least level A"});
        EXPECT_EQ(meterVoltage() != before, c.written);
        if (!c.written) {
            EXPECT_EQ(meter.writes(), writes);
        }
        EXPECT_EQ(meter.refusedWrites(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Links, AsynchStepsTest, bothLinks(), linkParamName);

} // namespace
} // namespace documentsTest
