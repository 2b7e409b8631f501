#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/GeneralFileInfo.h"
#include "base/Tracer.h"
#include "base/tests/TraceRecorder.h"
#include "meterinterfacecat/morivacat/MorivaEnum.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "viewmodelcat/framework/ViewModelTracer.h"
#include "viewmodelcat/resourcemodelbased/communication/GSMInstallationMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/communication/PINModel.h"
#include "viewmodelcat/resourcemodelbased/communication/PLMI_ProviderName_Convert.h"
#include "viewmodelcat/resourcemodelbased/monitors/tests/MonitorTestFixture.h"

namespace {

class GsmModelsTest : public MonitorModelTest {
protected:
    void TearDown() override
    {
        PLMI_ProviderName_Convert::getInstance()->deleteInstance();
        MonitorModelTest::TearDown();
    }
    // A provider file of the tokens, named by the settings.
    void providers(const std::vector<std::string>& tokens, const char* name = "providers.plm")
    {
        const std::string file = m_data + "/" + name;
        {
            GeneralFileInfo out(file.c_str());
            out.setFormatName(PLMI_ProviderName_Convert::kFormatName);
            ASSERT_TRUE(out.openForWritingChecked(false));
            for (const std::string& token : tokens) {
                out.writeToken(token.c_str());
                out.writeToken("\n");
            }
        }
        SandboxTest::setText(PLMI_ProviderName_Convert::kSection, PLMI_ProviderName_Convert::kFileKey, file.c_str());
        PLMI_ProviderName_Convert::getInstance()->deleteInstance();
    }
    MorivaNumValue* part(const char* path)
    {
        auto* found = dynamic_cast<MorivaNumValue*>(dd->findPart(path));
        EXPECT_NE(found, nullptr) << path;
        return found;
    }
    std::unique_ptr<GSMInstallationMonitorModel> monitor(const char* spec = "Installation")
    {
        return make<GSMInstallationMonitorModel>("GSM01.InstallationMonitor", spec);
    }
    void network(std::uint32_t plmn, int rssi, int cells, int state)
    {
        part("GSM01.InstallationMonitor.0.ProviderPLMN")->setValue64(plmn);
        part("GSM01.InstallationMonitor.0.SignalRSSI")->setValue64(rssi);
        part("GSM01.InstallationMonitor.0.CellCount")->setValue64(cells);
        part("GSM01.InstallationMonitor.0.GSMState")->setValue64(state);
    }
    void cells(const char* list)
    {
        dynamic_cast<MorivaVisibleString*>(dd->findPart("GSM01.NeighbourCells.0.List"))->setValue(list);
    }
};

TEST_F(GsmModelsTest, ProviderNamesByCodeFromTheListedFile)
{
    providers({"022801", "Alpnet", "0x5929", "Lake Mobile", "x", "Zero", "26201", "Early", "26201", "Late",
               "99999"});
    PLMI_ProviderName_Convert* list = PLMI_ProviderName_Convert::getInstance();
    struct Case {
        std::uint32_t code;
        const char* name;
    } const cases[] = {{22801, "Alpnet"}, {22825, "Lake Mobile"}, {0, "Zero"}, {26201, "Late"},
                       {99999, ""},         {12345, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(list->getProviderName(c.code), c.name) << c.code;
    EXPECT_EQ(list->getCount(), 5) << "the end marker and check value are no pairs";

    SandboxTest::setText(PLMI_ProviderName_Convert::kSection, PLMI_ProviderName_Convert::kFileKey, "NoSuchList");
    list->deleteInstance();
    EXPECT_EQ(PLMI_ProviderName_Convert::getFilePath(), (m_data + "/NoSuchList.plm").c_str());
    EXPECT_EQ(PLMI_ProviderName_Convert::getInstance()->getCount(), 0);
    EXPECT_EQ(PLMI_ProviderName_Convert::getInstance()->getProviderName(22801), "");
}

TEST_F(GsmModelsTest, MainNodeShowsStrengthProviderStationsAndState)
{
    providers({"22801", "Alpnet"});
    const auto model = monitor();
    EXPECT_EQ(model->viewTypeCode(), 302);
    EXPECT_EQ(model->getCellIndex(), -1);
    struct Case {
        std::uint32_t plmn;
        int rssi;
        const char* text;
    } const cases[] = {
        {22801, 31, "-51|Field Strength: -51dBm|Alpnet [22801]|Stations: 3|State:  Pin Ok"},
        {22801, 0, "-113|Field Strength: -113dBm|Alpnet [22801]|Stations: 3|State:  Pin Ok"},
        {26201, 19, "-75|Field Strength: -75dBm| [26201]|Stations: 3|State:  Pin Ok"},
    };
    for (const Case& c : cases) {
        network(c.plmn, c.rssi, 3, 4);
        EXPECT_EQ(model->getValueString(), c.text);
    }
    network(0, 19, 3, 9);
    EXPECT_EQ(model->printText(), "Field Strength: -75dBm\t [0]\tStations: 3\tState:  Out of Range");
    EXPECT_EQ(model->getPrintShape().getKind(), 2);
    EXPECT_TRUE(model->isVisibleInTree(false)) << "the main node follows the base";
    EXPECT_FALSE(model->isReadWriteInTree(false, false));
    model->setValueString("1|2|3");
    EXPECT_EQ(part("GSM01.InstallationMonitor.0.SignalRSSI")->getValue64(), 19);
}

TEST_F(GsmModelsTest, NeighbourCellsAreEightCharactersEach)
{
    providers({"22801", "Alpnet"});
    cells("029228010312280100000000");
    struct Case {
        const char* spec;
        const char* text;
        bool visible;
    } const cases[] = {
        {"Cell|0", "-55|Field Strength: -55dBm|Alpnet [22801]", true},
        {"Cell|1", "-51|Field Strength: -51dBm|Alpnet [22801]", true},
        {"Cell|2", "-113|Field Strength: -113dBm| [0]", false},
        {"Cell|3", "", false},
    };
    for (const Case& c : cases) {
        const auto model = make<GSMInstallationMonitorModel>("GSM01.NeighbourCells", c.spec);
        EXPECT_EQ(model->getValueString(), c.text) << c.spec;
        EXPECT_EQ(model->isVisibleInTree(false), c.visible) << c.spec;
    }
    // A list cut inside a cell shows that cell empty.
    cells("02922801031");
    const auto cut = make<GSMInstallationMonitorModel>("GSM01.NeighbourCells", "Cell|1");
    EXPECT_EQ(cut->getValueString(), "");
    EXPECT_FALSE(cut->isVisibleInTree(false));
}

TEST_F(GsmModelsTest, PinGoesOnlyToItsEditField)
{
    const auto model = make<PINModel>("GSM01.Pin", "SIM PIN");
    EXPECT_EQ(model->viewTypeCode(), 305);
    model->setValueString("4711|ignored");
    part("GSM01.Pin.0.Status")->setValue64(4);
    EXPECT_EQ(textOf("GSM01.Pin.0.PIN"), "4711");
    EXPECT_EQ(model->getValueString(), "4711|Pin Ok");
    for (const CString& shown : {model->printText(), model->getOneLineText(), model->getExportText(),
                                 model->readablePrintText(), model->readableOneLineText()})
        EXPECT_EQ(shown.Find("4711"), -1) << shown.GetString();
    EXPECT_EQ(model->printText(), "********|Pin Ok");

    // A comparison's trace masks both sides.
    SandboxTest::setNumber("ViewModelCat", "ViewModelTrace", 1);
    ViewModelTracer::getInstance()->deleteInstance();
    Tracer* tracer = NodeModel::getTracer();
    ASSERT_NE(tracer, nullptr);
    TraceRecorder lines;
    tracer->attach(&lines);
    const auto other = make<PINModel>("GSM01.Pin", "SIM PIN");
    auto second = std::make_unique<DeviceDescription>();
    ASSERT_TRUE(second->createFromLogicalModel("Param21", false));
    ModelInfo info(second.get());
    ASSERT_TRUE(info.setReferences("GSM01.Pin", false, false));
    PINModel changed(info, "SIM PIN");
    changed.setValueString("1234");
    EXPECT_FALSE(model->isEqualTo(&changed));
    tracer->detach(&lines);
    ASSERT_FALSE(lines.lines().empty());
    for (const std::string& line : lines.lines()) {
        EXPECT_EQ(line.find("4711"), std::string::npos) << line;
        EXPECT_EQ(line.find("1234"), std::string::npos) << line;
    }
    ViewModelTracer::getInstance()->deleteInstance();
}

TEST_F(GsmModelsTest, PinWithoutTheStatePartEditsNothing)
{
    const auto model = make<PINModel>("GSM01.Pin.0.PIN", "SIM PIN");
    model->setValueString("4711");
    EXPECT_EQ(model->getValueString(), "|");
    EXPECT_EQ(textOf("GSM01.Pin.0.PIN"), "");
}

} // namespace
