// The identification-string editors the monitor and register forms embed:
// each bound to its object, and what the user types there reaches that
// object, never the form's value text.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "viewmodelcat/resourcemodelbased/measurement/CoincidentalDemandRegisterModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/CurrentMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/DemandMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/OperatingTimeModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/PowerFactorMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/VoltageMonitorModel.h"
#include "views/forms/measurement/CoincidentalDemandRegisterView.h"
#include "views/forms/monitors/CurrentMonitorView.h"
#include "views/forms/monitors/DemandMonitorView.h"
#include "views/forms/monitors/OperatingTimeView.h"
#include "views/forms/monitors/PowerFactorMonitorView.h"
#include "views/forms/monitors/VoltageMonitorView.h"
#include "views/forms/tests/ScriptedModel.h"

namespace {

// The cases describe how to build a form and how to reach an editor as functions, so that one loop
// can run over forms of different classes. The fixture owns the model of the form under test, and
// the loop owns the form.
class MonitorIdEditorsTest : public ScriptedFormTest {
protected:
    // A form over a scripted model that the case keeps alive.
    template <class View, class Model>
    std::function<std::unique_ptr<GroupView>()> maker(const char* references, const char* text)
    {
        // Nothing is built until the function is called, so the meter and the part values set in
        // the loop are in place by then. It keeps the two text pointers as they are, so the texts
        // must outlive it; the cases pass literals and constants.
        return [this, references, text] {
            auto m = scripted<Model>(references, "TITLE=Form", text);
            auto v = form<View>(*m);
            // Moving the pointer does not move the model, so the form's reference to it stays
            // valid. The assignment destroys a model still held from an earlier case, which is why
            // the loops let go of the form before the next one is made.
            model = std::move(m);
            return std::unique_ptr<GroupView>(std::move(v));
        };
    }
    // Turns a getter of one view class into a function over any GroupView. The cast is not checked
    // at run time, so a case must pair it with a maker of the same View.
    template <class View>
    static std::function<GeneralEditID&(GroupView&)> editorOf(GeneralEditID& (View::*get)())
    {
        return [get](GroupView& v) -> GeneralEditID& { return (static_cast<View&>(v).*get)(); };
    }
    // The same for views with several editors, with the index fixed when the case is written.
    template <class View>
    static std::function<GeneralEditID&(GroupView&)> editorOf(GeneralEditID& (View::*get)(size_t), size_t i)
    {
        return [get, i](GroupView& v) -> GeneralEditID& { return (static_cast<View&>(v).*get)(i); };
    }
    // An editor bound to no object gives "", which the cases can therefore expect like any name.
    static std::string boundTo(const GeneralEditID& e) { return e.getObject() ? e.getObject()->getName().GetString() : ""; }

    // Objects whose availability follows their logical name.
    void activate(std::initializer_list<const char*> names)
    {
        // Every object gets the same logical name, since the tests need it only to be present.
        for (const char* name : names)
            text((std::string(name) + ".DynamicName.0").c_str())->setValue("0100010800FF");
    }

    // Holds the model while the form made from it is in use. Reset it only after the form is gone.
    std::unique_ptr<NodeModel> model;
};

// Shared by the current and voltage monitor cases. Editor index 2 of the current form is bound to
// IDN01 and index 4 of the voltage form to IDN03, the entries at those places of this list when
// counted from 0.
constexpr const char* kCounters = "IMC01!IMC02!IDN01!IDN02!IDN03!IVV01!CFG01.NominalVoltage.0";

TEST_F(MonitorIdEditorsTest, TheIdentificationStringTypedInTheFormReachesItsObject)
{
    // One row per form: the object expected behind the editor, the way to the editor, and the way
    // to make the form.
    struct Case {
        const char* what;
        const char* object;
        std::function<GeneralEditID&(GroupView&)> editor;
        std::function<std::unique_ptr<GroupView>()> make;
    };
    const Case cases[] = {
        {"operating time", "OTR01", editorOf<OperatingTimeView>(&OperatingTimeView::getIdEditor),
         maker<OperatingTimeView, OperatingTimeModel>("OTR01", "ALW01|1|0")},
        {"current monitor, L3", "IDN01", editorOf<CurrentMonitorView>(&CurrentMonitorView::getCounterEditor, 2),
         maker<CurrentMonitorView, CurrentMonitorModel>(kCounters, "250|100|10|0")},
        {"voltage monitor, under L2", "IDN03", editorOf<VoltageMonitorView>(&VoltageMonitorView::getCounterEditor, 4),
         maker<VoltageMonitorView, VoltageMonitorModel>(kCounters, "230|0|115|80|50|0")},
    };
    meter(classic({{2, 'M'}}, "B32"));
    // Of the objects in these cases, only the operating time's is given a logical name here.
    activate({"OTR01"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = std::string(c.object) + ".IdString.0";
        // Set before the form is made, so that the editor can be seen to start with the object's
        // text.
        text(path.c_str())->setValue("7.8.0");
        auto v = c.make();
        ASSERT_TRUE(v);
        GeneralEditID& e = c.editor(*v);
        EXPECT_EQ(boundTo(e), c.object);
        ASSERT_TRUE(e.isVisible());
        ui::Window& field = *e.getItem(GeneralEditID::kEditId);
        EXPECT_EQ(ui::test::shownText(field), "7.8.0");
        // The value text and the write count are taken just before typing, so the checks below see
        // only what the typing caused.
        const CString before = v->getValueString();
        const int writes = pane.writes;
        // The spaces are typed on purpose. The field must show "7.8.1" afterwards, and the object
        // must hold what storedIdString gives for the typed text and this object.
        retype(field, "7 . 8 . 1");
        EXPECT_EQ(text(path.c_str())->getValue(), storedIdString("7 . 8 . 1", c.object));
        EXPECT_EQ(ui::test::shownText(field), "7.8.1");
        EXPECT_EQ(v->getValueString(), before);
        EXPECT_EQ(pane.writes, writes) << "the form reports no change of its own";
        // The form goes before the model it refers to, and both go before the next case sets a
        // value and builds its own.
        v.reset();
        model.reset();
    }
}

// Forms whose objects carry no identification string on the catalogue
// meter: each editor is bound to the object its place stands for, and the
// P/Q/R family drops the counter's editor.
TEST_F(MonitorIdEditorsTest, EachEditorIsBoundToTheObjectOfItsPlace)
{
    // An empty object name means that the editor must be bound to nothing, and shown tells whether
    // it must be visible. The two are checked separately, since an editor can be hidden and still
    // bound.
    struct Editor {
        std::function<GeneralEditID&(GroupView&)> get;
        const char* object;
        bool shown;
    };
    struct Case {
        const char* what;
        Identity meter;
        std::function<std::unique_ptr<GroupView>()> make;
        std::vector<Editor> editors;
    };
    // These four getters are shared by the classic and the P/Q/R case of the same form.
    const auto pfThreshold = editorOf<PowerFactorMonitorView>(&PowerFactorMonitorView::getThresholdEditor);
    const auto pfCounter = editorOf<PowerFactorMonitorView>(&PowerFactorMonitorView::getCounterEditor);
    const auto dmThreshold = editorOf<DemandMonitorView>(&DemandMonitorView::getThresholdEditor);
    const auto dmCounter = editorOf<DemandMonitorView>(&DemandMonitorView::getCounterEditor);
    // The P/Q/R family hides the counter's editor in both forms, but not in the same way. In the
    // power factor form it stays bound to PMC01, while in the demand monitor form it is bound to
    // no object.
    const Case cases[] = {
        {"power factor", classic({}, "B32"),
         maker<PowerFactorMonitorView, PowerFactorMonitorModel>("PMC01!PMT01!PFC01", "ALW01|32769|1|0"),
         {{pfThreshold, "PMT01", true}, {pfCounter, "PMC01", true}}},
        {"power factor, P/Q/R", familyPQR({}, "P05"),
         maker<PowerFactorMonitorView, PowerFactorMonitorModel>("PMC01!PMT01!PFC01", "ALW01|32769|1|0"),
         {{pfThreshold, "PMT01", true}, {pfCounter, "PMC01", false}}},
        {"demand monitor", classic({}, "B32"),
         maker<DemandMonitorView, DemandMonitorModel>("DMC01!DMT01", "CAD01|2|1.0|1|ALW01|1|0"),
         {{dmCounter, "DMC01", true}, {dmThreshold, "DMT01", true}}},
        {"demand monitor, P/Q/R", familyPQR({}, "P05"),
         maker<DemandMonitorView, DemandMonitorModel>("DMC01!DMT01", "CAD01|2|1.0|1|ALW01|1|0"),
         {{dmCounter, "", false}, {dmThreshold, "DMT01", true}}},
        {"coincidental demand", familyPQR({}, "P05"),
         maker<CoincidentalDemandRegisterView, CoincidentalDemandRegisterModel>("CDM01!CCM01", "||"),
         {{editorOf<CoincidentalDemandRegisterView>(&CoincidentalDemandRegisterView::getCdmEditor), "CDM01", true},
          {editorOf<CoincidentalDemandRegisterView>(&CoincidentalDemandRegisterView::getCcmEditor), "CCM01",
           true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The meter and the logical names come before make, which is where the form is created.
        // The names cover the objects of all the cases, so a case also sets some that its own form
        // does not use.
        meter(c.meter);
        activate({"PMC01", "PMT01", "DMC01", "DMT01", "CDM01", "CCM01"});
        auto v = c.make();
        ASSERT_TRUE(v);
        for (const Editor& e : c.editors) {
            // For the unbound editor this trace is empty, and the outer trace still names the
            // case.
            SCOPED_TRACE(e.object);
            GeneralEditID& editor = e.get(*v);
            EXPECT_EQ(boundTo(editor), e.object);
            EXPECT_EQ(editor.isVisible(), e.shown);
        }
        v.reset();
        model.reset();
    }
}

// Without L2 (two-phase meter, network F) the L2 counters' editors go and
// the editors below close up, each on the row above it.
TEST_F(MonitorIdEditorsTest, TheL2CountersRowsGoToTheEditorsBelow)
{
    const auto top = [](const GeneralEditID& e) { return e.getRect().top; };
    // Phase type 'F' is what takes L2 away, and it applies to both forms below.
    meter(classic({{2, 'F'}}, "B32"));
    {
        // The block ends the current monitor's form and model before the voltage monitor's are
        // made.
        auto m = scripted<CurrentMonitorModel>(kCounters, "TITLE=Overcurrent", "250|100|10|0");
        auto v = form<CurrentMonitorView>(*m);
        ASSERT_TRUE(v);
        const int l1 = top(v->getCounterEditor(0));
        EXPECT_TRUE(v->getCounterEditor(0).isVisible());
        EXPECT_FALSE(v->getCounterEditor(1).isVisible());
        EXPECT_TRUE(v->getCounterEditor(2).isVisible());
        EXPECT_FALSE(v->getCounterEditor(3).isVisible()) << "no neutral on network F";
        EXPECT_GT(top(v->getCounterEditor(2)), l1);
        // The L3 editor must sit on the row right after L1. With an editor 24 high, for example,
        // its top must be less than 44 below that of L1.
        EXPECT_LT(top(v->getCounterEditor(2)) - l1, v->getCounterEditor(0).getRect().height() + 20);
        // Less than half an editor's height may remain under the last visible editor, so the form
        // itself must have shrunk with its rows.
        EXPECT_LT(v->getContentDialog()->getRect().bottom - v->getCounterEditor(2).getRect().bottom,
                  v->getCounterEditor(2).getRect().height() / 2)
            << "the form ends below the L3 editor";
    }
    auto m = scripted<VoltageMonitorModel>(kCounters, "TITLE=Voltage Monitor", "230|0|115|80|50|0");
    auto v = form<VoltageMonitorView>(*m);
    ASSERT_TRUE(v);
    // Starts one above the first editor, so that the first pass of the loop meets both
    // comparisons: the distance is then exactly 1.
    int previous = top(v->getCounterEditor(0)) - 1;
    // Indexes 0 to 2 are the over counters of L1 to L3, and 3 to 5 the under counters. Leaving out
    // L2 drops 1 and 4, so the row after 0 is 2 and the row after 3 is 5.
    for (size_t i : {0u, 2u, 3u, 5u}) {
        SCOPED_TRACE(i);
        const GeneralEditID& e = v->getCounterEditor(i);
        EXPECT_TRUE(e.isVisible());
        EXPECT_GT(top(e), previous);
        EXPECT_LT(top(e) - previous, e.getRect().height() + 20) << "no gap where the L2 row was";
        // Each editor is measured against the visible one before it, so a gap anywhere in the
        // column is found, also between the over and under counters.
        previous = top(e);
    }
    EXPECT_FALSE(v->getCounterEditor(1).isVisible());
    EXPECT_FALSE(v->getCounterEditor(4).isVisible());
    EXPECT_LT(v->getContentDialog()->getRect().bottom - v->getCounterEditor(5).getRect().bottom,
              v->getCounterEditor(5).getRect().height() / 2)
        << "the form ends below the last editor";
}

} // namespace
