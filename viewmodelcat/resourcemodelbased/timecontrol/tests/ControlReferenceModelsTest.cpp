/*
 * Checks three models: a reference that stores the name of a signal or terminal, the array of
 * active control sources, and the test mode of the terminals. Each test selects a meter, sets the
 * parts the model depends on, makes the model and compares its text with what the description
 * holds. Repeated themes are that making a model writes nothing, that prepare corrects or fills in
 * values, and that a model without a fitting part stays inert.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "viewmodelcat/resourcemodelbased/monitors/tests/MonitorTestFixture.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/ActiveControlSourcesModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/RefEnumModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TerminalTestModeConfigModel.h"

namespace {

class RefEnumTest : public MonitorModelTest {
protected:
    // Options passed in more are appended to the title, so they have to begin with "|".
    std::unique_ptr<RefEnumModel> reference(const char* part, const char* more = "")
    {
        return make<RefEnumModel>(part, (std::string("TITLE=Signal") + more).c_str());
    }
};

TEST_F(RefEnumTest, ASignalSourceIsStoredAsTheTerminalThatCarriesIt)
{
    meter(classic({}, "B32"));
    // Makes SIT01 the terminal that carries SIS02, which is what the model has to find when it is
    // given that signal.
    setText("SIT01.InputSignal.0", "SIS02");
    setText("CIA01.InputSignal.0", "");
    const auto model = reference("CIA01.InputSignal.0", "|TYPE=sis2sit");
    ASSERT_TRUE(model->isSignalShownForTerminal());
    // Writing goes from the signal to its terminal, SIS02 to SIT01. Reading goes back from SIT01
    // to whatever its InputSignal holds now.
    model->setValueString("SIS02");
    EXPECT_EQ(textOf("CIA01.InputSignal.0"), "SIT01");
    EXPECT_EQ(model->getValueString(), "SIS02");
    // The shown signal is read afresh from the terminal.
    setText("SIT01.InputSignal.0", "SIS03");
    EXPECT_EQ(model->getValueString(), "SIS03");
    // A terminal text that is no object name shows nothing.
    setText("CIA01.InputSignal.0", "SIT0.");
    // "SIT0." has five characters but ends in a dot instead of a digit, so it is not accepted as
    // an object name.
    EXPECT_EQ(model->getValueString(), "");

    // Prepared, a stored signal source moves to its terminal.
    setText("CIA01.InputSignal.0", "SIS03");
    const auto prepared = reference("CIA01.InputSignal.0", "|TYPE=SIS2SIT");
    EXPECT_EQ(textOf("CIA01.InputSignal.0"), "SIS03") << "construction writes nothing";
    // Moves the stored signal to its terminal. SIT01 qualifies because it was switched to SIS03
    // above. The type is written in capitals this time and works the same as in small letters.
    prepared->prepare(true);
    EXPECT_EQ(textOf("CIA01.InputSignal.0"), "SIT01");
}

TEST_F(RefEnumTest, TheFlashSignalFollowsTheStaticSignalFromB23On)
{
    // Pairs a version with the flash signal expected once the static signal has left SET01: B23
    // resets it to NTU01, B22 leaves SIS01 as it was.
    struct Case {
        const char* version;
        const char* flashAfterLeaving;
    } const cases[] = {{"B23", "NTU01"}, {"B22", "SIS01"}};
    for (const Case& c : cases) {
        meter(classic({}, c.version));
        setText("ARW03.ControlSignalStatic.0", "SET01");
        setText("ARW03.ControlSignalFlash.0", "SIS01");
        const auto model = reference("ARW03.ControlSignalStatic.0");
        // The change has to go through the model of the static signal, since it is this model that
        // adjusts the flash part. Setting the part directly would not show which of the two did
        // it.
        model->setValueString("SIS02");
        EXPECT_EQ(textOf("ARW03.ControlSignalStatic.0"), "SIS02") << c.version;
        EXPECT_EQ(textOf("ARW03.ControlSignalFlash.0"), c.flashAfterLeaving) << c.version;
    }
}

TEST_F(RefEnumTest, AStaticResetSignalLocksTheFlashSignal)
{
    meter(classic({}, "B23"));
    // The lock depends on this state; the end of the test sets it back to 0 and finds the
    // reference editable again.
    setNumber("SVM01.State.0", 1);
    setText("ARW03.ControlSignalStatic.0", "SIS01");
    setText("ARW03.ControlSignalFlash.0", "BCC02");
    const auto flash = reference("ARW03.ControlSignalFlash.0");
    EXPECT_TRUE(flash->isReferenceEditable());

    const auto statics = reference("ARW03.ControlSignalStatic.0");
    setText("ARW03.ControlSignalFlash.0", "SIS02");
    // Choosing SET01 forces the flash signal from SIS02 to BCC02 and locks it. The flash model was
    // made earlier and still reports the lock, so it works from the current parts.
    statics->setValueString("SET01");
    EXPECT_EQ(textOf("ARW03.ControlSignalFlash.0"), "BCC02");
    EXPECT_FALSE(flash->isReferenceEditable());
    // Without the supervision object nothing is locked.
    setNumber("SVM01.State.0", 0);
    EXPECT_TRUE(flash->isReferenceEditable());
}

TEST_F(RefEnumTest, AnEmptyReferenceTakesTheDefaultWhenPrepared)
{
    meter(classic({}, "B23"));
    setText("ARW01.ControlSignalStatic.0", "");
    const auto model = reference("ARW01.ControlSignalStatic.0", "|DEFAULT=SET01");
    // Still empty although a default is given: the default is written by prepare and not on
    // construction.
    EXPECT_EQ(model->getValueString(), "");
    model->prepare(true);
    EXPECT_EQ(model->getValueString(), "SET01");
    EXPECT_TRUE(model->isDefaultValue());
    // Nine characters cover the title and the separator, which keeps the check independent of how
    // the reference itself is worded.
    EXPECT_EQ(model->getOneLineText().Left(9), "Signal = ");
}

TEST_F(RefEnumTest, AReferenceIsValidWhileItsObjectIsOnTheMeter)
{
    meter(classic({}, "B32"));
    // Gives MQT01 the state with which it counts as present, as the first row below expects.
    setNumber("MQT01.State.0", 1);
    const auto model = reference("ARW01.ControlSignalStatic.0");
    // The refused names fail for different reasons: SIS40 has the form of an object name but is
    // not on the meter, "x.y" lacks that form, and the last is empty.
    for (const auto& [name, valid] : std::vector<std::pair<const char*, bool>>{{"MQT01", true}, {"SIS40", false},
                                                                                {"x.y", false}, {"", false}}) {
        // The part changes under one and the same model, so validity must be worked out on each
        // call.
        setText("ARW01.ControlSignalStatic.0", name);
        EXPECT_EQ(model->isValid(), valid) << name;
    }

    // A control input of an H03 meter is valid at its default and only
    // writable away from it.
    meter(pair({}, "H03"));
    const auto input = reference("ARW01.ControlSignalStatic.0", "|TYPE=CTRL_INP|DEFAULT=NTU01");
    setText("ARW01.ControlSignalStatic.0", "NTU01");
    EXPECT_TRUE(input->isValid());
    // Valid and writable are opposites for this input: at NTU01 there is nothing to change, and
    // away from it the user must be able to return.
    EXPECT_FALSE(input->isReadWrite(true, -1, -1, false));
    setText("ARW01.ControlSignalStatic.0", "SIS01");
    EXPECT_FALSE(input->isValid());
    EXPECT_TRUE(input->isReadWrite(true, -1, -1, false));
}

TEST_F(RefEnumTest, AModelWithoutItsPartIsInert)
{
    meter(classic({}, "B23"));
    // The first reference names no part at all, the second a number where a text is needed. The
    // state must stay 0, which shows that neither the default nor the set value was written to the
    // wrong kind of part.
    for (const char* objects : {"ARW01", "ARW01.State.0"}) {
        const auto model = make<RefEnumModel>(objects, "TITLE=Signal|DEFAULT=SET01|TYPE=SIS2SIT");
        model->prepare(true);
        model->setValueString("SIS02");
        EXPECT_EQ(model->getValueString(), "") << objects;
        EXPECT_EQ(valueOf("ARW01.State.0"), 0) << objects;
    }
}

class ActiveControlSourcesTest : public MonitorModelTest {
protected:
    std::unique_ptr<ActiveControlSourcesModel> sources()
    {
        return make<ActiveControlSourcesModel>("ACS01.ActiveControlSource.0", "TITLE=Active Control Sources");
    }
    // The whole array is addressed with a comma between object and attribute, unlike the dotted
    // element paths. Null when the part found is not an array.
    MorivaArray* array() { return dynamic_cast<MorivaArray*>(dd->findPart("ACS01,ActiveControlSource")); }
};

TEST_F(ActiveControlSourcesTest, TheCheckSwitchesOffWhatTheMeterCannotOffer)
{
    // The text is applied as it stands, and checked is what the model gives back. The position of
    // a field does not equal its element number; the order differs by meter family and is noted
    // above each group.
    struct Case {
        const char* what;
        Identity meter;
        const char* text;
        const char* checked;
    } const cases[] = {
        // Standard order e7, e6, e1, e3, e0, e2, e4, e5.
        {"no tariffs", classic({}, "B32"), "1|1|1|1|0|0|0|0", "0|0|1|1|0|0|0|0"},
        {"letter T", classic({{7, 'T'}}, "B32"), "1|1|1|1|0|0|0|0", "1|1|1|1|0|0|0|0"},
        {"letter X, both on", classic({{7, 'X'}}, "B32"), "1|1|0|0|0|0|0|0", "1|0|0|0|0|0|0|0"},
        {"letter X, time of use alone", classic({{7, 'X'}}, "B32"), "0|1|0|0|0|0|0|0", "0|1|0|0|0|0|0|0"},
        {"monitors", classic({{7, 'T'}, {10, 'M'}, {11, 'D'}}, "B32"), "0|0|0|0|1|1|1|1", "0|0|0|0|1|1|0|1"},
        {"before B23", classic({{7, 'T'}}, "B22"), "0|0|0|0|1|1|1|1", "0|0|0|0|0|0|0|0"},
        // Configuration pair e6, e5, e0, e1, e2, e7.
        {"pair of class 7", pair({{0, '7'}, {5, 'D'}, {8, 'F'}, {11, 'T'}}), "1|0|0|0|1|1", "1|0|1|1|0|1"},
        {"pair without tariffs", pair({{5, 'D'}}), "1|1|1|0|0|0", "0|0|1|0|0|0"},
        // P/Q/R e0 to e7.
        {"P/Q/R without tariffs", familyPQR(), "1|1|1|1|1|1|1|1", "0|0|0|1|1|1|0|0"},
    };
    // The check can also switch sources on: for the pair of class 7, in the order e6, e5, e0, e1,
    // e2, e7, e2 goes off while e0 and e1 come on. For letter X, e6 gives way only when e7 is on
    // too.
    for (const Case& c : cases) {
        meter(c.meter);
        const auto model = sources();
        model->applyValueString(c.text);
        // Read back without prepare in between, so applying the text already includes the check.
        EXPECT_EQ(model->getValueString(), c.checked) << c.what;
    }
}

TEST_F(ActiveControlSourcesTest, TheFieldsStandForTheFamilysElements)
{
    meter(classic({{7, 'T'}}, "B32"));
    const auto model = sources();
    // The first field is e7 and the fourth is e3 in the standard order, so these two elements are
    // set and the other six must be 0. The print lists them in field order.
    model->applyValueString("1|0|0|1|0|0|0|0");
    EXPECT_EQ(model->element(7), 1u) << "control inputs";
    EXPECT_EQ(model->element(3), 1u) << "status signal";
    for (int i : {0, 1, 2, 4, 5, 6})
        EXPECT_EQ(model->element(i), 0u) << i;
    EXPECT_EQ(model->printText(), "Active Control Sources\tControl Inputs\n\tStatus Signal and Missing Voltages");
}

TEST_F(ActiveControlSourcesTest, ReadingLeavesTheArrayAsItIs)
{
    meter(classic({}, "B32"));
    array()->resetValue();
    // The count after the reset is the reference. Reading shows missing elements as "0", and
    // neither reading nor preparing may add them to the array.
    const int before = array()->getElementCount();
    const auto model = sources();
    EXPECT_EQ(model->getValueString(), "0|0|0|0|0|0|0|0");
    model->prepare(true);
    EXPECT_EQ(array()->getElementCount(), before);
}

TEST_F(ActiveControlSourcesTest, AFamilyTMeterTakesItsDefaults)
{
    meter(familyT({{6, '1'}}));
    const auto model = sources();
    EXPECT_FALSE(model->evaluateAvailable()) << "a family T meter does not show the sources";
    model->writeDefaultValues(true);
    // Elements 3 and 5 are the fourth and the eighth field of the standard order, which is where
    // the expected text below has its fixed ones. The first two fields, e7 and e6, depend on the
    // meter and are taken from its helper.
    EXPECT_EQ(model->element(3), 1u);
    EXPECT_EQ(model->element(5), 1u);
    const DD_Helper& h = *dd->getHelper();
    const CString expected =
        CString(h.designation().hasTariffs() ? "1" : "0") + "|" + (h.hasTou() ? "1" : "0") + "|0|1|0|0|0|1";
    EXPECT_EQ(model->getValueString(), expected);
}

TEST_F(ActiveControlSourcesTest, AModelWithoutTheArrayIsInert)
{
    meter(classic({}, "B32"));
    // Names the object without its array; applying, writing defaults and preparing must all pass
    // without effect.
    const auto model = make<ActiveControlSourcesModel>("ACS01", "TITLE=Active Control Sources");
    model->applyValueString("1|1|1|1|1|1|1|1");
    model->writeDefaultValues(false);
    model->prepare(true);
    EXPECT_EQ(model->getValueString(), "");
}

class TerminalTestModeTest : public MonitorModelTest {
protected:
    std::unique_ptr<TerminalTestModeConfigModel> testMode()
    {
        return make<TerminalTestModeConfigModel>("TTM01", "TITLE=Test Mode");
    }
    // Reads the array directly from the description, so that the tests see what is stored and not
    // what the model reports. A missing array gives an empty list; the elements are taken to be
    // texts.
    std::vector<std::string> signals()
    {
        std::vector<std::string> out;
        auto* array = dynamic_cast<MorivaArray*>(dd->findPart("TTM01,String"));
        for (int i = 0; array && i < array->getElementCount(); ++i)
            out.push_back(dynamic_cast<MorivaVisibleString*>(array->getElement(i))->getValue().GetString());
        return out;
    }
};

TEST_F(TerminalTestModeTest, NormalModeCopiesTheOutputsSignals)
{
    meter(familyPQR({}, "P05", 'Q'));
    const char* outputs[] = {"SOT01", "SOT02", "SOT03", "SOT04", "SOT05", "SOT06"};
    const char* texts[] = {"SIS01", "BCC01", "SIS03", "ERL01", "SIS05", "TTS01"};
    // The six outputs get signals that differ from each other, so a copy that lands at the wrong
    // index shows up in the lists below.
    for (int i = 0; i < 6; ++i)
        setText(std::string(outputs[i]) + ".ControlSignal.0", texts[i]);
    const auto model = testMode();
    // Nothing further makes sense on a meter without test signals, so the test stops here in that
    // case.
    ASSERT_TRUE(model->hasTestSignals());
    model->applyValueString("1");
    // Mode 1 writes a fixed assignment of six entries that does not depend on the outputs. Index 0
    // is unused and stays empty in both modes.
    EXPECT_EQ(signals(), (std::vector<std::string>{"", "NTU01", "ERL01", "TTS01", "NTU01", "NTU01"}));
    // A changed output leaves the test assignment.
    setText("SOT03.ControlSignal.0", "SIS02");
    EXPECT_EQ(signals()[3], "TTS01");
    // 44 and 31 are the lengths of the compared texts, so only the head and the last line of the
    // print are fixed here.
    EXPECT_EQ(model->printText().Left(44), "Test Mode\taccording to following definition:");
    EXPECT_EQ(model->printText().Right(31), "\n\t  - T1-6: reactive LED pulses");

    model->applyValueString("0");
    // Back in mode 0, output n is copied to index n, which makes seven entries. Index 3 holds
    // SIS02, the value SOT03 was given while the test assignment was in force.
    EXPECT_EQ(signals(), (std::vector<std::string>{"", "SIS01", "BCC01", "SIS02", "ERL01", "SIS05", "TTS01"}));
    setText("SOT05.ControlSignal.0", "SIS01");
    // The model is not called after the output changed, so the copy comes from observing the
    // outputs. In mode 1 the same kind of change had no effect.
    EXPECT_EQ(signals()[5], "SIS01") << "a changed output is copied at once";
    EXPECT_EQ(model->printText(), "Test Mode\tequal to normal mode");
    EXPECT_TRUE(model->evaluateAvailable());
}

TEST_F(TerminalTestModeTest, OtherMetersOnlyStoreTheMode)
{
    meter(familyPQR());
    const auto model = testMode();
    EXPECT_FALSE(model->hasTestSignals());
    EXPECT_FALSE(model->evaluateAvailable());
    // The mode is stored as typed even though the model is not available on this meter, and the
    // signal array stays empty.
    model->applyValueString("3");
    EXPECT_EQ(valueOf("TTM01.Mode.0"), 3);
    EXPECT_EQ(model->getValueString(), "3");
    EXPECT_TRUE(signals().empty());
}

} // namespace
