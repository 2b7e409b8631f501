#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/framework/ViewMaskElement.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationBelmoraModel.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationChange.h"
#include "views/forms/configuration/ConfigurationBelmoraView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

using BelmoraView = ConfigurationBelmoraView;
using BelmoraModel = ConfigurationBelmoraModel;

class ConfigurationBelmoraViewTest : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        root = std::make_unique<RootViewModel>(dd.get(), "", false);
    }
    void TearDown() override
    {
        runPostedConfigurationWork();
        model.reset();
        root.reset();
        for (ViewMaskElement* e : masks)
            delete e;
        FormFixture::TearDown();
    }
    BelmoraModel& belmora(const char* version = "T24")
    {
        identity("T.FG0A00", version);
        ModelInfo info(dd.get());
        EXPECT_TRUE(info.setReferences("CFG01!SOT02!SVP01", false, false));
        model = std::make_unique<BelmoraModel>(info, "TITLE=Configuration", root.get());
        root->setConfigurationModel(model.get());
        model->releaseNotifications();
        model->prepare(false);
        return *model;
    }
    std::unique_ptr<BelmoraView> settledForm(BelmoraModel& m)
    {
        auto v = form<BelmoraView>(m);
        test::pump();
        pane.writes = 0;
        return v;
    }
    static std::string field(const CString& text, std::size_t i) { return valueText::field(text, i).GetString(); }
    int group(BelmoraView& v, int id) { return v.groupBox(id)->getCurrentGroup(); }
    bool shown(BelmoraView& v, int id) { return v.item(id)->isVisible(); }

    std::unique_ptr<RootViewModel> root;
    std::unique_ptr<BelmoraModel> model;
    std::vector<ViewMaskElement*> masks;
};

TEST_F(ConfigurationBelmoraViewTest, TextsComposeBackAsTheyWereShown)
{
    auto v = settledForm(belmora());
    ASSERT_TRUE(v);
    for (const CString& t : {CString("F|P|2|T00|A|0|1|0|0|0|0|0|T.FG0A00|Name"),
                             CString("M|G|2|T24|D|1|0|0|1|0|2|s|06.MG2D100Bp2s|Name"),
                             CString("M|G|2|T21|B|0|2|1|0|1|0|0||"),
                             CString("C|P|2|T05|D|1|0|0|1|1|1|0|0X.0G2D100bP10|Name")}) {
        v->refreshFromModel(t);
        EXPECT_EQ(v->getValueString(), t);
    }
    // The remote interface follows the firmware line.
    v->refreshFromModel("F|P|2|T20|A|0|0|0|0|0|0|0|T.FG0A00|Name");
    EXPECT_EQ(field(v->getValueString(), 1), "G");
    EXPECT_EQ(offered(*v->groupBox(BelmoraView::kRemoteId)), "GSM/GPRS");
    EXPECT_EQ(pane.writes, 0) << "a refresh reports nothing";
}

TEST_F(ConfigurationBelmoraViewTest, TheFirmwareNumberDecidesTheGroups)
{
    struct Case {
        const char* firmware;
        const char* inputs;
        int connection, local, inputGroup, digital, outputs, outputControl, tariff, remote, alert;
        bool shown;
    };
    const Case cases[] = {
        {"T00", "0", 0, 0, 0, 0, 2, 0, 2, 0, 1, false}, {"T20", "1", 0, 0, 0, 0, 0, 0, 1, 1, 0, false},
        {"T01", "0", 1, 1, 0, 0, 1, 1, 2, 0, 1, true},  {"T23", "1", 1, 2, 0, 0, 0, 0, 3, 1, 0, true},
        {"T22", "0", 2, 2, 1, 1, 2, 3, 2, 1, 1, true},  {"T24", "0", 3, 2, 0, 0, 1, 1, 2, 1, 0, true},
        {"T05", "0", 4, 2, 0, 0, 1, 1, 2, 0, 1, true},  {"T25", "0", 4, 2, 0, 0, 1, 1, 2, 1, 0, true},
    };
    auto v = settledForm(belmora());
    ASSERT_TRUE(v);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firmware);
        v->refreshFromModel(CString("M|G|2|") + c.firmware + "|D|" + c.inputs + "|1|1|1|1|0|0|id|Name");
        EXPECT_EQ(group(*v, BelmoraView::kConnectionId), c.connection);
        EXPECT_EQ(group(*v, BelmoraView::kLocalId), c.local);
        EXPECT_EQ(group(*v, BelmoraView::kInputsId), c.inputGroup);
        EXPECT_EQ(group(*v, BelmoraView::kDigitalInputId), c.digital);
        EXPECT_EQ(group(*v, BelmoraView::kOutputsId), c.outputs);
        EXPECT_EQ(group(*v, BelmoraView::kOutputControlId), c.outputControl);
        EXPECT_EQ(group(*v, BelmoraView::kTariffId), c.tariff);
        EXPECT_EQ(group(*v, BelmoraView::kRemoteId), c.remote);
        EXPECT_EQ(group(*v, BelmoraView::kAlertId), c.alert);
        for (int id : {BelmoraView::kDisconnectorId, BelmoraView::kDemandId, BelmoraView::kDigitalInputId,
                       BelmoraView::kAlertLabelId})
            EXPECT_EQ(shown(*v, id), c.shown) << id;
    }
    // Numbers 3 and 6 to 19 leave every group but the firmware box's.
    v->refreshFromModel("M|G|2|T24|D|0|1|1|1|1|0|0|id|Name");
    const int connection = group(*v, BelmoraView::kConnectionId);
    v->refreshFromModel("M|G|2|T07|D|0|1|1|1|1|0|0|id|Name");
    EXPECT_EQ(group(*v, BelmoraView::kConnectionId), connection);
    EXPECT_EQ(group(*v, BelmoraView::kFirmwareId), 0);
}

TEST_F(ConfigurationBelmoraViewTest, SwitchingToT22PresetsItsOptionsAndReportsOnce)
{
    auto v = settledForm(belmora());
    ASSERT_TRUE(v);
    ConfigurationBaseView& asTree = *v;
    asTree.switchConfiguration("T22");
    test::pump();
    EXPECT_EQ(pane.writes, 1);
    const CString text = v->getValueString();
    EXPECT_EQ(field(text, 3), "T22");
    EXPECT_EQ(field(text, 0), "M");
    EXPECT_EQ(field(text, 4), "D");
    EXPECT_EQ(field(text, 7), "1");
    EXPECT_EQ(field(text, 8), "0");
    EXPECT_EQ(field(text, 9), "0");
    EXPECT_EQ(field(text, 10), "0");
    EXPECT_EQ(field(text, 11), "0");
}

TEST_F(ConfigurationBelmoraViewTest, APickOfTheFirmwareSwitchesTheConfiguration)
{
    auto v = settledForm(belmora());
    ASSERT_TRUE(v);
    pick(*v->groupBox(BelmoraView::kFirmwareId), "T25");
    EXPECT_EQ(field(model->getValueString(), 3), "T25");
    EXPECT_EQ(field(model->getValueString(), 4), "D");
    EXPECT_EQ(group(*v, BelmoraView::kConnectionId), 4);
}

TEST_F(ConfigurationBelmoraViewTest, AReadOnlyModelLocksEveryInput)
{
    BelmoraModel& m = belmora();
    auto* e = new ViewMaskElement(0);
    e->setReadWrite(false, false);
    masks.push_back(e);
    m.insertMaskElement(e, -1);
    auto v = settledForm(m);
    ASSERT_TRUE(v);
    for (int id : {BelmoraView::kConnectionId, BelmoraView::kRemoteId, BelmoraView::kTariffId, BelmoraView::kFirmwareId,
                   BelmoraView::kLocalId, BelmoraView::kInputsId, BelmoraView::kOutputsId,
                   BelmoraView::kOutputControlId, BelmoraView::kDisconnectorId, BelmoraView::kDemandId,
                   BelmoraView::kDigitalInputId, BelmoraView::kAlertId, BelmoraView::kConfigurationIdId})
        EXPECT_FALSE(v->item(id)->isEnabled()) << id;
}

} // namespace
