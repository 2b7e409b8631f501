#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/Tracer.h"
#include "base/tests/TraceRecorder.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/framework/ViewModelTracer.h"
#include "viewmodelcat/resourcemodelbased/configuration/CommunicationUnitTables.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationCUModel.h"
#include "views/forms/configuration/ConfigurationCUView.h"
#include "views/forms/configuration/tests/ConfigurationFormFixture.h"

using namespace ui;

namespace {

using CUView = ConfigurationCUView;

// The program's table file with the GSM board of its own device code and
// without the board of GSM with both local interfaces on RS485.
std::string fixtureTables()
{
    std::ifstream in(QUORLA_SOURCE_DIR "/resources/cu/CommunicationUnit.txt", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto replace = [&text](const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
    };
    replace("board G1 GSM none 0 G1 G", "board G1 GSM none 0 G7 G");
    replace("board G3 GSM CS//RS485 0 G3 G", "");
    return text;
}

class ConfigurationCUViewTest : public ConfigurationFormFixture {
protected:
    void SetUp() override
    {
        ConfigurationFormFixture::SetUp();
        std::ofstream(m_root + "/data/CommunicationUnit.txt", std::ios::binary) << fixtureTables();
        CommunicationUnitTables::forget();
    }
    void releaseForm() override
    {
        view.reset();
        model.reset();
    }
    void TearDown() override
    {
        CommunicationUnitTables::forget();
        ConfigurationFormFixture::TearDown();
    }
    CUView& open(const char* spec = "TITLE=Communication unit")
    {
        identity("P3A40CPTSCMDO030000000000000000000000000", "P05");
        text("CFG02.ConfigurationId.0")->setValue("D.A1mD");
        text("CFG02.SoftwareVersion.0")->setValue("D10");
        dd->refreshHelper();
        ModelInfo info(dd.get());
        EXPECT_TRUE(info.setReferences("CFG02!CST02", false, false));
        model = std::make_unique<ConfigurationCUModel>(info, spec, root.get());
        model->releaseNotifications();
        EXPECT_TRUE(model->evaluateAvailable());
        view = form<CUView>(*model);
        EXPECT_TRUE(view);
        return *view;
    }
    std::string composed(const char* modelText)
    {
        view->refreshFromModel(modelText);
        return view->getValueString().GetString();
    }
    std::string shown(int id) const { return test::shownText(*view->item(id)); }
    GroupComboBox& box(int id) { return *view->groupBox(id); }

    std::unique_ptr<ConfigurationCUModel> model;
    std::unique_ptr<CUView> view;
};

TEST_F(ConfigurationCUViewTest, TheFormComposesTheTextItWasFilledWith)
{
    open();
    const char* cases[] = {
        "D.A1mD|D10|V22bis|A|RS232|CS|0|CU-A1       ",
        "D.A1MD|D10|V22bis|A|RS232|CS|0|CU-A1 /+    ",
        "D.A1md|D10|V22bis|A|RS232|CS|0|CU-A1       ",
        // Pulse inputs take the board with them.
        "D.A2mD|D10|V22bis|A|RS232|CS|1|CU-A2       ",
        // A radio board from the fixture: its own device code, the modem
        // always on, and a firmware past 45 with the type letter.
        "D.G1MDt|D65|V22bis|G|GSM|none|0|CU-G7       ",
        // The alternative radio module is kept.
        "D.G1MDt1|D65|V22bis|G|GSM|none|0|CU-G7       ",
    };
    for (const char* t : cases) {
        SCOPED_TRACE(t);
        EXPECT_EQ(composed(t), t);
    }
    EXPECT_EQ(shown(CUView::kHardwareIdId), "D.G1");
    EXPECT_EQ(shown(CUView::kDeviceTypeId), "CU-G7       ");
}

TEST_F(ConfigurationCUViewTest, ASevenCharacterIdGetsTheModuleDigitAfterTheFill)
{
    open();
    EXPECT_EQ(composed("D.G1MDt|D65|V22bis|G|GSM|none|0|CU-G7       "),
              "D.G1MDt|D65|V22bis|G|GSM|none|0|CU-G7       ");
    EXPECT_EQ(view->getBgs3Digit(), "0");
    const int writes = pane.writes;
    pick(box(CUView::kChannel2Id), "CS//RS232");
    EXPECT_GT(pane.writes, writes);
    EXPECT_EQ(shown(CUView::kConfigurationIdId), "D.G2MDt0");
    EXPECT_EQ(shown(CUView::kHardwareIdId), "D.G2");
}

TEST_F(ConfigurationCUViewTest, ACombinationWithoutABoardChangesNothing)
{
    write("ViewModelCat", "ViewModelTrace", 1);
    ViewModelTracer::getInstance()->deleteInstance();
    Tracer* tracer = ViewModelTracer::getInstance()->getTracer();
    ASSERT_NE(tracer, nullptr);
    TraceRecorder lines;
    open();
    composed("D.G1MDt|D65|V22bis|G|GSM|none|0|CU-G7       ");
    tracer->attach(&lines);
    pick(box(CUView::kChannel2Id), "CS//RS485");
    tracer->detach(&lines);
    ViewModelTracer::getInstance()->deleteInstance();
    ASSERT_EQ(lines.lines().size(), 1u);
    EXPECT_NE(lines.lines()[0].find("no board for G GSM CS//RS485"), std::string::npos) << lines.lines()[0];
    EXPECT_EQ(shown(CUView::kConfigurationIdId), "D.G1MDt");
    EXPECT_EQ(shown(CUView::kHardwareIdId), "D.G1");
    EXPECT_EQ(shown(CUView::kDeviceTypeId), "CU-G7       ");
    // A text short of fields leaves the form as it is.
    const CString before = view->getValueString();
    view->refreshFromModel("D.A1mD|D10|V22bis|A|RS232|CS|0");
    EXPECT_EQ(view->getValueString(), before);
}

TEST_F(ConfigurationCUViewTest, APickedBaseTypeTakesItsBoardAndStays)
{
    const struct {
        const char* baseType;
        const char* hardware;
    } cases[] = {
        {"C", "D.M1"}, {"D", "D.40"}, {"G", "D.G1"}, {"J", "D.30"}, {"K", "D.33"},
        {"M", "D.50"}, {"N", "D.P1"}, {"S", "D.C1"}, {"T", "D.L1"}, {"U", "D.45"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.baseType);
        // A form of its own each, as the list's type-ahead joins letters.
        releaseForm();
        open();
        composed("D.A1mD|D10|V22bis|A|RS232|CS|0|CU-A1       ");
        // Typed, so that no base type on the way is picked.
        box(CUView::kBaseTypeId).setFocus();
        test::type(box(CUView::kBaseTypeId), c.baseType);
        test::pump();
        ASSERT_EQ(test::shownText(box(CUView::kBaseTypeId)), c.baseType);
        EXPECT_EQ(shown(CUView::kHardwareIdId), c.hardware);
        // The model's family of the written id is what the next fill shows.
        const std::vector<CString> written = valueText::split(model->getValueString());
        ASSERT_GE(written.size(), 4u);
        EXPECT_EQ(written[3], c.baseType);
        view->refreshFromModel(model->getValueString());
        EXPECT_EQ(view->getBaseTypeCode(), c.baseType);
    }
}

TEST_F(ConfigurationCUViewTest, TheBaseTypeSelectsTheGroupsOfFirmwareAndChannels)
{
    open();
    const struct {
        const char* text;
        int firmware;
        int channel1;
        int channel2;
    } cases[] = {
        {"D.A1mD|D10|V22bis|A|none|CS|0|", 0, 0, 6},
        {"D.A1mD|D10|V22bis|A|RS232|CS|0|", 0, 0, 0},
        {"D.A2mD|D10|V22bis|A|RS232|CS|1|", 0, 8, 6},
        {"D.B1mD|D10|V22bis|B|RS232|RS485|1|", 0, 8, 7},
        {"D.41mD|D20|V22bis|E|Ethernet|RS485|1|", 1, 5, 8},
        {"D.41mD|D20|V22bis|E|Ethernet|RS485|0|", 3, 5, 4},
        {"D.41mD|D20|V22bis|E|Ethernet|none|0|", 4, 5, 4},
        {"D.G1MDt|D65|V22bis|G|GSM|none|0|", 6, 5, 3},
        {"D.30mD|D10|V22bis|J|PSTN|none|0|", 0, 2, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        view->refreshFromModel(c.text);
        EXPECT_EQ(box(CUView::kFirmwareId).getCurrentGroup(), c.firmware);
        EXPECT_EQ(box(CUView::kChannel1Id).getCurrentGroup(), c.channel1);
        EXPECT_EQ(box(CUView::kChannel2Id).getCurrentGroup(), c.channel2);
    }
}

TEST_F(ConfigurationCUViewTest, ALateFirmwareFixesTheProtocols)
{
    open().enableControls(true);
    view->refreshFromModel("D.A1md|D10|V22bis|A|RS232|CS|0|");
    EXPECT_TRUE(view->item(CUView::kIecOnlyId)->isEnabled());
    EXPECT_TRUE(view->isChecked(CUView::kIecOnlyId));
    view->refreshFromModel("D.G1MDt|D65|V22bis|G|GSM|none|0|");
    EXPECT_TRUE(view->isChecked(CUView::kDlmsId));
    EXPECT_FALSE(view->item(CUView::kDlmsId)->isEnabled());
    EXPECT_FALSE(view->item(CUView::kIecOnlyId)->isEnabled());
}

TEST_F(ConfigurationCUViewTest, TheTreeSwitchLeavesTheFormAlone)
{
    CUView& v = open();
    const CString before = v.getValueString();
    const int writes = pane.writes;
    v.switchConfiguration("D72");
    test::pump();
    EXPECT_EQ(pane.writes, writes);
    EXPECT_EQ(v.getValueString(), before);
}

TEST_F(ConfigurationCUViewTest, AReadOnlyModelDisablesEveryInput)
{
    CUView& v = open("TYPE=READONLY");
    v.enableControls(true);
    int inputs = 0;
    EXPECT_EQ(enabledInputs(v, {CUView::kHardwareIdId, CUView::kConfigurationIdId}, inputs), std::vector<int>());
    EXPECT_GT(inputs, 5);
}

} // namespace
