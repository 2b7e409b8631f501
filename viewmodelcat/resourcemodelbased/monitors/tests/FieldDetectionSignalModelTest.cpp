/*
 * Checks the model that assigns one control signal to field detection. Its value text carries the
 * assigned number and the list of signals still free, which depends on the meter's firmware and on
 * the signals that inputs already use. The tests set the identity and the input signals before
 * they build the model, then look at the list, the rule check, prepare and the switching of signal
 * states. Applying a new number changes both the old and the new signal, so the steps of that test
 * depend on their order.
 */
#include <gtest/gtest.h>

#include <string>

#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/resourcemodelbased/monitors/FieldDetectionSignalModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/tests/MonitorTestFixture.h"

namespace {

// Classic anti-tampering: designation position 17 '2'.
Identity antiTampering(const char* version)
{
    // Only the version varies, and it decides the highest signal number: 10 for B30, 16 for B31
    // and B32, where B31 still lacks 11 to 15.
    return classic({{17, '2'}}, version);
}

class FieldDetectionSignalTest : public MonitorModelTest {
protected:
    // The stored number of the assigned signal, with 0 for none.
    static constexpr const char* kAssignment = "IHU01.ControlSignalforStrongDCFieldDetection.0";
    std::unique_ptr<FieldDetectionSignalModel> model(const char* specification = "TITLE=Field Detection")
    {
        return make<FieldDetectionSignalModel>(kAssignment, specification);
    }
    // Lets the expected lists be written with commas, while the model joins the numbers with its
    // own separator.
    static std::string list(const char* numbers)
    {
        std::string out(numbers);
        for (char& c : out)
            if (c == ',')
                c = FieldDetectionSignalModel::kSeparator;
        return out;
    }
};

TEST_F(FieldDetectionSignalTest, ListsTheSignalsNoInputDrivesByFirmware)
{
    setText("SIT01.InputSignal.0", "SIS03");
    setText("SIT02.InputSignal.0", "SIS07");
    // 3 and 7 are missing from each list because SIT01 and SIT02 use them.
    struct Case {
        const char* version;
        const char* free;
    } const cases[] = {
        {"B32", "0,1,2,4,5,6,8,9,10,11,12,13,14,15,16"},
        // 11 to 15 only from B32, 16 from B31.
        {"B31", "0,1,2,4,5,6,8,9,10,16"},
        {"B30", "0,1,2,4,5,6,8,9,10"},
    };
    for (const Case& c : cases) {
        meter(antiTampering(c.version));
        const auto fds = model();
        EXPECT_EQ(fds->getValueString(), ("0|" + list(c.free)).c_str()) << c.version;
        EXPECT_EQ(fds->viewTypeCode(), 383);
        EXPECT_TRUE(fds->getResourceName().IsEmpty());
        EXPECT_EQ(fds->getGroupSpec(0)->getGroupCount(), 1);
    }

    // Texts that name no signal of the meter mark nothing.
    meter(antiTampering("B32"));
    for (const char* input : {"SIS40", "SIS-1", "NTU01", "sis03"}) {
        setText("SIT01.InputSignal.0", input);
        // The usage text has one place per number from 0 to 16. The X at place 7 comes from SIT02;
        // the text in SIT01 adds none, since the number must be in range and the prefix match in
        // case.
        EXPECT_EQ(model()->getSignalUsage(), "       X         ") << input;
    }
    EXPECT_EQ(FieldDetectionSignalModel::parseSignalIndex("SIS12"), 12);
    EXPECT_EQ(FieldDetectionSignalModel::parseSignalIndex("SIT12"), 0);
}

TEST_F(FieldDetectionSignalTest, ChecksThatTheSignalIsFreeAndResetsOneTheMeterCannotHave)
{
    setText("SIT01.InputSignal.0", "SIS03");
    // Check and prepare treat different problems. Signal 3 is taken by SIT01, so the check fails
    // but prepare leaves it. Signal 12 does not exist on B30, so the check passes and prepare
    // resets it to 0.
    struct Case {
        Identity identity;
        int assignment;
        bool passes;
        int prepared;
    } const cases[] = {
        {antiTampering("B32"), 0, true, 0},
        {antiTampering("B32"), 4, true, 4},
        {antiTampering("B32"), 3, false, 3},
        {antiTampering("B32"), 16, true, 16},
        // Above the highest signal, or without anti-tampering: none.
        {antiTampering("B30"), 12, true, 0},
        {classic({}, "B32"), 3, true, 0},
    };
    for (const Case& c : cases) {
        meter(c.identity);
        setNumber(kAssignment, c.assignment);
        const auto fds = model();
        EXPECT_EQ(fds->checkRules(), c.passes) << c.assignment;
        EXPECT_EQ(valueOf(kAssignment), c.assignment) << "the check writes nothing";
        fds->prepare(false);
        EXPECT_EQ(valueOf(kAssignment), c.prepared) << c.assignment;
    }
}

TEST_F(FieldDetectionSignalTest, ApplyingSwitchesTheChosenSignalOnAndReleasesThePrevious)
{
    meter(antiTampering("B32"));
    setNumber(kAssignment, 1);
    setNumber("SIS01.ControlTableInput.0", 5);
    setNumber("SIS01.State.0", 1);
    setNumber("SIS02.State.0", 0);
    const auto fds = model();

    fds->applyValueString("1|" + CString(list("0,1,2").c_str()));
    EXPECT_EQ(valueOf("SIS01.ControlTableInput.0"), 5) << "the same number writes nothing";

    // Only the number matters here; the list field may be empty or absent. The previous signal is
    // released, with input and state set to 0, and the new one is switched on.
    fds->applyValueString("2|");
    EXPECT_EQ(valueOf(kAssignment), 2);
    EXPECT_EQ(valueOf("SIS01.ControlTableInput.0"), 0);
    EXPECT_EQ(valueOf("SIS01.State.0"), 0);
    EXPECT_EQ(valueOf("SIS02.State.0"), 1);

    // A number the meter has not is taken back to none.
    fds->applyValueString("40");
    EXPECT_EQ(valueOf(kAssignment), 0);
    EXPECT_EQ(valueOf("SIS02.State.0"), 0);
}

TEST_F(FieldDetectionSignalTest, PrintsTheAssignedSignal)
{
    meter(antiTampering("B32"));
    const auto fds = model();
    // 17 lies just above the highest signal and gives the error text, not an empty one.
    struct Case {
        int assignment;
        const char* text;
    } const cases[] = {{0, "none"}, {1, "TI-E1"}, {10, "TI-KB"}, {11, "Alarm 4"}, {16, "Strong DC-Field"},
                       {17, "FDS-No Text Error"}};
    for (const Case& c : cases) {
        // The model is not rebuilt between cases, so the text has to follow the stored number.
        setNumber(kAssignment, c.assignment);
        EXPECT_EQ(fds->getSignalText(), c.text);
    }
    setNumber(kAssignment, 16);
    EXPECT_EQ(fds->getOneLineText(), "Field Detection = Strong DC-Field");
    expectGolden(fds->printText(), "field_detection_signal.txt");
}

} // namespace
