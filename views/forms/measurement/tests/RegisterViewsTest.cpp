/*
 * Exercises the energy and demand register forms by picking from their boxes and comparing the
 * model's value text, the enabled state of the controls and their positions. SetUp describes a
 * classic meter, some tests replace it, and energy and demand then make the models the forms are
 * built on. The value text of an energy register holds quantity, integration, primary or
 * secondary, signal and rate, in that order. A form refers to its model, so the model has to
 * outlive it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/DemandRegisterModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/EnergyRegisterModel.h"
#include "views/forms/measurement/DemandRegisterView.h"
#include "views/forms/measurement/EnergyRegisterView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

class RegisterViewsTest : public FormFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first; the meter, the register's name and the active objects
        // are then laid on top of it.
        FormFixture::SetUp();
        meter(classic({{5, 'C'}, {6, 'P'}, {12, 'O'}}, "B33"));
        text("ERG07.DynamicName.0")->setValue("0101010801FF");
        dd->getHelper()->activation().setObjectsActive("MQT01,MQT02,MQT03,MQT04,CTS01,CTS02");
    }
    // The value is set after the model is made, and by default uses CTS01 at rate 1, so a test can
    // see signal and rate being forced to something else.
    std::unique_ptr<EnergyRegisterModel> energy(const char* type, const char* value = "MQT01|0|0|CTS01|1")
    {
        const std::string spec = std::string("TITLE=Energy|TYPE=") + type +
                                 "|MEASURED=MQT01,MQT02,MQT03,MQT04|SIGNALS=ALW01,CTS01,CTS02";
        auto m = make<EnergyRegisterModel>("ERG07", spec.c_str());
        m->setValueString(value);
        return m;
    }
    std::unique_ptr<DemandRegisterModel> demand()
    {
        // The register's own parameters are filled before the model is made; its first value text,
        // "MQT01|CTS01|0", shows the control signal written here.
        text("MDR01.DynamicName.0")->setValue("0101010600FF");
        text("MDR01.ControlSignal.0")->setValue("CTS01");
        text("MDR01.ObservedRegister.0")->setValue("CAD01");
        dd->getHelper()->activation().setObjectsActive("CAD01,CAD02,MQT01,MQT02");
        return make<DemandRegisterModel>("MDR01!CDR01",
                                         "TITLE=Maximum demand|MEASURED=MQT01,MQT02|SIGNALS=ALW01,CTS01,CTS02");
    }
    static std::string field(const NodeModel& m, size_t i)
    {
        const std::vector<CString> fields = valueText::split(m.getValueString());
        return i < fields.size() ? fields[i].GetString() : "<none>";
    }
    static int top(EnergyRegisterView& v, int id) { return v.item(id)->getRect().top; }
};

TEST_F(RegisterViewsTest, SecondaryValuesRunAlwaysAtRateZero)
{
    // The scaler is written and the helper refreshed before the form is built, as the choices it
    // offers are checked right after.
    number("PRV01.MeasurementScaler.0")->setValue64(0);
    dd->refreshHelper();
    auto m = energy("SECONDARY");
    auto v = form<EnergyRegisterView>(*m);
    ASSERT_TRUE(v);
    ASSERT_EQ(offered(v->getPrimary()), "primary~secondary");
    ASSERT_TRUE(v->getRate().isEnabled());

    // One pick changes three fields: "1" for secondary goes into field 2, the signal moves from
    // CTS01 to ALW01 and the rate from 1 to 0. The rate is then locked.
    pick(v->getPrimary(), "1");
    EXPECT_EQ(field(*m, 2), "1");
    EXPECT_EQ(field(*m, 3), "ALW01");
    EXPECT_EQ(field(*m, 4), "0");
    EXPECT_EQ(test::shownText(v->getRate()), "0");
    EXPECT_FALSE(v->getRate().isEnabled());

    // Going back to primary must release the rate and the signal again.
    pick(v->getPrimary(), "0");
    EXPECT_EQ(field(*m, 2), "0");
    EXPECT_TRUE(v->getRate().isEnabled());
    EXPECT_TRUE(v->getSignal().isEnabled());
}

TEST_F(RegisterViewsTest, ADistortionRegisterOffersRateZeroAndLocksEverything)
{
    // Distortion registers come with a configuration pair of the A option.
    meter(pair({{23, 'A'}}, "H03"));
    auto m = energy("A_THD", "MQT01|0|0|ALW01|0");
    ASSERT_TRUE(m->isAvailable());
    auto v = form<EnergyRegisterView>(*m);
    ASSERT_TRUE(v);
    EXPECT_NE(offered(v->getRate()).find("0"), std::string::npos);
    EXPECT_EQ(test::shownText(v->getRate()), "0");
    for (Window* box : {static_cast<Window*>(&v->getQuantity()), static_cast<Window*>(&v->getIntegration()),
                        static_cast<Window*>(&v->getPrimary()), static_cast<Window*>(&v->getSignal()),
                        static_cast<Window*>(&v->getRate())})
        EXPECT_FALSE(box->isEnabled()) << box->getId();
    // The group check box is optional, so a null pointer is accepted here.
    if (Button* group = v->getGroupCheckBox())
        EXPECT_FALSE(group->isEnabled());
}

TEST_F(RegisterViewsTest, OnFamilyITheRowsCloseUp)
{
    // The rows are listed from top to bottom as they must appear. The integration row is missing
    // in both cases, and the primary row as well when the meter has no primary values.
    struct Case {
        bool primaryValues;
        std::vector<int> rows;
    } cases[] = {
        {false, {EnergyRegisterView::kQuantityId, EnergyRegisterView::kSignalId, EnergyRegisterView::kRateId}},
        {true,
         {EnergyRegisterView::kQuantityId, EnergyRegisterView::kPrimaryId, EnergyRegisterView::kSignalId,
          EnergyRegisterView::kRateId}},
    };
    auto m = energy("SECONDARY");
    auto classicForm = form<EnergyRegisterView>(*m);
    ASSERT_TRUE(classicForm);
    // Holds the tops of the first four rows of the classic form as a yardstick. Without primary
    // values quantity, signal and rate must take slots 0, 1 and 2; with them the rate moves down
    // to slot 3.
    std::vector<int> slots;
    for (int id : {EnergyRegisterView::kQuantityId, EnergyRegisterView::kIntegrationId, EnergyRegisterView::kPrimaryId,
                   EnergyRegisterView::kSignalId})
        slots.push_back(top(*classicForm, id));
    const int height = classicForm->getContentDialog()->getClientRect().height();
    const auto editorGap = [](EnergyRegisterView& v) {
        return v.getIdEditor().getRect().top - v.item(EnergyRegisterView::kFrameId)->getRect().bottom;
    };
    const int gap = editorGap(*classicForm);
    // The measured form is removed before the meter is changed, while the model stays and serves
    // the forms built in the loop.
    classicForm.reset();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.primaryValues);
        // A '2' at 3 gives a family-I meter primary values.
        meter(familyI(c.primaryValues ? std::initializer_list<std::pair<int, char>>{{3, '2'}}
                                      : std::initializer_list<std::pair<int, char>>{},
                      "I05"));
        ASSERT_EQ(dd->getHelper()->hasPrimaryValues(), c.primaryValues);
        auto v = form<EnergyRegisterView>(*m);
        ASSERT_TRUE(v);
        EXPECT_FALSE(v->item(EnergyRegisterView::kIntegrationId)->isVisible());
        EXPECT_EQ(v->item(EnergyRegisterView::kPrimaryId)->isVisible(), c.primaryValues);
        for (size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(top(*v, c.rows[i]), slots[i]) << "row " << i;
        // The distance between label and box must be the same in the moved rate row as in the
        // quantity row, which shows that both moved by the same amount.
        EXPECT_EQ(top(*v, EnergyRegisterView::kRateLabelId) - top(*v, EnergyRegisterView::kRateId),
                  top(*v, EnergyRegisterView::kQuantityLabelId) - top(*v, EnergyRegisterView::kQuantityId))
            << "labels go with their boxes";
        EXPECT_LT(v->getContentDialog()->getClientRect().height(), height);
        EXPECT_EQ(editorGap(*v), gap) << "the identification editor follows the frame up";
        EXPECT_EQ(field(*m, 1), "0") << "family I integrates continuously";
    }
}

TEST_F(RegisterViewsTest, DemandRegisterFieldsRoundTrip)
{
    auto m = demand();
    ASSERT_EQ(m->getValueString(), "MQT01|CTS01|0");
    auto v = form<DemandRegisterView>(*m);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->getValueString(), m->getValueString());
    pick(v->getQuantity(), "MQT02");
    pick(v->getSignal(), "ALW01");
    EXPECT_EQ(m->getValueString(), "MQT02|ALW01|0");
    // Two picks give two writes, so neither choice is reported twice.
    EXPECT_EQ(pane.writes, 2);
    EXPECT_TRUE(v->getMaximumEditor().isVisible());
    EXPECT_TRUE(v->getCumulativeEditor().isVisible());
}

// A register's identification string typed into the form's editor lands in
// that register's object, never in the form's value text.
TEST_F(RegisterViewsTest, TheIdentificationStringTypedInTheFormReachesTheRegister)
{
    // The two forms have different types, so each row brings its own way to build the form and to
    // reach its editor. The casts are valid because both functions of a row name the same view
    // type.
    struct Case {
        const char* object;
        std::function<GeneralEditID&(GroupView&)> editor;
        std::function<std::unique_ptr<GroupView>()> make;
    };
    // Kept outside the functions that build the forms, because the form they return goes on using
    // it.
    std::unique_ptr<NodeModel> model;
    const Case cases[] = {
        {"ERG07", [](GroupView& v) -> GeneralEditID& { return static_cast<EnergyRegisterView&>(v).getIdEditor(); },
         [&] {
             model = energy("NORMAL");
             return std::unique_ptr<GroupView>(form<EnergyRegisterView>(*model));
         }},
        {"CDR01",
         [](GroupView& v) -> GeneralEditID& { return static_cast<DemandRegisterView&>(v).getCumulativeEditor(); },
         [&] {
             model = demand();
             return std::unique_ptr<GroupView>(form<DemandRegisterView>(*model));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        const std::string path = std::string(c.object) + ".IdString.0";
        text(path.c_str())->setValue("7.8.0");
        auto v = c.make();
        ASSERT_TRUE(v);
        GeneralEditID& e = c.editor(*v);
        ASSERT_TRUE(e.isVisible());
        EXPECT_EQ(test::shownText(*e.getItem(GeneralEditID::kEditId)), "7.8.0");
        const CString before = model->getValueString();
        const int writes = pane.writes;
        // Typed with spaces, the string is shown as "7.8.1". The stored form is worked out by
        // storedIdString for the same object, and neither the value text nor the write count may
        // change.
        retype(*e.getItem(GeneralEditID::kEditId), "7 . 8 . 1");
        EXPECT_EQ(text(path.c_str())->getValue(), storedIdString("7 . 8 . 1", c.object));
        EXPECT_EQ(test::shownText(*e.getItem(GeneralEditID::kEditId)), "7.8.1");
        EXPECT_EQ(model->getValueString(), before);
        EXPECT_EQ(pane.writes, writes) << "the form reports no change of its own";
        // The form goes first, as it was built on the model.
        v.reset();
        model.reset();
    }
}

} // namespace
