/*
 * Checks the Plyma configuration form on models of a chosen firmware. plymaModel() builds and
 * prepares the model, settledForm() puts a form on it and clears the report counter, and the tests
 * then either push texts made by plyma() into the form or pick entries as a user would. Refreshes
 * must leave pane.writes at 0, while a pick or a firmware switch must report once, however many
 * lists it changes. The view is a local of each test and so is gone before TearDown releases the
 * model and the root.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/framework/ViewMaskElement.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationChange.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationPlymaModel.h"
#include "views/forms/configuration/ConfigurationPlymaView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

using PlymaView = ConfigurationPlymaView;
using PlymaModel = ConfigurationPlymaModel;

// Firmware, id, network, accuracy, voltage, Ib, rate selection, rate
// switching, invert, measuring method, Imax, volts, R2, breaker,
// antitampering, pulse constant, meter type.
CString plyma(const char* firmware, const char* middle = "1|3|0|2|1|1|1|2|1|230|1000|1|1|1000")
{
    // The text has 17 fields: firmware at 0, the id at 1, the 14 of middle from 2 on and the type
    // name at 16. A field of middle thus has its position there plus 2: the volts, tenth in
    // middle, are field 11.
    return CString(firmware) + "|M.MA2CBa|" + middle + "|TypeName";
}

class ConfigurationPlymaViewTest : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        root = std::make_unique<RootViewModel>(dd.get(), "", false);
    }
    // Posted work runs while the model and the root still exist. The mask elements are deleted
    // last, since the model was handed their plain pointers.
    void TearDown() override
    {
        runPostedConfigurationWork();
        model.reset();
        root.reset();
        for (ViewMaskElement* e : masks)
            delete e;
        FormFixture::TearDown();
    }
    // The model is owned by the fixture, and the reference holds until the next call or the
    // teardown. The designation set here differs from the id in plyma(), so a composed text must
    // carry the id it was given.
    PlymaModel& plymaModel(const char* version = "M40")
    {
        identity("M.FA1ICa", version);
        ModelInfo info(dd.get());
        EXPECT_TRUE(info.setReferences("CFG01!PRV01", false, false));
        model = std::make_unique<PlymaModel>(info, "TITLE=Configuration", root.get());
        model->releaseNotifications();
        model->prepare(false);
        return *model;
    }
    // Reports made while the form settles are pumped through and dropped, so a test counts just
    // those it causes.
    std::unique_ptr<PlymaView> settledForm(PlymaModel& m)
    {
        auto v = form<PlymaView>(m);
        test::pump();
        pane.writes = 0;
        return v;
    }
    static std::string field(const CString& text, std::size_t i) { return valueText::field(text, i).GetString(); }
    bool shown(PlymaView& v, int id) { return v.item(id)->isVisible(); }

    std::unique_ptr<RootViewModel> root;
    std::unique_ptr<PlymaModel> model;
    std::vector<ViewMaskElement*> masks;
};

TEST_F(ConfigurationPlymaViewTest, TextsComposeBackAsTheyWereShown)
{
    auto v = settledForm(plymaModel());
    ASSERT_TRUE(v);
    // The texts cover three firmwares and different networks and rates. The last has an empty id
    // and an empty type name, which must come back empty with their bars kept.
    for (const CString& t : {plyma("M40", "2|3|6|2|1|1|1|2|1|230|1000|1|1|1000"),
                             plyma("M40", "2|0|8|0|0|0|0|1|0|240|500|0|0|500"),
                             plyma("M13", "1|1|2|3|1|0|0|0|2|240|1000|0|0|1000"),
                             plyma("M12", "0|2|4|1|1|1|1|0|1|220|1000|0|0|1000"),
                             CString("M40||2|3|6|2|1|1|1|2|1|230|1000|1|1|1000|")}) {
        v->refreshFromModel(t);
        EXPECT_EQ(v->getValueString(), t);
    }
    EXPECT_EQ(pane.writes, 0) << "a refresh reports nothing";
}

TEST_F(ConfigurationPlymaViewTest, TheFirmwareDecidesGroupsAndFeatures)
{
    struct Case {
        const char* firmware;
        int network;
        int imax;
        int rates;
        bool breaker;
        bool later; // antitampering and pulse output
    };
    auto v = settledForm(plymaModel());
    ASSERT_TRUE(v);
    for (const Case& c : {Case{"M12", 0, 0, 0, false, false}, Case{"M13", 0, 0, 0, true, false},
                          Case{"M14", 0, 0, 1, true, false}, Case{"M40", 1, 1, 0, true, true},
                          Case{"X99", 0, 0, 0, false, false}}) {
        SCOPED_TRACE(c.firmware);
        // The breaker field is 0 in this text, so the Imax group shows what the firmware alone
        // decides: 0 up to M14 and 1 on M40.
        v->refreshFromModel(plyma(c.firmware, "1|3|0|2|1|1|1|2|1|230|1000|0|1|1000"));
        EXPECT_EQ(v->groupBox(PlymaView::kNetworkId)->getCurrentGroup(), c.network);
        EXPECT_EQ(v->groupBox(PlymaView::kMaximumCurrentId)->getCurrentGroup(), c.imax);
        EXPECT_EQ(v->groupBox(PlymaView::kRateSelectionId)->getCurrentGroup(), c.rates);
        EXPECT_EQ(shown(*v, PlymaView::kBreakerId), c.breaker);
        EXPECT_EQ(shown(*v, PlymaView::kAntitamperingId), c.later);
        EXPECT_EQ(shown(*v, PlymaView::kPulseOutputId), c.later);
    }
    // Relies on X99 being the last case of the loop, as the form still holds that text.
    EXPECT_EQ(field(v->getValueString(), 0), "M12") << "an unknown version shows the first";
    // The breaker restricts Imax to 60 A and 80 A on any firmware.
    v->refreshFromModel(plyma("M13", "1|3|0|2|1|1|1|2|2|230|1000|1|0|1000"));
    EXPECT_EQ(v->groupBox(PlymaView::kMaximumCurrentId)->getCurrentGroup(), 1);
}

TEST_F(ConfigurationPlymaViewTest, TheNetworkAndRatesNarrowTheOtherLists)
{
    auto v = settledForm(plymaModel("M13"));
    ASSERT_TRUE(v);
    v->refreshFromModel(plyma("M13", "1|3|0|2|1|1|1|2|0|230|1000|0|0|1000"));
    EXPECT_EQ(offered(*v->groupBox(PlymaView::kVoltageId)), "3x230/400 V~3x220/380 V~3x240/415 V");
    // One pick of the network changes the voltage list and the measuring methods with it, and
    // still makes a single report.
    pick(*v->groupBox(PlymaView::kNetworkId), "0");
    EXPECT_EQ(offered(*v->groupBox(PlymaView::kVoltageId)), "3x230 V~3x220 V~3x240 V");
    EXPECT_EQ(offered(*v->groupBox(PlymaView::kMeasuringMethodId)), "Mode A (vectorial)");
    EXPECT_EQ(pane.writes, 1);

    pick(*v->groupBox(PlymaView::kVoltageId), "5");
    // Picking the voltage entry also fills the separate volts field of the text, 240 for entry 5.
    EXPECT_EQ(field(model->getValueString(), 11), "240");

    // Single rate: no switching and no inverted signal.
    pick(*v->groupBox(PlymaView::kRateSelectionId), "0");
    EXPECT_FALSE(shown(*v, PlymaView::kRateSwitchingId));
    EXPECT_FALSE(shown(*v, PlymaView::kInvertId));
    // The inverted signal was 1 in the text filled in above. Hiding its control is not enough, the
    // composed field has to fall to 0 too.
    EXPECT_EQ(field(v->getValueString(), 8), "0");
    pick(*v->groupBox(PlymaView::kRateSelectionId), "1");
    EXPECT_TRUE(shown(*v, PlymaView::kInvertId));
}

TEST_F(ConfigurationPlymaViewTest, SwitchingTheConfigurationReportsOnce)
{
    auto v = settledForm(plymaModel("M13"));
    ASSERT_TRUE(v);
    // The switch is called through the base class of the configuration views, so the form's own
    // handling must be reached from there.
    ConfigurationBaseView& asTree = *v;
    asTree.switchConfiguration("M40");
    test::pump();
    EXPECT_EQ(v->groupBox(PlymaView::kFirmwareId)->getValue(), "M40");
    EXPECT_EQ(pane.writes, 1);
    EXPECT_EQ(field(model->getValueString(), 0), "M40");
}

TEST_F(ConfigurationPlymaViewTest, AReadOnlyModelLocksEveryInput)
{
    PlymaModel& m = plymaModel();
    auto* e = new ViewMaskElement(0);
    // An element that allows neither reading nor writing locks the model. It is put in before the
    // form is made, so the form meets a locked model from the start, and the fixture keeps the
    // pointer to delete it.
    e->setReadWrite(false, false);
    masks.push_back(e);
    m.insertMaskElement(e, -1);
    auto v = settledForm(m);
    ASSERT_TRUE(v);
    // The ids are checked whether or not the control is shown at the moment, so a hidden one may
    // not be left enabled either.
    for (int id : {PlymaView::kFirmwareId, PlymaView::kNetworkId, PlymaView::kAccuracyId, PlymaView::kVoltageId,
                   PlymaView::kBasicCurrentId, PlymaView::kMaximumCurrentId, PlymaView::kRateSelectionId,
                   PlymaView::kRateSwitchingId, PlymaView::kInvertId, PlymaView::kMeasuringMethodId, PlymaView::kR2Id,
                   PlymaView::kPulseOutputId, PlymaView::kBreakerId, PlymaView::kAntitamperingId,
                   PlymaView::kFrequencyId, PlymaView::kConfigurationIdId})
        EXPECT_FALSE(v->item(id)->isEnabled()) << id;
}

} // namespace
