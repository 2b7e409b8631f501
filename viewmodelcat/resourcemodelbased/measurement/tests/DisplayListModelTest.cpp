#include <gtest/gtest.h>

#include <string>

#include "base/tests/TraceRecorder.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "viewmodelcat/factory/SecondGenModels.h"
#include "viewmodelcat/framework/ViewModelTracer.h"
#include "viewmodelcat/resourcemodelbased/measurement/DisplayListModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/tests/MeasurementSettingsFixture.h"

namespace {

class DisplayListModelTest : public MeasurementSettingsTest {
protected:
    void TearDown() override
    {
        ViewModelTracer::getInstance()->deleteInstance();
        MeasurementSettingsTest::TearDown();
    }
    std::string listOf(const DisplayListModel& model) const
    {
        const std::string value = model.getValueString().GetString();
        return value.substr(0, value.find('|'));
    }
};

constexpr const char* kElements = "ELEMENTS=ERT01,ERT02,ERT03,ERT04,IDN01,CLK01,GDO85,END01";

std::string spec(const char* type, const char* extra = "")
{
    return std::string("TITLE=List|TYPE=") + type + "|" + kElements + extra;
}

TEST_F(DisplayListModelTest, TheValueTextTravelsBothWays)
{
    pqrMeter("P05");
    setPartText("ERT01.DynamicName.0", "0100010800FF");
    setPartText("ERT02.DynamicName.0", "0100020800FF");
    const auto model = make<DisplayListModel>("DPL01!LDP01", spec("autoscroll").c_str());
    EXPECT_EQ(model->getListKind(), DisplayListModel::Kind::Autoscroll);
    model->setValueString("ERT01,ERT02|3|0");
    EXPECT_EQ(model->getValueString(), "ERT01,ERT02|3|0");
    EXPECT_EQ(valueOf("DPL01.StoredValues.0"), 3);
    model->setValueString("");
    EXPECT_EQ(model->getValueString(), "|0|0");
    EXPECT_EQ(makeUnbound<DisplayListModel>()->getValueString(), "| |0");
    EXPECT_EQ(make<DisplayListModel>("DPL01", "TYPE=other")->getListKind(), DisplayListModel::Kind::None);
}

TEST_F(DisplayListModelTest, AListTheMeterCannotShowIsRepairedOnceAndTracedNotByTheCheck)
{
    pqrMeter("P05");
    setPartText("ERT01.DynamicName.0", "0100010800FF");
    const auto model = make<DisplayListModel>("DPL01!LDP01", spec("autoscroll").c_str());
    model->setNodeKey(9);
    TraceRecorder trace(*NodeModel::getTracer());
    model->setRegisterList("ERT01,ERT02,TRF01,IDN01");
    const std::string before = snapshot();
    EXPECT_TRUE(model->isValid());
    model->getValueString();
    model->printText();
    EXPECT_EQ(changesSince(before), "");
    EXPECT_EQ(trace.count("RuleCheck"), 0);

    model->prepare(true);
    EXPECT_EQ(listOf(*model), "ERT01,IDN01");
    ASSERT_EQ(trace.count("RuleCheck"), 1) << trace.all();
    EXPECT_NE(trace.all().find("DisplayListModel [9] RuleCheck\nis: set to:\nERT01,ERT02,TRF01,IDN01\nERT01,IDN01\n"),
              std::string::npos)
        << trace.all();
    model->setValueString(model->getValueString());
    EXPECT_EQ(trace.count("RuleCheck"), 1) << "an allowed list is left alone";
}

TEST_F(DisplayListModelTest, MenuListsEndWithTheEndMarkerAndStoredValuesStayWithinTheCapturedOnes)
{
    meter(measurementDesignation('P', {{2, 'M'}, {8, 'S'}, {17, '7'}}), "P05");
    struct Case {
        const char* type;
        const char* value;
        bool valid;
    };
    const Case cases[] = {
        {"MENU", "IDN01,END01|1|0", true},       {"MENU", "END01,IDN01|1|0", false},
        {"SETSCROLL", "IDN01|1|0", false},       {"autoscroll", "IDN01|1|0", true},
        {"autoscroll", "IDN01|0|0", false},      {"autoscroll", "IDN01|4|0", true},
        {"autoscroll", "IDN01|5|0", false},      {"autoscroll", "TRF01|1|0", false},
    };
    setNumber("LDP01.NumberOfEntries.0", 4);
    for (const Case& c : cases) {
        const auto model = make<DisplayListModel>("DPL01!LDP01", spec(c.type).c_str());
        model->setValueString(c.value);
        EXPECT_EQ(model->isValid(), c.valid) << c.type << " " << c.value;
    }
}

TEST_F(DisplayListModelTest, StomDefaultsFillAnEmptyListAndClearIt)
{
    meter(measurementDesignation('P', {{2, 'M'}, {8, 'S'}, {17, '7'}}), "P05");
    setNumber("LDP01.NumberOfEntries.0", 4);
    const auto model = make<DisplayListModel>("DPL01!LDP01", spec("STOM").c_str());
    model->writeDefaultValues(true);
    EXPECT_EQ(listOf(*model), DisplayListModel::kFourRegisters);
    EXPECT_EQ(valueOf("DPL01.StoredValues.0"), 4);
    setNumber("DPL01.StoredValues.0", 2);
    model->setRegisterList("IDN01");
    model->writeDefaultValues(true);
    EXPECT_EQ(listOf(*model), "IDN01") << "a filled list stays";
    EXPECT_EQ(valueOf("DPL01.StoredValues.0"), 2);
    model->writeDefaultValues(false);
    EXPECT_EQ(model->getValueString(), "|0|0");
}

TEST_F(DisplayListModelTest, TheInstallationListIsSetAtPreparation)
{
    pairMeter("H80", '0', false);
    const auto model = make<DisplayListModel>("DPL02", "TITLE=Install|TYPE=INSTALL|ELEMENTS=IVV,IVC,IVF,IVA,END,ERR,GDO");
    model->prepare(true);
    EXPECT_EQ(listOf(*model), model->getDDHelper()
                                  ->objects()
                                  .restrictObjectList(DisplayListModel::kInstallationList,
                                                      model->getElements() + ",RST", true, true, false)
                                  .GetString());
    EXPECT_EQ(listOf(*model).substr(listOf(*model).size() - 5), "END01");
}

TEST_F(DisplayListModelTest, TheLinkPrependsItsGeneralObjectOnce)
{
    pqrMeter("P06", 'Y');
    const auto model =
        make<DisplayListModel>("DPL01!LDP01", spec("Autoscroll", "|LINK=CFG01.Measurement.0").c_str());
    model->setValueString("IDN01|1|0");
    setNumber("CFG01.Measurement.0", 3);
    EXPECT_EQ(listOf(*model), "GDO85,IDN01");
    model->setValueString("IDN01|1|0");
    setNumber("CFG01.Measurement.0", 3);
    EXPECT_EQ(listOf(*model), "IDN01") << "the same value again does nothing";
    setNumber("CFG01.Measurement.0", 1);
    EXPECT_EQ(listOf(*model), "IDN01") << "values of 1 or less do nothing";
}

TEST_F(DisplayListModelTest, FactoryMakesTheDisplayList)
{
    pqrMeter("P05");
    const std::unique_ptr<Res2ndGenModel> model = fromFactory("DisplayList", "DPL01!LDP01", "TITLE=List|TYPE=MENU");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(dynamic_cast<DisplayListModel*>(model.get())->getListKind(), DisplayListModel::Kind::Menu);
}

} // namespace
