/*
 * Drives the general monitor form, which shows one editor for each kind of event, through a
 * scripted model. monitor() makes a model from a TYPE and a value text, form() builds the view on
 * it, and typeIn() or pickText() works a control of the active editor. Results are read from the
 * control, from the note beside it, and from the value text the view composes or the model was
 * last sent. Value texts are fields divided by bars, in the meter's units. Tests that depend on
 * the meter's version set the meter before they build the form.
 */
#include <gtest/gtest.h>

#include <string>

#include "viewmodelcat/resourcemodelbased/monitors/GeneralMonitorModel.h"
#include "views/forms/monitors/GeneralMonitorView.h"
#include "views/forms/tests/ScriptedModel.h"

using namespace ui;

namespace {

using GM = GeneralMonitorModel;
using Monitor = ScriptedModel<GeneralMonitorModel>;

// Without primary values (character 3) and not of variant T.
const Identity kPlain = familyPQR({}, "P05");
// Takes finer steps than kPlain for the unbalanced current: 0.123 is accepted here, where kPlain
// takes tenths only.
const Identity kVariantT = familyPQR({}, "Q01", 'Q');

class GeneralMonitorViewTest : public ScriptedFormTest {
protected:
    void SetUp() override
    {
        ScriptedFormTest::SetUp();
        // The percent thresholds are reckoned from these 230 V. 110 % is 253 V, which the
        // overvoltage event holds in tenths as 2530; 80 % is 184 V, which UV_CURRENT holds in
        // whole volts as 184.
        number("CFG01.NominalVoltage.0")->setValue64(230);
    }
    // Every type is bound to the same three references, the last of them the log DEL10. Tests that
    // need other objects, such as the log DEL12, call scripted() themselves.
    std::unique_ptr<Monitor> monitor(const char* type, const char* text)
    {
        return scripted<GeneralMonitorModel>("GMM01!GMM02!DEL10",
                                             ("TITLE=General Monitor|TYPE=" + std::string(type)).c_str(), text);
    }
    // Looks in the active editor alone, so a control of a hidden editor is not found even if its
    // id exists there.
    static Window& control(GeneralMonitorView& v, int id)
    {
        Window* w = v.activeEditor() ? v.activeEditor()->getItem(id) : nullptr;
        EXPECT_NE(w, nullptr) << id;
        return *w;
    }
    static std::string shown(GeneralMonitorView& v, int id) { return test::shownText(control(v, id)); }
    // Types over the control's text and leaves it with Tab.
    void typeIn(GeneralMonitorView& v, int id, const char* text)
    {
        Window& w = control(v, id);
        pane.activate();
        w.setFocus();
        test::pump();
        // Ctrl+A selects the old text, so that the typing replaces it instead of being added to
        // it.
        test::key(w, 'A', MOD_CONTROL);
        test::type(w, text);
        // Leaving the field is what makes the form take or refuse the text; until then the typing
        // stays as it is.
        test::key(w, VK_TAB);
        test::pump();
    }
};

// A threshold typed on its step is taken as it is and composed in the
// meter's units; one off it, finer than its places or beyond its range, is
// refused beside the field, never rounded onto the step: the field shows
// the threshold it held and the event composes it. A threshold the meter
// holds off the places shown composes as read while it is shown so.
TEST_F(GeneralMonitorViewTest, EachEditorShowsAndComposesTheMetersUnits)
{
    // Most current thresholds are held in 1/65536 A: 1.5 is 98304, and 0.1 gives 6553.6, sent as
    // 6553. OVERCURRENT and OVERERCURRENT_N hold hundredths instead, so 5.56 is 556 and 4.1 is
    // 410. The voltage events hold tenths of a volt: 115 % of 230 V is 264.5 V, sent as 2645.
    const struct {
        const char* type;
        // Null stands for the meter that pqr("P05") sets. There the neutral current takes 4.1,
        // while on kPlain it moves in steps of 1 and refuses 4.6.
        const Identity* meter;
        // The text has four fields, with the duration second and the log index fourth. UV_CURRENT
        // has the normal-mode current third and adds the battery-mode current as a fifth: 6554 is
        // shown as 100.0 mA and 16384 as 250 mA.
        const char* text;
        int id;
        // Some texts have few enough places and are still off the step: 0.012 for UNDERCURRENT
        // lies between 0.010 and 0.015.
        const char* typed;  // null: the text is composed as read
        const char* shown;  // what the control shows afterwards
        // A value that was not typed over must come back exactly as read, even where another is
        // shown alike: 6554 stays 6554 although a typed 0.1 sends 6553, and 2535 stays 2535
        // although it shows as 110 %. Two cases change a second field as well: a normal-mode
        // current of 300.4 lifts the battery-mode current to 19661, which is 300 mA, and a new
        // duration for PHASE_SEQUENCE turns the first field from 0 to 1.
        const char* sent;
        // Left out for a text that is taken, so those cases also check that no note appears.
        const char* note = ""; // the words beside the field
    } cases[] = {
        {"ERG_FLOW", &kPlain, "98304|60|0|1", GMM_EnergyFlow::kCurrentId, nullptr, "1.5", "98304|60|0|1"},
        {"ERG_FLOW", &kPlain, "98304|60|0|1", GMM_EnergyFlow::kCurrentId, "0.1", "0.1", "6553|60|0|1"},
        {"ERG_FLOW", &kPlain, "6554|60|0|1", GMM_EnergyFlow::kCurrentId, nullptr, "0.1", "6554|60|0|1"},
        {"ERG_FLOW", &kPlain, "6554|60|0|1", GMM_EnergyFlow::kCurrentId, "5.0", "5.0", "327680|60|0|1"},
        {"ERG_FLOW", &kPlain, "98304|60|0|1", GMM_EnergyFlow::kCurrentId, "0.15", "1.5", "98304|60|0|1",
         "\"0.15\" is not taken: enter a number from 0.1 to 5 in steps of 0.1."},
        {"UNBALANCED_CURRENT", &kVariantT, "6553|30|50|1", GMM_ShortenedCT::kCurrentId, "0.123", "0.123",
         "8060|30|50|1"},
        {"UNBALANCED_CURRENT", &kVariantT, "6553|30|50|1", GMM_ShortenedCT::kCurrentId, "0.1234", "0.100",
         "6553|30|50|1", "\"0.1234\" is not taken: enter a number from 0.05 to 5 in steps of 0.001."},
        {"UNBALANCED_CURRENT", &kPlain, "6553|30|50|1", GMM_ShortenedCT::kCurrentId, "0.1234", "0.1", "6553|30|50|1",
         "\"0.1234\" is not taken: enter a number from 0.1 to 5 in steps of 0.1."},
        {"UNBALANCED_CURRENT", &kPlain, "6553|30|50|1", GMM_ShortenedCT::kUnbalanceId, "38", "38", "6553|30|38|1"},
        {"UNBALANCED_CURRENT", &kPlain, "6553|30|50|1", GMM_ShortenedCT::kUnbalanceId, "37.5", "50", "6553|30|50|1",
         "\"37.5\" is not taken: enter a whole number from 20 to 100."},
        {"UNDERCURRENT", &kPlain, "6553|30|0|1", GMM_UnderCurrent::kCurrentId, "0.015", "0.015", "983|30|0|1"},
        {"UNDERCURRENT", &kPlain, "6553|30|0|1", GMM_UnderCurrent::kCurrentId, "0.01", "0.010", "655|30|0|1"},
        {"UNDERCURRENT", &kPlain, "6553|30|0|1", GMM_UnderCurrent::kCurrentId, "0.0126", "0.100", "6553|30|0|1",
         "\"0.0126\" is not taken: enter a number from 0.01 to 5 in steps of 0.005."},
        {"UNDERCURRENT", &kPlain, "6553|30|0|1", GMM_UnderCurrent::kCurrentId, "0.012", "0.100", "6553|30|0|1",
         "\"0.012\" is not taken: enter a number from 0.01 to 5 in steps of 0.005."},
        {"OVERCURRENT", &kPlain, "550|30|0|1", GMM_OverCurrent::kCurrentId, "5.56", "5.56", "556|30|0|1"},
        {"OVERCURRENT", &kPlain, "550|30|0|1", GMM_OverCurrent::kCurrentId, "5.1", "5.10", "510|30|0|1"},
        {"OVERCURRENT", &kPlain, "550|30|0|1", GMM_OverCurrent::kCurrentId, "5.557", "5.50", "550|30|0|1",
         "\"5.557\" is not taken: enter a number from 5 to 6 in steps of 0.01."},
        {"OVERERCURRENT_N", nullptr, "300|30|0|1", GMM_OverCurrentNeutral::kCurrentId, "4.1", "4.1", "410|30|0|1"},
        {"OVERERCURRENT_N", &kPlain, "300|30|0|1", GMM_OverCurrentNeutral::kCurrentId, "4", "4", "400|30|0|1"},
        {"OVERERCURRENT_N", &kPlain, "300|30|0|1", GMM_OverCurrentNeutral::kCurrentId, "4.6", "3", "300|30|0|1",
         "\"4.6\" is not taken: enter a number from 1 to 5 in steps of 1."},
        {"UV_CURRENT", &kVariantT, "184|60|6554|1|16384", GMM_UnderVoltageWithCurrent::kBatteryListId, nullptr,
         "250.0", "184|60|6554|1|16384"},
        {"UV_CURRENT", &kPlain, "184|60|6554|1|16384", GMM_UnderVoltageWithCurrent::kBatteryId, nullptr, "250",
         "184|60|6554|1|16384"},
        {"UV_CURRENT", &kPlain, "184|60|6554|1|16384", GMM_UnderVoltageWithCurrent::kNormalId, "300.4", "300.4",
         "184|60|19687|1|19661"},
        {"UV_CURRENT", &kPlain, "184|60|6554|1|16384", GMM_UnderVoltageWithCurrent::kNormalId, "300.45", "100.0",
         "184|60|6554|1|16384", "\"300.45\" is not taken: enter a number from 25 to 5000 in steps of 0.1."},
        {"UV_CURRENT", &kPlain, "184|60|6554|1|16384", GMM_UnderVoltageWithCurrent::kPercentId, "90", "90",
         "207|60|6554|1|16384"},
        {"OVERVOLTAGE", &kPlain, "2530|60|0|1", GMM_Overvoltage::kPercentId, nullptr, "110", "2530|60|0|1"},
        {"OVERVOLTAGE", &kPlain, "2535|60|0|1", GMM_Overvoltage::kPercentId, nullptr, "110", "2535|60|0|1"},
        {"OVERVOLTAGE", &kPlain, "2530|60|0|1", GMM_Overvoltage::kPercentId, "115", "115", "2645|60|0|1"},
        {"UNDERVOLTAGE", &kPlain, "1840|60|0|1", GMM_Undervoltage::kPercentId, "45", "45", "1035|60|0|1"},
        {"PHASE_SEQUENCE", &kPlain, "0|30|0|1", GMM_PhaseSequenceReversal::kDurationId, "40", "40", "1|40|0|1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.text + " " + (c.typed ? c.typed : "-"));
        if (c.meter)
            meter(*c.meter);
        else
            pqr("P05");
        auto m = monitor(c.type, c.text);
        auto v = form<GeneralMonitorView>(*m);
        ASSERT_TRUE(v);
        // Stops here if no editor is active, since control() needs one to look the id up in.
        ASSERT_NE(v->activeEditor(), nullptr);
        if (c.typed)
            typeIn(*v, c.id, c.typed);
        EXPECT_EQ(shown(*v, c.id), c.shown);
        EXPECT_EQ(std::string(v->getValueString()), c.sent);
        EXPECT_EQ(noteBeside(control(*v, c.id)), c.note);
    }
}

// While the user is still in the field, the event composes a threshold
// typed off its step as the one held, and one on it as typed.
TEST_F(GeneralMonitorViewTest, AThresholdTypedAndNotYetLeftComposesAsItWillBeTaken)
{
    meter(kPlain);
    const struct {
        const char* type;
        const char* text;
        int id;
        const char* typed;
        const char* sent;
    } cases[] = {
        {"UNDERCURRENT", "6553|30|0|1", GMM_UnderCurrent::kCurrentId, "0.0126", "6553|30|0|1"},
        {"UNDERCURRENT", "6553|30|0|1", GMM_UnderCurrent::kCurrentId, "0.01", "655|30|0|1"},
        {"ERG_FLOW", "98304|60|0|1", GMM_EnergyFlow::kCurrentId, "0.15", "98304|60|0|1"},
        {"ERG_FLOW", "98304|60|0|1", GMM_EnergyFlow::kCurrentId, "0.2", "13107|60|0|1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.typed);
        auto m = monitor(c.type, c.text);
        auto v = form<GeneralMonitorView>(*m);
        ASSERT_TRUE(v);
        Window& w = control(*v, c.id);
        // The steps of typeIn() without the closing Tab, so that the focus is still in the field
        // when the value is composed.
        pane.activate();
        w.setFocus();
        test::pump();
        test::key(w, 'A', MOD_CONTROL);
        test::type(w, c.typed);
        // Composing must not touch the field: 0.0126 is sent as the 6553 held, yet stays on show.
        // A text on its step is sent as typed, 0.2 as 13107.
        EXPECT_EQ(std::string(v->getValueString()), c.sent);
        EXPECT_EQ(shown(*v, c.id), c.typed) << "the typing stays";
    }
}

// A note of a threshold refused goes when the model's value is shown
// again, a Load's the same as the one held or another.
TEST_F(GeneralMonitorViewTest, TheNoteGoesWhenTheEventIsShownAgain)
{
    meter(kPlain);
    // The first text equals the one the form already shows, the second differs. A refresh that
    // passed over an equal text would leave the note standing in the first case.
    for (const char* read : {"6553|30|0|1", "983|30|0|1"}) {
        SCOPED_TRACE(read);
        auto m = monitor("UNDERCURRENT", "6553|30|0|1");
        auto v = form<GeneralMonitorView>(*m);
        ASSERT_TRUE(v);
        typeIn(*v, GMM_UnderCurrent::kCurrentId, "0.0126");
        // Makes sure there is a note to lose; without it the last check would pass even if none
        // had ever appeared.
        ASSERT_NE(noteBeside(control(*v, GMM_UnderCurrent::kCurrentId)), "");
        refresh(*v, *m, read);
        EXPECT_EQ(noteBeside(control(*v, GMM_UnderCurrent::kCurrentId)), "");
    }
}

TEST_F(GeneralMonitorViewTest, TheVoltageEditorsShowPercentAndVolts)
{
    meter(kPlain);
    {
        // 2540 is 254 V, which is 110.4 % of 230 V and shows as 110. Composing from the percent
        // shown would give 2530, so the text sent below tells whether the held threshold was kept.
        auto m = monitor("OVERVOLTAGE", "2540|60|0|1");
        auto v = form<GeneralMonitorView>(*m);
        ASSERT_TRUE(v);
        EXPECT_EQ(shown(*v, GMM_Overvoltage::kPercentId), "110");
        EXPECT_EQ(shown(*v, GMM_Overvoltage::kVoltsId), "254");
        typeIn(*v, GMM_Overvoltage::kPercentId, "140");
        EXPECT_EQ(shown(*v, GMM_Overvoltage::kPercentId), "110") << "out of range: refused beside the field";
        EXPECT_NE(noteBeside(control(*v, GMM_Overvoltage::kPercentId)), "");
        // The threshold held, which the whole percent shown rounds.
        EXPECT_EQ(std::string(m->lastSent()), "2540|60|0|1");
        // The refused 140 does not make the editor invalid, because the field is back on a
        // threshold within its range.
        EXPECT_TRUE(m->isEditorValid());
    }
    {
        auto m = monitor("UV_CURRENT", "184|60|6554|1|16384");
        auto v = form<GeneralMonitorView>(*m);
        ASSERT_TRUE(v);
        EXPECT_EQ(shown(*v, GMM_UnderVoltageWithCurrent::kNominalId), "230");
        EXPECT_EQ(shown(*v, GMM_UnderVoltageWithCurrent::kPercentId), "80");
        EXPECT_EQ(shown(*v, GMM_UnderVoltageWithCurrent::kVoltsId), "184");
        EXPECT_EQ(shown(*v, GMM_UnderVoltageWithCurrent::kNormalId), "100.0");
        EXPECT_EQ(shown(*v, GMM_UnderVoltageWithCurrent::kNormalHintId), "minimum value: \t25.0 mA");
        // A normal-mode current beyond its range is refused, and the
        // battery-mode one keeps to it.
        typeIn(*v, GMM_UnderVoltageWithCurrent::kNormalId, "6000");
        EXPECT_EQ(shown(*v, GMM_UnderVoltageWithCurrent::kNormalId), "100.0");
        EXPECT_NE(noteBeside(control(*v, GMM_UnderVoltageWithCurrent::kNormalId)), "");
        EXPECT_EQ(shown(*v, GMM_UnderVoltageWithCurrent::kBatteryId), "250");
        EXPECT_TRUE(m->isEditorValid());
        // Types the value already held, after a refusal: the battery-mode current must stay at
        // 250, since a normal-mode current of 100.0 does not push it up.
        typeIn(*v, GMM_UnderVoltageWithCurrent::kNormalId, "100.0");
        EXPECT_EQ(shown(*v, GMM_UnderVoltageWithCurrent::kBatteryId), "250");
        EXPECT_TRUE(m->isEditorValid());
    }
}

TEST_F(GeneralMonitorViewTest, ShortTextsReadTheirMissingFieldsAsEmpty)
{
    meter(kPlain);
    auto m = monitor("UV_CURRENT", "184");
    auto v = form<GeneralMonitorView>(*m);
    ASSERT_TRUE(v);
    // Just the first of five fields was given. An empty duration stays empty, an empty normal-mode
    // current becomes 0, an empty log becomes -1 for nothing selected, and the battery-mode
    // current falls back to 16384, which is 250 mA.
    EXPECT_EQ(std::string(v->getValueString()), "184||0|-1|16384");
}

TEST_F(GeneralMonitorViewTest, OnlyTheDedicatedLogIsRightBeforeP05AndForTheNeutral)
{
    const struct {
        const char* type;
        const char* version;
        const char* text;
        int logId;
        // Tells whether log index 0, "Event Log", counts as wrong. For ERG_FLOW that depends on
        // the version, wrong at P04 and right at P05; for the neutral current it is wrong at P05
        // too.
        bool wrongAtZero;
    } cases[] = {{"ERG_FLOW", "P04", "163840|30|0|0", GMM_EnergyFlow::kLogId, true},
                 {"ERG_FLOW", "P05", "163840|30|0|0", GMM_EnergyFlow::kLogId, false},
                 {"UNBALANCED_CURRENT", "P04", "163840|30|50|0", GMM_ShortenedCT::kLogId, true},
                 {"OVERERCURRENT_N", "P05", "300|30|0|0", GMM_OverCurrentNeutral::kLogId, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.version);
        meter(familyPQR({}, c.version));
        // The verdict and the red frame must be the same whether or not the model may be written;
        // only the opening of the list depends on it.
        for (bool writable : {true, false}) {
            SCOPED_TRACE(writable ? "writable" : "read-only");
            auto m = monitor(c.type, c.text);
            m->writable = writable;
            auto v = form<GeneralMonitorView>(*m);
            ASSERT_TRUE(v);
            auto& list = static_cast<ComboBox&>(control(*v, c.logId));
            EXPECT_EQ(list.getCurSel(), 0);
            EXPECT_EQ(m->isEditorValid(), !c.wrongAtZero);
            EXPECT_EQ(framedRed(list), c.wrongAtZero);
            // A wrong log opens the list only where the model may be written.
            EXPECT_EQ(list.isEnabled(), writable && (c.wrongAtZero || std::string(c.type) == "ERG_FLOW"));
            // What follows mends the log by hand, which takes a list that is open and wrong. The
            // ERG_FLOW case at P05 ends here because index 0 is right there.
            if (!writable || !c.wrongAtZero)
                continue;
            pickText(list, "dedicated Event Log with Snapshot");
            EXPECT_TRUE(m->isEditorValid());
            EXPECT_FALSE(framedRed(list));
            EXPECT_FALSE(list.isEnabled()) << "locked once right";
            // The log index closes the text, so "|1" is the dedicated log just picked.
            EXPECT_EQ(m->lastSent().Right(2), "|1");
        }
    }
}

// The model's side of what the form sends: the cursor shown meanwhile.
class CursorWatchedMonitor : public ScriptedModel<GeneralMonitorModel> {
public:
    using ScriptedModel<GeneralMonitorModel>::ScriptedModel;
    void setValueString(const CString& text) override
    {
        // Noted before the text is passed on, while the view is still sending. Looked at after the
        // change, the cursor would be the arrow again.
        cursors.push_back(currentCursor());
        ScriptedModel<GeneralMonitorModel>::setValueString(text);
    }
    std::vector<Cursor> cursors;
};

TEST_F(GeneralMonitorViewTest, EveryChangeReachesTheModelUnderTheWaitCursor)
{
    meter(kPlain);
    auto m = make<CursorWatchedMonitor>("GMM01!GMM02!DEL10", "TITLE=General Monitor|TYPE=ERG_FLOW");
    // make() is given no value text, so it is set here, before the form is built and shows it.
    m->shown = "98304|60|0|1";
    auto v = form<GeneralMonitorView>(*m);
    ASSERT_TRUE(v);
    pickText(static_cast<ComboBox&>(control(*v, GMM_EnergyFlow::kCurrentId)), "2.5");
    typeIn(*v, GMM_EnergyFlow::kDurationId, "90");
    pickText(static_cast<ComboBox&>(control(*v, GMM_EnergyFlow::kLogId)), "Event Log");
    // Three controls are changed and each has to send at least once; a control may send more
    // often, but always under the wait cursor. The count also keeps the loop below from passing on
    // an empty list.
    ASSERT_GE(m->cursors.size(), 3u);
    for (Cursor c : m->cursors)
        EXPECT_EQ(c, Cursor::Wait);
    EXPECT_EQ(currentCursor(), Cursor::Arrow) << "the cursor before comes back";
    // 2.5 A is 163840 in 1/65536 A, and "Event Log" is index 0 of the log list.
    EXPECT_EQ(std::string(m->lastSent()), "163840|90|0|0");
}

TEST_F(GeneralMonitorViewTest, TheEventKindChoosesTheOneEditorShown)
{
    const struct {
        const char* type;
        int kind;
        // The two templates differ for IDSTRING alone, which moves from GMM_IDString at P05 to
        // GMM_PhaseLosses at P50. DC_FIELD and TERMINAL_COVER share the GMM_IDString template at
        // both versions.
        int templateP05;
        int templateP50;
    } cases[] = {
        {"DC_FIELD", 1, GMM_IDString::kTemplateId, GMM_IDString::kTemplateId},
        {"ERG_FLOW", 2, GMM_EnergyFlow::kTemplateId, GMM_EnergyFlow::kTemplateId},
        {"UV_CURRENT", 3, GMM_UnderVoltageWithCurrent::kTemplateId, GMM_UnderVoltageWithCurrent::kTemplateId},
        {"UNBALANCED_CURRENT", 4, GMM_ShortenedCT::kTemplateId, GMM_ShortenedCT::kTemplateId},
        {"PHASE_LOSSES", 5, GMM_PhaseLosses::kTemplateId, GMM_PhaseLosses::kTemplateId},
        {"PHASE_LOSSES_SIMPLE", 6, GMM_PhaseLossesSimple::kTemplateId, GMM_PhaseLossesSimple::kTemplateId},
        {"WRONG_PWD", 7, GMM_WrongPassword::kTemplateId, GMM_WrongPassword::kTemplateId},
        {"OVERERCURRENT_N", 8, GMM_OverCurrentNeutral::kTemplateId, GMM_OverCurrentNeutral::kTemplateId},
        {"OVERCURRENT", 9, GMM_OverCurrent::kTemplateId, GMM_OverCurrent::kTemplateId},
        {"UNDERCURRENT", 10, GMM_UnderCurrent::kTemplateId, GMM_UnderCurrent::kTemplateId},
        {"OVERVOLTAGE", 11, GMM_Overvoltage::kTemplateId, GMM_Overvoltage::kTemplateId},
        {"UNDERVOLTAGE", 12, GMM_Undervoltage::kTemplateId, GMM_Undervoltage::kTemplateId},
        {"PHASE_SEQUENCE", 13, GMM_PhaseSequenceReversal::kTemplateId, GMM_PhaseSequenceReversal::kTemplateId},
        {"HIGH_MAX", 14, GMM_HighestMaxDemand::kTemplateId, GMM_HighestMaxDemand::kTemplateId},
        {"IDSTRING", 15, GMM_IDString::kTemplateId, GMM_PhaseLosses::kTemplateId},
        {"TERMINAL_COVER", 16, GMM_IDString::kTemplateId, GMM_IDString::kTemplateId},
    };
    for (const char* version : {"P05", "P50"}) {
        meter(familyPQR({}, version));
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.type) + " " + version);
            auto m = monitor(c.type, "0|10|0|1");
            // Settles the kind read from TYPE first, so that a wrong template below points to the
            // choice of the editor and not to the reading of the type.
            ASSERT_EQ(m->getMonitorKind(), c.kind);
            auto v = form<GeneralMonitorView>(*m);
            ASSERT_TRUE(v);
            int shownCount = 0;
            for (MonitorEventEditor* editor : v->editors())
                if (editor->isVisible()) {
                    ++shownCount;
                    EXPECT_EQ(editor->getTemplateId(), std::string(version) == "P05" ? c.templateP05 : c.templateP50);
                    EXPECT_EQ(editor, v->activeEditor());
                }
            // The loop checks only the editors it finds visible and would pass if none were, so
            // the count has to be exactly one.
            EXPECT_EQ(shownCount, 1);
        }
    }
}

TEST_F(GeneralMonitorViewTest, AKindWithoutEditorKeepsTheModelsText)
{
    auto m = monitor("CLASSIC", "7|8|9|1");
    ASSERT_EQ(m->getMonitorKind(), GM::KindNone);
    auto v = form<GeneralMonitorView>(*m);
    ASSERT_TRUE(v);
    for (MonitorEventEditor* editor : v->editors())
        EXPECT_FALSE(editor->isVisible());
    // One past the highest kind in the table of the test above: the answer is null, not some
    // default editor.
    EXPECT_EQ(v->editorFor(17), nullptr);
    // An update and a read of the value must send nothing. With no editor to compose from, the
    // view hands back the model's own text.
    v->update(nullptr, nullptr);
    test::pump();
    EXPECT_EQ(std::string(v->getValueString()), "7|8|9|1");
    EXPECT_TRUE(m->sent.empty());
}

TEST_F(GeneralMonitorViewTest, EveryInputFollowsTheFlag)
{
    meter(kPlain);
    for (const char* type : {"OVERERCURRENT_N", "HIGH_MAX", "IDSTRING", "UV_CURRENT"}) {
        SCOPED_TRACE(type);
        auto m = monitor(type, "300|30|0|0|1");
        // Set before the form is built, so that the editors come up locked instead of being locked
        // later.
        m->writable = false;
        auto v = form<GeneralMonitorView>(*m);
        ASSERT_TRUE(v);
        // Goes through the hidden editors too, not just the active one.
        for (MonitorEventEditor* editor : v->editors()) {
            EXPECT_FALSE(editor->isEnabled());
            // Skips children without a positive id, as plain labels have, and the edits, which can
            // be locked by being read-only and not by being disabled.
            for (Window* w : editor->getChildren())
                if (w->getId() > 0 && !dynamic_cast<Edit*>(w))
                    EXPECT_FALSE(w->isEnabled()) << w->getId();
        }
        // The group switch turns every editor on again (the log of the
        // neutral monitor only while it is wrong).
        v->enableControls(true);
        EXPECT_TRUE(v->activeEditor()->isEnabled());
    }
}

TEST_F(GeneralMonitorViewTest, FromP50ThePhaseEventsAreFixed)
{
    meter(familyPQR({}, "P50"));
    {
        auto m = monitor("PHASE_SEQUENCE", "1|120|0|1");
        auto v = form<GeneralMonitorView>(*m);
        ASSERT_TRUE(v);
        // The list is locked by being disabled, the edit by being read-only; both fixed values
        // still have to be composed as read.
        EXPECT_FALSE(control(*v, GMM_PhaseSequenceReversal::kLogId).isEnabled());
        EXPECT_TRUE(static_cast<Edit&>(control(*v, GMM_PhaseSequenceReversal::kDurationId)).isReadOnly());
        EXPECT_EQ(std::string(v->getValueString()), "1|120|0|1");
    }
    {
        // The counterpart with the log DEL12 is tested at the end: there the same text shows a
        // delay of 120 instead of its own 7.
        auto m = monitor("PHASE_LOSSES", "20|7|0|1");
        auto v = form<GeneralMonitorView>(*m);
        ASSERT_TRUE(v);
        EXPECT_FALSE(control(*v, GMM_PhaseLosses::kLogId).isEnabled());
        EXPECT_EQ(shown(*v, GMM_PhaseLosses::kDurationId), "7") << "the log is DEL10, not DEL12";
        EXPECT_EQ(std::string(v->getValueString()), "20|7|0|1");
    }
}

TEST_F(GeneralMonitorViewTest, TheDemandWindowIsOneToFourHoursOnlyWhenTicked)
{
    // The second field holds the window in hours, 0 for none, and the fifth names the demand
    // register, shown as "Last Average Demand".
    auto m = monitor("HIGH_MAX", "0|0|0|1|CAD01-3");
    auto v = form<GeneralMonitorView>(*m);
    ASSERT_TRUE(v);
    auto* editor = dynamic_cast<GMM_HighestMaxDemand*>(v->activeEditor());
    ASSERT_NE(editor, nullptr);
    auto& check = static_cast<Button&>(control(*v, GMM_HighestMaxDemand::kWindowCheckId));
    auto& window = static_cast<Edit&>(control(*v, GMM_HighestMaxDemand::kWindowId));
    EXPECT_EQ(check.getCheck(), BST_UNCHECKED);
    EXPECT_TRUE(window.isReadOnly());
    // Without the tick the range reaches down to 0, so that the 0 hours of a monitor without a
    // window are valid.
    EXPECT_EQ(std::string(editor->getWindowRange().toSpecText()), "INT=0;4");
    EXPECT_FALSE(control(*v, GMM_HighestMaxDemand::kLogId).isEnabled());
    EXPECT_FALSE(control(*v, GMM_HighestMaxDemand::kRegisterId).isEnabled());
    EXPECT_EQ(shown(*v, GMM_HighestMaxDemand::kRegisterId), "Last Average Demand");

    clickOn(check);
    EXPECT_FALSE(window.isReadOnly());
    EXPECT_EQ(std::string(editor->getWindowRange().toSpecText()), "INT=1;4");
    // The tick raises the minimum to 1 but leaves the 0 in the field, so the editor is invalid
    // until an hour count is typed.
    EXPECT_FALSE(m->isEditorValid()) << "0 hours with a window";
    typeIn(*v, GMM_HighestMaxDemand::kWindowId, "3");
    EXPECT_TRUE(m->isEditorValid());
    EXPECT_EQ(std::string(m->lastSent()), "0|3|0|1|CAD01-3") << "the quantity is named as the meter names it";
    typeIn(*v, GMM_HighestMaxDemand::kWindowId, "5");
    EXPECT_EQ(shown(*v, GMM_HighestMaxDemand::kWindowId), "3") << "five hours are refused beside the field";
    EXPECT_EQ(noteBeside(window), "\"5\" is not taken: enter a whole number from 1 to 4.");
    EXPECT_TRUE(m->isEditorValid());

    // Taking the tick away puts the window back to 0 and locks the field, so the 3 typed before
    // does not linger.
    clickOn(check);
    EXPECT_EQ(shown(*v, GMM_HighestMaxDemand::kWindowId), "0");
    EXPECT_TRUE(window.isReadOnly());
}

TEST_F(GeneralMonitorViewTest, TheLogOnlyEditorsOpenByVersionAndType)
{
    // The version counts: DC_FIELD opens its log at P05, but not at P04 nor, with DEL12, at P50.
    // The type counts too: IDSTRING opens the log only when it stands alone in TYPE, not beside
    // SNAPSHOT or CLASSIC, and WRONG_PWD leaves it locked.
    const struct {
        const char* version;
        const char* type;
        const char* objects;
        bool open;
    } cases[] = {
        {"P04", "DC_FIELD", "GMM01!DEL10", false},
        {"P05", "DC_FIELD", "GMM01!DEL10", true},
        {"P05", "TERMINAL_COVER", "GMM01!DEL10", true},
        {"P50", "DC_FIELD", "GMM01!DEL12", false},
        {"P05", "IDSTRING", "GMM01!DEL10", true},
        {"P05", "SNAPSHOT,IDSTRING", "GMM01!DEL10", false},
        {"P05", "IDSTRING,CLASSIC", "GMM01!DEL10", false},
        {"P05", "PHASE_LOSSES_SIMPLE", "GMM01!DEL10", true},
        {"P05", "WRONG_PWD", "GMM01!DEL10", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.version + " " + c.objects);
        meter(familyPQR({}, c.version));
        auto m = scripted<GeneralMonitorModel>(c.objects, (std::string("TITLE=Log|TYPE=") + c.type).c_str(), "0|0|0|1");
        auto v = form<GeneralMonitorView>(*m);
        ASSERT_TRUE(v);
        ComboBox& log = v->activeEditor()->getLogList();
        EXPECT_EQ(log.isEnabled(), c.open);
        EXPECT_EQ(log.getCurSel(), 1);
        // Locked or open, the editor must give back the text it was shown, log index included.
        EXPECT_EQ(std::string(v->getValueString()), "0|0|0|1");
    }
}

TEST_F(GeneralMonitorViewTest, OnP50TheDel12PhaseLossesKeepTheirFixedDelay)
{
    meter(familyPQR({}, "P50"));
    auto m = scripted<GeneralMonitorModel>("GMM01!GMM02!DEL12", "TITLE=Phase Losses|TYPE=PHASE_LOSSES", "20|7|0|1");
    // The fixed delay hangs on this flag, so the test stops here if DEL12 is not recognised among
    // the references.
    ASSERT_TRUE(m->isLogDel12());
    auto v = form<GeneralMonitorView>(*m);
    ASSERT_TRUE(v);
    EXPECT_EQ(shown(*v, GMM_PhaseLosses::kDurationId), "120");
    // Three values meet here: the text holds 7, the field shows 120, and the delay is composed as
    // 0, while the other fields come back as read.
    EXPECT_EQ(std::string(v->getValueString()), "20|0|0|1");
    // Enabling the form as a whole must not open the group's check box as well.
    v->enableControls(true);
    ASSERT_NE(v->getGroupCheckBox(), nullptr);
    EXPECT_FALSE(v->getGroupCheckBox()->isEnabled()) << "the DEL12 group is not switched here";
}

} // namespace
