/*
 * Checks the models for an M-Bus channel, its address, its quantity and the medium of the second
 * channel. Tests store values in parts named by paths such as MUR01.ConfigId.0, build a model over
 * a "!"-separated list of objects or parts, and then compare its value text, print and rule check,
 * or read the parts back. The models work on the stored parts, so a value changed after
 * construction is seen by the next call. Much depends on the eight-character configuration id,
 * whose letters must agree with the numeric parts and whose last three digits name a catalogue
 * device.
 */
#include <gtest/gtest.h>

#include <string>

#include "viewmodelcat/resourcemodelbased/communication/MBUSAddressModel.h"
#include "viewmodelcat/resourcemodelbased/communication/MBUSConfigurationModel.h"
#include "viewmodelcat/resourcemodelbased/communication/MBUSQuantityModel.h"
#include "viewmodelcat/resourcemodelbased/communication/SecondChannelMediumModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/tests/MonitorTestFixture.h"

namespace {

class MBusModelsTest : public MonitorModelTest {
protected:
    void SetUp() override
    {
        MonitorModelTest::SetUp();
        // T24 is one of the versions that keep a catalogue device, so preparation leaves an id
        // such as HCdNF012 alone unless a test changes the meter.
        meter(familyT({}, "T24"));
    }
    std::unique_ptr<MBUSConfigurationModel> channel()
    {
        return make<MBUSConfigurationModel>("MUR01!MBD01!MBD02!MBD03!MBD04", "TITLE=M-Bus 1");
    }
    // A heat meter with clock, no disconnector, clock format 1.
    void heatChannel(const char* id = "HCdNF012")
    {
        // Every value the rule check depends on is stored again, so a test can call this in a loop
        // to undo the change of the case before.
        setText("MUR01.ConfigId.0", id);
        setText("MUR01.DynamicName.0", "0601110800FF");
        setNumber("MUR01.RealTimeClock.0", 1);
        setNumber("MUR01.Disconnector.0", 0);
        setNumber("MUR01.ClockFormat.0", 1);
        setNumber("MUR01.Unit.0", 30);
        setNumber("MUR01.Scale.0", 3);
        setNumber("MUR01.DIF.0", 4);
        setNumber("MUR01.VIF.0", 19);
        setNumber("MBD01.MBUSAddress.0", 5);
    }
};

TEST_F(MBusModelsTest, PreparationCompletesTheConfigurationIdAndSetsTheChannelsFixedParts)
{
    // Ids of four or five characters are filled up: HCdN gets "I000" and HCdNF gets "000". Eight
    // characters stay as they are, while an empty id or one of seven is replaced by XCDNI000. The
    // stored clock format 2 survives with F as the fifth letter and becomes 0 with I.
    struct Case {
        const char* stored;
        const char* prepared;
        int clockFormat;
    } const cases[] = {
        {"HCdN", "HCdNI000", 0},     {"HCdNF", "HCdNF000", 2}, {"", "XCDNI000", 0},
        {"HCdNF01", "XCDNI000", 0}, {"HCdNF012", "HCdNF012", 2},
    };
    for (const Case& c : cases) {
        setText("MUR01.ConfigId.0", c.stored);
        setNumber("MUR01.ClockFormat.0", 2);
        setNumber("MUR01.Unit.0", 0);
        setNumber("MUR01.Encryption.0", 1);
        const auto model = channel();
        EXPECT_EQ(textOf("MUR01.ConfigId.0"), c.stored) << "the constructor writes nothing";
        model->onPrepare(true);
        EXPECT_EQ(textOf("MUR01.ConfigId.0"), c.prepared) << c.stored;
        EXPECT_EQ(valueOf("MUR01.ClockFormat.0"), c.clockFormat) << c.stored;
        EXPECT_EQ(valueOf("MUR01.Unit.0"), 255);
        EXPECT_EQ(valueOf("MUR01.Encryption.0"), 0);
    }
}

TEST_F(MBusModelsTest, ValueTextAndPrintOfAHeatChannel)
{
    heatChannel();
    setNumber("MUR01.VIF.0", 3);
    const auto model = channel();
    EXPECT_EQ(model->viewTypeCode(), 380);
    EXPECT_EQ(model->getReadSchedulerName(), "MAS01");
    EXPECT_EQ(model->getCaptureSchedulerName(), "MAS02");
    // The first field is the medium; the logical name, the id and, at the end, the address follow
    // among the numbers. The order is fixed, as applyValueString reads the same twelve fields
    // back.
    EXPECT_EQ(model->getValueString(), "6|30|0601110800FF|1|0|0|1|HCdNF012|4|3|3|5");

    setNumber("MUR01.VIF.0", 19);
    const CString print = model->printText();
    EXPECT_NE(print.Find("\tDIF / VIF\t4 (0x4) / 19 (0x13)\n"), -1) << print.GetString();
    EXPECT_NE(print.Find("\tMedium\theat\n"), -1);
    EXPECT_NE(print.Find("\tUnit and Scale\tWh / 3\n"), -1);
    EXPECT_NE(print.Find("\tM-BUS Address\t5 (1..255)\n"), -1);

    // Medium, logical name and encryption are not taken back.
    model->applyValueString("1|13|FFFFFFFFFFFF|0|1|1|3|GcDNJ000|130|140|-2|9");
    // The medium 7 comes from the letter G of the new id, neither from the 1 that was passed in
    // nor from the 06 at the start of the logical name, which stays. The fifth field, encryption,
    // also keeps its 0.
    EXPECT_EQ(model->getValueString(), "7|13|0601110800FF|0|0|1|3|GcDNJ000|130|140|-2|9");
    setText("MUR01.ConfigId.0", "XCDNI000");
    // An id starting with X stands for an unconfigured channel, so the print drops the details and
    // says "disabled".
    EXPECT_EQ(model->printText(), "M-Bus 1\ndisabled");
}

TEST_F(MBusModelsTest, CheckFollowsTheIdLettersAndTheRanges)
{
    heatChannel();
    setNumber("MUR01.Scale.0", 0);
    const auto model = channel();
    ASSERT_TRUE(model->isAvailable());
    // The letters C and d of HCdNF012 demand a clock and no disconnector, so a 0 or a 1 there
    // fails. With F a clock format of 0 fails while 5 passes. The scale does not use the full
    // signed byte: 127 passes and -128 does not.
    struct Case {
        const char* path;
        int value;
        bool passes;
    } const cases[] = {
        {"MUR01.Unit.0", 13, true},  {"MUR01.Unit.0", 14, true},        {"MUR01.Unit.0", 25, true},
        {"MUR01.Unit.0", 30, true},  {"MUR01.Unit.0", 27, false},       {"MUR01.Scale.0", -128, false},
        {"MUR01.Scale.0", 127, true}, {"MUR01.RealTimeClock.0", 0, false}, {"MUR01.Disconnector.0", 1, false},
        {"MUR01.ClockFormat.0", 0, false}, {"MUR01.ClockFormat.0", 5, true},
    };
    for (const Case& c : cases) {
        // The order counts: heatChannel stores scale 3, the next line sets it to 0, and the value
        // of the case comes last. Otherwise the two scale cases would be overwritten, or a failure
        // could stem from the case before.
        heatChannel();
        setNumber("MUR01.Scale.0", 0);
        setNumber(c.path, c.value);
        EXPECT_EQ(model->checkRules(), c.passes) << c.path << " " << c.value;
    }
    heatChannel("HCd");
    EXPECT_FALSE(model->checkRules());
    heatChannel("QCdNF000");
    EXPECT_FALSE(model->checkRules());
    // Not configured: nothing to check.
    heatChannel("XCdNF000");
    EXPECT_FALSE(model->isAvailable());
    EXPECT_TRUE(model->checkRules());
}

TEST_F(MBusModelsTest, OnlySomeVersionsKeepTheCatalogueDevice)
{
    // On T20 preparation replaces the device digits 012 with 000; the other three versions leave
    // the id whole.
    struct Case {
        const char* version;
        const char* kept;
    } const cases[] = {{"T19", "HCdNF012"}, {"T24", "HCdNF012"}, {"T20", "HCdNF000"}, {"T04", "HCdNF012"}};
    for (const Case& c : cases) {
        meter(familyT({}, c.version));
        heatChannel();
        const auto model = channel();
        EXPECT_TRUE(model->isPredefinedDevice());
        model->onPrepare(true);
        EXPECT_EQ(textOf("MUR01.ConfigId.0"), c.kept) << c.version;
    }
    // The digits 000 mean that no catalogue device is chosen, whatever the letters say.
    setText("MUR01.ConfigId.0", "HCdNF000");
    EXPECT_FALSE(channel()->isPredefinedDevice());
}

TEST_F(MBusModelsTest, DefaultsConfigureOrUnconfigureAndLoadedDevicesSetTheSchedulers)
{
    heatChannel();
    const auto model = channel();
    // The defaults change the first letter, the three digits and the address but leave "CdNF" in
    // place. False gives X and address 0; true gives n and address 1.
    model->writeDefaultValues(false);
    EXPECT_EQ(textOf("MUR01.ConfigId.0"), "XCdNF000");
    EXPECT_EQ(valueOf("MBD01.MBUSAddress.0"), 0);
    model->writeDefaultValues(true);
    EXPECT_EQ(textOf("MUR01.ConfigId.0"), "nCdNF000");
    EXPECT_EQ(valueOf("MBD01.MBUSAddress.0"), 1);

    // The first time goes to the read scheduler MAS01 and the second to the capture scheduler
    // MAS02. The remaining times are filled with FFFFFFFF, so earlier entries do not linger.
    model->setSchedulerTimes("00150000", "00160000");
    EXPECT_EQ(textOf("MAS01.Time1.0"), "00150000");
    EXPECT_EQ(textOf("MAS01.Time6.0"), "FFFFFFFF");
    EXPECT_EQ(textOf("MAS02.Time1.0"), "00160000");
    EXPECT_EQ(textOf("MAS02.Time2.0"), "FFFFFFFF");
}

TEST_F(MBusModelsTest, AddressIsShownSignedAndCheckedToAByte)
{
    const auto address = make<MBUSAddressModel>("MBD01!MBD02!MBD03!MBD04", "TITLE=Address");
    EXPECT_EQ(address->viewTypeCode(), 379);
    // The value is held in 16 bits: 70000 - 65536 = 4464, which still fails the check. Text that
    // is no number becomes 0, and 0 passes.
    struct Case {
        const char* edited;
        const char* shown;
        bool passes;
    } const cases[] = {{"5", "5", true}, {"70000", "4464", false}, {"255", "255", true}, {"-1", "-1", false}, {"256", "256", false},
                       {"x", "0", true}};
    for (const Case& c : cases) {
        address->applyValueString(c.edited);
        EXPECT_EQ(address->getValueString(), c.shown) << c.edited;
        EXPECT_EQ(address->checkRules(), c.passes) << c.edited;
    }
    address->applyValueString("5");
    EXPECT_EQ(address->printText(), "Address\t5  (1..255)");
}

TEST_F(MBusModelsTest, QuantityCodesCarryUnitAndScale)
{
    setText("MUR01.DynamicName.0", "0702110800FF");
    setNumber("MUR01.Unit.0", 13);
    setNumber("MUR01.Scale.0", 0);
    const auto quantity = make<MBUSQuantityModel>("MUR01!MUR02!MUR03!MUR04", "TITLE=Quantity");
    EXPECT_EQ(quantity->viewTypeCode(), 378);
    EXPECT_EQ(quantity->getValueString(), "7|2|2|0702110800FF");

    // The third field is a quantity code, and 5 stands for unit 25 with scale 6. The medium 8 is
    // written into the first byte of the logical name, so the name ends as 0802110800FF although
    // the last field still says 07.
    quantity->applyValueString("8|2|5|0702110800FF");
    EXPECT_EQ(valueOf("MUR01.Unit.0"), 25);
    EXPECT_EQ(valueOf("MUR01.Scale.0"), 6);
    EXPECT_EQ(textOf("MUR01.DynamicName.0"), "0802110800FF");

    // Code 15 leaves unit and scaler; a medium beyond a byte is refused.
    quantity->applyValueString("255|2|15|0702110800FF");
    EXPECT_EQ(valueOf("MUR01.Unit.0"), 25);
    EXPECT_EQ(textOf("MUR01.DynamicName.0"), "FF02110800FF");
    quantity->applyValueString("256|2|2|0702110800FF");
    EXPECT_EQ(textOf("MUR01.DynamicName.0"), "FF02110800FF");

    // Code 0 covers pairs without a code of their own: 30 with scale 1 prints nothing, while 255
    // also has code 0 but prints "no unit". Unit 31 gives code 7 even with a scale of 3.
    struct Case {
        int unit;
        int scale;
        int code;
        const char* printed;
    } const cases[] = {{31, 3, 7, "No Unit"}, {30, 1, 0, ""}, {13, -3, 1, "l"}, {255, 0, 0, "no unit"},
                       {30, 6, 8, "MWh"}};
    for (const Case& c : cases) {
        setNumber("MUR01.Unit.0", c.unit);
        setNumber("MUR01.Scale.0", c.scale);
        EXPECT_EQ(MBUSQuantityModel::quantityCode(c.unit, c.scale), c.code);
        const CString print = quantity->printText();
        // Takes what follows the last "=" and its blank. For "X = MWh" the length is 7 and "=" is
        // at 2, so the last 3 characters remain.
        EXPECT_EQ(print.Right(print.GetLength() - print.ReverseFind('=') - 2), c.printed) << c.unit;
    }
}

TEST_F(MBusModelsTest, ChannelsWithTheSameLogicalNameFailTheQuantityCheck)
{
    const auto quantity = make<MBUSQuantityModel>("MUR01!MUR02!MUR03!MUR04", "TITLE=Quantity");
    // The character at index 4 is the channel digit, so MUR03 gets 0703110800FF and the four names
    // differ.
    for (const char* object : {"MUR01", "MUR02", "MUR03", "MUR04"})
        setText(std::string(object) + ".DynamicName.0", (std::string("070") + object[4] + "110800FF").c_str());
    EXPECT_TRUE(quantity->checkRules());
    // MUR03 now carries the name of MUR01, and one such pair is enough to fail the check.
    setText("MUR03.DynamicName.0", "0701110800FF");
    EXPECT_FALSE(quantity->checkRules());
}

TEST_F(MBusModelsTest, SecondChannelTakesItsMediumFromTheChosenChannel)
{
    const char* ids[] = {"GCdNI000", "HCdNI000", "nCdNI000", "ECdNI000"};
    for (int i = 0; i < 4; ++i)
        setText("MUR0" + std::to_string(i + 1) + ".ConfigId.0", ids[i]);
    const auto second = make<SecondChannelMediumModel>("SCM01.Channel.0!SCM01.Medium.0", "TITLE=Second channel");
    EXPECT_EQ(second->viewTypeCode(), 384);
    // The medium is derived from the first letter of the chosen channel's id, so the "x" passed in
    // is ignored. Heat is 2 here, not the 6 of the channel's own value text. Channels 3 and 4,
    // with n and E, and the nonexistent 5 give medium 0 and fail; channel 0 means none chosen and
    // passes.
    struct Case {
        const char* edited;
        int medium;
        bool passes;
        const char* print;
    } const cases[] = {
        {"2|x", 2, true, "\tChannel\t2\n\tMedium\theat\n"},
        {"3", 0, false, "\tChannel\t3\n\tMedium\tunknown\n"},
        {"4", 0, false, "\tChannel\t4\n\tMedium\telectricity\n"},
        {"0", 0, true, "\tMedium\tunknown\n"},
        {"5", 0, false, "\tChannel\t5\n\tMedium\tunknown\n"},
    };
    for (const Case& c : cases) {
        second->applyValueString(c.edited);
        EXPECT_EQ(valueOf("SCM01.Medium.0"), c.medium) << c.edited;
        EXPECT_EQ(second->checkRules(), c.passes) << c.edited;
        EXPECT_EQ(second->printText(), CString("Second channel\n") + c.print) << c.edited;
    }
    second->applyValueString("2");
    // Behind the channel stand the first letters of the four ids in channel order.
    EXPECT_EQ(second->getValueString(), "2|GHnE");
}

} // namespace
