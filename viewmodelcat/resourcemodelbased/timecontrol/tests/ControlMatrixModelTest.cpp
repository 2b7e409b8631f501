/*
 * Checks one signal row of the control matrix, whose text "columns|mode" stands for a 64-bit
 * matrix part and a mode part. Column i uses bit i, and for an AND signal also bit i + 32 as its
 * second state. The tests select a meter, make a row and go both ways between text and parts.
 * Further tests cover the column count, the access mask, the caption and rows that must not write.
 */
#include <gtest/gtest.h>

#include <string>

#include "viewmodelcat/framework/ViewMaskElement.h"
#include "viewmodelcat/resourcemodelbased/monitors/tests/MonitorTestFixture.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/ControlMatrixModel.h"

namespace {

// The 64-bit one is needed: shifting an int by 32 or more is undefined. Valid positions are 0 to
// 63.
constexpr std::uint64_t bit(int i)
{
    return std::uint64_t{1} << i;
}

class ControlMatrixTest : public MonitorModelTest {
protected:
    // The matrix comes first and the mode second in the reference list. Text passed in more is
    // appended to the type, so it has to begin with "|".
    std::unique_ptr<ControlMatrixModel> row(const char* type, const char* more = "")
    {
        return make<ControlMatrixModel>("CTS02.Matrix.0!CTS02.Mode.0",
                                        (std::string("TITLE=Signal|TYPE=") + type + more).c_str());
    }
    // The part takes a signed number. With bit 63 set the value is negative there, and the cast in
    // matrix() brings the same bits back.
    void setMatrix(std::uint64_t value) { number("CTS02.Matrix.0")->setValue64(static_cast<std::int64_t>(value)); }
    std::uint64_t matrix() { return static_cast<std::uint64_t>(valueOf("CTS02.Matrix.0")); }
    static std::string zeros(int n) { return std::string(static_cast<size_t>(n), '0'); }
};

TEST_F(ControlMatrixTest, AndSignalsShowTwoStatesAndOrSignalsOne)
{
    meter(classic());
    // Column 0 has only its low bit and reads as 2 for AND; column 1 has bits 1 and 33 and reads
    // as 1. An OR signal ignores the upper half and shows 1 for both.
    setMatrix(bit(0) | bit(1) | bit(33));
    const auto both = row("AND");
    EXPECT_EQ(both->getValueString(), ("21" + zeros(22) + "|0").c_str());
    const auto either = row("OR");
    EXPECT_EQ(either->getValueString(), ("11" + zeros(22) + "|0").c_str());

    // Writing the shown text back is not neutral here: bit 33, which the OR row does not show, is
    // gone afterwards.
    either->applyValueString(("11" + zeros(22) + "|0").c_str());
    EXPECT_EQ(matrix(), bit(0) | bit(1)) << "an OR signal's columns take one bit";
    // The reverse of the reading above: 1 in column 0 sets bits 0 and 32, and 2 in column 1 sets
    // bit 1 alone.
    both->applyValueString(("12" + zeros(22) + "|0").c_str());
    EXPECT_EQ(matrix(), bit(0) | bit(32) | bit(1));
    // Characters other than 0, 1, 2 take no part.
    both->applyValueString("0x1" + CString(zeros(21).c_str()) + "|0");
    // The "x" sets nothing but keeps its place, so the 1 after it belongs to column 2 and sets
    // bits 2 and 34.
    EXPECT_EQ(matrix(), bit(2) | bit(34));
}

TEST_F(ControlMatrixTest, TheColumnCountFollowsTheMeter)
{
    struct Case {
        const char* what;
        Identity meter;
        int columns;
    } const cases[] = {
        {"classic", classic(), 24},
        {"I family", familyI(), 16},
        {"letter T", familyPQR({}, "P05", 'Q'), 16},
        {"letter F", familyPQR(), 24},
        {"letter F, hardware variant 1", familyPQR({{39, 'E'}}), 32},
    };
    // With an empty matrix the value string is one zero for each column, so its length confirms
    // the count a second time.
    for (const Case& c : cases) {
        meter(c.meter);
        setMatrix(0);
        const auto model = row("AND");
        EXPECT_EQ(model->columnCount(), c.columns) << c.what;
        EXPECT_EQ(model->getValueString(), (zeros(c.columns) + "|0").c_str()) << c.what;
    }
    meter(classic());
    // An explicit COLUMN replaces the 24 columns this meter would give.
    EXPECT_EQ(row("AND", "|COLUMN=8")->getValueString(), (zeros(8) + "|0").c_str());
    // A column's second state is 32 bits above it: no more than 32 columns.
    EXPECT_EQ(row("AND", "|COLUMN=40")->columnCount(), 32);
}

TEST_F(ControlMatrixTest, TheMatrixIsUnsignedUpToTheLastColumn)
{
    meter(familyPQR({{39, 'E'}}));
    const auto model = row("AND");
    // Has to hold before going on, since the texts below put their 1 in the 32nd column.
    ASSERT_EQ(model->columnCount(), 32);
    // The last column uses bits 31 and 63, the second being the sign bit of the stored number.
    // Reading the row back shows that the sign does not disturb the other columns.
    model->applyValueString((zeros(31) + "1|0").c_str());
    EXPECT_EQ(matrix(), bit(31) | bit(63));
    EXPECT_EQ(model->getValueString(), (zeros(31) + "1|0").c_str());
    setMatrix(bit(63));
    EXPECT_EQ(model->getValueString(), (zeros(32) + "|0").c_str()) << "a state bit alone sets no column";
}

TEST_F(ControlMatrixTest, ShortRowsSetTheirColumnsAndLongRowsAreCut)
{
    meter(classic());
    const auto model = row("AND");
    // Columns missing from a short text count as 0.
    model->applyValueString("11|0");
    EXPECT_EQ(matrix(), bit(0) | bit(1) | bit(32) | bit(33));
    // The four digits stand in columns 24 to 27 of a row with 24 columns and are dropped. The
    // zeros before them also clear the four bits set above.
    model->applyValueString((zeros(24) + "2222|0").c_str());
    EXPECT_EQ(matrix(), 0u);
}

TEST_F(ControlMatrixTest, TheModeIsEightBitsUnlessItIsFixed)
{
    meter(classic());
    // 300 keeps its low eight bits, 300 - 256 = 44, and a text that is no number gives 0. With a
    // fixed type the typed mode is ignored: FIXEOP stores 0 and FIXDIRECT stores 1.
    struct Case {
        const char* extension;
        const char* mode;
        std::int64_t stored;
    } const cases[] = {
        {"", "1", 1}, {"", "300", 44}, {"", "x", 0}, {"|EXTTYPE=FIXEOP", "1", 0}, {"|EXTTYPE=FIXDIRECT", "0", 1},
    };
    for (const Case& c : cases) {
        const auto model = row("AND", c.extension);
        model->applyValueString((zeros(24) + "|" + c.mode).c_str());
        EXPECT_EQ(valueOf("CTS02.Mode.0"), c.stored) << c.extension << " " << c.mode;
    }
}

TEST_F(ControlMatrixTest, ALetterTVariantShiftsTheAccessMaskToItsColumns)
{
    ViewMaskElement element(0);
    element.setAccessMask(0x00FF0000u, 0, false);
    meter(familyPQR({}, "P05", 'Q'));
    const auto narrow = row("AND");
    narrow->insertMaskElement(&element, 0);
    // This meter has 16 columns instead of 24, so the mask moves down by the difference of 8 bits:
    // 0x00FF0000 becomes 0x0000FF00.
    EXPECT_EQ(narrow->accessMask64(-1), 0x0000FF00u);

    meter(classic());
    const auto wide = row("AND");
    wide->insertMaskElement(&element, 0);
    EXPECT_EQ(wide->accessMask64(-1), 0x00FF0000u);
    // An OR signal of a meter without demand has its mode button after the
    // last column.
    const auto either = row("OR");
    either->insertMaskElement(&element, 0);
    // Columns 0 to 23 take bits 0 to 23, which makes bit 24 the first one free for the mode
    // button.
    EXPECT_EQ(either->accessMask64(-1), 0x00FF0000u | bit(24));
}

TEST_F(ControlMatrixTest, TheCaptionShowsTheNodeKeyWhenTheSettingsAskForIt)
{
    meter(classic());
    const auto model = row("AND");
    model->setNodeKey(4711);
    EXPECT_EQ(model->getCaptionText(), "Signal");
    // The qualified name picks the settings function with section and key; the unqualified calls
    // in these tests set a part by its path. The caption changes on the same model, so the setting
    // is read on each call.
    SandboxTest::setNumber("ViewModelCat", "ShowHelpID", 1);
    EXPECT_EQ(model->getCaptionText(), "4711 : Signal");

    // An OR signal is named by its object.
    setText("CTS02.DynamicName.0", "Door");
    const auto either = row("OR");
    EXPECT_EQ(either->title(), "Door");
    // A new title goes straight to the DynamicName part, not just into the model.
    either->setTitle("Gate");
    EXPECT_EQ(textOf("CTS02.DynamicName.0"), "Gate");
}

TEST_F(ControlMatrixTest, AnUnavailableOrUnknownRowIsCleared)
{
    meter(classic());
    setMatrix(bit(3));
    // Not a control signal object, and not on the meter: the check clears it.
    setNumber("SIT01.ControlTableInput.0", 3);
    const auto other = make<ControlMatrixModel>("SIT01.ControlTableInput.0", "TITLE=Input|TYPE=INV");
    EXPECT_EQ(valueOf("SIT01.ControlTableInput.0"), 3) << "construction writes nothing";
    // The clearing belongs to preparation; the check above shows that making the model leaves the
    // 3 in place.
    other->prepare(true);
    EXPECT_FALSE(other->isAvailable());
    EXPECT_EQ(valueOf("SIT01.ControlTableInput.0"), 0);

    // With an unknown or empty type, preparing, applying and writing defaults must all leave the
    // matrix alone, even though the row has both of its parts.
    for (const char* type : {"XYZ", ""}) {
        const auto model = row(type);
        model->prepare(true);
        model->applyValueString("1111|1");
        model->writeDefaultValues(false);
        EXPECT_EQ(model->getValueString(), "") << type;
        EXPECT_EQ(matrix(), bit(3)) << type;
    }
    // Names the object without any part, so there is nothing to bind and nothing may be written.
    const auto noParts = make<ControlMatrixModel>("CTS02", "TITLE=Signal|TYPE=AND");
    noParts->applyValueString("1111|1");
    EXPECT_EQ(noParts->getValueString(), "");
    EXPECT_EQ(matrix(), bit(3));
}

} // namespace
